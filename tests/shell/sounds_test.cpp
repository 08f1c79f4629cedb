// Which effect each happening in a level plays: the items, the hazards and creatures, the exit, the
// last life, and the clicks of the dialogs of a game in progress. One table: each row starts a
// fresh game on the test level with the player standing on cell (3, 9), sets the scene, forgets
// what was heard so far, plays its frames and compares the effects the game asked for, in order.
#include <gtest/gtest.h>

#include <functional>

#include "audio/sounds.h"
#include "gameplay/items.h"
#include "levels/level_table.h"
#include "levels/progression.h"
#include "replay_runner.h"
#include "shell/test_level.h"

namespace qvtest {
namespace {

using namespace qv;

Recording parse(const std::string& text) {
    Recording r;
    std::string error;
    EXPECT_TRUE(parseRecording(text, r, error)) << error;
    return r;
}

struct SoundRun {
    explicit SoundRun(int level) : run(options(level)) {
        started = run.start();
        if (!started) return;
        installTestLevel(run.game(), levelEntry(level).mapId);
        run.prepareSlot();
        beginPlay(run.game(), run.platform());  // as the intro's end does
        play("60 -\n");  // the player lands on cell (3, 9)
    }
    static replay::ReplayOptions options(int level) {
        replay::ReplayOptions o;
        o.archiveDir = QV_BIN_DIR;
        o.level = level;
        o.screenWidth = 1024;  // small frames: the rows are many
        o.screenHeight = 576;
        return o;
    }
    GameState& game() { return run.game(); }
    void play(const std::string& text) { run.play(parse(text), false); }
    void put(int tile) { setTile(game().maps, game().level.levelMapId, 1, 3, 9, tile); }
    // Ten keys and the exit under the player: the level is won in the next frame.
    void winLevel() {
        game().play.keys = kKeysToLeave;
        put(item_tile::Exit);
        play("1 -\n");
    }
    void loseLastLife() {
        game().play.lives = 1;
        put(item_tile::Hazard);
        play("2 -\n");
    }

    replay::ReplayGame run;
    bool started = false;
};

// A small bug standing on the player.
void creatureOnPlayer(SoundRun& r) {
    GameState& g = r.game();
    CreatureRecord bug;
    bug.kind = SmallBug;
    bug.sprite = creature_sprite::smallBugRight;
    bug.frameCount = 2;
    bug.x = g.player.playerX;
    bug.y = g.player.playerY;
    bug.left = bug.right = bug.x;
    bug.top = bug.bottom = bug.y;
    g.creatures.push_back(bug);
}

TEST(Sounds, EachHappeningOfALevelPlaysItsEffect) {
    struct Row {
        const char* what;
        std::function<void(SoundRun&)> before;
        const char* frames;
        std::vector<int> effects;
        int level = 1;
    };
    auto put = [](int tile) { return [tile](SoundRun& r) { r.put(tile); }; };
    auto pause = [](SoundRun& r) { r.play("1 Esc\n1 -\n"); };
    const Row rows[] = {
        {"a diamond", put(item_tile::Diamond), "1 -\n", {sound::Coin}},
        {"a coin", put(item_tile::Coin), "1 -\n", {sound::Coin}},
        {"a key", put(item_tile::Key), "1 -\n", {sound::Key}},
        {"a heart at four lives", [](SoundRun& r) { r.game().play.lives = 4; r.put(item_tile::Heart); }, "1 -\n",
         {sound::Heart}},
        {"a heart at five lives stays", put(item_tile::Heart), "1 -\n", {}},
        {"a hazard", put(item_tile::Hazard), "1 -\n", {sound::Hurt}},
        {"a creature", creatureOnPlayer, "1 -\n", {sound::Hurt}},
        {"the exit with nine keys", [](SoundRun& r) { r.game().play.keys = 9; r.put(item_tile::Exit); }, "1 -\n", {}},
        {"the exit with ten keys", [](SoundRun& r) { r.game().play.keys = 10; r.put(item_tile::Exit); }, "1 -\n",
         {sound::LevelDone}},
        {"the last life", [](SoundRun& r) { r.game().play.lives = 1; r.put(item_tile::Hazard); }, "2 -\n",
         {sound::Hurt, sound::GameOverJingle}},
        {"a coin with the effects switched off", [](SoundRun& r) { r.play("1 N\n1 -\n"); r.put(item_tile::Coin); },
         "1 -\n", {}},
        {"pausing", nullptr, "1 Esc\n1 -\n", {}},
        {"pause: Down to QUIT", pause, "1 Down\n1 -\n", {sound::MenuMove}},
        {"pause: Up on RESUME stays", pause, "1 Up\n1 -\n", {}},
        {"pause: Enter on RESUME", pause, "1 Enter\n1 -\n", {sound::Confirm}},
        {"pause: Esc resumes silently", pause, "1 Esc\n1 -\n", {}},
        {"quit question: Down to NO", [&](SoundRun& r) { pause(r); r.play("1 Down\n1 -\n1 Enter\n1 -\n"); },
         "1 Down\n1 -\n", {sound::MenuMove}},
        {"quit question: YES", [&](SoundRun& r) { pause(r); r.play("1 Down\n1 -\n1 Enter\n1 -\n"); },
         "1 Enter\n1 -\n", {sound::Confirm}},
        {"level complete: Down to MENU", &SoundRun::winLevel, "1 Down\n1 -\n", {sound::MenuMove}},
        {"level complete: NEXT", &SoundRun::winLevel, "1 Enter\n1 -\n", {sound::Confirm}},
        {"level complete: Esc", &SoundRun::winLevel, "1 Esc\n1 -\n", {sound::Confirm}},
        {"game over: RESTART", &SoundRun::loseLastLife, "1 Enter\n1 -\n", {sound::Confirm}},
        {"game over: Esc", &SoundRun::loseLastLife, "1 Esc\n1 -\n", {sound::Confirm}},
        {"game complete: Esc", [](SoundRun& r) { r.winLevel(); r.play("1 Enter\n1 -\n"); }, "1 Esc\n1 -\n",
         {sound::Confirm}, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SoundRun r(row.level);
        ASSERT_TRUE(r.started) << r.run.error();
        ASSERT_EQ(r.game().gameState, state::Playing);
        // Not the default volume, so that an effect started at any other volume shows.
        r.game().settings.soundVolume = 63;
        if (row.before) row.before(r);
        r.run.platform().forgetSoundsPlayed();
        r.play(row.frames);
        std::vector<int> effects;
        for (const HeadlessPlatform::SoundPlayed& s : r.run.platform().soundsPlayed()) {
            if (s.id < sound::MenuMove) continue;  // music
            effects.push_back(s.id);
            EXPECT_FALSE(s.loop) << "effect " << s.id;
            EXPECT_EQ(s.volume, 63) << "effect " << s.id;
        }
        EXPECT_EQ(effects, row.effects);
    }
}

}  // namespace
}  // namespace qvtest
