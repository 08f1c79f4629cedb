// Ogg Vorbis sounds kept compressed, and the decoder each voice reads them through. A sound is
// checked when it is made (the stream opens and its first packet decodes), so a damaged file is
// refused at load; a voice decodes its sound bit by bit while it plays, so a long music track
// costs its compressed size and nothing more. The compressed bytes are a copy on the heap, or a
// view of the asset pack mapped read-only (file_map.h), kept as long as the sound is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/file_map.h"

namespace qv {

struct OggSound {
    files::FileBytes bytes;           // the whole file
    int channels = 0;                 // 1 or 2
    int sampleRate = 0;               // frames per second of the stream
    std::int64_t frames = 0;          // length in the stream's own frames
};

// Copies the bytes and checks them; null when they are not a playable mono or stereo Vorbis stream.
std::shared_ptr<const OggSound> makeOggSound(const std::uint8_t* bytes, std::size_t size);
// The same for bytes the sound takes over (a view of a file, or a copy).
std::shared_ptr<const OggSound> makeOggSound(files::FileBytes bytes);

// One reader of one sound. Not copyable; the sound must outlive it (voices hold a shared_ptr).
class OggDecoder {
public:
    explicit OggDecoder(std::shared_ptr<const OggSound> sound);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    bool ok() const { return file_ != nullptr; }
    const OggSound& sound() const { return *sound_; }
    // Decodes up to maxFrames frames as stereo floats (mono is copied to both sides) into out
    // (2 * maxFrames floats). Returns the frames written; 0 at the end of the stream or on an
    // error that stops it.
    int read(float* out, int maxFrames);
    // Moves to a frame of the stream (0 = the start); false if the stream cannot seek there.
    bool seek(std::int64_t frame);

private:
    std::shared_ptr<const OggSound> sound_;
    std::size_t offset_ = 0;  // the read position of the memory callbacks
    void* file_ = nullptr;    // OggVorbis_File, kept opaque so that callers need no Vorbis header

    friend struct OggMemoryCallbacks;
    friend std::shared_ptr<const OggSound> makeOggSound(files::FileBytes);
};

}  // namespace qv
