#include "platform/file_map.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

namespace qv::files {

namespace {

std::atomic<bool> mappingAllowed{true};

// ---- the guard against files cut under their mappings --------------------------------------
// Every live mapping has a slot here. The handler only reads the slots (with atomics, nothing
// else is safe in a signal handler); a slot is filled before its view is handed out and emptied
// before its pages are unmapped. A fault inside a live mapping can only come from a reader who
// holds the view, so the view cannot be unmapped while its fault is handled.
struct GuardSlot {
    std::atomic<bool> claimed{false};
    std::atomic<std::uintptr_t> begin{0};  // 0 while the slot is being filled or emptied
    std::atomic<std::size_t> length{0};
};

// Far more than the game keeps at once (a view per sound); past it a view is read instead.
constexpr std::size_t kGuardSlots = 512;
GuardSlot guardSlots[kGuardSlots];
struct sigaction previousBusAction {};
std::uintptr_t pageSize = 4096;
bool guardInstalled = false;

// A read past the end of a mapped file that shrank: the pages from the one that faulted to the end
// of the view become zero pages, and the read is tried again and finds zeros. Faults anywhere else
// go where they went before the guard was installed.
void onBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardSlot& slot : guardSlots) {
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin) continue;
        const std::size_t length = slot.length.load(std::memory_order_relaxed);
        if (address - begin >= length) continue;
        const std::uintptr_t page = address & ~(pageSize - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(page), begin + length - page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) return;
        break;
    }
    if ((previousBusAction.sa_flags & SA_SIGINFO) != 0 && previousBusAction.sa_sigaction != nullptr) {
        previousBusAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
        previousBusAction.sa_handler(signal);
        return;
    }
    // No one else handles it: the faulting access runs again and ends the process as it would have
    // without the guard.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
}

bool installGuard() {
    static std::once_flag once;
    std::call_once(once, [] {
        const long page = ::sysconf(_SC_PAGESIZE);
        if (page <= 0 || (page & (page - 1)) != 0) return;
        pageSize = static_cast<std::uintptr_t>(page);
        struct sigaction action {};
        action.sa_sigaction = &onBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        guardInstalled = ::sigaction(SIGBUS, &action, &previousBusAction) == 0;
    });
    return guardInstalled;
}

GuardSlot* guard(void* base, std::size_t length) {
    for (GuardSlot& slot : guardSlots) {
        bool expected = false;
        if (!slot.claimed.compare_exchange_strong(expected, true, std::memory_order_acq_rel)) continue;
        slot.length.store(length, std::memory_order_relaxed);
        slot.begin.store(reinterpret_cast<std::uintptr_t>(base), std::memory_order_release);
        return &slot;
    }
    return nullptr;
}

void unguard(void* base) {
    const auto begin = reinterpret_cast<std::uintptr_t>(base);
    for (GuardSlot& slot : guardSlots) {
        if (slot.begin.load(std::memory_order_acquire) != begin) continue;
        slot.begin.store(0, std::memory_order_release);
        slot.length.store(0, std::memory_order_relaxed);
        slot.claimed.store(false, std::memory_order_release);
        return;
    }
}

bool fail(std::string* error, const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
}

}  // namespace

FileBytes::~FileBytes() { reset(); }

FileBytes::FileBytes(FileBytes&& other) noexcept { *this = std::move(other); }

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this == &other) return *this;
    reset();
    data_ = other.data_;
    size_ = other.size_;
    mapBase_ = other.mapBase_;
    mapLength_ = other.mapLength_;
    owned_ = std::move(other.owned_);
    other.data_ = nullptr;
    other.size_ = 0;
    other.mapBase_ = nullptr;
    other.mapLength_ = 0;
    return *this;
}

std::uint8_t* FileBytes::allocate(std::size_t size) {
    reset();
    owned_.reset(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
    if (!owned_) return nullptr;
    data_ = owned_.get();
    size_ = size;
    return owned_.get();
}

void FileBytes::reset() {
    if (mapBase_ != nullptr) {
        unguard(mapBase_);
        ::munmap(mapBase_, mapLength_);
    }
    owned_.reset();
    data_ = nullptr;
    size_ = 0;
    mapBase_ = nullptr;
    mapLength_ = 0;
}

bool viewFileRange(int fd, std::uint64_t offset, std::uint64_t size, FileBytes& out, std::string* error) {
    out.reset();
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(error, std::string("cannot look at the file: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(error, "not a regular file");
    const auto fileSize = static_cast<std::uint64_t>(st.st_size);
    if (offset > fileSize || size > fileSize - offset) {
        return fail(error, "bytes " + std::to_string(offset) + " to " + std::to_string(offset + size) +
                               " lie past the end of the file (" + std::to_string(fileSize) + " bytes)");
    }
    if (size == 0) return true;
    if (size > std::numeric_limits<std::size_t>::max() - pageSize ||
        offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        return fail(error, "the range is too large for memory");
    }
    const auto length = static_cast<std::size_t>(size);

    if (mappingAllowed.load() && installGuard()) {
        const std::uint64_t first = offset & ~static_cast<std::uint64_t>(pageSize - 1);
        const auto lead = static_cast<std::size_t>(offset - first);
        void* base = ::mmap(nullptr, lead + length, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(first));
        if (base != MAP_FAILED) {
            if (guard(base, lead + length) != nullptr) {
                // The file's pages are read ahead into the system's cache (they do not count as the
                // game's memory until read), so a voice reading on the audio thread later finds
                // them there instead of waiting for the disk.
                ::madvise(base, lead + length, MADV_WILLNEED);
                out.mapBase_ = base;
                out.mapLength_ = lead + length;
                out.data_ = static_cast<const std::uint8_t*>(base) + lead;
                out.size_ = length;
                return true;
            }
            ::munmap(base, lead + length);  // unguarded pages are not handed out: read instead
        }
    }

    std::uint8_t* target = out.allocate(length);
    if (target == nullptr) return fail(error, "no memory for " + std::to_string(size) + " bytes");
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, target + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            const std::string why = got < 0 ? std::string("a read failed: ") + std::strerror(errno)
                                             : "the file ended after " + std::to_string(done) + " of " +
                                                   std::to_string(size) + " bytes";
            out.reset();
            return fail(error, why);
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

void setMappingAllowed(bool allowed) { mappingAllowed.store(allowed); }

}  // namespace qv::files
