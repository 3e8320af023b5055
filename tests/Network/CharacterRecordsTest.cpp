// Character information records: round trips, wire order, counts, strings,
// construction and Clear.
#include <gtest/gtest.h>

#include <memory>

#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/CharacterRecords.h"
#include "NetworkTestUtil.h"

namespace {

using nettest::Bytes;
using nettest::Hex;
using Span = std::span<const std::uint8_t>;

// Empties the debug log before each test, because several tests search the log for a message and
// would otherwise match one that an earlier test left behind.
class CharacterRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { CDebugLog::ClearAll(); }
};

// Every field set to a value of its own (seed varies them between records).
void Fill(STCharInfo& c, std::uint32_t seed) {
    // The seed moves the object id, the name's suffix, the class, the photo, the parts and the
    // current points. The other fields are the same in every filled record, so two records with
    // different seeds differ in these alone. Seed 1 gives object id 0x1001, class 4 and first part
    // 101.
    c.objectId = 0x1000 + seed;
    c.base.name = L"Hero\u00e9" + std::to_wstring(seed);
    c.base.charClass = static_cast<std::uint8_t>(3 + seed);
    c.base.classVariant = 2;
    c.base.profilePhoto = 700001 + seed;
    c.base.baseValue = 77;
    for (int i = 0; i < STCharBaseInfo::kPartCount; ++i) c.base.parts[i] = static_cast<std::uint16_t>(100 + i + seed);
    c.roomId = 55;
    c.level = 60;
    c.levelByte = 9;
    for (int i = 0; i < STCharPointInfo::kPairs; ++i) {
        // With seed 1 the current points run 1, -9, -19 and so on. The negative values show that
        // the sign survives the trip.
        c.points.current[i] = -10 * i + static_cast<std::int32_t>(seed);
        c.points.maximum[i] = 1000 * (i + 1);
    }
    c.points.factors[0] = 0.25f;
    c.points.factors[1] = 3.5f;
    c.slot0ItemId = 123456;
    c.slot0Upgrade = 7;
    c.spareItemId = 654321;
    c.spareUpgrade = 8;
    for (int i = 0; i < STCharInfo::kEquipSlots; ++i) {
        // Each byte of the 64-bit id differs from its neighbours, so swapped bytes or swapped
        // halves show up as a mismatch. Equipment and appearance start from different numbers,
        // which exposes a mix-up between the two arrays.
        c.equipment[i] = {0x0102030405060708ULL + i, 200000u + i, static_cast<std::uint32_t>(i)};
        c.appearance[i] = {0x1112131415161718ULL + i, 300000u + i, 40u + i};
    }
    c.counterValue = 4;
    c.adminLevel = 1;
    c.statusValue = 0xDEAD;
    c.titlePrefix = 11;
    c.titleSuffix = 12;
    c.leagueId = 13;
    c.leagueName = L"Guild9Chr";  // 9 units, the most
    c.leagueMarks = 0x00050006;
    c.privateShopState = 2;
    c.privateShopTitle = L"Cheap potions here!!";  // 20 units
    c.fpValues[0] = 1;
    c.fpValues[1] = 2;
    c.fpValues[2] = 3;
    c.echelon = 4;
    c.echelonPoints = 5000;
    c.stateByte = 6;
    c.stateFlags = STCharInfo::kSpecialDisplayFlag;
    c.buffs = {{0x10001, 12.5f, 3, 0x2002, 1}, {0x10002, 0.5f, 0, 0x2003, 4}};
    c.creationByte = 2;
    c.actionEffectOwner = 31;
    c.actionEffectSet = -1;
    c.displayByte = 32;
    c.displayValue = 33;
}

void Fill(STCharInfoEx& c, std::uint32_t seed) {
    // The cast picks the overload for the base record. Without it the call would resolve to this
    // same function and recurse without end.
    Fill(static_cast<STCharInfo&>(c), seed);
    c.header = {12, 0xABCDEF, 1.5f, -2.5f, 3.0f, 270.0f};
    c.curSuperArmour = 40.0f;
    c.maxSuperArmour = 100.0f;
}

void Fill(STMyCharInfoEx& c, std::uint32_t seed) {
    Fill(static_cast<STCharInfoEx&>(c), seed);
    // Experience and money both exceed 32 bits. Cut to 32 bits, 1 << 40 would come back as 0.
    c.experience = 1ULL << 40;
    c.money = 999999999999ULL;
    c.soulPoints = 3;
    c.ether = 4;
    c.fourthAmount = 5;
    c.fifthAmount = 6;
    // Sizes 0 and 3 are set and the others stay at their defaults, so a shifted index changes the
    // record.
    c.inventorySizes[0] = 1;
    c.inventorySizes[3] = 2;
    c.ownByte = 7;
    c.ownValues[0] = 8;
    c.ownValues[1] = 0xFFFFFFFF;
    c.ownValues[2] = 9;
    // Exactly 20 bytes, the longest own text the reader accepts; see the OwnText cases further
    // down.
    c.ownText = "twenty-bytes-of-text";
    c.ownValueA = 10;
    c.ownValueB = 11;
}

// Writes one record into a fresh packet (3, 50) and returns the whole frame, header included. The
// header matters to callers, which hand these bytes straight to an XPacket view.
template <class T>
Bytes Encode(const T& record) {
    auto packet = std::make_unique<XPacket>(3, 50);
    // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and does not compile
    // in a function that returns Bytes. A failed write is therefore reported and the function
    // carries on.
    EXPECT_TRUE(Wire::WriteRecord(*packet, record));
    return nettest::Serialized(*packet);
}

TEST_F(CharacterRecordsTest, CharInfoRoundTrip) {
    STCharInfo sent;
    Fill(sent, 1);
    auto packet = std::make_unique<XPacket>(3, 1);
    ASSERT_TRUE(WriteCharInfo(*packet, sent));
    const Bytes frame = nettest::Serialized(*packet);
    XPacket view{Span(frame)};
    STCharInfo received;
    ASSERT_TRUE(ReadCharInfo(view, received));
    EXPECT_EQ(received, sent);
    // Equal records alone would not reveal surplus bytes. Nothing remaining shows that the reader
    // consumed exactly what the writer produced.
    EXPECT_EQ(view.GetRemaining(), 0u);
}

// Covers both derived records. The last check compares whole frames: both carry the same header,
// so the difference of 26 + 8 bytes is purely what the Ex record adds after its base part.
TEST_F(CharacterRecordsTest, CharInfoExAndMyCharInfoExRoundTrip) {
    STCharInfoEx other;
    Fill(other, 2);
    const Bytes otherFrame = Encode(other);
    XPacket otherView{Span(otherFrame)};
    STCharInfoEx otherReceived;
    ASSERT_TRUE(ReadCharInfoEx(otherView, otherReceived));
    EXPECT_EQ(otherReceived, other);

    STMyCharInfoEx mine;
    Fill(mine, 3);
    const Bytes mineFrame = Encode(mine);
    XPacket mineView{Span(mineFrame)};
    STMyCharInfoEx mineReceived;
    ASSERT_TRUE(ReadMyCharInfoEx(mineView, mineReceived));
    EXPECT_EQ(mineReceived, mine);
    EXPECT_EQ(mineView.GetRemaining(), 0u);

    // The Ex record is the base record, then the header and the two floats.
    EXPECT_EQ(otherFrame.size(), Encode(static_cast<const STCharInfo&>(other)).size() + 26 + 8);
}

TEST_F(CharacterRecordsTest, CharacterListRoundTrip) {
    STCharacterList list;
    list.characters.resize(2);
    Fill(list.characters[0], 4);
    Fill(list.characters[1], 5);
    // One character with two buffs is followed by one with none. If the zero count were
    // mishandled, the list values after the characters would be read from the wrong position.
    list.characters[1].buffs.clear();
    list.listValue1 = 1;
    list.listByte1 = 2;
    list.listByte2 = 3;
    list.listValue2 = 4;
    list.representativeCharId = 0x1004;
    list.representativeChangeTime = 1700000000;
    list.listValue5 = -5;
    list.entries = {{1, L"first", 1, 10}, {2, L"", 0, 20}};
    const Bytes frame = Encode(list);
    XPacket view{Span(frame)};
    STCharacterList received;
    ASSERT_TRUE(ReadCharacterList(view, received));
    EXPECT_EQ(received, list);
}

// Positions of fields in the wire order of STCharInfo.
TEST_F(CharacterRecordsTest, CharInfoWireOrder) {
    STCharInfo c;
    Fill(c, 0);
    // Text has a variable length, so the strings are cut to known sizes before any offset is
    // computed: one unit (2 bytes) for the name and the league name, none for the shop title, and
    // one buff.
    c.base.name = L"N";
    c.leagueName = L"L";
    c.privateShopTitle.clear();
    c.buffs.resize(1);
    auto packet = std::make_unique<XPacket>(3, 1);
    ASSERT_TRUE(WriteCharInfo(*packet, c));
    const Bytes f = nettest::Fields(*packet);
    // Both readers use at(), which throws beyond the end, so a packet that is too short fails the
    // test instead of reading past the buffer.
    auto u8 = [&](std::size_t at) { return f.at(at); };
    auto u32 = [&](std::size_t at) {
        // Assembles four bytes with the lowest first. Object id 0x1000 lies on the wire as 00 10
        // 00 00, which gives 0x10 << 8 = 0x1000.
        return static_cast<std::uint32_t>(f.at(at) | f.at(at + 1) << 8 | f.at(at + 2) << 16 | f.at(at + 3) << 24);
    };
    // The object id takes 4 bytes. The base record then has a 2-byte count, 2 bytes for the name
    // "N" and 28 bytes of fixed fields, so afterBase is 36. Text counts are in bytes, not
    // characters, which is why "N" has count 2.
    const std::size_t base = 4, afterBase = base + 2 + 2 + 28;
    struct Check {
        const char* field;
        std::size_t at;
        std::uint32_t value;
        int width;
    };
    // 21 bytes of single fields follow the base record, so equip is 36 + 21 = 57.
    const std::size_t equip = afterBase + 1 + 1 + 4 + 1 + 4 + 1 + 4 + 1 + 4;
    // 14 equipment and 14 appearance entries of 16 bytes each (8-byte id, item, dye). They
    // alternate slot by slot: equipment 0, appearance 0, equipment 1. Hence the steps of 16 and 32
    // in the table, and afterEquip = 57 + 448 = 505.
    const std::size_t afterEquip = equip + 28 * 16;
    // Four 4-byte values, the league name (2-byte count and 2 bytes of text) and the league marks
    // come first, so points is 529 and afterPoints is 577. Current and maximum values alternate
    // within the points.
    const std::size_t points = afterEquip + 4 * 4 + (2 + 2) + 4;
    const std::size_t afterPoints = points + 48;
    const Check checks[] = {
        {"object id", 0, c.objectId, 4},
        {"name count", base, 2, 1},
        {"class", base + 4, c.base.charClass, 1},
        {"face", afterBase - 2, c.base.parts[STCharBaseInfo::kFace], 1},
        {"level", afterBase, c.level, 1},
        {"level byte", afterBase + 1, c.levelByte, 1},
        {"room id", afterBase + 2, c.roomId, 4},
        {"administrator level", afterBase + 6, c.adminLevel, 1},
        {"status value", afterBase + 7, c.statusValue, 4},
        {"slot-0 upgrade", afterBase + 11, c.slot0Upgrade, 1},
        {"slot-0 item", afterBase + 12, c.slot0ItemId, 4},
        {"spare upgrade", afterBase + 16, c.spareUpgrade, 1},
        {"spare item", afterBase + 17, c.spareItemId, 4},
        {"equipment 0 item", equip + 8, c.equipment[0].itemId, 4},
        {"appearance 0 item", equip + 16 + 8, c.appearance[0].itemId, 4},
        {"equipment 1 item", equip + 32 + 8, c.equipment[1].itemId, 4},
        {"appearance 13 dye", afterEquip - 4, c.appearance[13].dyeId, 4},
        {"counter value", afterEquip, c.counterValue, 4},
        {"title prefix", afterEquip + 4, c.titlePrefix, 4},
        {"title suffix", afterEquip + 8, c.titleSuffix, 4},
        {"league id", afterEquip + 12, c.leagueId, 4},
        {"league name count", afterEquip + 16, 2, 1},
        {"league marks", afterEquip + 20, c.leagueMarks, 4},
        {"hit points", points, static_cast<std::uint32_t>(c.points.current[0]), 4},
        {"hit points maximum", points + 4, static_cast<std::uint32_t>(c.points.maximum[0]), 4},
        {"private shop state", afterPoints, c.privateShopState, 1},
        {"shop title count", afterPoints + 1, 0, 1},
        {"echelon", afterPoints + 3 + 6, c.echelon, 1},
        {"echelon points", afterPoints + 10, c.echelonPoints, 4},
        {"state byte", afterPoints + 14, c.stateByte, 1},
        {"state flags", afterPoints + 15, c.stateFlags, 4},
        {"buff count", afterPoints + 19, 1, 1},
        {"creation byte", afterPoints + 20 + 14, c.creationByte, 1},
        {"action-effect owner", afterPoints + 35, c.actionEffectOwner, 4},
        {"action-effect set", afterPoints + 39, static_cast<std::uint32_t>(c.actionEffectSet), 4},
        {"display byte", afterPoints + 43, c.displayByte, 1},
        {"display value", afterPoints + 44, c.displayValue, 4},
    };
    for (const Check& check : checks) {
        // Width 1 compares one byte. For a 2-byte field, such as a text count or the face part,
        // that is its low byte.
        const std::uint32_t got = check.width == 1 ? u8(check.at) : u32(check.at);
        const std::uint32_t want = check.width == 1 ? (check.value & 0xFF) : check.value;
        EXPECT_EQ(got, want) << check.field << " at " << check.at;
    }
    // The total, 577 + 48 = 625 bytes, catches a field added at the end, which no row of the table
    // would notice.
    EXPECT_EQ(f.size(), afterPoints + 48);
}

// ---- counts -------------------------------------------------------------------------

TEST_F(CharacterRecordsTest, CharacterListCountsOfZeroOrWithTheHighBitReadNoCharacters) {
    // The count is a signed byte: 0x80 is -128 and 0xFF is -1. Both are taken as an empty list and
    // the read succeeds, so the fields after the characters have to be read from their normal
    // positions.
    for (std::uint8_t count : {0x00, 0x80, 0xFF}) {
        const Bytes frame = nettest::FrameWithFields(Hex(
            "00"                         // character count (replaced below)
            "01 00 00 00  02 03"         // list value 1, list bytes
            "04 00 00 00 00 00 00 00"    // list value 2
            "05 00 00 00"                // representative character
            "06 00 00 00 00 00 00 00"    // change time
            "F9 FF"                      // list value 5: -7
            "01 00  08 00 00 00  02 00 41 00  09  0A 00 00 00 00 00 00 00"));  // one entry
        Bytes patched = frame;
        // Seven header bytes precede the fields, so index 7 is the first field byte, the character
        // count.
        patched[7] = count;
        XPacket view{Span(patched)};
        STCharacterList list;
        ASSERT_TRUE(ReadCharacterList(view, list)) << int(count);
        EXPECT_TRUE(list.characters.empty());
        EXPECT_EQ(list.listValue1, 1u);
        EXPECT_EQ(list.listByte2, 3);
        EXPECT_EQ(list.representativeChangeTime, 6u);
        EXPECT_EQ(list.listValue5, -7);
        ASSERT_EQ(list.entries.size(), 1u);
        EXPECT_EQ(list.entries[0], (STCharacterListEntry{8, L"A", 9, 10}));
        EXPECT_EQ(view.GetRemaining(), 0u);
    }
}

// The count is a signed byte, so 128 would reach the reader as -128 and the buffs would be taken
// for an empty list. The writer refuses instead, and the packet then refuses to serialize as well.
TEST_F(CharacterRecordsTest, MoreThan127BuffsAreRefusedNotSentWithAWrongCount) {
    STCharInfo c;
    c.buffs.resize(128);
    auto packet = std::make_unique<XPacket>(3, 1);
    EXPECT_FALSE(WriteCharInfo(*packet, c));
    EXPECT_TRUE(nettest::LogContains("WriteList>> 128 entries do not fit a count of at most 127"));
    std::uint8_t out[2048];
    std::size_t length = 0;
    EXPECT_FALSE(packet->Serialize(out, sizeof(out), length));

    // 127 is the largest count that fits. A new packet is used because the first one stays failed
    // after the refused write.
    c.buffs.resize(127);
    auto fits = std::make_unique<XPacket>(3, 1);
    EXPECT_TRUE(WriteCharInfo(*fits, c));
    const Bytes frame = nettest::Serialized(*fits);
    XPacket view{Span(frame)};
    STCharInfo received;
    ASSERT_TRUE(ReadCharInfo(view, received));
    EXPECT_EQ(received.buffs.size(), 127u);
}

// Reading appends to the buff list instead of replacing it: two buffs read twice make four. A
// record that is reused must be cleared before the next read, as the last part shows.
TEST_F(CharacterRecordsTest, DecodingTwiceWithoutClearKeepsTheFirstBuffs) {
    STCharInfo sent;
    Fill(sent, 6);
    const Bytes frame = Encode(sent);
    STCharInfo received;
    {
        XPacket view{Span(frame)};
        ASSERT_TRUE(ReadCharInfo(view, received));
    }
    {
        XPacket view{Span(frame)};
        ASSERT_TRUE(ReadCharInfo(view, received));
    }
    EXPECT_EQ(received.buffs.size(), 4u);
    received.Clear();
    {
        XPacket view{Span(frame)};
        ASSERT_TRUE(ReadCharInfo(view, received));
    }
    EXPECT_EQ(received.buffs, sent.buffs);
}

// ---- strings -------------------------------------------------------------------------

struct StringLimitCase {
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::wstring leagueName;
    std::string ownText;
    // The reader's expected answer. If false, the record must also stay untouched, and the failure
    // must be logged.
    bool accepted;
};

// The fixture already derives from testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CharacterStringTest : public CharacterRecordsTest, public ::testing::WithParamInterface<StringLimitCase> {};

TEST_P(CharacterStringTest, LimitsOfTheOwnCharacter) {
    const StringLimitCase& c = GetParam();
    STMyCharInfoEx sent;
    Fill(sent, 7);
    sent.leagueName = c.leagueName;
    sent.ownText = c.ownText;
    // The encoder refuses a text over its limit: such a text is written at the
    // limit and lengthened on the wire, as a peer ignoring the limit sends it.
    STMyCharInfoEx written = sent;
    // Cuts "1234567890" to "123456789". Texts within the limit pass unchanged, and the replacement
    // below is then skipped.
    written.leagueName.resize(std::min<std::size_t>(written.leagueName.size(), 9));
    written.ownText.resize(std::min<std::size_t>(written.ownText.size(), 20));
    auto packet = std::make_unique<XPacket>(3, 50);
    (void)Wire::WriteRecord(*packet, written);  // an empty own text is written as count 0 and flags the packet
    Bytes fields = nettest::Fields(*packet);
    if (written.leagueName != sent.leagueName) fields = nettest::ReplaceText(fields, written.leagueName, sent.leagueName);
    if (written.ownText != sent.ownText) fields = nettest::ReplaceText(fields, written.ownText, sent.ownText);
    // The frame is built anew around the edited fields because a longer text changes the packet's
    // length. The pair (3, 50) has to match the one expected in the log message.
    const Bytes frame = nettest::FrameWithFields(fields, 3, 50);
    XPacket view{Span(frame)};
    STMyCharInfoEx received;
    // A marker that differs from the amount Fill sets. If it is still 42 after a refused read, the
    // reader did not store part of the record before it met the bad text.
    received.money = 42;
    EXPECT_EQ(ReadMyCharInfoEx(view, received), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(received, sent);
    } else {
        EXPECT_EQ(received.money, 42u);  // nothing applied
        EXPECT_TRUE(view.GetError() & XPacket::kErrorField);
        EXPECT_TRUE(nettest::LogContains("ReadRecord>> STMyCharInfoEx of (3, 50)"));
    }
}

// The two texts treat emptiness differently: the league name may hold 0 to 9 units, while the own
// text needs 1 to 20 bytes. Each limit is tested on both sides.
INSTANTIATE_TEST_SUITE_P(Wire, CharacterStringTest,
                         ::testing::Values(StringLimitCase{"LeagueNameNine", L"123456789", "x", true},
                                           StringLimitCase{"LeagueNameTen", L"1234567890", "x", false},
                                           StringLimitCase{"LeagueNameEmpty", L"", "x", true},
                                           StringLimitCase{"OwnTextTwenty", L"L", std::string(20, 't'), true},
                                           StringLimitCase{"OwnTextTwentyOne", L"L", std::string(21, 't'), false},
                                           StringLimitCase{"OwnTextEmpty", L"L", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Ab" is written with count 4 (04 00). Setting the high byte to FF makes it 0xFF04, which is -252
// as a signed 16-bit number. Unlike the negative character count above, this fails the read and
// leaves the target's name as it was.
TEST_F(CharacterRecordsTest, ANegativeNameCountIsRefused) {
    STCharBaseInfo base;
    base.name = L"Ab";
    auto packet = std::make_unique<XPacket>(3, 1);
    ASSERT_TRUE(WriteCharBaseInfo(*packet, base));
    Bytes frame = nettest::Serialized(*packet);
    frame[8] = 0xFF;  // count 0xFF04: negative
    XPacket view{Span(frame)};
    STCharBaseInfo received;
    received.name = L"kept";
    EXPECT_FALSE(ReadCharBaseInfo(view, received));
    EXPECT_EQ(received.name, L"kept");
}

// ---- construction and Clear ----------------------------------------------------------

TEST_F(CharacterRecordsTest, ConstructionDefaults) {
    const STMyCharInfoEx c;
    // Ids start with all bits set, not at zero, the level at 1 and the factors at 1.0. The map id
    // starts at -1, but Clear sets it to 0, so a cleared record does not equal a new one.
    EXPECT_EQ(c.objectId, 0xFFFFFFFFu);
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(c.slot0ItemId, 0xFFFFFFFFu);
    EXPECT_EQ(c.spareItemId, 0xFFFFFFFFu);
    EXPECT_EQ(c.equipment[13], STEquipSlotInfo{});
    EXPECT_EQ(c.equipment[0].serverItemId, ~0ULL);
    EXPECT_EQ(c.appearance[0].itemId, 0xFFFFFFFFu);
    EXPECT_EQ(c.points.factors[0], 1.0f);
    EXPECT_EQ(c.points.current[0], 0);
    EXPECT_EQ(c.header.mapId, -1);
    EXPECT_EQ(c.money, 0u);
    EXPECT_TRUE(c.base.name.empty());
}

TEST_F(CharacterRecordsTest, ClearEmptiesWhatItNamesAndKeepsTheRest) {
    STMyCharInfoEx c;
    Fill(c, 8);
    c.Clear();
    STMyCharInfoEx expected;
    Fill(expected, 8);
    // What Clear keeps.
    STMyCharInfoEx kept;
    // The expected result is a new record plus the fields that Clear leaves alone. Comparing whole
    // records means that every field not copied here must return to its construction default, so a
    // new field needs a decision here too.
    kept.levelByte = expected.levelByte;
    kept.points = expected.points;
    kept.titlePrefix = expected.titlePrefix;
    kept.titleSuffix = expected.titleSuffix;
    kept.leagueId = expected.leagueId;
    kept.leagueName = expected.leagueName;
    kept.leagueMarks = expected.leagueMarks;
    kept.actionEffectOwner = expected.actionEffectOwner;
    kept.actionEffectSet = expected.actionEffectSet;
    kept.header = {0, 0, expected.header.x, expected.header.y, expected.header.z, 0.0f};  // map id 0, not -1
    EXPECT_EQ(c, kept);
    EXPECT_GE(c.buffs.capacity(), 2u);  // storage kept

    // Clear empties the buff list but keeps its memory for the next read; FreeExtraList also gives
    // the memory back.
    c.FreeExtraList();
    EXPECT_EQ(c.buffs.capacity(), 0u);

    // Clear through the base class reaches the derived record.
    STCharInfoEx ex;
    Fill(ex, 9);
    // Works through virtual dispatch. If Clear were bound to the static type, the header and the
    // super armour values would keep what Fill stored.
    static_cast<STCharInfo&>(ex).Clear();
    EXPECT_EQ(ex.header.mapId, 0);
    EXPECT_EQ(ex.curSuperArmour, 0.0f);
}

TEST_F(CharacterRecordsTest, CopiesDuplicateTheBuffList) {
    STCharInfo a;
    Fill(a, 10);
    STCharInfo b;
    b.CopyConstruct(a);
    EXPECT_EQ(b, a);
    // Changes the copy after the equality check. Shared storage would make the change appear in
    // the source as well.
    b.buffs[0].stackCount = 99;
    EXPECT_NE(a.buffs[0].stackCount, 99);
}

}  // namespace
