#include "diagnostics/run_log.h"

#include "platform/files.h"

namespace qv {

bool logOpen(RunLog& log, const std::string& path, const std::string& firstLine) {
    if (log.logFile) std::fclose(log.logFile);
    // Only as a regular file: a FIFO or a device in its place is never opened (a FIFO nobody
    // reads would hold start-up for ever) nor replaced; errno says why.
    log.logFile = files::createRegularStream(path);
    if (!log.logFile) return false;
    std::string line = firstLine + "\r\n";
    if (std::fwrite(line.data(), 1, line.size(), log.logFile) != line.size() || std::fflush(log.logFile) != 0) {
        std::fclose(log.logFile);
        log.logFile = nullptr;
        std::remove(path.c_str());  // a full disk: no empty log left behind
        return false;
    }
    return true;
}

void logStart(RunLog& log) { log.logEnabled = log.logFile != nullptr; }

void logLine(RunLog& log, const std::string& text) {
    if (!log.logEnabled) return;
    if (!log.logFile) {
        log.logEnabled = false;
        return;
    }
    std::string line = text + "\r\n";
    // Flushed line by line: the log is for support, and the last line before a crash matters most.
    if (std::fwrite(line.data(), 1, line.size(), log.logFile) != line.size() || std::fflush(log.logFile) != 0) {
        std::fclose(log.logFile);
        log.logFile = nullptr;
        log.logEnabled = false;
    }
}

void logFact(RunLog& log, const std::string& label, const std::string& value) {
    logLine(log, label + tabs(2) + value);
}

std::string tabs(int n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, '\t'); }

}  // namespace qv
