// The mixer's cost: CPU time per second of audio while eight voices play (a streamed stereo music
// track, effects at 44.1 and 22.05 kHz), and what loading a long track costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/encoders/ogg_encoder.h"
#include "platform/mixer.h"
#include "platform/ogg_sound.h"

namespace {

// A stereo tune-like signal: a few detuned partials with a slow tremolo, so the encoder has work
// that resembles music rather than a pure tone.
std::vector<std::uint8_t> musicOgg(double seconds) {
    constexpr int rate = 44100;
    auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> pcm(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        double note = 220.0 * std::pow(2.0, std::floor(std::fmod(t * 2.0, 8.0)) / 12.0);
        double l = 0, r = 0;
        for (int h = 1; h <= 4; ++h) {
            double phase = 2.0 * std::numbers::pi * note * h * t;
            l += std::sin(phase) / h;
            r += std::sin(phase * 1.003) / h;
        }
        double tremolo = 0.8 + 0.2 * std::sin(2.0 * std::numbers::pi * 0.5 * t);
        pcm[2 * i] = static_cast<std::int16_t>(l * tremolo * 8000);
        pcm[2 * i + 1] = static_cast<std::int16_t>(r * tremolo * 8000);
    }
    return qv::encodeOggVorbis(pcm.data(), frames, 2, rate, 0.4f);
}

std::vector<std::uint8_t> effectOgg(double hz, double seconds, int rate) {
    auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> pcm(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        pcm[i] = static_cast<std::int16_t>(std::sin(2.0 * std::numbers::pi * hz * t) * std::exp(-4.0 * t) * 12000);
    }
    return qv::encodeOggVorbis(pcm.data(), frames, 1, rate, 0.4f);
}

const std::vector<std::uint8_t>& music() {
    static const std::vector<std::uint8_t> bytes = musicOgg(30.0);
    return bytes;
}

// One iteration is one second of audio, mixed in 1,024-frame buffers as the device asks for it:
// the time per iteration is the CPU cost of a second of sound.
void BM_MixEightVoicesPerAudioSecond(benchmark::State& state) {
    qv::Mixer mixer;
    const auto& track = music();
    mixer.setSound(0, qv::makeOggSound(track.data(), track.size()));
    auto jump = effectOgg(660, 0.4, 44100);
    auto coin = effectOgg(1320, 0.25, 22050);  // resampled
    mixer.setSound(1, qv::makeOggSound(jump.data(), jump.size()));
    mixer.setSound(2, qv::makeOggSound(coin.data(), coin.size()));
    mixer.play(0, true, 80);
    for (int i = 0; i < 7; ++i) mixer.play(1 + i % 2, true, 60);
    if (mixer.voiceCount() != 8) state.SkipWithError("voices did not start");

    std::vector<std::int16_t> buffer(2 * 1024);
    for (auto _ : state) {
        for (int done = 0; done < qv::kMixRate; done += 1024) {
            mixer.render(buffer.data(), 1024);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["voices"] = mixer.voiceCount();
}
BENCHMARK(BM_MixEightVoicesPerAudioSecond)->Unit(benchmark::kMillisecond);

// Loading checks the stream but decodes only its start: this stays far below decoding 30 s.
void BM_LoadThirtySecondTrack(benchmark::State& state) {
    const auto& track = music();
    for (auto _ : state) {
        auto sound = qv::makeOggSound(track.data(), track.size());
        benchmark::DoNotOptimize(sound.get());
    }
    state.counters["compressed_bytes"] = static_cast<double>(track.size());
    state.counters["decoded_bytes_if_whole"] = 30.0 * qv::kMixRate * 4;
}
BENCHMARK(BM_LoadThirtySecondTrack)->Unit(benchmark::kMicrosecond);

// Starting the music: opening its stream and decoding the first buffer (done outside the audio
// lock).
void BM_StartStreamedVoice(benchmark::State& state) {
    qv::Mixer mixer;
    const auto& track = music();
    mixer.setSound(0, qv::makeOggSound(track.data(), track.size()));
    for (auto _ : state) {
        auto voice = mixer.prepare(0, true, 100);
        benchmark::DoNotOptimize(voice.get());
    }
}
BENCHMARK(BM_StartStreamedVoice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
