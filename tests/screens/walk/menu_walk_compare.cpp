// Compares the screenshots of the real game's walk through the menus (tests/screens/menu_walk.sh
// takes them under a virtual display) with the golden pictures; exit code 0 when every one
// matches.
// Usage: qv-menu-walk-compare <folder with the walk's screenshots> [folder to write PNG copies to]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "screens/menu_walk.h"
#include "screens/screen_pictures.h"
#include "shell/game_run.h"

int main(int argc, char** argv) {
    using namespace qvtest;
    if (argc < 2) {
        std::fprintf(stderr, "usage: qv-menu-walk-compare <screenshot folder> [png folder]\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::string> shots;
    for (const std::string& name : GameRun::filesIn(folder))
        if (name.rfind("QUARNVALE ", 0) == 0 && name.size() > 25 && name.substr(name.size() - 4) == ".bmp")
            shots.push_back(name);
    // Taken a second or more apart on one day, so the time of day orders them.
    std::sort(shots.begin(), shots.end(),
              [](const std::string& a, const std::string& b) { return a.substr(21) < b.substr(21); });
    if (shots.size() != menuWalk().size()) {
        std::fprintf(stderr, "menu walk: %zu screenshots, the walk has %zu screens\n", shots.size(), menuWalk().size());
        return 1;
    }
    qv::Surface first;
    if (!readBmp(folder + "/" + shots[0], first)) return 1;
    // The layout the game had: a headless game of the same size computes it.
    GameRun layoutRun;
    layoutRun.platform().setDesktopSize(first.width, first.height);
    if (!layoutRun.start()) return 1;
    int failures = 0;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const WalkStep& step = menuWalk()[i];
        qv::Surface shot;
        if (!readBmp(folder + "/" + shots[i], shot)) {
            std::fprintf(stderr, "%s: not a readable BMP\n", shots[i].c_str());
            ++failures;
            continue;
        }
        const std::string name = goldenName(step.screen, shot.width, shot.height);
        if (argc > 2) writePng(std::string(argv[2]) + "/walk_" + name, shot);
        qv::Surface golden;
        if (!readPng(goldenFolder() + name, golden)) {
            std::fprintf(stderr, "%s: no golden picture %s\n", shots[i].c_str(), name.c_str());
            ++failures;
            continue;
        }
        const qv::Surface mine = maskedTo(shot, ownedRects(layoutRun.game(), step.gameState));
        const long differing = differingPixels(mine, golden, layoutRun.game().colours, 0);
        const long allowed = static_cast<long>(shot.width) * shot.height / 2000;
        const bool ok = differing >= 0 && differing <= allowed;
        std::printf("%-16s %s: %ld pixels differ (%ld allowed) %s\n", step.screen, shots[i].c_str(), differing, allowed,
                    ok ? "OK" : "FAILED");
        if (!ok) ++failures;
    }
    std::printf("%zu passed, %d failed\n", shots.size() - static_cast<std::size_t>(failures), failures);
    return failures == 0 ? 0 : 1;
}
