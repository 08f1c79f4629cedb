/*
 * Checks that key and text events wait for the game's reading once a frame, on InputState itself
 * and then through HeadlessPlatform. Events may arrive at any time; read latches them, and the
 * questions about keys and text are answered from that reading until the next one. Typed text
 * queues up in order and gives out one character at each reading.
 */
#include "platform/input_state.h"

#include <gtest/gtest.h>

#include "platform/headless_platform.h"

namespace {

using qv::InputState;
namespace key = qv::key;

TEST(InputState, ReadingLatchesTheKeyboardForOneFrame) {
    InputState in;
    in.keyPressed(key::Left);
    EXPECT_FALSE(in.down(key::Left));  // not seen until the frame's reading
    EXPECT_FALSE(in.anyDown());
    in.read();
    EXPECT_TRUE(in.down(key::Left));
    EXPECT_TRUE(in.anyDown());
    in.keyLifted(key::Left);
    EXPECT_TRUE(in.down(key::Left));  // the reading holds until the next one
    EXPECT_FALSE(in.released(key::Left));
    in.read();
    EXPECT_FALSE(in.down(key::Left));
    EXPECT_TRUE(in.released(key::Left));
    EXPECT_FALSE(in.anyDown());
    in.read();
    EXPECT_FALSE(in.released(key::Left));  // released counts in one frame only
}

// The key is up at both readings, so comparing them would miss the tap. The lift itself has to be
// remembered until the next reading.
TEST(InputState, ATapBetweenTwoReadingsStillCountsAsReleased) {
    InputState in;
    in.read();
    in.keyPressed(key::Enter);
    in.keyLifted(key::Enter);
    in.read();
    EXPECT_FALSE(in.down(key::Enter));
    EXPECT_TRUE(in.released(key::Enter));
}

TEST(InputState, KeysOutsideTheRangeAreIgnored) {
    InputState in;
    // Count is the first number past the end and Count - 1 the last good one, so a bound wrong by
    // one shows up on either side.
    for (int k : {-1, key::Count, 100000}) {
        in.keyPressed(k);
        in.keyLifted(k);
    }
    in.keyPressed(key::Count - 1);
    in.read();
    EXPECT_TRUE(in.down(key::Count - 1));
    for (int k : {-1, key::Count}) {
        EXPECT_FALSE(in.down(k));
        EXPECT_FALSE(in.released(k));
    }
}

TEST(InputState, TypedTextComesOutOneCharacterAFrame) {
    InputState in;
    // The characters are one, two and three bytes long, so six bytes take three readings and the
    // fourth finds nothing.
    in.textTyped("a\xC3\xA9\xE2\x82\xAC");  // a, e acute, euro sign
    in.read();
    EXPECT_EQ(in.typedCharacter(), "a");
    in.read();
    EXPECT_EQ(in.typedCharacter(), "\xC3\xA9");
    in.read();
    EXPECT_EQ(in.typedCharacter(), "\xE2\x82\xAC");
    in.read();
    EXPECT_EQ(in.typedCharacter(), "");
}

TEST(InputState, TextIsDroppedWhileTextInputIsOff) {
    InputState in;
    in.textTyped("x");
    in.setTextInput(false);  // what was waiting goes too
    in.textTyped("y");
    in.read();
    EXPECT_EQ(in.typedCharacter(), "");
    in.setTextInput(true);
    in.textTyped("z");
    in.read();
    EXPECT_EQ(in.typedCharacter(), "z");
}

TEST(InputState, BrokenUtf8IsHandedOutByteByByte) {
    InputState in;
    // The literal is split because a hex escape takes every hex digit after it, and b is one.
    in.textTyped("\x80" "b");  // a stray continuation byte must not swallow the b
    in.read();
    EXPECT_EQ(in.typedCharacter(), "\x80");
    in.read();
    EXPECT_EQ(in.typedCharacter(), "b");
    // The lead byte announces three bytes but only two are there; they come out together in one
    // reading.
    in.textTyped("\xE2\x82");  // cut short at the end
    in.read();
    EXPECT_EQ(in.typedCharacter(), "\xE2\x82");
}

}  // namespace

// ---- through the platform -----------------------------------------------------------------------

namespace {

TEST(PlatformKeyboard, ScriptedKeysAndTextReachTheGameAtReadKeyboard) {
    qv::HeadlessPlatform p;
    ASSERT_TRUE(p.initKeyboard());
    p.pressKey(key::KeypadPlus);
    p.typeText("q");
    EXPECT_FALSE(p.keyDown(key::KeypadPlus));
    p.readKeyboard();
    EXPECT_TRUE(p.keyDown(key::KeypadPlus));
    EXPECT_TRUE(p.anyKeyDown());
    EXPECT_EQ(p.typedCharacter(), "q");
    p.releaseKey(key::KeypadPlus);
    // Turning text off drops the r but leaves keys alone: the release still arrives with the next
    // reading.
    p.setTextInput(false);
    p.typeText("r");
    p.readKeyboard();
    EXPECT_TRUE(p.keyReleased(key::KeypadPlus));
    EXPECT_EQ(p.typedCharacter(), "");
}

}  // namespace
