#include "shell/startup.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "assets/asset_preload.h"
#include "assets/catalogue.h"
#include "display/screen_modes.h"
#include "localisation/language_choice.h"
#include "persistence/in_place_save.h"
#include "persistence/preferences.h"
#include "persistence/save_file.h"
#include "platform/files.h"
#include "shell/frame_loop.h"
#include "shell/subsystems.h"
#include "shell/system_report.h"

namespace qv {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Each service reports itself in the run log; a failure ends the game with the subsystem box.
bool startService(GameState& game, Platform& platform, const char* label, const char* name, bool ok) {
    logFact(game.log, label, ok ? "OK" : "FAILED");
    if (!ok) showErrorBox(game, platform, "tErrorSUBSYSTEM", std::string("  : ") + name);
    return ok;
}

void handleCommandLine(GameState& game, Platform& platform) {
    const std::vector<std::string> args = platform.arguments();
    if (args.empty()) return;
    game.startStamp = formatStartStamp(platform.now());
    for (const std::string& arg : args) {
        const std::string option = upper(arg);
        if (option == "/LOG") {
            const std::string logPath = game.saveDir + "Log " + game.startStamp + ".log";
            if (logOpen(game.log, logPath, gameTitle)) {
                logStart(game.log);
                writeSystemReport(game, platform);
            } else {
                // The game runs on without its log; whatever was in the log's place stays.
                std::fprintf(stderr, "Quarnvale: the run log %s could not be written (%s).\n", logPath.c_str(),
                             std::strerror(errno));
            }
        } else if (option == "/DEV") {
            game.developerMode = 1;
        }
    }
}

// Every asset load of start-up and of a screen re-open: a failure shows the asset box. The
// loading threads are stopped first: a message box may start another process, and nothing may
// fork while other threads run (the child can be left holding a lock no thread will release).
AssetLoader makeAssetLoader(GameState& game, Platform& platform, AssetPreload* preload) {
    return AssetLoader{platform, game.log, game.gameDir, [&game, &platform, preload] {
                           if (preload != nullptr) cancelPreload(*preload);
                           showErrorBox(game, platform, "tErrorASSET");
                       }};
}

// The window system, the keyboard and the sound service, each only when the one before came up.
struct ServicesStarted {
    bool sprites = false;
    bool keyboard = false;
    bool sound = false;
};

ServicesStarted startServices(Platform& platform) {
    ServicesStarted up;
    up.sprites = platform.initSprites();
    up.keyboard = up.sprites && platform.initKeyboard();
    up.sound = up.keyboard && platform.initSound();
    return up;
}

}  // namespace

std::string userDataFolder(Platform& platform, const std::string& subfolder) {
    std::string root = platform.userDataRoot();
    if (root.empty()) {
        // No data folder can be named: the home folder stands in when there is one.
        root = platform.homeFolder();
        if (root.empty()) return "";
    }
    if (root.back() != '/') root += '/';
    return root + subfolder + "/";
}

void showErrorBox(GameState& game, Platform& platform, const char* messageKey, const std::string& suffix) {
    platform.messageBox(std::string("QUARNVALE::") + errorText(game.texts, "tErrorERROR"),
                        errorText(game.texts, messageKey) + suffix);
    game.fatalError = 1;
}

bool openScreen(GameState& game, Platform& platform, bool reopening) {
    const int mode = game.settings.screenMode;
    const std::string name = screenModeName(mode);
    game.screenOpen = 0;
    if (name.empty()) return false;  // an edited preferences file: no such mode
    const std::string label = "Opening screen (" + name + "):";
    bool ok = false;
    if (mode == Fullscreen) {
        ok = platform.openScreen(true, game.screenWidth, game.screenHeight, windowTitle);
    } else {
        Size client = windowClientSize(game.screenWidth, game.screenHeight, game.desktopScaleX, game.desktopScaleY);
        ok = platform.createWindow(mode == Windowed ? WindowStyle::Framed : WindowStyle::Popup, client.w, client.h,
                                   windowTitle) &&
             platform.openScreen(false, game.screenWidth, game.screenHeight, windowTitle);
        if (ok && mode == Windowed && reopening) platform.showCursor(true);
        if (ok && mode == Borderless) platform.showCursor(false);
    }
    logFact(game.log, label, ok ? "OK" : "FAILED");
    if (!ok) return false;
    logFact(game.log, "Screenwidth:", std::to_string(game.screenWidth));
    logFact(game.log, "Screenheight:", std::to_string(game.screenHeight));
    game.screenOpen = 1;
    return true;
}

bool prepareScreen(GameState& game, Platform& platform, bool reopening, AssetPreload* preload) {
    if (!reopening) platform.setFrameRate(60);
    game.input.gamepadCount = platform.scanGamepads();
    logFact(game.log, reopening ? "Joystick: " : "Joystick:", std::to_string(game.input.gamepadCount));
    game.aspectClass = classifyAspect(game.screenWidth, game.screenHeight);
    logFact(game.log, "AspectRatio:", std::to_string(game.aspectClass));
    if (!reopening) logFact(game.log, "DesktopScale:", formatScale(game.desktopScaleX));
    logLine(game.log, aspectLogLine(game.aspectClass));

    computeLayout(game.layout, game.tileTable, game.screenWidth, game.screenHeight, game.developerMode,
                  platform.randomInt(0, 4));
    if (reopening) game.layout.logoY = game.layout.tileSize / 2;
    loadMaps(game, platform);
    if (!reopening) readSavedFiles(game);

    AssetLoader loader = makeAssetLoader(game, platform, preload);
    if (!loadPictures(loader, game.layout, game.aspectClass, preload)) return false;
    // At start-up the first frame is the splash: the screens are built once it is shown.
    if (reopening) buildScreens(game, platform);
    else game.kit.screensPending = true;

    const Layout& L = game.layout;
    placeMenuBackdrop(game, platform);
    logFact(game.log, "TileSize: ", std::to_string(L.tileSize));
    logFact(game.log, "OffsetX: ", std::to_string(L.offsetX));
    logFact(game.log, "OffsetY: ", std::to_string(L.offsetY));
    if (reopening) platform.setFrameRate(60);
    return true;
}

bool reopenScreen(GameState& game, Platform& platform) {
    game.reopenPending = screenMustReopen(game.settings.screenMode, game.settings.resolutionIndex,
                                          game.pending.screenMode, game.pending.resolution)
                             ? 1
                             : 0;
    if (!game.reopenPending) return true;

    platform.closeScreen();
    if (game.settings.screenMode != Fullscreen) platform.closeWindow();
    game.settings.screenMode = game.pending.screenMode;
    game.settings.resolutionIndex = game.pending.resolution;
    const Size size = chooseScreenSize(platform, game.settings.screenMode, game.settings.resolutionIndex);
    game.screenWidth = size.w;
    game.screenHeight = size.h;

    if (!openScreen(game, platform, true) || !prepareScreen(game, platform, true)) {
        if (!game.fatalError) showErrorBox(game, platform, "tErrorSCREEN");
        game.quitRequested = 1;
        return false;
    }
    game.selections.mainMenuSelection = 1;
    if (game.settings.screenMode != Fullscreen) {
        platform.showWindow();
        platform.activateWindow();
    }
    game.gameState = state::MainMenu;
    return true;
}

bool runStartUp(GameState& game, Platform& platform) {
    // Folders and preferences.
    game.gameDir = files::folderOf(platform.programPath());
    // Starting the video and sound services may fork: SDL launches a D-Bus session on demand, a
    // sound server may be spawned. A fork while other threads run can leave the child stuck on a
    // lock one of them held (the sanitizers' allocator in particular), and the game waiting for
    // it for ever. So they start before any loading thread does; their outcome is logged, and a
    // failure acted on, at their usual step below.
    const ServicesStarted services = startServices(platform);
    // The sounds are checked and the pictures decoded on worker threads from here on; their
    // loading steps below take them in order, so the log and the failures stay those of a
    // load one by one. A game whose services failed ends at their step and loads nothing.
    AssetPreload preload;
    const bool servicesUp = services.sprites && services.keyboard && services.sound;
    if (servicesUp) startPreload(preload, platform, game.gameDir + dataArchiveName, true);
    game.userDir = userDataFolder(platform, studioFolder);
    PreferencesLocation where = locatePreferences(game.gameDir, game.userDir, game.settings);
    game.saveDir = where.saveDir;
    removeStaleSaveFiles(game.saveDir);
    // Interrupted in-place saves are finished before anything reads the save files.
    setRecoveryFolder(recoveryFolderFor(game.saveDir, game.userDir));
    finishInterruptedSaves(game.saveDir);
    // What older or killed runs left in the temporary folders (the save folder was their last
    // resort) goes now.
    platform.removeStaleTempFolders(game.saveDir);
    game.settings.language = preferredLanguage(game.settings.language, where.foundInGameDir, platform.localeName());
    const std::vector<SettingCorrection> corrections =
        settleSettings(game.settings, static_cast<int>(resolutionList.size()));

    handleCommandLine(game, platform);
    for (const SettingCorrection& c : corrections)
        logFact(game.log, "Setting out of range (" + std::string(c.key) + " = " + std::to_string(c.asRead) + "):",
                std::to_string(c.used));
    // No line for a mode that does not exist (an edited preferences file).
    if (!screenModeName(game.settings.screenMode).empty())
        logFact(game.log, "GameScreen:", screenModeName(game.settings.screenMode));
    logFact(game.log, "Music:", game.settings.musicOn == 1 ? "On" : "Off");
    logFact(game.log, "ScreenMode:", std::to_string(game.settings.resolutionIndex));

    chooseLanguage(game, platform);

    if (!startService(game, platform, "InitSprite:", "Sprite", services.sprites)) return false;
    if (!startService(game, platform, "InitKeyboard:", "Keyboard", services.keyboard)) return false;
    if (!startService(game, platform, "InitSound:", "Sound", services.sound)) return false;

    Size desktop = platform.desktopSize(0);
    game.desktopScaleX = platform.desktopScaleX();
    game.desktopScaleY = platform.desktopScaleY();
    logFact(game.log, "ScreenWidth:", std::to_string(desktop.w));
    logFact(game.log, "ScreenHeight:", std::to_string(desktop.h));
    logFact(game.log, "AspectRatio:", std::to_string(game.aspectClass));
    const Size screen = chooseScreenSize(platform, game.settings.screenMode, game.settings.resolutionIndex);
    game.screenWidth = screen.w;
    game.screenHeight = screen.h;

    AssetLoader loader = makeAssetLoader(game, platform, &preload);
    if (!loadFont(loader)) return false;
    if (!loadSounds(loader, &preload)) return false;

    if (!openScreen(game, platform, false)) {
        cancelPreload(preload);
        showErrorBox(game, platform, "tErrorSCREEN");
        return false;
    }
    if (!prepareScreen(game, platform, false, &preload)) return false;

    if (game.settings.screenMode != Fullscreen) {
        platform.showWindow();
        platform.activateWindow();
    }
    return true;
}

void shutDown(GameState& game, Platform&) {
    writeSavedFiles(game);
}

int endProgram(GameState& game, Platform& platform) {
    platform.shutdown();
    if (game.log.logFile) {
        std::fclose(game.log.logFile);
        game.log.logFile = nullptr;
        game.log.logEnabled = false;
    }
    // A fatal error is not a success: the box has told the player, the exit code tells the shell.
    return game.fatalError ? 1 : 0;
}

int startUp(Platform& platform) {
    auto game = std::make_unique<GameState>();
    initialiseGameState(*game);
    if (runStartUp(*game, platform)) {
        runFrameLoop(*game, platform);
        // A screen that could not be re-opened ends the game like any fatal path: nothing written.
        if (!game->fatalError) shutDown(*game, platform);
    }
    return endProgram(*game, platform);
}

}  // namespace qv
