// Which sprites each state's screen holds: a screen's sprites are made when it is shown and
// released when it no longer is, and what is made on entry is drawn exactly as start-up drew it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "display/screen_modes.h"
#include "levels/progression.h"
#include "screens/dialog_render.h"
#include "screens/screen_kit.h"
#include "screens/screen_sets.h"
#include "screens/screen_sprites.h"
#include "screens/settings_screen.h"
#include "shell/frame_loop.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

namespace state = qv::state;

// Every row of a picture, read through row() (a one-colour picture keeps a single row).
std::vector<qv::Colour> pixelsOf(GameRun& run, int id) {
    std::vector<qv::Colour> pixels;
    if (const qv::Sprite* sprite = run.platform().sprite(id)) {
        const qv::Surface& picture = sprite->picture;
        for (int y = 0; y < picture.height; ++y)
            pixels.insert(pixels.end(), picture.row(y), picture.row(y) + picture.width);
    }
    return pixels;
}

std::vector<int> range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

struct Shown {
    int state;
    std::vector<int> sprites;
    bool settingsRows = false;
};

const std::vector<Shown>& shownScreens() {
    static const std::vector<Shown> cases = {
        {state::MainMenu, range(7, 19)},
        {state::QuitConfirm, {22, 23, 24, 25, 26, 27}},
        {state::Credits, range(28, 31)},
        {state::Help, range(32, 35)},
        {state::TopTen, range(36, 39)},
        {state::Settings, range(40, 60), true},
        {state::Paused, {27, 61, 62, 63, 64, 65}},  // the quit question's panel
        {state::InGameQuitConfirm, {22, 23, 24, 25, 26, 27}},
        {state::GameOver, range(66, 72)},
        {state::LevelComplete, range(73, 78)},
        {state::StartGame, range(79, 89)},
        {state::DeleteConfirm, range(94, 99)},
        {state::GameComplete, range(90, 93)},
        {state::NewTopTenEntry, range(100, 103)},
        {state::LevelIntro, {qv::spr::LevelIntroText}},
        {state::Playing, {}},
        {state::MenuIntro, {}},
        {state::Splash, {}},
    };
    return cases;
}

TEST(ScreenSets, EachStateHoldsOnlyItsScreensSpritesDrawnAsAtStartUp) {
    GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    // Pictures that depend on the game's data: a slot at level 7, a name in the top ten, a score.
    game.slots[1].level = 7;
    game.slots[0].score = 4321;
    game.topTen[0].name = "WREN";
    qv::buildEveryScreen(game, run.platform());
    std::set<int> every;
    std::map<int, std::vector<qv::Colour>> atStart;
    for (const Shown& shown : shownScreens()) {
        for (int id : shown.sprites) {
            every.insert(id);
            if (id != qv::spr::LevelIntroText) atStart[id] = pixelsOf(run, id);
        }
    }

    // Forward, then back: every screen is entered from a different one each way.
    std::vector<Shown> walk = shownScreens();
    walk.insert(walk.end(), shownScreens().rbegin(), shownScreens().rend());
    std::vector<int> oldRows;
    for (const Shown& shown : walk) {
        SCOPED_TRACE(qv::state::stateName(shown.state));
        qv::showScreensOfState(game, run.platform(), shown.state);
        const std::set<int> mine(shown.sprites.begin(), shown.sprites.end());
        for (int id : every) {
            EXPECT_EQ(run.platform().spriteExists(id), mine.count(id) == 1) << "sprite " << id;
            if (mine.count(id) == 1 && atStart.count(id) == 1) {
                EXPECT_EQ(pixelsOf(run, id), atStart[id]) << "sprite " << id << " drawn otherwise";
            }
        }
        // The settings screen's numbered rows: made with it, gone with it; only the shown language's
        // and window size's are made on entry.
        for (int id : oldRows) EXPECT_FALSE(run.platform().spriteExists(id)) << "row " << id << " kept";
        oldRows.clear();
        EXPECT_EQ(game.kit.languageSprites.empty(), !shown.settingsRows);
        for (std::size_t i = 0; i < game.kit.languageSprites.size(); ++i) {
            const qv::LanguageSprites& l = game.kit.languageSprites[i];
            const bool current = static_cast<int>(i) == game.languages.current;
            EXPECT_EQ(run.platform().spriteExists(l.normal), current) << "language " << i;
            EXPECT_EQ(run.platform().spriteExists(l.highlighted), current) << "language " << i;
            oldRows.push_back(l.normal);
            oldRows.push_back(l.highlighted);
        }
        for (std::size_t i = 0; i < game.kit.resolutionSprites.size(); ++i) {
            const qv::ResolutionSprites& r = game.kit.resolutionSprites[i];
            const bool made = shown.settingsRows && static_cast<int>(i) == game.pending.resolution;
            for (int id : {r.normal, r.highlighted, r.grey}) {
                EXPECT_EQ(run.platform().spriteExists(id), made) << "size " << i;
                if (id >= 0) oldRows.push_back(id);
            }
        }
        if (shown.settingsRows) {
            ASSERT_GE(game.languages.current, 0);
            EXPECT_EQ(game.layout.lists.settings[1].sprite,
                      game.kit.languageSprites[static_cast<std::size_t>(game.languages.current)].highlighted)
                << "the list is highlighted at its row once the rows exist";
        }
    }
}

// In play the frame loop keeps no menu or dialog sprite; pausing makes the pause dialog's.
TEST(ScreenSets, PlayHoldsNoScreenSpritesAndPausingMakesTheDialogs) {
    GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    game.gameState = state::MainMenu;
    run.frame();
    qv::prepareLevel(game, run.platform(), qv::PrepareHow::FromSlot, 0);
    qv::beginPlay(game, run.platform());
    run.frame();
    ASSERT_EQ(game.gameState, state::Playing);
    for (const Shown& shown : shownScreens()) {
        for (int id : shown.sprites) EXPECT_FALSE(run.platform().spriteExists(id)) << "sprite " << id;
    }
    EXPECT_TRUE(game.kit.languageSprites.empty());

    run.tap(qv::key::Escape);
    ASSERT_EQ(game.gameState, state::Paused);
    run.frame();
    EXPECT_TRUE(run.platform().spriteExists(qv::spr::PauseTitle));
    EXPECT_TRUE(run.platform().spriteExists(qv::spr::DialogPanel));
    EXPECT_FALSE(run.platform().spriteExists(qv::spr::MenuStart));
}

// The settings screen makes a language's or a window size's rows when a step first shows it, drawn
// as they are when every row is made at once, and the list shows them at once; leaving the screen
// releases every row made.
TEST(ScreenSets, ASettingsStepMakesTheRowsOfTheValueItShows) {
    GameRun run({"/DEV"});
    ASSERT_TRUE(run.start());  // builds every screen with every row
    qv::GameState& game = run.game();
    std::vector<std::vector<std::vector<qv::Colour>>> languageRows;
    for (const qv::LanguageSprites& l : game.kit.languageSprites)
        languageRows.push_back({pixelsOf(run, l.normal), pixelsOf(run, l.highlighted)});
    std::vector<std::vector<std::vector<qv::Colour>>> sizeRows;
    for (const qv::ResolutionSprites& r : game.kit.resolutionSprites)
        sizeRows.push_back({pixelsOf(run, r.normal), pixelsOf(run, r.highlighted), pixelsOf(run, r.grey)});
    ASSERT_GE(languageRows.size(), 2u);
    for (const auto& rows : languageRows)
        for (const auto& pixels : rows) ASSERT_FALSE(pixels.empty());

    qv::showScreensOfState(game, run.platform(), state::MainMenu);
    game.languages.current = 0;
    game.pending.language = game.languages.list[0].code;
    game.pending.screenMode = qv::Windowed;
    game.pending.resolution = 9;
    game.selections.settingsRow = qv::settingsRow::Language;
    game.gameState = state::Settings;
    run.frame();
    std::vector<int> made;
    const auto& items = game.layout.lists.settings;
    for (int step = 1; step < static_cast<int>(languageRows.size()); ++step) {
        qv::settingsStep(game, run.platform(), 1);
        ASSERT_EQ(game.languages.current, step);
        const qv::LanguageSprites& l = game.kit.languageSprites[static_cast<std::size_t>(step)];
        EXPECT_EQ(pixelsOf(run, l.normal), languageRows[static_cast<std::size_t>(step)][0]) << "language " << step;
        EXPECT_EQ(pixelsOf(run, l.highlighted), languageRows[static_cast<std::size_t>(step)][1]) << "language " << step;
        EXPECT_EQ(items[1].sprite, l.highlighted) << "language " << step;
        made.insert(made.end(), {l.normal, l.highlighted});
    }
    game.selections.settingsRow = qv::settingsRow::Resolution;
    for (int step = 8; step >= 0; --step) {
        qv::settingsStep(game, run.platform(), -1);
        ASSERT_EQ(game.pending.resolution, step);
        const qv::ResolutionSprites& r = game.kit.resolutionSprites[static_cast<std::size_t>(step)];
        const auto& want = sizeRows[static_cast<std::size_t>(step)];
        EXPECT_EQ(pixelsOf(run, r.normal), want[0]) << "size " << step;
        EXPECT_EQ(pixelsOf(run, r.highlighted), want[1]) << "size " << step;
        EXPECT_EQ(pixelsOf(run, r.grey), want[2]) << "size " << step;
        EXPECT_EQ(items[9].sprite, r.highlighted) << "size " << step;
        made.insert(made.end(), {r.normal, r.highlighted, r.grey});
    }
    game.gameState = state::MainMenu;
    run.frame();
    for (int id : made) EXPECT_FALSE(run.platform().spriteExists(id)) << "row " << id << " kept";
}

// The name-entry bar is the one picture drawn from no data but what was typed last: entered again,
// it shows that name; after a new layout pass it is black again, as a new bar is.
TEST(ScreenSets, TheNameEntryBarShowsTheLastNameTypedUntilTheScreensAreMadeAgain) {
    GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    qv::showScreensOfState(game, run.platform(), state::NewTopTenEntry);
    const std::vector<qv::Colour> black = pixelsOf(run, qv::spr::NameEntry);
    ASSERT_FALSE(black.empty());
    for (qv::Colour c : black) ASSERT_EQ(c, qv::rgba(0, 0, 0));

    qv::renderNameEntry(game, run.platform(), "WREN");
    const std::vector<qv::Colour> typed = pixelsOf(run, qv::spr::NameEntry);
    ASSERT_NE(typed, black);
    qv::showScreensOfState(game, run.platform(), state::MainMenu);
    ASSERT_FALSE(run.platform().spriteExists(qv::spr::NameEntry));
    qv::showScreensOfState(game, run.platform(), state::NewTopTenEntry);
    EXPECT_EQ(pixelsOf(run, qv::spr::NameEntry), typed);

    qv::buildScreenSprites(game, run.platform());
    EXPECT_FALSE(run.platform().spriteExists(qv::spr::NameEntry)) << "a new layout releases every screen";
    qv::showScreensOfState(game, run.platform(), state::NewTopTenEntry);
    EXPECT_EQ(pixelsOf(run, qv::spr::NameEntry), black);
}

}  // namespace
}  // namespace qvtest
