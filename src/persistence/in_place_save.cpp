#include "persistence/in_place_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "persistence/pref_syntax.h"
#include "persistence/preferences.h"
#include "persistence/progress.h"
#include "persistence/top_ten.h"
#include "platform/files.h"

namespace qv {
namespace {

std::string& folderSetting() {
    static std::string folder;
    return folder;
}
RewriteStepHook stepHook = nullptr;

bool carryOn(RewriteStep step) { return stepHook == nullptr || stepHook(step); }

// The recovery copy: a header line, the target's path, the text's length and checksum, the text.
constexpr const char* kCopyHeader = "QUARNVALE RECOVERY 1\n";

std::uint64_t checksum(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string copyPathFor(const char* name) {
    const std::string& folder = folderSetting();
    if (folder.empty()) return "";
    return (folder.back() == '/' ? folder : folder + "/") + name + ".recovery";
}

std::string copyText(const std::string& target, const std::string& text) {
    return kCopyHeader + target + "\n" + std::to_string(text.size()) + "\n" + std::to_string(checksum(text)) + "\n" +
           text;
}

// Splits a recovery copy; false when it is not whole.
bool parseCopy(const std::string& copy, std::string& target, std::string& text) {
    const std::string header = kCopyHeader;
    if (copy.compare(0, header.size(), header) != 0) return false;
    std::size_t at = header.size();
    std::string fields[3];
    for (std::string& field : fields) {
        const std::size_t end = copy.find('\n', at);
        if (end == std::string::npos || end == at) return false;
        field = copy.substr(at, end - at);
        at = end + 1;
    }
    for (std::size_t i = 1; i < 3; ++i)
        if (fields[i].find_first_not_of("0123456789") != std::string::npos || fields[i].size() > 20) return false;
    target = fields[0];
    text = copy.substr(at);
    return text.size() == std::stoull(fields[1]) && checksum(text) == std::stoull(fields[2]);
}

bool writeAt(int fd, const char* bytes, std::size_t size, std::size_t offset) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

enum class Outcome { Done, Failed, Stopped };

// The rewrite proper: the new bytes over the old, the cut to length, the flush.
Outcome overwrite(int fd, const std::string& text) {
    const std::size_t half = text.size() / 2;
    if (!writeAt(fd, text.data(), half, 0)) return Outcome::Failed;
    if (!carryOn(RewriteStep::HalfWritten)) return Outcome::Stopped;
    if (!writeAt(fd, text.data() + half, text.size() - half, half)) return Outcome::Failed;
    if (!carryOn(RewriteStep::AllWritten)) return Outcome::Stopped;
    if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0) return Outcome::Failed;
    if (!carryOn(RewriteStep::CutToLength)) return Outcome::Stopped;
    if (::fsync(fd) != 0) return Outcome::Failed;
    if (!carryOn(RewriteStep::Synced)) return Outcome::Stopped;
    return Outcome::Done;
}

Outcome overwriteFile(const std::string& path, const std::string& text, const std::vector<std::uint8_t>* old) {
    // Only a regular file: a FIFO put in its place would hold the game for ever at this open.
    int fd = files::openRegularFileForWriting(path);
    if (fd < 0) return Outcome::Failed;
    Outcome outcome = overwrite(fd, text);
    int error = errno;
    if (outcome == Outcome::Failed && old != nullptr) {
        // Overwriting blocks the file already has needs no new space, so this normally works.
        const auto* bytes = reinterpret_cast<const char*>(old->data());
        if (writeAt(fd, bytes, old->size(), 0) && ::ftruncate(fd, static_cast<off_t>(old->size())) == 0 &&
            ::fsync(fd) == 0)
            outcome = Outcome::Failed;  // back to the old file: the copy is no longer needed
        else
            outcome = Outcome::Stopped;  // neither old nor new: the copy stays for the next start
    }
    ::close(fd);
    errno = error;
    return outcome;
}

}  // namespace

void setRecoveryFolder(const std::string& folder) { folderSetting() = folder; }
const std::string& recoveryFolder() { return folderSetting(); }
void setRewriteStepHook(RewriteStepHook hook) { stepHook = hook; }

std::string recoveryFolderFor(const std::string& saveFolder, const std::string& userFolder) {
    if (!userFolder.empty() && userFolder != saveFolder) return userFolder;
    std::string trimmed = saveFolder;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    return files::folderOf(trimmed);
}

bool rewriteInPlace(const std::string& path, const char* name, const std::string& text) {
    const std::string copyPath = copyPathFor(name);
    std::vector<std::uint8_t> old;
    if (copyPath.empty() || !files::readAll(path, old)) {
        errno = EACCES;
        return false;
    }
    // The copy is written whole or not at all; until it is on the disk the file is not touched.
    const std::string copy = copyText(path, text);
    if (!files::writeAtomic(copyPath, copy.data(), copy.size())) return false;
    if (!carryOn(RewriteStep::CopyStored)) return false;
    const Outcome outcome = overwriteFile(path, text, &old);
    if (outcome == Outcome::Stopped) return false;
    const int error = errno;
    files::removeFile(copyPath);
    if (outcome == Outcome::Done) carryOn(RewriteStep::CopyRemoved);
    errno = error;
    return outcome == Outcome::Done;
}

int finishInterruptedSaves(const std::string& saveFolder) {
    int finished = 0;
    for (const char* name : {kPreferencesFile, kScoresFile, kTopTenFile}) {
        const std::string copyPath = copyPathFor(name);
        if (copyPath.empty()) continue;
        files::removeStaleTemporaries(folderSetting(), std::string(name) + ".recovery");
        if (files::fileSize(copyPath) < 0) continue;
        std::vector<std::uint8_t> bytes;
        std::string target, text;
        const bool whole = files::readAll(copyPath, bytes) &&
                           parseCopy(std::string(bytes.begin(), bytes.end()), target, text);
        if (whole && target != pathInFolder(saveFolder, name)) continue;  // another game folder's
        if (whole) {
            if (overwriteFile(target, text, nullptr) != Outcome::Done) continue;  // tried again next start
            ++finished;
        }
        files::removeFile(copyPath);
    }
    return finished;
}

}  // namespace qv
