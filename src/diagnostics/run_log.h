// The run log: a support file written only when the game was started with "/LOG". One fact a line
// ("Label:" two tabs value), UTF-8 without a byte-order mark, CR LF line ends. Every write does
// nothing while logging is off, and a failed write turns logging off silently.
#pragma once

#include <cstdio>
#include <string>

namespace qv {

struct RunLog {
    std::FILE* logFile = nullptr;
    bool logEnabled = false;
};

// Creates the file (overwriting), writes the first line and keeps it open. False (errno set) when
// it cannot be made or written, or something that is not a regular file is in its place, which
// is then left as it was.
bool logOpen(RunLog& log, const std::string& path, const std::string& firstLine);
// Turns logging on when the file is open.
void logStart(RunLog& log);
void logLine(RunLog& log, const std::string& text);
// "label" + two tabs + value, the shape of almost every line.
void logFact(RunLog& log, const std::string& label, const std::string& value);
// n tab characters.
std::string tabs(int n);

}  // namespace qv
