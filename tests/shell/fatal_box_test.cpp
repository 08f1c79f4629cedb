// The fatal boxes when the language pack itself is unusable: they still say what went wrong, in
// the built-in English texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/game_run.h"
#include "support/file_bytes.h"

namespace qvtest {
namespace {

// Each case breaks the language archive and then one more thing, so the box has to report the
// second fault with no translated texts at hand.
TEST(FatalBoxes, WithoutALanguageTheBoxesFallBackToEnglish) {
    struct Case {
        const char* what;
        bool damageData;
        bool failSprites;
        const char* message;
    };
    const Case cases[] = {
        {"damaged data archive", true, false, "A game file is missing or damaged. Please reinstall the game."},
        {"sprite service", false, true, "A system service could not be started.  : Sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run({"/LOG"});
        // The archive in the program folder is a link to the build's own, so it is removed first;
        // writing straight to that name would go through the link and overwrite the build's file.
        run.removeArchive("Quarnvale.languages");
        writeBytes(run.gameDir() + "Quarnvale.languages", "2zlp\x05\x00\x00\x00 damaged beyond reading");
        if (c.damageData) {
            run.removeArchive("Quarnvale.data");
            writeBytes(run.gameDir() + "Quarnvale.data", "2zlp\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F garbage");
        }
        // This call already makes the platform, and runProgram keeps the one it finds, so the
        // failure set here is still waiting when start-up runs.
        if (c.failSprites) run.platform().failNextInitSprites();
        EXPECT_EQ(run.runProgram(), 1);
        // Stops the test before the indexing below when no box was shown.
        ASSERT_EQ(run.platform().messageBoxes().size(), 1u);
        EXPECT_EQ(run.platform().messageBoxes()[0].title, "QUARNVALE::ERROR");
        EXPECT_EQ(run.platform().messageBoxes()[0].message, c.message);
        const std::vector<std::string> lines = run.logLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Load language (en_GB):\t\tFAILED"), lines.end());
    }
}

// The preferences must be written before runProgram, since start-up picks the language from them.
// German in both title and message shows that the language was loaded before the sprite failure
// was reported.
TEST(FatalBoxes, ALoadedLanguageSpeaksInTheBoxes) {
    GameRun run;
    qv::Settings settings;
    settings.language = "de_DE";
    run.writePreferencesInGameDir(settings);
    run.platform().failNextInitSprites();
    EXPECT_EQ(run.runProgram(), 1);
    ASSERT_EQ(run.platform().messageBoxes().size(), 1u);
    EXPECT_EQ(run.platform().messageBoxes()[0].title, "QUARNVALE::FEHLER");
    EXPECT_EQ(run.platform().messageBoxes()[0].message, "Ein Systemdienst konnte nicht gestartet werden.  : Sprite");
}

}  // namespace
}  // namespace qvtest
