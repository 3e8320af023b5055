// Lists of stat and buff entries are kept packed as they travel and copied as
// byte blocks: the bytes a peer sees, what a decoder appends, and refusals,
// through both the one-go reader (monster lists) and the field-by-field
// reader (records with texts, such as the character record).
#include <gtest/gtest.h>

#include <memory>

#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "NetworkTestUtil.h"

namespace {

using nettest::Bytes;
using nettest::Hex;
using Span = std::span<const std::uint8_t>;

template <class T>
Bytes FieldsOf(const T& record) {
    auto packet = std::make_unique<XPacket>(4, 21);
    EXPECT_TRUE(Wire::WriteRecord(*packet, record));
    return nettest::Fields(*packet);
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

STMonsterInfo TwoStatsTwoBuffs() {
    STMonsterInfo monster;
    monster.objectId = 0x01020304;
    monster.stats = {{3, 1.5f}, {200, -2.0f}};
    monster.buffs = {{0x00007001, 12.5f, 9, 0xAABBCCDD, 4}, {0x00017002, 0.25f, 0, 0x11223344, 255}};
    monster.gaugeValue = 0.5f;
    return monster;
}

// The stats and buffs as a peer writes them: index byte and float; id,
// remaining time, value byte, caster, stack byte.
const Bytes kStatBytes = Hex("02" "03 0000c03f" "c8 000000c0");
const Bytes kBuffBytes = Hex("02" "01700000 00004841 09 ddccbbaa 04" "02700100 0000803e 00 44332211 ff");

TEST(PackedEntryListsTest, EntriesTravelAsTheirWireImage) {
    static_assert(sizeof(STStatValue) == 5 && alignof(STStatValue) == 1);
    static_assert(sizeof(STBuffInfo) == 14 && alignof(STBuffInfo) == 1);
    const STMonsterInfo monster = TwoStatsTwoBuffs();
    const Bytes fields = FieldsOf(monster);
    // NPC part 49, owner, spawn box, action state, flag, two armour doubles.
    const std::size_t statsAt = 49 + 4 + 4 + 4 + 1 + 8 + 8;
    const std::size_t buffsAt = statsAt + kStatBytes.size() + 8 + 8 + 4;
    ASSERT_EQ(fields.size(), buffsAt + kBuffBytes.size());
    EXPECT_EQ(Bytes(fields.begin() + statsAt, fields.begin() + statsAt + kStatBytes.size()), kStatBytes);
    EXPECT_EQ(Bytes(fields.begin() + buffsAt, fields.end()), kBuffBytes);
    // Each entry alone is written field by field: the same bytes.
    EXPECT_EQ(FieldsOf(monster.buffs[1]), Bytes(kBuffBytes.begin() + 15, kBuffBytes.end()));
    EXPECT_EQ(FieldsOf(monster.stats[0]), Bytes(kStatBytes.begin() + 1, kStatBytes.begin() + 6));
}

TEST(PackedEntryListsTest, BothReadersAppendTheEntriesBehindTheOnesHeld) {
    STMonsterInList list;
    list.monsters = {TwoStatsTwoBuffs(), TwoStatsTwoBuffs()};
    list.monsters[1].stats.clear();
    const Bytes frame = nettest::FrameWithFields(FieldsOf(list));
    XPacket view{Span(frame)};
    STMonsterInList decoded;
    ASSERT_TRUE(Wire::ReadRecord(view, decoded));
    EXPECT_EQ(decoded, list);

    // A record with texts goes field by field; its buff list is appended to
    // what the caller's record holds.
    STCharInfo character;
    character.buffs = {{7, 1.0f, 2, 3, 4}};
    const STBuffInfo held{1, 2.0f, 3, 4, 5};
    STCharInfo target;
    target.buffs = {held};
    const Bytes charFrame = nettest::FrameWithFields(FieldsOf(character));
    XPacket charView{Span(charFrame)};
    ASSERT_TRUE(Wire::ReadRecord(charView, target));
    ASSERT_EQ(target.buffs.size(), 2u);
    EXPECT_EQ(target.buffs[0], held);
    EXPECT_EQ(target.buffs[1], character.buffs[0]);
    EXPECT_EQ(charView.GetRemaining(), 0u);
}

TEST(PackedEntryListsTest, ACountBeyondTheBytesLeftReadsNothing) {
    const Bytes fields = FieldsOf(TwoStatsTwoBuffs());
    const std::size_t buffsAt = fields.size() - kBuffBytes.size();
    struct Case {
        const char* name;
        Bytes body;
    };
    // The buff count says 3 where 2 entries follow; the body cut inside the
    // last buff; the stat count raised past the bytes of the stats.
    Bytes threeBuffs = fields;
    threeBuffs[buffsAt] = 3;
    Bytes manyStats = fields;
    manyStats[49 + 29] = 0xFF;
    const Case cases[] = {
        {"count over the entries", threeBuffs},
        {"cut in the last entry", Bytes(fields.begin(), fields.end() - 1)},
        {"stat count 255", manyStats},
    };
    for (const Case& c : cases) {
        const Bytes frame = nettest::FrameWithFields(Cat({Hex("01"), c.body}));
        XPacket view{Span(frame)};
        STMonsterInList kept;
        kept.monsters = {TwoStatsTwoBuffs()};
        const STMonsterInList before = kept;
        EXPECT_FALSE(Wire::ReadRecord(view, kept)) << c.name;
        EXPECT_EQ(kept, before) << c.name;
        EXPECT_TRUE(view.GetError() & XPacket::kErrorOverrun) << c.name;
    }
}

}  // namespace
