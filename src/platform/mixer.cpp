#include "platform/mixer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qv {

namespace {

constexpr int kChunkFrames = 1024;  // decoded at a time per voice
// Gaps longer than this (in output frames) are crossed by seeking instead of decoding.
constexpr std::int64_t kSeekBeyond = kMixRate;

float gainOf(int volume) { return static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f; }

}  // namespace

// Converts the stream to 44,100 Hz by linear interpolation between the frame under the play
// position (current) and the one after it (next); phase is how far between them we are.
struct Voice {
    int handle = 0;
    int sound = 0;
    bool loop = false;
    SoundStatus status = SoundStatus::Playing;
    float gain = 1.0f;
    std::unique_ptr<OggDecoder> decoder;
    double step = 1.0;  // stream frames per output frame

    std::vector<float> chunk = std::vector<float>(2 * kChunkFrames);
    int chunkFrames = 0;
    int chunkPos = 0;
    std::int64_t streamPos = 0;  // stream frame that pull hands out next
    float current[2] = {0, 0};
    float next[2] = {0, 0};
    std::int64_t currentPos = 0;
    std::int64_t nextPos = 0;
    bool hasNext = false;
    double phase = 0.0;

    // The next frame of the stream, back at the start for a looped voice; false at the end.
    bool pull(float frame[2], std::int64_t& framePos) {
        if (chunkPos >= chunkFrames) {
            chunkPos = 0;
            chunkFrames = decoder->read(chunk.data(), kChunkFrames);
            if (chunkFrames == 0) {
                // A looped voice goes straight on with the first frame: no silence at the seam.
                if (!loop || !decoder->seek(0)) return false;
                streamPos = 0;
                chunkFrames = decoder->read(chunk.data(), kChunkFrames);
                if (chunkFrames == 0) return false;
            }
        }
        frame[0] = chunk[2 * static_cast<std::size_t>(chunkPos)];
        frame[1] = chunk[2 * static_cast<std::size_t>(chunkPos) + 1];
        ++chunkPos;
        framePos = streamPos++;
        return true;
    }

    // Takes current and next from wherever the decoder stands.
    bool prime() {
        chunkFrames = chunkPos = 0;
        if (!pull(current, currentPos)) return false;
        hasNext = pull(next, nextPos);
        return true;
    }

    // One output frame added into out (null when only time passes); false once the voice has
    // played its last frame.
    bool step1(float* out) {
        if (out) {
            float t = static_cast<float>(phase);
            out[0] += gain * (hasNext ? current[0] + (next[0] - current[0]) * t : current[0]);
            out[1] += gain * (hasNext ? current[1] + (next[1] - current[1]) * t : current[1]);
        }
        phase += step;
        while (phase >= 1.0) {
            phase -= 1.0;
            if (!hasNext) return false;
            current[0] = next[0];
            current[1] = next[1];
            currentPos = nextPos;
            hasNext = pull(next, nextPos);
        }
        return true;
    }

    // Moves on by frames output frames by seeking; false when a once-voice ends on the way.
    bool jump(std::int64_t frames) {
        const std::int64_t length = decoder->sound().frames;
        double ahead = phase + static_cast<double>(frames) * step;
        auto whole = static_cast<std::int64_t>(ahead);
        std::int64_t target = currentPos + whole;
        if (target >= length) {
            if (!loop) return false;
            target %= length;
        }
        if (!decoder->seek(target)) return false;
        streamPos = target;
        phase = ahead - static_cast<double>(whole);
        return prime();
    }
};

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

bool Mixer::setSound(int id, std::shared_ptr<const OggSound> sound) {
    if (id < 0 || id >= kMaxSounds || !sound) return false;
    stop(id, 0);
    sounds_[static_cast<std::size_t>(id)] = std::move(sound);
    return true;
}

bool Mixer::hasSound(int id) const {
    return id >= 0 && id < kMaxSounds && sounds_[static_cast<std::size_t>(id)] != nullptr;
}

void VoiceDeleter::operator()(Voice* voice) const { delete voice; }

PreparedVoice Mixer::prepare(int id, bool loop, int volume) const {
    if (!hasSound(id)) return nullptr;
    PreparedVoice voice(new Voice);
    voice->decoder = std::make_unique<OggDecoder>(sounds_[static_cast<std::size_t>(id)]);
    if (!voice->decoder->ok()) return nullptr;
    voice->sound = id;
    voice->loop = loop;
    voice->gain = gainOf(volume);
    voice->step = static_cast<double>(voice->decoder->sound().sampleRate) / kMixRate;
    if (!voice->prime()) return nullptr;
    return voice;
}

int Mixer::start(PreparedVoice voice) {
    // The sound may have been replaced since the voice was prepared: then it is not started.
    if (!voice || !hasSound(voice->sound) ||
        &voice->decoder->sound() != sounds_[static_cast<std::size_t>(voice->sound)].get()) {
        return 0;
    }
    if (static_cast<int>(voices_.size()) >= kMaxVoices) {
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v->loop; });
        if (oldest == voices_.end()) return 0;
        voices_.erase(oldest);
    }
    voice->handle = nextHandle_;
    nextHandle_ = nextHandle_ == INT_MAX ? 1 : nextHandle_ + 1;
    int handle = voice->handle;
    voices_.push_back(std::move(voice));
    return handle;
}

int Mixer::play(int id, bool loop, int volume) { return start(prepare(id, loop, volume)); }

Voice* Mixer::find(int id, int voice) const {
    for (const auto& v : voices_) {
        if (v->handle == voice && v->sound == id) return v.get();
    }
    return nullptr;
}

void Mixer::stop(int id, int voice) {
    std::erase_if(voices_, [&](const auto& v) { return v->sound == id && (voice == 0 || v->handle == voice); });
}

void Mixer::pause(int id, int voice) {
    for (auto& v : voices_) {
        if (v->sound == id && (voice == 0 || v->handle == voice) && v->status == SoundStatus::Playing) {
            v->status = SoundStatus::Paused;
        }
    }
}

void Mixer::resume(int id, int voice) {
    for (auto& v : voices_) {
        if (v->sound == id && (voice == 0 || v->handle == voice) && v->status == SoundStatus::Paused) {
            v->status = SoundStatus::Playing;
        }
    }
}

SoundStatus Mixer::status(int id, int voice) const {
    if (voice != 0) {
        const Voice* v = find(id, voice);
        return v ? v->status : SoundStatus::Stopped;
    }
    SoundStatus result = SoundStatus::Stopped;
    for (const auto& v : voices_) {
        if (v->sound != id) continue;
        if (v->status == SoundStatus::Playing) return SoundStatus::Playing;
        result = SoundStatus::Paused;
    }
    return result;
}

void Mixer::setAllVolumes(int volume) {
    for (auto& v : voices_) v->gain = gainOf(volume);
}

void Mixer::mixVoice(Voice& voice, float* mix, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (!voice.step1(mix ? mix + 2 * i : nullptr)) {
            voice.status = SoundStatus::Stopped;
            return;
        }
    }
}

void Mixer::dropEnded() {
    std::erase_if(voices_, [](const auto& v) { return v->status == SoundStatus::Stopped; });
}

void Mixer::render(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    mix_.assign(2 * static_cast<std::size_t>(frames), 0.0f);
    for (auto& v : voices_) {
        if (v->status == SoundStatus::Playing) mixVoice(*v, mix_.data(), frames);
    }
    dropEnded();
    limiter_.process(mix_.data(), frames);
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        float s = std::clamp(mix_[i] * 32767.0f, -32767.0f, 32767.0f);
        out[i] = static_cast<std::int16_t>(std::lrint(s));
    }
}

void Mixer::advance(std::int64_t frames) {
    if (frames <= 0) return;
    for (auto& v : voices_) {
        if (v->status != SoundStatus::Playing) continue;
        bool alive = frames > kSeekBeyond ? v->jump(frames) : true;
        if (!alive) {
            v->status = SoundStatus::Stopped;
        } else if (frames <= kSeekBeyond) {
            mixVoice(*v, nullptr, static_cast<int>(frames));
        }
    }
    dropEnded();
}

}  // namespace qv
