// The rules beside the content records: the values records are built with,
// the own-listing state and page count, the party member state, achievement
// flags, open games, social-item slots, stats into fixed arrays and the
// attendance reward keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Network/Records/ChatRecords.h"
#include "Network/Records/EventRecords.h"
#include "Network/Records/ExchangeRecords.h"
#include "Network/Records/HelperRecords.h"
#include "Network/Records/LeagueRecords.h"
#include "Network/Records/MailRecords.h"
#include "Network/Records/MiniGameRecords.h"
#include "Network/Records/MissionRecords.h"
#include "Network/Records/ModeBodyRecords.h"
#include "Network/Records/NpcRecords.h"
#include "Network/Records/PartyRecords.h"
#include "Network/Records/QuestRecords.h"
#include "Network/Records/RankingRecords.h"
#include "Network/Records/SocialItemRecords.h"
#include "NetworkTestUtil.h"

namespace {

// Every TEST_F here starts with an empty log. The helper stat and attendance tests look for
// warnings with nettest::LogContains, so a line left by an earlier test could satisfy them.
class ContentRulesTest : public ::testing::Test {
protected:
    void SetUp() override { CDebugLog::ClearAll(); }
};

// ---- the values records are built with ----------------------------------------------------

struct DefaultCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    // Returns one answer for the whole row. Where a row joins several fields with &&, a failure
    // names the row but not the field.
    std::function<bool()> holds;
};

// Each predicate builds a fresh record and reads it untouched. Most rows pin a value other than
// zero, which zeroing the record's memory would lose, so a record reset that way no longer matches
// its row.
const DefaultCase kDefaults[] = {
    {"RecruitEntryKindIsParty", [] { return STPartyRecruitInfo{}.groupKind == 1; }},
    {"BattleOperationEntryByte", [] { return STBattleOperationEntry{}.valueByte == 1; }},
    {"BattleOperationRankByte", [] { return STBattleOperationRank{}.rankByte == 1; }},
    {"PvpMatchEntryValueE", [] { return STPvpMatchEntry{}.matchValueE == 1; }},
    {"LeagueLevelAndNoticeByte",
     [] {
         // Declared const without braces, which compiles only while the type initialises its
         // members by itself or has a constructor of its own.
         const STLeagueInfo info;
         return info.leagueLevel == 1 && info.noticeByte == 1 && info.fund == 0 && info.leagueName.empty();
     }},
    {"RankingEntryValueC", [] { return STRankingEntry{}.entryValueC == 1 && STRankingEntry{}.rank == 0; }},
    {"DailyMissionByte", [] { return STDailyMission{}.missionByte == 1 && STDailyMission{}.missionState == 0; }},
    {"SupportRewardLocked", [] { return STHelperSupportInfo{}.rewardLocked == 1; }},
    {"AttendanceContinueValue", [] { return STAttendanceContinueInfo{}.continueValue == 1; }},
    {"AttendancePlayTimeValue", [] { return STAttendancePlayTimeInfo{}.playTimeValue == 2; }},
    {"DiceByteB", [] { return STDiceInfo{}.diceByteB == 1 && STDiceInfo{}.diceEventId == 0; }},
    {"MonsterMapIdNone",
     [] {
         // The map id of -1 is also what the ObjectInfoHeaderDefaults row in GoldenBytesTest.cpp
         // expects on the wire, as FF FF.
         const STMonsterInfo monster;
         return monster.header.mapId == -1 && monster.header.headerValue == 0 && monster.ownerId == 0 &&
                monster.stats.empty() && monster.buffs.empty();
     }},
    {"QuestProgressValueUnread", [] { return STQuestProgress{}.progressValue == 1023; }},
    {"ColourNoticeDefault", [] { return STChatColourNoticeInfo{}.colour == L"FF0000"; }},
    {"EmptyMailAttachmentSlot", [] { return STMailSendRequest{}.attachments[4] == STMailAttachment{19, 0, 0}; }},
    {"ListingBroochUnset",
     [] { return STExchangeItem{}.broach.values[2][4] == 0xFFFFFFFF && STExchangeItem{}.item.itemId == -1; }},
    {"SocialItemSlotsFree", [] { return STSocialItemInfo{}.slots[3] == STSocialItemSlot{}; }},
};

// Derives from TestWithParam and not from ContentRulesTest, so the log is not cleared for these
// cases. None of the predicates reads it.
class DefaultTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultTest, Holds) { EXPECT_TRUE(GetParam().holds()); }

// The lambda replaces GoogleTest's numeric suffix with the row's name, giving for example
// Content/DefaultTest.Holds/DiceByteB.
INSTANTIATE_TEST_SUITE_P(Content, DefaultTest, ::testing::ValuesIn(kDefaults),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- market -------------------------------------------------------------------------------

TEST_F(ContentRulesTest, OwnListingPages) {
    // Ten listings fill a page and a partial page counts as a whole one: 11 gives 2 and 21 gives
    // 3.
    EXPECT_EQ(GetExchangeMyListPageCount(11), 2u);
    EXPECT_EQ(GetExchangeMyListPageCount(10), 1u);
    // An empty list still has one page, so plain rounding up, which would give 0, is not enough.
    EXPECT_EQ(GetExchangeMyListPageCount(0), 1u);
    EXPECT_EQ(GetExchangeMyListPageCount(21), 3u);
}

// ---- party members ------------------------------------------------------------------------

TEST_F(ContentRulesTest, PartyMemberStates) {
    // Packs the map id into bits 32 to 47 and the channel into bits 24 to 31, giving
    // 0xFFFEFD000005. The operands are widened to 64 bits first, because shifting a 32-bit value
    // by 32 is undefined.
    constexpr std::uint64_t here = (std::uint64_t{0xFFFE} << 32) | (std::uint64_t{0xFD} << 24) | 5;
    STPartyMemberInfo member;
    // Location and hp would both pass for alive here, so the result shows that the login flag is
    // tested before them.
    member.bLogin = 0;
    member.location = here;
    member.hp = 10;
    EXPECT_EQ(GetPartyMemberState(member, here), ePartyMemberState::LoggedOut);
    member.bLogin = 1;
    // Only the low part changes, from 5 to 6, while map and channel stay the same. The member
    // still counts as elsewhere, so the whole location value has to match.
    member.location = here + 1;
    EXPECT_EQ(GetPartyMemberState(member, here), ePartyMemberState::Elsewhere);
    member.location = here;
    member.hp = 0;
    EXPECT_EQ(GetPartyMemberState(member, here), ePartyMemberState::Down);
    member.hp = 1;
    EXPECT_EQ(GetPartyMemberState(member, here), ePartyMemberState::Alive);
    // Pins the numbers behind the names; the comparisons above would still pass if the enumerators
    // were renumbered.
    EXPECT_EQ(static_cast<int>(ePartyMemberState::LoggedOut), 3);
    EXPECT_EQ(static_cast<int>(ePartyMemberState::Alive), 0);

    // Both parts are read as signed: 0xFFFE becomes -2 and 0xFD becomes -3. Small positive ids
    // would not reveal a lost sign.
    EXPECT_EQ(GetLocationMapId(here), -2);
    EXPECT_EQ(GetLocationChannel(here), -3);
    member.Clear();
    EXPECT_EQ(member, STPartyMemberInfo{});
}

// ---- achievements ---------------------------------------------------------------------------

TEST_F(ContentRulesTest, AchievementFlags) {
    STAchievementFlags flags;
    // A flag's byte is its index divided by 8 and its bit is the remainder, lowest bit first. Flag
    // 9 is therefore byte 1, bit 1, mask 0x02. Flag 8 is the neighbouring bit, and flag 1 is the
    // same bit one byte earlier.
    flags.bytes[1] = 0x02;
    EXPECT_TRUE(IsAchievementFlagSet(flags, 9));
    EXPECT_FALSE(IsAchievementFlagSet(flags, 8));
    EXPECT_FALSE(IsAchievementFlagSet(flags, 1));
    // The last flag of the 128-byte block: 127 x 8 + 7 = 1023.
    flags.bytes[127] = 0x80;
    EXPECT_TRUE(IsAchievementFlagSet(flags, 1023));
    EXPECT_FALSE(IsAchievementFlagSet(flags, 1024));  // beyond the block
}

// ---- mini-games -----------------------------------------------------------------------------

TEST_F(ContentRulesTest, GamesAreOpenWithinTheirPeriod) {
    STRouletteInfo roulette;
    roulette.rouletteId = 1;
    roulette.startTime = 100;
    roulette.endTime = 200;
    EXPECT_FALSE(IsRouletteOpen(roulette, 99));  // a future open time
    EXPECT_TRUE(IsRouletteOpen(roulette, 100));
    EXPECT_TRUE(IsRouletteOpen(roulette, 200));  // the end is inclusive
    EXPECT_FALSE(IsRouletteOpen(roulette, 201));
    // An id of 0 means there is no game, so it stays closed even at 150, in the middle of its
    // period.
    roulette.rouletteId = 0;
    EXPECT_FALSE(IsRouletteOpen(roulette, 150));

    STRpsInfo rps;
    rps.startTime = 100;
    rps.endTime = 200;
    // The period already covers 150, but the id still has its default, so the game opens only once
    // rpsEventId is set.
    EXPECT_FALSE(IsRpsOpen(rps, 150));
    rps.rpsEventId = 3;
    EXPECT_TRUE(IsRpsOpen(rps, 150));

    STDiceInfo dice;
    dice.diceEventId = 4;
    dice.startTime = 300;
    dice.endTime = 400;
    EXPECT_FALSE(IsDiceOpen(dice, 150));
    EXPECT_TRUE(IsDiceOpen(dice, 400));
}

// ---- social items ----------------------------------------------------------------------------

TEST_F(ContentRulesTest, AUsersSocialItemSlot) {
    STSocialItemInfo info;
    info.slots[0] = {0, 0};
    info.slots[2] = {42, 5};
    // The same user sits in two slots with different states, so the expected state 5 shows which
    // slot was taken.
    info.slots[3] = {42, 6};
    EXPECT_EQ(FindSocialItemSlot(info, 42), (STSocialItemUserSlot{2, 5}));  // the first slot that holds the user
    EXPECT_EQ(FindSocialItemSlot(info, 7), (STSocialItemUserSlot{0, 0}));   // none: slot 0, state 0
}

// ---- stats into fixed arrays ------------------------------------------------------------------

TEST_F(ContentRulesTest, HelperStatsFillTheirSlotsAndSkipIndexesBeyond) {
    HelperStatSlots slots;
    // A value that no stat carries, so a slot missing from the list shows whether it was reset or
    // left alone.
    slots.fill(9.0f);
    // Index 76 is the last of the 77 slots and 77 is the first one beyond them.
    const std::vector<STHelperStat> stats{{0, 1.5f}, {76, 2.5f}, {77, 3.5f}, {255, 4.5f}};
    // Counts the stats that were stored, not the four that were passed in.
    EXPECT_EQ(ApplyHelperStats(stats, slots), 2u);
    EXPECT_EQ(slots[0], 1.5f);
    EXPECT_EQ(slots[76], 2.5f);
    EXPECT_EQ(slots[1], 0.0f);  // cleared first
    EXPECT_TRUE(nettest::LogContains("ApplyHelperStats>> stat index 77 is outside the 77 helper stat slots"));
    // The entry after the first bad index is reported too, so one bad index does not end the loop.
    EXPECT_TRUE(nettest::LogContains("stat index 255"));
}

// ---- attendance ------------------------------------------------------------------------------

TEST_F(ContentRulesTest, AttendanceRewardKeys) {
    STAttendanceInfo info;
    info.attendanceId = 7;
    info.checkedDays = 2;
    info.dayValues[0] = 100;
    info.dayValues[13] = 113;
    // A key is the attendance id times 100 plus the day counted from 1: 7 x 100 + 1 = 701 for the
    // first day and 714 for the fourteenth. With checkedDays at 2, days[0] and days[1] are checked
    // and days[2] is not.
    const auto days = GetAttendanceDays(info, 14);
    ASSERT_EQ(days.size(), 14u);
    EXPECT_EQ(days[0], (STAttendanceDay{701, 100, true}));
    EXPECT_EQ(days[1].checked, true);
    EXPECT_EQ(days[2].checked, false);
    EXPECT_EQ(days[13], (STAttendanceDay{714, 113, false}));
    EXPECT_TRUE(GetAttendanceDays(info, 0).empty());

    // Asking for too many days yields nothing at all, not the first 14.
    EXPECT_TRUE(GetAttendanceDays(info, 15).empty());  // more days than the record carries
    EXPECT_TRUE(nettest::LogContains("GetAttendanceDays>> attendance 7 has 15 days"));
}

}  // namespace
