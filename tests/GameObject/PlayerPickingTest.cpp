// Picking another player and the delayed follow-up skills of players.
#include <gtest/gtest.h>

#include "Win32/CrtRandom.h"
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "PlayerFixture.h"
#include "Scene/WorldFlags.h"

using namespace regtest;

namespace {

// The fixture stands a local player, id 1, beside another player, id 40, who waits at the origin.
// The tests pick player 40 or drive its skill records, so that id is what a menu line in the
// journal has to carry.
class PlayerPicking : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        me = AddMyPlayer(1);
        other = NewPlayer(40);
        ASSERT_NE(other, nullptr);
        other->SetPosition({0.0f, 0.0f, 0.0f});
    }
    // The maze flags are globals, and the menu cases change them, so they go back to zero here;
    // otherwise the last maze case would decide whether a later test may open a menu.
    void TearDown() override {
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        PlayerTest::TearDown();
    }
    CMyPlayer* me = nullptr;
    CPlayer* other = nullptr;
};

}  // namespace

TEST_F(PlayerPicking, OnlyAMenuPickCloseByWhereInteractionIsAllowedOpensTheMenu) {
    struct Case {
        const char* what;
        int kind;
        float distance;
        std::uint32_t myStatus, theirStatus;
        int mazeKind;  // 0: no maze
        std::int64_t furniture;
        bool opens;
    };
    // Each refusal differs from an accepted pick in one condition, so a failing row names its
    // cause. The range is inclusive: 300 opens, 301 does not. In a maze the kind decides: 6 still
    // allows the menu, 2 forbids it.
    const Case cases[] = {
        {"menu pick at 300", 100, 300.0f, 0, 0, 0, -1, true},
        {"menu pick at 301", 100, 301.0f, 0, 0, 0, -1, false},
        {"another pick kind", 101, 10.0f, 0, 0, 0, -1, false},
        {"the local player acts", 100, 10.0f, CMoverEx::ST_ACTION, 0, 0, -1, false},
        {"the picked player acts", 100, 10.0f, 0, CMoverEx::ST_ACTION, 0, -1, false},
        {"seated on furniture", 100, 10.0f, 0, 0, 0, 77, false},
        {"maze of kind 6", 100, 10.0f, 0, 0, 6, -1, true},
        {"maze of kind 2", 100, 10.0f, 0, 0, 2, -1, false},
    };
    for (const Case& c : cases) {
        m_journal.clear();
        // With 900 units of height the straight distance in the first row is about 949, so that
        // row opens only if the height is left out.
        me->SetPosition({0.0f, c.distance, 900.0f});  // height does not count
        // Both players are reused from row to row, so the action status is cleared before the
        // row's own bits are set.
        me->ClearStatus(CMoverEx::ST_ACTION);
        me->SetStatus(c.myStatus);
        other->ClearStatus(CMoverEx::ST_ACTION);
        other->SetStatus(c.theirStatus);
        other->SetFurnitureObjectID(c.furniture);
        g_bInMaze = c.mazeKind != 0;
        g_nCurrentMazeKind = static_cast<std::uint8_t>(c.mazeKind);
        other->OnPicked(c.kind);
        EXPECT_EQ(Lines("OpenPlayerMenu"), c.opens ? std::vector<std::string>{"OpenPlayerMenu 40"}
                                                   : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(PlayerPicking, FollowUpSkillsFireByChanceAfterTheirDelayAndAreClearedEitherWay) {
    QmSrand(7);
    for (int chance : {100, 0}) {
        other->SetCurSkillTableIdx(0);
        other->ScheduleFollowUpSkill(0, 0.5f, 1234, chance);
        // The delay is 0.5 s: after 0.3 s the record still waits, and the second step brings it to
        // 0.6 s.
        other->UpdateFollowUpSkillA(0.3f);
        EXPECT_EQ(other->GetCurSkillTableIdx(), 0);
        EXPECT_TRUE(other->GetFollowUpSkill(0).pending);
        other->UpdateFollowUpSkillA(0.3f);
        EXPECT_EQ(other->GetCurSkillTableIdx(), chance == 100 ? 1234 : 0) << chance;
        // A failed roll uses the record up as well, so the skill is not tried again on later
        // frames.
        EXPECT_FALSE(other->GetFollowUpSkill(0).pending);
        EXPECT_EQ(other->GetFollowUpSkill(0).skill, 0);
    }
    // The second record runs on its own.
    other->ScheduleFollowUpSkill(1, 0.1f, 55, 100);
    // A full second through the first updater is ten times this record's delay and still leaves it
    // untouched; only the B updater counts it down.
    other->UpdateFollowUpSkillA(1.0f);
    EXPECT_EQ(other->GetFollowUpSkill(1).skill, 55);
    other->UpdateFollowUpSkillB(0.1f);
    EXPECT_EQ(other->GetCurSkillTableIdx(), 55);
}
