#pragma once
// The master bus: reverb, echo, the peak limiter and level measurement over a stereo buffer.
// "Circular" processing treats the buffer as one pass of a loop: what rings past the end comes
// back in at the start, exactly as it would when the track repeats.

#include <cstddef>
#include <vector>

namespace qv::synth {

struct Stereo {
  std::vector<float> left;
  std::vector<float> right;

  explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t frames() const { return left.size(); }
};

// Adds a stereo room built from a mono send. size 0..1 sets how long it rings.
void addReverb(const std::vector<float>& send, Stereo& out, double size, double sampleRate, bool circular);

// Adds a ping-pong echo of a stereo send: delaySeconds between repeats, feedback 0..0.9.
void addEcho(const Stereo& send, Stereo& out, double delaySeconds, double feedback, double sampleRate,
             bool circular);

// A gentle look-ahead limiter: the gain comes down smoothly just before any peak above ceiling
// (a linear level) and recovers over about 80 ms. No sample leaves above the ceiling.
void limitPeaks(Stereo& buffer, double ceiling, double sampleRate, bool circular);

double decibels(double linear);
double fromDecibels(double db);

// Levels in dBFS: the whole buffer's RMS, its highest sample, and the RMS of its loudest
// window of windowSeconds (how loud a short effect sounds).
double rmsLevel(const Stereo& buffer);
double peakLevel(const Stereo& buffer);
double loudestWindowLevel(const Stereo& buffer, double windowSeconds, double sampleRate);

// Programme loudness in LUFS: K-weighted, 400 ms blocks overlapping by 75 %, gated at -70 LUFS
// and 10 LU under the ungated level. -200 for silence or a buffer shorter than one block.
double integratedLoudness(const Stereo& buffer, double sampleRate);

void scale(Stereo& buffer, double gain);

}  // namespace qv::synth
