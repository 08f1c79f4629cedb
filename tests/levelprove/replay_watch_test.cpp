// Where a jittered replay first goes wrong, watched beside the route, on a small level made for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "gameplay/items.h"
#include "level_report.h"
#include "levels/map_store.h"
#include "play.h"
#include "prover_game.h"
#include "shell/game_states.h"
#include "shell/startup.h"

namespace {

using qv::prove::FrameKeys;

using Game = qvtest::ProverGame;

Game startGame() { return qvtest::startProverGame(); }

// The level, put in place of L01: flat ground from row 10 down, the player walking on row 9, nine
// keys on it from column 5. Then a harmless hole one tile deep (columns 18..20) before ground a
// tile higher, which a jump clears only when pressed within a few frames: a player who drops in
// is held there until Up is pressed again. Far on, a two-tile pit of spikes (columns 60 and 61),
// the tenth key beyond it, then the exit.
constexpr int kHole = 18, kHoleWidth = 3, kPit = 60, kLastKey = 140, kExit = 150;

int solidTile(const qv::MapStore& store) {
    for (const auto& [name, tile] : store.tiles)
        if (tile.solid == 1 && tile.blended == 0 && tile.frameCount == 1 && tile.sprite != qv::kNoSprite)
            if (int n = std::atoi(name.c_str()); n > 0 && std::to_string(n) == name) return n;
    return -1;
}

void installLevel(qv::GameState& game) {
    const std::string id = "L01";
    qv::MapRecord& map = game.maps.maps[id];
    ASSERT_EQ(map.id, id);
    const int ground = solidTile(game.maps);
    ASSERT_GT(ground, 0);
    for (auto& layer : map.layers) layer.cells.fill(0);
    for (int c = 0; c < 199; ++c)
        for (int r = 0; r < 17; ++r) {
            const int top = c < kHole ? 10 : c < kHole + kHoleWidth ? 11 : 9;  // the ground's first row
            const bool pit = (c == kPit || c == kPit + 1) && r == 9;
            qv::setTile(game.maps, id, 0, c, r, r >= top && !pit ? ground : 188);
        }
    for (int c = 8; c <= 16; ++c) qv::setTile(game.maps, id, 1, c, 9, qv::item_tile::Key);
    qv::setTile(game.maps, id, 1, kLastKey, 8, qv::item_tile::Key);
    qv::setTile(game.maps, id, 1, kPit, 9, qv::item_tile::Hazard);
    qv::setTile(game.maps, id, 1, kPit + 1, 9, qv::item_tile::Hazard);
    qv::setTile(game.maps, id, 1, kExit, 8, qv::item_tile::Exit);
    map.creatureCount = 0;
}

// Right held throughout, Up for a frame at each of `jumps`.
qv::Recording route(const std::vector<int>& jumps, int length) {
    qv::Recording r;
    for (int f = 0; f < length; ++f) {
        qv::ControlSet held = qv::controlBit(qv::Control::Right);
        for (int j : jumps)
            if (f == j) held |= qv::controlBit(qv::Control::Up);
        qv::appendFrames(r, held);
    }
    return r;
}

// The route: the hole's jump pressed in the middle of the five frames that clear it, the pit's
// in the middle of thirty.
constexpr int kHoleJump = 236, kPitJump = 896, kRouteFrames = 2400;

class WatchedReport : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            games.push_back(startGame());
            ASSERT_TRUE(games.back().game);
            installLevel(*games.back().game);
            seats.push_back({games.back().game.get(), games.back().platform.get()});
        }
        options.jitters = 40;
        options.secretBudget = 0;
    }
    qv::prove::LevelReport report(bool watch) {
        options.watch = watch;
        return qv::prove::reportLevel(seats, 1, route({kHoleJump, kPitJump}, kRouteFrames), options);
    }
    std::vector<Game> games;
    std::vector<qv::prove::Seat> seats;
    qv::prove::ReportOptions options;
};

int cellColumn(const std::string& line) {
    std::smatch m;
    return std::regex_search(line, m, std::regex(R"(cell \((\d+), \d+\))")) ? std::stoi(m[1]) : -1;
}

TEST_F(WatchedReport, FailingReplaysFirstGoWrongAtTheHoleThoughTheyEndInThePit) {
    const qv::prove::LevelReport r = report(true);
    ASSERT_TRUE(r.routeReplays);
    const std::size_t failing = r.misses.size();
    ASSERT_GT(failing, 0u);
    ASSERT_LT(failing, 40u);  // some replays clear the hole
    // Where they end: in the pit, where the jump meant for it took them out of the hole instead.
    for (const std::string& end : r.misses) {
        EXPECT_EQ(end.rfind("a life lost", 0), 0u) << end;
        EXPECT_TRUE(cellColumn(end) == kPit || cellColumn(end) == kPit + 1) << end;
    }
    // Where they first went wrong: at the hole, left behind while the route went on.
    ASSERT_EQ(r.slips.size(), failing);
    for (const qv::prove::FirstSlip& s : r.slips) {
        EXPECT_EQ(s.kind, qv::prove::Slip::Lag) << qv::prove::slipName(s.kind);
        EXPECT_GE(s.column, kHole);
        EXPECT_LT(s.column, kHole + kHoleWidth);
        EXPECT_LT(s.frame, kPitJump);
    }
    const std::vector<std::string> lines = qv::prove::slipLines(r.slips);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(jittered replays first going wrong: \d+ x lag at cell \(\d+, \d+\), )"
                                                      R"([01]\.\d\d of those failing)")))
        << lines[0];
    const int top = cellColumn(lines[0]);
    EXPECT_TRUE(top >= kHole && top < kHole + kHoleWidth) << lines[0];

    // The keys: the nine before the hole taken by every replay, the last missed by every one
    // that failed, and the first it misses.
    ASSERT_EQ(r.routeKeys.size(), 10u);
    EXPECT_EQ(r.routeKeys.back().column, kLastKey);
    for (std::size_t k = 0; k + 1 < r.routeKeys.size(); ++k) {
        EXPECT_LT(r.routeKeys[k].frame, r.routeKeys[k + 1].frame);
        EXPECT_EQ(r.keyMissed[k], 0) << k;
    }
    EXPECT_EQ(r.keyMissed.back(), static_cast<int>(failing));
    EXPECT_EQ(r.keyFirstMissed.back(), static_cast<int>(failing));
    const std::vector<std::string> keys = qv::prove::keyMissLines(r.routeKeys, r.keyMissed, r.keyFirstMissed, 40);
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_EQ(keys[0].rfind("key at cell (" + std::to_string(kLastKey) + ", 8), taken by the route at frame ", 0), 0u)
        << keys[0];
    EXPECT_NE(keys[0].find("missed by " + std::to_string(failing) + " of 40 jittered replays"), std::string::npos)
        << keys[0];
}

TEST_F(WatchedReport, WatchingChangesNoFigureOfTheReport) {
    // The failing replays lose one life after another in the pit: the watched ones play on past
    // the first, and must still end there.
    const qv::prove::LevelReport watched = report(true), plain = report(false);
    EXPECT_EQ(qv::prove::reportLine(watched), qv::prove::reportLine(plain));
    EXPECT_EQ(watched.misses, plain.misses);
    EXPECT_FALSE(watched.slips.empty());
    EXPECT_TRUE(plain.slips.empty());
}

// A replay standing still at the level's start, watched beside a route made up to be three tiles
// off it for a while and then with it again.
TEST(ReplayWatch, AReplayBackWithTheRouteForASecondIsForgivenItsSlip) {
    Game g = startGame();
    ASSERT_TRUE(g.game);
    installLevel(*g.game);
    ASSERT_TRUE(qv::prove::startLevel(*g.game, *g.platform, 1));
    qv::prove::Play play(*g.game, *g.platform);
    qv::prove::RouteTrack track;
    track.begin(play);
    track.finish();  // no key taken: none to miss
    const std::int64_t away = 3 * track.tile;
    struct Case {
        int backFor;     // frames with the route again before it is left for good
        int firstFrame;  // where the replay first went wrong, as watched
    };
    for (const Case c : {Case{60, 80}, Case{59, 10}}) {
        track.spots.clear();
        for (int f = 0; f < 100; ++f) {
            const bool off = (f >= 10 && f < 20) || f >= 20 + c.backFor;
            track.spots.push_back({play.mapX() + (off ? away : 0), play.mapY()});
        }
        qv::prove::ReplayWatch watch(track, g.game->play.lives);
        for (int f = 0; f < 100; ++f) watch.step(play, f);
        EXPECT_EQ(watch.first().kind, qv::prove::Slip::Lag) << c.backFor;
        EXPECT_EQ(watch.first().frame, c.firstFrame) << c.backFor;
    }
}

}  // namespace
