// A long run of random input through the whole game on the headless back-end: menus, play, every
// dialog, the settings (with the screen re-opened in developer mode), the name entry. Nothing may
// crash or leak (the sanitizer build runs it too), every state must be reached, and the player's
// files must come out whole.
//
// The keys are random but weighted by the state, the way an impatient player presses them: Enter
// and the arrows in menus, mostly Right and jumps in play, and seldom the keys that end the game.
// Levels 1 to 6 and 12 are replaced by a short flat level that walking right finishes, so that
// play reaches the level-complete, game-complete and top-ten screens; level 9 by one whose floor
// hurts everywhere, so that it reaches game over; levels 7, 8, 10 and 11 are the real ones. The
// progress file gives slot 1 the last level and slot 2 the one that hurts.
//
// QV_SOAK_FRAMES sets the length (default 20,000 frames); QV_SOAK_SEED the random seed;
// QV_SOAK_WIDTH and QV_SOAK_HEIGHT the desktop (1024 x 576); QV_SOAK_TRACE prints where the game is
// every 250 frames. The run
// prints the frames spent in each state and the resident memory at its start and end.
#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gameplay/items.h"
#include "levels/map_store.h"
#include "persistence/preferences.h"
#include "persistence/progress.h"
#include "persistence/top_ten.h"
#include "platform/files.h"
#include "shell/frame_loop.h"
#include "shell/game_run.h"
#include "shell/game_states.h"
#include "shell/startup.h"
#include "shell/test_level.h"
#include "support/file_bytes.h"

namespace qvtest {
namespace {

namespace state = qv::state;
constexpr int kStates = 18;

long environmentNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0 ? std::strtol(value, nullptr, 10) : fallback;
}

// Bytes the allocator has handed out and not had back, in KiB: unlike the resident memory, this
// does not count what freed blocks leave behind.
long heapInUseKiB() { return static_cast<long>(mallinfo2().uordblks / 1024); }

// Resident memory of this process in KiB.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

void installShortLevels(qv::GameState& game) {
    for (int level : {1, 2, 3, 4, 5, 6, 12}) {
        char id[8];
        std::snprintf(id, sizeof id, "L%02d", level);
        installTestLevel(game, id);
    }
    // Slot 2's level hurts on every cell of the walk, so that random play loses its lives there
    // and reaches the game-over screen, however kind the real levels are.
    installTestLevel(game, "L09");
    for (int c = 3; c < 199; ++c) qv::setTile(game.maps, "L09", 1, c, 9, qv::item_tile::Hazard);
}

std::unique_ptr<GameRun> startSoakGame() {
    auto run = std::make_unique<GameRun>(std::vector<std::string>{"/LOG", "/DEV"});
    // A small screen keeps the frames quick under the sanitizers.
    run->platform().setDesktopSize(static_cast<int>(environmentNumber("QV_SOAK_WIDTH", 1024)),
                                   static_cast<int>(environmentNumber("QV_SOAK_HEIGHT", 576)));
    qv::ProgressSlots slots{};
    slots[1].level = 12;
    slots[2].level = 9;
    std::filesystem::create_directories(run->userDir());
    EXPECT_TRUE(qv::writeScores(run->userDir(), slots));
    if (!run->start()) return nullptr;
    installShortLevels(run->game());
    return run;
}

class Player {
public:
    explicit Player(std::uint64_t seed) : random_(seed) {}

    // Sets up this frame's input for the state the game is in.
    void act(GameRun& run) {
        qv::HeadlessPlatform& p = run.platform();
        const qv::GameState& game = run.game();
        const int s = game.gameState;
        // Now and then the player switches to another window and comes back a moment later.
        if (awayFrames_ > 0 && --awayFrames_ == 0) {
            p.queueWindowEvent(qv::WindowEvent::Restored);
            p.queueWindowEvent(qv::WindowEvent::Activated);
        } else if (awayFrames_ == 0 && chance(0.0005)) {
            p.queueWindowEvent(qv::WindowEvent::Deactivated);
            awayFrames_ = 10 + pick(120);
        }
        // A level that goes nowhere for long is given up: pause, quit, yes.
        const bool inLevel = s == state::Playing || s == state::Paused || s == state::InGameQuitConfirm;
        levelFrames_ = inLevel ? levelFrames_ + 1 : 0;
        const int level = game.slots[static_cast<std::size_t>(game.currentSlot)].level;
        const bool realLevel = level >= 7 && level <= 11;
        if (levelFrames_ > (realLevel ? 9000 : 2400)) {
            releaseHeld(p);
            if (levelFrames_ % 8 != 0) return;
            if (s == state::Playing) tap(p, qv::key::Escape);
            else if (s == state::Paused && game.selections.pauseSelection == 0) tap(p, qv::key::Down);
            else tap(p, qv::key::Enter);
            return;
        }
        if (s == state::LevelIntro) landingFrames_ = 60;
        if (s == state::Playing && landingFrames_ > 0) {
            // The player drops in at the start; walking before landing would fly over the first key.
            --landingFrames_;
            releaseHeld(p);
            return;
        }
        if (s == state::Playing) {
            play(p, realLevel);
            return;
        }
        releaseHeld(p);
        if (s == state::Splash || s == state::MenuIntro || s == state::LevelIntro) {
            if (chance(0.003)) tap(p, chance(0.5) ? qv::key::Escape : qv::key::Enter);
            return;
        }
        if (!chance(0.2)) return;  // a player takes a moment between keys
        if (s == state::NewTopTenEntry) {
            typeName(p);
            return;
        }
        if (chance(0.004)) {
            static const int rare[] = {qv::key::F1, qv::key::M, qv::key::N, qv::key::KeypadPlus, qv::key::KeypadMinus};
            tap(p, rare[pick(5)]);
            return;
        }
        tap(p, menuKey(s, game));
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void tap(qv::HeadlessPlatform& p, int key) {
        p.pressKey(key);
        p.releaseKey(key);
    }

    void hold(qv::HeadlessPlatform& p, int key, bool down) {
        bool& held = held_[static_cast<std::size_t>(key)];
        if (held == down) return;
        held = down;
        if (down) p.pressKey(key);
        else p.releaseKey(key);
    }

    void releaseHeld(qv::HeadlessPlatform& p) {
        for (int key : {qv::key::Left, qv::key::Right, qv::key::Up}) hold(p, key, false);
        upFrames_ = 0;
    }

    // Mostly on towards the exit, with stops and the odd turn back, and on the real levels jumps.
    // (The short level is flat: a jump there only skips keys.)
    void play(qv::HeadlessPlatform& p, bool jumps) {
        if (chance(0.02)) direction_ = chance(0.85) ? 1 : (chance(0.5) ? -1 : 0);
        hold(p, qv::key::Right, direction_ == 1);
        hold(p, qv::key::Left, direction_ == -1);
        // Now and then a jump, held for up to half a second.
        if (upFrames_ > 0 && --upFrames_ == 0) hold(p, qv::key::Up, false);
        if (jumps && upFrames_ == 0 && chance(0.01)) {
            hold(p, qv::key::Up, true);
            upFrames_ = 1 + pick(30);
        }
        if (chance(0.0015)) tap(p, qv::key::Escape);  // pause
        if (chance(0.0005)) tap(p, qv::key::F1);
        if (chance(0.0005)) tap(p, qv::key::M);
    }

    // The dialog's list and how long it is; nullptr for screens without one.
    static const int* listOf(int s, const qv::GameState& game, int& length) {
        const qv::Selections& sel = game.selections;
        switch (s) {
            case state::MainMenu: length = 6; return &sel.mainMenuSelection;
            case state::StartGame: length = 4; return &sel.startSelection;
            case state::QuitConfirm:
            case state::InGameQuitConfirm: length = 2; return &sel.quitSelection;
            case state::DeleteConfirm: length = 2; return &sel.deleteSelection;
            case state::Paused: length = 2; return &sel.pauseSelection;
            case state::GameOver: length = 2; return &sel.gameOverSelection;
            case state::LevelComplete: length = 2; return &sel.levelCompleteSelection;
            default: length = 0; return nullptr;
        }
    }

    // A player who has made up their mind: on each new screen an item is chosen, walked to with
    // the arrows and confirmed; now and then a stray key instead.
    int menuKey(int s, const qv::GameState& game) {
        if (s != lastState_) {
            lastState_ = s;
            target_ = chooseTarget(s);
        }
        if (s == state::MainMenu && chance(0.002)) return qv::key::Escape;  // ends the run
        if (s == state::StartGame && chance(0.03)) return qv::key::Delete;
        if (chance(0.12)) {
            static const int stray[] = {qv::key::Left, qv::key::Right, qv::key::Up, qv::key::Down, qv::key::Escape,
                                        qv::key::Enter};
            return stray[pick(6)];
        }
        if (s == state::Settings) {
            static const int keys[] = {qv::key::Left, qv::key::Right, qv::key::Up, qv::key::Down, qv::key::Down,
                                       qv::key::Enter, qv::key::Escape};
            return keys[pick(7)];
        }
        int length = 0;
        const int* selection = listOf(s, game, length);
        if (selection == nullptr) return chance(0.8) ? qv::key::Enter : qv::key::Escape;
        if (*selection < target_) return qv::key::Down;
        if (*selection > target_) return qv::key::Up;
        return qv::key::Enter;
    }

    int chooseTarget(int s) {
        switch (s) {
            case state::MainMenu: {
                // Start, settings, top ten, credits, help, quit.
                static const int weights[] = {45, 15, 10, 10, 10, 10};
                int r = pick(100);
                for (int i = 0; i < 6; ++i) {
                    if (r < weights[i]) return i;
                    r -= weights[i];
                }
                return 0;
            }
            case state::StartGame: return pick(4);           // a slot, or back
            case state::QuitConfirm: return chance(0.05) ? 0 : 1;  // yes ends the run
            case state::DeleteConfirm: return chance(0.2) ? 0 : 1;
            case state::Paused: return chance(0.8) ? 0 : 1;
            case state::InGameQuitConfirm: return chance(0.6) ? 0 : 1;
            default: return pick(2);
        }
    }

    void typeName(qv::HeadlessPlatform& p) {
        static const char* const typed[] = {"a", "Z", "7", " ", "\xC3\xA9", "\xC5\x82", "-", "+"};
        const int r = pick(10);
        if (r < 7) {
            p.typeText(typed[pick(8)]);
        } else if (r < 9) {
            tap(p, qv::key::Backspace);
        } else {
            tap(p, qv::key::Enter);
        }
    }

    std::mt19937_64 random_;
    std::array<bool, qv::key::Count> held_{};
    int direction_ = 1;
    int upFrames_ = 0;       // frames left of the jump key held
    int awayFrames_ = 0;
    int landingFrames_ = 0;  // frames still to wait at a level's start
    int lastState_ = -1;
    int target_ = 0;         // the list item this screen is walked to     // frames left until the player comes back to the window
    long levelFrames_ = 0;  // frames since the level began, pauses and its quit question included
};

// A file the game wrote must be whole: exactly its own format, as its writer makes it.
void expectWholeFiles(const std::string& folder) {
    qv::Settings settings;
    ASSERT_TRUE(qv::readPreferences(folder, settings));
    EXPECT_EQ(qvtest::readBytes(folder + qv::kPreferencesFile), qv::preferencesText(settings));
    qv::ProgressSlots slots{};
    ASSERT_TRUE(qv::readScores(folder, slots));
    EXPECT_EQ(qvtest::readBytes(folder + qv::kScoresFile), qv::scoresText(slots));
    qv::TopTenTable table;
    ASSERT_TRUE(qv::readTopTen(folder, table));
    EXPECT_EQ(qvtest::readBytes(folder + qv::kTopTenFile), qv::topTenText(table));
    for (const std::string& name : GameRun::filesIn(folder))
        for (const char* target : {qv::kPreferencesFile, qv::kScoresFile, qv::kTopTenFile})
            EXPECT_FALSE(qv::files::isTemporaryOf(name, target)) << name;
}

TEST(Soak, RandomInputThroughEveryStateCrashesNothingAndLeavesWholeFiles) {
    if (!std::filesystem::exists(std::string(QV_BIN_DIR) + "/Quarnvale.maps") && std::getenv("QV_ARCHIVE_DIR") == nullptr)
        GTEST_SKIP() << "no archives built";
    const long frames = environmentNumber("QV_SOAK_FRAMES", 20000);
    const bool trace = std::getenv("QV_SOAK_TRACE") != nullptr;  // a line every 250 frames
    Player player(static_cast<std::uint64_t>(environmentNumber("QV_SOAK_SEED", 20261231)));
    std::array<long, kStates> framesIn{};
    long starts = 0, windows = 0, residentStart = 0, heapStart = 0;

    std::unique_ptr<GameRun> run = startSoakGame();
    ASSERT_TRUE(run);
    ++starts;
    for (long f = 0; f < frames; ++f) {
        if (f == 1000) {
            residentStart = residentKiB();
            heapStart = heapInUseKiB();
        }
        // A re-opened screen reloads the maps: the short levels go back in.
        if (run->platform().window().created != windows) {
            windows = run->platform().window().created;
            if (run->game().gameState == state::MainMenu) installShortLevels(run->game());
        }
        player.act(*run);
        const bool goesOn = run->frame();
        const int s = run->game().gameState;
        ASSERT_TRUE(s >= 0 && s < kStates) << "frame " << f;
        ++framesIn[static_cast<std::size_t>(s)];
        if (trace && f % 250 == 0)
            std::printf("frame %ld: %ld KiB (heap %ld KiB), state %d, slot %d at level %d, player (%lld, %lld), lives %d, keys %d\n", f,
                        residentKiB(), heapInUseKiB(), s,
                        run->game().currentSlot, run->game().slots[static_cast<std::size_t>(run->game().currentSlot)].level,
                        static_cast<long long>(run->game().player.playerX), static_cast<long long>(run->game().player.playerY),
                        run->game().play.lives, run->game().play.keys);
        ASSERT_EQ(run->game().fatalError, 0) << "frame " << f;
        if (!goesOn) {
            // The player quit: the files are written and checked, and the game is started again.
            qv::shutDown(run->game(), run->platform());
            EXPECT_EQ(qv::endProgram(run->game(), run->platform()), 0);
            expectWholeFiles(run->game().saveDir);
            run = startSoakGame();
            ASSERT_TRUE(run);
            ++starts;
            if (trace) std::printf("frame %ld: started again, heap %ld KiB\n", f, heapInUseKiB());
            windows = 0;
        }
    }
    const long residentEnd = residentKiB();
    const long heapEnd = heapInUseKiB();
    qv::shutDown(run->game(), run->platform());
    EXPECT_EQ(qv::endProgram(run->game(), run->platform()), 0);
    expectWholeFiles(run->game().saveDir);

    std::printf("soak: %ld frames, %ld starts; resident memory %ld KiB at frame 1000, %ld KiB at the end; heap in use "
                "%ld KiB and %ld KiB\n",
                frames, starts, residentStart, residentEnd, heapStart, heapEnd);
    for (int s = 0; s < kStates; ++s) std::printf("  state %2d: %ld frames\n", s, framesIn[static_cast<std::size_t>(s)]);
    for (int s = 0; s < kStates; ++s) EXPECT_GT(framesIn[static_cast<std::size_t>(s)], 0) << "state " << s << " never reached";
}

}  // namespace
}  // namespace qvtest
