// Skill and break keys pressed while an attack runs: a deck skill of type 18
// cuts into the running action at once, any other skill only inside the
// action's extra-input window; the break key, while busy, keeps to the same
// window (waits for its use point inside it, is dropped outside it).
// Observed on the wire: the skill uses of main 6 the keys send.
#include <gtest/gtest.h>

#include "ArmedPlayerFixture.h"
#include "Combat/CMySkillList.h"
#include "Engine/VInputCallbacks.h"
#include "Manager/CKeyOption.h"
#include "Manager/OptionNeighbours.h"
#include "Network/XPacket.h"
#include "Scene/WorldFlags.h"
#include "Support/TestSupport.h"
#include "System/CKeyboardBuffer.h"
#include "Table/Rows/TB_DEF_ATTACK.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest::my_player_busy_keys_test {
namespace {

constexpr float kBusyWindowStart = 0.1f, kBusyWindowEnd = 0.4f, kBusyUsePoint = 0.2f;
constexpr std::uint32_t kFirstStep = 1001, kPlainSkill = 6200, kDeckSkill = 6300, kBreak = 6500;

TB_SKILL BusyRow(std::uint32_t id, std::uint8_t type = 0) {
    TB_SKILL row{};
    row.key = id;
    row.type = type;
    row.phaseAnims[0] = L"Attack";
    return row;
}

class OpenSkillBar : public IOptionQuickSlot {
public:
    bool IsLocked() const override { return false; }
};

// The player armed in a fight maze, its DefaultAttack starting skill 1001
// on the action "Attack" (0.5 s) whose extra-input window runs from 0.1 s to
// 0.4 s with its use point at 0.2 s; the action grants no input.
class BusyKeys : public ArmedPlayerTest {
protected:
    void SetUp() override {
        ArmedPlayerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Arm("BusyKeys", {ExtraInputAction("Attack", kBusyWindowStart, kBusyWindowEnd, kBusyUsePoint)},
                                    "anim 2 1 0 1 B_Stand 2\nanim 500 44 0 1 Attack 0.5 fixed\n", 1));
        CMySkillList& list = CMySkillList::GetInstance();
        list.CreateSkillSets();
        list.SetCurrentSkillSet(0);
        list.GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_Default] = 1;
        list.GetSkillSet(0)->basicAttack[0].skillId = kBreak;
        TB_DEF_ATTACK attack{};
        attack.key = 11;
        attack.normalSteps[0] = kFirstStep;
        attack.normalSteps[1] = kFirstStep + 1;
        LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {attack});
        LoadRows<TB_SKILL>("tb_Skill", {BusyRow(kFirstStep), BusyRow(kFirstStep + 1), BusyRow(kPlainSkill),
                                        BusyRow(kDeckSkill, 18), BusyRow(kBreak)});
        GetOptionNeighbours().quickSlot = &m_bar;
    }
    void TearDown() override {
        GetOptionNeighbours().quickSlot = nullptr;
        CMySkillList::GetInstance().m_ActiveGroups[0][0] = 0;
        ArmedPlayerTest::TearDown();
    }
    // The attack started; the clock at its start.
    float StartAttack() {
        Frame();
        const float start = Time();
        Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
        RunAnswered(start + 0.05f);
        EXPECT_EQ(SkillsSent(), std::vector<std::uint32_t>{kFirstStep});
        EXPECT_EQ(me->GetCurSkillRow(), static_cast<std::int32_t>(kFirstStep));
        return start;
    }
    int PressBreak() { return me->InputProcess(Key(CKeyOption::BreakSkill), CMyPlayer::eKeyState_Press); }

    OpenSkillBar m_bar;
};

// Before the attack's extra-input window a plain skill's key does nothing;
// a deck skill of type 18 cuts in at once.
TEST_F(BusyKeys, ATypeEighteenDeckSkillCutsIntoTheRunningAttackOutsideTheWindow) {
    const float start = StartAttack();
    CMySkillList& list = CMySkillList::GetInstance();
    list.m_ActiveGroups[0][0] = static_cast<std::int32_t>(kPlainSkill);
    EXPECT_EQ(Input(CKeyOption::UseSkill1, CMyPlayer::eKeyState_Press), 1);
    Frame();
    EXPECT_EQ(SkillsSent(), std::vector<std::uint32_t>{kFirstStep}) << "a plain skill waits for the window";
    list.m_ActiveGroups[0][0] = static_cast<std::int32_t>(kDeckSkill);
    EXPECT_EQ(Input(CKeyOption::UseSkill1, CMyPlayer::eKeyState_Press), 1);
    Frame();
    EXPECT_LT(Time() - start, kBusyWindowStart);
    EXPECT_EQ(SkillsSent(), (std::vector<std::uint32_t>{kFirstStep, kDeckSkill}));
    EXPECT_EQ(me->GetCurSkillRow(), static_cast<std::int32_t>(kDeckSkill));
}

// While the attack runs the break key is dropped before the window and
// waits inside it for the use point (and the action's skill permission).
TEST_F(BusyKeys, WhileBusyTheBreakKeyKeepsToTheExtraInputWindow) {
    const float start = StartAttack();
    EXPECT_EQ(PressBreak(), 1);
    RunAnswered(start + 0.13f);
    EXPECT_EQ(SkillsSent(), std::vector<std::uint32_t>{kFirstStep}) << "before the window: dropped";
    EXPECT_EQ(PressBreak(), 1);
    EXPECT_EQ(g_pKeyboardBuffer->GetPendingSkillInput().key, Key(CKeyOption::BreakSkill)) << "kept for the use point";
    // The action's timeline lets skills through; the kept key still waits
    // for the use point.
    me->SetInputFlags(8);
    RunAnswered(start + 0.3f);
    const std::vector<Request> sent = Requests();
    std::vector<float> breakTimes;
    for (const Request& r : sent)
        if (r.main == 6 && r.frame.View().Read<std::uint32_t>() == kBreak) breakTimes.push_back(r.time);
    ASSERT_EQ(breakTimes.size(), 1u);
    EXPECT_GE(breakTimes[0] - start, kBusyUsePoint);
    EXPECT_LT(breakTimes[0] - start, kBusyUsePoint + 0.05f);
}

// Past the window's use point the break key acts at once.
TEST_F(BusyKeys, PastTheUsePointTheBreakKeyActsAtOnce) {
    const float start = StartAttack();
    RunAnswered(start + 0.25f);
    EXPECT_EQ(PressBreak(), 1);
    EXPECT_EQ(me->GetCurSkillRow(), static_cast<std::int32_t>(kBreak));
    Frame();
    EXPECT_EQ(SkillsSent(), (std::vector<std::uint32_t>{kFirstStep, kBreak}));
}

}  // namespace
}  // namespace regtest::my_player_busy_keys_test
