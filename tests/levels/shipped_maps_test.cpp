// Every shipped map still opens in the Tiled editor (checked by a headless export) when Tiled and
// xvfb-run are installed; skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_folder.h"

namespace {

bool installed(const char* program) {
    return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
}

TEST(ShippedMaps, EveryMapOpensInTiled) {
    if (!installed("tiled") || !installed("xvfb-run")) GTEST_SKIP() << "Tiled or xvfb-run is not installed";
    namespace fs = std::filesystem;
    qvtest::TempFolder out;
    int maps = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "content" / "maps")) {
        if (entry.path().extension() != ".tmx") continue;
        ++maps;
        const std::string json = out.file(entry.path().stem().string() + ".json");
        const std::string command = "xvfb-run -a tiled --export-map json '" + entry.path().string() + "' '" + json +
                                    "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << entry.path();
        EXPECT_TRUE(fs::exists(json) && fs::file_size(json) > 0) << entry.path();
    }
    EXPECT_GE(maps, 5);
}

}  // namespace
