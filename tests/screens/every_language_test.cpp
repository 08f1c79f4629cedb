// Every text of every screen in every language at the smallest, the usual and the largest screen:
// nothing may run past the edge of its sprite (where it would be clipped), except a single word
// of the help text that is wider than the whole line, which the wrapping allows. A translation
// that does not fit is shortened in its language file.
#include <gtest/gtest.h>

#include <sstream>

#include "screens/menu_render.h"
#include "screens/screen_kit.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

std::string describe(const std::vector<qv::TextOverrun>& overruns) {
    std::ostringstream out;
    for (const qv::TextOverrun& o : overruns)
        out << "\n  sprite " << o.sprite << ": \"" << o.text.substr(0, 60) << "\" needs " << o.textWidth << ", has "
            << o.room;
    return out.str();
}

TEST(EveryLanguage, EveryScreenTextFitsAtEverySize) {
    const char* const languages[] = {"de_DE", "en_GB", "es_ES", "fr_FR", "hu_HU", "pl_PL"};
    struct Screen {
        int w;
        int h;
    };
    for (const char* language : languages) {
        for (const Screen s : {Screen{1024, 576}, Screen{1920, 1080}, Screen{3840, 2160}}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(s.w) + "x" + std::to_string(s.h));
            GameRun run;
            qv::Settings settings;
            settings.language = language;
            run.writePreferencesInGameDir(settings);
            run.platform().setDesktopSize(s.w, s.h);
            ASSERT_TRUE(run.start());
            qv::GameState& game = run.game();
            ASSERT_EQ(game.settings.language, language);
            ASSERT_EQ(game.screenWidth, s.w);
            // The longest slot labels too: a game at level 12 in every slot.
            for (int slot = 0; slot < qv::kSlotCount; ++slot) qv::renderSlotButton(game, run.platform(), slot, 12);
            std::vector<qv::TextOverrun> clipped;
            for (const qv::TextOverrun& o : game.kit.overruns)
                if (!o.oneWord) clipped.push_back(o);
            EXPECT_TRUE(clipped.empty()) << describe(clipped);

            // The check itself sees a label that is too long.
            game.kit.overruns.clear();
            qv::renderNormalButton(game, run.platform(), 7, std::string(30, 'W'));
            EXPECT_EQ(game.kit.overruns.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace qvtest
