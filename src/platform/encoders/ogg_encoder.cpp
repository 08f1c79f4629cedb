#include "platform/encoders/ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

// Any constant will do; what matters is that it never changes between runs.
constexpr int streamSerial = 0x51564F47;  // "QVOG"

// Feeding the analyser in blocks of this many frames keeps its buffers small.
constexpr std::size_t blockFrames = 4096;

void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the libvorbis state for one encode so every exit path releases it.
struct VorbisSession {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  bool dspReady = false;
  bool streamReady = false;

  VorbisSession() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~VorbisSession() {
    if (streamReady) ogg_stream_clear(&stream);
    if (dspReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  VorbisSession(const VorbisSession&) = delete;
  VorbisSession& operator=(const VorbisSession&) = delete;
};

// Runs the analyser over whatever has been submitted and writes out finished pages.
void drain(VorbisSession& s, std::vector<std::uint8_t>& out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&s.dsp, &s.block) == 1) {
    vorbis_analysis(&s.block, nullptr);
    vorbis_bitrate_addblock(&s.block);
    while (vorbis_bitrate_flushpacket(&s.dsp, &packet) == 1) {
      ogg_stream_packetin(&s.stream, &packet);
      while (ogg_stream_pageout(&s.stream, &page) != 0) appendPage(out, page);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> encodeOggVorbis(const std::int16_t* interleaved, std::size_t frames,
                                          int channels, int sampleRate, float quality) {
  std::vector<std::uint8_t> out;
  if (channels < 1 || channels > 8 || sampleRate <= 0 || quality < -0.1f || quality > 1.0f) {
    return out;
  }
  if (frames > 0 && interleaved == nullptr) return out;

  VorbisSession s;
  if (vorbis_encode_init_vbr(&s.info, channels, sampleRate, quality) != 0) return out;
  vorbis_comment_add_tag(&s.comment, "ENCODER", "quarnvale");
  if (vorbis_analysis_init(&s.dsp, &s.info) != 0) return out;
  vorbis_block_init(&s.dsp, &s.block);
  s.dspReady = true;
  ogg_stream_init(&s.stream, streamSerial);
  s.streamReady = true;

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&s.dsp, &s.comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&s.stream, &header);
  ogg_stream_packetin(&s.stream, &headerComment);
  ogg_stream_packetin(&s.stream, &headerCode);
  // The headers get pages of their own, so audio always starts on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&s.stream, &page) != 0) appendPage(out, page);

  for (std::size_t done = 0; done < frames;) {
    const std::size_t count = std::min(blockFrames, frames - done);
    float** buffer = vorbis_analysis_buffer(&s.dsp, static_cast<int>(count));
    const std::int16_t* src = interleaved + done * static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        buffer[c][i] = static_cast<float>(src[i * static_cast<std::size_t>(channels) + c]) / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&s.dsp, static_cast<int>(count));
    drain(s, out);
    done += count;
  }
  vorbis_analysis_wrote(&s.dsp, 0);  // end of stream
  drain(s, out);
  while (ogg_stream_flush(&s.stream, &page) != 0) appendPage(out, page);
  return out;
}

}  // namespace qv
