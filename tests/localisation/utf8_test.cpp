// The one UTF-8 decoder: well-formed sequences are code points, anything else is not.
#include "localisation/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8, DecodesWellFormedSequencesAndRefusesEverythingElse) {
    struct Case {
        const char* what;
        std::string bytes;
        // A refused sequence counts byte by byte, so the three bytes of a surrogate give three
        // entries.
        std::vector<std::uint32_t> codePoints;  // 0xFFFD for each refused byte
    };
    const std::uint32_t X = 0xFFFD;
    // After a refusal decoding resumes at the very next byte: C3 followed by ( gives 0xFFFD and
    // then the bracket itself. F4 90 80 80 would be 0x110000, one past the end, so all four bytes
    // are refused.
    const Case cases[] = {
        {"ASCII", "Az", {'A', 'z'}},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"the ends of the range", "\xC2\x80\xF4\x8F\xBF\xBF", {0x80, 0x10FFFF}},
        {"overlong forms", "\xC0\x80\xE0\x80\xAF", {X, X, X, X, X}},
        {"surrogate", "\xED\xA0\x80", {X, X, X}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {X, X, X, X}},
        {"stray continuation", "\x80" "a", {X, 'a'}},
        {"cut off at the end", "a\xE2\x82", {'a', X, X}},
        {"missing continuation", "\xC3(", {X, '('}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qv::utf8CodePoints(c.bytes), c.codePoints);
    }
}

// Covers characters of one to four bytes. This holds for well-formed text only, since a refused
// byte comes back as 0xFFFD.
TEST(Utf8, EncodingADecodedTextGivesItsBytesBack) {
    const std::string text = "Z\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x82\xAC \xF0\x9F\x98\x80";
    std::string again;
    for (std::uint32_t c : qv::utf8CodePoints(text)) qv::appendUtf8(again, c);
    EXPECT_EQ(again, text);
}

}  // namespace
