// Every text of the settings screen and of the level and game screens, rendered in each language
// of the pack at 1024 x 576, 1920 x 1080 and 3840 x 2160: each key the screens use has a text in
// every language, and none of the texts runs past the edge of its sprite (the longest name the
// top ten takes and the last level's caption included).
#include <gtest/gtest.h>

#include <set>

#include "screens/dialog_render.h"
#include "screens/screen_kit.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

const char* const kScreenKeys[] = {
    "tSettingsTITLE", "tSettingsLANGUAGE", "tSettingsMUSIC", "tSettingsSOUNDFX", "tSettingsSCREENMODE",
    "tSettingsRESOLUTION", "tSettingsON", "tSettingsOFF", "TSettingsWINDOWED", "tSettingsFULLSCREEN",
    "tSettingsBORDERLESS", "tSettingsOK", "tSettingsCANCEL", "tInGamePAUSED", "tInGameRESUME", "tInGameQUIT",
    "tQuitTITLE", "tQuitYES", "tQuitNO", "tGameOverTITLE", "tGameOverTEXT", "tGameOverRESTART", "tGameOverMENU",
    "tLevelCompleteTITLE", "tLevelCompleteNEXT", "tLevelCompleteMENU", "tGameCompleteTITLE", "tGameCompleteTEXT",
    "tGameCompleteMENU", "tNewTopTenTITLE", "tNewTopTenTEXT", "tLevelIntroLEVEL",
};

// The sprites of these screens: the quit dialog (shared with the main menu's), settings 40 to 60
// with the language and size values, pause to level complete, game complete, the new top-ten
// entry with the typed name, and the level-intro caption.
std::set<int> screenSprites(const qv::GameState& g) {
    std::set<int> mine;
    for (int s = 22; s <= 26; ++s) mine.insert(s);
    for (int s = 40; s <= 78; ++s) mine.insert(s);
    for (int s = 90; s <= 93; ++s) mine.insert(s);
    for (int s = 100; s <= 103; ++s) mine.insert(s);
    mine.insert(107);
    for (const auto& l : g.kit.languageSprites) mine.insert({l.normal, l.highlighted});
    for (const auto& r : g.kit.resolutionSprites) mine.insert({r.normal, r.highlighted, r.grey});
    return mine;
}

TEST(GameScreenTexts, EveryTextFitsInEveryLanguageAndSize) {
    std::vector<std::string> codes;
    {
        GameRun probe;
        ASSERT_TRUE(probe.start());
        for (const auto& entry : probe.game().languages.list) codes.push_back(entry.code);
    }
    ASSERT_EQ(codes.size(), 6u);
    const qv::Size sizes[] = {{1024, 576}, {1920, 1080}, {3840, 2160}};
    for (const std::string& code : codes) {
        for (const qv::Size size : sizes) {
            SCOPED_TRACE(code + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            GameRun run({"/DEV"});
            qv::Settings settings;
            settings.language = code;
            settings.screenMode = 0;
            run.writePreferencesInGameDir(settings);
            run.platform().setDesktopSize(size.w, size.h);
            ASSERT_TRUE(run.start());
            qv::GameState& g = run.game();
            ASSERT_EQ(g.settings.language, code);
            for (const char* key : kScreenKeys) EXPECT_FALSE(qv::text(g.texts, key).empty()) << key;

            // Start-up has rendered every screen; add what only a game in progress draws.
            g.slots[0].score = 99999999;
            qv::renderGameCompleteText(g, run.platform());
            qv::renderLevelIntro(g, run.platform(), "L12");
            qv::renderNameEntry(g, run.platform(), std::string(22, 'W'));
            const std::set<int> mine = screenSprites(g);
            for (const qv::TextOverrun& o : g.kit.overruns)
                EXPECT_EQ(mine.count(o.sprite), 0u)
                    << "sprite " << o.sprite << ": \"" << o.text << "\" is " << o.textWidth << " wide in " << o.room;
        }
    }
}

}  // namespace
}  // namespace qvtest
