// Attack keys during a running skill: the hold of a holding skill and its
// end, the special attack's hold of a type-10 skill, the marking skill's
// hand-over, a prepared sub-combo chain stepped by the keys, and the release
// of a charge key. Observed on the wire: the action state (6, 65), the
// marked targets (6, 54) and the sub-combo step (6, 74).
#include <gtest/gtest.h>

#include <cstring>

#include "GamePlugin/ActionTrigger.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "System/CKeyboardBuffer.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest::my_player_hold_keys_test {
namespace {

constexpr std::uint32_t kSkill = 7001;

class HoldKeys : public MyPlayerWireTest {
protected:
    // A running skill of the type, hold flag and level in its phase.
    void Run(std::uint8_t type, std::uint8_t hold, int phase, int subPhase = 0) {
        TB_SKILL row{};
        row.key = kSkill;
        row.level = 3;      // level
        row.executionType = type;  // execution type
        row.holdFlag = hold;  // hold flag
        row.phaseAnims[0] = L"Attack";
        LoadRows<TB_SKILL>("tb_Skill", {row});
        me->SetCurSkillRow(static_cast<int>(kSkill));
        me->SetSkillPhase(phase);
        me->SetSkillSubPhase(subPhase);
    }
    std::vector<Request> Subs(int main, int sub) {
        Frame();
        std::vector<Request> out;
        for (const Request& r : Requests())
            if (r.main == main && r.sub == sub) out.push_back(r);
        return out;
    }
    // The state bytes of the action-state requests (6, 65): id, state, yaw.
    std::vector<int> ActionStates() {
        std::vector<int> states;
        for (const Request& r : Subs(6, 65)) {
            EXPECT_EQ(r.frame.body.size(), 11u);
            if (r.frame.body.size() >= 7) states.push_back(r.frame.body[6]);
        }
        return states;
    }
};

struct HoldCase {
    const char* name;
    std::uint8_t type, hold;
    int phase, subPhase, inputFlags;
    int action, state;
    std::vector<int> sent;  // action states on the wire
    bool holdKey;
};

class HoldKey : public HoldKeys, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldKey, SendsTheActionStateOfItsStep) {
    const HoldCase& c = GetParam();
    Run(c.type, c.hold, c.phase, c.subPhase);
    me->SetInputFlags(c.inputFlags);
    if (c.state == CMyPlayer::eKeyState_Release) Input(c.action, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(Input(c.action, c.state), 1);
    EXPECT_EQ(ActionStates(), c.sent);
    EXPECT_EQ(me->IsHoldKey(), c.holdKey);
}

constexpr int kDefault = CKeyOption::DefaultAttack, kSpecial = CKeyOption::SpecialAttack;
constexpr int kPress = CMyPlayer::eKeyState_Press, kRelease = CMyPlayer::eKeyState_Release;

INSTANTIATE_TEST_SUITE_P(
    Steps, HoldKey,
    ::testing::Values(
        // The second phase's press ends the hold at once; the first only holds.
        HoldCase{"press_in_phase_two", 0, 1, 2, 0, 0, kDefault, kPress, {1}, true},
        HoldCase{"press_in_phase_one", 0, 1, 1, 0, 0, kDefault, kPress, {}, true},
        HoldCase{"press_of_a_charge_skill", 5, 1, 2, 0, 0, kDefault, kPress, {}, true},
        // The release at the fourth step goes on; elsewhere it only lets go.
        HoldCase{"release_at_step_four", 0, 1, 1, 4, 0, kDefault, kRelease, {0}, false},
        HoldCase{"release_at_step_two", 0, 1, 1, 2, 0, kDefault, kRelease, {}, false},
        // The special attack's hold of a type-10 skill needs the attack flag.
        HoldCase{"special_hold", 10, 0, 1, 0, 4, kSpecial, kPress, {1}, true},
        HoldCase{"special_hold_in_phase_three", 10, 0, 3, 0, 4, kSpecial, kPress, {}, false},
        HoldCase{"special_release", 10, 0, 1, 0, 0, kSpecial, kRelease, {0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoldKeys, AMarkingSkillHandsItsEmptyListOnAndGoesBackToItsFirstPhase) {
    Run(6, 1, 2);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    const auto sent = Subs(6, 54);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].frame.body, (qmloop::Bytes{6, 54, 0}));
    EXPECT_EQ(me->GetSkillPhase(), 1);
    EXPECT_TRUE(ActionStates().empty());
}

// ---- Sub-combo chains stepped by the attack keys ----------------------------

class SubComboKeys : public HoldKeys {
protected:
    void SetUp() override {
        HoldKeys::SetUp();
        trigger = static_cast<SubordinationComboTrigger*>(NewActionTrigger(21));
        std::strncpy(trigger->comboName1, "Sub_A1", 127);
        std::strncpy(trigger->comboName2, "Sub_A2", 127);
        TB_COMMON common{};
        common.key = 32001;
        common.value = 0.4f;  // seconds a sub-combo press stays pending
        LoadRows<TB_COMMON>("tb_Common", {common});
    }
    void TearDown() override {
        trigger->Release();
        HoldKeys::TearDown();
    }
    SubordinationComboTrigger* trigger = nullptr;
};

struct SubComboCase {
    const char* name;
    int phase, subPhase;
    bool stepped;
};

class SubComboStep : public SubComboKeys, public ::testing::WithParamInterface<SubComboCase> {};

TEST_P(SubComboStep, TakesTheNextEntryAtItsSubPhase) {
    const SubComboCase& c = GetParam();
    Run(0, 0, c.phase, c.subPhase);
    me->PrepareSubCombo(trigger);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(me->GetSubComboIndex(true), c.stepped ? 0 : -1);
    if (c.stepped) {
        EXPECT_FLOAT_EQ(me->GetPendingInputClearTime(), 0.4f);
        EXPECT_EQ(m_pKeys->GetPendingActionInput().key, Key(CKeyOption::DefaultAttack));
    }
    EXPECT_EQ(Subs(6, 74).size(), c.stepped ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    SubPhases, SubComboStep,
    ::testing::Values(SubComboCase{"first_step", 2, 1, true}, SubComboCase{"third_step_of_phase_one", 1, 3, true},
                      SubComboCase{"third_step_of_phase_two", 2, 3, false},
                      SubComboCase{"second_step", 1, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubComboKeys, TheAssistOptionDropsThePendingPressInsteadOfKeepingIt) {
    COptionManager::GetInstance().m_Control.useSuboAttackAssist = 1;
    Run(0, 0, 1, 1);
    me->PrepareSubCombo(trigger);
    m_pKeys->SetPendingActionInput(Key(CKeyOption::SpecialAttack));
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    COptionManager::GetInstance().m_Control.useSuboAttackAssist = 0;
    EXPECT_EQ(me->GetSubComboIndex(true), 0);
    EXPECT_EQ(m_pKeys->GetPendingActionInput().key, 0);
    EXPECT_FLOAT_EQ(me->GetPendingInputClearTime(), 0.0f);
    EXPECT_EQ(Subs(6, 74).size(), 1u);
}

TEST_F(SubComboKeys, ACancelledSkillDropsItsChainAndKeepTime) {
    Run(0, 0, 1, 1);
    me->PrepareSubCombo(trigger);
    me->SetSkillKeepTime(2.0f);
    me->SetPendingInputClearTime(0.4f);
    me->CancelSkill();
    EXPECT_FALSE(me->IsSubComboActive());
    EXPECT_EQ(me->GetSubComboLimit(), -1);
    EXPECT_FLOAT_EQ(me->GetSubComboEndTime(), 0.0f);
    EXPECT_FLOAT_EQ(me->GetSkillKeepTime(), 0.0f);
    EXPECT_FLOAT_EQ(me->GetPendingInputClearTime(), 0.0f);
}

// ---- Charges ------------------------------------------------------------------

TEST_F(HoldKeys, AChargeThatRunsOutReportsItsEndThroughThePlayer) {
    // A type-5 charge of 0.1 s (its first level time): the mover's own charge
    // ends it, and the end is the player's (the action state 0 goes out).
    TB_SKILL row{};
    row.key = kSkill;
    row.executionType = 5;
    row.chargeLevelTimesMs[0] = 100;
    row.phaseAnims[0] = L"Attack";
    LoadRows<TB_SKILL>("tb_Skill", {row});
    me->SetCurSkillRow(static_cast<int>(kSkill));
    me->GetSkill().type = 5;
    me->StartSkillCharge();
    EXPECT_TRUE(me->IsSkillChargeActive());
    EXPECT_FLOAT_EQ(me->GetChargeTime(), 0.1f);
    RunUntil(Time() + 0.2f);
    EXPECT_FALSE(me->IsSkillChargeActive());
    EXPECT_EQ(ActionStates(), (std::vector<int>{0}));
}

TEST_F(HoldKeys, ASkillThatDoesNotChargeStartsNoChargeAndItsEndSendsNothing) {
    Run(0, 0, 1);
    me->GetSkill().type = 0;
    me->StartSkillCharge();
    EXPECT_FALSE(me->IsSkillChargeActive());
    me->EndSkillCharge(false);
    EXPECT_TRUE(ActionStates().empty());
}

}  // namespace
}  // namespace regtest::my_player_hold_keys_test
