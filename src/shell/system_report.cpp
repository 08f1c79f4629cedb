/*
 * Writes the opening lines of the run log and turns two values, a scale factor and a start time,
 * into text. The report goes out in one pass, each heading, blank line and fact to game.log as it
 * is reached, so the order of the calls is the layout of the log. The start stamp, the folders and
 * the language are read from the game record, so they must be filled in before the call.
 */
#include "shell/system_report.h"

#include <cstdio>

namespace qv {

std::string formatScale(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", value);
    std::string s = text;
    // Only zeros after a point may go: 1.2500000000 becomes 1.25, while 10.0000000000 stops at
    // "10." and then loses the point, keeping the ten's own zero.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

std::string formatStartStamp(const DateTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d--%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

void writeSystemReport(GameState& game, Platform& platform) {
    RunLog& log = game.log;
    logLine(log, game.startStamp);
    logLine(log, "");
    logLine(log, "[SYSTEM DETAILS]");
    std::string cpu = platform.cpuName();
    std::size_t first = cpu.find_first_not_of(" \t");
    // A name that is empty or all blanks gives npos, and substr(npos) would throw on it, so that
    // case logs an empty value.
    logFact(log, "CPU Name:", first == std::string::npos ? std::string() : cpu.substr(first));
    logFact(log, "Total CPU cores:", std::to_string(platform.cpuCoresTotal()));
    logFact(log, "Available CPU cores:", std::to_string(platform.cpuCoresAvailable()));
    logFact(log, "Total physical memory:", std::to_string(platform.memoryTotal()));
    logFact(log, "Free physical memory:", std::to_string(platform.memoryFree()));
    logFact(log, "Number of desktops:", std::to_string(platform.desktopCount()));
    logFact(log, "Operating system:", std::to_string(platform.operatingSystemNumber()));
    logLine(log, "");
    logLine(log, "[GAME DETAILS]");
    logFact(log, "Title:", gameTitle);
    logFact(log, "Family:", gameFamily);
    logFact(log, "Version:", gameVersion);
    logFact(log, "Directory:", studioFolder);
    logFact(log, "Bit:", "(x64)");
    logLine(log, "");
    logLine(log, "[CODE SUBSYSTEMS]");
    logFact(log, "Language:", languageModuleVersion);
    logFact(log, "Log:", logVersion);
    logLine(log, "");
    logLine(log, "[PATHS]");
    logFact(log, "GameDir:", game.gameDir);
    logFact(log, "UserDir:", game.userDir);
    logFact(log, "SaveTo:", game.saveDir);
    logLine(log, "");
    logLine(log, "[INITIAL SETTINGS]");
    logFact(log, "Language:", game.settings.language);
}

}  // namespace qv
