// The map compiler's Tiled reader on arbitrary map text: it throws its own error naming the file or
// reads a map within the game's limits, every layer holding a cell for each place of the grid.
// External tilesets are looked up beside a scratch path where none exist, so only embedded ones
// are read.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "tiled_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = qvfuzz::scratchFolder() + "fuzz.tmx";
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const qv::mapc::TiledMap map = qv::mapc::parseTiledMap(text, path);
        check(map.width > 0 && map.width <= qv::mapc::kMaxColumns);
        check(map.height > 0 && map.height <= qv::mapc::kMaxRows);
        check(map.layers.size() <= static_cast<std::size_t>(qv::mapc::kMaxLayers));
        for (const qv::mapc::TiledLayer& layer : map.layers)
            check(layer.cells.size() == static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height));
        for (const qv::mapc::TiledCreature& c : map.creatures) check(c.kind >= 1 && c.kind <= 5);
    } catch (const qv::mapc::MapcError& e) {
        check(e.what()[0] != 0);  // every refusal says what is wrong
    }
    return 0;
}
