// Class 2's placement skill puts its objects down through its action's
// summon events: each object it makes takes one of the player's two places,
// and with both taken the special attack (which puts one more down) starts
// nothing. Observed on the wire: the skill requests of main 6.
#include <gtest/gtest.h>

#include "ArmedPlayerFixture.h"
#include "Combat/CMySkillList.h"
#include "Engine/VAnimationEntity.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/ActionTrigger.h"
#include "Manager/CKeyOption.h"
#include "Manager/OptionNeighbours.h"
#include "Network/XPacket.h"
#include "Scene/WorldFlags.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_DEF_ATTACK.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest::my_player_placed_summon_test {
namespace {

constexpr std::uint32_t kPlacing = 7100, kSpecial = 2001;

TB_SKILL PlacedRow(std::uint32_t id, const wchar_t* anim) {
    TB_SKILL row{};
    row.key = id;
    row.phaseAnims[0] = anim;
    return row;
}

class OpenPlacingBar : public IOptionQuickSlot {
public:
    bool IsLocked() const override { return false; }
};

// A class-2 player armed in a fight maze; its placement skill 7100 (type 2)
// plays "Place" (0.3 s), whose two summon events at 0.05 s put down a
// wolf each (summons 1 and 2, table 400).
class PlacedSummons : public ArmedPlayerTest {
protected:
    void SetUp() override {
        ArmedPlayerTest::SetUp();
        VAnimationInfo action;
        action.name = "Place";
        for (int summon = 1; summon <= 2; ++summon) {
            auto* t = TriggerAs<SummonMonsterTrigger>(NewActionTrigger(16));
            t->m_fStartTime = 0.05f;
            t->m_fEndTime = 0.06f;
            t->value8 = 0;  // the owner's own summon
            t->monsterId = 400;
            t->value9 = summon;
            t->offsetX = 100.0f * static_cast<float>(summon);
            action.triggers.push_back(t);
        }
        ASSERT_NO_FATAL_FAILURE(Arm("PlacedSummons", {action},
                                    "anim 2 1 0 1 B_Stand 2\nanim 500 44 0 1 Attack 0.2 fixed\nanim 510 45 0 1 Place 0.3 fixed\n",
                                    2));
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Wolf";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        TB_MONSTER wolf{};
        wolf.key = 400;
        wolf.resourceName = L"MOB_Wolf";
        wolf.partsId = 7;
        wolf.scale = 1.0f;
        LoadRows<TB_MONSTER>("tb_Monster", {wolf});
        TB_SKILL placing = PlacedRow(kPlacing, L"Place");
        placing.type = 2;
        LoadRows<TB_SKILL>("tb_Skill", {PlacedRow(kSpecial, L"Attack"), placing});
        // Class 2, level 1, kind 2: key 2 + 10 + 100.
        TB_DEF_ATTACK special{};
        special.key = 112;
        special.normalSteps[0] = kSpecial;
        LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {special});
        CMySkillList& list = CMySkillList::GetInstance();
        list.CreateSkillSets();
        list.SetCurrentSkillSet(0);
        list.GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_Special] = 1;
        list.m_ActiveGroups[0][0] = static_cast<std::int32_t>(kPlacing);
        GetOptionNeighbours().quickSlot = &m_bar;
    }
    void TearDown() override {
        GetOptionNeighbours().quickSlot = nullptr;
        CMySkillList::GetInstance().m_ActiveGroups[0][0] = 0;
        ArmedPlayerTest::TearDown();
    }

    OpenPlacingBar m_bar;
};

TEST_F(PlacedSummons, ThePlacementSkillsSummonsTakeBothPlacesAndTheSpecialAttackWaits) {
    Frame();
    me->SetInputFlags(8);
    EXPECT_EQ(Input(CKeyOption::UseSkill1, CMyPlayer::eKeyState_Press), 1);
    RunAnswered(Time() + 0.6f);
    ASSERT_EQ(SkillsSent(), std::vector<std::uint32_t>{kPlacing});
    ASSERT_NE(me->FindSummon(1), 0u);
    ASSERT_NE(me->FindSummon(2), 0u);
    ASSERT_EQ(me->GetCurSkillRow(), 0) << "the placement skill has played out";
    EXPECT_FALSE(me->CanPlaceObject());
    Input(CKeyOption::SpecialAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(Time() + 0.05f);
    EXPECT_EQ(SkillsSent(), std::vector<std::uint32_t>{kPlacing}) << "both places are taken";
    // One object gone (the registry destroys it): its place is free and the
    // special attack goes.
    ASSERT_TRUE(m_registry->DestroyMonster(me->FindSummon(1)));
    Input(CKeyOption::SpecialAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(Time() + 0.05f);
    EXPECT_EQ(SkillsSent(), (std::vector<std::uint32_t>{kPlacing, kSpecial}));
}

}  // namespace
}  // namespace regtest::my_player_placed_summon_test
