#pragma once
// A picture in memory: the pixel store of every sprite and of the headless screen.

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace qv {

// Pixel memory. A picture of a whole screen or more comes straight from the system, in huge pages
// where it offers them: a fresh 4K screen then costs a few dozen page faults instead of eight
// thousand. Smaller ones come from the usual heap. Throws std::bad_alloc as operator new does.
void* allocatePixels(std::size_t bytes);
void releasePixels(void* pixels, std::size_t bytes) noexcept;

// An allocator whose value-less construction leaves a pixel as it finds it, so a surface about to
// be written whole (a decoded or enlarged picture) is not first zeroed: resize() does not fill,
// assign(n, colour) and copies still do.
template <class T>
struct UnfilledAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <class U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocatePixels(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { releasePixels(p, n * sizeof(T)); }
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
template <class T, class U>
bool operator==(const UnfilledAllocator<T>&, const UnfilledAllocator<U>&) noexcept {
    return true;
}

using Pixels = std::vector<Colour, UnfilledAllocator<Colour>>;

// Row-major pixels without padding, each a Colour (alpha in the top byte, then red, green,
// blue), so a row can go to an ARGB8888 texture as it stands.
//
// A picture whose rows are mostly the same (one colour, as a freshly made sprite, a panel
// background, a button with its label across the middle) may keep that row once, and every row
// without pixels of its own reads it. So the pixels are reached only row by row, or as a whole
// through pixels(), which first gives every row pixels of its own: a reader cannot see the
// memory as it is kept. Reading through the const accessors sees the whole picture; every access
// that can write (the non-const at() and row(), pixels(), a Canvas over it) first gives the rows
// it reaches pixels of their own.
class Surface {
public:
    int width = 0;
    int height = 0;

    Surface() = default;

    // No pixels at all (a picture that could not be made).
    bool empty() const { return pixels_.empty(); }

    Colour& at(int x, int y) { return row(y)[x]; }
    Colour at(int x, int y) const { return row(y)[x]; }
    Colour* row(int y) {
        if (shared_) ownRowsBetween(y, y + 1);  // may end the sharing: every row its own
        if (shared_) return pixels_.data() + static_cast<std::size_t>(1 + y - ownFirst_) * static_cast<std::size_t>(width);
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    const Colour* row(int y) const {
        if (!shared_) return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if (y < ownFirst_ || y >= ownEnd_) return pixels_.data();
        return pixels_.data() + static_cast<std::size_t>(1 + y - ownFirst_) * static_cast<std::size_t>(width);
    }
    // Every pixel, one row after another (width x height of them), each row with pixels of its own.
    std::span<Colour> pixels() {
        ownRows();
        return {pixels_.data(), pixels_.size()};
    }
    std::size_t pixelCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
    // The whole picture in order, as a copy: for a reader that wants it all at once without
    // changing how it is kept.
    std::vector<Colour> copyOfPixels() const;
    // The whole picture in order where every row already has pixels of its own, else null: for a
    // reader that can take the pixels as they are kept and copes otherwise.
    const Colour* pixelsInOrder() const { return shared_ ? nullptr : pixels_.data(); }

    // Gives the rows first..end-1 (clamped to the picture) pixels of their own, ahead of writing
    // them; the rows between them and rows that already have their own are kept as they are.
    void ownRowsBetween(int first, int end);
    // Gives every row its own pixels: the plain layout, one row after another.
    void ownRows();

    // What it keeps in memory: pixels held (a row shared by many counts once), and whether some
    // rows share one. Where the pixel memory starts, as an identity only (it moves when rows
    // get their own).
    std::size_t storedPixels() const { return pixels_.size(); }
    bool rowsShared() const { return shared_; }
    const void* storage() const { return pixels_.data(); }

    // The same size and the same picture, however each keeps it.
    bool operator==(const Surface& other) const;

    friend Surface makeSurface(int width, int height, Colour fill);
    friend Surface makeOneColourSurface(int width, int height, Colour fill);
    friend Surface makeUnfilledSurface(int width, int height);

private:
    Pixels pixels_;
    // Rows shared: pixels_ holds the shared row followed by the rows ownFirst_..ownEnd_-1.
    bool shared_ = false;
    int ownFirst_ = 0;
    int ownEnd_ = 0;
};

// Pixels to draw into that need not be a Surface's own: a window's memory, say, whose rows may
// be further apart than its width. A Surface converts to one of its whole picture.
struct Canvas {
    Colour* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;  // in pixels, from one row to the next

    Canvas() = default;
    Canvas(Colour* first, int w, int h, std::size_t rowStride) : pixels(first), width(w), height(h), stride(rowStride) {}
    Canvas(Surface& s) : width(s.width), height(s.height), stride(static_cast<std::size_t>(s.width)) {  // NOLINT
        pixels = s.pixels().data();
    }

    Colour* row(int y) const { return pixels + static_cast<std::size_t>(y) * stride; }
    Colour at(int x, int y) const { return row(y)[x]; }
    std::size_t bytes() const { return static_cast<std::size_t>(height) * stride * sizeof(Colour); }
};

// A surface of width x height filled with one colour; empty when either side is not positive.
Surface makeSurface(int width, int height, Colour fill);
// The same kept as one shared row (see Surface): width pixels of memory however tall it is.
Surface makeOneColourSurface(int width, int height, Colour fill);
// The same with its pixels left unset, for a caller that writes every one of them before any is
// read (a resampled picture, a screenshot read back whole).
Surface makeUnfilledSurface(int width, int height);

}  // namespace qv
