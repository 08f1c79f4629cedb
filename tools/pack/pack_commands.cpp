/*
 * Runs one pack command per call: runPackTool picks the command from the first word and hands it
 * the rest. create gathers and checks its sources first, then builds a temporary archive that it
 * renames into place. The other commands open an archive through OpenArchive, which closes it on
 * return, and walk its listing or load entries by name. extract checks each name with
 * isSafeEntryName before writeInside creates the file, and that order matters. Results go to
 * Io::out and messages to Io::err, and the commands return 0 or 1 as the exit code.
 */
#include "pack_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "assets/pack_archive.h"
#include "assets/pack_builder.h"

namespace fs = std::filesystem;

namespace qv::packtool {

namespace {

constexpr const char* kUsage =
    "usage: quarnvale-pack create [-l LEVEL] [-C DIR] ARCHIVE PATH...\n"
    "       quarnvale-pack list ARCHIVE\n"
    "       quarnvale-pack extract [-C DIR] ARCHIVE [NAME...]\n"
    "       quarnvale-pack cat ARCHIVE NAME\n"
    "       quarnvale-pack verify ARCHIVE\n"
    "\n"
    "create   packs the files into a new ARCHIVE (replacing an old one). A folder adds every file\n"
    "         below it, in sorted order. Names are the paths relative to DIR (default: the current\n"
    "         folder), with \"/\" between the parts. LEVEL 0 to 7 picks blocks of 8 KiB to 768 KiB;\n"
    "         the default, 9 (or any other value), picks 1 MiB blocks. ARCHIVE is taken from the\n"
    "         current folder, not from DIR; an ARCHIVE inside a packed folder is left out.\n"
    "list     one line per entry, in archive order: unpacked size, TAB, stored size, TAB, name.\n"
    "extract  writes the named entries (all of them when no NAME is given) below DIR. Names that\n"
    "         are absolute or have \"..\" parts are refused.\n"
    "cat      writes the entry's bytes to standard output.\n"
    "verify   decodes every entry and names each damaged one.\n"
    "\n"
    "Messages go to standard error; the exit code is 1 when anything failed.\n";

// Both streams belong to the caller and are not closed here.
struct Io {
    std::FILE* out;
    std::FILE* err;
};

// A message on err, prefixed with the program name, one line.
template <typename... Parts>
void say(const Io& io, const Parts&... parts) {
    std::string line = "quarnvale-pack: ";
    (line.append(parts), ...);
    line += '\n';
    std::fputs(line.c_str(), io.err);
}

// Returns 1 so that a command can report and leave in one statement.
int usageError(const Io& io, const std::string& why) {
    say(io, why);
    std::fputs(kUsage, io.err);
    return 1;
}

// Takes "-X VALUE" or "-XVALUE" for the letters in `letters` off the front of args; stops at the
// first word that is not such an option, or after "--".
bool takeOptions(const Io& io, std::vector<std::string>& args, const std::string& letters,
                 std::vector<std::pair<char, std::string>>& options) {
    std::size_t i = 0;
    // A lone "-" has only one character and so counts as an ordinary word. For "-l5 -C data
    // a.pack" the options become (l, 5) and (C, data), and args keeps "a.pack".
    while (i < args.size() && args[i].size() >= 2 && args[i][0] == '-') {
        // The "--" itself is removed too, which lets a following word begin with '-'.
        if (args[i] == "--") {
            ++i;
            break;
        }
        const char letter = args[i][1];
        if (letters.find(letter) == std::string::npos) {
            usageError(io, "unknown option " + args[i]);
            return false;
        }
        if (args[i].size() > 2) {
            options.emplace_back(letter, args[i].substr(2));
            ++i;
        } else if (i + 1 < args.size()) {
            // The next word is taken as the value whatever it looks like, so "-l -C" gives l the
            // value "-C".
            options.emplace_back(letter, args[i + 1]);
            i += 2;
        } else {
            usageError(io, std::string("option -") + letter + " needs a value");
            return false;
        }
    }
    // On success args holds only the plain words; on failure it is left as it was, and the message
    // has already been printed.
    args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

std::string displayName(const std::string& name) { return name.empty() ? std::string("(empty name)") : name; }

// --- create ---------------------------------------------------------------------------------------

struct SourceFile {
    fs::path path;
    std::string name;
};

// The archive name of `full` (already lexically normal) relative to `base`; "" when it is not below it.
std::string nameBelow(const fs::path& full, const fs::path& base) {
    // Works on the text of the paths and does not resolve links. Below "/data", "/data/maps/a.tmx"
    // gives "maps/a.tmx", while "/data2/x" gives "../data2/x" and is rejected by its first part.
    const fs::path rel = full.lexically_relative(base);
    // "." means that full is base itself, which has no name of its own.
    if (rel.empty() || rel == ".") return {};
    const auto first = *rel.begin();
    if (first == "..") return {};
    return rel.generic_string();
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Compares the files themselves rather than their spelling, so a link or another path to the
    // archive also matches. An error, such as an archive that does not exist yet, counts as not
    // the same.
    return fs::equivalent(a, b, ec);
}

// The files one PATH argument stands for, appended to files. False (after a message) when PATH is
// missing, is not below DIR, or a folder cannot be walked.
bool collectSources(const Io& io, const fs::path& dir, const std::string& arg, const fs::path& archive,
                    std::vector<SourceFile>& files) {
    // Both paths are made absolute and normal because nameBelow only compares text: a leftover "."
    // or ".." would give a wrong name.
    const fs::path base = fs::absolute(dir).lexically_normal();
    const fs::path full = (fs::path(arg).is_absolute() ? fs::path(arg) : base / arg).lexically_normal();
    std::error_code ec;
    const fs::file_status status = fs::status(full, ec);
    if (ec || !fs::exists(status)) {
        say(io, arg, ": no such file or folder");
        return false;
    }
    if (fs::is_directory(status)) {
        std::vector<SourceFile> found;
        // If the folder cannot be opened, the iterator is already at its end and ec is set, so the
        // loop is skipped and the error is reported below it. Links to folders are not followed by
        // default.
        fs::recursive_directory_iterator it(full, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // A separate error code, so one entry that cannot be examined is passed over without
            // ending the walk through ec.
            std::error_code fileEc;
            // Folders get no entry of their own, so an empty one leaves no trace in the archive.
            if (!it->is_regular_file(fileEc)) continue;
            const fs::path p = it->path().lexically_normal();
            if (sameFile(p, archive)) continue;  // an archive written into the folder it packs
            const std::string name = nameBelow(p, base);
            if (name.empty()) {
                say(io, p.string(), ": not below ", base.string());
                return false;
            }
            found.push_back({p, name});
        }
        if (ec) {
            say(io, arg, ": cannot read the folder (", ec.message(), ")");
            return false;
        }
        // A folder walk has no fixed order, so sorting keeps the archive's order repeatable. Names
        // compare by byte: "a.txt" comes before "a/b" because '.' is lower than '/'. The sort
        // covers this PATH only; the order of the arguments stays.
        std::sort(found.begin(), found.end(), [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
        files.insert(files.end(), found.begin(), found.end());
        return true;
    }
    if (!fs::is_regular_file(status)) {
        say(io, arg, ": not a file or folder");
        return false;
    }
    const std::string name = nameBelow(full, base);
    if (name.empty()) {
        say(io, arg, ": not below ", base.string());
        return false;
    }
    files.push_back({full, name});
    return true;
}

int create(const Io& io, std::vector<std::string> args) {
    std::vector<std::pair<char, std::string>> options;
    if (!takeOptions(io, args, "lC", options)) return 1;
    int level = 9;
    fs::path dir = ".";
    // A repeated option overrides the earlier one.
    for (const auto& [letter, value] : options) {
        if (letter == 'C') {
            dir = value;
            continue;
        }
        const char* end = value.data() + value.size();
        const auto [ptr, ec] = std::from_chars(value.data(), end, level);
        // ptr has to reach the end, so "5x" is refused although its 5 converts. An empty value or
        // one too large for int sets ec.
        if (ec != std::errc() || ptr != end) return usageError(io, "the level must be a whole number, not \"" + value + "\"");
    }
    if (args.empty()) return usageError(io, "create needs an archive name");
    const fs::path archive = args[0];
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        say(io, dir.string(), ": no such folder");
        return 1;
    }

    std::vector<SourceFile> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // All sources are collected before the builder is made, so a wrong PATH ends the command
        // with nothing written.
        if (!collectSources(io, dir, args[i], archive, files)) return 1;
    }
    std::set<std::string> names;
    std::vector<SourceFile> unique;
    for (SourceFile& f : files) {
        if (f.name.size() > pack::kMaxNameLength) {
            say(io, f.name.substr(0, 60), "...: name longer than 32,767 bytes");
            return 1;
        }
        // The first file with a name wins. Packing both "maps" and "maps/a.tmx" gives a.tmx one
        // entry and a message, not a failure.
        if (!names.insert(f.name).second) {
            say(io, f.name, ": given more than once, packed once");
            continue;
        }
        unique.push_back(std::move(f));
    }

    // Written beside the archive and renamed over it at the end, so a failure never leaves half an
    // archive under the real name.
    const std::string partial = archive.string() + ".partial";
    // From here on the steps record failure in ok instead of returning, because the builder still
    // has to be closed and the partial file removed.
    pack::Builder* builder = pack::create(partial, level);
    if (builder == nullptr) {
        say(io, partial, ": cannot create");
        return 1;
    }
    bool ok = true;
    for (const SourceFile& f : unique) {
        if (!pack::addFile(builder, f.path.string(), f.name)) {
            say(io, f.path.string(), ": cannot read or pack");
            ok = false;
            break;
        }
    }
    // close() stands first so that it runs even after a failed addFile; with ok first, the short
    // circuit would skip it. Testing ok afterwards avoids a second message for the same failure.
    if (!pack::close(builder) && ok) {
        say(io, partial, ": write failed");
        ok = false;
    }
    if (ok) {
        // The partial file lies in the archive's own folder, so the rename normally stays within
        // one file system and replaces an old archive in one step.
        fs::rename(partial, archive, ec);
        if (ec) {
            say(io, archive.string(), ": cannot write (", ec.message(), ")");
            ok = false;
        }
    }
    // The result of the removal is ignored, as the exit code is already 1.
    if (!ok) fs::remove(partial, ec);
    return ok ? 0 : 1;
}

// --- reading commands -----------------------------------------------------------------------------

struct OpenArchive {
    pack::Archive* archive = nullptr;
    ~OpenArchive() { pack::close(archive); }
};

// On false the message is already printed, so callers just return 1.
bool openArchive(const Io& io, const std::string& path, OpenArchive& a) {
    a.archive = pack::open(path);
    if (a.archive == nullptr) say(io, path, ": cannot open, or not a pack archive");
    return a.archive != nullptr;
}

// After a listing: a message when the index walk stopped before the end of the file.
bool reportCutIndex(const Io& io, const std::string& path, pack::Archive* archive) {
    if (pack::indexIsWhole(archive)) return true;
    say(io, path, ": damaged or cut off after the entries listed");
    return false;
}

int list(const Io& io, const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError(io, "list takes one archive");
    OpenArchive a;
    if (!openArchive(io, args[0], a)) return 1;
    pack::beginListing(a.archive);
    // Entries are printed as they are met, so a damaged index still gives the lines before the
    // damage, followed by a message and exit code 1.
    while (pack::nextEntry(a.archive)) {
        std::fprintf(io.out, "%lld\t%lld\t%s\n", static_cast<long long>(pack::entrySize(a.archive, 0)),
                     static_cast<long long>(pack::entrySize(a.archive, 1)), pack::entryName(a.archive).c_str());
    }
    return reportCutIndex(io, args[0], a.archive) ? 0 : 1;
}

int cat(const Io& io, const std::vector<std::string>& args) {
    if (args.size() != 2) return usageError(io, "cat takes an archive and one name");
    if (args[1].empty()) return usageError(io, "cat needs a name");
    OpenArchive a;
    if (!openArchive(io, args[0], a)) return 1;
    std::vector<std::uint8_t> bytes;
    // The entry is loaded whole before any output, so a damaged one writes nothing to out.
    if (pack::loadEntry(a.archive, args[1], bytes) < 0) {
        say(io, args[1], ": not in the archive, or damaged");
        return 1;
    }
    // An empty entry skips fwrite, as the data pointer of an empty vector may be null, and still
    // succeeds.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), io.out) != bytes.size()) {
        say(io, "cannot write to standard output");
        return 1;
    }
    // Output may still sit in the stream's buffer; flushing here lets a late write error reach the
    // exit code.
    return std::fflush(io.out) == 0 ? 0 : 1;
}

int verify(const Io& io, const std::vector<std::string>& args) {
    if (args.size() != 1) return usageError(io, "verify takes one archive");
    OpenArchive a;
    if (!openArchive(io, args[0], a)) return 1;
    std::size_t count = 0;
    std::size_t damaged = 0;
    std::vector<std::uint8_t> bytes;
    pack::beginListing(a.archive);
    // Every entry by its place in the listing, so a later duplicate of a name is checked too.
    while (pack::nextEntry(a.archive)) {
        ++count;
        // A damaged entry is counted and the walk goes on, so one run names all the damaged
        // entries it reaches.
        if (pack::loadEntry(a.archive, "", bytes) < 0) {
            say(io, displayName(pack::entryName(a.archive)), ": damaged");
            ++damaged;
        }
    }
    // Called before the results are combined, so that a cut index is reported even when entries
    // were damaged as well.
    const bool whole = reportCutIndex(io, args[0], a.archive);
    if (damaged == 0 && whole) std::fprintf(io.out, "%zu entries, all sound\n", count);
    return damaged == 0 && whole ? 0 : 1;
}

// Writes an entry below dir without ever following a link: each folder of the name is opened
// with O_NOFOLLOW from the one before (made when missing), so no link, whether found there or
// slipped in while we write, can lead outside; and the file itself is made new (an old one is
// removed first), so nothing is written through a symbolic or hard link to a file elsewhere.
// The archive never holds links, so anything of the kind was put there by someone else.
enum class Written { Ok, ThroughLink, Failed };

// Expects a name that isSafeEntryName accepted: that gives at least one part and no "..", which
// O_NOFOLLOW would not stop. For "maps/a.tmx" it opens dir, makes and opens "maps" from there,
// then creates "a.tmx" inside it. Only the current folder's descriptor stays open, in at.
Written writeInside(const fs::path& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // No O_NOFOLLOW here, so the target folder chosen by the caller may itself be a link.
    int at = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) return Written::Failed;
    std::vector<std::string> parts;
    for (const auto& part : fs::path(name)) parts.push_back(part.string());
    Written result = Written::Ok;
    for (std::size_t i = 0; i + 1 < parts.size() && result == Written::Ok; ++i) {
        ::mkdirat(at, parts[i].c_str(), 0755);
        // The result of mkdirat is not needed: a folder that already exists is normal, and any
        // other trouble makes this open fail.
        const int next = ::openat(at, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            struct stat st {};
            // The open has failed already; this only tells a link from other causes, such as a
            // plain file in the way, so that the message fits.
            result = ::fstatat(at, parts[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
                         ? Written::ThroughLink
                         : Written::Failed;
        }
        ::close(at);
        // May store -1. The loop then ends because result is no longer Ok, and the check below
        // avoids closing an invalid descriptor.
        at = next;
    }
    if (result != Written::Ok) {
        if (at >= 0) ::close(at);
        return result;
    }
    const char* last = parts.back().c_str();
    struct stat st {};
    if (::fstatat(at, last, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        // A link in the last place is reported and left alone, and a folder is never replaced. Any
        // other existing file is unlinked, so its old contents are gone even if the write then
        // fails.
        if (S_ISLNK(st.st_mode)) result = Written::ThroughLink;
        else if (S_ISDIR(st.st_mode) || ::unlinkat(at, last, 0) != 0) result = Written::Failed;
    }
    if (result == Written::Ok) {
        // O_EXCL makes the open fail if something took the name after the unlink.
        const int fd = ::openat(at, last, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            result = Written::Failed;
        } else {
            std::size_t done = 0;
            // write() may accept fewer bytes than asked for, hence the loop. An empty entry skips
            // it and leaves an empty file.
            while (done < bytes.size()) {
                const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            // Closed before done is examined, so the descriptor is released after a short write
            // too. close() can itself report a delayed write error.
            const bool closed = ::close(fd) == 0;
            if (done != bytes.size() || !closed) {
                ::unlinkat(at, last, 0);
                result = Written::Failed;
            }
        }
    }
    ::close(at);
    return result;
}

int extract(const Io& io, std::vector<std::string> args) {
    std::vector<std::pair<char, std::string>> options;
    if (!takeOptions(io, args, "C", options)) return 1;
    fs::path dir = ".";
    // "C" is the only letter accepted above, so the letter needs no test; the last value wins.
    for (const auto& option : options) dir = option.second;
    if (args.empty()) return usageError(io, "extract needs an archive");
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        say(io, dir.string(), ": no such folder");
        return 1;
    }
    OpenArchive a;
    if (!openArchive(io, args[0], a)) return 1;

    bool ok = true;
    std::vector<std::string> wanted(args.begin() + 1, args.end());
    const bool all = wanted.empty();
    if (all) {
        pack::beginListing(a.archive);
        std::set<std::string> seen;
        while (pack::nextEntry(a.archive)) {
            // With entries a, b, a the list becomes a, b.
            std::string name = pack::entryName(a.archive);
            // The first entry of a name is the one a lookup finds; later ones are not written over it.
            if (seen.insert(name).second) wanted.push_back(std::move(name));
        }
        // A cut index makes the exit code 1, but the entries found before the cut are still
        // extracted.
        ok = reportCutIndex(io, args[0], a.archive);
    }
    for (const std::string& name : wanted) {
        // Applies to names typed by the user as well as to those read from the archive. A refused
        // name does not stop the others.
        if (!isSafeEntryName(name)) {
            say(io, displayName(name), ": refused, the name is absolute or leaves the folder");
            ok = false;
            continue;
        }
        std::vector<std::uint8_t> bytes;
        if (pack::loadEntry(a.archive, name, bytes) < 0) {
            // With all set, the name came from the listing itself, so "not in the archive" cannot
            // be the reason.
            say(io, name, all ? ": damaged" : ": not in the archive or damaged");
            ok = false;
            continue;
        }
        const Written written = writeInside(dir, name, bytes);
        if (written == Written::ThroughLink) {
            say(io, name, ": refused, its path runs through a symbolic link");
            ok = false;
        } else if (written == Written::Failed) {
            say(io, name, ": cannot be written");
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

}  // namespace

bool isSafeEntryName(const std::string& name) {
    // A NUL would end the name early once it is passed on through c_str(). Backslashes are refused
    // as well, wherever they stand.
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Parts are compared whole, so "..a" passes while "maps/../x" fails at its second part.
        // "/etc/x", "a//b" and "a/" each contain an empty part, which rules out absolute names
        // without a separate test.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

int runPackTool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const Io io{out, err};
    if (args.empty()) return usageError(io, "no command given");
    const std::string& command = args[0];
    // "--help" counts anywhere on the line, even after a command, while "-h" and "help" count only
    // as the first word.
    if (command == "--help" || command == "-h" || command == "help" ||
        std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::fputs(kUsage, out);
        return 0;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        // create and extract take their own copy of the words because takeOptions removes options
        // from it.
        if (command == "create") return create(io, std::move(rest));
        if (command == "list") return list(io, rest);
        if (command == "extract") return extract(io, std::move(rest));
        if (command == "cat") return cat(io, rest);
        if (command == "verify") return verify(io, rest);
    } catch (const std::exception& e) {
        // Some calls here, such as fs::absolute without an error code, can throw; the exception
        // becomes a message and exit code 1.
        say(io, e.what());
        return 1;
    }
    return usageError(io, "unknown command \"" + command + "\"");
}

}  // namespace qv::packtool
