// A player's damage frame over the blackboard: one hit-sound entry per frame
// time, the per-frame hit-effect limit, the target's hit slow and the
// attacker's own slow.
#include <algorithm>
#include <bit>
#include <gtest/gtest.h>

#include "Engine/VisFile.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/GamePluginComponents.h"
#include "JudgmentFixture.h"
#include "System/General.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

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
    // The player's action data with the judgment as it is now (under a
    // name of its own: a loaded file is kept).
    void RewriteActionData() {
        static int version = 0;
        const std::string name = "Hits" + std::to_string(++version);
        VAnimationInfo action;
        action.name = "Skill_Direct";
        action.triggers = {judgment};
        qmtest::WriteFile(m_data / ("Character/ActionData/" + name + ".adf"), WriteActionFile(257, {}, {&action, 1}));
        if (auto* own = me->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
            me->RemoveComponent(own);
        me->AddComponent(new AnimationTriggerDetectorComponent(("Character\\ActionData\\" + name).c_str()));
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

// What a struck monster shows of a damage frame's hit: its defence effect
// (its hit-effect row's) first; the battle-material hit effect follows unless
// the defence effect stands for it.
TEST_F(PlayerDamageFrame, TheStruckMonstersDefenceEffectComesFirstAndMayStandForTheHitEffect) {
    judgment->value64 = 3;  // the hit's battle-material link
    TB_FX_BATTLEMATERIAL_LINK link{};
    link.key = 3;
    link.vfxId = 7;
    LoadRows<TB_FX_BATTLEMATERIAL_LINK>("tb_FX_BattleMaterial_Link", {link});
    TB_VFX_BATTLEMATERIAL material{};
    material.key = 7;
    for (std::wstring& file : material.effectFile) file = L"FXs/Hit_Plain.vpfx";
    LoadRows<TB_VFX_BATTLEMATERIAL>("tb_VFX_BattleMaterial", {material});
    TB_HITVFX hitRow{};
    hitRow.key = 101;
    for (int i = 0; i < 4; ++i) hitRow.hitEffects[i] = static_cast<std::uint16_t>(i + 1);
    LoadRows<TB_HITVFX>("tb_HitVFX", {hitRow});
    std::vector<TB_RESVFX> effects;
    for (const wchar_t* name : {L"FX/Def_Hit", L"FX/Def_Invincible", L"FX/Def_Break1", L"FX/Def_Break2"}) {
        TB_RESVFX row{};
        row.key = static_cast<std::uint16_t>(effects.size() + 1);
        row.effectName = name;
        row.boneName = L"";
        row.animName = L"0";
        effects.push_back(row);
    }
    LoadRows<TB_RESVFX>("tb_ResVFX", effects);
    CMonster* struck = targets[0];
    qmtest::WriteFile(m_data / "FXs/Hit_Plain.vpfx", "fx");
    struck->AddComponent(new VCharacterParticleComponent("FXs\\M.XML"));
    struck->SetupPhysicsAndBound(40.0f, 180.0f, 1.0f);
    AppearanceJournal::Enable(true);
    struct Case {
        const char* what;
        std::uint8_t defence;
        std::uint8_t flags;
        std::uint32_t damageClass;
        const char* defenceEffect;  // null: none
        bool hitEffect;
    };
    const Case cases[] = {
        {"undefended", CMoverEx::DEF_NONE, 0, 7, nullptr, true},
        {"undefended, flag 1: the row's hit effect instead", CMoverEx::DEF_NONE, 1, 7, "FX/Def_Hit", false},
        {"invincible", CMoverEx::DEF_INVINCIBLE, 0, 7, "FX/Def_Invincible", true},
        {"a guard broken by a class-2 hit", CMoverEx::DEF_GUARD, 0, 2, "FX/Def_Break2", true},
        {"a guard that holds", CMoverEx::DEF_GUARD, 0, 7, nullptr, true},
    };
    float now = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppearanceJournal::Clear();
        struck->SetDefenseType(c.defence);
        judgment->damageClass = c.damageClass;
        RewriteActionData();
        g_bAttackTargetDamageFlag[0] = c.flags;
        g_dwAttackTarget[0] = struck->GetID();
        m_pTimer->SetTime(now += 1.0f);
        me->ApplySkillDamageFrame(skill.key, kHit, 1, me->GetPosition(), 0.0f, 0, 0);
        const std::vector<std::string> shown = AppearanceJournal::LinesStartingWith("Particle");
        const bool defenceShown = std::any_of(shown.begin(), shown.end(), [&](const std::string& line) {
            return c.defenceEffect && line.find(c.defenceEffect) != std::string::npos;
        });
        const bool anyDefence = std::any_of(shown.begin(), shown.end(), [](const std::string& line) {
            return line.find("FX/Def_") != std::string::npos;
        });
        EXPECT_EQ(defenceShown, c.defenceEffect != nullptr);
        EXPECT_EQ(anyDefence, c.defenceEffect != nullptr);
        const std::vector<std::string> hit = AppearanceJournal::LinesStartingWith("HudParticle FXs/Hit_Plain.vpfx");
        EXPECT_EQ(hit.size(), c.hitEffect ? 1u : 0u);
    }
    AppearanceJournal::Enable(false);
}

// A traced target writes each hit of the frame to the chat as a damage line
// (type 1, channel 6): the tags of the result flags in bit order, or the
// plain-hit tag, then the damage.
TEST_F(PlayerDamageFrame, ATracedTargetWritesItsHitsToTheChatAsDamageLines) {
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    // The server's hits: its flags and damage as they come, the HP its word.
    CGeneral::GetInstance().m_iTestClient = 0;
    targets[0]->SetTraceUser(true);
    targets[2]->SetTraceUser(true);
    struct Hit {
        std::uint8_t flags;
        std::int32_t damage;
    };
    const Hit hits[] = {{5, 250}, {4, 90}, {0, 7}};  // the second target is not traced
    const auto frame = [&](std::uint8_t flagsOfThird) {
        chat->ClearLines();
        for (int i = 0; i < 3; ++i) {
            targets[static_cast<std::size_t>(i)]->SetHP(1000);
            g_dwAttackTarget[i] = targets[static_cast<std::size_t>(i)]->GetID();
            g_bAttackTargetDamageFlag[i] = i == 2 ? flagsOfThird : hits[i].flags;
            g_nAttackTargetDamage[i] = hits[i].damage;
        }
        me->ApplySkillDamageFrame(skill.key, kHit, 3, me->GetPosition(), 0.0f, 0, 0);
        std::vector<std::wstring> texts;
        for (const auto& line : chat->GetLines()) {
            if (line.type != 1) continue;  // the attacker's own combat log is a system line
            EXPECT_EQ(line.channel, 6);
            texts.push_back(line.text);
        }
        return texts;
    };
    EXPECT_EQ(frame(0), (std::vector<std::wstring>{L"[공격실패][치명타] 공격 [250] 데미지 받음", L"[평타] 공격 [7] 데미지 받음"}));
    EXPECT_EQ(frame(10), (std::vector<std::wstring>{L"[공격실패][치명타] 공격 [250] 데미지 받음", L"[감쇄][카운터] 공격 [7] 데미지 받음"}));
    targets[0]->SetTraceUser(false);
    targets[2]->SetTraceUser(false);
    CGeneral::GetInstance().m_iTestClient = 1;
    UIManager::GetInstance().Shutdown();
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
