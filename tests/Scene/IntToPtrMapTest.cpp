// The managers' record map: bucket order, newest first in a bucket, the
// free list of its blocks, and that it owns nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Manager/IntToPtrMap.h"

namespace {

struct MapRecord {
    std::uint32_t id = 0;
};

std::vector<std::uint32_t> MapKeysOf(const IntToPtrMap<MapRecord>& map) {
    std::vector<std::uint32_t> keys;
    map.ForEach([&](std::uint32_t key, MapRecord*) { keys.push_back(key); });
    return keys;
}

}  // namespace

TEST(IntToPtrMap, WalksBucketByBucketNewestFirst) {
    MapRecord r[6];
    IntToPtrMap<MapRecord> map;
    // Buckets: 1 -> 1, 18 -> 1, 35 -> 1, 2 -> 2, 17 -> 0, 16 -> 16.
    const std::uint32_t keys[] = {1, 2, 18, 16, 17, 35};
    for (int i = 0; i < 6; ++i) {
        r[i].id = keys[i];
        EXPECT_TRUE(map.InsertIfAbsent(keys[i], &r[i]));
    }
    EXPECT_EQ(map.GetCount(), 6u);
    EXPECT_EQ(MapKeysOf(map), (std::vector<std::uint32_t>{17, 35, 18, 1, 2, 16}));
    EXPECT_EQ(map.Keys(), MapKeysOf(map));
    // "First" is the first in that order, not the lowest key.
    MapRecord* first = map.FindFirst([](std::uint32_t key, MapRecord*) { return key % 17 == 1; });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 35u);

    // Removing from the middle of a chain keeps the rest in order.
    EXPECT_TRUE(map.RemoveKey(18));
    EXPECT_FALSE(map.RemoveKey(18));
    EXPECT_EQ(MapKeysOf(map), (std::vector<std::uint32_t>{17, 35, 1, 2, 16}));
    EXPECT_EQ(map.Lookup(18), nullptr);
    EXPECT_EQ(map.Lookup(35), &r[5]);
}

TEST(IntToPtrMap, PresentKeysKeepOrReplaceTheirValue) {
    MapRecord a, b;
    IntToPtrMap<MapRecord> map;
    EXPECT_TRUE(map.InsertIfAbsent(4, &a));
    EXPECT_FALSE(map.InsertIfAbsent(4, &b));
    EXPECT_EQ(map.Lookup(4), &a);
    map.SetAt(4, &b);
    EXPECT_EQ(map.Lookup(4), &b);
    EXPECT_EQ(map.GetCount(), 1u);
    EXPECT_TRUE(map.Contains(4));
    EXPECT_FALSE(map.Contains(21));  // same bucket, another key
}

TEST(IntToPtrMap, FreedAssociationsAreReusedBeforeANewBlock) {
    std::vector<MapRecord> records(25);
    IntToPtrMap<MapRecord> map;
    for (std::uint32_t k = 0; k < 10; ++k) map.SetAt(k, &records[k]);
    EXPECT_EQ(map.GetBlockCount(), 1u);
    map.SetAt(10, &records[10]);
    EXPECT_EQ(map.GetBlockCount(), 2u);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    for (std::uint32_t k = 0; k < 20; ++k) map.SetAt(100 + k, &records[k]);
    EXPECT_EQ(map.GetBlockCount(), 2u) << "twenty associations fit the two blocks taken";
    map.SetAt(200, &records[20]);
    EXPECT_EQ(map.GetBlockCount(), 3u);
    EXPECT_EQ(map.GetCount(), 21u);
}

TEST(IntToPtrMap, OwnsNothingAndCopiesKeepTheOrder) {
    auto owned = std::make_unique<MapRecord>();
    owned->id = 7;
    IntToPtrMap<MapRecord> map;
    MapRecord other[3];
    map.SetAt(1, &other[0]);
    map.SetAt(18, &other[1]);
    map.SetAt(7, owned.get());
    IntToPtrMap<MapRecord> copy(map);
    EXPECT_EQ(MapKeysOf(copy), MapKeysOf(map));
    map.RemoveKey(7);
    map.RemoveAll();
    // The records outlive the map's associations.
    EXPECT_EQ(owned->id, 7u);
    EXPECT_EQ(copy.Lookup(7), owned.get());
    IntToPtrMap<MapRecord>& same = copy;
    copy = same;  // assigning a map to itself keeps it
    EXPECT_EQ(copy.GetCount(), 3u);
}
