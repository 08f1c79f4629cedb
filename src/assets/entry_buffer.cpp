/*
 * Checks an entry's unpacked size against the limit before allocating, so an oversized entry costs
 * no memory.
 */
#include "assets/entry_buffer.h"

#include <new>

namespace qv {

bool reserveEntryBuffer(EntryBuffer& buffer, std::int64_t need) {
    if (need < 1) need = 1;  // an empty entry still has somewhere to be read to
    if (buffer.capacity >= need) return true;
    // Freed before the new request, so old and new blocks never coexist; the old bytes are lost,
    // and capacity 0 already holds if allocation fails.
    buffer.bytes.reset();
    buffer.capacity = 0;
    buffer.bytes.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(need)]);
    if (!buffer.bytes) return false;
    buffer.capacity = need;
    return true;
}

std::int64_t readWithin(pack::Archive* archive, const std::string& name, std::int64_t limit, EntryBuffer& buffer) {
    const std::int64_t size = pack::unpackedSize(archive, name);
    if (size < 0 || size > limit) return -1;
    if (!reserveEntryBuffer(buffer, size)) return kNoMemoryForEntry;
    // Capacity can exceed size: a 200-byte entry read after a 500-byte one passes 500, so only the
    // returned count marks its end.
    return pack::readEntry(archive, name, buffer.bytes.get(), buffer.capacity);
}

}  // namespace qv
