/*
 * Drives a headless game from recorded sets of controls. start() builds a temporary folder with
 * the archives linked in, then the platform, then the game state on top of it; prepareSlot() and
 * runIntro() bring that game to Playing. From there each frame() turns a control set into key and
 * pad changes, runs one frame and reads the state back as a report. The calls have to come in this
 * order, since what follows start() uses platform_ and game_ without a check. held_ carries the
 * controls over from frame to frame.
 */
#include "replay_runner.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "levels/progression.h"
#include "platform/gamepads.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"
#include "shell/subsystems.h"

namespace fs = std::filesystem;

namespace qv::replay {

namespace {

// Looked up in the archive folder and linked under these same names, so the game finds them beside
// its program path.
const char* const kArchives[] = {"Quarnvale.data", "Quarnvale.maps", "Quarnvale.languages"};

// The headless back-end with its per-user data folder inside the runner's own folder.
// The headless back-end with the user folder in the runner's own; with drawPixels off it leaves
// the screen's pixels alone. Nothing the game decides reads them, so play runs the same.
class RunnerPlatform : public HeadlessPlatform {
public:
    RunnerPlatform(PlatformOptions options, std::string dataRoot, bool drawPixels)
        : HeadlessPlatform(std::move(options)), dataRoot_(std::move(dataRoot)), drawPixels_(drawPixels) {}
    std::string userDataRoot() override { return dataRoot_; }
    void drawSprite(int id, std::int64_t x, std::int64_t y) override {
        if (drawPixels_) HeadlessPlatform::drawSprite(id, x, y);
    }
    void drawSpriteBlended(int id, std::int64_t x, std::int64_t y, int intensity) override {
        if (drawPixels_) HeadlessPlatform::drawSpriteBlended(id, x, y, intensity);
    }

private:
    std::string dataRoot_;
    bool drawPixels_;
};

// The result ends in a slash so that callers can append names directly; it is empty when mkdtemp
// fails. mkdtemp overwrites the six X in place, which is why the pattern is a local, writable
// string.
std::string makeRoot() {
    std::string pattern = (fs::temp_directory_path() / "quarnvale-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    return pattern + "/";
}

// The positive end of a signed 16-bit axis. The negative end lies one further out, hence the extra
// -1 in setHeld().
constexpr int kStickFull = 32767;

}  // namespace

ReplayGame::ReplayGame(ReplayOptions options) : options_(std::move(options)) {}

// The game goes before the platform it was started on, and the folder last. This also cleans up
// after a start() that stopped halfway, when either pointer may still be null.
ReplayGame::~ReplayGame() {
    game_.reset();
    platform_.reset();
    if (!root_.empty()) {
        std::error_code ignored;
        // Removes the archive links themselves without following them, so the real archives stay
        // where they are.
        fs::remove_all(root_, ignored);
    }
}

bool ReplayGame::start(int pads) {
    root_ = makeRoot();
    if (root_.empty()) {
        error_ = "no temporary folder could be made";
        return false;
    }
    const std::string gameDir = root_ + "game/";
    std::error_code ec;
    fs::create_directories(gameDir, ec);
    fs::create_directories(root_ + "data/", ec);
    std::string archiveDir = options_.archiveDir;
    if (!archiveDir.empty() && archiveDir.back() != '/') archiveDir += '/';
    for (const char* archive : kArchives) {
        std::string from = archiveDir + archive;
        // mapsArchive is the path of a file, not of a folder. The link keeps the usual name, so
        // the game opens the replacement as its own.
        if (std::string(archive) == "Quarnvale.maps" && !options_.mapsArchive.empty()) from = options_.mapsArchive;
        if (!fs::exists(from)) {
            error_ = from + ": not found";
            return false;
        }
        // A relative link target would be resolved from the link's folder and not from the working
        // directory, so the path is made absolute first.
        fs::create_symlink(fs::absolute(from), gameDir + archive, ec);
        if (ec) {
            error_ = from + ": cannot be linked into the runner's folder";
            return false;
        }
    }
    PlatformOptions po;
    po.programPath = gameDir + "quarnvale";
    po.headless = true;
    platform_ = std::make_unique<RunnerPlatform>(po, root_ + "data/", options_.drawPixels);
    platform_->setDesktopSize(options_.screenWidth, options_.screenHeight);
    // Only the last pad plugged in is remembered, and setHeld() drives that one. With no pads
    // padDevice_ stays -1 and the pad controls have no effect.
    for (int i = 0; i < pads; ++i) padDevice_ = platform_->gamepads().plug(true);
    game_ = std::make_unique<GameState>();
    initialiseGameState(*game_);
    if (!runStartUp(*game_, *platform_)) {
        error_ = "the game did not start (see its run log with /LOG)";
        return false;
    }
    if (game_->screenWidth != options_.screenWidth || game_->screenHeight != options_.screenHeight) {
        error_ = "the screen opened at " + std::to_string(game_->screenWidth) + " x " +
                 std::to_string(game_->screenHeight);
        return false;
    }
    // Set after start-up, so these choices win over whatever runStartUp() left in the settings.
    game_->settings.musicOn = options_.musicOn ? 1 : 0;
    game_->settings.soundEffectsOn = options_.soundEffectsOn ? 1 : 0;
    return true;
}

void ReplayGame::prepareSlot() {
    GameState& g = *game_;
    // A slot outside 0..kSlotCount - 1 falls back to slot 0 instead of indexing past the array.
    const int slot = options_.slot >= 0 && options_.slot < kSlotCount ? options_.slot : 0;
    g.slots[static_cast<std::size_t>(slot)].level = options_.level;
    g.gameState = state::StartGame;
    prepareLevel(g, *platform_, PrepareHow::FromSlot, slot);
}

bool ReplayGame::runIntro() {
    // The bound turns an intro that never ends into a false result. These frames bypass frame(),
    // so framesRun_ stays at 0 and the first recorded frame is reported as number 0.
    for (int i = 0; i < 20000 && game_->gameState == state::LevelIntro; ++i) {
        setHeld(0);
        runFrame(*game_, *platform_);
    }
    return game_->gameState == state::Playing;
}

// Sends only the keys that changed since the last call. With controls 0 and 2 held before (binary
// 101) and 1 and 2 now (110), the XOR is 011: control 0 is released, 1 is pressed and 2 gets no
// second press.
void ReplayGame::setHeld(ControlSet held) {
    HeadlessPlatform& p = *platform_;
    for (int i = 0; i < kControlCount; ++i) {
        const ControlSet bit = ControlSet{1} << i;
        const int key = controlKey(static_cast<Control>(i));
        if (key < 0 || ((held ^ held_) & bit) == 0) continue;
        if (held & bit)
            p.pressKey(key);
        else
            p.releaseKey(key);
    }
    if (padDevice_ >= 0) {
        ScriptedGamepads& pads = p.gamepads();
        const Settings& s = game_->settings;
        const bool left = held & controlBit(Control::PadLeft), right = held & controlBit(Control::PadRight);
        const bool up = held & controlBit(Control::PadUp), down = held & controlBit(Control::PadDown);
        // Opposite directions held together cancel to 0. Otherwise left gives -32768 and right
        // 32767; up and down work the same way on axis 1.
        pads.setAxis(padDevice_, 0, left == right ? 0 : left ? -kStickFull - 1 : kStickFull);
        pads.setAxis(padDevice_, 1, up == down ? 0 : up ? -kStickFull - 1 : kStickFull);
        pads.setButton(padDevice_, s.confirmButton, held & controlBit(Control::PadConfirm));
        pads.setButton(padDevice_, s.jumpButton, held & controlBit(Control::PadJump));
    }
    held_ = held;
}

// frame() has already counted the frame when it calls this, hence the minus 1. Called before any
// recorded frame, the number is -1.
FrameReport ReplayGame::report() const {
    const GameState& g = *game_;
    FrameReport r;
    r.frame = framesRun_ - 1;
    r.gameState = g.gameState;
    r.playerX = g.player.playerX;
    r.playerY = g.player.playerY;
    r.offsetX = g.layout.offsetX;
    r.mapX = g.player.playerX - g.layout.offsetX;
    r.mapY = g.player.playerY - g.layout.offsetY;
    r.column = columnAt(g.renderer, g.player.playerX);
    r.row = rowAt(g.renderer, g.player.playerY);
    r.lives = g.play.lives;
    r.diamonds = g.play.diamonds;
    r.coins = g.play.coins;
    r.keys = g.play.keys;
    const ProgressSlot& slot = g.slots[static_cast<std::size_t>(g.currentSlot)];
    r.slotScore = slot.score;
    r.slotLevel = slot.level;
    return r;
}

FrameReport ReplayGame::frame(ControlSet held) {
    setHeld(held);
    runFrame(*game_, *platform_);
    ++framesRun_;
    return report();
}

std::vector<FrameReport> ReplayGame::play(const Recording& recording, bool stopWhenPlayEnds) {
    std::vector<FrameReport> reports;
    for (const RecordingRun& run : recording.runs)
        for (std::int64_t i = 0; i < run.frames; ++i) {
            // Taken before the frame runs, so only a change out of Playing stops the run; a
            // recording that starts in another state plays on. The frame that made the change is
            // still in the list.
            const bool wasPlaying = game_->gameState == state::Playing;
            reports.push_back(frame(run.held));
            if (stopWhenPlayEnds && wasPlaying && game_->gameState != state::Playing) return reports;
        }
    return reports;
}

std::vector<FrameReport> replayLevel(const ReplayOptions& options, const Recording& recording, std::string& error,
                                     bool stopWhenPlayEnds) {
    ReplayGame run(options);
    if (!run.start((controlsUsed(recording) & kPadControls) ? 1 : 0)) {
        error = run.error();
        return {};
    }
    run.prepareSlot();
    if (!run.runIntro()) {
        error = "play never began: the level intro did not end";
        return {};
    }
    // Drops a message left by an earlier call, so an empty error means the recording was played.
    error.clear();
    return run.play(recording, stopWhenPlayEnds);
}

}  // namespace qv::replay
