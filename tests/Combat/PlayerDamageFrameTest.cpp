// A player's damage frame over the blackboard: one hit-sound entry per frame
// time, the per-frame hit-effect limit, the target's hit slow and the
// attacker's own slow.
#include <bit>
#include <gtest/gtest.h>

#include "Engine/VisFile.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/GamePluginComponents.h"
#include "JudgmentFixture.h"
#include "System/General.h"
#include "System/ResourceManagers.h"

namespace judgetest::player_damage_frame_test {
namespace {

constexpr std::uint16_t kHit = 1;  // the first judgment of the first action

class PlayerDamageFrame : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        judgment = static_cast<AttackJudgmentTrigger*>(NewActionTrigger(3));
        judgment->m_wID = kHit;
        judgment->value64 = 4711;                               // judgment number
        judgment->hitSlowTime = 0.2f;
        judgment->damageClass = 7;                               // strength 7: factor 1.25
        judgment->value78 = std::bit_cast<std::uint32_t>(0.2f);  // reaction rate
        judgment->value81 = std::bit_cast<std::uint32_t>(0.1f);  // the attacker's own slow
        VAnimationInfo action;
        action.name = "Skill_Direct";
        action.triggers = {judgment};
        qmtest::WriteFile(m_data / "Character/ActionData/Hits.adf", WriteActionFile(257, {}, {&action, 1}));
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        // The player's own action data gives way to the test's.
        if (auto* own = me->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
            me->RemoveComponent(own);
        me->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Hits"));
        ASSERT_NE(me->GetAttackEvent(kHit), nullptr);
        skill.kind = 1;  // a damaging kind
        LoadRows<TB_SKILL>("tb_Skill", {skill});
        CGeneral::GetInstance().m_iMinimumEffect = 1;  // only hits with effects react
        CPlayer::s_iHitEffectLimitOverride = 3;
        for (int i = 0; i < 8; ++i) {
            targets.push_back(AddMonster(static_cast<std::uint32_t>(30 + i), {0.0f, -50.0f - i, 0.0f}));
            g_dwAttackTarget[i] = targets.back()->GetID();
        }
        m_pTimer->SetTime(2.0f);
    }
    void TearDown() override {
        CPlayer::s_iHitEffectLimitOverride = -1;
        CGeneral::GetInstance().m_iMinimumEffect = 0;
        ClearAttackTargetBlackboard();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        judgment->Release();
        JudgmentTest::TearDown();
    }
    int HitSoundEntries() {
        int n = 0;
        for (int i = 0; i < me->GetActionBuffer().GetCount(); ++i)
            if (me->GetActionBuffer().At(i)->byKind == CMoverEx::ACT_HIT_SOUND) ++n;
        return n;
    }

    qmtest::TempDir m_data;
    AttackJudgmentTrigger* judgment = nullptr;
    std::vector<CMonster*> targets;
};

TEST_F(PlayerDamageFrame, EightTargetsWithALimitOfThreeShowEffectsOnTheFirstFour) {
    me->ApplySkillDamageFrame(skill.key, kHit, 8, me->GetPosition(), 0.0f, 0, 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(targets[i]->GetHitReactionCount(), i <= 3 ? 1 : 0) << i;
        EXPECT_EQ(targets[i]->GetSkillHitCount(), 1) << i;
        EXPECT_FLOAT_EQ(targets[i]->GetHitSlowTime(), 0.25f) << i;
        EXPECT_FLOAT_EQ(targets[i]->GetReactionRate(), 0.2f) << i;
    }
    EXPECT_FLOAT_EQ(me->GetOwnSlowTime(), 0.1f);
    EXPECT_EQ(me->GetTargetID(), targets[0]->GetID());
    EXPECT_FLOAT_EQ(me->GetLastDamageFrameTime(), 2.0f);
}

TEST_F(PlayerDamageFrame, OneHitSoundEntryPerFrameTime) {
    me->ApplySkillDamageFrame(skill.key, kHit, 8, me->GetPosition(), 0.0f, 0, 0);
    EXPECT_EQ(HitSoundEntries(), 1);
    me->ApplySkillDamageFrame(skill.key, kHit, 8, me->GetPosition(), 0.0f, 0, 0);
    EXPECT_EQ(HitSoundEntries(), 1);  // the same engine time
    // Within the 0.1 s throttle no hit effect is shown again.
    EXPECT_EQ(targets[0]->GetHitReactionCount(), 1);
    m_pTimer->SetTime(2.5f);
    me->ApplySkillDamageFrame(skill.key, kHit, 8, me->GetPosition(), 0.0f, 0, 0);
    EXPECT_EQ(HitSoundEntries(), 2);
    EXPECT_EQ(targets[0]->GetHitReactionCount(), 2);
}

TEST_F(PlayerDamageFrame, AFrameWithoutTargetsStampsTheTimeAndSlowsNobody) {
    me->ApplySkillDamageFrame(skill.key, kHit, 0, me->GetPosition(), 0.0f, 0, 0);
    EXPECT_FLOAT_EQ(me->GetLastDamageFrameTime(), 2.0f);
    EXPECT_FLOAT_EQ(me->GetOwnSlowTime(), 0.0f);
    EXPECT_EQ(HitSoundEntries(), 0);
}

// A monster's damage frame (what the skill-damage message runs for a monster
// attacker) holds the monster itself for the judgment's own slow, as a
// player's does; a frame without targets holds nobody.
TEST_F(PlayerDamageFrame, AMonstersHitHoldsTheMonsterForItsOwnSlow) {
    CMonster* attacker = AddMonster(60, {0.0f, 100.0f, 0.0f});
    if (auto* own = attacker->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
        attacker->RemoveComponent(own);
    attacker->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Hits"));
    ASSERT_NE(attacker->GetAttackEvent(kHit), nullptr);
    g_dwAttackTarget[0] = me->GetID();
    attacker->ApplySkillDamageFrame(static_cast<int>(skill.key), kHit, 0, attacker->GetPosition(), 0.0f);
    EXPECT_FLOAT_EQ(attacker->GetOwnSlowTime(), 0.0f);
    attacker->ApplySkillDamageFrame(static_cast<int>(skill.key), kHit, 1, attacker->GetPosition(), 0.0f);
    EXPECT_FLOAT_EQ(attacker->GetOwnSlowTime(), 0.1f);
    EXPECT_FLOAT_EQ(me->GetHitSlowTime(), 0.25f);  // the target's slow, as before
}

}  // namespace
}  // namespace judgetest::player_damage_frame_test
