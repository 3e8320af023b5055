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

}  // namespace
