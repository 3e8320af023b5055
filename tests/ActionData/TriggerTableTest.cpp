// The table of triggers attached to queued actions: released slots are
// reused, and a handle kept from before never finds the slot's new trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GamePlugin/ActionBuffer.h"

namespace {

QueuedActionTrigger Trigger(int kind) {
    QueuedActionTrigger t;
    t.iKind = kind;
    return t;
}

class TriggerTable : public ::testing::Test {
protected:
    // The tests share one table, so it is cleared on both sides of each. A retired slot stays out
    // even after Clear, so slot counts are compared with one taken in the same test.
    void SetUp() override { table.Clear(); }
    void TearDown() override { table.Clear(); }
    ActionTriggerTable& table = ActionTriggerTable::GetInstance();
};

TEST_F(TriggerTable, ReleasedSlotsAreReusedAndOldHandlesFindNothing) {
    const std::uint32_t first = table.Register(Trigger(1));
    ASSERT_NE(first, 0u);
    const std::size_t slots = table.GetSlotCount();
    table.Release(first);
    const std::uint32_t second = table.Register(Trigger(2));
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first) << "the reused slot carries a new generation";
    EXPECT_EQ(table.GetSlotCount(), slots) << "no new slot for a reused one";
    EXPECT_EQ(table.Find(first), nullptr) << "the stale handle must not find the new trigger";
    ASSERT_NE(table.Find(second), nullptr);
    EXPECT_EQ(table.Find(second)->iKind, 2);
    // Releasing through the stale handle leaves the new trigger alone.
    table.Release(first);
    ASSERT_NE(table.Find(second), nullptr);
    EXPECT_EQ(table.Find(second)->iKind, 2);
}

TEST_F(TriggerTable, RegisterAndReleaseInATightLoopDoesNotGrow) {
    const std::size_t before = table.GetSlotCount();
    std::vector<std::uint32_t> held;
    for (int round = 0; round < 1000; ++round) {
        for (int i = 0; i < 5; ++i) held.push_back(table.Register(Trigger(i)));
        for (std::uint32_t h : held) table.Release(h);
        held.clear();
    }
    // At most five handles are held at once, so 5000 registrations need five new slots at most;
    // the count taken at the start covers slots from earlier tests.
    EXPECT_LE(table.GetSlotCount(), before + 5u);
}

TEST_F(TriggerTable, ClearMakesEveryHandedOutHandleStale) {
    const std::uint32_t a = table.Register(Trigger(3));
    const std::uint32_t b = table.Register(Trigger(4));
    table.Clear();
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_EQ(table.Find(b), nullptr);
    // The new trigger may land in the slot that a or b had; the generation then has to keep the
    // handles apart.
    const std::uint32_t c = table.Register(Trigger(5));
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(table.Find(a), nullptr);
    ASSERT_NE(table.Find(c), nullptr);
    EXPECT_EQ(table.Find(c)->iKind, 5);
}

TEST_F(TriggerTable, HandlesThatNameNoSlotFindNothing) {
    const std::uint32_t h = table.Register(Trigger(6));
    // A handle is the slot index in the low kIndexBits bits and the generation above them.
    const std::uint32_t index = h & ActionTriggerTable::kIndexMask;
    const std::uint32_t generation = h >> ActionTriggerTable::kIndexBits;
    // In turn: zero, the right slot with generation 0, the right slot one generation ahead, the
    // right generation with an index 1000 further on, and all bits set.
    for (std::uint32_t bad : {0u, index, (generation + 1) << ActionTriggerTable::kIndexBits | index,
                              generation << ActionTriggerTable::kIndexBits | (index + 1000), 0xFFFFFFFFu}) {
        EXPECT_EQ(table.Find(bad), nullptr) << std::hex << bad;
        EXPECT_EQ(table.FindSource(bad), nullptr) << std::hex << bad;
        table.Release(bad);
    }
    EXPECT_NE(table.Find(h), nullptr) << "bad handles release nothing";
}

TEST_F(TriggerTable, ASlotWhoseGenerationRunsOutIsRetired) {
    // Reuse one slot until its generation is spent: every handle it gave is
    // distinct, and once spent the slot is not handed out again.
    std::vector<std::uint32_t> seen;
    const std::uint32_t first = table.Register(Trigger(0));
    const std::uint32_t slotBits = first & ActionTriggerTable::kIndexMask;
    std::uint32_t h = first;
    // The freed slot is handed out again while it has generations left, so the loop ends the first
    // time Register picks another slot.
    while ((h & ActionTriggerTable::kIndexMask) == slotBits) {
        seen.push_back(h);
        table.Release(h);
        h = table.Register(Trigger(0));
        ASSERT_NE(h, 0u);
    }
    const std::uint32_t firstGeneration = first >> ActionTriggerTable::kIndexBits;
    // Both ends count, hence the + 1: generations 1 to 3 would make 3 - 1 + 1 = 3 handles.
    EXPECT_EQ(seen.size(), ActionTriggerTable::kMaxGeneration - firstGeneration + 1);
    // adjacent_find compares neighbours, so equal handles have to be sorted together first.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "no handle handed out twice";
    for (std::uint32_t old : seen) EXPECT_EQ(table.Find(old), nullptr);
    ASSERT_NE(table.Find(h), nullptr) << "the next register takes a fresh slot";
    table.Clear();
    const std::uint32_t after = table.Register(Trigger(0));
    EXPECT_NE(after & ActionTriggerTable::kIndexMask, slotBits) << "the retired slot stays out after Clear";
}

}  // namespace
