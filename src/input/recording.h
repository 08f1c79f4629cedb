// Input recordings: the keys and pad controls held in each frame, as text, so that a run of the
// game can be played again frame for frame on the headless back-end (the level proofs, scripted
// tests) and written from any run (the sampler below). The format is described in README.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/settings.h"
#include "platform/platform.h"

namespace qv {

// Every control a recording can hold. Keyboard keys first, then the gamepad's.
enum class Control : int {
    Left, Right, Up, Down, A, D, W, S,
    Enter, KeypadEnter, Escape, Backspace, Delete, F1, M, N, KeypadPlus, KeypadMinus,
    PadLeft, PadRight, PadUp, PadDown, PadConfirm, PadJump,
    Count
};
constexpr int kControlCount = static_cast<int>(Control::Count);

// A set of held controls, one bit each.
using ControlSet = std::uint32_t;
constexpr ControlSet controlBit(Control c) { return ControlSet{1} << static_cast<int>(c); }
constexpr ControlSet kPadControls = controlBit(Control::PadLeft) | controlBit(Control::PadRight) |
                                    controlBit(Control::PadUp) | controlBit(Control::PadDown) |
                                    controlBit(Control::PadConfirm) | controlBit(Control::PadJump);

// The name a recording spells the control with ("Left", "PadJump").
const char* controlName(Control c);
// The control of that exact name; false for anything else.
bool controlByName(std::string_view name, Control& out);
// The keyboard key of a key control (key:: numbering); -1 for the pad's controls.
int controlKey(Control c);

// A recording: runs of frames, each run with the controls held throughout it.
struct RecordingRun {
    std::int64_t frames = 0;
    ControlSet held = 0;
};
struct Recording {
    std::vector<RecordingRun> runs;
};

// A recording longer than this (about 46 hours of play) is refused as damaged.
constexpr std::int64_t kMaxRecordingFrames = 10'000'000;

std::int64_t frameCount(const Recording& recording);
// Adds frames held with these controls, joining the last run when it holds the same ones.
void appendFrames(Recording& recording, ControlSet held, std::int64_t frames = 1);
// The controls of frame n (0-based); none past the end.
ControlSet heldAt(const Recording& recording, std::int64_t frame);
ControlSet controlsUsed(const Recording& recording);

// Reads the text; on failure `error` names the line and what is wrong, and `out` is left empty.
bool parseRecording(std::string_view text, Recording& out, std::string& error);
// The text of a recording, one run a line, with "\n" line ends.
std::string recordingText(const Recording& recording);
bool readRecordingFile(const std::string& path, Recording& out, std::string& error);
bool writeRecordingFile(const std::string& path, const Recording& recording);

// What the player holds now, as the game read it this frame (call after the frame's input pass):
// the movement and command keys, and the configured gamepad's stick and its two buttons. Sampling
// every frame and appending gives the recording of a run.
ControlSet heldControls(Platform& platform, const Settings& settings, int gamepadCount);

}  // namespace qv
