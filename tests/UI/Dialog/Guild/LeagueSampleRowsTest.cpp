// The sample root's guild rows, as the guild window reads them: the level
// table gives the member limit and the experience percentage, the raid hall
// is a maze of type 18 with its name, every member-menu entry and box of the
// guild window has its text, and the kick's box is a question with its name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Manager/CLeagueManager.h"
#include "Support/TestPaths.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_LEAGUE_ATTENDANCE.h"
#include "Table/Rows/TB_LEAGUE_SKILL.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Framework/UIText.h"

namespace {

class LeagueSampleRows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0)); }
    // The next test finds the tables empty, as the program starts.
    void TearDown() override { g_TableManager.Release(); }
};

TEST_F(LeagueSampleRows, TheLevelTableGivesLimitsAndPercentages) {
    struct Case {
        int level;
        int limit;
        std::int64_t experience;
        int percent;
    };
    const Case cases[] = {{1, 20, 500, 50}, {2, 30, 2500, 50}, {3, 40, 0, 0}, {4, 0, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(CLeagueManager::GetMaxMemberCount(c.level), c.limit);
        EXPECT_EQ(LeagueInfoDialog_cl::GetLevelExpPercent(c.level, c.experience), c.percent);
    }
}

TEST_F(LeagueSampleRows, TheRaidHallIsAMazeOfType18WithItsName) {
    const TB_MAZE_INFO* hall = CTableManager::FindMazeInfo(20018);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->mazeKind, 18);
    std::wstring name;
    LeagueInfoDialog_cl::GetLocationName(20018, name);
    EXPECT_EQ(name, L"Guild Raid Hall");
}

TEST_F(LeagueSampleRows, TheMenuEntriesAndBoxesHaveTheirTexts) {
    const std::uint32_t labels[] = {640, 506, 642, 645, 60208, 647, 29003, 28151, 28152};
    for (std::uint32_t id : labels) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(GetUITextW(id).empty());
    }
    const std::uint16_t boxes[] = {21032, 21033, 21034, 38118, 21040, 21014};
    for (std::uint16_t id : boxes) {
        SCOPED_TRACE(id);
        const TB_UI_POPUP* box = CTableManager::FindUIPopUp(id);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->bodyTextId, id);
        EXPECT_FALSE(GetUITextW(box->bodyTextId).empty());
    }
    EXPECT_EQ(FormatUITextW(21032, {L"Kai"}), L"Expel Kai from the guild?");
    // The kick and the dismissal ask: a second button, "Cancel".
    EXPECT_EQ(GetUITextW(CTableManager::FindUIPopUp(21032)->buttonTextId[1]), L"Cancel");
    EXPECT_EQ(GetUITextW(CTableManager::FindUIPopUp(21014)->buttonTextId[1]), L"Cancel");
    EXPECT_EQ(CTableManager::FindUIPopUp(21033)->buttonTextId[1], 0);
}

// The officers' and the applicants' boxes: the questions have a second
// button, the notices one; the texts with a place holder carry it.
TEST_F(LeagueSampleRows, TheOfficersAndApplicantsBoxesHaveTheirTexts) {
    struct Box {
        std::uint16_t id;
        bool question;
    };
    const Box boxes[] = {{21016, false}, {21017, true},  {21043, false}, {21044, true},  {21019, false},
                         {21030, true},  {21011, false}, {21015, true},  {57015, false}, {21026, true},
                         {21028, true},  {21027, false}, {21031, false}, {21022, false}};
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.id);
        const TB_UI_POPUP* box = CTableManager::FindUIPopUp(b.id);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(GetUITextW(box->bodyTextId).empty());
        EXPECT_EQ(GetUITextW(box->buttonTextId[1]), b.question ? L"Cancel" : L"");
    }
    EXPECT_EQ(FormatUITextW(21016, {L"13"}), L"The notice can be changed again in 13 minutes.");
    EXPECT_EQ(FormatUITextW(21026, {L"Wren"}), L"Accept Wren into the guild?");
    for (std::uint32_t id : {28177u, 771u, 8u, 9u, 31085u, 28193u, 28194u, 28195u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(GetUITextW(id).empty());
    }
}

// The skill, emblem, raid and attendance pages' rows: the guild starts with
// four skill slots (slot 2 the emblem skill), two symbols and two
// backgrounds, a reward for every weekday whose item is in the tables, and
// every box of the pages with its text.
TEST_F(LeagueSampleRows, TheSkillEmblemAndAttendanceRowsAndBoxesAreThere) {
    CLeagueManager& league = CLeagueManager::GetInstance();
    league.Release();
    league.BuildMarkLists();
    EXPECT_EQ(league.GetSymbolList().size(), 2u);
    EXPECT_EQ(league.GetBackgroundList().size(), 2u);
    STLeagueInfo info;
    info.leagueLevel = 2;
    info.skillLevels[1] = 1;
    league.SetMyLeagueInfo(info);
    EXPECT_EQ(league.GetLeagueSkills().size(), 4u);
    EXPECT_NE(league.IsLeagueSkillLearned(2), 0);
    EXPECT_EQ(league.GetSkillPointTotal(), 2);
    const CLeagueManager::LeagueSkillRecord* haste = league.FindLeagueSkill(3);
    ASSERT_NE(haste, nullptr);
    EXPECT_EQ(haste->pointCost, 1u);
    EXPECT_EQ(haste->fundCost, 1000u);
    for (std::uint32_t day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        const TB_LEAGUE_ATTENDANCE* row = CTableManager::FindLeagueAttendance(day);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(CTableManager::FindItem(row->leagueRewardItem), nullptr);
        EXPECT_NE(CTableManager::FindItem(row->personalRewardItem), nullptr);
        EXPECT_EQ(row->day, day);
    }
    ASSERT_NE(CTableManager::FindCommon(21201u), nullptr);
    for (std::uint16_t id : {21047, 21048, 57048, 21049, 28743, 28742, 21060, 21046, 21061, 21045, 21059, 38110,
                             38117, 58604, 38112, 28715}) {
        SCOPED_TRACE(id);
        const TB_UI_POPUP* box = CTableManager::FindUIPopUp(id);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(GetUITextW(box->bodyTextId).empty());
    }
    EXPECT_EQ(FormatUITextW(21047, {L"Guild Haste", L"1", L"1000"}), L"Learn Guild Haste for 1 points and 1000 gold?");
    league.Release();
}

// The repair discount is the guild skill of kind 6 (slot 7): a level-2 guild
// may learn it, and learned it takes its row's 20 per cent off the repair
// box's cost; the repair cursor's box has its text.
TEST_F(LeagueSampleRows, TheRepairDiscountIsSlotSevenAtTwentyPerCent) {
    CLeagueManager& league = CLeagueManager::GetInstance();
    league.Release();
    struct Case {
        const char* name;
        std::uint8_t repairLevel;  // skill level of group 7 in the information
        int value;
    };
    const Case cases[] = {{"learned", 1, 20}, {"not learned", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STLeagueInfo info;
        info.leagueLevel = 2;
        info.skillLevels[1] = 1;
        info.skillLevels[6] = c.repairLevel;
        league.SetMyLeagueInfo(info);
        const CLeagueManager::LeagueSkillRecord* repair = league.FindLeagueSkill(7);
        ASSERT_NE(repair, nullptr);
        const TB_LEAGUE_SKILL* row = CTableManager::FindLeagueSkill(repair->rowId);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->key, 71u);
        EXPECT_LE(row->requiredLeagueLevel, info.leagueLevel);
        EXPECT_EQ(league.GetLeagueSkillValue(6), c.value);
        league.Release();
    }
    // Two points at level 2: the emblem skill's and the repair discount's.
    const TB_LEAGUE_SKILL* emblem = CTableManager::FindLeagueSkill(21);
    const TB_LEAGUE_SKILL* repair = CTableManager::FindLeagueSkill(71);
    ASSERT_TRUE(emblem && repair);
    EXPECT_EQ(emblem->pointCost + repair->pointCost, 2u);
    league.SetMyLeagueInfo(STLeagueInfo{});
    EXPECT_EQ(league.GetSkillPointTotal(), 1) << "level 1";
    STLeagueInfo levelTwo;
    levelTwo.leagueLevel = 2;
    league.SetMyLeagueInfo(levelTwo);
    EXPECT_EQ(league.GetSkillPointTotal(), 2);
    league.Release();
    const TB_UI_POPUP* box = CTableManager::FindUIPopUp(459);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetUITextW(box->buttonTextId[1]), L"Cancel");
    EXPECT_EQ(FormatUITextW(box->bodyTextId, {L"Harbour Axe", L"24"}), L"Repair Harbour Axe for 24?");
}

}  // namespace
