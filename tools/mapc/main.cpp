// quarnvale-mapc: builds the map archive from the Tiled sources and prints maps back as text.
//
//   quarnvale-mapc build --tiles DIR --out ARCHIVE MAP.tmx...
//   quarnvale-mapc dump ARCHIVE ID
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "map_compiler.h"
#include "tiled_map.h"

namespace {

int usage() {
    std::cerr << "usage: quarnvale-mapc build --tiles DIR --out ARCHIVE MAP.tmx...\n"
                 "       quarnvale-mapc dump ARCHIVE ID\n";
    // Exit code 2 marks a wrong command line, while work that fails with an exception ends in 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    try {
        if (args[0] == "dump") {
            if (args.size() != 3) return usage();
            std::cout << qv::mapc::dumpMap(args[1], args[2]);
            return 0;
        }
        if (args[0] != "build") return usage();
        std::string tiles, out;
        std::vector<std::string> sources;
        for (std::size_t i = 1; i < args.size(); ++i) {
            // An option given last has no value, so it fails this test and drops to the next
            // branch, which prints the usage. When an option is repeated, its last value counts.
            if ((args[i] == "--tiles" || args[i] == "--out") && i + 1 < args.size()) {
                (args[i] == "--tiles" ? tiles : out) = args[i + 1];
                // Steps over the value, which would otherwise be read as a source.
                ++i;
            } else if (args[i].rfind("--", 0) == 0) {
                return usage();
            } else {
                sources.push_back(args[i]);
            }
        }
        if (tiles.empty() || out.empty() || sources.empty()) return usage();
        std::vector<qv::mapc::TiledMap> maps;
        for (const std::string& s : sources) maps.push_back(qv::mapc::readTiledMap(s));
        // Every source has been read and compiled before writeArchive is called, so an exception
        // from either step ends the run with no archive written by it.
        qv::mapc::writeArchive(qv::mapc::compileMaps(maps, tiles), out);
        return 0;
    } catch (const qv::mapc::MapcError& e) {
        // Errors go to the error stream, which keeps them out of a dump sent to standard output.
        std::cerr << "quarnvale-mapc: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "quarnvale-mapc: " << e.what() << "\n";
        return 1;
    }
}
