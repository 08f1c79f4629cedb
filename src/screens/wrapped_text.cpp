/*
 * Breaks a text into words and lays them out line by line, handling line-break words and coloured
 * runs. The layout reaches the screen only through a pen's measure and draw functions, so the same
 * code runs twice: once to find how far down the text goes, then to draw it. Both passes must take
 * the same path, because the second reuses the first one's word widths in order.
 */
#include "screens/wrapped_text.h"

#include <cstdlib>
#include <vector>

#include "screens/screen_kit.h"
#include "shell/game_state.h"

namespace qv {

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A line-break word's count: the characters between "n{" and the closing "}". Anything that is
// not a number counts 0, as does a number too big to mean anything on a screen.
int lineBreakCount(const std::string& word) {
    // Drops the two opening characters and the closing brace: "n{2}" leaves "2", and "n{}" leaves
    // nothing and counts 0. Negative counts within the range are kept and move the pen up.
    const std::string digits = word.substr(2, word.size() - 3);
    char* end = nullptr;
    const long m = std::strtol(digits.c_str(), &end, 10);
    if (end == digits.c_str() || m < -1000 || m > 1000) return 0;
    return static_cast<int>(m);
}

// Gives the text as it is seen, so marks take no room when wrapping: "c{ab}c" measures as "abc".
std::string withoutMarks(const std::string& word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == 'c' && i + 1 < word.size() && word[i + 1] == '{') {
            ++i;
            continue;
        }
        if (word[i] == '}') continue;
        out += word[i];
    }
    return out;
}

}  // namespace

// Returns the top of the last line. The colour carries over from word to word, so a marked run may
// span several words until its "}".
int layoutWrappedText(const TextPen& pen, int x0, int y0, int width, int lineHeight, const std::string& text,
                      Colour normal, Colour mark, bool* oneWordOverrun) {
    Colour colour = normal;
    int x = x0;
    int y = y0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(' ', start);
        // Two spaces in a row give an empty word, which still draws one space.
        std::string word = text.substr(start, space == std::string::npos ? std::string::npos : space - start);

        if (startsWith(word, "n{") && word.size() >= 3 && word.back() == '}') {
            x = x0;
            y += lineBreakCount(word) * lineHeight;
        } else {
            const int wordWidth = pen.measure(withoutMarks(word));
            int drawX = x;
            // The right edge is compared in sprite coordinates, not as a distance from x0: at x
            // 150 with width 200, a word 60 wide ends at 210 and moves down. The space after the
            // word is not counted.
            if (x + wordWidth > width) {
                drawX = x0;
                y += lineHeight;
            }
            // Only ever set here, so the caller has to start it at false.
            if (oneWordOverrun && x0 + wordWidth > width) *oneWordOverrun = true;

            const std::size_t open = word.find("c{");
            if (open != std::string::npos) {
                if (open > 0) drawX += pen.draw(drawX, y, word.substr(0, open), colour);
                colour = mark;
                word = word.substr(open + 2);
            }
            // Only the first "}" of a word closes the marked run.
            const std::size_t close = word.find('}');
            if (close == std::string::npos) {
                drawX += pen.draw(drawX, y, word + " ", colour);
            } else if (close + 1 == word.size()) {
                drawX += pen.draw(drawX, y, word.substr(0, close) + " ", colour);
                colour = normal;
            } else {
                // Text after the brace returns to the normal colour: "c{big}," draws "big" marked,
                // then the comma and space normal.
                drawX += pen.draw(drawX, y, word.substr(0, close), colour);
                colour = normal;
                drawX += pen.draw(drawX, y, word.substr(close + 1) + " ", colour);
            }
            x = drawX;
        }

        if (space == std::string::npos) break;
        start = space + 1;
    }
    return y;
}

int drawWrappedText(GameState& game, Platform& platform, int sprite, int fontSlot, Colour back, int x0, int y0,
                    int width, int height, int lineHeight, const std::string& text, Colour normal, Colour mark) {
    if (!platform.spriteExists(sprite)) return y0;
    // A measuring pass first: the rows the lines reach are made the panel's own at once. It keeps
    // each word's width, so the drawing pass, which asks for the same words in the same order,
    // measures none of them again.
    std::vector<int> wordWidths;
    TextPen measuring;
    measuring.measure = [&](const std::string& s) {
        wordWidths.push_back(platform.measureText(fontSlot, s).w);
        return wordWidths.back();
    };
    measuring.draw = [&](int, int, const std::string& s, Colour) { return platform.measureText(fontSlot, s).w; };
    const int fontHeight = platform.measureText(fontSlot, "Ag").h;
    const int lastLine = layoutWrappedText(measuring, x0, y0, width, lineHeight, text, normal, mark);
    // Comes before the drawing pass, and adds the font height because the layout returns the last
    // line's top, not its foot.
    claimPanelRows(game, platform, sprite, y0, lastLine + fontHeight);
    std::size_t nextWord = 0;
    TextPen pen;
    pen.measure = [&](const std::string& s) {
        return nextWord < wordWidths.size() ? wordWidths[nextWord++] : platform.measureText(fontSlot, s).w;
    };
    pen.draw = [&](int x, int y, const std::string& s, Colour c) {
        return platform.drawText(sprite, fontSlot, x, y, s, c, back).w;
    };
    bool tooWide = false;
    const int lastY = layoutWrappedText(pen, x0, y0, width, lineHeight, text, normal, mark, &tooWide);
    // The flag tells only that some word was too wide, not by how much, so width + 1 stands for
    // "over".
    if (tooWide) noteOverrun(game, TextOverrun{sprite, text, width + 1, width, true});
    // A last line at 180 with a font 24 high ends at 204, which is noted for a height of 200.
    const int foot = lastY + fontHeight;
    if (foot > height) noteOverrun(game, TextOverrun{sprite, text, foot, height, false});
    return lastY;
}

}  // namespace qv
