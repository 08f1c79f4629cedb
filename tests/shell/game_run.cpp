/*
 * Sets up a throwaway program folder and data root, links the built archives into the one and
 * points XDG_DATA_HOME at the other, then drives the real start-up, frame loop and shutdown on a
 * headless platform. Platform and game state are made together on first use and kept, so whatever
 * a test sets on them beforehand is what start-up meets. Archives and preferences likewise have to
 * be in place before start-up. The variable belongs to the whole process, so runs that overlap
 * must end in reverse order of creation for it to be restored correctly.
 */
#include "shell/game_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "assets/pack_archive.h"
#include "assets/pack_builder.h"
#include "persistence/preferences.h"
#include "platform/files.h"
#include "screens/screen_sets.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"
#include "shell/subsystems.h"

namespace fs = std::filesystem;

namespace qvtest {

namespace {
const char* const kArchives[] = {"Quarnvale.data", "Quarnvale.maps", "Quarnvale.languages"};
}

GameRun::GameRun(std::vector<std::string> arguments, bool noArchives) : arguments_(std::move(arguments)) {
    fs::create_directories(gameDir());
    fs::create_directories(root_.path() + "data");
    if (const char* home = std::getenv("XDG_DATA_HOME")) {
        hadDataHome_ = true;
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        savedDataHome_ = home;
    }
    setenv("XDG_DATA_HOME", (root_.path() + "data").c_str(), 1);
    // QV_ARCHIVE_DIR: another build's archives (the sanitizer build makes none of its own).
    const char* archives = std::getenv("QV_ARCHIVE_DIR");
    if (!noArchives)
        for (const char* archive : kArchives) {
            const std::string built = std::string(archives != nullptr ? archives : QV_BIN_DIR) + "/" + archive;
            // An archive that was not built is skipped without an error, so a test meets its
            // absence only at start-up.
            if (fs::exists(built)) fs::create_symlink(built, gameDir() + archive);
        }
}

GameRun::~GameRun() {
    // Both go while the variable still names this run's data root, so their destructors never see
    // the caller's.
    game_.reset();
    platform_.reset();
    if (hadDataHome_)
        setenv("XDG_DATA_HOME", savedDataHome_.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// A failed ASSERT only leaves this function; the calling test runs on unless it checks for the
// failure itself.
void GameRun::writeArchiveWithout(const std::string& archive, const std::vector<std::string>& dropped) {
    const char* archives = std::getenv("QV_ARCHIVE_DIR");  // as in the constructor
    const std::string built = std::string(archives != nullptr ? archives : QV_BIN_DIR) + "/" + archive;
    qv::pack::Archive* in = qv::pack::open(built);
    ASSERT_NE(in, nullptr) << built;
    // The name in the program folder is normally a link to the very file being read, so it goes
    // before a new archive is created there.
    removeArchive(archive);
    qv::pack::Builder* out = qv::pack::create(gameDir() + archive, 1);
    ASSERT_NE(out, nullptr);
    std::vector<std::string> names;
    ASSERT_TRUE(qv::pack::beginListing(in));
    while (qv::pack::nextEntry(in)) names.push_back(qv::pack::entryName(in));
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // Names in the dropped list that the archive does not hold are ignored.
        if (std::find(dropped.begin(), dropped.end(), name) != dropped.end()) continue;
        std::vector<std::uint8_t> bytes;
        ASSERT_GE(qv::pack::loadEntry(in, name, bytes), 0) << name;
        ASSERT_TRUE(qv::pack::addEntry(out, bytes.data(), bytes.size(), name));
    }
    ASSERT_TRUE(qv::pack::close(out));
    qv::pack::close(in);
}

// Removes the link and not the archive it points to; a name that does not exist is no error.
void GameRun::removeArchive(const std::string& archive) { fs::remove(gameDir() + archive); }

void GameRun::writePreferencesInGameDir(const qv::Settings& settings) {
    ASSERT_TRUE(qv::writePreferences(gameDir(), settings));
}

void GameRun::makePlatform() {
    // Later calls change nothing, which keeps failures, keys and window events a test has already
    // queued.
    if (platform_) return;
    qv::PlatformOptions options;
    options.programPath = gameDir() + "quarnvale";
    options.arguments = arguments_;
    options.headless = true;
    platform_ = std::make_unique<qv::HeadlessPlatform>(options);
    game_ = std::make_unique<qv::GameState>();
    qv::initialiseGameState(*game_);
}

bool GameRun::start() {
    makePlatform();
    if (!qv::runStartUp(*game_, *platform_)) return false;
    // The screens start-up leaves for the splash's second frame are built too, every one of them,
    // so a test can look at them before it runs a frame (a frame keeps only the shown screen's).
    qv::finishPendingScreens(*game_, *platform_);
    qv::buildEveryScreen(*game_, *platform_);
    return true;
}

bool GameRun::startInScreenMode(int screenMode) {
    qv::Settings settings;
    settings.screenMode = screenMode;
    writePreferencesInGameDir(settings);
    return start();
}

int GameRun::runProgram() {
    makePlatform();
    if (qv::runStartUp(*game_, *platform_)) {
        qv::runFrameLoop(*game_, *platform_);
        // After a fatal error the shutdown step, which writes the player's files, is left out;
        // endProgram still supplies the exit code.
        if (!game_->fatalError) qv::shutDown(*game_, *platform_);
    }
    return qv::endProgram(*game_, *platform_);
}

bool GameRun::frame() { return qv::runFrame(*game_, *platform_); }

// The frame that ends the game is counted: if the third of five returns false, the result is 3.
int GameRun::frames(int n) {
    int run = 0;
    while (run < n) {
        ++run;
        if (!frame()) break;
    }
    return run;
}

bool GameRun::tap(int key) {
    platform_->pressKey(key);
    platform_->releaseKey(key);
    return frame();
}

// Reads only the first log in name order. Without any log the result is empty and allCrLf is left
// untouched. For example, "a\r\nb\n" gives a and b, with allCrLf false.
std::vector<std::string> GameRun::logLines(bool* allCrLf) const {
    std::vector<std::string> lines;
    std::string folder = game_ ? game_->saveDir : userDir();
    for (const std::string& name : filesIn(folder)) {
        if (name.rfind("Log ", 0) != 0) continue;
        std::ifstream in(folder + name, std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bool crlf = true;
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t lf = all.find('\n', start);
            // A last line without a line end is kept, but counts as not ending in CR LF.
            if (lf == std::string::npos) {
                crlf = false;
                lines.push_back(all.substr(start));
                break;
            }
            std::string line = all.substr(start, lf - start);
            if (line.empty() || line.back() != '\r')
                crlf = false;
            else
                line.pop_back();
            lines.push_back(line);
            start = lf + 1;
        }
        if (allCrLf) *allCrLf = crlf;
        break;
    }
    return lines;
}

std::vector<std::string> GameRun::filesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code a missing folder gives an empty list instead of an exception. The
    // symlink check also lets in links whose target is gone.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() || entry.is_symlink()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qvtest
