// quarnvale-levelprove: proves levels completable and writes their recordings.
//
//   quarnvale-levelprove --game BIN_DIR [--out DIR] [--width W --height H] LEVEL...
// LEVEL is 1..12; writes DIR/Lxx.keys for every proved level. Exit code 1 when a level cannot be
// proved (the reason is printed: the key or the exit not reached and the nearest cell the search
// got to).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "level_prover.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) == 0 && i + 1 < argc) opt[a] = argv[++i];
        else levels.push_back(std::atoi(a.c_str()));
    }
    if (!opt.count("--game") || levels.empty()) {
        std::cerr << "usage: quarnvale-levelprove --game BIN_DIR [--out DIR] [--width W --height H] LEVEL...\n";
        return 2;
    }
    // The game's own files go to a scratch folder, never next to the build's program.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "quarnvale-levelprove";
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    int failed = 0;
    for (int level : levels) {
        if (level < 1 || level > 12) {
            std::cerr << "level " << level << " is not 1..12\n";
            return 2;
        }
        qv::PlatformOptions options;
        options.programPath = opt["--game"] + "/quarnvale";
        options.headless = true;
        qv::prove::ProverPlatform platform(options);
        if (opt.count("--width")) platform.setDesktopSize(std::atoi(opt["--width"].c_str()), std::atoi(opt["--height"].c_str()));
        qv::GameState game;
        if (!qv::runStartUp(game, platform)) {
            std::cerr << "start-up failed\n";
            return 1;
        }
        if (opt.count("--trace")) {
            std::ifstream in(opt["--trace"]);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            qv::prove::Recording rec;
            std::string error;
            if (!qv::prove::parseRecording(text, rec, error)) {
                std::cerr << error << "\n";
                return 1;
            }
            for (const std::string& line : qv::prove::traceRecording(game, platform, level, rec)) std::cout << line << "\n";
            continue;
        }
        const auto t0 = std::chrono::steady_clock::now();
        qv::prove::Outcome out = qv::prove::proveLevel(game, platform, level, {});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        char id[8];
        std::snprintf(id, sizeof id, "L%02d", level);
        if (!out.proved) {
            std::cout << id << ": NOT PROVED: " << out.reason << " (" << seconds << " s)\n";
            ++failed;
            continue;
        }
        std::cout << id << ": proved, " << out.frames << " frames (" << out.frames / 60.0 << " s of play), "
                  << out.lives << " lives left, searched in " << seconds << " s at " << game.screenWidth << " x "
                  << game.screenHeight << "\n";
        if (opt.count("--out")) {
            std::ofstream f(opt["--out"] + "/" + id + ".keys");
            f << "# " << id << ": the keys held, frame runs from the first frame of play\n" << qv::prove::formatRecording(out.recording);
        }
    }
    return failed ? 1 : 0;
}
