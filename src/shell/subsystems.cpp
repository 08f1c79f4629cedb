/*
 * Connects the game record to the modules that load, save and draw its parts. Start-up fills it in
 * order: initial values, language, then maps and saved files. Screen sprites are built through a
 * pending flag in game.kit, so that the splash can appear before that work is done. The menu
 * backdrop is placed from the finished layout, then drawn and stepped by the menu frames.
 */
#include "shell/subsystems.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "assets/catalogue.h"
#include "localisation/language_choice.h"
#include "persistence/preferences.h"
#include "screens/screen_kit.h"

namespace qv {

namespace {
const char* const menuMapId = "M";
const char* const mapArchiveName = "Quarnvale.maps";
}  // namespace

void initialiseGameState(GameState& game) {
    // The settings screen's copies start from the defaults, before any file is read.
    game.pending.screenMode = game.settings.screenMode;
    game.pending.resolution = game.settings.resolutionIndex;
    game.pending.musicOn = game.settings.musicOn;
    game.pending.soundEffectsOn = game.settings.soundEffectsOn;
    game.pending.language = game.settings.language;
    for (ProgressSlot& slot : game.slots) resetSlot(slot);
}

std::string gameText(GameState& game, const char* key) { return text(game.texts, key); }

void chooseLanguage(GameState& game, Platform& /*platform*/) {
    // The language files are read from the pack in memory: no temporary folder is needed.
    chooseLanguageAtStartup(game.languages, game.texts, game.settings.language, game.gameDir + kLanguagePackFile,
                            game.log);
    game.languageIndex = findLanguage(game.languages, game.settings.language);
    // A negative result means the language is not in the table; index 0 stands in.
    if (game.languageIndex < 0) game.languageIndex = 0;
}

void loadMaps(GameState& game, Platform& platform) {
    loadMapPack(game.maps, platform, game.log, game.gameDir + mapArchiveName);
}

void readSavedFiles(GameState& game) {
    readScores(game.saveDir, game.slots);
    readTopTen(game.saveDir, game.topTen);
}

namespace {

// A save that fails keeps the old file, but the player's changes are gone: say so where support
// looks (the run log) and where a player starting from a terminal sees it.
void reportSave(GameState& game, const char* name, bool saved) {
    if (saved) return;
    // Copied first because the logging below may change errno before the message uses it.
    const int error = errno;
    logFact(game.log, std::string("Saving (") + name + "):", "FAILED");
    std::fprintf(stderr, "Quarnvale: %s%s could not be saved (%s); the file from before is kept.\n",
                 game.saveDir.c_str(), name, std::strerror(error));
}

}  // namespace

void writeSavedFiles(GameState& game) {
    // Each write runs before its report, and a failed one does not stop the next.
    reportSave(game, kPreferencesFile, writePreferences(game.saveDir, game.settings));
    reportSave(game, kScoresFile, writeScores(game.saveDir, game.slots));
    reportSave(game, kTopTenFile, writeTopTen(game.saveDir, game.topTen));
}

void buildScreens(GameState& game, Platform& platform) {
    // Cleared here so that a direct call, as on a screen re-open, leaves no second build pending.
    game.kit.screensPending = false;
    buildScreenSprites(game, platform);
}

void buildPendingScreens(GameState& game, Platform& platform) {
    // Holds the build back for the first splash frame: splashFrames is 0 when that frame is drawn
    // and 1 at the next, when the build runs.
    if (game.gameState == state::Splash && game.splashFrames == 0) return;
    finishPendingScreens(game, platform);
}

void finishPendingScreens(GameState& game, Platform& platform) {
    if (game.kit.screensPending) buildScreens(game, platform);
}

void placeMenuBackdrop(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    setTileDrawSize(game.renderer, game.maps, platform, L.tileSize, L.screenWidth, L.screenHeight);
    setMapOffsetX(game.renderer, L.menuOffsetX);
    setMapOffsetY(game.renderer, L.menuOffsetY);
    // The creatures take the same offsets and tile size as the map above, so both must be set
    // again whenever the layout changes.
    buildCreatures(game.creatures, game.maps, menuMapId, L.menuOffsetX, L.menuOffsetY, L.tileSize);
}

void drawMenuBackdrop(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    // Drawn from back to front: the logo comes last and lies over the map and creatures.
    if (L.offsetY > 0) platform.drawSprite(sprite::BackBlue, 0, 0);
    drawMap(game.renderer, game.maps, platform, menuMapId);
    drawMenuCreatures(game.creatures, platform);
    platform.drawSpriteBlended(sprite::Logo, L.logoX, L.logoY, 255);
}

void stepMenuCreatures(GameState& game, Platform& platform) {
    moveMenuCreatures(game.creatures);
    animateCreatures(game.creatures, platform, game.layout.tileSize);
}

}  // namespace qv
