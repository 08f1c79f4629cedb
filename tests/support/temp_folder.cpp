/*
 * Makes a uniquely named folder with mkdtemp and deletes it with everything in it on destruction.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace qvtest {

TempFolder::TempFolder() {
    std::string base = std::filesystem::temp_directory_path().string() + "/quarnvale-test-XXXXXX";
    std::vector<char> name(base.begin(), base.end());
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    name.push_back(0);
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = std::string(name.data()) + "/";
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace qvtest
