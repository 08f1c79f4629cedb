// Hand-edited or hostile save files: every value is corrected on reading to one the game itself
// could have written, and only such values are written back.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "persistence/preferences.h"
#include "persistence/progress.h"
#include "persistence/top_ten.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qvtest::readBytes;
using qvtest::writeBytes;

// A slot is four lines found by position alone, so a bad value must be corrected without shifting
// the lines after it.
TEST(HostileValues, ScoresFileTotalsAndScoresAreNeverNegative) {
    struct Case {
        const char* what;
        const char* lines;  // one slot: level, diamonds, coins, score
        qv::ProgressSlot expected;
    };
    // Numbers are clamped one by one: coins of 99999999999 become INT_MAX, and -5 diamonds become
    // 0. The score needs more than 32 bits, as 4294967296 is kept. A level of -3 is different: it
    // resets the whole slot, so its 9s are dropped too.
    const Case cases[] = {
        {"negative totals and score", "4\r\n-5\r\n-7\r\n-1000\r\n", {4, 0, 0, 0}},
        {"the ends of the ranges", "3\r\n-2147483648\r\n99999999999\r\n-9223372036854775808\r\n", {3, 0, INT_MAX, 0}},
        {"a score past 2^31 stays", "12\r\n40\r\n90\r\n4294967296\r\n", {12, 40, 90, 4294967296}},
        {"a level 1 slot with a score stays", "1\r\n2\r\n5\r\n1094\r\n", {1, 2, 5, 1094}},
        {"a level that is none is a new game", "-3\r\n9\r\n9\r\n9\r\n", {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::TempFolder dir;
        // The case in slot 1, between two good slots.
        writeBytes(dir.file(qv::kScoresFile), std::string("2\r\n1\r\n1\r\n1026\r\n") + c.lines + "5\r\n3\r\n3\r\n4000\r\n");
        qv::ProgressSlots slots;
        ASSERT_TRUE(qv::readScores(dir.path(), slots));
        // The slots on both sides are checked as well, to show that the damage stays within its
        // own slot.
        EXPECT_EQ(slots[0].level, 2);
        EXPECT_EQ(slots[0].score, 1026);
        EXPECT_EQ(slots[1].level, c.expected.level);
        EXPECT_EQ(slots[1].diamonds, c.expected.diamonds);
        EXPECT_EQ(slots[1].coins, c.expected.coins);
        EXPECT_EQ(slots[1].score, c.expected.score);
        EXPECT_EQ(slots[2].score, 4000);
        ASSERT_TRUE(qv::writeScores(dir.path(), slots));
        // No minus sign anywhere in the rewritten file means that the corrected numbers were
        // stored, not the ones read.
        EXPECT_EQ(readBytes(dir.file(qv::kScoresFile)).find('-'), std::string::npos);
    }
}

// Names are cut to 22 characters and lose their control characters on reading, while the lines
// after them keep their places.
TEST(HostileValues, TopTenNamesAreHeldToWhatTheNameEntryTypes) {
    const std::string twentyTwo = "ABCDEFGHIJKLMNOPQRSTUV";
    // 30 characters in 60 bytes; the cut leaves 22 of them, which is 44 bytes. Counting bytes
    // instead would leave only 11.
    std::string accents;
    for (int i = 0; i < 30; ++i) accents += "\xC3\x89";  // É, two bytes each
    struct Case {
        const char* what;
        std::string name;
        std::string expected;
        bool restRead = true;  // false: the lines after the name lie past what is read of a file
    };
    // The literal with control characters is split before the C because a hex escape would
    // otherwise take that letter as another digit.
    const Case cases[] = {
        {"a megabyte of name", std::string(1 << 20, 'X'), std::string(22, 'X'), false},
        {"200 KB of name", std::string(200000, 'Y'), std::string(22, 'Y')},
        {"exactly the limit", twentyTwo, twentyTwo},
        {"characters, not bytes", accents, accents.substr(0, 44)},
        {"control characters", "A\tB\x01" "C\x7F", "ABC"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::TempFolder dir;
        writeBytes(dir.file(qv::kTopTenFile), "FIRST\r\n900\r\n" + c.name + "\r\n800\r\nTHIRD\r\n700\r\n");
        qv::TopTenTable table;
        // Reading succeeds even when the megabyte name hides the rest of the file; the entries not
        // reached come back with an empty name and a score of 0.
        ASSERT_TRUE(qv::readTopTen(dir.path(), table));
        EXPECT_EQ(table[0].name, "FIRST");
        EXPECT_EQ(table[1].name, c.expected);
        // The score line after a cut name is still its own.
        EXPECT_EQ(table[1].score, c.restRead ? 800 : 0);
        EXPECT_EQ(table[2].name, c.restRead ? "THIRD" : "");
        ASSERT_TRUE(qv::writeTopTen(dir.path(), table));
        // An upper bound of 10 times 103, or 1030 bytes, with up to four bytes for each of the 22
        // characters. An uncut long name would go far past it.
        EXPECT_LT(readBytes(dir.file(qv::kTopTenFile)).size(), 10u * (22 * 4 + 2 + 13));
    }
}

// Reading keeps the number from the file, and settleSettings corrects it in a second step, which
// has to run before the settings are used or written.
TEST(HostileValues, GamepadNumbersThatNameNothingBecomeTheDefaults) {
    struct Case {
        const char* key;
        // A pointer to the member, so that one loop can check a different setting in each case.
        int qv::Settings::*field;
        int hostile;
        int used;
    };
    // The pairs sit on both sides of a limit: gamepad 15 stays and 16 becomes 0, button 128 stays
    // and 129 becomes 1. The replacement is the setting's own default, so a bad Jump gives 2 where
    // a bad Button gives 1.
    const Case cases[] = {
        {"Gamepad", &qv::Settings::gamepadIndex, -1, 0},
        {"Gamepad", &qv::Settings::gamepadIndex, INT_MAX, 0},
        {"Gamepad", &qv::Settings::gamepadIndex, 16, 0},
        {"Gamepad", &qv::Settings::gamepadIndex, 15, 15},  // a controller plugged in later
        {"Pad", &qv::Settings::gamepadStick, 3, 0},
        {"Pad", &qv::Settings::gamepadStick, -2, 0},
        {"Pad", &qv::Settings::gamepadStick, 2, 2},
        {"Button", &qv::Settings::confirmButton, 0, 1},
        {"Button", &qv::Settings::confirmButton, INT_MIN, 1},
        {"Button", &qv::Settings::confirmButton, 129, 1},
        {"Button", &qv::Settings::confirmButton, 128, 128},
        {"Jump", &qv::Settings::jumpButton, -4, 2},
        {"Jump", &qv::Settings::jumpButton, 1000000, 2},
        {"Jump", &qv::Settings::jumpButton, 14, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.hostile));
        qvtest::TempFolder dir;
        // The file holds a single key, so at most that one setting can need correcting.
        writeBytes(dir.file(qv::kPreferencesFile),
                   std::string("[Settings]\r\n") + c.key + " = " + std::to_string(c.hostile) + "\r\n");
        qv::Settings settings;
        ASSERT_TRUE(qv::readPreferences(dir.path(), settings));
        EXPECT_EQ(settings.*c.field, c.hostile);  // read as written ...
        const auto corrections = qv::settleSettings(settings, 6);
        EXPECT_EQ(settings.*c.field, c.used);  // ... and used as the game can use it
        // A kept value reports nothing and a replaced one exactly one correction, so the settings
        // absent from the file raise none.
        EXPECT_EQ(corrections.size(), c.hostile == c.used ? 0u : 1u);
        ASSERT_TRUE(qv::writePreferences(dir.path(), settings));
        // The line end is part of the search, or a wanted value of 1 would also be found in 128.
        EXPECT_NE(readBytes(dir.file(qv::kPreferencesFile)).find(std::string(c.key) + " = " + std::to_string(c.used) + "\r\n"),
                  std::string::npos);
    }
}

}  // namespace
