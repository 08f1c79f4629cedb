// What the machine tells about itself (for the run log's system report and the language choice),
// and the folders of the user. The readers take the live machine; the parsers beside them take the
// text of /proc files or the value of a variable, so they can be tried on any input.
#pragma once

#include <cstdint>
#include <string>

namespace qv::facts {

// ---- parsers ------------------------------------------------------------------------------------
// The processor's name in /proc/cpuinfo text: the first "model name" (x86), else the first of
// "Hardware", "cpu model", "Processor" or "cpu" that other machines give; blanks around it removed,
// "" if none.
std::string cpuNameFrom(const std::string& cpuinfo);
// A field of /proc/meminfo text ("MemTotal", "MemAvailable", ...) in bytes; 0 when missing.
std::uint64_t meminfoBytes(const std::string& meminfo, const std::string& field);
// A stable number for a kernel release: "6.1.0-18-amd64" -> 6 * 1,000,000 + 1 * 1,000 + 0 =
// 6001000. Parts past 999 are held at 999; 0 when the text starts with no number.
int releaseNumber(const std::string& release);
// The language and country of a locale name: "en_GB.UTF-8" -> "en_GB", "de_DE@euro" -> "de_DE";
// "" for "", "C", "POSIX" and names starting with "C.".
std::string localeFrom(const std::string& name);
// A folder path ending in "/" ("" stays "").
std::string withSlash(const std::string& folder);

// ---- the live machine -----------------------------------------------------------------------------
std::string executablePath();   // /proc/self/exe, "" if it cannot be read
std::string cpuName();         // cpuNameFrom /proc/cpuinfo, else the machine type ("aarch64")
int coresTotal();               // logical processors online
int coresAvailable();           // logical processors this process may run on
std::uint64_t memoryTotal();
std::uint64_t memoryFree();     // what can be had without swapping (MemAvailable, else MemFree)
int operatingSystemNumber();    // releaseNumber of the running kernel
std::string localeName();       // of the process locale, after setlocale(LC_ALL, "")
std::string homeFolder();       // $HOME, else the password database; ending in "/"
std::string userDataRoot();     // $XDG_DATA_HOME when absolute, else home + ".local/share/"
// A new private folder (mode 0700) under $TMPDIR, else /tmp, ending in "/"; "" on failure.
std::string makePrivateTempFolder();
// Removes a folder made by makePrivateTempFolder with everything in it.
void removeTree(const std::string& folder);

}  // namespace qv::facts
