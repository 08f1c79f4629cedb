#include "platform/frame_redraw.h"

#include <algorithm>

#include "platform/blitter.h"

namespace qv {

namespace {

// Blocks of 32 x 32 pixels: a block's columns then lie within one 64-bit word of a row's bits.
constexpr int kBlock = 32;

// The part of the screen a draw reaches, or false where it reaches none of it.
bool reach(const Canvas& screen, const DrawCommand& c, FrameRedraw::Box& box) {
    if (c.size.w <= 0 || c.size.h <= 0) return false;
    const std::int64_t x0 = std::max<std::int64_t>(c.x, 0), y0 = std::max<std::int64_t>(c.y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(c.x + c.size.w, screen.width);
    const std::int64_t y1 = std::min<std::int64_t>(c.y + c.size.h, screen.height);
    if (x0 >= x1 || y0 >= y1) return false;
    box = FrameRedraw::Box{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
    return true;
}

// An opaque draw whose part lies within its picture writes every pixel it reaches, whatever was
// there before.
bool coversWhatItReaches(const DrawCommand& c, const Surface& picture) {
    return !c.blended && c.clip.w > 0 && c.clip.h > 0 && c.clip.x >= 0 && c.clip.y >= 0 &&
           c.clip.x + c.clip.w <= picture.width && c.clip.y + c.clip.h <= picture.height;
}

}  // namespace

void FrameRedraw::carryOut(const Canvas& screen, const DrawCommand& c) {
    const Sprite* s = c.shown;
    if (c.blended)
        blitBlended(screen, s->picture, c.clip, c.x, c.y, c.size.w, c.size.h, c.intensity, c.keepAlpha);
    else
        blitOpaque(screen, s->picture, c.clip, c.x, c.y, c.size.w, c.size.h);
}

void FrameRedraw::draw(const Canvas& screen, SpriteTable& sprites, int id, std::int64_t x, std::int64_t y, int intensity,
                       bool blended) {
    const Sprite* s = findSprite(sprites, id);
    if (s == nullptr || s->drawSize.w <= 0 || s->drawSize.h <= 0) return;  // draws nothing
    frame_.push_back(DrawCommand{id, s->version, s->clip, s->drawSize, x, y, intensity, blended, s->keepAlpha, s});
    if (!waiting_) carryOut(screen, frame_.back());
}

void FrameRedraw::settle(const Canvas& screen, int id) {
    if (!waiting_ || frame_.empty()) return;
    if (id >= 0 && std::none_of(frame_.begin(), frame_.end(), [id](const DrawCommand& c) { return c.sprite == id; })) return;
    for (const DrawCommand& c : frame_) carryOut(screen, c);
    waiting_ = false;
}

void FrameRedraw::forget() { known_ = false; }

std::size_t FrameRedraw::markChanges(const Canvas& screen) {
    blocksAcross_ = (screen.width + kBlock - 1) / kBlock;
    blocksDown_ = (screen.height + kBlock - 1) / kBlock;
    const std::size_t blocks = static_cast<std::size_t>(blocksAcross_) * static_cast<std::size_t>(blocksDown_);
    redraw_.assign(blocks, 0);
    // Where most draws differ from last frame's (the map scrolled) the whole screen is drawn, with
    // no more asked.
    const std::size_t n = std::max(frame_.size(), shown_.size());
    std::size_t differing = n - std::min(frame_.size(), shown_.size());
    for (std::size_t i = 0, common = std::min(frame_.size(), shown_.size()); i < common; ++i)
        differing += !(frame_[i] == shown_[i]);
    if (differing * 2 > n) return blocks;
    blended_.assign(blocks, 0);
    const auto mark = [this](std::vector<std::uint8_t>& grid, const Box& b) {
        for (int by = b.y0 / kBlock; by <= (b.y1 - 1) / kBlock; ++by)
            std::fill_n(grid.begin() + by * blocksAcross_ + b.x0 / kBlock, (b.x1 - 1) / kBlock - b.x0 / kBlock + 1, 1);
    };
    // Draws that differ from last frame's at the same place in the order: both change their blocks.
    Box box;
    for (std::size_t i = 0; i < n; ++i) {
        const bool same = i < frame_.size() && i < shown_.size() && frame_[i] == shown_[i];
        if (same) continue;
        if (i < frame_.size() && reach(screen, frame_[i], box)) mark(redraw_, box);
        if (i < shown_.size() && reach(screen, shown_[i], box)) mark(redraw_, box);
    }
    // Each draw's reach, and per block row the draws that reach into it, in their order.
    boxes_.resize(frame_.size());
    covers_.assign(frame_.size(), 0);
    rowDraws_.resize(static_cast<std::size_t>(blocksDown_));
    for (std::vector<int>& row : rowDraws_) row.clear();
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        const DrawCommand& c = frame_[i];
        if (!reach(screen, c, box)) continue;
        boxes_[i] = box;
        for (int by = box.y0 / kBlock; by <= (box.y1 - 1) / kBlock; ++by) rowDraws_[static_cast<std::size_t>(by)].push_back(static_cast<int>(i));
        covers_[i] = coversWhatItReaches(c, c.shown->picture);
        if (!covers_[i]) mark(blended_, box);
    }
    // A block that something blends onto is left alone only where opaque draws cover all of it.
    std::size_t count = 0;
    for (int by = 0; by < blocksDown_; ++by) {
        for (int bx = 0; bx < blocksAcross_; ++bx) {
            std::uint8_t& r = redraw_[static_cast<std::size_t>(by * blocksAcross_ + bx)];
            if (!r && blended_[static_cast<std::size_t>(by * blocksAcross_ + bx)]) {
                const Box block{bx * kBlock, by * kBlock, std::min((bx + 1) * kBlock, screen.width),
                                std::min((by + 1) * kBlock, screen.height)};
                std::uint32_t rows[kBlock] = {};
                for (int i : rowDraws_[static_cast<std::size_t>(by)]) {
                    const Box& b = boxes_[static_cast<std::size_t>(i)];
                    if (!covers_[static_cast<std::size_t>(i)] || b.x1 <= block.x0 || b.x0 >= block.x1) continue;
                    const int x0 = std::max(b.x0, block.x0) - block.x0, x1 = std::min(b.x1, block.x1) - block.x0;
                    const std::uint32_t bits = static_cast<std::uint32_t>(((std::uint64_t{1} << (x1 - x0)) - 1) << x0);
                    for (int y = std::max(b.y0, block.y0); y < std::min(b.y1, block.y1); ++y) rows[y - block.y0] |= bits;
                }
                const std::uint32_t whole = static_cast<std::uint32_t>((std::uint64_t{1} << (block.x1 - block.x0)) - 1);
                for (int y = 0; y < block.y1 - block.y0 && !r; ++y) r = rows[y] != whole;
            }
            count += r;
        }
    }
    return count;
}

bool FrameRedraw::finish(const Canvas& screen) {
    bool changed = true;
    if (!waiting_) {
        // Drawn as it came.
    } else if (!known_ || screen.width != knownWidth_ || screen.height != knownHeight_ || screen.pixels != knownPixels_) {
        for (const DrawCommand& c : frame_) carryOut(screen, c);
    } else if (const std::size_t blocks = markChanges(screen); blocks == 0) {
        changed = false;
    } else if (blocks * 2 > redraw_.size()) {
        // Most of the screen (the map scrolled): drawn whole, each draw once.
        for (const DrawCommand& c : frame_) carryOut(screen, c);
    } else {
        // Each run of blocks along a block row is drawn again: every draw reaching it, clipped to it.
        for (int by = 0; by < blocksDown_; ++by) {
            for (int bx = 0; bx < blocksAcross_;) {
                if (!redraw_[static_cast<std::size_t>(by * blocksAcross_ + bx)]) {
                    ++bx;
                    continue;
                }
                int end = bx;
                while (end < blocksAcross_ && redraw_[static_cast<std::size_t>(by * blocksAcross_ + end)]) ++end;
                const int x0 = bx * kBlock, y0 = by * kBlock;
                const int x1 = std::min(end * kBlock, screen.width), y1 = std::min(y0 + kBlock, screen.height);
                const Canvas part(screen.row(y0) + x0, x1 - x0, y1 - y0, screen.stride);
                for (int i : rowDraws_[static_cast<std::size_t>(by)]) {
                    const Box& box = boxes_[static_cast<std::size_t>(i)];
                    if (box.x1 <= x0 || box.x0 >= x1) continue;
                    DrawCommand moved = frame_[static_cast<std::size_t>(i)];
                    moved.x -= x0;
                    moved.y -= y0;
                    carryOut(part, moved);
                }
                bx = end;
            }
        }
    }
    shown_.swap(frame_);
    frame_.clear();
    known_ = true;
    knownWidth_ = screen.width;
    knownHeight_ = screen.height;
    knownPixels_ = screen.pixels;
    waiting_ = true;
    return changed;
}

}  // namespace qv
