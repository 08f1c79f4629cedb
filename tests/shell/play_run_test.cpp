// Play through the real frame loop with the real archives: a level from the start screen's slot to
// its exit and back to the menu with the progress saved, the state changes of play, the jump
// controls, and the same recording at three screen sizes.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>

#include "audio/sounds.h"
#include "gameplay/items.h"
#include "levels/progression.h"
#include "replay_runner.h"
#include "shell/startup.h"
#include "shell/test_level.h"

#include <cstdlib>

namespace qvtest {
namespace {

using namespace qv;
using replay::FrameReport;
using replay::ReplayGame;

Recording parse(const std::string& text) {
    Recording r;
    std::string error;
    EXPECT_TRUE(parseRecording(text, r, error)) << error;
    return r;
}

replay::ReplayOptions options(int w = 1920, int h = 1080) {
    replay::ReplayOptions o;
    o.archiveDir = QV_BIN_DIR;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
}

// Started, with the test level in place of L01, prepared from slot 0.
struct PlayRun {
    explicit PlayRun(replay::ReplayOptions o = options(), int pads = 0) : run(o) {
        started = run.start(pads);
        if (!started) return;
        installTestLevel(run.game());
        run.prepareSlot();
    }
    GameState& game() { return run.game(); }
    HeadlessPlatform& platform() { return run.platform(); }
    SoundStatus status(int sound) { return platform().soundStatus(sound, 0); }
    void play(const std::string& text) { run.play(parse(text), false); }

    ReplayGame run;
    bool started = false;
};

std::vector<std::string> fileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(PlayRun, FromTheSlotThroughTheIntroToTheExitThenMenuSavesLevelTwoAndTheScore) {
    ReplayGame run(options());
    ASSERT_TRUE(run.start()) << run.error();
    GameState& g = run.game();
    installTestLevel(g);
    // The splash and the logo's slide skipped, Start on the main menu, slot 0 on the start screen.
    run.play(parse("1 Esc\n1 -\n1 Esc\n1 -\n"), false);
    ASSERT_EQ(g.gameState, state::MainMenu);
    run.play(parse("1 Enter\n1 -\n"), false);
    ASSERT_EQ(g.gameState, state::StartGame);
    run.play(parse("1 Enter\n1 -\n"), false);
    ASSERT_EQ(g.gameState, state::LevelIntro);
    EXPECT_EQ(g.currentSlot, 0);
    EXPECT_EQ(run.platform().soundStatus(sound::MenuMusic, 0), SoundStatus::Stopped);

    ASSERT_TRUE(run.runIntro());
    EXPECT_EQ(run.platform().soundStatus(2, g.audio.musicVoice), SoundStatus::Playing) << "L01's music";
    std::vector<FrameReport> frames = run.play(parse(testLevelRecording()));
    ASSERT_FALSE(frames.empty());
    const FrameReport& end = frames.back();
    EXPECT_EQ(end.gameState, state::LevelComplete);
    EXPECT_EQ(end.keys, 10);
    EXPECT_EQ(end.diamonds, 3);
    EXPECT_EQ(end.coins, 7);
    EXPECT_EQ(end.column, kTestExitColumn);
    EXPECT_EQ(end.slotScore, 1134);
    EXPECT_EQ(g.play.levelPoints, 1134);
    EXPECT_EQ(run.platform().soundStatus(2, 0), SoundStatus::Stopped);
    EXPECT_EQ(run.platform().soundStatus(sound::LevelDone, 0), SoundStatus::Playing);

    // The dialog's second choice, Menu; then Esc on the main menu ends the game and shutdown
    // writes the files.
    run.play(parse("1 Down\n1 -\n1 Enter\n1 -\n"), false);
    EXPECT_EQ(g.gameState, state::MainMenu);
    EXPECT_EQ(run.platform().soundStatus(sound::MenuMusic, g.audio.musicVoice), SoundStatus::Playing);
    EXPECT_EQ(getTile(g.maps, "L01", 1, 5, 9), item_tile::Key) << "the keys are back in the map";
    run.play(parse("1 Esc\n1 -\n"), false);
    ASSERT_EQ(g.quitRequested, 1);
    shutDown(g, run.platform());
    std::vector<std::string> scores = fileLines(g.saveDir + kScoresFile);
    ASSERT_EQ(scores.size(), 12u);
    EXPECT_EQ(scores[0], "2");
    EXPECT_EQ(scores[1], "3");
    EXPECT_EQ(scores[2], "7");
    EXPECT_EQ(scores[3], "1134");
}

TEST(PlayTransitions, TheIntroEndsWhenTheRunnerHasLeftTheScreen) {
    PlayRun r;
    ASSERT_TRUE(r.started) << r.run.error();
    // From x -64 at 4 pixels a frame, the 497th frame takes it past x 1920.
    for (int i = 0; i < 496; ++i) r.run.frame(0);
    EXPECT_EQ(r.game().gameState, state::LevelIntro);
    EXPECT_EQ(r.status(2), SoundStatus::Stopped);
    r.run.frame(0);
    EXPECT_EQ(r.game().gameState, state::Playing);
    EXPECT_EQ(r.game().playActive, 1);
    EXPECT_EQ(r.game().layout.runnerX, -64);
    EXPECT_EQ(r.status(2), SoundStatus::Playing);
    EXPECT_EQ(r.game().player.playerY, 184 + 8) << "play's update ran in the hand-over frame";
}

TEST(PlayTransitions, EscThePadsConfirmAndLosingTheWindowPausePlay) {
    enum How { Esc, PadConfirm, Deactivate };
    for (How how : {Esc, PadConfirm, Deactivate}) {
        PlayRun r(options(), 1);
        ASSERT_TRUE(r.started) << r.run.error();
        ASSERT_TRUE(r.run.runIntro());
        r.play("5 Right\n");
        r.game().selections.pauseSelection = 1;
        if (how == Esc) r.play("1 Esc\n1 -\n");
        if (how == PadConfirm) r.play("1 PadConfirm\n");
        if (how == Deactivate) {
            r.platform().queueWindowEvent(WindowEvent::Deactivated);
            r.run.frame(0);
        }
        EXPECT_EQ(r.game().gameState, state::Paused) << how;
        EXPECT_EQ(r.game().selections.pauseSelection, 0) << how;
        const std::int64_t x = r.game().player.playerX;
        r.platform().queueWindowEvent(WindowEvent::Activated);
        r.play("10 Right\n");
        EXPECT_EQ(r.game().player.playerX, x) << "nothing moves while paused";
    }
}

TEST(PlayTransitions, TheLastLifeLeadsToGameOverOneFrameLater) {
    PlayRun r;
    ASSERT_TRUE(r.started);
    setTile(r.game().maps, "L01", 1, 4, 9, item_tile::Hazard);
    ASSERT_TRUE(r.run.runIntro());
    r.play("60 -\n");
    r.game().play.lives = 1;
    std::vector<FrameReport> frames = r.run.play(parse("40 Right\n"));
    ASSERT_GE(frames.size(), 2u);
    const FrameReport& hit = frames[frames.size() - 2];
    EXPECT_EQ(hit.lives, 0);
    EXPECT_EQ(hit.gameState, state::Playing);
    EXPECT_EQ(frames.back().gameState, state::GameOver);
    EXPECT_EQ(r.game().playActive, 0);
    EXPECT_EQ(r.status(2), SoundStatus::Stopped);
    EXPECT_EQ(r.status(sound::GameOverJingle), SoundStatus::Playing);
}

TEST(PlayTransitions, WithTheMusicOffNoMusicStartsOrStops) {
    replay::ReplayOptions o = options();
    o.musicOn = false;
    PlayRun r(o);
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.run.runIntro());
    EXPECT_EQ(r.status(2), SoundStatus::Stopped);
    EXPECT_EQ(r.game().audio.musicVoice, 0);
}

// How many times the player left the ground during the frames.
int takeOffs(const std::vector<FrameReport>& frames) {
    int n = 0;
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i].mapY < frames[i - 1].mapY && (i < 2 || frames[i - 1].mapY >= frames[i - 2].mapY)) ++n;
    return n;
}

TEST(PlayControls, UpHeldThroughTheFallIsUsedUpUntilReleasedTheJumpButtonJumpsOnEveryLanding) {
    struct Case {
        const char* recording;
        int jumps;
    };
    // Play begins with the player falling in: the first Up is used up in the air.
    const Case cases[] = {
        {"200 Up\n", 0},
        {"100 Up\n1 -\n99 Up\n", 1},
        {"100 W\n1 -\n49 Up\n1 -\n49 Up\n", 2},
        {"200 PadJump\n", 4},  // lands after 48 frames, then takes off again on every landing
    };
    for (const Case& c : cases) {
        PlayRun r(options(), 1);
        ASSERT_TRUE(r.started);
        ASSERT_TRUE(r.run.runIntro());
        EXPECT_EQ(takeOffs(r.run.play(parse(c.recording), false)), c.jumps) << c.recording;
    }
}

// Every control of play held for 40 frames by a player standing on the ground: whether it jumps,
// which way it walks, and whether the walk frames go on changing while it is held (the idle rule
// stops a walk every frame unless a key is down or the stick says it drives the player).
TEST(PlayControls, EachPlayControlJumpsOrWalksAsItsRowSays) {
    struct Row {
        const char* control;
        int jumps;
        int walk;          // -1 left, 0 none, +1 right
        bool walkFrames;   // the walk frames go on changing while the control is held
    };
    const Row rows[] = {
        {"Up", 1, 0, false},     {"W", 1, 0, false},     {"S", 0, 0, false},       {"Down", 0, 0, false},
        {"Left", 0, -1, true},   {"A", 0, -1, true},     {"Right", 0, +1, true},   {"D", 0, +1, true},
        {"PadLeft", 0, -1, true}, {"PadRight", 0, +1, true}, {"PadUp", 0, 0, false}, {"PadDown", 0, 0, false},
        {"PadJump", 1, 0, false}, {"Enter", 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        PlayRun r(options(1024, 576), 1);
        ASSERT_TRUE(r.started);
        beginPlay(r.game(), r.platform());  // as the intro's end does
        r.play("60 -\n");
        const std::int64_t x = r.game().player.playerX;
        Control control{};
        ASSERT_TRUE(controlByName(row.control, control));
        int frameChanges = 0;
        int shown = r.game().playerFrameX;
        std::vector<FrameReport> frames;
        for (int i = 0; i < 40; ++i) {
            frames.push_back(r.run.frame(controlBit(control)));
            if (r.game().playerFrameX != shown) ++frameChanges;
            shown = r.game().playerFrameX;
        }
        EXPECT_EQ(takeOffs(frames), row.jumps);
        const std::int64_t dx = r.game().player.playerX - x;
        EXPECT_EQ(dx < 0 ? -1 : dx > 0 ? 1 : 0, row.walk);
        // Forty frames of walking change the frame seven times; the idle rule would leave it at 0.
        EXPECT_EQ(frameChanges >= 2, row.walkFrames) << frameChanges << " walk frame changes";
        if (row.walk != 0) {
            EXPECT_NE(r.game().player.walkDir, Standing) << "still walking while held";
        }
    }
}

TEST(PlayControls, ReleasingEveryKeyOnTheGroundStopsTheWalk) {
    PlayRun r;
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.run.runIntro());
    r.play("60 -\n10 Right\n");
    EXPECT_EQ(r.game().player.walkDir, WalkingRight);
    r.play("1 -\n");
    EXPECT_EQ(r.game().player.walkDir, Standing);
    EXPECT_EQ(r.game().playerFrameX, 0);
}

// The same walk and jumps at three screen sizes: every movement is a whole number of sixteenths
// of a tile, so on the map the player is at the same place in tile units frame by frame, and takes
// the same cells in the same frames. The zoomed masks round differently (24 pixels to 32, 64 or
// 128), which may move a landing by one step: positions are allowed to differ by one sixteenth of
// a tile, the cells not at all.
TEST(PlaySizes, OneRecordingVisitsTheSameCellsAt1024And1920And3840) {
    const std::string text = "60 -\n100 Right\n1 Right Up\n60 Right\n30 -\n1 Up\n40 Left\n1 -\n";
    std::vector<std::vector<FrameReport>> runs;
    std::vector<int> tiles;
    for (auto [w, h] : {std::pair{1024, 576}, std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        PlayRun r(options(w, h));
        ASSERT_TRUE(r.started) << r.run.error();
        ASSERT_TRUE(r.run.runIntro());
        tiles.push_back(r.game().layout.tileSize);
        runs.push_back(r.run.play(parse(text), false));
    }
    ASSERT_EQ(tiles, (std::vector<int>{32, 64, 128}));
    for (std::size_t k = 1; k < runs.size(); ++k) {
        ASSERT_EQ(runs[k].size(), runs[0].size());
        for (std::size_t f = 0; f < runs[0].size(); ++f) {
            const FrameReport& a = runs[0][f];
            const FrameReport& b = runs[k][f];
            EXPECT_EQ(b.column, a.column) << "frame " << f << " at tile " << tiles[k];
            EXPECT_EQ(b.row, a.row) << "frame " << f << " at tile " << tiles[k];
            EXPECT_LE(std::abs(b.mapX / (tiles[k] / 16) - a.mapX / 2), 1) << "frame " << f;
            EXPECT_LE(std::abs(b.mapY / (tiles[k] / 16) - a.mapY / 2), 1) << "frame " << f;
        }
    }
    std::set<std::pair<std::int64_t, std::int64_t>> cells;
    for (const FrameReport& f : runs[0]) cells.insert({f.column, f.row});
    EXPECT_GT(cells.size(), 10u) << "the recording goes somewhere";
}

}  // namespace
}  // namespace qvtest

namespace qvtest {
namespace {

// Random walks and jumps over the shipped first level: whatever is held, play keeps its rules.
// Bounded: a few recordings of twenty seconds each.
TEST(PlayInvariants, RandomControlsOnTheFirstLevelKeepLivesCountersAndStepsInBounds) {
    std::mt19937 rng(2026);
    const Control moves[] = {Control::Left, Control::Right, Control::Up, Control::PadLeft, Control::PadRight,
                             Control::PadJump};
    for (int run = 0; run < 4; ++run) {
        Recording r;
        for (int line = 0; line < 60; ++line) {
            ControlSet held = 0;
            for (Control c : moves)
                if (rng() % 3 == 0) held |= controlBit(c);
            appendFrames(r, held, 1 + static_cast<int>(rng() % 40));
        }
        ReplayGame game(options());
        ASSERT_TRUE(game.start(1)) << game.error();
        game.prepareSlot();
        ASSERT_TRUE(game.runIntro());
        const int step = game.game().layout.step, rise = game.game().layout.jumpSpeed;
        FrameReport last = game.report();
        for (const FrameReport& f : game.play(r)) {
            ASSERT_GE(f.lives, 0);
            ASSERT_LE(f.lives, 5);
            ASSERT_GE(f.keys, last.keys);
            ASSERT_GE(f.coins, last.coins);
            ASSERT_GE(f.diamonds, last.diamonds);
            // Keyboard and stick may both walk in one frame; a fall and a new jump may meet.
            ASSERT_LE(std::abs(f.mapX - last.mapX), 2 * step) << "frame " << f.frame;
            ASSERT_LE(std::abs(f.mapY - last.mapY), 2 * rise) << "frame " << f.frame;
            ASSERT_TRUE(f.gameState == state::Playing || f.gameState == state::GameOver ||
                        f.gameState == state::LevelComplete)
                << state::stateName(f.gameState);
            if (f.gameState == state::GameOver) {
                ASSERT_EQ(f.lives, 0);
            }
            last = f;
        }
    }
}

}  // namespace
}  // namespace qvtest
