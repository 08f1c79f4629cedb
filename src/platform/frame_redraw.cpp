#include "platform/frame_redraw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

// Whether every pixel of the part lies within the picture.
bool partWithin(const DrawCommand& c, const Surface& picture) {
    return c.clip.w > 0 && c.clip.h > 0 && c.clip.x >= 0 && c.clip.y >= 0 && c.clip.x + c.clip.w <= picture.width &&
           c.clip.y + c.clip.h <= picture.height;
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

std::size_t FrameRedraw::differingDraws() const {
    const std::size_t common = std::min(frame_.size(), shown_.size());
    std::size_t differing = std::max(frame_.size(), shown_.size()) - common;
    for (std::size_t i = 0; i < common; ++i) differing += !(frame_[i] == shown_[i]);
    return differing;
}

void FrameRedraw::indexDraws(const Canvas& screen) {
    blocksAcross_ = (screen.width + kBlock - 1) / kBlock;
    blocksDown_ = (screen.height + kBlock - 1) / kBlock;
    boxes_.resize(frame_.size());
    covers_.assign(frame_.size(), 0);
    reached_.assign(frame_.size(), 0);
    rowDraws_.resize(static_cast<std::size_t>(blocksDown_));
    for (std::vector<int>& row : rowDraws_) row.clear();
    Box box;
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        const DrawCommand& c = frame_[i];
        if (!reach(screen, c, box)) continue;
        boxes_[i] = box;
        reached_[i] = 1;
        for (int by = box.y0 / kBlock; by <= (box.y1 - 1) / kBlock; ++by) rowDraws_[static_cast<std::size_t>(by)].push_back(static_cast<int>(i));
        covers_[i] = coversWhatItReaches(c);
    }
}

const FrameRedraw::PartLook& FrameRedraw::lookOf(const DrawCommand& c) {
    PartLook& known = looks_[c.sprite];
    if (known.version == c.version && known.clip == c.clip && known.keepAlpha == c.keepAlpha) return known;
    known.version = c.version;
    known.clip = c.clip;
    known.keepAlpha = c.keepAlpha;
    const Surface& picture = c.shown->picture;
    known.within = partWithin(c, picture);
    known.solid = known.within;
    known.uniform = known.within;
    if (!known.within) return known;
    // Drawn opaque, a picture's alpha does not count.
    const Colour alpha = c.keepAlpha ? 0u : 0xFF000000u;
    const Colour first = picture.row(c.clip.y)[c.clip.x] | alpha;
    known.colour = first;
    for (int y = c.clip.y; y < c.clip.y + c.clip.h && (known.solid || known.uniform); ++y) {
        const Colour* row = picture.row(y) + c.clip.x;
        for (int x = 0; x < c.clip.w; ++x) {
            const Colour pixel = row[x] | alpha;
            known.solid = known.solid && (pixel >> 24) == 255;
            known.uniform = known.uniform && pixel == first;
        }
    }
    return known;
}

bool FrameRedraw::coversWhatItReaches(const DrawCommand& c) {
    // A draw whose part lies within its picture writes every pixel it reaches, whatever was there
    // before, when it is opaque, or blended at full strength where every pixel of the part is
    // fully opaque (a tile drawn blended that has no holes).
    if (!c.blended) return lookOf(c).within;
    return c.intensity >= 255 && lookOf(c).solid;
}

void FrameRedraw::markBox(std::vector<std::uint8_t>& grid, const Box& b) const {
    for (int by = b.y0 / kBlock; by <= (b.y1 - 1) / kBlock; ++by)
        std::fill_n(grid.begin() + by * blocksAcross_ + b.x0 / kBlock, (b.x1 - 1) / kBlock - b.x0 / kBlock + 1, 1);
}

std::size_t FrameRedraw::markChanges(const Canvas& screen) {
    indexDraws(screen);
    const std::size_t blocks = static_cast<std::size_t>(blocksAcross_) * static_cast<std::size_t>(blocksDown_);
    redraw_.assign(blocks, 0);
    blended_.assign(blocks, 0);
    // Draws that differ from last frame's at the same place in the order: both change their blocks.
    const std::size_t n = std::max(frame_.size(), shown_.size());
    Box box;
    for (std::size_t i = 0; i < n; ++i) {
        const bool same = i < frame_.size() && i < shown_.size() && frame_[i] == shown_[i];
        if (same) continue;
        if (i < frame_.size() && reached_[i]) markBox(redraw_, boxes_[i]);
        if (i < shown_.size() && reach(screen, shown_[i], box)) markBox(redraw_, box);
    }
    for (std::size_t i = 0; i < frame_.size(); ++i)
        if (reached_[i] && !covers_[i]) markBox(blended_, boxes_[i]);
    // A block that something blends onto is left alone only where opaque draws cover all of it.
    std::size_t count = 0;
    for (int by = 0; by < blocksDown_; ++by) {
        std::uint8_t* marks = redraw_.data() + static_cast<std::size_t>(by * blocksAcross_);
        const std::uint8_t* blends = blended_.data() + static_cast<std::size_t>(by * blocksAcross_);
        bool asked = false;
        for (int bx = 0; bx < blocksAcross_; ++bx) {
            if (!marks[bx] && blends[bx]) {
                if (!asked) coverBlockRow(screen, by);
                asked = true;
                marks[bx] = !blockCovered(bx);
            }
            count += marks[bx];
        }
    }
    return count;
}

void FrameRedraw::redrawMarked(const Canvas& screen) {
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

namespace {

// The same picture drawn the same way, wherever it is.
bool sameLook(const DrawCommand& a, const DrawCommand& b) {
    return a.sprite == b.sprite && a.version == b.version && a.clip == b.clip && a.size == b.size &&
           a.intensity == b.intensity && a.blended == b.blended && a.keepAlpha == b.keepAlpha;
}

bool movedBy(const DrawCommand& now, const DrawCommand& before, int dx, int dy) {
    return now.x == before.x + dx && now.y == before.y + dy && sameLook(now, before);
}

// Moves what the screen holds by (dx, dy), except in the blocks marked to be drawn again (their
// pixels are all drawn afresh). Rows are taken in the order that reads each before it is
// overwritten, and so are the runs along a row.
void moveScreen(const Canvas& screen, int dx, int dy, const std::vector<std::uint8_t>& redraw, int blocksAcross) {
    const int left = std::max(0, dx), right = std::min(screen.width, screen.width + dx);
    if (left >= right) return;
    const auto moveRow = [&](int y) {
        const std::uint8_t* marks = redraw.data() + static_cast<std::size_t>(y / kBlock) * static_cast<std::size_t>(blocksAcross);
        Colour* to = screen.row(y);
        const Colour* from = screen.row(y - dy) - dx;
        const auto moveRun = [&](int bx, int end) {
            const int x0 = std::max(left, bx * kBlock), x1 = std::min(right, end * kBlock);
            if (x0 < x1) std::memmove(to + x0, from + x0, static_cast<std::size_t>(x1 - x0) * sizeof(Colour));
        };
        if (dx <= 0) {
            for (int bx = 0; bx < blocksAcross;) {
                if (marks[bx]) { ++bx; continue; }
                int end = bx;
                while (end < blocksAcross && !marks[end]) ++end;
                moveRun(bx, end);
                bx = end;
            }
        } else {
            for (int end = blocksAcross; end > 0;) {
                if (marks[end - 1]) { --end; continue; }
                int bx = end;
                while (bx > 0 && !marks[bx - 1]) --bx;
                moveRun(bx, end);
                end = bx;
            }
        }
    };
    if (dy > 0) {
        for (int y = screen.height - 1; y >= dy; --y) moveRow(y);
    } else {
        for (int y = 0; y < screen.height + dy; ++y) moveRow(y);
    }
}

}  // namespace

bool FrameRedraw::findShift(const Canvas& screen, int& dx, int& dy) {
    // A sample of this frame's draws, each looked for among last frame's near it in the order: the
    // same picture drawn the same way votes for the step from there to here. A tile shown in many
    // places votes for many steps, but only the true one gets a vote from nearly every sample.
    constexpr std::size_t kSamples = 48, kNear = 128;
    if (frame_.empty() || shown_.empty()) return false;
    const std::size_t samples = std::min(kSamples, frame_.size());
    const auto near = [&](std::size_t i, auto&& each) {
        const std::size_t from = i > kNear ? i - kNear : 0, to = std::min(shown_.size(), i + kNear + 1);
        for (std::size_t j = from; j < to; ++j)
            if (each(shown_[j])) return;
    };
    // Walking scrolls the map by the same step frame after frame: that step is tried first.
    if (lastStep_.first != 0 || lastStep_.second != 0) {
        std::size_t votes = 0;
        for (std::size_t s = 0; s < samples; ++s) {
            const DrawCommand& c = frame_[s * frame_.size() / samples];
            near(s * frame_.size() / samples, [&](const DrawCommand& o) {
                const bool match = movedBy(c, o, lastStep_.first, lastStep_.second);
                votes += match;
                return match;
            });
        }
        if (votes * 2 > samples) {
            dx = lastStep_.first;
            dy = lastStep_.second;
            return true;
        }
    }
    steps_.clear();
    for (std::size_t s = 0; s < samples; ++s) {
        const std::size_t i = s * frame_.size() / samples;
        const DrawCommand& c = frame_[i];
        const std::size_t first = steps_.size();
        near(i, [&](const DrawCommand& o) {
            const std::int64_t mx = c.x - o.x, my = c.y - o.y;
            // A step of half the screen or more would leave little worth moving. No step at all
            // counts too: a draw came or went, and the rest follow it a place later in the order.
            if (sameLook(c, o) && 2 * std::abs(mx) < screen.width && 2 * std::abs(my) < screen.height)
                steps_.emplace_back(static_cast<int>(mx), static_cast<int>(my));
            return false;
        });
        std::sort(steps_.begin() + static_cast<std::ptrdiff_t>(first), steps_.end());
        steps_.erase(std::unique(steps_.begin() + static_cast<std::ptrdiff_t>(first), steps_.end()), steps_.end());
    }
    std::sort(steps_.begin(), steps_.end());
    std::size_t best = 0;
    for (std::size_t a = 0; a < steps_.size();) {
        std::size_t b = a;
        while (b < steps_.size() && steps_[b] == steps_[a]) ++b;
        // Of steps with as many votes (tiles in a repeating pattern), the shortest.
        const auto length = [](const std::pair<int, int>& step) { return std::abs(step.first) + std::abs(step.second); };
        if (b - a > best || (b - a == best && length(steps_[a]) < std::abs(dx) + std::abs(dy))) {
            best = b - a;
            dx = steps_[a].first;
            dy = steps_[a].second;
        }
        a = b;
    }
    if (best * 2 <= samples) return false;
    if (dx != 0 || dy != 0) lastStep_ = {dx, dy};
    return true;
}

void FrameRedraw::coverBlockRow(const Canvas& screen, int by) {
    // A bit per pixel of the block row's rows, set where an opaque draw covers it; then per word
    // of 64 columns, the bits set in every row. Bits past the right edge count as covered.
    const std::size_t words = static_cast<std::size_t>(screen.width + 63) / 64;
    const int top = by * kBlock, bottom = std::min(top + kBlock, screen.height);
    coverage_.assign(words * static_cast<std::size_t>(kBlock), 0);
    for (int i : rowDraws_[static_cast<std::size_t>(by)]) {
        if (!covers_[static_cast<std::size_t>(i)]) continue;
        const Box& b = boxes_[static_cast<std::size_t>(i)];
        const int y0 = std::max(b.y0, top), y1 = std::min(b.y1, bottom);
        for (int w = b.x0 / 64; w <= (b.x1 - 1) / 64; ++w) {
            const int x0 = std::max(b.x0, w * 64) - w * 64, x1 = std::min(b.x1, w * 64 + 64) - w * 64;
            const std::uint64_t bits = (x1 - x0 == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (x1 - x0)) - 1)) << x0;
            std::uint64_t* word = coverage_.data() + static_cast<std::size_t>(y0 - top) * words + static_cast<std::size_t>(w);
            for (int y = y0; y < y1; ++y, word += words) *word |= bits;
        }
    }
    const int tail = screen.width % 64;
    blockRowBits_.assign(words, ~std::uint64_t{0});
    for (int y = 0; y < bottom - top; ++y) {
        const std::uint64_t* row = coverage_.data() + static_cast<std::size_t>(y) * words;
        for (std::size_t w = 0; w < words; ++w) blockRowBits_[w] &= row[w];
    }
    if (tail != 0) blockRowBits_[words - 1] |= ~((std::uint64_t{1} << tail) - 1);
}

bool FrameRedraw::blockCovered(int bx) const {
    return static_cast<std::uint32_t>(blockRowBits_[static_cast<std::size_t>(bx / 2)] >> (bx % 2 * 32)) == 0xFFFFFFFFu;
}

void FrameRedraw::markUncovered(const Canvas& screen) {
    for (int by = 0; by < blocksDown_; ++by) {
        coverBlockRow(screen, by);
        for (int bx = 0; bx < blocksAcross_; ++bx)
            if (!blockCovered(bx)) redraw_[static_cast<std::size_t>(by * blocksAcross_ + bx)] = 1;
    }
}

std::size_t FrameRedraw::keepFlatBlocks(const Canvas& screen, int dx, int dy) {
    // Per block, the one colour every draw reaching it gives it (opaque draws of one colour
    // throughout, with no blend over them), where the block is not drawn again and is all
    // covered; otherwise none.
    constexpr std::uint64_t kNone = ~std::uint64_t{0}, kMixed = kNone - 1;
    const std::size_t blocks = redraw_.size();
    flat_.assign(blocks, kNone);
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        if (!reached_[i]) continue;
        const Box& b = boxes_[i];
        const std::uint64_t colour = covers_[i] && lookOf(frame_[i]).uniform ? lookOf(frame_[i]).colour : kMixed;
        for (int by = b.y0 / kBlock; by <= (b.y1 - 1) / kBlock; ++by)
            for (int bx = b.x0 / kBlock; bx <= (b.x1 - 1) / kBlock; ++bx) {
                std::uint64_t& f = flat_[static_cast<std::size_t>(by * blocksAcross_ + bx)];
                f = f == kNone || f == colour ? colour : kMixed;
            }
    }
    for (std::size_t k = 0; k < blocks; ++k)
        if (redraw_[k]) flat_[k] = kMixed;
    // A flat block stays as it is where the pixels that would move onto it are of its colour too:
    // those the step brings from flat blocks of the same colour (the screen there holds what this
    // frame shows, moved). Leaving it unwritten is then the same as moving it.
    skip_ = redraw_;
    std::size_t kept = 0;
    if (std::abs(dx) >= kBlock || std::abs(dy) >= kBlock) return 0;
    for (int by = 0; by < blocksDown_; ++by)
        for (int bx = 0; bx < blocksAcross_; ++bx) {
            const std::size_t k = static_cast<std::size_t>(by * blocksAcross_ + bx);
            const std::uint64_t colour = flat_[k];
            if (colour == kNone || colour == kMixed) continue;
            // Where this block's pixels went with the step (what the screen holds here now shows
            // there in this frame): the blocks they lie in, within the screen.
            const int x0 = bx * kBlock + dx, x1 = std::min((bx + 1) * kBlock, screen.width) + dx;
            const int y0 = by * kBlock + dy, y1 = std::min((by + 1) * kBlock, screen.height) + dy;
            bool same = x0 >= 0 && y0 >= 0 && x1 <= screen.width && y1 <= screen.height;
            for (int sy = std::max(y0, 0) / kBlock; same && sy <= (y1 - 1) / kBlock && sy < blocksDown_; ++sy)
                for (int sx = std::max(x0, 0) / kBlock; same && sx <= (x1 - 1) / kBlock && sx < blocksAcross_; ++sx)
                    same = flat_[static_cast<std::size_t>(sy * blocksAcross_ + sx)] == colour;
            if (!same) continue;
            skip_[k] = 1;
            ++kept;
        }
    return kept;
}

bool FrameRedraw::drawShifted(const Canvas& screen, int dx, int dy) {
    indexDraws(screen);
    // A pixel no opaque draw covers keeps what was there at its own place, which moving the screen
    // would lose.
    const std::size_t blocks = static_cast<std::size_t>(blocksAcross_) * static_cast<std::size_t>(blocksDown_);
    redraw_.assign(blocks, 0);
    // A pixel that no opaque draw covers keeps what was there at its own place: its block is not
    // moved, and is drawn again over what it holds.
    markUncovered(screen);
    // The strip the step brings in holds nothing of last frame's.
    if (dx > 0) markBox(redraw_, Box{0, 0, dx, screen.height});
    if (dx < 0) markBox(redraw_, Box{screen.width + dx, 0, screen.width, screen.height});
    if (dy > 0) markBox(redraw_, Box{0, 0, screen.width, dy});
    if (dy < 0) markBox(redraw_, Box{0, screen.height + dy, screen.width, screen.height});
    // The two frames' draws matched in order, last frame's moved by the step; a draw without a
    // match (the player, the HUD, what came into view or went) changes the blocks it reaches, in
    // both frames. A block reached by matched draws only is reached by the same draws in the same
    // order as the moved pixels it will hold, so it comes out the same.
    const auto markNew = [&](std::size_t i) {
        if (reached_[i]) markBox(redraw_, boxes_[i]);
    };
    const auto markOld = [&](std::size_t j) {
        DrawCommand moved = shown_[j];
        moved.x += dx;
        moved.y += dy;
        Box box;
        if (reach(screen, moved, box)) markBox(redraw_, box);
    };
    // A picture of one colour throughout (a shadow band, a dimming layer) does the same to every
    // pixel it reaches: one that stays on the screen while the map moves under it leaves the
    // blocks it covers in both frames as the moved pixels show them, and changes only those at
    // the edges it moved across.
    const auto markEdges = [&](std::size_t i, std::size_t j) {
        DrawCommand moved = shown_[j];
        moved.x += dx;
        moved.y += dy;
        Box before;
        if (!reach(screen, moved, before)) return markNew(i);
        if (!reached_[i]) return markBox(redraw_, before);
        const Box& now = boxes_[i];
        const Box both{std::max(now.x0, before.x0), std::max(now.y0, before.y0), std::min(now.x1, before.x1),
                       std::min(now.y1, before.y1)};
        const Box either{std::min(now.x0, before.x0), std::min(now.y0, before.y0), std::max(now.x1, before.x1),
                         std::max(now.y1, before.y1)};
        for (int by = either.y0 / kBlock; by <= (either.y1 - 1) / kBlock; ++by)
            for (int bx = either.x0 / kBlock; bx <= (either.x1 - 1) / kBlock; ++bx) {
                const Box block{bx * kBlock, by * kBlock, std::min((bx + 1) * kBlock, screen.width),
                                std::min((by + 1) * kBlock, screen.height)};
                const bool inside = both.x0 <= block.x0 && block.x1 <= both.x1 && both.y0 <= block.y0 && block.y1 <= both.y1;
                const bool reached = (block.x0 < now.x1 && now.x0 < block.x1 && block.y0 < now.y1 && now.y0 < block.y1) ||
                                     (block.x0 < before.x1 && before.x0 < block.x1 && block.y0 < before.y1 && before.y0 < block.y1);
                if (!inside && reached) redraw_[static_cast<std::size_t>(by * blocksAcross_ + bx)] = 1;
            }
    };
    const auto uniformAlike = [&](std::size_t i, std::size_t j) {
        return sameLook(frame_[i], shown_[j]) && lookOf(frame_[i]).uniform;
    };
    constexpr std::size_t kLookAhead = 64;
    const std::size_t nowCount = frame_.size(), beforeCount = shown_.size();
    for (std::size_t i = 0, j = 0; i < nowCount || j < beforeCount;) {
        if (i < nowCount && j < beforeCount && movedBy(frame_[i], shown_[j], dx, dy)) {
            ++i;
            ++j;
            continue;
        }
        if (i < nowCount && j < beforeCount && uniformAlike(i, j)) {
            markEdges(i++, j++);
            continue;
        }
        // The nearest place the two run together again: past some of last frame's draws, or
        // past some of this frame's.
        std::size_t skipBefore = kLookAhead + 1, skipNow = kLookAhead + 1;
        if (i < nowCount)
            for (std::size_t k = 1; k <= kLookAhead && j + k < beforeCount; ++k)
                if (movedBy(frame_[i], shown_[j + k], dx, dy)) {
                    skipBefore = k;
                    break;
                }
        if (j < beforeCount)
            for (std::size_t k = 1; k < skipBefore && i + k < nowCount; ++k)
                if (movedBy(frame_[i + k], shown_[j], dx, dy)) {
                    skipNow = k;
                    break;
                }
        if (skipBefore <= kLookAhead && skipBefore <= skipNow) {
            for (std::size_t k = 0; k < skipBefore; ++k) markOld(j + k);
            j += skipBefore;
        } else if (skipNow <= kLookAhead) {
            for (std::size_t k = 0; k < skipNow; ++k) markNew(i + k);
            i += skipNow;
        } else {
            if (i < nowCount) markNew(i++);
            if (j < beforeCount) markOld(j++);
        }
    }
    const std::size_t marked = static_cast<std::size_t>(std::count(redraw_.begin(), redraw_.end(), std::uint8_t{1}));
    if (marked * 2 > blocks) return false;  // most of it is drawn anyway: drawn whole
    drawn_.kept = 0;
    if (dx != 0 || dy != 0) {
        const std::size_t kept = keepFlatBlocks(screen, dx, dy);
        moveScreen(screen, dx, dy, skip_, blocksAcross_);
        drawn_.kept = kept;
    }
    redrawMarked(screen);
    drawn_.how = dx != 0 || dy != 0 ? Drawn::Moved : Drawn::Blocks;
    drawn_.blocks = marked;
    return true;
}

void FrameRedraw::drawWhole(const Canvas& screen) {
    for (const DrawCommand& c : frame_) carryOut(screen, c);
    drawn_ = {Drawn::Whole, 0};
}

bool FrameRedraw::finish(const Canvas& screen) {
    if (!waiting_) {
        drawn_ = {Drawn::AsItCame, 0};
    } else if (!known_ || screen.width != knownWidth_ || screen.height != knownHeight_ || screen.pixels != knownPixels_) {
        drawWhole(screen);
    } else if (differingDraws() * 2 > std::max(frame_.size(), shown_.size())) {
        // Most draws differ from last frame's: the map scrolled, or the screen shows something
        // new. A scroll moves what the screen holds; anything else is drawn whole.
        int dx = 0, dy = 0;
        if (!findShift(screen, dx, dy) || !drawShifted(screen, dx, dy)) drawWhole(screen);
    } else if (const std::size_t blocks = markChanges(screen); blocks == 0) {
        drawn_ = {Drawn::Nothing, 0};
    } else if (blocks * 2 > redraw_.size()) {
        drawWhole(screen);  // most of the screen: each draw once
    } else {
        redrawMarked(screen);
        drawn_ = {Drawn::Blocks, blocks};
    }
    shown_.swap(frame_);
    frame_.clear();
    known_ = true;
    knownWidth_ = screen.width;
    knownHeight_ = screen.height;
    knownPixels_ = screen.pixels;
    waiting_ = true;
    return drawn_.how != Drawn::Nothing;
}

}  // namespace qv
