// The help screen's word wrapping and markup, laid out with a pen of fixed-width letters (10
// pixels each) so that every run's place and colour can be read off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/wrapped_text.h"

namespace qvtest {
namespace {

constexpr qv::Colour kNormal = qv::rgba(255, 255, 255);
// Has to differ from kNormal, since lay() tells a marked run by its colour alone.
constexpr qv::Colour kMark = qv::rgba(96, 168, 62);
constexpr int kLine = 24;

struct TextRun {
    int x;
    int y;
    std::string text;
    bool marked;
    bool operator==(const TextRun&) const = default;
};

// Lets GoogleTest print runs readably when a comparison fails. It finds the operator through
// TextRun's namespace, so the two belong together.
std::ostream& operator<<(std::ostream& out, const TextRun& r) {
    return out << "{" << r.x << "," << r.y << ",\"" << r.text << "\"," << (r.marked ? "mark" : "normal") << "}";
}

struct Laid {
    std::vector<TextRun> runs;
    int lastY = 0;
    bool oneWordOverrun = false;
};

// Runs the real layout from y = 0 with a pen that records instead of drawing. The pen's measure
// and draw must return the same width for the same text, or the recorded places would not agree
// with the wrapping.
Laid lay(const std::string& text, int width, int x0 = 0) {
    Laid out;
    qv::TextPen pen;
    pen.measure = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
    pen.draw = [&out](int x, int y, const std::string& s, qv::Colour c) {
        // Empty strings are dropped, so the expected lists hold only runs that would show or take
        // up room.
        if (!s.empty()) out.runs.push_back(TextRun{x, y, s, c == kMark});
        return static_cast<int>(s.size()) * 10;
    };
    out.lastY = qv::layoutWrappedText(pen, x0, 0, width, kLine, text, kNormal, kMark, &out.oneWordOverrun);
    return out;
}

TEST(WrappedText, MarkupAndWrappingCases) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        int x0;
        std::vector<TextRun> runs;
        int lastY;
    };
    // Expected places follow from 10 pixels a letter, with the space after a word drawn as part of
    // its run: "Jump " is 5 letters, so the next run starts at 50. That space doesn't count when
    // fitting: in the marks case "bb" starts at 40 and ends at 60, exactly the width, and stays on
    // the line.
    const Case cases[] = {
        {"n{2} moves the next word two lines down to the left edge", "ab n{2} cd", 1000, 0,
         {{0, 0, "ab ", false}, {0, 2 * kLine, "cd ", false}}, 2 * kLine},
        {"an unreadable line count moves nothing", "ab n{x} cd", 1000, 0,
         {{0, 0, "ab ", false}, {0, 0, "cd ", false}}, 0},
        {"c{Jump} is drawn in the mark colour, the next word not", "c{Jump} on", 1000, 0,
         {{0, 0, "Jump ", true}, {50, 0, "on ", false}}, 0},
        {"(c{A}): brackets normal, A marked", "(c{A})", 1000, 0,
         {{0, 0, "(", false}, {10, 0, "A", true}, {20, 0, ") ", false}}, 0},
        {"c{A}/c{D}: only the first c{ and } count", "c{A}/c{D}", 1000, 0,
         {{0, 0, "A", true}, {10, 0, "/c{D} ", false}}, 0},
        {"a marked run spans words until a }", "c{w lewo} x", 1000, 0,
         {{0, 0, "w ", true}, {20, 0, "lewo ", true}, {70, 0, "x ", false}}, 0},
        {"a word that does not fit starts the next line", "aaaa bbbb", 50, 0,
         {{0, 0, "aaaa ", false}, {0, kLine, "bbbb ", false}}, kLine},
        {"marks do not count in the width", "aaa c{bb}", 60, 0,
         {{0, 0, "aaa ", false}, {40, 0, "bb ", true}}, 0},
        {"the width is measured from 0, not from the left edge", "aaa", 50, 20,
         {{20, 0, "aaa ", false}}, 0},
        {"two spaces give an empty word, drawn as one space", "a  b", 1000, 0,
         {{0, 0, "a ", false}, {20, 0, " ", false}, {30, 0, "b ", false}}, 0},
        {"a word wider than the line goes on its own line and overruns", "ab abcdefgh cd", 50, 0,
         {{0, 0, "ab ", false}, {0, kLine, "abcdefgh ", false}, {0, 2 * kLine, "cd ", false}}, 2 * kLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Laid got = lay(c.text, c.width, c.x0);
        EXPECT_EQ(got.runs, c.runs);
        EXPECT_EQ(got.lastY, c.lastY);
    }
}

// At width 50, "abcdefgh" needs 80 pixels and can't fit even on a line of its own. The words of
// the second text need 40 each, so they wrap without overrunning.
TEST(WrappedText, OnlyAWordWiderThanTheWholeLineCountsAsOverrun) {
    EXPECT_TRUE(lay("ab abcdefgh cd", 50).oneWordOverrun);
    EXPECT_FALSE(lay("aaaa bbbb cccc", 50).oneWordOverrun);
}

}  // namespace
}  // namespace qvtest
