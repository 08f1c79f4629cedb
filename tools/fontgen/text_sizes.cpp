/*
 * Collects both font slot sizes for each window height and scale factor, then sorts them and drops
 * repeats.
 */
#include "text_sizes.h"

#include <algorithm>

namespace qv::fontgen {

std::vector<int> gameTextSizes() {
    const int heights[] = {576, 720, 768, 900, 1080, 1152, 1440, 1620, 1800, 2160};
    // Scale factors as quarters: 4/4, 5/4, 6/4, so the division stays exact.
    const int quarters[] = {4, 5, 6};
    std::vector<int> sizes;
    for (int h : heights) {
        const int tile = std::max(32, 16 * (h / 256));
        for (int q : quarters) {
            // Height 1080 gives tile 64; at 5/4 that truncates to 51, hence sizes 25 and 17.
            sizes.push_back(tile * 4 / q / 2);
            sizes.push_back(tile * 4 / q / 3);
        }
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

}  // namespace qv::fontgen
