/*
 * Turns /proc text, environment variables and C library calls into plain values, with an empty
 * string or 0 standing for a fact that could not be learned; the core counts fall back to 1
 * instead. A live reader fetches its text first and hands it to a parser: cpuName to cpuNameFrom,
 * the memory readers to meminfoBytes, localeName to localeFrom. Nothing is cached, so each call
 * asks the machine again. localeName switches the locale of the whole process for a moment, so it
 * must not run while another thread formats numbers or sets the locale.
 */
#include "platform/system_facts.h"

#include "platform/temp_folders.h"

#include <pwd.h>
#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

namespace qv::facts {

namespace {

// Copies the stream buffer to its end instead of asking for a size first, because files under
// /proc report a size of 0. A file that cannot be opened reads as "".
std::string readText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string trimLeft(const std::string& s) {
    auto start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

std::string trimRight(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

std::string cpuNameFrom(const std::string& cpuinfo) {
    // x86 names its processor in "model name"; other machines use one of the later fields.
    static const char* const kFields[] = {"model name", "Hardware", "cpu model", "Processor", "cpu"};
    // One slot per field keeps the order of kFields in charge, not the order of the lines: with
    // "Processor : A" above "model name : B" the result is B.
    std::string found[std::size(kFields)];
    std::istringstream lines(cpuinfo);
    for (std::string line; std::getline(lines, line);) {
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // The name is padded before its colon ("model name\t: X"), so it has to be trimmed to
        // compare equal.
        std::string field = trimRight(line.substr(0, colon));
        for (std::size_t i = 0; i < std::size(kFields); ++i) {
            if (field == kFields[i] && found[i].empty()) found[i] = trimRight(trimLeft(line.substr(colon + 1)));
        }
    }
    for (const std::string& name : found) {
        if (!name.empty()) return name;
    }
    return {};
}

std::uint64_t meminfoBytes(const std::string& meminfo, const std::string& field) {
    std::istringstream lines(meminfo);
    for (std::string line; std::getline(lines, line);) {
        auto colon = line.find(':');
        // The whole name before the colon must match, so asking for "MemTotal" never picks a line
        // whose name merely begins that way.
        if (colon == std::string::npos || line.compare(0, colon, field) != 0 || colon != field.size()) continue;
        std::istringstream value(line.substr(colon + 1));
        std::uint64_t amount = 0;
        std::string unit;
        if (!(value >> amount)) return 0;
        value >> unit;
        // "MemTotal: 16 kB" gives 16 * 1024 = 16384; an amount with no unit is taken as bytes.
        if (unit == "kB") return amount * 1024;
        if (unit == "mB") return amount * 1024 * 1024;
        return amount;
    }
    return 0;
}

int releaseNumber(const std::string& release) {
    int parts[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int p = 0; p < 3; ++p) {
        if (i >= release.size() || !std::isdigit(static_cast<unsigned char>(release[i]))) {
            if (p == 0) return 0;
            break;
        }
        long value = 0;
        while (i < release.size() && std::isdigit(static_cast<unsigned char>(release[i]))) {
            // Holding the value at 999 after every digit stops a long run of digits from
            // overflowing, and keeps a part from spilling into the next one: "5.15.1234" gives
            // 5015999.
            value = std::min(value * 10 + (release[i] - '0'), 999L);
            ++i;
        }
        parts[p] = static_cast<int>(value);
        // Only a dot leads on to another part, so "6.1-rc3" stops after the 1 and gives 6001000.
        if (i < release.size() && release[i] == '.') ++i;
        else break;
    }
    return parts[0] * 1000000 + parts[1] * 1000 + parts[2];
}

std::string localeFrom(const std::string& name) {
    // The cut comes before the test, which is how "C.UTF-8" becomes "C" and then "". A name with
    // neither mark is taken whole.
    std::string base = name.substr(0, name.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return {};
    return base;
}

std::string withSlash(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

std::string executablePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

std::string cpuName() {
    std::string name = cpuNameFrom(readText("/proc/cpuinfo"));
    if (name.empty()) {
        utsname machine{};
        if (::uname(&machine) == 0) name = machine.machine;
    }
    return name;
}

int coresTotal() {
    // sysconf answers -1 when it fails; callers still get at least one core.
    long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

int coresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Process 0 means the caller. The call fails when the kernel's mask is larger than cpu_set_t,
    // and the online count then stands in.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    return coresTotal();
}

std::uint64_t memoryTotal() { return meminfoBytes(readText("/proc/meminfo"), "MemTotal"); }

std::uint64_t memoryFree() {
    // Both fields come from one reading of the file; a MemAvailable of 0 counts as missing.
    std::string text = readText("/proc/meminfo");
    std::uint64_t available = meminfoBytes(text, "MemAvailable");
    return available ? available : meminfoBytes(text, "MemFree");
}

int operatingSystemNumber() {
    utsname name{};
    if (::uname(&name) != 0) return 0;
    return releaseNumber(name.release);
}

std::string localeName() {
    const char* before = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the next setlocale call may overwrite the text that the pointer
    // leads to.
    std::string previous = before ? before : "C";
    const char* set = std::setlocale(LC_ALL, "");
    // A mixed locale reads "LC_CTYPE=...;LC_NUMERIC=..."; the messages part names the language.
    std::string name;
    if (set) {
        const char* messages = std::setlocale(LC_MESSAGES, nullptr);
        name = messages ? messages : set;
    }
    // The program keeps the locale it had (normally "C", which its number formatting relies on).
    std::setlocale(LC_ALL, previous.c_str());
    // The variables are asked only when setlocale failed or gave a mixed name. A plain "C" is an
    // answer in itself and ends as "".
    if (name.empty() || name.find('=') != std::string::npos) {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            name = envValue(var);
            if (!name.empty()) break;
        }
    }
    return localeFrom(name);
}

std::string homeFolder() {
    std::string home = envValue("HOME");
    if (home.empty() || home[0] != '/') {
        home.clear();
        // The strings of the password entry live in this buffer, so the folder is copied out
        // before the buffer goes. An unknown user gives a return of 0 with found still null, hence
        // both tests.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir) {
            home = found->pw_dir;
        }
    }
    return withSlash(home);
}

std::string userDataRoot() {
    std::string data = envValue("XDG_DATA_HOME");
    // A relative path is passed over, since it would depend on the current folder.
    if (!data.empty() && data[0] == '/') return withSlash(data);
    std::string home = homeFolder();
    return home.empty() ? std::string() : home + ".local/share/";
}

std::string makePrivateTempFolder() {
    for (const std::string& base : tempfolders::standardBases()) {
        std::string folder = tempfolders::makeIn(base);
        if (!folder.empty()) return folder;
    }
    return {};
}

void removeTree(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace qv::facts
