/*
 * Feeds compressed Vorbis data held in memory to libvorbisfile and hands back stereo float frames.
 * A decoder passes itself as the library's data source, so the callbacks find both the shared
 * bytes and that decoder's own offset through one pointer. Building a sound runs a temporary
 * decoder over the bytes first, and the format fields are filled in only once every check has
 * passed. From then on the sound is shared as const, which lets many decoders read it at once.
 */
#include "platform/ogg_sound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace qv {

// libvorbisfile reads through these, so a decoder walks the sound's bytes in memory with a read
// position of its own and several voices of one sound never disturb each other.
struct OggMemoryCallbacks {
    static std::size_t read(void* target, std::size_t size, std::size_t count, void* source) {
        auto* decoder = static_cast<OggDecoder*>(source);
        const auto& bytes = decoder->sound_->bytes;
        if (size == 0 || decoder->offset_ >= bytes.size()) return 0;
        // Only whole items are handed over: with size 1, count 8500 and 300 bytes left, this gives
        // 300, and the next call returns 0 as end of data.
        std::size_t items = std::min(count, (bytes.size() - decoder->offset_) / size);
        std::memcpy(target, bytes.data() + decoder->offset_, items * size);
        decoder->offset_ += items * size;
        return items;
    }

    static int seek(void* source, ogg_int64_t offset, int whence) {
        auto* decoder = static_cast<OggDecoder*>(source);
        auto length = static_cast<ogg_int64_t>(decoder->sound_->bytes.size());
        ogg_int64_t base = 0;
        if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(decoder->offset_);
        else if (whence == SEEK_END) base = length;
        else if (whence != SEEK_SET) return -1;
        ogg_int64_t target = base + offset;
        // The end itself is a valid target, since the library seeks there to learn the length: for
        // 1000 bytes, SEEK_END with 0 gives 1000, while 1 gives 1001 and is refused with the
        // offset unchanged.
        if (target < 0 || target > length) return -1;
        decoder->offset_ = static_cast<std::size_t>(target);
        return 0;
    }

    static long tell(void* source) { return static_cast<long>(static_cast<OggDecoder*>(source)->offset_); }
};

namespace {

OggVorbis_File* vorbisFile(void* file) { return static_cast<OggVorbis_File*>(file); }

constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 192000;

}  // namespace

// On any failure file_ stays null, which ok() reports and which makes read and seek give 0 and
// false.
OggDecoder::OggDecoder(std::shared_ptr<const OggSound> sound) : sound_(std::move(sound)) {
    if (!sound_ || sound_->bytes.empty()) return;
    ov_callbacks callbacks{};
    callbacks.read_func = &OggMemoryCallbacks::read;
    callbacks.seek_func = &OggMemoryCallbacks::seek;
    callbacks.close_func = nullptr;  // the bytes belong to the sound
    callbacks.tell_func = &OggMemoryCallbacks::tell;
    auto* file = new OggVorbis_File{};
    if (ov_open_callbacks(this, file, nullptr, 0, callbacks) != 0) {
        delete file;  // a failed open has already cleared what it made
        return;
    }
    file_ = file;
}

OggDecoder::~OggDecoder() {
    if (file_) {
        // Must run before the delete, as it frees what the library allocated inside the struct.
        ov_clear(vorbisFile(file_));
        delete vorbisFile(file_);
    }
}

// Returns after the first block that yields frames, often fewer than maxFrames, so a caller
// wanting a full buffer must call again until it gets 0.
int OggDecoder::read(float* out, int maxFrames) {
    if (!file_) return 0;
    int written = 0;
    // A hole (a lost page) is skipped over; any other error ends the stream as if it were over.
    for (int holes = 0; written == 0 && holes < 8;) {
        float** pcm = nullptr;
        int link = 0;
        long got = ov_read_float(vorbisFile(file_), &pcm, maxFrames, &link);
        if (got == OV_HOLE) {
            ++holes;
            continue;
        }
        if (got <= 0) return 0;
        // Asks about the link just decoded, because chained streams may change channel count;
        // pcm[1] exists only with two channels.
        const vorbis_info* info = ov_info(vorbisFile(file_), link);
        int channels = info ? info->channels : 1;
        const float* left = pcm[0];
        const float* right = channels >= 2 ? pcm[1] : pcm[0];
        for (long i = 0; i < got; ++i) {
            out[2 * i] = left[i];
            out[2 * i + 1] = right[i];
        }
        written = static_cast<int>(got);
    }
    return written;
}

bool OggDecoder::seek(std::int64_t frame) {
    if (!file_) return false;
    return ov_pcm_seek(vorbisFile(file_), frame) == 0;
}

std::shared_ptr<const OggSound> makeOggSound(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size == 0) return nullptr;
    files::FileBytes copy;
    std::uint8_t* target = copy.allocate(size);
    if (target == nullptr) return nullptr;
    std::memcpy(target, bytes, size);
    return makeOggSound(std::move(copy));
}

std::shared_ptr<const OggSound> makeOggSound(files::FileBytes bytes) {
    if (bytes.empty()) return nullptr;
    auto sound = std::make_shared<OggSound>();
    sound->bytes = std::move(bytes);

    // Shares ownership of the sound, whose fields are still at their defaults here; info points
    // into this decoder, so it must outlive the reads below.
    OggDecoder check(sound);
    if (!check.ok()) return nullptr;
    auto* file = vorbisFile(check.file_);
    const vorbis_info* info = ov_info(file, -1);
    if (!info || info->channels < 1 || info->channels > 2) return nullptr;
    if (info->rate < kLowestRate || info->rate > kHighestRate) return nullptr;
    ogg_int64_t frames = ov_pcm_total(file, -1);
    if (frames <= 0) return nullptr;
    // The headers can be whole while the audio behind them is not: decode the first packet too.
    float first[2 * 256];
    if (check.read(first, 256) <= 0) return nullptr;

    sound->channels = info->channels;
    sound->sampleRate = static_cast<int>(info->rate);
    sound->frames = frames;
    return sound;
}

}  // namespace qv
