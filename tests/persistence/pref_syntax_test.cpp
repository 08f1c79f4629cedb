/*
 * Checks the text layer of the preference files on literal strings, without touching the disk. The
 * tests follow the path a file takes: raw bytes become UTF-8, the text is cut into lines, groups
 * and keys, and a lookup by group and key returns text or an integer. Malformed input has a
 * defined result at each step, so the cases pin down the fallback as well as the normal reading.
 */
#include "persistence/pref_syntax.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qv::KeyCase;

std::string decode(const std::string& bytes) {
    return qv::decodePrefBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(PrefSyntax, DecodesByteOrderMarkAsUtf8AndEverythingElseAsLatin1) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string utf8;
    };
    // Literals are split after the mark because a hex escape takes in all hex digits that follow:
    // unsplit, the "caf" after \xBF would become part of the escape. After a mark, bytes that do
    // not form valid UTF-8 are converted one by one as Latin-1, so the cut sequence E2 82 becomes
    // C3 A2 C2 82.
    const Case cases[] = {
        {"Latin-1 without a mark", "caf\xE9", "caf\xC3\xA9"},
        {"UTF-8 without a mark is still Latin-1", "\xC3\xA9", "\xC3\x83\xC2\xA9"},
        {"UTF-8 after the mark", "\xEF\xBB\xBF" "caf\xC3\xA9", "caf\xC3\xA9"},
        {"a stray byte after the mark", "\xEF\xBB\xBF" "a\xE9z", "a\xC3\xA9z"},
        {"a sequence cut at the end", "\xEF\xBB\xBF" "a\xE2\x82", "a\xC3\xA2\xC2\x82"},
        {"an overlong form is not UTF-8", "\xEF\xBB\xBF\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"the mark alone", "\xEF\xBB\xBF", ""},
        {"two bytes of a mark are Latin-1", "\xEF\xBB", "\xC3\xAF\xC2\xBB"},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.utf8) << c.what;
}

TEST(PrefSyntax, ParsesGroupsKeysAndCommentsWithEveryLineEnd) {
    const std::string text =
        "before = top\r\n"
        "; a comment = not a key\n"
        "   \t[Group One]trailing\r"
        "\r\n"
        "  Key A   =   value = with ; inside  \n"
        "bare\n"
        "[open\n"
        "k=v";
    qv::PrefFile file = qv::parsePrefText(text);
    // A count of one also shows that the comment line was not taken for a key, although it holds
    // an equals sign.
    ASSERT_EQ(file.ungrouped.size(), 1u);
    EXPECT_EQ(file.ungrouped[0].key, "before");
    ASSERT_EQ(file.groups.size(), 2u);
    EXPECT_EQ(file.groups[0].name, "Group One");
    ASSERT_EQ(file.groups[0].keys.size(), 2u);
    EXPECT_EQ(file.groups[0].keys[0].key, "Key A");
    // Only the first equals sign splits the line. Trimming here leaves open whether the parser
    // keeps the blanks around a value.
    EXPECT_EQ(qv::trimBlanks(file.groups[0].keys[0].value), "value = with ; inside");
    EXPECT_EQ(file.groups[0].keys[1].key, "bare");
    EXPECT_EQ(file.groups[0].keys[1].value, "");
    EXPECT_EQ(file.groups[1].name, "open");  // no "]": the name runs to the line end
    // KeyCase governs the key alone: the group "open" is found as "OPEN" even with Exact.
    EXPECT_EQ(qv::readText(file, "OPEN", "k", "", KeyCase::Exact), "v");
}

TEST(PrefSyntax, LookupMatchesCaseAsAskedAndFirstKeyWins) {
    qv::PrefFile file = qv::parsePrefText("[settings]\nMusic = 0\nmusic = 1\n[Settings]\nPad = 2\n");
    EXPECT_EQ(qv::readInteger(file, "Settings", "MUSIC", 7, KeyCase::Ignore), 0);
    // No key is spelled "MUSIC" exactly, so the default 7 comes back.
    EXPECT_EQ(qv::readInteger(file, "Settings", "MUSIC", 7, KeyCase::Exact), 7);
    EXPECT_EQ(qv::readInteger(file, "Settings", "music", 7, KeyCase::Exact), 1);
    // The first group of the name is the one looked in.
    EXPECT_EQ(qv::readInteger(file, "Settings", "Pad", 9, KeyCase::Ignore), 9);
    EXPECT_EQ(qv::readText(file, "Missing", "Music", "dflt", KeyCase::Ignore), "dflt");
}

TEST(PrefSyntax, ParsesIntegersLikeTheGameAlwaysHas) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    // Leading blanks and one sign are accepted, then digits up to the first other character.
    // Without a digit the result is 0, and values beyond 64 bits stop at the nearest limit.
    const Case cases[] = {
        {"42", 42},          {"  -17", -17},      {"+5", 5},        {"12abc", 12},
        {"abc", 0},          {"", 0},             {"- 3", 0},       {"\t 8 9", 8},
        {"0x10", 0},         {"1.9", 1},          {"--1", 0},
        {"99999999999999999999", INT64_MAX},      {"-99999999999999999999", INT64_MIN},
        {"-9223372036854775808", INT64_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(qv::parseInteger(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(qv::clampToInt(INT64_MAX), INT32_MAX);
    // Plain narrowing would wrap this to -705032704.
    EXPECT_EQ(qv::clampToInt(-5000000000), INT32_MIN);
}

TEST(PrefSyntax, SplitsLinesAtCrLfCrAndLf) {
    auto lines = qv::splitLines("a\r\nb\rc\n\nd");
    // CR LF counts as one line end; taken as two it would give six lines here.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], "c");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "d");
    EXPECT_TRUE(qv::splitLines("").empty());
    // A final line end closes the last line and does not open an empty one.
    EXPECT_EQ(qv::splitLines("x\r\n").size(), 1u);
}

}  // namespace
