// The level prover's saved plays and its difficulty report, on the built game and L01's
// recorded way through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "level_report.h"
#include "play.h"
#include "prover_game.h"
#include "shell/startup.h"

namespace {

using qv::prove::FrameKeys;

using Game = qvtest::ProverGame;

// Tests the prover on headless games started from the built archives. A recording is turned into
// FrameKeys, the keys held in each frame, and a Play feeds them to a game after startLevel has set
// up the level. reportLevel and simplifyRoute take the recording itself and run it on the games
// behind their seats. A game that failed to start comes back null, so tests assert on it before
// use. The key-change test needs no game and works on made-up frames.
Game startGame() { return qvtest::startProverGame(); }

qv::Recording levelOneRoute() {
    qv::Recording route;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns a Recording.
    EXPECT_TRUE(qv::readRecordingFile(std::string(QV_SOURCE_DIR) + "/tests/replay/recordings/L01.keys", route, error))
        << error;
    return route;
}

// What the play looks like after a frame: the player, the counters, the creatures and items.
std::string look(const qv::prove::Play& play) {
    const qv::GameState& g = play.game;
    // One string lets two moments be compared with a single ==, and a mismatch prints both. Items
    // show only through the counters they change.
    std::string s = std::to_string(g.player.playerX) + "," + std::to_string(g.player.playerY) + "," +
                    std::to_string(g.play.keys) + "," + std::to_string(g.play.coins) + "," +
                    std::to_string(g.play.lives) + "," + std::to_string(g.renderer.mapOffsetX) + "," +
                    std::to_string(g.playerSprite);
    for (const qv::CreatureRecord& c : g.creatures) s += ";" + std::to_string(c.x) + "," + std::to_string(c.y);
    return s;
}

TEST(PlayShot, AResumedPlayGoesOnExactlyAsTheFirstTime) {
    Game g = startGame();
    ASSERT_TRUE(g.game);
    ASSERT_TRUE(qv::prove::startLevel(*g.game, *g.platform, 1));
    std::vector<FrameKeys> frames;
    std::string error;
    ASSERT_TRUE(qv::prove::framesOf(levelOneRoute(), frames, error)) << error;
    // The two stretches below read frames 0 to 1199.
    ASSERT_GT(frames.size(), 1200u);
    qv::prove::Play play(*g.game, *g.platform);
    for (std::size_t f = 0; f < 600; ++f) play.frame(frames[f]);
    // Saved between frames 599 and 600, in mid-play, so loading has to bring back more than a
    // fresh start.
    const qv::prove::PlayShot shot = play.save();
    std::vector<std::string> first;
    for (std::size_t f = 600; f < 1200; ++f) {
        play.frame(frames[f]);
        first.push_back(look(play));
    }
    // Items were taken on the way: the shot brings them back.
    ASSERT_NE(first.front(), first.back());
    play.load(shot);
    for (std::size_t f = 600; f < 1200; ++f) {
        play.frame(frames[f]);
        // Anything the shot failed to keep would let the two runs drift apart; the test stops at
        // the first frame that differs.
        ASSERT_EQ(look(play), first[f - 600]) << "frame " << f;
    }
}

TEST(KeyChanges, FramesMadeFromChangesKeepEachKeysOrder) {
    std::vector<FrameKeys> frames(12);
    // Right is held in frames 2 to 5: down at 2, up at 6. Up is tapped in frames 3 and 5: down at
    // 3, up at 4, down at 5, up at 6.
    for (int f = 2; f < 6; ++f) frames[static_cast<std::size_t>(f)].right = true;
    frames[3].up = true;
    frames[5].up = true;
    const std::vector<qv::prove::KeyChange> changes = qv::prove::keyChanges(frames);
    ASSERT_EQ(changes.size(), 6u);  // Right down and up, Up down, up, down, up
    // The length must be given: the last change is at frame 6 and says nothing of the empty frames
    // up to 11.
    const std::vector<FrameKeys> same = qv::prove::framesOf(changes, 12);
    for (std::size_t f = 0; f < 12; ++f) {
        EXPECT_EQ(same[f].right, frames[f].right) << f;
        EXPECT_EQ(same[f].up, frames[f].up) << f;
    }
    // The second Up press moved to before the first release: it follows it instead, a frame on.
    std::vector<qv::prove::KeyChange> moved = changes;
    // Changes are grouped by key, Right's two first, so index 4 is Up's second press. Frame 1
    // would put it before Up's release at 4; keeping the order makes it 5, and the release at 6
    // stands.
    moved[4].frame = 1;
    const std::vector<FrameKeys> after = qv::prove::framesOf(moved, 12);
    EXPECT_TRUE(after[3].up);
    EXPECT_FALSE(after[4].up);
    EXPECT_TRUE(after[5].up);
    EXPECT_FALSE(after[6].up);
}

class LevelReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            games.push_back(startGame());
            ASSERT_TRUE(games.back().game);
            // A seat holds bare pointers. `games` may move its elements as it grows, but the
            // objects they own stay where they are, so earlier seats remain valid.
            seats.push_back({games.back().game.get(), games.back().platform.get()});
        }
    }
    std::vector<Game> games;
    std::vector<qv::prove::Seat> seats;
};

TEST_F(LevelReportTest, UnshiftedReplaysAllFinishAndTheLineHasItsForm) {
    qv::prove::ReportOptions options;
    options.jitters = 20;
    // Without a shift a replay is the route itself, so all 20 must finish, which is a forgiveness
    // of 1.0.
    options.shift = 0;
    options.secretBudget = 3000;
    const qv::prove::LevelReport r = qv::prove::reportLevel(seats, 1, levelOneRoute(), options);
    EXPECT_TRUE(r.routeReplays);
    EXPECT_DOUBLE_EQ(r.forgiveness, 1.0);
    EXPECT_TRUE(r.misses.empty());
    EXPECT_NEAR(r.seconds, static_cast<double>(qv::frameCount(levelOneRoute())) / 60.0, 1e-9);
    const std::string line = qv::prove::reportLine(r);
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(L01 forgiveness 1\.00 secrets \d+ seconds \d+\.\d )"
                                                  R"(tight-jumps \d+ hits-risked \d+)")))
        << line;
}

TEST_F(LevelReportTest, JitteredReplaysAreRepeatableAndCountedWithinZeroToOne) {
    qv::prove::ReportOptions options;
    options.jitters = 24;
    options.secretBudget = 0;
    const qv::prove::LevelReport a = qv::prove::reportLevel(seats, 1, levelOneRoute(), options);
    // Run on the same seats as the first report, so it also shows that nothing left over in them
    // changes the result.
    const qv::prove::LevelReport b = qv::prove::reportLevel(seats, 1, levelOneRoute(), options);
    EXPECT_GE(a.forgiveness, 0.0);
    EXPECT_LE(a.forgiveness, 1.0);
    EXPECT_EQ(qv::prove::reportLine(a), qv::prove::reportLine(b));
    EXPECT_EQ(a.misses, b.misses);
    // Every replay that failed says where.
    EXPECT_EQ(static_cast<long>(a.misses.size()), std::lround((1.0 - a.forgiveness) * options.jitters));
}

TEST_F(LevelReportTest, SimplifyingTakesOutAPauseTheRouteCanDoWithoutAndStillCompletes) {
    // The shipped route with a needless stop: Right let go for eight frames while it walks the
    // first flat stretch.
    const qv::Recording route = levelOneRoute();
    std::vector<FrameKeys> frames;
    std::string error;
    ASSERT_TRUE(qv::prove::framesOf(route, frames, error)) << error;
    const std::size_t before = qv::prove::keyChanges(frames).size();
    std::vector<FrameKeys> paused = frames;
    // The search starts at frame 40 for a frame with Right alone held, so the pause begins in
    // plain walking.
    std::size_t at = 40;
    while (at < paused.size() && (!paused[at].right || paused[at].up || paused[at].left)) ++at;
    // Fails if the search ran off the end, and keeps the eight frames cleared next inside the
    // vector.
    ASSERT_LT(at + 8, paused.size());
    for (std::size_t f = at; f < at + 8; ++f) paused[f].right = false;
    qv::Recording withPause;
    for (const FrameKeys& k : paused) {
        qv::ControlSet held = 0;
        if (k.left) held |= qv::controlBit(qv::Control::Left);
        if (k.right) held |= qv::controlBit(qv::Control::Right);
        if (k.up) held |= qv::controlBit(qv::Control::Up);
        qv::appendFrames(withPause, held);
    }
    const qv::Recording simpler = qv::prove::simplifyRoute(seats, 1, withPause);
    std::vector<FrameKeys> simplerFrames;
    ASSERT_TRUE(qv::prove::framesOf(simpler, simplerFrames, error)) << error;
    // `before` was counted without the pause, so the changes the pause added must be gone or made
    // up for elsewhere.
    EXPECT_LE(qv::prove::keyChanges(simplerFrames).size(), before);

    qv::prove::ReportOptions options;
    // A single unshifted replay will do, as only routeReplays is asked for.
    options.jitters = 1;
    options.shift = 0;
    options.secretBudget = 0;
    EXPECT_TRUE(qv::prove::reportLevel(seats, 1, simpler, options).routeReplays);
}

}  // namespace
