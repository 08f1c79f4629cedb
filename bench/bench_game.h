// A game on the headless back-end for the benchmarks: a program folder of its own holding links to
// the build's three archives, a fresh per-user folder, and the desktop at the size being measured.
// Start-up is left to the benchmark, which may time it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless_platform.h"
#include "shell/game_state.h"
#include "shell/subsystems.h"
#include "support/temp_folder.h"

namespace qvbench {

// Makes ROOT/game a program folder holding links to the build's three archives and ROOT/data the
// per-user folder, and gives the options of a game started from there.
inline qv::PlatformOptions gameFolderIn(const qvtest::TempFolder& root) {
    namespace fs = std::filesystem;
    fs::create_directories(root.path() + "game");
    setenv("XDG_DATA_HOME", (root.path() + "data").c_str(), 1);
    for (const char* a : {"Quarnvale.data", "Quarnvale.maps", "Quarnvale.languages"})
        fs::create_symlink(std::string(QV_BIN_DIR) + "/" + a, root.path() + "game/" + a);
    qv::PlatformOptions options;
    options.programPath = root.path() + "game/quarnvale";
    return options;
}

struct BenchGame {
    qvtest::TempFolder root;
    std::unique_ptr<qv::HeadlessPlatform> platform;
    std::unique_ptr<qv::GameState> game;

    BenchGame(int width, int height) {
        qv::PlatformOptions options = gameFolderIn(root);
        options.headless = true;
        platform = std::make_unique<qv::HeadlessPlatform>(options);
        platform->setDesktopSize(width, height);
        game = std::make_unique<qv::GameState>();
        qv::initialiseGameState(*game);
    }
};

}  // namespace qvbench
