// The input-recording parser on arbitrary text: it refuses with a message or reads a recording
// within the length limit, and what it reads is written back to a text that reads the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "input/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qv::Recording recording;
    std::string error;
    if (!qv::parseRecording(text, recording, error)) {
        check(recording.runs.empty() && !error.empty());
        return 0;
    }
    const std::int64_t frames = qv::frameCount(recording);
    check(frames >= 0 && frames <= qv::kMaxRecordingFrames);
    for (const qv::RecordingRun& run : recording.runs) check(run.frames > 0);
    qv::Recording again;
    check(qv::parseRecording(qv::recordingText(recording), again, error));
    check(again.runs.size() == recording.runs.size());
    for (std::size_t i = 0; i < again.runs.size(); ++i)
        check(again.runs[i].frames == recording.runs[i].frames && again.runs[i].held == recording.runs[i].held);
    check(qv::heldAt(recording, frames) == 0);
    if (frames > 0) check(qv::heldAt(recording, frames - 1) == recording.runs.back().held);
    return 0;
}
