// The dash step of a movement key's second press: it goes out as a move of
// kind 100 while the player may act, and not at all while the player stands
// in the no-action motion (38), whatever the running action allows.
// Observed on the wire: the move requests (5, 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Combat/CMySkillList.h"
#include "MyPlayerFixture.h"
#include "Network/XPacket.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_ACTION.h"

namespace regtest::my_player_dash_step_motion_test {
namespace {

constexpr std::uint32_t kDashSkill = 8100;

// Class 1 in a fight maze with the dash step (kind 10) at level 1: row
// 1001 names its skill; the running action allows dash steps (bit 0x40).
class DashStepMotion : public MyPlayerWireTest {
protected:
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        g_bInMaze = 1;
        m_world.mapType = 0;
        me->SetClass(1);
        me->SetStanceState(1);
        CMySkillList& list = CMySkillList::GetInstance();
        list.CreateSkillSets();
        list.SetCurrentSkillSet(0);
        list.GetSkillSet(0)->typeLevel[10] = 1;
        TB_SKILL_ACTION action{};
        action.key = 1001;
        action.classSkillIds[0] = kDashSkill;
        LoadRows<TB_SKILL_ACTION>("tb_Skill_Action", {action});
        TB_SKILL dash{};
        dash.key = kDashSkill;
        LoadRows<TB_SKILL>("tb_Skill", {dash});
    }
    void TearDown() override {
        CMySkillList::GetInstance().Clear();
        g_bInMaze = 0;
        MyPlayerWireTest::TearDown();
    }
    // The forward key pressed twice within a quarter second.
    void DoublePressForward() {
        KeyDown(kW);
        KeyUp(kW);
        Frame();
        KeyDown(kW);
        KeyUp(kW);
        Frame();
    }
    // The move kinds (the byte after the destination) of the moves sent.
    std::vector<int> MoveKinds() {
        std::vector<int> kinds;
        for (const Request& r : Moves()) {
            if (r.sub != 1) continue;
            XPacket view = r.frame.View();
            view.Read<std::uint32_t>();  // object id
            view.Read<std::uint32_t>();
            view.Read<std::uint32_t>();  // connection state
            for (int i = 0; i < 6; ++i) view.Read<float>();  // start, yaw, destination
            kinds.push_back(view.Read<std::uint8_t>());
        }
        return kinds;
    }
};

TEST_F(DashStepMotion, InTheNoActionMotionTheSecondPressDashesNowhere) {
    Frame();
    me->SetCurMotion(CPlayer::kNoActionMotion);
    me->SetInputFlags(0x40);
    DoublePressForward();
    const std::vector<int> kinds = MoveKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 100), 0);
}

TEST_F(DashStepMotion, StandingTheSecondPressDashes) {
    Frame();
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    me->SetInputFlags(0x40);
    DoublePressForward();
    const std::vector<int> kinds = MoveKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 100), 1);
}

}  // namespace
}  // namespace regtest::my_player_dash_step_motion_test
