/*
 * Checks BlockedList, an ordered list of entry pointers that answers index lookups, against a
 * plain std::vector kept in step with it. ExpectSame compares the two through size, iteration,
 * indexing and indexOf. The first test mixes random inserts and erases. The second covers assign
 * and entries that belong to another list or to none.
 */
#include "platform/core/BlockedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

namespace kw {
namespace {

// Entries are handed to the list by pointer. home is the member named in the List template
// argument, and the tests reach it only through the list's own calls.
struct Entry {
    int value = 0;
    const void* home = nullptr;
};

using List = BlockedList<Entry, &Entry::home>;

// Checks the list four ways against the vector: size, iteration order, operator[] at each index,
// and indexOf mapping each entry back to that same index.
void ExpectSame(const List& list, const std::vector<Entry*>& expected) {
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(std::vector<Entry*>(list.begin(), list.end()), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(list[i], expected[i]) << "at " << i;
        ASSERT_EQ(list.indexOf(expected[i]), static_cast<std::ptrdiff_t>(i));
    }
}

// Random inserts and erases across many block splits and removals, checked
// against a plain vector after every batch.
TEST(BlockedListTest, FollowsAVectorThroughInsertsAndErases) {
    // The pool is never resized, so every pointer taken from it stays valid for the whole test.
    std::deque<Entry> pool(5000);
    std::vector<Entry*> expected;
    List list;
    std::mt19937 random(7);
    for (std::size_t round = 0; round < pool.size(); ++round) {
        Entry* entry = &pool[round];
        entry->value = static_cast<int>(round);
        // The range 0 .. size includes size itself, so some inserts append at the end.
        const std::size_t at = random() % (expected.size() + 1);
        list.insert(at, entry);
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), entry);
        // One erase every third round, at rounds 2, 5, … 4997, makes 1666 erases, so 3334 entries
        // remain before the drain loop.
        if (round % 3 == 2) {
            const std::size_t gone = random() % expected.size();
            // The position is checked before the erase and the entry after it; expected still
            // holds the pointer at that moment, so the second check shows an erased entry reports
            // -1.
            EXPECT_EQ(list.indexOf(expected[gone]), static_cast<std::ptrdiff_t>(gone));
            list.erase(gone);
            EXPECT_EQ(list.indexOf(expected[gone]), -1);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(gone));
        }
        // Full comparisons at rounds 0, 500, … 4500, then once more after the loop.
        if (round % 500 == 0) ExpectSame(list, expected);
    }
    ExpectSame(list, expected);
    while (!expected.empty()) {
        list.erase(0);
        expected.erase(expected.begin());
    }
    ExpectSame(list, expected);
    EXPECT_TRUE(list.empty());
}

TEST(BlockedListTest, AssignReplacesTheOrderAndForeignEntriesAreNotFound) {
    std::deque<Entry> pool(1000);
    std::vector<Entry*> order;
    List list, other;
    // Appends all 1000 entries in pool order; the comma keeps the vector in step on the same line.
    for (Entry& e : pool) list.insert(list.size(), &e), order.push_back(&e);
    std::reverse(order.begin(), order.end());
    list.assign(order);
    ExpectSame(list, order);

    // An entry that sits in a different list must not be found in this one.
    Entry stranger;
    other.insert(0, &stranger);
    EXPECT_EQ(list.indexOf(&stranger), -1);
    Entry loose;
    EXPECT_EQ(list.indexOf(&loose), -1);

    // Assigning an empty order empties the list, and the list still takes inserts afterwards.
    list.assign({});
    ExpectSame(list, {});
    list.insert(0, &pool[3]);
    ExpectSame(list, {&pool[3]});
}

}  // namespace
}  // namespace kw
