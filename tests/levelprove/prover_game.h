// A headless game started on the built archives at 1920 x 1080, as the prover plays it; the
// prover's tests each start their own. The save folder is a scratch folder in the build tree.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "play.h"
#include "shell/startup.h"

namespace qvtest {

struct ProverGame {
    std::unique_ptr<qv::prove::ProverPlatform> platform;
    std::unique_ptr<qv::GameState> game;  // null when start-up failed
};

inline ProverGame startProverGame() {
    static const std::string scratch = [] {
        const auto dir = std::filesystem::path(QV_BUILD_DIR) / "levelprove-test-data";
        std::filesystem::create_directories(dir);
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        return dir.string();
    }();
    qv::PlatformOptions options;
    options.programPath = std::string(QV_BIN_DIR) + "/quarnvale";
    options.headless = true;
    ProverGame g{std::make_unique<qv::prove::ProverPlatform>(options), std::make_unique<qv::GameState>()};
    g.platform->setDesktopSize(1920, 1080);
    if (!qv::runStartUp(*g.game, *g.platform)) g.game.reset();
    return g;
}

}  // namespace qvtest
