/*
 * Allocates pixel memory and builds surfaces, which hold either every row or one shared row
 * followed by a single band of rows with pixels of their own. Writing to a shared surface goes
 * through ownRowsBetween, which widens that band, or ownRows, which ends the sharing. Both build a
 * new buffer and swap it in, so row pointers taken earlier are dead afterwards. Copying and
 * comparing read through the const row() and leave the layout alone.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qv {

namespace {

// Must stay a power of two, because allocatePixels aligns with a bit mask made from it.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// From 8 MiB a picture is worth pages of its own: a 4K screen (33 MB) is, a 1080p one (8.3 MB)
// stays just below and comes from the heap.
constexpr std::size_t kOwnPagesFrom = std::size_t{8} << 20;

// A 3840 x 2160 picture of 33,177,600 bytes becomes 16 huge pages, 33,554,432 bytes.
std::size_t roundedToHugePages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

#if defined(__linux__)
void* allocatePixels(std::size_t bytes) {
    if (bytes < kOwnPagesFrom) return ::operator new(bytes);
    const std::size_t length = roundedToHugePages(bytes);
    // One huge page more than needed, so a start on a huge-page boundary can be cut out of it.
    void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto first = reinterpret_cast<std::uintptr_t>(mapped);
    // Rounds up to a boundary: with 8 MiB wanted and a mapping from 5 to 15 MiB, start is 6 MiB,
    // and the pieces 5 to 6 and 14 to 15 are given back.
    const std::uintptr_t start = (first + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
    if (start > first) ::munmap(mapped, start - first);
    const std::uintptr_t end = first + length + kHugePage;
    if (end > start + length) ::munmap(reinterpret_cast<void*>(start + length), end - (start + length));
    ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);  // a hint: no harm where refused
    return reinterpret_cast<void*>(start);
}

void releasePixels(void* pixels, std::size_t bytes) noexcept {
    if (pixels == nullptr) return;
    // Has to make the same choice as allocatePixels from the same byte count, or heap memory would
    // reach munmap.
    if (bytes < kOwnPagesFrom) {
        ::operator delete(pixels);
        return;
    }
    ::munmap(pixels, roundedToHugePages(bytes));
}
#else
void* allocatePixels(std::size_t bytes) { return ::operator new(bytes); }
void releasePixels(void* pixels, std::size_t) noexcept { ::operator delete(pixels); }
#endif

Surface makeSurface(int width, int height, Colour fill) {
    Surface s;
    if (width <= 0 || height <= 0) return s;
    s.width = width;
    s.height = height;
    s.pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    return s;
}

Surface makeOneColourSurface(int width, int height, Colour fill) {
    Surface s;
    if (width <= 0 || height <= 0) return s;
    s.width = width;
    s.height = height;
    s.pixels_.assign(static_cast<std::size_t>(width), fill);
    // A single row is already the plain layout, so nothing is shared at height 1.
    s.shared_ = height > 1;
    return s;
}

void Surface::ownRowsBetween(int first, int end) {
    if (!shared_) return;
    first = std::max(first, 0);
    end = std::min(end, height);
    if (first >= end) return;
    if (ownFirst_ < ownEnd_) {
        if (first >= ownFirst_ && end <= ownEnd_) return;
        // The band must stay in one piece, so rows in the gap get pixels too: with rows 2 and 3
        // owned, asking for row 7 makes it 2 to 7, and 1 + 8 - 2 = 7 rows are stored.
        first = std::min(first, ownFirst_);
        end = std::max(end, ownEnd_);
    }
    // With no row left to read the shared one, the plain layout saves keeping it.
    if (first == 0 && end == height) {
        ownRows();
        return;
    }
    const auto w = static_cast<std::size_t>(width);
    Pixels kept;
    kept.resize(w * static_cast<std::size_t>(1 + end - first));  // every row is written below
    // The non-const row() would call back into this function. The const one finds rows by the old
    // band, so pixels_ and the bounds change only after the copying.
    const Surface& self = *this;
    std::copy(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(w), kept.begin());
    for (int y = first; y < end; ++y)
        std::copy(self.row(y), self.row(y) + w, kept.begin() + static_cast<std::ptrdiff_t>(w * static_cast<std::size_t>(1 + y - first)));
    pixels_ = std::move(kept);
    ownFirst_ = first;
    ownEnd_ = end;
}

void Surface::ownRows() {
    if (!shared_) return;
    const auto w = static_cast<std::size_t>(width);
    Pixels whole;
    whole.resize(w * static_cast<std::size_t>(height));  // every row is written below
    const Surface& self = *this;
    for (int y = 0; y < height; ++y)
        std::copy(self.row(y), self.row(y) + w, whole.begin() + static_cast<std::ptrdiff_t>(w * static_cast<std::size_t>(y)));
    pixels_ = std::move(whole);
    shared_ = false;
    // Clears the band, which means nothing once row y simply starts at y x width.
    ownFirst_ = ownEnd_ = 0;
}

std::vector<Colour> Surface::copyOfPixels() const {
    std::vector<Colour> all;
    all.reserve(pixelCount());
    for (int y = 0; y < height; ++y) all.insert(all.end(), row(y), row(y) + width);
    return all;
}

// Rows are compared by content, so a one-colour surface equals a fully stored one with the same
// pixels.
bool Surface::operator==(const Surface& other) const {
    if (width != other.width || height != other.height || empty() != other.empty()) return false;
    for (int y = 0; y < height; ++y)
        if (!std::equal(row(y), row(y) + width, other.row(y))) return false;
    return true;
}

Surface makeUnfilledSurface(int width, int height) {
    Surface s;
    if (width <= 0 || height <= 0) return s;
    s.width = width;
    s.height = height;
    // Goes through UnfilledAllocator's construct without a value, so no fill pass runs; assign()
    // would write every pixel.
    s.pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return s;
}

}  // namespace qv
