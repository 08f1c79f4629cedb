#pragma once
// Drawing a frame on the CPU where the screen keeps the last frame's pixels (the window's own
// surface, our own screen buffer): the frame's draws are written down as they come and carried
// out at the flip, and only where they differ from the last frame's.
//
// A place on the screen is left as it is when the draws that reach it are the same as last
// frame's (the same pictures at the same places, sizes, parts and strengths) and drawing them
// again could not change it: some opaque draw covers every pixel of it, or no blended draw
// reaches it (blending onto the same picture twice would not give the same picture). Everywhere
// else the frame's draws are carried out clipped to that place, in their order, onto what the
// screen holds: the pixels come out exactly as drawing the whole frame would give them.
//
// A picture must not change while a draw of it waits: settle() carries out every waiting draw at
// once, and the rest of that frame is drawn as it comes.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sprite_table.h"
#include "platform/surface.h"

namespace qv {

struct DrawCommand {
    int sprite = -1;
    std::uint64_t version = 0;  // the picture it shows (versions are unique in the sprite table)
    Rect clip;
    Size size;
    std::int64_t x = 0;
    std::int64_t y = 0;
    int intensity = 255;
    bool blended = false;
    bool keepAlpha = false;
    // The sprite itself, while the draw waits in this frame (a sprite's place in the table stays
    // until it is removed, and a waiting draw is made before that); not compared.
    const Sprite* shown = nullptr;
    bool operator==(const DrawCommand& o) const {
        return sprite == o.sprite && version == o.version && clip == o.clip && size == o.size && x == o.x && y == o.y &&
               intensity == o.intensity && blended == o.blended && keepAlpha == o.keepAlpha;
    }
};

class FrameRedraw {
public:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen columns x0..x1-1, rows y0..y1-1
    };

    // A draw of the sprite as it is now; carried out at once while the frame is not waiting.
    void draw(const Canvas& screen, SpriteTable& sprites, int id, std::int64_t x, std::int64_t y, int intensity,
              bool blended);
    // Carries out the waiting draws now where one of them shows the sprite (about to change or go):
    // the rest of this frame is then drawn as it comes. Any id below 0: whatever waits.
    void settle(const Canvas& screen, int id = -1);
    // The frame is complete: carries out what it changed. Returns whether any pixel may have
    // changed since the last frame.
    bool finish(const Canvas& screen);
    // The screen no longer holds the last frame (a new surface, a new size): the next frame is
    // drawn whole.
    void forget();

    // How the last finished frame was drawn: nothing (no pixel could change), as its draws came
    // (settled), whole, some blocks again, or last frame's pixels moved by a step and some blocks
    // drawn again; with the number of 32 x 32 blocks drawn again.
    struct Drawn {
        enum How { Nothing, AsItCame, Whole, Blocks, Moved } how = Whole;
        std::size_t blocks = 0;
        std::size_t kept = 0;  // moved: blocks of one flat colour left unwritten
    };
    Drawn lastDrawn() const { return drawn_; }

private:
    static void carryOut(const Canvas& screen, const DrawCommand& c);
    void drawWhole(const Canvas& screen);
    // Whether the draw writes every pixel it reaches, whatever was there before.
    bool coversWhatItReaches(const DrawCommand& c);
    // How many of this frame's draws differ from last frame's at the same place in the order.
    std::size_t differingDraws() const;
    // Each draw's reach, whether it covers it, and per block row the draws reaching into it.
    void indexDraws(const Canvas& screen);
    void markBox(std::vector<std::uint8_t>& grid, const Box& b) const;
    // Marks the blocks to draw again; returns how many.
    std::size_t markChanges(const Canvas& screen);
    // Carries out, in each marked block, every draw reaching it, clipped to it.
    void redrawMarked(const Canvas& screen);
    // The step by which most of this frame's draws moved from where last frame's were (the map
    // scrolled); false where there is none.
    bool findShift(const Canvas& screen, int& dx, int& dy);
    // The frame drawn over last frame's pixels moved by the step: only the strip the step brought
    // in and what did not move with the rest are drawn again. False, with nothing done, where
    // most of the screen would be drawn again anyway.
    bool drawShifted(const Canvas& screen, int dx, int dy);
    // Marks in skip_ the blocks to draw again and those that moving would leave as they are;
    // returns how many of the latter.
    std::size_t keepFlatBlocks(const Canvas& screen, int dx, int dy);
    // Which pixels of a block row the frame's opaque draws cover (in coverage_ and blockRowBits_),
    // and then whether they cover all of one of its blocks.
    void coverBlockRow(const Canvas& screen, int by);
    bool blockCovered(int bx) const;
    // Marks the blocks where some pixel is covered by no opaque draw of the frame.
    void markUncovered(const Canvas& screen);

    std::vector<DrawCommand> frame_;   // this frame's draws so far
    std::vector<DrawCommand> shown_;   // the last frame's
    bool known_ = false;               // the screen holds the result of shown_
    int knownWidth_ = 0, knownHeight_ = 0;
    const Colour* knownPixels_ = nullptr;
    Drawn drawn_;
    bool waiting_ = true;              // this frame's draws are written down, not yet carried out
    // Per block of the screen (32 x 32 pixels): to be drawn again, reached by a draw that does not
    // cover what it reaches. Per draw of this frame: its reach and whether it covers it; per block
    // row the draws reaching into it.
    int blocksAcross_ = 0, blocksDown_ = 0;
    std::vector<std::uint8_t> redraw_, blended_;
    std::vector<Box> boxes_;
    std::vector<std::uint8_t> covers_;
    std::vector<std::vector<int>> rowDraws_;
    std::vector<std::uint8_t> reached_;              // per draw of this frame: it reaches the screen
    std::pair<int, int> lastStep_{0, 0};             // the step last found
    std::vector<std::pair<int, int>> steps_;         // the steps the draws vote for, while a shift is sought
    std::vector<std::uint64_t> flat_;          // per block: its one colour, or none
    std::vector<std::uint8_t> skip_;           // per block: not to be moved
    std::vector<std::uint64_t> coverage_;      // a bit per pixel of a block row: an opaque draw covers it
    std::vector<std::uint64_t> blockRowBits_;  // per 64 columns of a block row: covered in all its rows
    // Per sprite, for the picture, part and alpha it had when last asked: whether the part lies
    // within the picture, and whether every pixel of it is fully opaque, or of one colour.
    struct PartLook {
        std::uint64_t version = 0;
        Rect clip;
        bool keepAlpha = false;
        bool within = false, solid = false, uniform = false;
        Colour colour = 0;  // the first pixel (of every pixel, where uniform)
    };
    const PartLook& lookOf(const DrawCommand& c);
    std::unordered_map<int, PartLook> looks_;
};

}  // namespace qv
