/*
 * Moves whole files to and from strings in binary mode, so that no line ending is translated on
 * the way.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

namespace qvtest {

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace qvtest
