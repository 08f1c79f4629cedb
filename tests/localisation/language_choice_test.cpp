/*
 * Checks how a language code is chosen at start-up and changed later: from a locale name, from a
 * stored preference, and against the languages that a pack lists. The first two tests feed tables
 * of cases to single functions. The others share a fixture that writes a small pack in folder form
 * and opens a log, then follow one language string that the called functions read and overwrite.
 * The switching test starts up first, because the switch is checked against the texts already
 * loaded.
 */
#include "localisation/language_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

namespace {

// A hyphen becomes an underscore and whatever follows a dot or an @ is dropped, so de_DE.UTF-8
// gives de_DE. C and POSIX name no language and give an empty code, while a bare es stays without
// a region.
TEST(LanguageChoice, LocaleNamesBecomeLanguageCodes) {
    struct Case {
        const char* locale;
        const char* code;
    };
    const Case cases[] = {
        {"en-GB", "en_GB"}, {"en_GB", "en_GB"},       {"de_DE.UTF-8", "de_DE"}, {"fr_FR@euro", "fr_FR"},
        {"pl-PL", "pl_PL"}, {"hu_HU.ISO-8859-2", "hu_HU"}, {"C", ""},      {"POSIX", ""},
        {"C.UTF-8", ""},    {"", ""},                 {"es", "es"},
    };
    for (const Case& c : cases) EXPECT_EQ(qv::languageFromLocale(c.locale), c.code) << c.locale;
}

TEST(LanguageChoice, TheLocaleIsAskedOnlyWithoutPreferencesNextToTheProgram) {
    struct Case {
        const char* prefs;
        bool inGameDir;
        const char* locale;
        const char* chosen;
    };
    // A stored preference wins over the locale in both positions of inGameDir. Without one, fr-FR
    // gives fr_FR and a locale that names no language gives en_GB, but with inGameDir set the
    // locale is ignored and the code stays empty.
    const Case cases[] = {
        {"", false, "fr-FR", "fr_FR"},
        {"", false, "", "en_GB"},
        {"", false, "C", "en_GB"},
        {"de_DE", false, "fr-FR", "de_DE"},
        {"", true, "fr-FR", ""},  // the pack check turns this into British English
        {"hu_HU", true, "fr-FR", "hu_HU"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::preferredLanguage(c.prefs, c.inGameDir, c.locale), c.chosen)
            << '"' << c.prefs << "\" " << c.inGameDir << ' ' << c.locale;
    }
}

struct Fixture {
    // Must stay the first member, because pack and logPath are built from it. The destructor body
    // closes the log before any member is destroyed, so the file is no longer open when this
    // folder object goes.
    qvtest::TempFolder dir;
    std::string pack = dir.file("Quarnvale.languages");
    std::string logPath = dir.file("run.log");
    qv::RunLog log;
    qv::LanguageTable languages;
    qv::TextTable texts;

    Fixture() {
        std::filesystem::create_directory(pack);
        write("en_GB", "English (UK)", "tMenuSTART = START\r\ntMenuHELP = HELP\r\n");
        // German has no tMenuHELP; the switching test depends on that gap.
        write("de_DE", "Deutsch", "tMenuSTART = LOS\r\n");
        qv::logOpen(log, logPath, "log");
        qv::logStart(log);
    }
    ~Fixture() {
        if (log.logFile) std::fclose(log.logFile);
    }
    void write(const std::string& code, const std::string& name, const std::string& body) {
        std::ofstream(pack + "/" + code + ".language", std::ios::binary)
            << "\xEF\xBB\xBF[LANGUAGE FILE]\r\ntLangFileNAME = " << name << "\r\n[X]\r\n" << body;
    }
    std::string logText() {
        // The log is still open for writing, so buffered lines have to reach the file before a
        // second stream reads it.
        std::fflush(log.logFile);
        std::ifstream in(logPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST(LanguageChoice, StartUpLoadsAListedLanguageAndLogsTheList) {
    Fixture f;
    std::string language = "de_DE";
    EXPECT_TRUE(qv::chooseLanguageAtStartup(f.languages, f.texts, language, f.pack, f.log));
    EXPECT_EQ(language, "de_DE");
    EXPECT_EQ(qv::text(f.texts, "tMenuSTART"), "LOS");
    EXPECT_EQ(f.languages.list[f.languages.current].code, "de_DE");
    std::string logged = f.logText();
    EXPECT_NE(logged.find("[AVAILABLE LANGUAGES]"), std::string::npos);
    EXPECT_NE(logged.find("Language:\t\tDeutsch"), std::string::npos);
    EXPECT_NE(logged.find("Language:\t\tEnglish (UK)"), std::string::npos);
    EXPECT_NE(logged.find("[STARTING GAME]"), std::string::npos);
    EXPECT_NE(logged.find("Load language (de_DE):\t\tOK"), std::string::npos);
}

TEST(LanguageChoice, AnUnlistedLanguageFallsBackToBritishEnglish) {
    for (const char* wanted : {"fr_FR", "", "en_gb"}) {
        // A new fixture for each code keeps texts of an earlier pass from hiding a failed load.
        // The code en_gb differs from a listed one only in letter case and still counts as
        // unlisted.
        Fixture f;
        std::string language = wanted;
        EXPECT_TRUE(qv::chooseLanguageAtStartup(f.languages, f.texts, language, f.pack, f.log));
        EXPECT_EQ(language, "en_GB") << wanted;
        EXPECT_EQ(qv::text(f.texts, "tMenuSTART"), "START");
    }
}

TEST(LanguageChoice, AMissingPackLeavesEveryTextEmptyButTheGameGoesOn) {
    Fixture f;
    std::filesystem::remove_all(f.pack);
    std::string language = "de_DE";
    EXPECT_FALSE(qv::chooseLanguageAtStartup(f.languages, f.texts, language, f.pack, f.log));
    // The fallback code is stored even though its texts could not be loaded either.
    EXPECT_EQ(language, "en_GB");
    EXPECT_TRUE(f.languages.list.empty());
    EXPECT_EQ(qv::text(f.texts, "tMenuSTART"), "");
    EXPECT_NE(f.logText().find("Load language (en_GB):\t\tFAILED"), std::string::npos);
}

TEST(LanguageChoice, SwitchingKeepsOldTextsTheNewLanguageLacks) {
    Fixture f;
    std::string language = "en_GB";
    ASSERT_TRUE(qv::chooseLanguageAtStartup(f.languages, f.texts, language, f.pack, f.log));
    // Asking for the language already in use gives false, so false here does not mean a failed
    // load.
    EXPECT_FALSE(qv::switchLanguage(f.texts, language, "en_GB", f.pack, f.log));
    EXPECT_TRUE(qv::switchLanguage(f.texts, language, "de_DE", f.pack, f.log));
    EXPECT_EQ(language, "de_DE");
    EXPECT_EQ(qv::text(f.texts, "tMenuSTART"), "LOS");
    EXPECT_EQ(qv::text(f.texts, "tMenuHELP"), "HELP");
    EXPECT_NE(f.logText().find("Load language (de_DE):\t\tOK"), std::string::npos);
}

}  // namespace
