// The registry's ID index against a plain map: random additions, changes,
// removals and flag marks, over IDs that collide in the table (counted IDs,
// multiples of a large constant and the ID 0), with every lookup compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "GameObject/Registry/ObjectIdIndex.h"

namespace object_id_index_test {

namespace {

struct Model {
    CMoverEx* object;
    std::uint8_t kind;
    bool removed;
    bool loading;
};

CMoverEx* FakeObject(int n) { return reinterpret_cast<CMoverEx*>(static_cast<std::uintptr_t>(0x1000 + 16 * n)); }

TEST(ObjectIdIndex, FollowsEveryAdditionChangeRemovalAndMark) {
    ObjectIdIndex index;
    std::map<std::uint32_t, Model> model;
    std::mt19937 random(7);
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < 300; ++i) ids.push_back(i);                 // counted IDs, 0 among them
    for (std::uint32_t i = 1; i <= 300; ++i) ids.push_back(i * 2654435761u);  // spread IDs
    const auto pick = [&] { return ids[random() % ids.size()]; };
    for (int step = 0; step < 60000; ++step) {
        const std::uint32_t id = pick();
        switch (random() % 5) {
            case 0:
            case 1: {
                const Model m{FakeObject(static_cast<int>(random() % 400)), static_cast<std::uint8_t>(random() % 6),
                              random() % 4 == 0, random() % 3 == 0};
                ASSERT_TRUE(index.Set(id, m.object, m.kind, m.removed, m.loading));
                model[id] = m;
                break;
            }
            case 2:
                index.Erase(id);
                model.erase(id);
                break;
            case 3: {
                // An object registered under its own ID or under another.
                const auto it = model.find(id);
                CMoverEx* object = it != model.end() ? it->second.object : FakeObject(static_cast<int>(random() % 400));
                const std::uint32_t ownId = random() % 2 ? id : pick();
                // Under its own ID only that entry is marked; otherwise
                // every entry of the object.
                bool expected = false;
                if (const auto own = model.find(ownId); own != model.end() && own->second.object == object)
                    own->second.removed = expected = true;
                else
                    for (auto& [key, m] : model)
                        if (m.object == object) m.removed = expected = true;
                EXPECT_EQ(index.MarkRemoved(object, ownId), expected);
                break;
            }
            default: {
                const auto it = model.find(id);
                if (it == model.end()) break;
                const bool loading = random() % 2 != 0;
                // Under its own ID only that entry; otherwise every entry of the object.
                CMoverEx* object = it->second.object;
                const std::uint32_t ownId = random() % 2 ? id : pick();
                if (const auto own = model.find(ownId); own != model.end() && own->second.object == object)
                    own->second.loading = loading;
                else
                    for (auto& [key, m] : model)
                        if (m.object == object) m.loading = loading;
                index.MarkLoading(object, ownId, loading);
                break;
            }
        }
        ASSERT_EQ(index.Size(), model.size());
        if (step % 97 == 0 || step > 59000)
            for (std::uint32_t probe : ids) {
                ObjectIdIndex::Entry entry;
                const auto it = model.find(probe);
                ASSERT_EQ(index.Find(probe, entry), it != model.end()) << "id " << probe << " step " << step;
                if (it == model.end()) continue;
                EXPECT_EQ(entry.object, it->second.object);
                EXPECT_EQ(entry.kind, it->second.kind);
                EXPECT_EQ(entry.removed, it->second.removed);
                EXPECT_EQ(entry.loading, it->second.loading);
            }
    }
    index.Clear();
    ObjectIdIndex::Entry entry;
    EXPECT_FALSE(index.Find(0, entry));
    EXPECT_EQ(index.Size(), 0u);
}

}  // namespace

}  // namespace object_id_index_test
