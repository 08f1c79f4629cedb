// The sounds and pictures of the asset pack, read and made ready on worker threads ahead of their
// loading steps: checking the sounds and decoding the pictures is most of start-up's work and none
// of it depends on the game. The loading steps then take the results in their own order, making
// the numbered objects, writing the run log and meeting any failure exactly where loading one by
// one would have met it; nothing a worker finds is reported by the worker itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace qv {

struct PreloadedEntry {
    std::string name;
    std::int64_t bufferSize = 0;  // the entry's read limit; larger entries count as missing
    bool sound = false;           // checked as a sound, otherwise decoded as a picture
    bool done = false;            // a worker took it; otherwise the loading step does it itself
    bool noBuffer = false;        // its read buffer could not be allocated
    bool read = false;            // the read returned at least one byte
    PreparedAsset asset;          // made from the bytes read (made is null when they were unusable)
};

struct AssetPreload {
    std::vector<PreloadedEntry> entries;  // the sounds in loading order, then the pictures
    std::vector<std::thread> workers;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> cancelled{false};
    std::mutex lock;                  // guards every entry's `done` and `running`
    std::condition_variable changed;  // an entry is done or a worker has stopped
    unsigned running = 0;

    AssetPreload() = default;
    AssetPreload(const AssetPreload&) = delete;
    AssetPreload& operator=(const AssetPreload&) = delete;
    ~AssetPreload();  // cancels what has not started and waits for the rest
};

// Starts the workers on the pack at packPath: every sound of the sound table (when withSounds),
// then every picture but the splash, in loading order. As many workers as the process has cores
// to run on (platform.cpuCoresAvailable()), at most four.
void startPreload(AssetPreload& preload, Platform& platform, const std::string& packPath, bool withSounds);
// Waits for every worker.
void finishPreload(AssetPreload& preload);
// Lets no worker take a further entry and waits for those at work: after it, start-up runs on one
// thread again (the fatal paths call it before their message box). Entries no worker finished are
// left to the loading steps.
void cancelPreload(AssetPreload& preload);
// The entry of this name once a worker is done with it, or once no worker is left to take it
// (then `done` is false and the caller does the work); null when no entry has that name.
PreloadedEntry* awaitPreloaded(AssetPreload& preload, const std::string& name);

}  // namespace qv
