// quarnvale-try: plays a level straight from its Tiled source.
//
//   quarnvale-try [--as Lnn] [--game BIN_DIR] [--maps DIR] [--tiles DIR] MAP.tmx [GAME ARGUMENT...]
//
// Compiles MAP.tmx with the other maps of the maps folder (the source tree's content/maps unless
// --maps says otherwise; the one with the same id is left out) into a map archive, makes up a
// private program folder in the temp folder (the game, links to its other archives from BIN_DIR,
// by default this tool's own folder, the preferences and three slots at that level), and starts
// the game there with the game arguments given (/DEV, /LOG). On the start screen every slot
// plays the level tried. The folder goes when the game ends. The map's id is its file name
// (L05.tmx is level 5); --as names the level a draft under another name stands for (a draft kept
// outside the maps folder may bring its own copy of quarnvale.tsx).
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "tiled_map.h"
#include "try_folder.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: quarnvale-try [--as Lnn] [--game BIN_DIR] [--maps DIR] [--tiles DIR] MAP.tmx "
                 "[GAME ARGUMENT...]\n";
    return 2;
}

std::string ownFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

// Level 1..12 from an id "L01".."L12", else 0.
int levelOf(const std::string& id) {
    if (id.size() != 3 || id[0] != 'L' || id[1] < '0' || id[1] > '9' || id[2] < '0' || id[2] > '9') return 0;
    const int n = (id[1] - '0') * 10 + (id[2] - '0');
    return n >= 1 && n <= 12 ? n : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string as, bin = ownFolder(), maps = QV_TRY_MAPS_DIR, tiles = QV_TRY_TILES_DIR, source;
    std::vector<std::string> gameArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!source.empty()) gameArgs.push_back(a);
        else if ((a == "--as" || a == "--game" || a == "--maps" || a == "--tiles") && i + 1 < argc)
            (a == "--as" ? as : a == "--game" ? bin : a == "--maps" ? maps : tiles) = argv[++i];
        else if (a.rfind("--", 0) == 0) return usage();
        else source = a;
    }
    if (source.empty()) return usage();
    const std::string id = as.empty() ? fs::path(source).stem().string() : as;
    const int level = levelOf(id);
    if (level == 0) {
        std::cerr << "quarnvale-try: " << id << " is not a level (L01..L12); name it with --as\n";
        return 2;
    }
    std::string folder = (fs::temp_directory_path() / "quarnvale-try-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::cerr << "quarnvale-try: cannot make a folder in " << fs::temp_directory_path() << "\n";
        return 1;
    }
    int status = 1;
    try {
        qv::tryout::writeMapArchive(source, as, maps, tiles, folder);
        std::string error;
        if (!qv::tryout::fillProgramFolder(bin, folder, level, error)) throw std::runtime_error(error);
        std::cout << "quarnvale-try: " << id << " compiled; every slot on the start screen plays level " << level
                  << std::endl;
        std::vector<char*> args{const_cast<char*>("quarnvale")};
        for (std::string& a : gameArgs) args.push_back(a.data());
        args.push_back(nullptr);
        const std::string game = folder + "/quarnvale";
        // Ctrl+C in the terminal goes to the game; this tool waits for it and then cleans up.
        std::signal(SIGINT, SIG_IGN);
        const pid_t child = fork();
        if (child == 0) {
            std::signal(SIGINT, SIG_DFL);
            execv(game.c_str(), args.data());
            _exit(127);
        }
        int wstatus = 0;
        if (child > 0 && waitpid(child, &wstatus, 0) == child)
            status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 1;
        else
            std::cerr << "quarnvale-try: the game could not be started\n";
    } catch (const std::exception& e) {
        std::cerr << "quarnvale-try: " << e.what() << "\n";
        status = 1;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return status;
}
