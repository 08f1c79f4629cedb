// Read-only views of a range of an open file: a shared mapping of its pages where the system gives
// one, otherwise (or when mapping is turned off) a copy read into memory. Either way the caller
// sees the same bytes. A mapping costs no heap, and only the pages actually read count towards
// the game's memory, and only while the system does not need them back.
//
// The file under a mapping may change while the game runs. Replacing it (a new file renamed over
// the old one, which is how installs and updates write files) changes nothing: the mapping keeps
// the old file's bytes. A file truncated in place would make a read past its new end stop the
// process (SIGBUS); a guard turns every such fault inside a live view into zero bytes instead, so
// a sound whose file was cut reads as damaged data (and stops), never as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qv::files {

class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool mapped() const { return mapBase_ != nullptr; }
    // Replaces what it holds by size bytes of memory of its own (not cleared) for the caller to
    // fill; nullptr (and left empty) when there is no memory for them.
    std::uint8_t* allocate(std::size_t size);
    void reset();

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    void* mapBase_ = nullptr;  // the mapped pages (from the page that holds the first byte)
    std::size_t mapLength_ = 0;
    std::unique_ptr<std::uint8_t[]> owned_;

    friend bool viewFileRange(int, std::uint64_t, std::uint64_t, FileBytes&, std::string*);
};

// Views size bytes at offset of the open regular file descriptor fd (the descriptor may be closed
// afterwards; the view stays valid). Checks the range against the file's size as it is now, then
// maps it; when the mapping is refused, reads the bytes instead. False (out left empty, error
// saying why when given) when the range does not lie inside the file, the file cannot be read, or
// memory runs out. An empty range gives an empty view.
bool viewFileRange(int fd, std::uint64_t offset, std::uint64_t size, FileBytes& out, std::string* error = nullptr);

// Tests and benches: false makes every view a copy read into memory (what a system that refuses
// the mapping gets). True again by default.
void setMappingAllowed(bool allowed);

}  // namespace qv::files
