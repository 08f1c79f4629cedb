#include "persistence/top_ten.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qvtest::writeBytes;
using qvtest::readBytes;

TEST(TopTen, AMissingFileGivesTheDefaultTable) {
    qvtest::TempFolder dir;
    qv::TopTenTable table;
    EXPECT_FALSE(qv::readTopTen(dir.path(), table));
    for (int i = 0; i < qv::kTopTenSize; ++i) {
        EXPECT_EQ(table[i].name, "DUSKWREN");
        EXPECT_EQ(table[i].score, 1000 - 100 * i);
    }
}

TEST(TopTen, OnlyAScoreAboveTheTenthQualifies) {
    qv::TopTenTable table = qv::defaultTopTen();
    EXPECT_FALSE(qv::qualifies(table, 100));
    EXPECT_TRUE(qv::qualifies(table, 101));
    qv::insertEntry(table, "NEWCOMER", 101);
    EXPECT_EQ(table[9].name, "NEWCOMER");
    EXPECT_EQ(table[9].score, 101);
    EXPECT_EQ(table[8].score, 200);
}

TEST(TopTen, InsertionPlacesNewScoresWhereTheSortPutsThem) {
    struct Case {
        std::int64_t score;
        int index;
    };
    // Against ten different scores a tie lands straight after the old entry.
    const Case cases[] = {{500, 6}, {1000, 1}, {5000, 0}, {950, 1}, {150, 9}, {700, 4}};
    for (const Case& c : cases) {
        qv::TopTenTable table = qv::defaultTopTen();
        qv::insertEntry(table, "NEW", c.score);
        int found = -1;
        for (int i = 0; i < qv::kTopTenSize; ++i) {
            if (table[i].name == "NEW") found = i;
            if (i > 0) {
                EXPECT_GE(table[i - 1].score, table[i].score) << "score " << c.score;
            }
        }
        EXPECT_EQ(found, c.index) << "score " << c.score;
    }
}

// Where equal scores land is up to the sort, and players see it: these orders were worked out
// by hand, step by step through the partitions, from the table as it stands before the new entry
// takes the tenth place.
TEST(TopTen, EqualScoresEndInTheOrderTheSortLeavesThem) {
    struct Case {
        const char* what;
        std::int32_t scores[9];
        const char* newName;
        std::int32_t newScore;
        const char* order[10];
    };
    const Case cases[] = {
        {"four equal scores, then a fifth",
         {900, 800, 500, 500, 500, 500, 300, 200, 100},
         "NEWT",
         500,
         {"ANNA", "BERT", "FINN", "EMIL", "CARL", "DORA", "NEWT", "GRETA", "HUGO", "IDA"}},
        {"nine equal scores, then a tenth",
         {500, 500, 500, 500, 500, 500, 500, 500, 500},
         "JONAS",
         500,
         {"GRETA", "HUGO", "FINN", "JONAS", "IDA", "BERT", "CARL", "ANNA", "EMIL", "DORA"}},
        // The first partition takes its pivot from the middle here (the first score is below the
        // last), so where the middle lies shows.
        {"nine equal scores, then a new best",
         {300, 300, 300, 300, 300, 300, 300, 300, 300},
         "ROSA",
         900,
         {"ROSA", "GRETA", "HUGO", "FINN", "IDA", "BERT", "CARL", "EMIL", "ANNA", "DORA"}},
    };
    const char* names[9] = {"ANNA", "BERT", "CARL", "DORA", "EMIL", "FINN", "GRETA", "HUGO", "IDA"};
    for (const Case& c : cases) {
        qv::TopTenTable table;
        for (int i = 0; i < 9; ++i) table[static_cast<std::size_t>(i)] = {names[i], c.scores[i]};
        table[9] = {"OLDTENTH", 50};
        ASSERT_TRUE(qv::qualifies(table, c.newScore));
        qv::insertEntry(table, c.newName, c.newScore);
        for (int i = 0; i < qv::kTopTenSize; ++i) EXPECT_EQ(table[static_cast<std::size_t>(i)].name, c.order[i]) << c.what << ", entry " << i;
    }
}

TEST(TopTen, SortingAnEditedTableOrdersItHighestFirst) {
    qv::TopTenTable table;
    const std::int32_t scores[] = {3, 90, -5, 90, 0, 7, 2147483647, 12, 90, -2147483647 - 1};
    for (int i = 0; i < qv::kTopTenSize; ++i) table[i] = {std::string(1, static_cast<char>('A' + i)), scores[i]};
    qv::sortTopTen(table);
    const std::int32_t sorted[] = {2147483647, 90, 90, 90, 12, 7, 3, 0, -5, -2147483647 - 1};
    for (int i = 0; i < qv::kTopTenSize; ++i) EXPECT_EQ(table[i].score, sorted[i]) << i;
}

TEST(TopTen, NamesAreTrimmedAndScoresKeepTheirLow32Bits) {
    qv::TopTenTable table = qv::defaultTopTen();
    qv::insertEntry(table, "   ", 5000);
    EXPECT_EQ(table[0].name, "");
    qv::insertEntry(table, "  ANNA B  ", 0x100000000LL + 4000);
    EXPECT_EQ(table[1].name, "ANNA B");
    EXPECT_EQ(table[1].score, 4000);
}

TEST(TopTen, FileRoundTripKeepsEmptyAndNonAsciiNamesAndTheOrder) {
    qvtest::TempFolder dir;
    qv::TopTenTable out = qv::defaultTopTen();
    out[0] = {"", 5};  // written unsorted on purpose: reading does not sort
    out[3] = {"\xC3\x81RP\xC3\x81" "D \xC5\x81UKASZ", 123456};
    ASSERT_TRUE(qv::writeTopTen(dir.path(), out));
    std::string bytes = readBytes(dir.file("Quarnvale.topten"));
    EXPECT_EQ(bytes.substr(0, 20), "\r\n5\r\nDUSKWREN\r\n900\r\n");
    qv::TopTenTable in;
    ASSERT_TRUE(qv::readTopTen(dir.path(), in));
    for (int i = 0; i < qv::kTopTenSize; ++i) {
        EXPECT_EQ(in[i].name, out[i].name) << i;
        EXPECT_EQ(in[i].score, out[i].score) << i;
    }
}

// A name read from an edited file may start with invisible U+FEFF marks; in first place they would
// be taken for a byte-order mark on the next read, so the file is written without them.
TEST(TopTen, AFirstNameAfterInvisibleMarksReadsBackAsWritten) {
    qvtest::TempFolder dir;
    qvtest::writeBytes(dir.file("Quarnvale.topten"), "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF" "ANNA\r\n700\r\n");
    qv::TopTenTable table;
    ASSERT_TRUE(qv::readTopTen(dir.path(), table));
    ASSERT_TRUE(qv::writeTopTen(dir.path(), table));
    qv::TopTenTable again;
    ASSERT_TRUE(qv::readTopTen(dir.path(), again));
    EXPECT_EQ(again[0].name, "ANNA");
    EXPECT_EQ(qv::topTenText(again), qv::topTenText(table));
}

TEST(TopTen, AShortOrDamagedFileReadsWhatItCan) {
    qvtest::TempFolder dir;
    writeBytes(dir.file("Quarnvale.topten"), "  SPACED  \nx12\nLATIN \xE9\n77\nCUT");
    qv::TopTenTable table = qv::defaultTopTen();
    ASSERT_TRUE(qv::readTopTen(dir.path(), table));
    EXPECT_EQ(table[0].name, "  SPACED  ");  // names are taken whole
    EXPECT_EQ(table[0].score, 0);
    EXPECT_EQ(table[1].name, "LATIN \xC3\xA9");  // never invalid UTF-8 in memory
    EXPECT_EQ(table[1].score, 77);
    EXPECT_EQ(table[2].name, "CUT");
    EXPECT_EQ(table[2].score, 0);
    EXPECT_EQ(table[9].name, "");
    EXPECT_EQ(table[9].score, 0);
}

}  // namespace
