// The content records' wire rules as a peer exercises them: sizes, what a
// decoder accepts and how far it reads, counts of every width, keyed maps,
// texts at and over their limits, wire order against member order.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ContentRecordCases.h"
#include "Network/Records/MessageBodyLayouts.h"
#include "NetworkTestUtil.h"

namespace {

using nettest::Bytes;
using nettest::Hex;
using namespace nettest::content;

// The first half of the wire table and the tests that drive it. A row's bytes are framed, decoded
// and compared with the expected verdict and cursor position; the same body also runs the rows of
// ContentRecordsMoreTest.cpp. A second table feeds maps with a repeated key and checks which entry
// survives. The plain tests after it pin byte offsets, cut a nested list at every length and
// follow chat links through encoding and decoding.
const WireCase kWireCases[] = {
    // item enhancement
    {"BroachActiveFifteenBytes", [] { return Cat({Zeros(8), Hex("0F 00"), Bytes(15, '1')}); },
     Decodes<STBroachActive>([](const STBroachActive& b) { EXPECT_EQ(b.broachState, std::string(15, '1')); }), true,
     25},
    {"BroachActiveSixteenBytesIsFlagged", [] { return Cat({Zeros(8), Hex("10 00"), Bytes(16, '1')}); },
     Decodes<STBroachActive>(), false, 10},
    {"PackageListCountZero", Raw("00 00 00 00"), Decodes<STTradeItemInfoList>(), true, 4},
    {"PackageListOfOneWithTwoEntries", [] { return FieldsOf(STTradeItemInfoList{{PackageOfTwo()}}); },
     Decodes<STTradeItemInfoList>([](const STTradeItemInfoList& l) {
         // The ASSERT keeps the index below from touching an empty vector; it may be used here
         // because the checks return void. The 48 bytes are the list count (4), the serial (8),
         // the entry count (4) and two entries of 16.
         ASSERT_EQ(l.packages.size(), 1u);
         EXPECT_EQ(l.packages[0], PackageOfTwo());
     }),
     true, 4 + 8 + 4 + 32},
    {"DisassembleCountPastTheBodyIsRefused", Raw("FF FF FF 7F  01 00 00 00"), Decodes<STDisassembleResult>(), false,
     4},
    // shops and drops
    {"RepurchaseListOfThreeEmptyCounts", Raw("00  00 00  00 00"), Decodes<STRepurchaseList>(), true, 5},
    {"DropItemIs32Bytes", Encoded<STDropItem>(), Decodes<STDropItem>(), true, 32},
    {"DropInfosWithoutDrops", Raw("01 00 00 00  01  00  01 08 AF 2F  07"),
     Decodes<STDropInfos>([](const STDropInfos& d) {
         // With no drops the id and the value follow the zero count at once. The bytes 01 08 AF 2F
         // are little-endian 0x2FAF0801, which is 800000001.
         EXPECT_TRUE(d.drops.empty());
         EXPECT_EQ(d.itemId, 800000001u);
         EXPECT_EQ(d.value, 7);
     }),
     true, 11},
    {"ShopUrlOf1023Bytes", [] { return Cat({Hex("FF 03"), Bytes(1023, 'u'), Hex("05 00 00 00")}); },
     Decodes<STShopUrl>([](const STShopUrl& u) { EXPECT_EQ(u.url.size(), 1023u); }), true, 1029},
    {"ShopUrlOf1024BytesIsFlagged", [] { return Cat({Hex("00 04"), Bytes(1024, 'u'), Hex("05 00 00 00")}); },
     Decodes<STShopUrl>(), false, 2},
    {"LeagueInventoryMoveIs39Bytes", Encoded<STLeagueInventoryMove>(), Decodes<STLeagueInventoryMove>(), true, 39},
    {"CashSetNameOf11UnitsIsRefused",
     [] { return nettest::ReplaceText(FieldsOf(STCashShopSet{1, L"ABCDEFGHIJ", {}}), std::wstring(L"ABCDEFGHIJ"),
                                      std::wstring(L"ABCDEFGHIJK")); },
     Decodes<STCashShopSet>(), false, 3},
    // maze results and limits
    {"MazeResultIs139Bytes", Encoded<STMazeReward>(), Decodes<STMazeReward>(), true, 139},
    {"MazeMemberCount0x80ReadsNothing", Raw("80"), Decodes<STMazeRankEntry>(), true, 1},
    {"MazeEventText256Bytes", [] { return Cat({Zeros(4), Hex("00 01"), Bytes(256, 'e')}); },
     Decodes<STMazePlayEvent>(), true, 262},
    {"MazeEventText257BytesIsFlagged", [] { return Cat({Zeros(4), Hex("01 01"), Bytes(257, 'e')}); },
     Decodes<STMazePlayEvent>(), false, 6},
    {"MazeLimitGroupListCountMinusOne", Raw("01 00 00 00  02 00 00 00  03  FF FF"), Decodes<STMazeLimitGroupList>(),
     true, 11},
    {"MazeLimitGroupOfNoEntriesIs15Bytes", Encoded<STMazeLimitGroup>(), Decodes<STMazeLimitGroup>(), true, 15},
    {"MazeRewardLimitIs33Bytes", Encoded<STMazeRewardLimit>(), Decodes<STMazeRewardLimit>(), true, 33},
    // personal room
    {"FurnitureIs17Bytes", Encoded<STFurniture>(), Decodes<STFurniture>(), true, 17},
    {"ThreeFurnitureForEditEnd", Encoded<STFurnitureEditList>([](auto& l) { l.furniture.resize(3); }),
     Decodes<STFurnitureEditList>(), true, 53},
    {"FurnitureListCountMinusOne", Raw("FF FF"), Decodes<STFurnitureList>(), true, 2},
    {"FlowerpotWithoutHelpIs50Bytes", Encoded<STPollenInfo>(), Decodes<STPollenInfo>(), true, 50},
    {"OwnerNameOf19Units", Encoded<STRoomRankInfo>([](auto& r) { r.ownerName.assign(19, L'n'); }),
     Decodes<STRoomRankInfo>(), true, 20 + 2 + 38 + 1},
    {"OwnerNameOf20UnitsIsRefused",
     [] {
         // The row above accepts 19 units, 38 bytes. With 20 the cursor stops at 22, which is 20
         // bytes of earlier fields and the two-byte length.
         STRoomRankInfo row;
         row.ownerName.assign(19, L'n');
         return nettest::ReplaceText(FieldsOf(row), row.ownerName, row.ownerName + L"n");
     },
     Decodes<STRoomRankInfo>(), false, 22},
    {"BoardListOfNoPostsKeepsItsValue", Raw("2A 00 00 00  00"),
     Decodes<STRoomBoardList>([](const STRoomBoardList& l) { EXPECT_EQ(l.value, 42u); }), true, 5},
    // content bodies
    {"ObjectCountReportIs88Bytes", Encoded<STObjectCountReport>(), Decodes<STObjectCountReport>(), true, 88},
    {"WorldModeEntryIs49Bytes", Encoded<STWorldModeEntry>(), Decodes<STWorldModeEntry>(), true, 49},
    {"GestureListsBothEmpty", Raw("01  02 00 00 00  00  00"), Decodes<STGestureLists>(), true, 7},
    // party and recruiting
    {"RecruitListCountZeroReadsTheFlag", Raw("00 00  07"),
     Decodes<STPartyRecruitList>([](const STPartyRecruitList& l) { EXPECT_EQ(l.flag, 7); }), true, 3},
    {"RecruitListCountMinusOneReadsTheFlag", Raw("FF FF  07"),
     Decodes<STPartyRecruitList>([](const STPartyRecruitList& l) { EXPECT_EQ(l.flag, 7); }), true, 3},
    {"RecruitListCount0x8000ReadsTheFlag", Raw("00 80  07"),
     Decodes<STPartyRecruitList>([](const STPartyRecruitList& l) {
         // The bytes 00 80 are the 16-bit value 0x8000, or -32768 when signed. It must act like a
         // zero count: no entries, and the flag read from the very next byte.
         EXPECT_TRUE(l.entries.empty());
         EXPECT_EQ(l.flag, 7);
     }),
     true, 3},
    {"ApplicantListIsAlwaysTen", Encoded<STPartyRecruitApplyList>(), Decodes<STPartyRecruitApplyList>(), true,
     10 * (42 + 4)},
    {"RecruitTitleOf20Units", Encoded<STPartyRecruitInfo>([](auto& r) { r.title.assign(20, L't'); }),
     Decodes<STPartyRecruitInfo>(), true, 4 + 42 + 2 + 2 + 1 + 2 + 1 + 16 + 1},
    {"RecruitTitleOf21UnitsIsRefused",
     [] {
         // Twenty units fill the 42 bytes counted for the title in the row above, two for the
         // length and 40 for the text. The longer title is refused at 6, after four bytes of
         // fields and that length.
         STPartyRecruitInfo recruit;
         recruit.title.assign(20, L't');
         return nettest::ReplaceText(FieldsOf(recruit), recruit.title, recruit.title + L"t");
     },
     Decodes<STPartyRecruitInfo>(), false, 6},
    {"PartyInfoCount0x80ReadsNoMembers", Raw("00 00 00 00  00 00 00 00  00 00 00 00 00 00 00 00  01 02  80"),
     Decodes<STPartyInfo>(), true, 19},
    // friends
    {"BlockListCount0x80", Raw("80"), Decodes<STBlockList>(), true, 1},
    {"GreetingOf30Units", Encoded<STFriendInfo>([](auto& f) { f.greeting.assign(30, L'g'); }),
     Decodes<STFriendInfo>(), true, 49 + 60},
    {"GreetingOf31UnitsIsRefused",
     [] {
         // The limit is 30 units. The stop at 21 lies well inside the record's 49 fixed bytes, so
         // the fields behind the greeting are not read once its length is refused.
         STFriendInfo row;
         row.greeting.assign(30, L'g');
         return nettest::ReplaceText(FieldsOf(row), row.greeting, row.greeting + L"g");
     },
     Decodes<STFriendInfo>(), false, 21},
    {"SearchOfNoneReadsTheByte", Raw("00 00  09"),
     Decodes<STFriendFindList>([](const STFriendFindList& l) { EXPECT_EQ(l.trailer, 9); }), true, 3},
    // mail
    {"MailListCountZero", Raw("00  05"), Decodes<STMailList>(), true, 2},
    {"MailListCount0x80", Raw("80  05"),
     Decodes<STMailList>([](const STMailList& l) { EXPECT_EQ(l.trailer, 5); }), true, 2},
    {"MailTextOf400Units",
     Encoded<STMailInfo>([](auto& m) { m.text.assign(400, L'm'); }),
     Decodes<STMailInfo>([](const STMailInfo& m) { EXPECT_EQ(m.text.size(), 400u); }), true,
     8 + 12 + 2 + 2 + 800 + 8 + 5 * 101 + 8 + 3 + 8 + 8 + 2 + 2 + 4},
    {"MailTextOf401UnitsIsRefused",
     [] {
         // The accepted row spells out its sum field by field, and this one repeats the start of
         // it: reading stops at 24, where the 800 bytes of text would begin.
         STMailInfo mail;
         mail.text.assign(400, L'm');
         return nettest::ReplaceText(FieldsOf(mail), mail.text, mail.text + L"m");
     },
     Decodes<STMailInfo>(), false, 8 + 12 + 2 + 2},
    {"MailListCountMinusOne", Raw("FF  05"),
     Decodes<STMailList>([](const STMailList& l) { EXPECT_EQ(l.trailer, 5); }), true, 2},
    {"DeleteAllCountZeroStillReadsTheByte", Raw("00  07"),
     Decodes<STMailDeleteAllResult>([](const STMailDeleteAllResult& r) {
         // A zero count does not end this record. The value byte comes between the count and the
         // ids, so it is present even when there are none; the next row shows that order with one
         // id.
         EXPECT_TRUE(r.mailIds.empty());
         EXPECT_EQ(r.valueByte, 7);
     }),
     true, 2},
    {"DeleteAllByteBeforeTheIds", Raw("01  07  0A 00 00 00 00 00 00 00"),
     Decodes<STMailDeleteAllResult>([](const STMailDeleteAllResult& r) {
         // The braces build a vector holding the single id 10, not ten ids. The bytes are the
         // count 1, the value byte 7 and one eight-byte id, 10 in all.
         EXPECT_EQ(r.mailIds, std::vector<std::uint64_t>{10});
         EXPECT_EQ(r.valueByte, 7);
     }),
     true, 10},
    // photos
    {"PhotoListOfNoneKeepsItsValue", Raw("2A 00 00 00  00 00"),
     Decodes<STPhotoList>([](const STPhotoList& l) {
         EXPECT_EQ(l.value, 42u);
         EXPECT_TRUE(l.photos.empty());
     }),
     true, 6},
};


// Runs for the rows of both tables. The cursor counts from the start of the frame, whose first two
// bytes are main and sub, hence the 2 added to the row's figure: a 32-byte record ends at 34.
TEST_P(WireCaseTest, AcceptsAndConsumes) {
    const WireCase& c = GetParam();
    const Bytes frame = nettest::FrameWithFields(c.fields());
    XPacket view{Span(frame)};
    EXPECT_EQ(c.decode(view), c.accepted);
    EXPECT_EQ(view.GetCursor(), 2 + c.consumed);
    if (c.accepted) {
        // A row with spare bytes at the end would fail here, so the figure and the body length
        // have to be changed together.
        EXPECT_EQ(view.GetRemaining(), 0u);
    } else {
        // A refusal must be visible in two ways, as the packet's error state and as a log line.
        // SetUp clears the log before each case, so a line left by an earlier refusal cannot
        // satisfy the check. What remains unread is not compared, since a refused text is still in
        // the body.
        EXPECT_TRUE(view.HasError());
        EXPECT_TRUE(nettest::LogContains("ReadRecord>>"));
    }
}

INSTANTIATE_TEST_SUITE_P(Content, WireCaseTest, ::testing::ValuesIn(kWireCases),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- keyed maps: a repeated key keeps the first or the last entry ------------------------------

struct MapCase {
    const char* name;
    std::function<Bytes()> fields;
    // The check does its own decoding, since some maps are read by Wire::ReadRecord and others by
    // a free function. It returns void so that ASSERT can leave it before at() is called on a map
    // that was not filled.
    std::function<void(XPacket&)> check;
};

// Each row sends the same key twice with different values. Which entry wins depends on the map:
// quests and daily missions keep the last, the others the first. Changing a decoder between plain
// assignment and insertion would flip its row.
const MapCase kMapCases[] = {
    {"QuestProgressKeepsTheLast",
     [] {
         // Both records travel under key 7 and differ in progressValue, 0x10 against 0x20, so the
         // result tells which one stayed. The second also fills the first objective slot. The
         // closing 00 00 is an empty count behind the progress entries.
         STQuestProgress first;
         first.progressValue = 0x10;
         STQuestProgress second;
         second.progressValue = 0x20;
         second.objectives[0] = {5, 3};
         return Cat({Hex("02 00  07 00 00 00"), FieldsOf(first), Hex("07 00 00 00"), FieldsOf(second), Hex("00 00")});
     },
     [](XPacket& p) {
         STQuestList list;
         ASSERT_TRUE(Wire::ReadRecord(p, list));
         ASSERT_EQ(list.progress.size(), 1u);
         const STQuestProgress& q = list.progress.at(7);
         EXPECT_EQ(q.progressValue, 0x20);
         EXPECT_EQ(q.objectives[0], (STQuestObjective{5, 3}));
         EXPECT_EQ(q.objectives[1], STQuestObjective{});  // an empty slot stays in the record
     }},
    {"QuestRepeatsKeepTheLast", Raw("02 00  01 00 00 00  0A 00 00 00  00 00 00 00 00 00 00 00  01"
     "       01 00 00 00  0B 00 00 00  00 00 00 00 00 00 00 00  02"),
     [](XPacket& p) {
         // An entry is a 4-byte key followed by 4, 8 and 1 bytes. Both have key 1; the second
         // carries 0x0B and 2, so the surviving record is {11, 0, 2}.
         QuestRepeatMap repeats;
         ASSERT_TRUE(ReadQuestRepeatMap(p, repeats));
         EXPECT_EQ(repeats.at(1), (STQuestRepeatInfo{11, 0, 2}));
     }},
    {"DailyMissionsKeepTheLast",
     [] {
         // The key is written in front of the record although the record holds the same id. The
         // copy keeps missionId 3, so the two differ just in state and progress.
         STDailyMission first;
         first.missionId = 3;
         STDailyMission second = first;
         second.missionState = 3;
         second.missionProgress = 2;
         return Cat({Hex("02 00  03 00 00 00"), FieldsOf(first), Hex("03 00 00 00"), FieldsOf(second)});
     },
     [](XPacket& p) {
         STDailyMissionList list;
         ASSERT_TRUE(Wire::ReadRecord(p, list));
         EXPECT_EQ(list.missions.at(3).missionState, 3);
         EXPECT_EQ(list.missions.at(3).missionProgress, 2);
     }},
    {"RoguelikeShopKeepsTheFirst", Raw("09 00 00 00  02 00  05 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00"
     "                    05 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00"),
     [](XPacket& p) {
         STRoguelikeShopInfo shop;
         ASSERT_TRUE(ReadRoguelikeShopInfo(p, shop));
         EXPECT_EQ(shop.entries.at(5).values[0], 1u);
     }},
    {"BattleRoomGroupsKeepTheFirst", Raw("00 00  00 00  00 00 00 00  00 00 00 00 00 00"
     "02 00  04 00 00 00 01 00 00 00 00 00   04 00 00 00 02 00 00 00 00 00"
     "00 00"),
     [](XPacket& p) {
         // Fourteen zero bytes precede the count of groupA, and two more at the end are the empty
         // groupB. The entries under key 4 carry ids 1 and 2; the first stays, and groupB must
         // still be found behind the dropped one.
         STBattleRoomInfo info;
         ASSERT_TRUE(ReadBattleRoomInfo(p, info));
         EXPECT_EQ(info.groupA.at(4).id, 1u);
         EXPECT_TRUE(info.groupB.empty());
     }},
    {"HelperStatUpdatesKeepTheFirst", Raw("02 00  08 00 00 00  01 00 03 00 00 80 3F   08 00 00 00  00 00"),
     [](XPacket& p) {
         // The second entry for helper 8 has no stats. Had it replaced the first, the list would
         // be empty, so a size of 1 proves the first was kept. A stat is one id byte and a float:
         // 03, then 00 00 80 3F for 1.0.
         STHelperStatUpdate update;
         ASSERT_TRUE(ReadHelperStatUpdate(p, update));
         ASSERT_EQ(update.helpers.at(8).stats.size(), 1u);
         EXPECT_EQ(update.helpers.at(8).stats[0], (STHelperStat{3, 1.0f}));
     }},
    {"DayEventBoostersKeepTheFirst", Raw("02 00  06 00 01 00  06 00 02 00"),
     [](XPacket& p) {
         std::map<std::uint16_t, std::uint16_t> boosters;
         ASSERT_TRUE(ReadDayEventBoosterList(p, boosters));
         EXPECT_EQ(boosters.at(6), 1);
     }},
    {"WeeklyGroupsKeepTheFirst", Raw("01 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
     "02 00  02 00  0A 00 00 00   02 00  0B 00 00 00"),
     [](XPacket& p) {
         // The first 19 bytes and the two-byte group count make up the 21 bytes of a week without
         // groups. Two groups then share key 2, with the values 10 and 11, and 10 stays.
         STWeeklyMissionWeek week;
         ASSERT_TRUE(ReadWeeklyMissionWeek(p, week));
         EXPECT_EQ(week.groups.at(2).groupValue, 10);
     }},
};

class MapCaseTest : public ::testing::TestWithParam<MapCase> {};

// An entry that loses to its twin must still be read, or the next field would start in the wrong
// place. The remaining count shows this. It is checked even after a failed ASSERT in the lambda,
// which leaves the lambda and not the test.
TEST_P(MapCaseTest, RepeatedKeys) {
    const Bytes frame = nettest::FrameWithFields(GetParam().fields());
    XPacket view{Span(frame)};
    GetParam().check(view);
    EXPECT_EQ(view.GetRemaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Content, MapCaseTest, ::testing::ValuesIn(kMapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- wire order differs from member order -----------------------------------------------------

TEST(ContentWireOrderTest, FieldsTravelInWireOrder) {
    // The names lead on the wire, nameA before nameB, and the ids follow. The prefix 02 00 for a
    // single letter shows that a text's length counts bytes, not units. The result id -1 travels
    // as four FF bytes.
    STPartyInviteInfo invite;
    invite.inviterId = 1;
    invite.secondId = 2;
    invite.nameB = L"B";
    invite.nameA = L"A";
    invite.value = 3;
    invite.resultTextId = -1;
    EXPECT_EQ(nettest::ToHex(FieldsOf(invite)),
              nettest::ToHex(Hex("02 00 41 00  02 00 42 00  01 00 00 00  02 00 00 00  03 00 00 00  FF FF FF FF")));

    // The third member, 32 bits wide, goes out before the 16-bit second one. Every byte in the two
    // values is different, so a swap of fields or of byte order would show.
    STLeagueCardChange card{1, 0x0203, 0x0A0B0C0D, 0};
    EXPECT_EQ(nettest::ToHex(FieldsOf(card)), nettest::ToHex(Hex("01 00 00 00  0D 0C 0B 0A  03 02  00 00 00 00")));

    // The two arrays are interleaved by grade on the wire: bits of grade 0, value of grade 0, bits
    // of grade 1 and so on. The ranges from 0x10 and 0x20 keep them apart, and the first 16 bytes
    // cover two grades.
    STLeagueAuthTable table;
    for (int i = 0; i < kLeagueGrades; ++i) {
        table.authorityBits[i] = static_cast<std::uint32_t>(0x10 + i);
        table.authorityValues[i] = static_cast<std::uint32_t>(0x20 + i);
    }
    const Bytes auth = FieldsOf(table);
    ASSERT_EQ(auth.size(), 76u);
    EXPECT_EQ(nettest::ToHex(Span(auth).first(16)), "10 00 00 00 20 00 00 00 11 00 00 00 21 00 00 00");

    // Slots start at offset 29 and alternate one byte with a 32-bit value, a stride of 5. The
    // second slot's 0xBB is therefore expected at offset 34.
    STLeagueSkillReset reset;
    reset.slotBytes[0] = 0xAA;
    reset.slotValues[0] = 0x01020304;
    reset.slotBytes[1] = 0xBB;
    const Bytes slots = FieldsOf(reset);
    EXPECT_EQ(nettest::ToHex(Span(slots).subspan(29, 6)), "AA 04 03 02 01 BB");

    STFriendRecommendInfo recommend;
    recommend.locationCode = 0x1234;
    recommend.channel = 0x56;
    const Bytes friendBytes = FieldsOf(recommend);
    EXPECT_EQ(nettest::ToHex(Span(friendBytes).subspan(17, 3)), "34 12 56");

    // A value made of one repeated byte can be recognised by its first byte whatever the byte
    // order. The three 64-bit fields start at 11, 19 and 27; the zero at 35 shows that the last
    // one ends there.
    STRpsInfo rps;
    rps.rpsValue64 = 0x1111111111111111;
    rps.startTime = 0x2222222222222222;
    rps.endTime = 0x3333333333333333;
    const Bytes rpsBytes = FieldsOf(rps);
    ASSERT_EQ(rpsBytes.size(), 50u);
    EXPECT_EQ(rpsBytes[11], 0x11);
    EXPECT_EQ(rpsBytes[19], 0x22);
    EXPECT_EQ(rpsBytes[27], 0x33);
    EXPECT_EQ(rpsBytes[35], 0x00);

    STNpcInfo npc;
    npc.header.x = 1.0f;
    npc.header.direction = 2.0f;
    const Bytes npcBytes = FieldsOf(npc);
    EXPECT_EQ(nettest::ToHex(Span(npcBytes).subspan(4, 4)), "00 00 80 3F");
    EXPECT_EQ(nettest::ToHex(Span(npcBytes).subspan(16, 4)), "00 00 00 40");
}

// A record with lists decodes in one go when all of it is there; every
// shorter body is refused whole, the caller's record left as it was.
TEST(ContentMonsterTest, EveryShortBodyOfAMonsterListIsRefusedWhole) {
    // The three monsters mix filled and empty lists, so the cuts below fall inside fixed fields,
    // stats and buffs alike.
    STMonsterInList list;
    list.monsters = {MonsterWith(10, 5), MonsterWith(0, 2), MonsterWith(3, 0)};
    list.monsters[1].objectId = 77;
    const Bytes fields = FieldsOf(list);
    {
        // The complete body must decode first. Otherwise the refusals below could come from a bad
        // body and not from the cut.
        const Bytes frame = nettest::FrameWithFields(fields);
        XPacket view{Span(frame)};
        STMonsterInList decoded;
        ASSERT_TRUE(Wire::ReadRecord(view, decoded));
        EXPECT_EQ(decoded, list);
        EXPECT_EQ(view.GetRemaining(), 0u);
    }
    // Starts at 0, a frame with main and sub alone, and stops one byte short of the full length,
    // which would be accepted.
    for (std::size_t cut = 0; cut < fields.size(); ++cut) {
        const Bytes frame = nettest::FrameWithFields(Bytes(fields.begin(), fields.begin() + cut));
        XPacket view{Span(frame)};
        STMonsterInList kept;
        // The target already holds a monster, so a decoder that clears it or fills it bit by bit
        // before failing is caught by the comparison.
        kept.monsters = {MonsterWith(1, 1)};
        const STMonsterInList before = kept;
        EXPECT_FALSE(Wire::ReadRecord(view, kept)) << cut;
        EXPECT_EQ(kept, before) << cut;
        EXPECT_TRUE(view.GetError() & XPacket::kErrorOverrun) << cut;
    }
}

// ---- chat links ------------------------------------------------------------------------------

TEST(ContentChatTest, ALineWithoutLinksEndsInAZeroCount) {
    STChatNormalRequest request;
    request.line = {1, L"hi"};
    const Bytes fields = FieldsOf(request);
    EXPECT_EQ(fields, Cat({FieldsOf(request.line), Hex("00")}));
}

TEST(ContentChatTest, AReceivedLinkCarriesTheItemRecords) {
    // A nested record that is left empty would look the same if it were skipped, so each one gets
    // some content. The package accounts for the last 44 bytes: 8 for the serial, 4 for the count
    // and two entries of 16.
    STChatLinkReceived link;
    link.linkText = L"sword";
    link.item.itemId = 77;
    link.sockets.resize(1);
    link.broach.serial = 5;
    link.package = PackageOfTwo();
    const Bytes fields = FieldsOf(link);
    EXPECT_EQ(fields.size(), 11 + 2 + 10 + 101 + 2 + 43 + 68 + 44);
    const Bytes frame = nettest::FrameWithFields(fields);
    XPacket view{Span(frame)};
    STChatLinkReceived back;
    ASSERT_TRUE(ReadChatLinkInfo(view, back));
    EXPECT_EQ(back, link);
}

// The trade notice keeps three links; the bytes of more stay unread.
TEST(ContentChatTest, ATradeNoticeOfFiveLinksShowsThree) {
    STChatTradeNotice notice;
    notice.line = {L"seller", L"wares"};
    notice.links.resize(3);
    // Different ids let the final comparison catch links that are swapped or read twice.
    for (std::size_t i = 0; i < notice.links.size(); ++i) notice.links[i].linkId = i + 1;
    Bytes fields = FieldsOf(notice);
    // The count byte comes straight after the line, so the encoded size of the line is its offset.
    // The ASSERT confirms it before the byte is overwritten.
    const std::size_t countAt = FieldsOf(notice.line).size();
    ASSERT_EQ(fields[countAt], 3);
    fields[countAt] = 5;
    // Two default links are added so that the body really holds the five it now announces. The
    // read succeeds with three, and the cursor rests before the other two, so their bytes are what
    // remains.
    const Bytes more = FieldsOf(STChatLinkReceived{});
    fields.insert(fields.end(), more.begin(), more.end());
    fields.insert(fields.end(), more.begin(), more.end());
    const Bytes frame = nettest::FrameWithFields(fields, 7, 3);
    XPacket view{Span(frame)};
    STChatTradeNotice back;
    ASSERT_TRUE(Wire::ReadRecord(view, back));
    EXPECT_EQ(back, notice);
    EXPECT_EQ(view.GetRemaining(), 2 * more.size());
}

}  // namespace
