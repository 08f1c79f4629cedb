/*
 * Covers the saved progress of the three game slots: adding a level's result, writing the slots as
 * plain lines and reading them back. The file has no keys, so position alone gives a line its
 * meaning: level, diamonds, coins and score, slot after slot. Reading therefore has to turn short
 * or damaged files into slots the game can use, while a missing file leaves the slots as they
 * were.
 */
#include "persistence/progress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qvtest::writeBytes;
using qvtest::readBytes;

TEST(Progress, AFirstRunWritesThreeNewGames) {
    qvtest::TempFolder dir;
    qv::ProgressSlots slots;
    ASSERT_TRUE(qv::writeScores(dir.path(), slots));
    EXPECT_EQ(readBytes(dir.file("Quarnvale.scores")),
              "1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");
}

TEST(Progress, TwoCompletedLevelsAddUpTheTotalsAndTheScore) {
    qv::ProgressSlot slot;
    for (int level = 1; level <= 2; ++level) {
        qv::addLevelResult(slot, 2, 5);
        // The caller advances the level, as addLevelResult leaves it alone: two steps from 1 give
        // the 3 checked below.
        slot.level += 1;
    }
    EXPECT_EQ(slot.level, 3);
    EXPECT_EQ(slot.diamonds, 4);
    EXPECT_EQ(slot.coins, 10);
    EXPECT_EQ(slot.score, 2188);
}

TEST(Progress, SlotsSurviveARoundTripIncludingScoresPast32Bits) {
    qvtest::TempFolder dir;
    qv::ProgressSlots out;
    // This score does not fit in 32 bits, and slot 2 holds the largest 64-bit one. Slot 1 stays a
    // new game between them.
    out[0] = {7, 31, 64, 5000000000LL};
    out[2] = {12, 0, 2147483647, 9223372036854775807LL};
    ASSERT_TRUE(qv::writeScores(dir.path(), out));
    qv::ProgressSlots in;
    ASSERT_TRUE(qv::readScores(dir.path(), in));
    for (int s = 0; s < qv::kSlotCount; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(in[s].level, out[s].level);
        EXPECT_EQ(in[s].diamonds, out[s].diamonds);
        EXPECT_EQ(in[s].coins, out[s].coins);
        EXPECT_EQ(in[s].score, out[s].score);
    }
}

TEST(Progress, DamagedFilesGiveUsableSlots) {
    struct Case {
        const char* what;
        std::string bytes;
        qv::ProgressSlots expected;
    };
    // A bad level resets the whole slot, so the nines after it are dropped too. Level 0 and 13 are
    // out of range, and "abc" reads as 0. With a good level, each total is clamped by itself:
    // 99999999999 becomes 2147483647 and -99999999999 becomes 0.
    const Case cases[] = {
        // Slot 0 whole, slot 1 cut after its level: its other lines read as 0.
        {"short file", "5\r\n1\r\n2\r\n3\r\n4\r\n", {{{5, 1, 2, 3}, {4, 0, 0, 0}, {1, 0, 0, 0}}}},
        // A level nobody can play is a new game rather than a slot that crashes the level table.
        {"levels out of range", "0\n9\n9\n9\n13\n9\n9\n9\nabc\n9\n9\n9\n",
         {{{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}}}},
        {"LF line ends and a mark", "\xEF\xBB\xBF" "2\n3\n4\n5\n", {{{2, 3, 4, 5}, {1, 0, 0, 0}, {1, 0, 0, 0}}}},
        {"huge totals are held to 32 bits, and to 0 and up", "3\n99999999999\n-99999999999\n1\n",
         {{{3, 2147483647, 0, 1}, {1, 0, 0, 0}, {1, 0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::TempFolder dir;
        writeBytes(dir.file("Quarnvale.scores"), c.bytes);
        qv::ProgressSlots slots;
        slots[2].level = 9;  // every slot is overwritten by a read
        // Damage is not reported: the read succeeds and the repaired slots are the only result.
        ASSERT_TRUE(qv::readScores(dir.path(), slots));
        for (int s = 0; s < qv::kSlotCount; ++s) {
            EXPECT_EQ(slots[s].level, c.expected[s].level) << "slot " << s;
            EXPECT_EQ(slots[s].diamonds, c.expected[s].diamonds) << "slot " << s;
            EXPECT_EQ(slots[s].coins, c.expected[s].coins) << "slot " << s;
            EXPECT_EQ(slots[s].score, c.expected[s].score) << "slot " << s;
        }
    }
}

TEST(Progress, AMissingFileKeepsTheSlots) {
    qvtest::TempFolder dir;
    qv::ProgressSlots slots;
    slots[1].level = 4;
    EXPECT_FALSE(qv::readScores(dir.path(), slots));
    // A reset to a new game would give level 1 here.
    EXPECT_EQ(slots[1].level, 4);
}

}  // namespace
