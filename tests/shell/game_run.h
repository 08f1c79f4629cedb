// A game on the headless back-end, started from a program folder of its own: the real archives of
// the build (or a test's own replacements) sit next to a program path that does not need to exist,
// and the per-user folder is a fresh folder too, so each test sees a first run on a new machine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "shell/game_state.h"
#include "support/temp_folder.h"

namespace qvtest {

class GameRun {
public:
    // Links the build's three archives into the program folder unless noArchives is set.
    explicit GameRun(std::vector<std::string> arguments = {}, bool noArchives = false);
    ~GameRun();

    std::string gameDir() const { return root_.path() + "game/"; }
    // Where a first run keeps its files: the per-user folder under the test's data root.
    std::string userDir() const { return root_.path() + "data/duskwren game studio/Quarnvale/"; }

    // Replaces an archive in the program folder by a copy of the build's one without the named
    // entries (an empty list copies it whole).
    void writeArchiveWithout(const std::string& archive, const std::vector<std::string>& dropped);
    void removeArchive(const std::string& archive);
    // Writes a preferences file with these settings into the program folder.
    void writePreferencesInGameDir(const qv::Settings& settings);

    // Makes the platform (once) and runs start-up; true when the game reached the frame loop. The
    // screens it leaves for the splash are built before it returns.
    bool start();
    // start() with a preferences file next to the program that asks for this screen mode.
    bool startInScreenMode(int screenMode);
    // The whole program as main runs it: start-up, frames until quit, shutdown; the exit code.
    int runProgram();
    // One frame of the loop; false once the game asked to quit.
    bool frame();
    // n frames (stops early when the game quits); the number run.
    int frames(int n);
    // Presses and releases a key between two frames, then runs one frame so the game sees it.
    bool tap(int key);

    // Made on first use, so a test can set up the desktop before start-up.
    qv::HeadlessPlatform& platform() {
        makePlatform();
        return *platform_;
    }
    qv::GameState& game() {
        makePlatform();
        return *game_;
    }
    std::string root() const { return root_.path(); }

    // The run log's lines (without their CR LF), and whether every line ended in CR LF.
    std::vector<std::string> logLines(bool* allCrLf = nullptr) const;
    // The files of a folder (names only), sorted.
    static std::vector<std::string> filesIn(const std::string& folder);

private:
    void makePlatform();

    TempFolder root_;
    std::vector<std::string> arguments_;
    std::string savedDataHome_;
    bool hadDataHome_ = false;
    std::unique_ptr<qv::HeadlessPlatform> platform_;
    std::unique_ptr<qv::GameState> game_;
};

}  // namespace qvtest
