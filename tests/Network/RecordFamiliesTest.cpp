// The record families' wire rules: sizes, orders, defaults, counts and texts
// as the server's bytes exercise them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/MissionRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "NetworkTestUtil.h"

namespace record_families_test {

namespace {

using nettest::Bytes;
using nettest::Hex;
using Span = std::span<const std::uint8_t>;

// Empties the debug log before each test, so that a test looking for a log line finds only what it
// caused itself.
class RecordFamiliesTest : public ::testing::Test {
protected:
    void SetUp() override { CDebugLog::ClearAll(); }
};

// Gives back the bytes behind main and sub, also when the packet was flagged while writing. A
// caller that expects a flag passes error to look at it, as the empty token test does.
template <class T>
Bytes FieldsOf(const T& record, std::uint32_t* error = nullptr) {
    auto packet = std::make_unique<XPacket>(1, 2);
    Wire::WriteRecord(*packet, record);
    if (error) *error = packet->GetError();
    return nettest::Fields(*packet);
}

// ---- decoding server bytes: what is accepted and how much is consumed ----------------

struct DecodeCase {
    // Becomes the test's name through the suite's name generator, so it must be unique and hold
    // only letters, digits and underscores.
    const char* name;
    const char* fields;  // hex behind main and sub
    // For a refused case the test looks at the error flag and the log instead of the cursor, which
    // is why those rows put 0 in consumed.
    bool accepted;
    std::size_t consumed;  // field bytes read when accepted
    // Hides the record type, so that one table can hold cases of many records. The bool reports
    // whether the read was accepted.
    std::function<void(XPacket&, bool&)> decode;
};

// Builds the decode step for T. The check runs only after an accepted read, because a refused one
// leaves nothing worth comparing, and a row without a check tests just acceptance and the bytes
// read.
template <class T>
std::function<void(XPacket&, bool&)> Decodes(std::function<void(const T&)> check = {}) {
    return [check](XPacket& p, bool& ok) {
        T record{};
        ok = Wire::ReadRecord(p, record);
        if (ok && check) check(record);
    };
}

// Each row pins one count or length rule, and the rules differ between records. The one-byte
// reward count 80 reads as no entries, while 7F asks for 127 entries and is refused since the body
// lacks them. The two-byte count FF FF reads as none for appearances but is refused for sockets.
const DecodeCase kDecodeCases[] = {
    {"ItemListCountZeroTakesFiveBytes", "00 00 00 00  07", true, 5,
     Decodes<STItemInfoList>([](const STItemInfoList& l) {
         // The trailer follows the items even when there are none, so four count bytes and the 07
         // make five.
         EXPECT_TRUE(l.items.empty());
         EXPECT_EQ(l.trailer, 7);
     })},
    {"ItemListCountMinusOneTakesFiveBytes", "FF FF FF FF  07", true, 5,
     Decodes<STItemInfoList>([](const STItemInfoList& l) { EXPECT_TRUE(l.items.empty()); })},
    {"ItemListCountPastTheBodyIsRefused", "02 00 00 00  07", false, 0, Decodes<STItemInfoList>()},
    {"RewardCountByte127", "7F", false, 0, Decodes<STRewardItemList>()},  // 127 entries are not there
    {"RewardCountByte128ReadsNone", "80", true, 1, Decodes<STRewardItemList>()},
    {"RewardCountByte255ReadsNone", "FF", true, 1, Decodes<STRewardItemList>()},
    {"RewardCountByteOne", "01  01 00 00 00 02 00 03", true, 8,
     Decodes<STRewardItemList>([](const STRewardItemList& l) {
         // An entry takes 7 bytes, 4 + 2 + 1, so with the count byte 8 are consumed. The ASSERT
         // keeps rewards[0] from being touched when the list is empty.
         ASSERT_EQ(l.rewards.size(), 1u);
         EXPECT_EQ(l.rewards[0], (STRewardItem{1, 2, 3}));
     })},
    {"AppearanceCountMinusOneReadsNone", "FF FF", true, 2, Decodes<STAppearanceList>()},
    {"AppearanceCount32767IsRefused", "FF 7F  01 00 02 00 00 00 00 00 00 00", false, 0, Decodes<STAppearanceList>()},
    {"SocketCountZero", "00 00", true, 2, Decodes<STItemSocketList>()},
    {"SocketCountFFFFIsPastTheBody", "FF FF", false, 0, Decodes<STItemSocketList>()},
    {"MoveResultOfThreeTakes49Bytes",
     "03  00 00 00 00 00 00 00  00 00 00 00 00 00 00  00 00"
     "    00 00 00 00 00 00 00  00 00 00 00 00 00 00  00 00"
     "    00 00 00 00 00 00 00  00 00 00 00 00 00 00  00 00",
     true, 49, Decodes<STItemMoveResultList>()},
    {"LineUpCountZeroTakesTwoBytes", "00 00", true, 2, Decodes<STItemLineUp>()},
    {"IdAndFlagTakesTenBytes", "01 00 00 00 02 03 04 00 00 00  FF", true, 10,
     Decodes<STIdAndFlag>([](const STIdAndFlag& v) { EXPECT_EQ(v, (STIdAndFlag{1, 2, 3, 4})); })},
    {"StatCountZero", "05 00 00 00  00", true, 5, Decodes<STStatUpdateInfo>()},
    {"StatCount200ReadsNone", "05 00 00 00  C8", true, 5,
     Decodes<STStatUpdateInfo>([](const STStatUpdateInfo& s) { EXPECT_TRUE(s.stats.empty()); })},
    {"TitleListOfNoneAndTwo", "09  00 00  02 00  0A 00 00 00 0B 00 00 00", true, 13,
     Decodes<STTitleList>([](const STTitleList& t) {
         // The two lists have a count each: 1 leading byte, 2 for the count of none, 2 for the
         // count of two and 2 * 4 for the ids give 13.
         EXPECT_TRUE(t.owned.empty());
         EXPECT_EQ(t.secondTitleIds, (std::vector<std::uint32_t>{10, 11}));
     })},
    {"DamageCountZeroStillCarriesTheAttacker",
     "00  07 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF 00 00  09 00 00 00  00 00 00 00 00 00",
     true, 35, Decodes<STDamageMessage>([](const STDamageMessage& m) {
         // The count of zero removes only the targets; the hit is read in full behind it. Its
         // motion class FF FF lies at byte 21, which is 1 count byte, 4 attacker bytes and 16
         // bytes into the position.
         EXPECT_TRUE(m.targets.empty());
         EXPECT_EQ(m.hit.attackerId, 7u);
         EXPECT_EQ(m.hit.pos.motionClass, 0xFFFF);
         EXPECT_EQ(m.hit.skillId, 9u);
     })},
    {"SkillIdListCountZero", "01  00 00 00 00", true, 5, Decodes<STSkillIdList>()},
    {"SkillIdListCountNegative", "01  FF FF FF FF", true, 5, Decodes<STSkillIdList>()},
    {"ServerListCountZeroTakesTwoBytes", "05 00", true, 2, Decodes<STServerList>()},
    {"ServerNameOf21BytesIsRefused",
     "01 00  03 00  15 00 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61"
     "  01 00 41  00 00 00 00  00 00 00 00",
     false, 0, Decodes<STServerInfo>()},
    {"ServerNameNegativeCountIsRefused", "01 00  03 00  FF FF  01 00 41  00 00 00 00  00 00 00 00", false, 0,
     Decodes<STServerInfo>()},
    {"ServerOptionFlagsTake15Bytes", "01 00 01 00 01 00 01 00 01 00 01 00 01 00 01  02", true, 15,
     Decodes<STServerOptionFlags>()},
    {"DistrictCountZero", "00", true, 1, Decodes<STDistrictShareStateList>()},
    {"MazeStateOfTypeZeroIsReadWhole", "01 00  01 00 00 00 00 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06", true,
     23, Decodes<STMazeShareStateList>([](const STMazeShareStateList& l) {
         // The entry takes 21 bytes behind the two count bytes. The last one, 06, must land in
         // stateByte, which shows that a state type of 0 does not shorten the entry.
         ASSERT_EQ(l.states.size(), 1u);
         EXPECT_EQ(l.states[0].stateType, 0u);
         EXPECT_EQ(l.states[0].stateByte, 6);
     })},
    {"I16IdListCountMinusOne", "FF FF", true, 2, Decodes<STI16IdList>()},
    {"AuthTextOfZeroBytesIsRefused", "00 00  01 0B", false, 0, Decodes<STWmAuthInfo>()},
    {"CharVariantWithoutPhotoFlag", "01 00 00 00  02  03 00 00 00", true, 9,
     Decodes<STCharVariantInfo>([](const STCharVariantInfo& v) {
         // A body may end after the ninth byte. The photo flag then stays 1, so a missing flag
         // differs from the flag 0 that the next row sends as a tenth byte.
         EXPECT_EQ(v.classVariant, 2);
         EXPECT_EQ(v.photoFlag, 1);
     })},
    {"CharVariantWithPhotoFlagZero", "01 00 00 00  02  03 00 00 00  00", true, 10,
     Decodes<STCharVariantInfo>([](const STCharVariantInfo& v) { EXPECT_EQ(v.photoFlag, 0); })},
    {"PageNameOf13UnitsIsRefused",
     "00 01  01  1A 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00 41 00", false, 0,
     Decodes<STSkillPageNames>()},
};

// Takes the log clearing from the fixture, without which a "ReadRecord>>" line of an earlier case
// could satisfy a later refusal.
class DecodeTest : public RecordFamiliesTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(DecodeTest, AcceptsAndConsumes) {
    const DecodeCase& c = GetParam();
    // Puts the two bytes main and sub in front of the fields, since a received packet starts with
    // them.
    const Bytes frame = nettest::FrameWithFields(Hex(c.fields));
    XPacket view{Span(frame)};
    bool ok = false;
    c.decode(view, ok);
    EXPECT_EQ(ok, c.accepted);
    if (c.accepted) {
        // The cursor counts main and sub too. IdAndFlagTakesTenBytes ends at 12 and leaves its
        // extra FF unread, so bytes behind a record do not make it fail.
        EXPECT_EQ(view.GetCursor(), 2 + c.consumed);
    } else {
        // A refusal has to show in three ways: the false result, the error flag on the packet and
        // a line in the log.
        EXPECT_TRUE(view.HasError());
        EXPECT_TRUE(nettest::LogContains("ReadRecord>>"));
    }
}

INSTANTIATE_TEST_SUITE_P(Wire, DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- items -----------------------------------------------------------------------------

TEST_F(RecordFamiliesTest, DefaultItemIs101BytesAndComesBackTheSame) {
    // The size comes from 84 bytes of fixed fields, 2 for the text count and the default text of
    // 15 zeros.
    const STItemInfo item;
    EXPECT_EQ(item.itemId, -1);
    EXPECT_EQ(item.serial, -1);
    EXPECT_EQ(item.GetBroachState(), "000000000000000");
    const Bytes fields = FieldsOf(item);
    ASSERT_EQ(fields.size(), 101u);
    const Bytes frame = nettest::FrameWithFields(fields);
    XPacket view{Span(frame)};
    STItemInfo back;
    // Sets a value unlike the default first; otherwise the comparison would also hold if the read
    // never stored the count.
    back.count = 9;
    ASSERT_TRUE(ReadItemInfo(view, back));
    EXPECT_EQ(back, item);
}

// Gives single-byte fields values of their own, so that a swap of two neighbours shows. The order
// on the wire is not alphabetical: flag A comes behind flags C and D.
TEST_F(RecordFamiliesTest, ItemFieldsLieAtTheirWireOffsets) {
    STItemInfo item;
    item.upgrade = 0x21;
    item.durability = 0x22;
    item.flagB = 0x23;
    item.flagC = 0x24;
    item.flagD = 0x25;
    item.flagA = 0x26;
    item.SetBroachState("AB");
    item.flagI = 0x27;
    const Bytes f = FieldsOf(item);
    // id 4, serial 8, count 2, state 1, five options of 6 bytes: the upgrade at 45.
    EXPECT_EQ(f.at(45), 0x21);
    EXPECT_EQ(f.at(46), 0x22);
    EXPECT_EQ(f.at(47), 0x23);
    // The 8 bytes of value64 fill 48 to 55, between flag B and flag C.
    EXPECT_EQ(f.at(56), 0x24);
    EXPECT_EQ(f.at(57), 0x25);
    EXPECT_EQ(f.at(58), 0x26);
    // The 4 bytes of value32 fill 59 to 62, so the text count starts at 63 and the text at 65. The
    // count is the length in bytes, low byte first, and no terminator follows.
    EXPECT_EQ(nettest::ToHex(Span(f).subspan(63, 4)), "02 00 41 42");
    EXPECT_EQ(f.back(), 0x27);
    EXPECT_EQ(f.size(), 86u + 2u);
}

// Little-endian bytes of the numbers given, appended in order.
template <class... V>
void Append(Bytes& out, V... values) {
    (
        [&] {
            // The argument's type decides how many bytes are added, so a plain int would add four.
            // Callers pass typed values such as std::int16_t{7} for that reason.
            std::uint8_t b[sizeof(V)];
            // Copies the value as it lies in memory, which gives low byte first on a little-endian
            // machine.
            std::memcpy(b, &values, sizeof(V));
            out.insert(out.end(), b, b + sizeof(V));
        }(),
        ...);
}

// An item with a value of its own in every field, as the server lays it out.
STItemInfo DistinctItem(std::int32_t id) {
    STItemInfo item;
    item.itemId = id;
    // Varies with the id, as the item id does, so that two items of a list changing places would
    // be noticed.
    item.serial = 0x0102030405060708LL + id;
    item.count = 0x1112;
    item.state = 0x13;
    // Numbers the options: option 3 gets id 0x2103 and value 0x22000003, so a shifted option or a
    // mixed-up pair cannot compare equal.
    for (int i = 0; i < STItemInfo::kOptions; ++i) {
        item.options[i] = {static_cast<std::uint16_t>(0x2100 + i), static_cast<std::uint32_t>(0x22000000 + i)};
    }
    item.upgrade = 0x31;
    item.durability = 0x32;
    item.flagB = 0x33;
    item.value64 = 0x4142434445464748LL;
    item.flagC = 0x51;
    item.flagD = 0x52;
    item.flagA = 0x53;
    item.value32 = 0x61626364;
    // Seven characters, the length that DistinctItemBytes has fixed in its count and its copy.
    // Both must change together.
    item.SetBroachState("0102030");
    item.flagE = 0x71;
    item.flagF = 0x72;
    item.flagG = 0x73;
    item.valueA = 0x81828384;
    item.valueB = 0x91929394;
    item.valueC = 0xA1A2A3A4;
    item.flagH = 0xB1;
    item.dyeId = 0xC1C2C3C4;
    item.flagI = 0xD1;
    return item;
}

// Spells out the expected bytes field by field without the record codec, so a wrong field order in
// the layout cannot hide by being wrong in both directions. It holds only for items whose text has
// seven characters.
Bytes DistinctItemBytes(const STItemInfo& item) {
    Bytes out;
    Append(out, item.itemId, item.serial, item.count, item.state);
    // The braces fix the widths at 2 and 4 bytes, and the code would stop compiling if a member
    // became wider than that.
    for (const STItemOption& o : item.options) Append(out, std::uint16_t{o.optionId}, std::uint32_t{o.optionValue});
    Append(out, item.upgrade, item.durability, item.flagB, item.value64, item.flagC, item.flagD, item.flagA,
           item.value32, std::int16_t{7});
    out.insert(out.end(), item.broachState, item.broachState + 7);
    Append(out, item.flagE, item.flagF, item.flagG, item.valueA, item.valueB, item.valueC, item.flagH, item.dyeId,
           item.flagI);
    return out;
}

// Every item field, copied alone or in a block with its neighbours, is
// written at its wire place and read back from there, alone and in a list.
TEST_F(RecordFamiliesTest, EveryItemFieldTravelsAtItsWirePlace) {
    // Comparing in both directions matters: a round trip alone would still pass if writing and
    // reading shared the same wrong place.
    const STItemInfo item = DistinctItem(300001);
    const Bytes expected = DistinctItemBytes(item);
    ASSERT_EQ(expected.size(), 84u + 2u + 7u);  // fixed fields, the text count, the text
    EXPECT_EQ(FieldsOf(item), expected);

    const Bytes frame = nettest::FrameWithFields(expected);
    XPacket view{Span(frame)};
    STItemInfo back;
    ASSERT_TRUE(ReadItemInfo(view, back));
    EXPECT_EQ(back, item);

    STItemInfoList list;
    Bytes listBytes;
    Append(listBytes, std::int32_t{3});
    for (std::int32_t i = 0; i < 3; ++i) {
        STItemSlotInfo slot;
        // The two bytes of 0x0A0B differ, so a slot position written high byte first would be
        // caught.
        slot.pos = {2, static_cast<std::uint16_t>(0x0A0B + i)};
        slot.item = DistinctItem(400000 + i);
        list.items.push_back(slot);
        // The position puts 3 bytes in front of each item, so the finished list has 4 + 3 * (3 +
        // 93) + 1 = 293 bytes.
        Append(listBytes, slot.pos.invenType, slot.pos.slotPos);
        const Bytes itemBytes = DistinctItemBytes(slot.item);
        listBytes.insert(listBytes.end(), itemBytes.begin(), itemBytes.end());
    }
    list.trailer = 0xEE;
    Append(listBytes, list.trailer);
    EXPECT_EQ(FieldsOf(list), listBytes);
    const Bytes listFrame = nettest::FrameWithFields(listBytes);
    XPacket listView{Span(listFrame)};
    STItemInfoList listBack;
    ASSERT_TRUE(Wire::ReadRecord(listView, listBack));
    EXPECT_EQ(listBack, list);
}

struct BroochCountCase {
    const char* name;
    // Held unsigned so that 0x8001 can be given as it is. On the wire it is 01 80, which a reader
    // looking at the low byte alone would take for a valid length of 1.
    std::uint16_t count;
};
class BroochCountTest : public RecordFamiliesTest, public ::testing::WithParamInterface<BroochCountCase> {};

// A brooch text count outside 1 to 15 is flagged and the item is dropped,
// not read from the wrong place.
TEST_P(BroochCountTest, IsFlaggedAndTheItemKept) {
    // Starts from a valid default item of 101 bytes, in which only the two count bytes at 63 and
    // 64 are then changed.
    Bytes fields = FieldsOf(STItemInfo{});
    fields[63] = static_cast<std::uint8_t>(GetParam().count & 0xFF);
    fields[64] = static_cast<std::uint8_t>(GetParam().count >> 8);
    // With this byte the body has 65 + 16 + 21 = 102 bytes, just what a text of 16 would need. The
    // refusal of 16 must therefore come from the count rule and not from the end of the body.
    fields.resize(fields.size() + 1, 0x30);  // room for a 16th text byte
    const Bytes frame = nettest::FrameWithFields(fields);
    XPacket view{Span(frame)};
    STItemInfo item;
    EXPECT_FALSE(ReadItemInfo(view, item));
    EXPECT_TRUE(view.GetError() & XPacket::kErrorField);
    // The target still equals a fresh item although valid fields stood in front of the bad count,
    // so nothing read before the failure reaches the caller.
    EXPECT_EQ(item, STItemInfo{});
    EXPECT_EQ(item.GetBroachState(), "000000000000000");
}

INSTANTIATE_TEST_SUITE_P(Wire, BroochCountTest,
                         ::testing::Values(BroochCountCase{"Zero", 0}, BroochCountCase{"Sixteen", 16},
                                           BroochCountCase{"Negative", 0x8001}),
                         [](const auto& info) { return std::string(info.param.name); });

// Item lists with brooch texts of every length come back the same; a bad
// text count or a text cut by the body's end in a later item refuses the
// whole list, which stays as it was.
TEST_F(RecordFamiliesTest, ItemListsWithBroochTextsAreReadWholeOrNotAtAll) {
    STItemInfoList list;
    // The lengths are 1, 2, 10 and 15, which covers both ends of the allowed range. Since they
    // differ, each slot starts at an offset that depends on the texts before it.
    const char* texts[] = {"1", "12", "0102030405", "123456789012345"};
    for (std::int32_t i = 0; i < 4; ++i) {
        STItemSlotInfo slot;
        slot.pos = {2, static_cast<std::uint16_t>(i)};
        slot.item.itemId = 300000 + i;
        slot.item.SetBroachState(texts[i]);
        slot.item.flagI = static_cast<std::uint8_t>(0x40 + i);
        list.items.push_back(slot);
    }
    list.trailer = 9;
    const Bytes fields = FieldsOf(list);
    {
        const Bytes frame = nettest::FrameWithFields(fields);
        XPacket view{Span(frame)};
        STItemInfoList back;
        ASSERT_TRUE(Wire::ReadRecord(view, back));
        EXPECT_EQ(back, list);
        EXPECT_EQ(back.items[3].item.GetBroachState(), "123456789012345");
        EXPECT_EQ(view.GetCursor(), 2 + fields.size());
    }
    // The third item's text count: the count, four slots of 89 bytes plus
    // their texts before it (1 and 2 bytes), then 66 bytes into the slot.
    const std::size_t third = 4 + (89 + 1) + (89 + 2) + 66;
    // Guards the offset: 4 + 90 + 91 + 66 is 251, where the 66 are 3 bytes of slot position and 63
    // of item. If the layout moves, this fails before the wrong bytes are damaged.
    ASSERT_EQ(fields[third], 10);
    // One way to spoil the list. As a count of 0 already means leave it alone, -32768 stands for
    // writing a real zero.
    struct Damage {
        const char* name;
        std::int16_t count;  // 0: keep it
        std::size_t keep;    // bytes kept (0: all)
    } damages[] = {{"count zero", -32768, 0}, {"count sixteen", 16, 0}, {"count negative", -1, 0},
                   {"text cut", 0, third + 2 + 4}, {"trailer missing", 0, fields.size() - 1}};
    // The cut text keeps 4 of its 10 bytes. In the last case all four items are complete and only
    // the trailer byte is gone, yet the list must be refused as a whole.
    for (const Damage& d : damages) {
        Bytes bad = fields;
        if (d.count != 0) {
            const std::int16_t count = d.count == -32768 ? 0 : d.count;
            std::memcpy(&bad[third], &count, 2);
        }
        if (d.keep) bad.resize(d.keep);
        const Bytes frame = nettest::FrameWithFields(bad);
        XPacket view{Span(frame)};
        STItemInfoList back;
        // Differs from the 9 that was sent, so finding 3 afterwards proves that the failed read
        // did not touch the trailer.
        back.trailer = 3;
        EXPECT_FALSE(Wire::ReadRecord(view, back)) << d.name;
        EXPECT_TRUE(view.HasError()) << d.name;
        EXPECT_TRUE(back.items.empty()) << d.name;
        EXPECT_EQ(back.trailer, 3) << d.name;
    }
}

// An item list whose body has room for every item at its longest (a
// 15-byte text each) is read in one pass with one room test: the same
// items, the cursor behind the trailer (bytes after it stay unread), and a
// bad text count in a later item still refuses the whole list.
TEST_F(RecordFamiliesTest, ItemListsWithRoomForTheLongestItemsAreReadTheSame) {
    // The slot position, the item's fixed part with its text count, and the longest text: 104
    // bytes.
    constexpr std::size_t kLongestSlot = 3 + 86 + 15;
    STItemInfoList list;
    const char* texts[] = {"1", "12", "0102030405", "123456789012345", "9"};
    for (std::int32_t i = 0; i < 5; ++i) {
        STItemSlotInfo slot;
        slot.pos = {2, static_cast<std::uint16_t>(i)};
        slot.item.itemId = 400000 + i;
        slot.item.serial = 0x2000000000LL + i;
        slot.item.options[4] = {7, 0x01020304u + static_cast<std::uint32_t>(i)};
        slot.item.SetBroachState(texts[i]);
        slot.item.dyeId = 77u + static_cast<std::uint32_t>(i);
        slot.item.flagI = static_cast<std::uint8_t>(0x50 + i);
        list.items.push_back(slot);
    }
    list.trailer = 4;
    const Bytes fields = FieldsOf(list);
    // Behind the record: enough bytes that the body after the count holds
    // five items of the longest size.
    Bytes roomy = fields;
    // Makes sure the list alone falls short of the room for five longest slots: it has 475 bytes
    // behind the count where 520 are needed. Only the padding added next gives the body that room.
    ASSERT_LT(fields.size() - 4, 5 * kLongestSlot);
    // The 7 bytes beyond that room take the body to 531 bytes, of which the record itself uses the
    // first 479.
    roomy.resize(4 + 5 * kLongestSlot + 7, 0xEE);
    {
        const Bytes frame = nettest::FrameWithFields(roomy);
        XPacket view{Span(frame)};
        STItemInfoList back;
        ASSERT_TRUE(Wire::ReadRecord(view, back));
        EXPECT_EQ(back, list);
        EXPECT_EQ(back.items[4].item.GetBroachState(), "9");
        EXPECT_EQ(back.items[4].item.options[4].optionValue, 0x01020308u);
        // The cursor must stop at 2 + 479, counted from the real text lengths and not from the
        // longest ones that the room was measured with.
        EXPECT_EQ(view.GetCursor(), 2 + fields.size());
    }
    // The fourth item's text count: the count, three slots of 89 bytes and
    // their texts (1, 2 and 10 bytes), then 66 bytes into the slot.
    const std::size_t fourth = 4 + (89 + 1) + (89 + 2) + (89 + 10) + 66;
    // The offset is 4 + 90 + 91 + 99 + 66 = 350, and the 15 found there belongs to the longest of
    // the texts.
    ASSERT_EQ(fields[fourth], 15);
    for (const std::int16_t count : {std::int16_t{0}, std::int16_t{16}, std::int16_t{-1}, std::int16_t{0x7FFF}}) {
        // Damages the padded body, so that a count of 16 has its bytes available and can fail only
        // by its value. The first three items are sound, which shows that a late failure also
        // discards what came before it.
        Bytes bad = roomy;
        std::memcpy(&bad[fourth], &count, 2);
        const Bytes frame = nettest::FrameWithFields(bad);
        XPacket view{Span(frame)};
        STItemInfoList back;
        back.trailer = 3;
        EXPECT_FALSE(Wire::ReadRecord(view, back)) << count;
        EXPECT_TRUE(view.HasError()) << count;
        EXPECT_TRUE(back.items.empty()) << count;
        EXPECT_EQ(back.trailer, 3) << count;
    }
    // Every text at its longest: the items fill the body exactly.
    for (STItemSlotInfo& slot : list.items) slot.item.SetBroachState("ABCDEFGHIJKLMNO");
    const Bytes longest = FieldsOf(list);
    // Comes to 4 + 520 + 1 = 525 bytes, so nothing is left over behind the trailer.
    ASSERT_EQ(longest.size(), 4 + 5 * kLongestSlot + 1);
    const Bytes frame = nettest::FrameWithFields(longest);
    XPacket view{Span(frame)};
    STItemInfoList back;
    ASSERT_TRUE(Wire::ReadRecord(view, back));
    EXPECT_EQ(back, list);
    EXPECT_EQ(view.GetCursor(), 2 + longest.size());
    // Without the trailer (the items still all there), and without the
    // last item's last byte too: refused.
    for (const std::size_t cut : {std::size_t{1}, std::size_t{2}}) {
        const Bytes shortFrame = nettest::FrameWithFields(Bytes(longest.begin(), longest.end() - static_cast<std::ptrdiff_t>(cut)));
        XPacket shortView{Span(shortFrame)};
        STItemInfoList none;
        EXPECT_FALSE(Wire::ReadRecord(shortView, none)) << cut;
        EXPECT_TRUE(shortView.HasError()) << cut;
        EXPECT_TRUE(none.items.empty()) << cut;
    }
}

TEST_F(RecordFamiliesTest, PositionListsLongerThan127AreRefused) {
    // The largest list allowed. The count travels in one byte, and 128 would set that byte's
    // highest bit.
    std::vector<STItemPos> positions(127);
    auto fits = std::make_unique<XPacket>(8, 1);
    EXPECT_TRUE(WriteItemPosList(*fits, positions));
    EXPECT_EQ(nettest::Fields(*fits).size(), 1u + 127u * 3u);

    positions.emplace_back();
    auto over = std::make_unique<XPacket>(8, 1);
    EXPECT_FALSE(WriteItemPosList(*over, positions));
    // The list is refused while writing, and the packet carries the flag as well, so the failure
    // stays visible on the packet after the call has returned.
    EXPECT_TRUE(over->GetError() & XPacket::kErrorUnsendable);
    EXPECT_TRUE(nettest::LogContains("WriteList>> 128 entries do not fit a count of at most 127"));
}

// ---- login -----------------------------------------------------------------------------

TEST_F(RecordFamiliesTest, AcceptedLoginCarriesTheAuthenticationValues) {
    STLoginAnswer answer;
    answer.result.accountNumber = 77;
    answer.result.loginSession[0] = 5;
    // The longest text accepted; the end of this test shows that one byte more is refused.
    answer.auth.authText = std::string(255, 'x');
    answer.auth.authByte1 = 3;
    const Bytes accepted = FieldsOf(answer);
    {
        const Bytes frame = nettest::FrameWithFields(accepted);
        XPacket view{Span(frame)};
        STLoginAnswer back;
        ASSERT_TRUE(ReadLoginAnswer(view, back));
        EXPECT_EQ(back, answer);
    }
    // A refusal ends after the result record.
    answer.result.resultCode = 3;
    const Bytes refused = FieldsOf(answer);
    // The difference is 259 bytes: the text count, the text and two single bytes behind it.
    EXPECT_EQ(accepted.size(), refused.size() + 2 + 255 + 2);
    const Bytes frame = nettest::FrameWithFields(refused);
    XPacket view{Span(frame)};
    STLoginAnswer back;
    ASSERT_TRUE(ReadLoginAnswer(view, back));
    // The authentication part must hold its defaults, as the refusal brought no bytes for it.
    EXPECT_EQ(back.auth, STWmAuthInfo{});
    EXPECT_EQ(view.GetRemaining(), 0u);

    // An authentication text of 256 bytes drops the answer.
    answer.result.resultCode = 0;
    // Stretches the text in bytes that were already written from a valid answer, so the test
    // reaches the reader's own limit whatever the writer does with a text that long.
    const Bytes tooLong = nettest::FrameWithFields(
        nettest::ReplaceText(FieldsOf(answer), answer.auth.authText, answer.auth.authText + "y"));
    XPacket longView{Span(tooLong)};
    EXPECT_FALSE(ReadLoginAnswer(longView, back));
}

TEST_F(RecordFamiliesTest, RefusalAndKickOutTexts) {
    const STLoginRefusalText* three = FindLoginRefusalText(3);
    // An ASSERT, because the lines below follow the pointer and a code without an entry gives
    // null.
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->textId, 50108);
    EXPECT_TRUE(three->messageFirst);
    ASSERT_NE(FindLoginRefusalText(1), nullptr);
    EXPECT_FALSE(FindLoginRefusalText(1)->retry);
    EXPECT_EQ(FindLoginRefusalText(50016)->textId, 50016);
    EXPECT_EQ(FindLoginRefusalText(6), nullptr);  // the server's message
    EXPECT_EQ(FindKickOutTextId(14), 50012);
    // The two lookups report a miss differently: this one returns 0 for 6, the refusal lookup a
    // null pointer. Code 0 does have a text here, so a caller must test the result and not the
    // code.
    EXPECT_EQ(FindKickOutTextId(6), 0);
    EXPECT_EQ(FindKickOutTextId(0), 49614);
}

TEST_F(RecordFamiliesTest, EmptyTokenStillWritesItsCountAndFlagsThePacket) {
    STLoginForWmInfo info;
    info.accountText = "acc";
    info.adapterText = "00-11-22-33-44-55";
    std::uint32_t error = 0;
    const Bytes f = FieldsOf(info, &error);
    EXPECT_TRUE(error & XPacket::kErrorField);
    // The account is 3 bytes behind its count, the token is just the count 00 00, and the adapter
    // text follows at once with count 0x11, which is 17. The packet is flagged, yet no field is
    // left out. The last eight bytes come from fields this test leaves at their defaults.
    EXPECT_EQ(nettest::ToHex(f), "03 00 61 63 63 00 00 11 00 30 30 2D 31 31 2D 32 32 2D 33 33 2D 34 34 2D 35 35 "
                                 "1A 97 98 00 00 00 00 00");
}

TEST_F(RecordFamiliesTest, OptionLoadIsOptionsSwitchesAndKeyBindings) {
    STOptionLoad load;
    load.options.bytes[63] = 9;
    load.switches[14] = 1;
    load.keyOptions.keys[0] = 5;
    const Bytes f = FieldsOf(load);
    // Makes 2131 bytes: options from 0, switches from 64, a marker from 79 and the key bindings
    // from 83. The checks below touch the last option, the last switch and the first binding,
    // where a wrong block size would show.
    ASSERT_EQ(f.size(), 64u + 15u + 4u + 2048u);
    EXPECT_EQ(f[63], 9);
    EXPECT_EQ(f[64 + 14], 1);
    EXPECT_EQ(nettest::ToHex(Span(f).subspan(79, 5)), "00 00 00 00 05");  // marker 0 leaves the bindings alone
}

TEST_F(RecordFamiliesTest, TimingRecordIsSixteenWordsInMemory) {
    STPacketTimeInfo info;
    info.serverStamp = 0x1122334455667788ULL;
    info.frameRate = 60;
    std::uint32_t words[16];
    // Keeps the copy below within both objects; the record must fill 16 * 4 = 64 bytes in memory.
    static_assert(sizeof(words) == sizeof(info));
    std::memcpy(words, &info, sizeof(words));
    // Word 2 starts at byte 8 and holds the low half of the 64-bit stamp, as a little-endian
    // machine stores it. Word 14 is the frame rate at byte 56.
    EXPECT_EQ(words[2], 0x55667788u);
    EXPECT_EQ(words[14], 60u);
    // The wire form is 7 bytes shorter than the 64 in memory, so the record must be written field
    // by field and not as one block.
    EXPECT_EQ(FieldsOf(info).size(), 57u);
}

// ---- progress ---------------------------------------------------------------------------

TEST_F(RecordFamiliesTest, HitPointsAndStatTenTakeTheWideValue) {
    // Beyond 32 bits on purpose: a value cut down to 32 bits on its way to the double would not
    // compare equal.
    STStatValueInfo hp{2.5f, 1, 5000000000ULL};
    STStatValueInfo ten{2.5f, 10, 7};
    STStatValueInfo other{2.5f, 2, 7};
    EXPECT_EQ(hp.GetValue(), 5000000000.0);
    EXPECT_EQ(ten.GetValue(), 7.0);
    // Stat 2 takes the float although its wide value is 7, so it is the stat's number that decides
    // and not whether a wide value is present.
    EXPECT_EQ(other.GetValue(), 2.5);
    // Both values are always part of the record, whichever of them GetValue picks.
    EXPECT_EQ(FieldsOf(hp).size(), 14u);
}

TEST_F(RecordFamiliesTest, EmptyU16IdListIsTwoZeroBytes) {
    auto packet = std::make_unique<XPacket>(42, 42);
    EXPECT_TRUE(WriteU16IdList(*packet, {}));
    EXPECT_EQ(nettest::ToHex(nettest::Fields(*packet)), "00 00");
}

// ---- skills -----------------------------------------------------------------------------

TEST_F(RecordFamiliesTest, SkillUseIs42BytesWithItsPositionAt8AndFlagAAt36) {
    STSkillUseInfo use;
    use.skillId = 0x01020304;
    use.pos.position[0] = 1.0f;
    use.pos.motionClass = 0xABCD;
    use.pos.flagB = 1;
    use.pos.flagC = 2;
    use.flagA = 0x5A;
    const Bytes f = FieldsOf(use);
    ASSERT_EQ(f.size(), 42u);
    // The four bytes are 1.0f, 0x3F800000, with the low byte first.
    EXPECT_EQ(nettest::ToHex(Span(f).subspan(8, 4)), "00 00 80 3F");
    // The motion class sits 16 bytes into the position, at 8 + 16 = 24, and the two flags directly
    // behind it.
    EXPECT_EQ(nettest::ToHex(Span(f).subspan(24, 4)), "CD AB 01 02");  // motion class, flag B, flag C
    EXPECT_EQ(f[36], 0x5A);
}

// ---- world entry ------------------------------------------------------------------------

STWorldEnterInfo SampleHead(std::size_t addressBytes) {
    STWorldEnterInfo head;
    head.values[3] = 4;
    // Packs three parts into the key: 0x2711, which is 10001, in the upper 32 bits as the world, 3
    // in bits 24 to 31 as the channel, and 0x42 at the bottom.
    head.enterKey = (std::int64_t{0x2711} << 32) | (std::int64_t{3} << 24) | 0x42;
    // Only the length matters to the tests, so the text need not be a real address.
    head.serverAddress = std::string(addressBytes, '1');
    head.serverPort = 25001;
    head.position.mapId = 7;
    return head;
}

TEST_F(RecordFamiliesTest, WorldEntryHeadWithA15ByteAddress) {
    const STWorldEnterInfo head = SampleHead(15);
    const Bytes fields = FieldsOf(head);
    // The 15 is the address and the 2 before it its count; the total is 82 bytes.
    EXPECT_EQ(fields.size(), 20u + 16u + 2u + 15u + 2u + 26u + 1u);
    const Bytes frame = nettest::FrameWithFields(fields);
    XPacket view{Span(frame)};
    STWorldEnterInfo back;
    ASSERT_TRUE(ReadWorldEnterHead(view, back));
    EXPECT_EQ(back, head);
    EXPECT_EQ(back.GetWorldId(), 10001);
    EXPECT_EQ(back.GetChannel(), 3);
    // The low part is the whole lower half of the key, so it still contains the channel: 3 << 24
    // plus 0x42.
    EXPECT_EQ(back.GetKeyLow(), 0x03000042u);
    EXPECT_EQ(STWorldEnterAnswer{}.head.position.mapId, -1);
}

TEST_F(RecordFamiliesTest, AnAddressOf513BytesDropsTheAnswer) {
    STWorldEnterAnswer answer;
    answer.head = SampleHead(512);
    // Writes an answer with 512 bytes of address and lengthens it in the finished bytes. The frame
    // gets main 3 and sub 20 because the log line checked below names them.
    const Bytes frame = nettest::FrameWithFields(
        nettest::ReplaceText(FieldsOf(answer), answer.head.serverAddress, answer.head.serverAddress + "1"), 3, 20);
    XPacket view{Span(frame)};
    STWorldEnterAnswer back;
    EXPECT_FALSE(ReadWorldEnterInfo(view, back));
    // The address is not kept in a shortened form; the refused answer leaves it empty.
    EXPECT_TRUE(back.head.serverAddress.empty());
    EXPECT_TRUE(nettest::LogContains("ReadRecord>> STWorldEnterAnswer of (3, 20)"));
}

TEST_F(RecordFamiliesTest, LoadLevelStyles) {
    struct Expect {
        std::uint32_t level;
        const char* colour;
        std::int32_t text;
        std::int32_t gauge;
    };
    const Expect expected[] = {{0, "<font color='#FF0000'>", 5320, 0},
                               {1, "<font color='#FFFFFF'>", 5324, 25},
                               {2, "<font color='#00FF00'>", 5323, 50},
                               {3, "<font color='#FF8000'>", 5322, 75},
                               {4, "<font color='#FF0000'>", 5321, 100}};
    // The gauge is 25 times the level, and the text ids run downwards from 5324 to 5321 for levels
    // 1 to 4. Levels 0 and 4 share a colour and differ in text and gauge.
    for (const Expect& e : expected) {
        const STLoadLevelStyle* style = FindLoadLevelStyle(e.level);
        ASSERT_NE(style, nullptr);
        EXPECT_STREQ(style->fontColour, e.colour);
        EXPECT_EQ(style->textId, e.text);
        EXPECT_EQ(style->gauge, e.gauge);
    }
    // Levels past the table give null, so a caller has to check before using the style.
    EXPECT_EQ(FindLoadLevelStyle(5), nullptr);
}

// ---- shared state -------------------------------------------------------------------------

TEST_F(RecordFamiliesTest, PvpMatchEntryStartsWithValueEOne) {
    const STPvpMatchEntry entry;
    // The exception among the defaults: an entry that is never filled in already carries a 1 here.
    EXPECT_EQ(entry.matchValueE, 1u);
    EXPECT_EQ(entry.matchValueA, 0u);
    STMazeClearInfo clear;
    // Default entries suffice, because the count follows the size of the list and not what the
    // entries contain.
    clear.entries.resize(2);
    EXPECT_EQ(MazeClearCount(clear), 2u);
}

}  // namespace

}  // namespace record_families_test
