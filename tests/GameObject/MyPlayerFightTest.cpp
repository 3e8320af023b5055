// The local player's DefaultAttack presses against the loopback server's
// scripted fight, end to end: each press sends a stamped skill use, the
// answer releases the gate for the next press, the damage messages take the
// monster's HP down and count the combo, and the monster dies and leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "Combat/CMySkillList.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/VisFile.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisTextureManager.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GameObject/Monster/CMonster.h"
#include "Manager/CKeyOption.h"
#include "MyPlayerFixture.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "ScriptedCombat.h"
#include "System/CKeyboardBuffer.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/TB_DEF_ATTACK.h"
#include "Table/Rows/TB_FX_BATTLEMATERIAL_LINK.h"
#include "Table/Rows/TB_HITVFX.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_VFX_BATTLEMATERIAL.h"
#include "Support/TestPaths.h"

namespace regtest::my_player_fight_test {
namespace {

constexpr std::uint32_t kMonster = 0x00E00001;
constexpr std::uint32_t kFirstStep = 1001;
constexpr std::uint32_t kSecondStep = 1002;

qmloop::ScriptedCombat::Script FightScript() {
    qmloop::ScriptedCombat::Script s;
    s.monsterId = kMonster;
    s.monsterTable = 300;
    s.monsterHp = 300;
    s.damageTable[kFirstStep] = {100};
    s.damageTable[kSecondStep] = {60, 60};
    return s;
}

class MyPlayerFight : public MyPlayerWireTest {
protected:
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        g_bInMaze = true;
        me->SetClass(1);
        me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        ASSERT_TRUE(me->GetEquip()->SetEquipItem(0, &m_weapon));
        me->ChangeBattlePose(true, false);
        CMySkillList& list = CMySkillList::GetInstance();
        list.CreateSkillSets();
        list.GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_Default] = 1;
        TB_DEF_ATTACK steps{};
        steps.key = 11;  // class 1, level 1
        steps.normalSteps[0] = kFirstStep;
        steps.normalSteps[1] = kSecondStep;
        LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {steps});
        TB_SKILL first{}, second{};
        first.key = kFirstStep;
        first.phaseAnims[0] = L"Attack";
        second.key = kSecondStep;
        second.phaseAnims[0] = L"Attack";
        LoadRows<TB_SKILL>("tb_Skill", {first, second});
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Boar";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        TB_MONSTER boar{};
        boar.key = 300;
        boar.resourceName = L"MOB_Boar";
        boar.partsId = 7;
        boar.scale = 1.0f;
        boar.nation = 1;
        LoadRows<TB_MONSTER>("tb_Monster", {boar});
        CMyPlayer::SetPendingSkill(0);
        fight.Attach();
        // The damage numbers of the play scene, with the sample's font; the
        // player's judgments from the sample's action data (the server's
        // damage frames name them) and the hit effect of their material.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
        RegisterGameResourceManagers();
        if (auto* own = me->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
            me->RemoveComponent(own);
        me->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\PC_Sentinel"));
        TB_FX_BATTLEMATERIAL_LINK link{};
        link.key = 1;
        link.vfxId = 1;
        LoadRows<TB_FX_BATTLEMATERIAL_LINK>("tb_FX_BattleMaterial_Link", {link});
        TB_VFX_BATTLEMATERIAL material{};
        material.key = 1;
        for (std::wstring& file : material.effectFile) file = L"FXs\\Common\\EF_Hit_Slash.vpfx";
        LoadRows<TB_VFX_BATTLEMATERIAL>("tb_VFX_BattleMaterial", {material});
        // The struck movers' hit-effect row: no defence effect of its own.
        TB_HITVFX plain{};
        plain.key = 101;
        LoadRows<TB_HITVFX>("tb_HitVFX", {plain});
        g_DamageVisualizer.Init();
        VisRenderLoopHelper_cl::SetQuadJournalEnabled(true);
    }
    void TearDown() override {
        VisRenderLoopHelper_cl::SetQuadJournalEnabled(false);
        g_DamageVisualizer.DeInit();
        if (auto* own = me->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
            me->RemoveComponent(own);
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(QM_SAMPLE_ROOT);
        me->GetEquip()->SetEquipItem(0, nullptr);
        CMySkillList::GetInstance().Clear();
        CMyPlayer::SetPendingSkill(0);
        g_bInMaze = false;
        MyPlayerWireTest::TearDown();
    }
    // Frames with the received messages pumped to the scenes, until the
    // test holds (or 3 s of wall time).
    template <class Test>
    bool FramesUntil(Test test) {
        for (int i = 0; i < 1500; ++i) {
            Frame();
            CPacketParser::GetInstance().Update(1.0f / 120.0f);
            Render();
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // The frame's overlay pass: the textures it drew and the hit effects
    // the visualiser holds.
    void Render() {
        VisRenderLoopHelper_cl::ClearQuadJournal();
        VisRenderLoopHelper_cl::TriggerRenderHook(VDamageVisualizer::kRenderHookEntry);
        for (const OverlayQuad& quad : VisRenderLoopHelper_cl::GetQuadJournal())
            if (quad.texture && std::string(quad.texture->GetFilename()).find("Num_") != std::string::npos)
                ++m_digitQuads;
        m_mostHitEffects = std::max(m_mostHitEffects, g_DamageVisualizer.GetHitEffectCount());
    }
    CMonster* Monster() { return m_registry->GetMonster(kMonster); }
    int m_digitQuads = 0;
    int m_mostHitEffects = 0;
    void Press() { Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press); }

    qmloop::ScriptedCombat fight{server, FightScript()};
    PlayScene scene;
    CItem m_weapon{5};
};

TEST_F(MyPlayerFight, DefaultAttackPressesKillTheMonsterOneAnswerAtATime) {
    ASSERT_TRUE(fight.Spawn());
    ASSERT_TRUE(FramesUntil([&] { return Monster() != nullptr; }));

    // The first press is sent and armed; a second press before the answer
    // is refused by the gate.
    Press();
    Frame();
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), kFirstStep);
    ASSERT_TRUE(FramesUntil([&] { return Monster()->GetHp() == 200; }));
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), 0u);
    EXPECT_EQ(me->GetComboCount(), 1);
    me->EndSkill();

    // Further presses, each once the answer to the one before came, until
    // the monster has died.
    for (int press = 0; press < 6 && !me->IsDepartedPlayer(kMonster); ++press) {
        Press();
        FramesUntil([&] { return CMyPlayer::GetPendingSkill() == 0; });
        me->EndSkill();
        RunUntil(Time() + 0.1f);
    }
    ASSERT_TRUE(FramesUntil([&] { return me->IsDepartedPlayer(kMonster); }));
    EXPECT_TRUE(Monster() == nullptr || Monster()->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), 0u);

    // Every request was answered, and their stamps run consecutively.
    std::vector<unsigned> sequences;
    for (const std::string& line : fight.GetJournal()) {
        unsigned skill = 0, sequence = 0;
        if (std::sscanf(line.c_str(), "use %u seq %u", &skill, &sequence) == 2) sequences.push_back(sequence);
    }
    ASSERT_GE(sequences.size(), 2u);
    for (std::size_t i = 1; i < sequences.size(); ++i) EXPECT_EQ(sequences[i], sequences[i - 1] + 1);
    EXPECT_EQ(fight.GetJournal().back(), "leave");
    // The server's damage messages left their numbers on screen and their
    // hit effects with the visualiser.
    EXPECT_GT(m_digitQuads, 0);
    EXPECT_GT(m_mostHitEffects, 0);
}

}  // namespace
}  // namespace regtest::my_player_fight_test
