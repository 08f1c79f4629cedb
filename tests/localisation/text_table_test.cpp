/*
 * Checks how language files are read into a table of texts looked up by key. The cases write small
 * language files into a temporary pack, load them by language code and compare the looked-up
 * texts. Loads into one table add up: a later file replaces the keys it has and leaves the others.
 * Several cases therefore reuse one table, and the order of their loads matters.
 */
#include "localisation/text_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "assets/pack_builder.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qvtest::writeBytes;

// A pack folder and an archive with the same files, so every case runs against both forms.
struct Packs {
    // Stays the first member: the two paths below are built from it as members are initialised in
    // order of declaration. Its folder must outlive every load from either path.
    qvtest::TempFolder dir;
    std::string folder = dir.file("dev.languages");
    std::string archive = dir.file("Quarnvale.languages");

    explicit Packs(const std::vector<std::pair<std::string, std::string>>& files) {
        std::filesystem::create_directory(folder);
        qv::pack::Builder* builder = qv::pack::create(archive, 9);
        for (const auto& [name, bytes] : files) {
            writeBytes(folder + "/" + name, bytes);
            qv::pack::addEntry(builder, bytes.data(), bytes.size(), name);
        }
        // Closed before the constructor returns, so a case only loads from a finished archive.
        qv::pack::close(builder);
    }
};

// Holds the awkward parts of a good file: a byte order mark, a key before any group, spaces around
// a value, a key given twice, and a value that itself contains = and ;.
const std::string kEnglish =
    "\xEF\xBB\xBF\r\n"
    "tMenuQUIT = above every group, not a text\r\n"
    "[LANGUAGE FILE]\r\ntLangFileNAME = English\r\n"
    "[MENU]\r\ntMenuSTART =    Start   \r\ntMenuHELP = HELP\r\ntMenuHELP = HELP AGAIN\r\n"
    "[GAME OVER]\r\ntGameOverTEXT = Oh no!|Try again = maybe; soon\r\n";

// Differs from the English file on purpose: no byte order mark, bare line feeds, and tmenustart in
// lower case, which is another key than tMenuSTART.
const std::string kGerman =
    "[LANGUAGE FILE]\ntLangFileNAME = Deutsch\n[Menu]\ntmenustart = kleingeschrieben\ntMenuHELP = HILFE\n";

TEST(TextTable, AMissingKeyIsEmptyAndStaysEntered) {
    qv::TextTable table;
    EXPECT_EQ(qv::text(table, "tMenuSTART"), "");
    // The lookup itself made this entry, so asking for a text can change the size of the table.
    EXPECT_EQ(table.texts.count("tMenuSTART"), 1u);
    table.texts["tMenuSTART"] = "START";
    EXPECT_EQ(qv::text(table, "tMenuSTART"), "START");
    EXPECT_EQ(qv::text(table, "tmenustart"), "");  // keys are case-sensitive
}

TEST(TextTable, LoadsEveryGroupWithTrimmedValuesFromEitherPackForm) {
    Packs packs({{"en_GB.language", kEnglish}});
    for (const std::string& pack : {packs.archive, packs.folder}) {
        SCOPED_TRACE(pack);
        qv::TextTable table;
        ASSERT_TRUE(qv::loadLanguage(table, pack, "en_GB"));
        EXPECT_EQ(qv::text(table, "tMenuSTART"), "Start");
        EXPECT_EQ(qv::text(table, "tMenuHELP"), "HELP AGAIN");  // the later line wins
        // Only the first = splits key from value, and a ; does not start a comment.
        EXPECT_EQ(qv::text(table, "tGameOverTEXT"), "Oh no!|Try again = maybe; soon");
        EXPECT_EQ(qv::text(table, "tLangFileNAME"), "English");
        EXPECT_EQ(table.texts.count("tMenuQUIT"), 0u);
    }
}

TEST(TextTable, ASecondLanguageKeepsTheFirstOnesTextsForKeysItLacks) {
    Packs packs({{"en_GB.language", kEnglish}, {"de_DE.language", kGerman}});
    qv::TextTable table;
    ASSERT_TRUE(qv::loadLanguage(table, packs.archive, "en_GB"));
    ASSERT_TRUE(qv::loadLanguage(table, packs.archive, "de_DE"));
    EXPECT_EQ(qv::text(table, "tMenuHELP"), "HILFE");
    EXPECT_EQ(qv::text(table, "tMenuSTART"), "Start");  // the lower-case spelling supplies nothing
    EXPECT_EQ(qv::text(table, "tmenustart"), "kleingeschrieben");
    EXPECT_EQ(qv::text(table, "tLangFileNAME"), "Deutsch");
}

// The table starts with one text, so a load that cleared it or entered anything before failing
// would show in the size or the value below.
TEST(TextTable, AFailedLoadLeavesTheTextsAsTheyWere) {
    Packs packs({{"en_GB.language", kEnglish}, {"empty.language", ""}});
    qv::TextTable table;
    table.texts["tMenuSTART"] = "kept";
    for (const std::string& pack : {packs.archive, packs.folder}) {
        EXPECT_FALSE(qv::loadLanguage(table, pack, "fr_FR")) << pack;
        EXPECT_FALSE(qv::loadLanguage(table, pack, "../en_GB")) << pack;
        EXPECT_FALSE(qv::loadLanguage(table, pack, "")) << pack;
    }
    EXPECT_FALSE(qv::loadLanguage(table, packs.archive, "empty"));  // 0 bytes extracted
    EXPECT_FALSE(qv::loadLanguage(table, packs.dir.file("missing"), "en_GB"));
    EXPECT_EQ(table.texts.size(), 1u);
    EXPECT_EQ(qv::text(table, "tMenuSTART"), "kept");
}

TEST(TextTable, DamagedLanguageFilesLoadWhatTheyCanAndStayValidUtf8) {
    // One line of 3 MiB, followed by a short one that shows reading goes on behind it.
    std::string hugeLine = "[A]\r\ntHelpTEXT = " + std::string(3 << 20, 'x') + "\r\ntMenuSTART = after\r\n";
    // The noise entry gives its length, 13, because it begins with NUL bytes, where a plain C
    // string would end.
    Packs packs({
        {"badutf8.language", "\xEF\xBB\xBF[A]\r\ntMenuSTART = caf\xE9 \xC3\r\ntMenuQUIT = \xFF\xFE\r\n"},
        {"latin1.language", "[A]\ntMenuSTART = Espa\xF1ol\n"},
        {"huge.language", hugeLine},
        {"noise.language", std::string("\0\0[\0]=\r\r===\n[", 13)},
    });
    qv::TextTable table;
    ASSERT_TRUE(qv::loadLanguage(table, packs.archive, "badutf8"));
    // A byte that is not part of valid UTF-8 is taken as the Latin-1 character of that number: E9
    // becomes C3 A9, and the lone C3 becomes C3 83.
    EXPECT_EQ(qv::text(table, "tMenuSTART"), "caf\xC3\xA9 \xC3\x83");
    EXPECT_EQ(qv::text(table, "tMenuQUIT"), "\xC3\xBF\xC3\xBE");
    ASSERT_TRUE(qv::loadLanguage(table, packs.archive, "latin1"));
    EXPECT_EQ(qv::text(table, "tMenuSTART"), "Espa\xC3\xB1ol");
    ASSERT_TRUE(qv::loadLanguage(table, packs.archive, "huge"));
    EXPECT_EQ(qv::text(table, "tHelpTEXT").size(), std::size_t{3} << 20);
    EXPECT_EQ(qv::text(table, "tMenuSTART"), "after");
    // Only the success of the load is asked for here, not which texts come out of the noise.
    EXPECT_TRUE(qv::loadLanguage(table, packs.folder, "noise"));
}

}  // namespace
