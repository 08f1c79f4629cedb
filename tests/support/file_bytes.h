// A file's exact bytes, for tests that write damaged or hand-made files and compare what the game
// wrote byte for byte.
#pragma once

#include <string>

namespace qvtest {

// Creates or truncates the file with exactly these bytes.
void writeBytes(const std::string& path, const std::string& bytes);
// The whole file ("" when it cannot be read).
std::string readBytes(const std::string& path);

}  // namespace qvtest
