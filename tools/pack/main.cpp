// quarnvale-pack: makes, lists, unpacks and checks the game's pack archives. `quarnvale-pack --help`
// tells how.
#include <cstdio>
#include <string>
#include <vector>

#include "pack_commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return qv::packtool::runPackTool(args, stdout, stderr);
}
