/*
 * Checks which characters a text needs and which of them a font's character map lacks. A leading
 * byte-order mark selects strict UTF-8; without it each byte is one Latin-1 character. Line breaks
 * and tabs never count as needed characters.
 */
#include <gtest/gtest.h>

#include "coverage.h"

namespace qv::fontgen {
namespace {

TEST(Coverage, Utf8AfterAByteOrderMarkElseLatin1) {
    std::set<char32_t> chars;
    std::string error;
    ASSERT_TRUE(charactersOfText("\xEF\xBB\xBF[A]\r\nk=\xC5\x91\xE2\x80\x9E\t\n", chars, error)) << error;
    EXPECT_EQ(chars, (std::set<char32_t>{U'[', U'A', U']', U'k', U'=', U'ő', U'„'}));

    chars.clear();
    ASSERT_TRUE(charactersOfText("k=\xF5\xE9\r\n", chars, error));  // the same bytes read as Latin-1
    EXPECT_EQ(chars, (std::set<char32_t>{U'k', U'=', U'õ', U'é'}));
}

TEST(Coverage, MalformedUtf8IsAnErrorWithItsOffset) {
    // Each text needs the mark, or its bytes would pass as Latin-1. The literals are split after
    // it because a hex escape would swallow a following a or b.
    const char* bad[] = {
        "\xEF\xBB\xBF" "ab\xC5",          // cut short
        "\xEF\xBB\xBF" "a\x80",           // a lone continuation byte
        "\xEF\xBB\xBF" "a\xC0\xAF",       // overlong
        "\xEF\xBB\xBF" "a\xED\xA0\x80",   // a surrogate
        "\xEF\xBB\xBF" "a\xF4\x90\x80\x80",  // past U+10FFFF
    };
    for (const char* text : bad) {
        std::set<char32_t> chars;
        std::string error;
        EXPECT_FALSE(charactersOfText(text, chars, error)) << text;
        EXPECT_NE(error.find("UTF-8 at byte"), std::string::npos) << error;
    }
}

TEST(Coverage, MissingCharactersAreListedInOrder) {
    const std::map<char32_t, int> map = {{U'a', 1}, {U'b', 2}};
    // Order is by code point, not by input: U+0141 before U+0151.
    EXPECT_EQ(missingCharacters({U'a', U'ő', U'b', U'Ł'}, map), (std::vector<char32_t>{U'Ł', U'ő'}));
    EXPECT_TRUE(missingCharacters({}, map).empty());
    EXPECT_EQ(describeCharacter(U'ő'), "U+0151 ő");
    EXPECT_EQ(describeCharacter(U'\x7F'), "U+007F");
}

}  // namespace
}  // namespace qv::fontgen
