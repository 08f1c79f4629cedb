// Reading entries within a limit into a buffer sized to the entry: the limit still decides what
// counts as missing, and the buffer grows only to the largest entry read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/entry_buffer.h"
#include "assets/pack_builder.h"
#include "pack_test_data.h"
#include "support/temp_folder.h"

namespace {

using qvtest::packdata::Bytes;
namespace pack = qv::pack;

TEST(EntryBuffer, ReadsWithinTheLimitIntoABufferSizedToTheEntry) {
    qvtest::TempFolder dir;
    const std::string path = dir.file("e.pack");
    const Bytes plain(300, 0x61);                          // compresses
    const Bytes noise = qvtest::packdata::noise(5000, 7);  // is stored
    pack::Builder* b = pack::create(path, 9);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(pack::addEntry(b, plain.data(), plain.size(), "plain"));
    ASSERT_TRUE(pack::addEntry(b, noise.data(), noise.size(), "noise"));
    ASSERT_TRUE(pack::addEntry(b, nullptr, 0, "empty"));
    ASSERT_TRUE(pack::close(b));
    pack::Archive* a = pack::open(path);
    ASSERT_NE(a, nullptr);

    EXPECT_EQ(pack::unpackedSize(a, "plain"), 300);
    EXPECT_EQ(pack::unpackedSize(a, "noise"), 5000);
    EXPECT_EQ(pack::unpackedSize(a, "absent"), -1);

    struct Case {
        const char* name;
        std::int64_t limit;
        std::int64_t result;
        std::int64_t capacityAfter;  // of a fresh buffer
    };
    const Case cases[] = {
        {"plain", 300, 300, 300},    // exactly at the limit
        {"plain", 299, -1, 0},       // one byte over: missing, and nothing allocated
        {"noise", 1 << 20, 5000, 5000},
        {"empty", 10, 0, 1},         // an empty entry still gets a byte to read into
        {"absent", 1 << 20, -1, 0},
    };
    for (const Case& c : cases) {
        qv::EntryBuffer buffer;
        EXPECT_EQ(qv::readWithin(a, c.name, c.limit, buffer), c.result) << c.name << " within " << c.limit;
        EXPECT_EQ(buffer.capacity, c.capacityAfter) << c.name << " within " << c.limit;
    }

    // One buffer across reads: grown for the larger entry, kept for the smaller one after it.
    qv::EntryBuffer shared;
    ASSERT_EQ(qv::readWithin(a, "noise", 1 << 20, shared), 5000);
    EXPECT_EQ(Bytes(shared.bytes.get(), shared.bytes.get() + 5000), noise);
    const std::uint8_t* kept = shared.bytes.get();
    ASSERT_EQ(qv::readWithin(a, "plain", 1 << 20, shared), 300);
    EXPECT_EQ(shared.bytes.get(), kept);
    EXPECT_EQ(shared.capacity, 5000);
    EXPECT_EQ(Bytes(shared.bytes.get(), shared.bytes.get() + 300), plain);
    pack::close(a);

    qv::EntryBuffer none;
    EXPECT_EQ(qv::readWithin(nullptr, "plain", 1 << 20, none), -1);
}

}  // namespace
