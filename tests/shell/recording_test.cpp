// Input recordings: the text format, its errors, writing one back, and the runner that plays one
// through the real frame loop.
#include <gtest/gtest.h>

#include <set>

#include "input/recording.h"
#include "replay_runner.h"
#include "shell/test_level.h"

namespace qvtest {
namespace {

using namespace qv;

TEST(RecordingFormat, RunsOfHeldControlsWithCommentsAndBlankLines) {
    Recording r;
    std::string error;
    // The one text mixes a comment line, an empty line, a carriage return before the line feed,
    // several spaces between controls and a comment after them; none of these may add a run or a
    // frame.
    ASSERT_TRUE(parseRecording("# start\n\n30 -\r\n12 Right   Up # jump while walking\n1 PadJump\n5 Right Up\n", r, error))
        << error;
    ASSERT_EQ(r.runs.size(), 4u);
    // The runs start at frames 0, 30, 42 and 43 and the total is 48, so the frames asked for below
    // are the last of the first run, the first of each later one, and the first past the end.
    EXPECT_EQ(frameCount(r), 30 + 12 + 1 + 5);
    EXPECT_EQ(heldAt(r, 29), 0u);
    EXPECT_EQ(heldAt(r, 30), controlBit(Control::Right) | controlBit(Control::Up));
    EXPECT_EQ(heldAt(r, 42), controlBit(Control::PadJump));
    EXPECT_EQ(heldAt(r, 43), heldAt(r, 30));
    EXPECT_EQ(heldAt(r, 48), 0u) << "nothing past the end";
    EXPECT_EQ(controlsUsed(r) & kPadControls, controlBit(Control::PadJump));
}

TEST(RecordingFormat, DamagedLinesAreRefusedNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"10 Right\nten Right\n", "line 2: \"ten\" is not a frame count"},
        {"0 Right\n", "line 1: \"0\" is not a frame count"},
        {"-5 Right\n", "line 1: \"-5\""},
        {"5\n", "line 1: no controls"},
        {"5 Right Jump\n", "line 1: unknown control \"Jump\""},
        {"5 right\n", "line 1: unknown control \"right\""},
        {"5 - Right\n", "line 1: unknown control \"-\""},
        {"9999999 -\n9999999 -\n", "line 2: the recording is longer"},
        {"99999999999999999999999 -\n", "line 1:"},
    };
    for (const Case& c : cases) {
        Recording r;
        // Put in beforehand so that the empty check at the end shows that a refused text also
        // clears what the recording held before.
        r.runs.push_back({5, 1});
        std::string error;
        EXPECT_FALSE(parseRecording(c.text, r, error)) << c.text;
        // Only a part of the message has to match. In the case of two long runs the first line
        // passes and the second is named, so the limit applies to the sum of the frames.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        EXPECT_TRUE(r.runs.empty());
    }
}

TEST(RecordingFormat, WrittenTextReadsBackTheSameFrames) {
    Recording r;
    appendFrames(r, 0, 3);
    appendFrames(r, controlBit(Control::Left));
    appendFrames(r, controlBit(Control::Left));
    appendFrames(r, controlBit(Control::Escape) | controlBit(Control::PadConfirm), 2);
    appendFrames(r, 0, 0);
    // Equal neighbours were joined, two single Left frames becoming one run of 2, and the append
    // of 0 frames left no trace.
    EXPECT_EQ(recordingText(r), "3 -\n2 Left\n2 Esc PadConfirm\n");
    Recording back;
    std::string error;
    ASSERT_TRUE(parseRecording(recordingText(r), back, error)) << error;
    ASSERT_EQ(back.runs.size(), r.runs.size());
    for (std::int64_t f = 0; f < frameCount(r); ++f) EXPECT_EQ(heldAt(back, f), heldAt(r, f)) << f;
    // Each control's name must lead back to the same control, or a written recording would replay
    // other keys.
    for (int i = 0; i < kControlCount; ++i) {
        Control c;
        ASSERT_TRUE(controlByName(controlName(static_cast<Control>(i)), c));
        EXPECT_EQ(static_cast<int>(c), i);
    }
}

TEST(ReplayRunner, PlaysARecordingThroughTheFrameLoopAndRecordsWhatWasHeld) {
    replay::ReplayOptions options;
    options.archiveDir = QV_BIN_DIR;
    replay::ReplayGame run(options);
    ASSERT_TRUE(run.start(1)) << run.error();
    // Must come before prepareSlot, which loads the level from the maps as they are at that
    // moment.
    installTestLevel(run.game());
    run.prepareSlot();
    ASSERT_TRUE(run.runIntro());
    Recording r;
    std::string error;
    ASSERT_TRUE(parseRecording("60 -\n40 PadRight\n10 Right\n1 -\n", r, error));
    Recording heard;
    std::vector<replay::FrameReport> frames;
    for (std::int64_t f = 0; f < frameCount(r); ++f) {
        frames.push_back(run.frame(heldAt(r, f)));
        // Read back from the platform after the frame, while its controls are still down. The
        // equal frames join up again, so the text can be compared with that of the original.
        appendFrames(heard, heldControls(run.platform(), run.game().settings, run.game().input.gamepadCount));
    }
    EXPECT_EQ(recordingText(heard), recordingText(r));
    // 60 + 40 + 10 + 1 frames, numbered from 0: the fall and landing end at 59, the walk at 109,
    // and 110 is the release.
    ASSERT_EQ(frames.size(), 111u);
    EXPECT_EQ(frames[59].mapX, 192);
    EXPECT_EQ(frames[59].mapY, 9 * 64) << "landed on the ground of row 10";
    EXPECT_EQ(frames[59].row, 9);
    // Frames 60 to 109 are 40 with the stick and 10 with the key, 50 steps of 4 pixels, so the
    // player goes from 192 to 392 without losing a step at the change.
    EXPECT_EQ(frames[109].mapX, 192 + 50 * 4) << "the stick walks like the keys";
    EXPECT_EQ(frames[110].gameState, state::Playing);
}

}  // namespace
}  // namespace qvtest
