// Plays input recordings through the real game: start-up with the real archives on the headless
// back-end, a slot's level prepared as the start screen does it, the level intro, then one frame
// of the real frame loop per recorded frame, with a report of each frame.
//
// The game runs from a private temporary folder (the archives linked in, a fresh user folder), so
// nothing of the user's is read or written; the folder goes when the runner does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/recording.h"
#include "platform/headless_platform.h"
#include "shell/game_state.h"

namespace qv::replay {

struct ReplayOptions {
    std::string archiveDir;    // the folder with Quarnvale.data, .maps and .languages
    std::string mapsArchive;   // another map archive to play instead ("" = archiveDir's)
    int screenWidth = 1920;
    int screenHeight = 1080;
    int slot = 0;
    int level = 1;             // the level the slot stands at (1..12)
    bool musicOn = true;
    bool soundEffectsOn = true;
    // false: sprites are not drawn into the screen (the map's collision list is still built), for
    // runs that only ask where play goes. The screen then stays as start-up left it.
    bool drawPixels = true;
};

// One frame as the game left it after the frame's input pass.
struct FrameReport {
    std::int64_t frame = 0;        // 0-based, counted from the first recorded frame
    int gameState = 0;
    std::int64_t playerX = 0, playerY = 0;  // on the screen
    std::int64_t offsetX = 0;
    // On the map, in pixels of the screen's tile size and in cells: (x, y) minus the map's
    // offsets, and the cell whose corner is nearest, the one the game takes items from.
    std::int64_t mapX = 0, mapY = 0;
    std::int64_t column = 0, row = 0;
    int lives = 0, diamonds = 0, coins = 0, keys = 0;
    std::int64_t slotScore = 0;
    int slotLevel = 0;
};

class ReplayGame {
public:
    explicit ReplayGame(ReplayOptions options);
    ~ReplayGame();
    ReplayGame(const ReplayGame&) = delete;
    ReplayGame& operator=(const ReplayGame&) = delete;

    // Start-up to the frame loop. pads: how many controllers to plug in first (a recording with
    // pad controls needs one). False, with error() saying why, when the game did not start.
    bool start(int pads = 0);
    // The start screen's slot confirmed: the slot stands at options.level, LevelIntro follows.
    void prepareSlot();
    // Frames with nothing held until play has begun (at most a few thousand); false if it never did.
    bool runIntro();
    // One frame with these controls held; what the game left.
    FrameReport frame(ControlSet held);
    // The recording frame by frame. stopWhenPlayEnds: stop after the frame that left Playing for
    // any other state (level complete, game over, a pause).
    std::vector<FrameReport> play(const Recording& recording, bool stopWhenPlayEnds = true);

    FrameReport report() const;
    GameState& game() { return *game_; }
    HeadlessPlatform& platform() { return *platform_; }
    const std::string& error() const { return error_; }
    // The folder the game runs in: program folder "game/", user data "data/".
    const std::string& root() const { return root_; }

private:
    void setHeld(ControlSet held);

    ReplayOptions options_;
    std::string root_;
    std::string error_;
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<GameState> game_;
    ControlSet held_ = 0;
    int padDevice_ = -1;
    std::int64_t framesRun_ = 0;
};

// The whole road in one call: start, prepare, intro, the recording. The reports of the recorded
// frames; an empty list with `error` set when the game could not start or play never began.
std::vector<FrameReport> replayLevel(const ReplayOptions& options, const Recording& recording, std::string& error,
                                     bool stopWhenPlayEnds = true);

}  // namespace qv::replay
