#include "assets/asset_preload.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "assets/catalogue.h"
#include "assets/entry_buffer.h"
#include "assets/pack_archive.h"
#include "audio/sounds.h"

namespace qv {

namespace {

// Enough to hide the work behind start-up's other steps without crowding a shared machine.
constexpr unsigned kMostWorkers = 4;

void work(AssetPreload& preload, Platform& platform, const std::string& packPath) {
    pack::Archive* archive = pack::open(packPath);
    // One buffer per worker, grown to the largest entry it has read and kept from entry to entry:
    // a fresh buffer a picture would make the workers fault pages in and hand them back all the time.
    // Each entry is still read within its own limit.
    EntryBuffer buffer;
    for (;;) {
        const std::size_t i = preload.next.fetch_add(1);
        if (i >= preload.entries.size() || preload.cancelled.load()) break;
        PreloadedEntry& e = preload.entries[i];
        if (e.sound) {
            // A sound plays from a view of the pack's file: its bytes are not read into memory.
            files::FileBytes view;
            e.read = pack::viewEntry(archive, e.name, e.bufferSize, view) > 0;
            if (e.read) e.asset = platform.prepareSound(std::move(view));
        } else {
            const std::int64_t n = readWithin(archive, e.name, e.bufferSize, buffer);
            e.noBuffer = n == kNoMemoryForEntry;
            e.read = n > 0;
            if (e.read) e.asset = platform.preparePicture(buffer.bytes.get(), static_cast<std::size_t>(n));
        }
        const std::lock_guard<std::mutex> guard(preload.lock);
        e.done = true;
        preload.changed.notify_all();
    }
    pack::close(archive);
    const std::lock_guard<std::mutex> guard(preload.lock);
    --preload.running;
    preload.changed.notify_all();
}

}  // namespace

AssetPreload::~AssetPreload() {
    cancelled = true;
    finishPreload(*this);
}

void startPreload(AssetPreload& preload, Platform& platform, const std::string& packPath, bool withSounds) {
    if (withSounds) {
        for (const SoundEntry& s : soundTable) preload.entries.push_back(PreloadedEntry{s.entry, fontSoundBufferSize, true});
    }
    for (const PictureEntry& p : pictureTable) preload.entries.push_back(PreloadedEntry{p.entry, pictureBufferSize, false});
    for (int d = 0; d <= 9; ++d) {
        preload.entries.push_back(PreloadedEntry{"gui_number_" + std::to_string(d) + ".png", pictureBufferSize, false});
    }
    // The cores this process may run on, not the machine's: four workers pinned to one core would
    // only take turns with the loading steps they are meant to run beside.
    const unsigned cores = static_cast<unsigned>(std::max(1, platform.cpuCoresAvailable()));
    const unsigned count = std::min({kMostWorkers, cores, static_cast<unsigned>(preload.entries.size())});
    for (unsigned w = 0; w < count; ++w) {
        {
            const std::lock_guard<std::mutex> guard(preload.lock);
            ++preload.running;
        }
        try {
            preload.workers.emplace_back(work, std::ref(preload), std::ref(platform), packPath);
        } catch (const std::system_error&) {
            // No more threads: the ones started share the work, or the caller does it all.
            const std::lock_guard<std::mutex> guard(preload.lock);
            --preload.running;
            break;
        }
    }
}

void finishPreload(AssetPreload& preload) {
    for (std::thread& t : preload.workers) {
        if (t.joinable()) t.join();
    }
    preload.workers.clear();
}

void cancelPreload(AssetPreload& preload) {
    preload.cancelled = true;
    finishPreload(preload);
}

PreloadedEntry* awaitPreloaded(AssetPreload& preload, const std::string& name) {
    const auto found = std::find_if(preload.entries.begin(), preload.entries.end(),
                                    [&](const PreloadedEntry& e) { return e.name == name; });
    if (found == preload.entries.end()) return nullptr;
    std::unique_lock<std::mutex> guard(preload.lock);
    preload.changed.wait(guard, [&] { return found->done || preload.running == 0; });
    return &*found;
}

}  // namespace qv
