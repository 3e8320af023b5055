// The content records' wire cases, second half of the table (see
// ContentRecordCases.h): mode group, league, helpers, market, social items,
// events, NPCs and monsters, missions, mini-games, weekly missions, chat and
// gestures.
#include <gtest/gtest.h>

#include <string>

#include "ContentRecordCases.h"
#include "Network/Records/MessageBodyLayouts.h"
#include "NetworkTestUtil.h"

// A named namespace, not an anonymous one: the table's instantiation has the
// same prefix as the first half's and must not meet it in one unit.
namespace contentrecordsmore {

using nettest::Bytes;
using nettest::Hex;
using namespace nettest::content;

// Each row pairs field bytes with a decoder and the expected outcome. The TEST_P body for
// WireCaseTest stands in ContentRecordsTest.cpp and reaches these rows through gtest's registry,
// so they run when both files are linked into one program. An accepted row must use up its body
// exactly, which makes the consumed figure the length of the field bytes; a refused row gives the
// offset where reading stops. Refused wide texts are built by encoding a shorter text and swapping
// in one that is a unit longer.
const WireCase kMoreWireCases[] = {
    // mode group
    {"BattleRoomInfoOfNoGroupsIs18Bytes", Encoded<STBattleRoomInfo>(), Decodes<STBattleRoomInfo>(), true, 18},
    {"SkillExcludeOfThreeIds",
     Encoded<STPvpSkillExcludeRequest>([](auto& r) { r.skillIds = {1, 2, 3}; }),
     Decodes<STPvpSkillExcludeRequest>(), true, 18},
    // league
    {"LeagueInfoWithFourEmptyListsKeepsItsTail",
     Encoded<STLeagueInfoAnswer>([](auto& a) {
         // Non-zero markers in the fields behind the four lists. If the decoder read one count too
         // many or too few, they would come back shifted. Empty lists cost no more than their
         // counts, so the minimum wire size is the whole body.
         a.raid.value16 = 3;
         a.attendance.secondValue = 4;
         a.lastByte = 5;
     }),
     Decodes<STLeagueInfoAnswer>([](const STLeagueInfoAnswer& a) {
         EXPECT_EQ(a.raid.value16, 3);
         EXPECT_EQ(a.attendance.secondValue, 4u);
         EXPECT_EQ(a.lastByte, 5);
     }),
     true, Wire::kMinWireSize<STLeagueInfoAnswer>},
    {"LeagueInfoCountsOf0x80000000AndMinusOne",
     [] {
         // The body is built by hand because an encoder writes real list sizes. Four 32-bit counts
         // follow the leading record: 0x80000000 and 0xFFFFFFFF, twice over. As signed numbers
         // they are negative and must give empty lists, not an error, with the raid record
         // starting right after the 16 count bytes.
         STLeagueRaidInfo raid;
         raid.value16 = 3;
         return Cat({FieldsOf(STLeagueInfo{}), Hex("00 00 00 80  FF FF FF FF  00 00 00 80  FF FF FF FF"),
                     FieldsOf(raid), FieldsOf(STLeagueAttendanceInfo{}), Hex("05")});
     },
     Decodes<STLeagueInfoAnswer>([](const STLeagueInfoAnswer& a) {
         EXPECT_TRUE(a.members.empty() && a.applicants.empty() && a.board.empty() && a.history.empty());
         EXPECT_EQ(a.raid.value16, 3);
         EXPECT_EQ(a.lastByte, 5);
     }),
     true, Wire::kMinWireSize<STLeagueInfoAnswer>},
    {"LeagueNameOf10UnitsIsRefused",
     [] {
         // Nine units encode normally and the text is then swapped for ten. The cursor stops at
         // 14, just behind the 16-bit length that starts at byte 12, so the decoder refuses on the
         // length alone and reads none of the text.
         STLeagueInfoAlert alert;
         alert.leagueName = L"123456789";
         return nettest::ReplaceText(FieldsOf(alert), alert.leagueName, std::wstring(L"1234567890"));
     },
     Decodes<STLeagueInfoAlert>(), false, 14},
    {"NoticeOf800Units", Encoded<STLeagueNotice>([](auto& n) { n.notice.assign(800, L'x'); }),
     Decodes<STLeagueNotice>(), true, 4 + 2 + 1600 + 12},
    {"AuthorityChangeIs76Bytes", Encoded<STLeagueAuthTable>(), Decodes<STLeagueAuthTable>(), true, 76},
    {"LeagueListCounts0x80", Raw("80 80"), Decodes<STLeagueList>(), true, 2},
    {"LeagueListWithoutItsAppliedCountIsRefused", Raw("80"), Decodes<STLeagueList>(), false, 1},
    {"PositionNameOf11UnitsIsRefused",
     [] {
         // Ten units are encoded, then one more is added. The stop at 6 is four bytes of earlier
         // data plus the two-byte length, so the first name already ends the decode and the later
         // ones are not reached.
         STLeaguePositionNames names;
         names.firstName.assign(10, L'p');
         return nettest::ReplaceText(FieldsOf(names), names.firstName, names.firstName + L"p");
     },
     Decodes<STLeaguePositionNames>(), false, 6},
    // helpers
    {"HelperWithoutStats", Encoded<STHelperInfo>(), Decodes<STHelperInfo>(), true,
     3 * Wire::kMinWireSize<STItemInfo> + 3 * 15 + 27},
    {"HelperListOfNone", Raw("00 00 00 00  00 00  01"),
     Decodes<STHelperList>([](const STHelperList& l) {
         // The final 01 must land in autoSummon: an empty helper list does not end the record
         // early.
         EXPECT_TRUE(l.helpers.empty());
         EXPECT_EQ(l.autoSummon, 1);
     }),
     true, 7},
    // items: the endurance list's 8-bit count is signed (0x80 to 0xFF read
    // no entries)
    {"ItemEnduranceListCount0x80ReadsNoEntries", Raw("80"),
     Decodes<STItemEnduranceList>([](const STItemEnduranceList& l) { EXPECT_TRUE(l.entries.empty()); }), true, 1},
    {"ItemEnduranceListCount0xFFReadsNoEntries", Raw("FF"),
     Decodes<STItemEnduranceList>([](const STItemEnduranceList& l) { EXPECT_TRUE(l.entries.empty()); }), true, 1},
    // market
    {"SearchAnswerOfNone", Raw("01 00 00 00  01 00 00 00  00 00"), Decodes<STExchangeSearchResult>(), true, 10},
    // social items
    {"SocialItemWithThreeUsers", Encoded<STSocialItemInfo>([](auto& s) { s.users = {1, 2, 3}; }),
     Decodes<STSocialItemInfo>(), true, 55},
    {"SocialItemInfosCount0x80", Raw("80"), Decodes<STSocialItemInfos>(), true, 1},
    {"PlayStartWithFivePairs", Encoded<STSocialItemPlayStart>([](auto& s) { s.cards.resize(5); }),
     Decodes<STSocialItemPlayStart>(), true, 4 + 1 + 5 * 5},
    // events
    {"WorldEventWithThreeRewards", Encoded<STWorldEventInfo>([](auto& e) { e.rewards.resize(3); }),
     Decodes<STWorldEventInfo>(), true, 13 + 2 + 18},
    {"AttendanceLoadIs158Bytes", Encoded<STAttendanceLoad>(), Decodes<STAttendanceLoad>(), true, 158},
    {"ScriptValueOf29Bytes", [] { return Cat({Hex("01  1D 00"), Bytes(29, 's')}); },
     Decodes<STEventLuaValues>([](const STEventLuaValues& v) {
         // The body is an 8-bit count of 1, the length 0x1D (29) in two bytes and 29 characters: 1
         // + 2 + 29 = 32. The next row has a good one-character value first and then a length of
         // 30; it stops at 1 + 3 + 2 = 6, and the good value does not save the list.
         ASSERT_EQ(v.values.size(), 1u);
         EXPECT_EQ(v.values[0].text, std::string(29, 's'));
     }),
     true, 32},
    {"ScriptValueOf30BytesDropsTheList", [] { return Cat({Hex("02  01 00 61  1E 00"), Bytes(30, 's')}); },
     Decodes<STEventLuaValues>(), false, 6},
    // NPCs and monsters
    {"NpcIs49Bytes", Encoded<STNpcInfo>(), Decodes<STNpcInfo>(), true, 49},
    {"MonsterWithEmptyListsIs100Bytes", Encoded<STMonsterInfo>(), Decodes<STMonsterInfo>(), true, 100},
    {"MonsterWith200StatsAnd255Buffs", [] { return FieldsOf(MonsterWith(200, 255)); },
     Decodes<STMonsterInfo>([](const STMonsterInfo& m) {
         // Both counts lie above 127 and must still be read in full, unlike the object id list
         // below, where 0x80 gives no entries. A stat takes 5 bytes and a buff 14, so the body is
         // 100 + 1000 + 3570 = 4670 bytes.
         EXPECT_EQ(m.stats.size(), 200u);
         EXPECT_EQ(m.buffs.size(), 255u);
     }),
     true, 100 + 200 * 5 + 255 * 14},
    {"OutInfoCount0x80", Raw("80"), Decodes<STObjectIdList>(), true, 1},
    // missions and achievements
    {"AchievementSelectWithEmptyLists", Encoded<STAchievementSelect>(), Decodes<STAchievementSelect>(), true, 145},
    {"AchievementProgressCount0x90", Raw("90"),
     [](XPacket& p) {
         // This decoder fills a bare vector through a free function, so the row brings its own
         // lambda instead of Decodes. The count 0x90 is -112 as a signed byte: the call succeeds,
         // the vector stays empty and one byte is consumed.
         std::vector<STAchievementProgress> progress;
         const bool ok = ReadAchievementProgressList(p, progress);
         EXPECT_TRUE(progress.empty());
         return ok;
     },
     true, 1},
    // mini-games
    {"RpsInfoIs50Bytes", Encoded<STRpsInfo>(), Decodes<STRpsInfo>(), true, 50},
    {"DiceInfoIs30Bytes", Encoded<STDiceInfo>(), Decodes<STDiceInfo>(), true, 30},
    {"RouletteTitleOf60UnitsIsRefused",
     [] {
         // The title is the first field, so the refusal of 60 units comes after 2 bytes, its
         // length.
         STRouletteInfo info;
         info.rouletteTitle.assign(59, L'r');
         return nettest::ReplaceText(FieldsOf(info), info.rouletteTitle, info.rouletteTitle + L"r");
     },
     Decodes<STRouletteInfo>(), false, 2},
    // weekly missions
    {"WeekWithoutGroupsIs21Bytes", Encoded<STWeeklyMissionWeek>(), Decodes<STWeeklyMissionWeek>(), true, 21},
    // chat
    {"LinkTextOf63Units", Encoded<STChatLinkInfo>([](auto& l) { l.linkText.assign(63, L'l'); }),
     Decodes<STChatLinkInfo>(), true, 11 + 2 + 126},
    {"LinkTextOf64UnitsIsRefused",
     [] {
         // The row above accepts 63 units, which take 126 bytes. One unit more is refused at 13:
         // 11 bytes of fields and the two-byte length.
         STChatLinkInfo link;
         link.linkText.assign(63, L'l');
         return nettest::ReplaceText(FieldsOf(link), link.linkText, link.linkText + L"l");
     },
     Decodes<STChatLinkInfo>(), false, 13},
    {"ColourOfSixUnits", Encoded<STChatColourNoticeInfo>([](auto& n) { n.colour = L"00FF00"; }),
     Decodes<STChatColourNoticeInfo>([](const STChatColourNoticeInfo& n) { EXPECT_EQ(n.colour, L"00FF00"); }), true,
     1 + 2 + 2 + 12 + 4},
    {"ColourOfSevenUnitsIsRefused",
     [] {
         // Six units are the limit. The seventh is refused at 1 + 2 + 2 = 5, the same offset at
         // which the accepted row above starts its 12 bytes of text.
         STChatColourNoticeInfo notice;
         notice.colour = L"00FF00";
         return nettest::ReplaceText(FieldsOf(notice), notice.colour, std::wstring(L"00FF00F"));
     },
     Decodes<STChatColourNoticeInfo>(), false, 5},
    {"SpeakerNameOf20Units", Encoded<STChatNameTextInfo>([](auto& l) { l.speakerName.assign(20, L'n'); }),
     Decodes<STChatNameTextInfo>(), true, 2 + 40 + 2},
    {"SpeakerNameOf21UnitsIsRefused",
     [] {
         // Twenty units pass and 21 do not. The name comes first on the wire, so the cursor has
         // moved by its two-byte length and nothing else.
         STChatNameTextInfo line;
         line.speakerName.assign(20, L'n');
         return nettest::ReplaceText(FieldsOf(line), line.speakerName, line.speakerName + L"n");
     },
     Decodes<STChatNameTextInfo>(), false, 2},
    // gestures
    {"WinMotionOfNoValuesIs10Bytes", Encoded<STWinMotionInfo>(), Decodes<STWinMotionInfo>(), true, 10},
    {"EmoticonSlotsOfNoneOwned", Encoded<STEmoticonSlotInfo>(), Decodes<STEmoticonSlotInfo>(), true, 4 + 36},
};

// Row names become part of the gtest names, so they must be letters and digits and unique. The
// other table uses the same prefix and fixture: a name used in both would give two tests with one
// full name.
INSTANTIATE_TEST_SUITE_P(Content, WireCaseTest, ::testing::ValuesIn(kMoreWireCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace contentrecordsmore
