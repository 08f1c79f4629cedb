/*
 * Keeps the controls held in each frame as a short list of runs, and reads and writes that list as
 * text. A run is a number of frames with one unchanged set of controls, held as one bit per
 * control. heldControls samples the set for the present moment, appendFrames adds frames to the
 * list, and heldAt finds the set for a frame number. parseRecording and recordingText convert
 * between runs and lines such as "12 Left Up", and the file functions wrap those two.
 */
#include "input/recording.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "platform/files.h"

namespace qv {

namespace {

// The key is -1 for gamepad controls, which no keyboard key stands for.
struct ControlInfo {
    const char* name;
    int key;
};

// A row's position is the control's number and also its bit in a ControlSet, so the rows must keep
// the order of the Control enumeration. A row too few would still compile but leave a null name at
// the end, which controlByName would then compare.
constexpr ControlInfo controlInfo[kControlCount] = {
    {"Left", key::Left},
    {"Right", key::Right},
    {"Up", key::Up},
    {"Down", key::Down},
    {"A", key::A},
    {"D", key::D},
    {"W", key::W},
    {"S", key::S},
    {"Enter", key::Enter},
    {"KeypadEnter", key::KeypadEnter},
    {"Esc", key::Escape},
    {"Backspace", key::Backspace},
    {"Delete", key::Delete},
    {"F1", key::F1},
    {"M", key::M},
    {"N", key::N},
    {"KeypadPlus", key::KeypadPlus},
    {"KeypadMinus", key::KeypadMinus},
    {"PadLeft", -1},
    {"PadRight", -1},
    {"PadUp", -1},
    {"PadDown", -1},
    {"PadConfirm", -1},
    {"PadJump", -1},
};

// The carriage return counts as space, so files with Windows line ends parse the same way.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words are views into the line, not copies, and stay valid only while the text behind it
// does.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace

const char* controlName(Control c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < kControlCount ? controlInfo[i].name : "";
}

// The match is exact, including upper and lower case. When it fails, out is left untouched.
bool controlByName(std::string_view name, Control& out) {
    for (int i = 0; i < kControlCount; ++i)
        if (name == controlInfo[i].name) {
            out = static_cast<Control>(i);
            return true;
        }
    return false;
}

int controlKey(Control c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < kControlCount ? controlInfo[i].key : -1;
}

std::int64_t frameCount(const Recording& recording) {
    std::int64_t n = 0;
    for (const RecordingRun& run : recording.runs) n += run.frames;
    return n;
}

// Frames with the same controls as the last run lengthen it: 3 frames of Left and then 2 more make
// one run of 5. A count of zero or less adds nothing.
void appendFrames(Recording& recording, ControlSet held, std::int64_t frames) {
    if (frames <= 0) return;
    if (!recording.runs.empty() && recording.runs.back().held == held)
        recording.runs.back().frames += frames;
    else
        recording.runs.push_back(RecordingRun{frames, held});
}

// Frames count from 0. With runs of 3 and 2 frames, frame 4 passes the first run, becomes 1 and
// falls in the second; frame 5 is past the end and gives 0, as if nothing were held.
ControlSet heldAt(const Recording& recording, std::int64_t frame) {
    if (frame < 0) return 0;
    for (const RecordingRun& run : recording.runs) {
        if (frame < run.frames) return run.held;
        frame -= run.frames;
    }
    return 0;
}

ControlSet controlsUsed(const Recording& recording) {
    ControlSet all = 0;
    for (const RecordingRun& run : recording.runs) all |= run.held;
    return all;
}

// The runs are built in a local recording and moved to out only at the end, so a failure leaves
// out empty and error naming the line. Empty text is accepted and gives a recording without runs.
bool parseRecording(std::string_view text, Recording& out, std::string& error) {
    out.runs.clear();
    Recording result;
    std::int64_t total = 0;
    int lineNumber = 0;
    std::size_t pos = 0;
    // lineNumber is captured by reference, so the message names the line being read at the time of
    // the failure.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> w = words(line);
        if (w.empty()) {
            // The last line has no line break after it, so reaching the end of the text has to
            // stop the loop here as well as at the bottom.
            if (end == text.size()) break;
            continue;
        }
        std::int64_t frames = 0;
        auto [ptr, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), frames);
        // The whole word must be the number, so 12x is refused, as are 0, negative counts and
        // values too large for 64 bits.
        if (ec != std::errc() || ptr != w[0].data() + w[0].size() || frames <= 0)
            return fail("\"" + std::string(w[0]) + "\" is not a frame count (a whole number from 1)");
        // Comparing with what is left of the limit avoids adding first, which could overflow for a
        // huge count.
        if (frames > kMaxRecordingFrames - total) return fail("the recording is longer than its limit of frames");
        if (w.size() < 2) return fail("no controls: write - for a run with nothing held");
        ControlSet held = 0;
        // The dash is accepted only on its own; next to a control name it is looked up as a name
        // and refused.
        if (w.size() == 2 && w[1] == "-") {
            held = 0;
        } else {
            for (std::size_t i = 1; i < w.size(); ++i) {
                Control c;
                if (!controlByName(w[i], c)) return fail("unknown control \"" + std::string(w[i]) + "\"");
                // A name given twice on a line sets the same bit again and changes nothing.
                held |= controlBit(c);
            }
        }
        total += frames;
        // Neighbouring lines with the same controls become one run here, so writing the recording
        // out again can give fewer lines than were read.
        appendFrames(result, held, frames);
        if (end == text.size()) break;
    }
    out = std::move(result);
    error.clear();
    return true;
}

// Names come out in table order whatever order they were read in: a line "12 Up Left" is written
// back as "12 Left Up".
std::string recordingText(const Recording& recording) {
    std::string text;
    for (const RecordingRun& run : recording.runs) {
        text += std::to_string(run.frames);
        if (run.held == 0) text += " -";
        for (int i = 0; i < kControlCount; ++i)
            if (run.held & (ControlSet{1} << i)) {
                text += ' ';
                text += controlInfo[i].name;
            }
        text += '\n';
    }
    return text;
}

bool readRecordingFile(const std::string& path, Recording& out, std::string& error) {
    out.runs.clear();
    // A FIFO, a device or a folder in the recording's place is refused at once, never waited on.
    std::FILE* in = files::openRegularStream(path);
    if (in == nullptr) {
        // errno has to be read right after the failed open, before another call can change it.
        const bool special = errno == EISDIR || errno == EINVAL;  // what the opener says of such things
        error = path + (special ? ": is not a regular file (a folder, FIFO or device), not read" : ": cannot be read");
        return false;
    }
    std::string text;
    char chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, got);
    // fread returns 0 both at the end and on an error, so the stream is asked which it was, and
    // before fclose ends its use.
    const bool readError = std::ferror(in) != 0;
    std::fclose(in);
    if (readError) {
        error = path + ": cannot be read";
        return false;
    }
    if (!parseRecording(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool writeRecordingFile(const std::string& path, const Recording& recording) {
    const std::string text = recordingText(recording);
    return files::writeAll(path, text.data(), text.size());
}

// Gives the bits for one moment and does not call readKeyboard itself. Opposite directions can
// both be set, since keys are gathered one by one.
ControlSet heldControls(Platform& platform, const Settings& settings, int gamepadCount) {
    ControlSet held = 0;
    for (int i = 0; i < kControlCount; ++i)
        if (controlInfo[i].key >= 0 && platform.keyDown(controlInfo[i].key)) held |= ControlSet{1} << i;
    const int pad = settings.gamepadIndex;
    if (gamepadCount > 0 && platform.refreshGamepad(pad)) {
        const int stick = settings.gamepadStick;
        // With a stick number outside 0 to 2 both directions read as 0, but the two buttons are
        // still sampled, as in the gamepad pass.
        const bool knownStick = stick >= 0 && stick <= 2;
        const int h = knownStick ? platform.stickDirection(pad, stick, 0) : 0;
        const int v = knownStick ? platform.stickDirection(pad, stick, 1) : 0;
        if (h < 0) held |= controlBit(Control::PadLeft);
        if (h > 0) held |= controlBit(Control::PadRight);
        if (v < 0) held |= controlBit(Control::PadUp);
        if (v > 0) held |= controlBit(Control::PadDown);
        if (platform.gamepadButton(pad, settings.confirmButton)) held |= controlBit(Control::PadConfirm);
        if (platform.gamepadButton(pad, settings.jumpButton)) held |= controlBit(Control::PadJump);
    }
    return held;
}

}  // namespace qv
