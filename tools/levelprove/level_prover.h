// The level prover: plays a level on the headless back-end with the game's own code (start-up,
// the level start, drawMap's collision list, playUpdate with the creatures moving, the player's
// walk, jump and fall) and searches the key presses that take all ten keys and reach the exit.
//
// The search goes key by key (then the exit): a best-first search over moves of eight frames
// (walk left, walk right or stand, each with or without a jump pressed at its start), from the
// play as the last key left it. The frame is the frame loop's own order: drawMap, playUpdate,
// then the play keys and the idle rule. A play is saved and resumed whole, as one value (play.h:
// the game record, the level's item layer and the sprite clips). Places already reached are not tried
// again, except near a creature, where the time counts too so that waiting is a move. A move that
// costs a life is dear and one that takes the last is refused; the estimate is the number of
// walk, fall and jump moves between cells from the player to the nearest target.
//
// The route found is an input recording (input/recording.h): runs of frames holding Left, Right
// and Up, Up held for one frame wherever a jump starts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "input/recording.h"
#include "platform/headless_platform.h"
#include "shell/game_state.h"

namespace qv::prove {

// The movement keys held in one frame.
struct FrameKeys {
    bool left = false, right = false, up = false;
};
// Frame by frame; false (with the run in `error`) when the recording holds anything but Left,
// Right and Up, which is all a route needs.
bool framesOf(const Recording& recording, std::vector<FrameKeys>& out, std::string& error);

// The back-end the search plays on: the headless one without pixels drawn (the collision list is
// still built by drawMap), remembering each sprite's clip and zoom so a saved play can be resumed.
class ProverPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    bool drawing = true;  // off while searching
    void drawSprite(int id, std::int64_t x, std::int64_t y) override {
        if (drawing) HeadlessPlatform::drawSprite(id, x, y);
    }
    void drawSpriteBlended(int id, std::int64_t x, std::int64_t y, int intensity) override {
        if (drawing) HeadlessPlatform::drawSpriteBlended(id, x, y, intensity);
    }
    void clipSprite(int id, Rect source) override;
    void zoomSprite(int id, int width, int height) override;
    struct Look {
        Rect clip{};
        int width = 0, height = 0;
        bool clipped = false, zoomed = false;
    };
    std::vector<Look> looks = std::vector<Look>(256);  // sprites 0..255: the player's and creatures'
    void restoreLooks(const std::vector<Look>& saved);
};

struct Outcome {
    bool proved = false;
    Recording recording;
    int frames = 0;
    int keys = 0;
    int lives = 0;
    std::string reason;  // when not proved: what could not be reached and the nearest point
};

struct Options {
    int nodesPerGoal = 60000;  // search budget for each key and the exit
    // What grazing harm costs a move, at most (a move's frames cost a quarter each): a move whose
    // player comes within a tile of a creature or a hazard costs up to this much more. 0: the
    // shortest route whatever its margins.
    double nearCost = 0.0;
};

// `game` and `platform` have been through start-up; the level (1..12) is prepared from slot 0
// and played from the moment the intro hands over.
Outcome proveLevel(GameState& game, ProverPlatform& platform, int level, const Options& options);

struct Play;
struct PlayShot;
// Whether a search from the play `from` takes one of the item-layer cells `cells` and then goes
// on to finish the level (the keys still to take, then the exit) with a life left; `why` says
// where it stopped when not. `play` is left somewhere in between.
bool reachAndFinish(Play& play, const PlayShot& from, const std::vector<std::pair<int, int>>& cells, int budget,
                    std::string& why);

// Plays a recording on the prover's own frame (no search), for checking a route; one line a
// frame: player map x and y, keys, lives, game state, the nearest creature's map x and y.
std::vector<std::string> traceRecording(GameState& game, ProverPlatform& platform, int level,
                                        const Recording& recording);

}  // namespace qv::prove
