/*
 * Checks how a language pack is listed: which entries count as languages, in what order they
 * appear, and what is recorded about each. Small helpers make language files in memory and store
 * them either in an archive or in a plain folder, and qv::listLanguages then fills a table from
 * that path. The expected order is worked out separately from display names in UTF-16 and compared
 * with the listed codes. The last test needs no pack and searches a table filled by hand.
 */
#include "localisation/language_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/pack_builder.h"
#include "localisation/text_table.h"
#include "support/temp_folder.h"

namespace {

struct Entry {
    std::string name;
    std::string bytes;
};

// The body follows the name line without a new group header, so keys passed in it belong to
// [LANGUAGE FILE] unless the body opens a group of its own.
std::string languageFile(const std::string& displayName, const std::string& body = "") {
    return "\xEF\xBB\xBF\r\n[LANGUAGE FILE]\r\ntLangFileNAME = " + displayName + "\r\n" + body;
}

// A failed ASSERT leaves only this helper, not the test that called it. The caller goes on and
// then fails for a second time when it lists the pack.
void buildPack(const std::string& path, const std::vector<Entry>& entries) {
    qv::pack::Builder* builder = qv::pack::create(path, 9);
    ASSERT_NE(builder, nullptr);
    for (const Entry& e : entries) ASSERT_TRUE(qv::pack::addEntry(builder, e.bytes.data(), e.bytes.size(), e.name));
    ASSERT_TRUE(qv::pack::close(builder));
}

void buildFolder(const std::string& folder, const std::vector<Entry>& entries) {
    std::filesystem::create_directories(folder);
    for (const Entry& e : entries) std::ofstream(folder + "/" + e.name, std::ios::binary) << e.bytes;
}

std::vector<std::string> codes(const qv::LanguageTable& table) {
    std::vector<std::string> out;
    for (const auto& entry : table.list) out.push_back(entry.code);
    return out;
}

// The bucket rule worked out here on UTF-16 text, apart from the game's UTF-8 walk.
std::uint32_t bucketOf(const std::u16string& name) {
    // Unsigned arithmetic wraps at 2^32, which is a multiple of 512, so wrapping does not change
    // the bucket. For "ab" the hash is 97 * 65599 + 98 = 6363201, which falls into bucket 65.
    std::uint32_t h = 0;
    for (char16_t unit : name) h = h * 65599u + unit;
    return h % 512;
}

TEST(LanguagePack, NameHashRunsOverUtf16CodeUnits) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The two spellings of each name must agree. They differ in length where it matters: the euro
    // sign is three bytes but one unit, and the emoji is four bytes but two units, so hashing
    // bytes or whole code points would fail here.
    const Case cases[] = {
        {"", u""},
        {"English (UK)", u"English (UK)"},
        {"Fran\xC3\xA7" "ais", u"Fran\u00E7ais"},
        {"\xC5\x81" "\xC3\xB3" "d\xC5\xBA", u"\u0141\u00F3d\u017A"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"a\xF0\x9F\x98\x80" "b", u"a\U0001F600b"},  // a surrogate pair: two units
    };
    for (const Case& c : cases) {
        std::uint32_t h = 0;
        for (char16_t unit : c.utf16) h = h * 65599u + unit;
        EXPECT_EQ(qv::languageNameHash(c.utf8), h) << c.utf8;
    }
}

TEST(LanguagePack, ListsInBucketOrderNewestFirstWithinABucket) {
    // Two names that share a bucket, found by search so the test holds for any rule change.
    std::u16string first, second;
    // There are 512 buckets, so the first 513 different names must contain a pair that shares one,
    // and the search ends by i = 512 at the latest. The last letter is then at most 'a' + 512 / 26
    // = 't', so the names found are plain ASCII and the narrowing to std::string below loses
    // nothing.
    for (int i = 0; i < 2000 && second.empty(); ++i) {
        for (int j = 0; j < i; ++j) {
            std::u16string a = u"Lang" + std::u16string(1, static_cast<char16_t>(u'A' + j % 26)) +
                               std::u16string(1, static_cast<char16_t>(u'a' + j / 26));
            std::u16string b = u"Lang" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                               std::u16string(1, static_cast<char16_t>(u'a' + i / 26));
            if (bucketOf(a) == bucketOf(b)) {
                first = a;
                second = b;
                break;
            }
        }
    }
    ASSERT_FALSE(second.empty());
    auto ascii = [](const std::u16string& s) { return std::string(s.begin(), s.end()); };

    struct Lang {
        std::string code;
        std::string name;
        std::u16string name16;
    };
    const std::vector<Lang> langs = {
        {"en_GB", "English (UK)", u"English (UK)"},
        {"de_DE", "Deutsch", u"Deutsch"},
        {"fr_FR", "Fran\xC3\xA7" "ais", u"Fran\u00E7ais"},
        {"hu_HU", "Magyar", u"Magyar"},
        {"pl_PL", "Polski", u"Polski"},
        {"es_ES", "Espa\xC3\xB1ol", u"Espa\u00F1ol"},
        {"xa_XA", ascii(first), first},
        {"xb_XB", ascii(second), second},
    };
    std::vector<Entry> entries;
    for (const Lang& l : langs) entries.push_back({l.code + ".language", languageFile(l.name)});

    // Expected: buckets ascending; in a bucket, the one stored later first.
    std::vector<std::size_t> order(langs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        std::uint32_t ba = bucketOf(langs[a].name16), bb = bucketOf(langs[b].name16);
        // The indices are positions in the pack, so the larger index is the entry stored later.
        return ba != bb ? ba < bb : a > b;
    });
    std::vector<std::string> expected;
    for (std::size_t i : order) expected.push_back(langs[i].code);

    qvtest::TempFolder dir;
    buildPack(dir.file("Quarnvale.languages"), entries);
    qv::LanguageTable table;
    ASSERT_TRUE(qv::listLanguages(table, dir.file("Quarnvale.languages")));
    EXPECT_EQ(codes(table), expected);
    auto xa = std::find(expected.begin(), expected.end(), "xa_XA");
    // Guards the step back to xa - 1. The two made-up languages are stored last, with xb_XB after
    // xa_XA, so they stay neighbours even if a real name falls into their bucket.
    ASSERT_NE(xa, expected.begin());
    EXPECT_EQ(*(xa - 1), "xb_XB");  // the shared bucket really is newest first

    // The folder form gives the same records, read in the folder's name order.
    qvtest::TempFolder dev;
    buildFolder(dev.file("Quarnvale.languages"), entries);
    qv::LanguageTable fromFolder;
    ASSERT_TRUE(qv::listLanguages(fromFolder, dev.file("Quarnvale.languages")));
    // Only the number is compared, since the folder is not read in the order in which the archive
    // was filled.
    EXPECT_EQ(fromFolder.list.size(), langs.size());
}

TEST(LanguagePack, SkipsEntriesItMustNotOrCannotRead) {
    qvtest::TempFolder dir;
    buildPack(dir.file("pack"), {
        {"../x.language", languageFile("Escaper")},
        {"a/b.language", languageFile("Nested")},
        {"..\\y.language", languageFile("Backslash")},
        {"caps.LANGUAGE", languageFile("Capitals")},
        {"notes.txt", languageFile("Text")},
        {"empty.language", ""},
        {"nogroup.language", "\xEF\xBB\xBF[MENU]\r\ntMenuSTART = GO\r\n"},
        {"same1.language", languageFile("Twin")},
        {"same2.language", languageFile("Twin")},
        {"ok.language", languageFile("Fine")},
    });
    qv::LanguageTable table;
    ASSERT_TRUE(qv::listLanguages(table, dir.file("pack")));
    std::vector<std::string> listed = codes(table);
    std::sort(listed.begin(), listed.end());
    // Three of the ten entries remain. Names with a slash or backslash are refused, the suffix
    // must be .language in lower case, and of the two files called Twin the one stored later
    // replaces the other. A file without the information group is still listed, with an empty
    // display name.
    EXPECT_EQ(listed, (std::vector<std::string>{"nogroup", "ok", "same2"}));
    for (const auto& entry : table.list) {
        if (entry.code == "nogroup") {
            EXPECT_EQ(entry.name, "");
        }
    }
}

TEST(LanguagePack, RecordsHoldTheInformationKeys) {
    qvtest::TempFolder dir;
    // The last key differs from tLangFileNAME only in letter case. It comes later in the same
    // group and would overwrite Magyar if keys were compared without regard to case.
    buildFolder(dir.file("langs"), {{"hu_HU.language",
                                     languageFile("Magyar", "tLangFileVERSION = 2\r\ntLangFileDATE = ma\r\n"
                                                            "tLangFileAUTHOR = Mi\r\ntLangFileLANGID = hu\r\n"
                                                            "tLangFileSOFTWARE = QV\r\ntlangfilename = wrong case\r\n")}});
    qv::LanguageTable table;
    ASSERT_TRUE(qv::listLanguages(table, dir.file("langs")));
    ASSERT_EQ(table.records.size(), 1u);
    const qv::LanguageRecord& r = table.records[0];
    EXPECT_EQ(r.name, "Magyar");
    EXPECT_EQ(r.code, "hu_HU");
    EXPECT_EQ(r.version, "2");
    EXPECT_EQ(r.date, "ma");
    EXPECT_EQ(r.author, "Mi");
    EXPECT_EQ(r.languageId, "hu");
    EXPECT_EQ(r.software, "QV");
}

TEST(LanguagePack, AMissingOrBrokenPackListsNothing) {
    qvtest::TempFolder dir;
    qv::LanguageTable table;
    // An entry left from before shows that a failed listing empties the table instead of keeping
    // old languages.
    table.list.push_back({"old", "Old"});
    EXPECT_FALSE(qv::listLanguages(table, dir.file("nothing")));
    EXPECT_TRUE(table.list.empty());
    std::ofstream(dir.file("junk"), std::ios::binary) << "not a pack at all";
    EXPECT_FALSE(qv::listLanguages(table, dir.file("junk")));
    EXPECT_TRUE(table.list.empty());
}

TEST(LanguagePack, FindLanguageGivesThePositionAndMovesTheCurrentEntry) {
    qv::LanguageTable table;
    table.list = {{"en_GB", "English"}, {"de_DE", "Deutsch"}, {"fr_FR", "Fran\xC3\xA7" "ais"}};
    EXPECT_EQ(qv::findLanguage(table, "de_DE"), 1);
    EXPECT_EQ(table.current, 1);
    // A miss gives 0, which is also the position of the first entry, so the result alone does not
    // tell whether the code was found.
    EXPECT_EQ(qv::findLanguage(table, "xx_XX"), 0);
    EXPECT_EQ(table.current, 2);  // a miss leaves the walk on the last entry
    qv::LanguageTable empty;
    EXPECT_EQ(qv::findLanguage(empty, "en_GB"), 0);
    EXPECT_EQ(empty.current, 0);
}

}  // namespace
