// Language files come out of the pack by way of the run's temporary folder and are deleted after
// reading. When that folder could not be made, nothing may be copied anywhere else: a player's own
// files of the same names in the current folder stay as they are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>
#include <string>

#include "assets/pack_builder.h"
#include "localisation/language_choice.h"
#include "localisation/language_pack.h"
#include "localisation/text_table.h"
#include "persistence/pref_syntax.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

// Runs the test body with the current folder moved into a folder of the test's own.
class InFolder {
public:
    explicit InFolder(const std::string& folder) {
        char here[PATH_MAX];
        if (::getcwd(here, sizeof here)) before_ = here;
        EXPECT_EQ(::chdir(folder.c_str()), 0);
    }
    ~InFolder() {
        if (!before_.empty()) {
            EXPECT_EQ(::chdir(before_.c_str()), 0);
        }
    }

private:
    std::string before_;
};

const std::string kEnglish = "\xEF\xBB\xBF\r\n[LANGUAGE FILE]\r\ntLangFileNAME = English\r\n[Menu]\r\ntMenuSTART = START\r\n";
const std::string kGerman = "\xEF\xBB\xBF\r\n[LANGUAGE FILE]\r\ntLangFileNAME = Deutsch\r\n[Menu]\r\ntMenuSTART = LOS\r\n";

TEST(LanguageTempFolder, WithoutAUsableTemporaryFolderNothingIsCopiedAndNothingIsDeleted) {
    qvtest::TempFolder root;
    const std::string pack = root.file("Quarnvale.languages");
    qv::pack::Builder* builder = qv::pack::create(pack, 1);
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(qv::pack::addEntry(builder, kEnglish.data(), kEnglish.size(), "en_GB.language"));
    ASSERT_TRUE(qv::pack::addEntry(builder, kGerman.data(), kGerman.size(), "de_DE.language"));
    ASSERT_TRUE(qv::pack::close(builder));

    // The player's own files, in the folder the game was started from.
    const std::string mine = "my own notes, not a language file\r\n";
    qvtest::writeBytes(root.file("en_GB.language"), mine);
    qvtest::writeBytes(root.file("de_DE.language"), mine);
    InFolder cwd(root.path());

    for (const std::string& temp : {std::string(), root.path() + "no such folder/", root.file("en_GB.language")}) {
        SCOPED_TRACE("temporary folder '" + temp + "'");
        qv::LanguageTable table;
        EXPECT_FALSE(qv::listLanguages(table, pack, temp));
        EXPECT_TRUE(table.list.empty());

        qv::TextTable texts;
        EXPECT_FALSE(qv::loadLanguage(texts, pack, "en_GB", temp));
        EXPECT_TRUE(texts.texts.empty());

        qv::RunLog log;  // off: the lines themselves are checked below
        std::string language = "de_DE";
        EXPECT_FALSE(qv::chooseLanguageAtStartup(table, texts, language, pack, temp, log));
        EXPECT_EQ(language, "en_GB");

        EXPECT_EQ(qvtest::readBytes(root.file("en_GB.language")), mine);
        EXPECT_EQ(qvtest::readBytes(root.file("de_DE.language")), mine);
    }

    // With the folder there, the same pack lists and loads.
    qvtest::TempFolder temp;
    qv::LanguageTable table;
    EXPECT_TRUE(qv::listLanguages(table, pack, temp.path()));
    EXPECT_EQ(table.list.size(), 2u);
    qv::TextTable texts;
    EXPECT_TRUE(qv::loadLanguage(texts, pack, "de_DE", temp.path()));
    EXPECT_EQ(qv::text(texts, "tMenuSTART"), "LOS");
}

TEST(LanguageTempFolder, TheRunLogSaysWhyTheLanguageFailed) {
    qvtest::TempFolder root;
    const std::string pack = root.file("Quarnvale.languages");
    qv::pack::Builder* builder = qv::pack::create(pack, 1);
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(qv::pack::addEntry(builder, kEnglish.data(), kEnglish.size(), "en_GB.language"));
    ASSERT_TRUE(qv::pack::close(builder));

    qv::RunLog log;
    ASSERT_TRUE(qv::logOpen(log, root.file("run.log"), "QUARNVALE"));
    qv::logStart(log);
    qv::LanguageTable table;
    qv::TextTable texts;
    std::string language = "en_GB";
    EXPECT_FALSE(qv::chooseLanguageAtStartup(table, texts, language, pack, "", log));
    std::fclose(log.logFile);
    log.logFile = nullptr;
    const std::string written = qvtest::readBytes(root.file("run.log"));
    EXPECT_NE(written.find("[STARTING GAME]\r\nTemporary folder:\t\tFAILED\r\nLoad language (en_GB):\t\tFAILED\r\n"),
              std::string::npos)
        << written;
}

// A language code goes into the preferences file as one line of UTF-8 text and must come back
// from there the same: entries whose names could not are no languages.
TEST(LanguageTempFolder, EntriesWhoseNamesCannotBeCodesAreNotListed) {
    qvtest::TempFolder root, temp;
    const std::string pack = root.file("Quarnvale.languages");
    qv::pack::Builder* builder = qv::pack::create(pack, 1);
    ASSERT_NE(builder, nullptr);
    int n = 0;
    for (const char* name : {"\xE4" "e_DE.language", "de\nDE.language", "de\rDE.language", "en_GB.language",
                             "d\xC3\xA9_DE.language"}) {
        // Each under a display name of its own, so that none replaces another in the list.
        const std::string file = "[LANGUAGE FILE]\r\ntLangFileNAME = Language " + std::to_string(++n) + "\r\n";
        ASSERT_TRUE(qv::pack::addEntry(builder, file.data(), file.size(), name));
    }
    ASSERT_TRUE(qv::pack::close(builder));
    qv::LanguageTable table;
    ASSERT_TRUE(qv::listLanguages(table, pack, temp.path()));
    ASSERT_EQ(table.list.size(), 2u);
    std::vector<std::string> codes = {table.list[0].code, table.list[1].code};
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"d\xC3\xA9_DE", "en_GB"}));
}

TEST(LanguageTempFolder, NoPathHelperTurnsAnEmptyFolderIntoHere) {
    EXPECT_EQ(qv::pathInFolder("", "en_GB.language"), "");
    EXPECT_EQ(qv::pathInFolder("./", "Quarnvale.prefs"), "./Quarnvale.prefs");
    EXPECT_EQ(qv::pathInFolder("/tmp/x", "a"), "/tmp/x/a");
}

}  // namespace
