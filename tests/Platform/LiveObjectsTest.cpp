// The engine's record of live objects: each address added answers with its
// serial and kind until it is removed, through many additions and removals
// (the table grows and shifts its entries back on removal).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "Engine/VLiveObjects.h"

namespace {

TEST(LiveObjects, TokensFollowEveryAdditionAndRemoval) {
    const std::size_t baseCount = VLiveObjects::Count();
    std::vector<char> storage(6000);
    std::map<const void*, std::pair<std::uint64_t, VLiveObjects::Kind>> expected;
    std::mt19937 random(7);
    for (int step = 0; step < 40000; ++step) {
        const void* address = &storage[random() % storage.size()];
        const auto kind = static_cast<VLiveObjects::Kind>(1 + random() % 8);
        const std::uint64_t generation = VLiveObjects::Generation();
        if (random() % 3 != 0) {
            VLiveObjects::Add(address, kind);
            ASSERT_NE(VLiveObjects::Generation(), generation);
            const std::uint64_t token = VLiveObjects::Token(address, kind);
            ASSERT_NE(token, 0u);
            if (auto it = expected.find(address); it != expected.end()) {
                ASSERT_GT(token, it->second.first) << "an address added again has a new serial";
            }
            expected[address] = {token, kind};
        } else {
            const bool live = expected.erase(address) != 0;
            VLiveObjects::Remove(address);
            ASSERT_EQ(VLiveObjects::Generation() != generation, live) << "only a removal of a live address counts";
            ASSERT_EQ(VLiveObjects::Token(address, kind), 0u);
        }
        if (step % 1000 == 0) {
            for (const auto& [where, entry] : expected) {
                ASSERT_EQ(VLiveObjects::Token(where, entry.second), entry.first);
                const auto other = static_cast<VLiveObjects::Kind>(entry.second % 8 + 1);
                ASSERT_EQ(VLiveObjects::Token(where, other), 0u) << "an address answers only for its kind";
            }
        }
    }
    EXPECT_EQ(VLiveObjects::Count(), baseCount + expected.size());
    for (const auto& [where, entry] : expected) VLiveObjects::Remove(where);
    EXPECT_EQ(VLiveObjects::Count(), baseCount);
    EXPECT_EQ(VLiveObjects::Token(nullptr, VLiveObjects::TypedObject), 0u);
    VLiveObjects::Remove(nullptr);
}

// Objects added while a batch is open answer as if added one by one: their
// tokens, a removal, a later addition at the same address, the count and
// the generation, in nested batches too; the table grows under the batch.
TEST(LiveObjects, ABatchOfAdditionsAnswersAsOneByOne) {
    const std::size_t baseCount = VLiveObjects::Count();
    std::vector<char> storage(5000);
    std::vector<std::uint64_t> tokens(storage.size());
    {
        VLiveObjects::AddBatch outer;
        const std::uint64_t before = VLiveObjects::Generation();
        VLiveObjects::Add(&storage[0], VLiveObjects::EventObject);
        EXPECT_NE(VLiveObjects::Generation(), before);
        tokens[0] = VLiveObjects::Token(&storage[0], VLiveObjects::EventObject);
        EXPECT_NE(tokens[0], 0u) << "a question puts the waiting additions in";
        EXPECT_EQ(VLiveObjects::Token(&storage[0], VLiveObjects::GameObject), 0u);
        {
            VLiveObjects::AddBatch inner;
            for (std::size_t i = 1; i < storage.size(); ++i) VLiveObjects::Add(&storage[i], VLiveObjects::EventObject);
        }
        // Removed while the batch is open, then added again: a new serial.
        VLiveObjects::Remove(&storage[0]);
        EXPECT_EQ(VLiveObjects::Token(&storage[0], VLiveObjects::EventObject), 0u);
        VLiveObjects::Add(&storage[0], VLiveObjects::EventObject);
        VLiveObjects::Add(&storage[1], VLiveObjects::GameObject);  // the same address as another kind
    }
    EXPECT_EQ(VLiveObjects::Count(), baseCount + storage.size());
    const std::uint64_t renewed = VLiveObjects::Token(&storage[0], VLiveObjects::EventObject);
    EXPECT_GT(renewed, tokens[0]);
    EXPECT_EQ(VLiveObjects::Token(&storage[1], VLiveObjects::EventObject), 0u);
    EXPECT_NE(VLiveObjects::Token(&storage[1], VLiveObjects::GameObject), 0u);
    for (std::size_t i = 2; i < storage.size(); ++i) {
        tokens[i] = VLiveObjects::Token(&storage[i], VLiveObjects::EventObject);
        ASSERT_NE(tokens[i], 0u) << i;
        if (i > 2) ASSERT_GT(tokens[i], tokens[i - 1]) << "serials in the order of addition";
    }
    {
        // Removals with the table's memory loaded ahead, in an open batch.
        VLiveObjects::AddBatch batch;
        for (std::size_t i = 0; i < storage.size(); ++i) {
            VLiveObjects::Prefetch(&storage[(i + 8) % storage.size()]);
            VLiveObjects::Remove(&storage[i]);
        }
    }
    EXPECT_EQ(VLiveObjects::Count(), baseCount);
    EXPECT_EQ(VLiveObjects::Token(&storage[2], VLiveObjects::EventObject), 0u);
}

}  // namespace
