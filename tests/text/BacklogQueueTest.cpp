#include "text/BacklogQueue.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

TEST(BacklogQueue, KeepsTheNewestUpToItsCapacity) {
    BacklogQueue queue;
    for (int i = 0; i < 201; ++i) queue.Add({i, -1, "m" + std::to_string(i)}, 200);
    ASSERT_EQ(queue.Count(), 200u);
    EXPECT_EQ(queue.Entries().front().text, "m1");
    EXPECT_EQ(queue.Entries().back().text, "m200");
    // A capacity below 1, as a damaged settings file may hold, keeps one entry.
    for (int32_t capacity : {0, -5}) {
        queue.Add({0, 0, "last"}, capacity);
        ASSERT_EQ(queue.Count(), 1u);
        EXPECT_EQ(queue.Entries().back().text, "last");
    }
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
}

// Texts stay within the 1,023 bytes the saved field holds, never splitting a double-byte
// character; appending to an empty backlog changes nothing.
TEST(BacklogQueue, CutsTextsOnCharacterBoundaries) {
    BacklogQueue queue;
    queue.AppendToNewest("lost");
    EXPECT_EQ(queue.Count(), 0u);
    std::string named = "\x81\x79\x88\xc4\x81\x7a@n" + std::string(1014, 'a') + "\x82\xa0\x82\xa0";
    queue.Add({1, 2, named}, 200);
    EXPECT_EQ(queue.Entries().back().text.size(), 1022u) << "the cut あ is left out whole";
    queue.Add({1, 2, "short"}, 200);
    queue.AppendToNewest(std::string(2000, 'b'));
    EXPECT_EQ(queue.Entries().back().text.size(), 1023u);
    EXPECT_EQ(queue.Entries().back().text.substr(0, 6), "shortb");
}

TEST(BacklogQueue, RecordsRoundTripAndReadAnyBytes) {
    const BacklogEntry entry{-1, 7, "\x81\x79\x88\xc4\x81\x7a@n@vA01\x82\xa0"};
    const BacklogQueue::Record record = BacklogQueue::Encode(entry);
    EXPECT_EQ(record[0], 0xFF);
    EXPECT_EQ(record[4], 7);
    EXPECT_EQ(record[8 + entry.text.size()], 0);
    EXPECT_EQ(BacklogQueue::Decode(record), entry);
    // No terminator anywhere: the text is cut to 1,023 bytes.
    BacklogQueue::Record full;
    full.fill('x');
    EXPECT_EQ(BacklogQueue::Decode(full).text.size(), 1023u);
}

}  // namespace
}  // namespace kovra
