/*
 * Fills the folder a tried level is played from. One function compiles the maps into an archive
 * there; the other adds the game, links to the remaining archives, the preferences and the
 * progress slots. They share nothing but the folder and the archive's name, which the second
 * leaves out of its links. Faults in the maps are thrown, while the second reports its own through
 * a false result and a message.
 */
#include "try_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "map_compiler.h"
#include "persistence/preferences.h"
#include "persistence/progress.h"
#include "persistence/settings.h"
#include "platform/system_facts.h"
#include "shell/system_report.h"
#include "tiled_map.h"

namespace fs = std::filesystem;

namespace qv::tryout {

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string writeMapArchive(const std::string& source, const std::string& as, const std::string& mapsDir,
                            const std::string& tilesDir, const std::string& folder) {
    mapc::TiledMap tried = mapc::readTiledMap(source);
    // Set before the other maps are compared, so the id given decides which of them is replaced.
    if (!as.empty()) tried.id = as;
    std::vector<mapc::TiledMap> maps;
    std::vector<fs::path> others;
    for (const fs::directory_entry& e : fs::directory_iterator(mapsDir))
        if (e.is_regular_file() && e.path().extension() == ".tmx") others.push_back(e.path());
    // A directory is listed in no fixed order; sorting keeps the order of the maps, and which one
    // is first below, the same from run to run.
    std::sort(others.begin(), others.end());
    for (const fs::path& p : others) {
        std::error_code ec;
        // Leaves out the source itself even under another id: L05.tmx tried as L07 drops L05 here
        // and L07 by the id check below.
        if (fs::equivalent(p, source, ec)) continue;
        mapc::TiledMap m = mapc::readTiledMap(p.string());
        if (m.id != tried.id) maps.push_back(std::move(m));
    }
    // A draft kept elsewhere with its own copy of the tileset: the same tileset when its bytes are.
    if (!maps.empty() && tried.tileset.key != maps.front().tileset.key &&
        bytesOf(tried.tileset.key) == bytesOf(maps.front().tileset.key))
        tried.tileset = maps.front().tileset;
    // Copied first, because the move on the next line may empty tried.
    const std::string id = tried.id;
    maps.push_back(std::move(tried));
    mapc::writeArchive(mapc::compileMaps(maps, tilesDir), (fs::path(folder) / "Quarnvale.maps").string());
    return id;
}

bool fillProgramFolder(const std::string& binDir, const std::string& folder, int level, std::string& error) {
    std::error_code ec;
    const fs::path bin(binDir), to(folder);
    // The binary: a hard link where the folders share a disk, else a copy.
    fs::create_hard_link(bin / "quarnvale", to / "quarnvale", ec);
    // A hard link can't cross file systems, so a failure here only leads to the copy; a failed
    // copy is final.
    if (ec) {
        ec.clear();
        fs::copy_file(bin / "quarnvale", to / "quarnvale", ec);
        if (ec) {
            error = "cannot copy " + (bin / "quarnvale").string() + ": " + ec.message();
            return false;
        }
    }
    for (const fs::directory_entry& e : fs::directory_iterator(bin, ec)) {
        const std::string name = e.path().filename().string();
        // The maps archive is the folder's own, and the preferences and scores are written below;
        // linked names there would lead to the files in binDir.
        const bool archive = name.rfind("Quarnvale.", 0) == 0 && name != "Quarnvale.maps" &&
                             name != kPreferencesFile && name != kScoresFile;
        if (!archive || !e.is_regular_file()) continue;
        // A relative link target is resolved from the link's own folder, so a binDir such as
        // "build" has to be made absolute.
        fs::create_symlink(fs::absolute(e.path()), to / name, ec);
        if (ec) {
            error = "cannot link " + e.path().string() + ": " + ec.message();
            return false;
        }
    }
    // The player's own settings (screen mode, language, sound) when there are any: from the
    // program folder of a portable install, else from the per-user folder.
    Settings settings;
    const std::string userDir = facts::userDataRoot() + studioFolder + "/";
    // The per-user folder is read only when the first read fails. The second result is ignored,
    // since having no preferences is no error.
    if (!readPreferences(binDir + "/", settings)) readPreferences(userDir, settings);
    if (!writePreferences(folder + "/", settings)) {
        error = "cannot write the preferences in " + folder;
        return false;
    }
    ProgressSlots slots{};
    // Every slot gets the level, so the player may pick any of them.
    for (ProgressSlot& s : slots) s.level = level;
    if (!writeScores(folder + "/", slots)) {
        error = "cannot write the slots in " + folder;
        return false;
    }
    return true;
}

}  // namespace qv::tryout
