// The offline fight of the sample maze, end to end on a fake clock: the
// maze's scene script places the demo monster (its AI from the sample's Lua
// script), the headless user's timed keys make the local player attack, the
// plug-in's timeline fires the judgments of both sides' motions, hits are
// evaluated by the test client, and the monster dies, fades and is removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/VisFile.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisTextureManager.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "MyPlayerFixture.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Win32/CrtRandom.h"
#include "Scene/PlayScene.h"
#include "Sound/VFmodManager.h"
#include "Scene/WorldFlags.h"
#include "Script/GameScriptManager.h"
#include "System/General.h"
#include "System/ResourceManagers.h"
#include "System/UiScript.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Support/TestPaths.h"

namespace regtest {
namespace {

std::shared_ptr<const VAnimationSet> Catalogue(const char* name) {
    auto set = std::make_shared<VAnimationSet>();
    int skipped = -1;
    EXPECT_TRUE(set->Load((std::string(::qmtest::InSampleRoot("/Animation/")) + name + ".anim").c_str(), &skipped)) << name;
    EXPECT_EQ(skipped, 0) << name;
    return set;
}

class OfflineFight : public MyPlayerTest {
protected:
    static constexpr int kSampleTestMonsterHp = 20;  // "TestMonsterHP" of the sample's General.ini
    void SetUp() override {
        MyPlayerTest::SetUp();
        // The monster's AI draws its moves from the game's random numbers:
        // the fight starts from the draws of a fresh run, whatever tests ran
        // before (another sequence can walk the monster out of the slashes).
        QmSrand(1);
        CGeneral::GetInstance().m_iTestClient = 1;
        g_bInMaze = true;
        ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
        // The sound projects are read afresh from the sample root: an earlier
        // test's UI sound may have looked them up in another root.
        VFmodManager::GlobalManager().ResetForTests();
        RegisterGameResourceManagers();
        me->SetClass(1);
        me->GetAnimEntity().SetAnimationSet(Catalogue("Sentinel"));
        me->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\PC_Sentinel"));
        me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        ASSERT_TRUE(me->GetEquip()->SetEquipItem(0, &m_weapon));
        me->ChangeBattlePose(true, false);
        CMySkillList& list = CMySkillList::GetInstance();
        list.CreateSkillSets();
        list.ResetSkillSlots(1);  // the test client's reset: DefaultAttack at level 1
        CMyPlayer::SetPendingSkill(0);
        AiSkillTable::Clear();
        // The sample's headless user of the maze fight: its keys start once
        // the play scene's HUD movie is loaded.
        std::vector<UiScriptRule> rules;
        ASSERT_TRUE(UiScript::Load(::qmtest::InSampleRoot("/UiScript/maze-fight.txt"), rules));
        UiMovie::ResetAll();
        m_keys = std::make_unique<UiScriptRunner>(std::move(rules));
    }
    void TearDown() override {
        m_keys.reset();
        UiMovie::ResetAll();
        me->GetEquip()->SetEquipItem(0, nullptr);
        CMySkillList::GetInstance().Clear();
        CMyPlayer::SetPendingSkill(0);
        AiSkillTable::Clear();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(QM_SAMPLE_ROOT);
        CGeneral::GetInstance().m_iTestClient = 0;
        g_bInMaze = false;
        MyPlayerTest::TearDown();
    }
    // The maze's scene script, as the play scene starts it; the monster it
    // placed, with its class catalogue.
    CMonster* StartMaze() {
        GameScriptManager::GetInstance().RunSceneScript("Scripts/Scene/Maze_1.lua");
        CMonster* monster = nullptr;
        m_registry->ForEachMonster([&](CMonster* m) { monster = m; });
        if (!monster) return nullptr;
        m_id = monster->GetID();
        monster->GetAnimEntity().SetAnimationSet(Catalogue("MON_Dummy"));
        monster->RegisterStandardAnimations();
        monster->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        // The HP the test client gives every monster comes from the run's
        // General.ini, which the tests' working folder does not have: the
        // sample's value.
        monster->SetMaxHP(kSampleTestMonsterHp);
        monster->SetHP(kSampleTestMonsterHp);
        return monster;
    }
    // One frame: the keys due, the entity pass (a skill ends with its
    // motion's sequence there), the delivered local moves, the registry's
    // removals.
    void Step(float dt = 1.0f / 60.0f) {
        m_keys->Poll();
        Frame(dt);
        CPacketParser::GetInstance().Update(dt);
        m_registry->Update(dt);
    }
    CMonster* Monster() const { return m_registry->GetMonster(m_id); }

    PlayScene scene;
    CItem m_weapon{5};
    std::unique_ptr<UiScriptRunner> m_keys;
    std::uint32_t m_id = 0;
};

TEST_F(OfflineFight, TimedKeysKillTheMazeMonsterWhoseAiFightsBack) {
    // The maze's start point is far from the origin, as in the sample maze:
    // the monster's spawn point is where the script placed it, not (0, 0, 0).
    const hkvVec3 start(1200.0f, -2800.0f, 10.0f);
    me->SetPosition(start);
    me->SetMaxHP(1000);
    me->SetHp(1000);
    CMonster* monster = StartMaze();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->GetPosition(), start - hkvVec3(0.0f, 250.0f, 0.0f));
    EXPECT_EQ(monster->GetCreatePos(), monster->GetPosition());
    // Its fuzzy script configured the AI it runs.
    EXPECT_EQ(monster->GetAi()->m_aFuzzyGroup[0].m_vecTerm.size(), 2u);
    EXPECT_EQ(monster->GetAi()->m_aFuzzyGroup[1].m_vecTerm.size(), 1u);
    // The play scene shows its in-game panel (the container bound itself in
    // its load, so its root is shown): the keys start.
    VScaleformMovieInstance* hud = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(hud, nullptr);
    hud->SetVisible(true);
    VScaleformDisplayInfo shown;
    shown.SetVisible(true);
    Scaleform::GFx::Value container = UiMovie::Root(hud);
    ASSERT_TRUE(container.SetDisplayInfo(shown));
    EXPECT_EQ(LogLinesWith("maze monster: " + std::to_string(m_id)).size(), 1u);
    EXPECT_TRUE(monster->m_bAiActive);
    ASSERT_NE(monster->GetAi(), nullptr);
    EXPECT_EQ(monster->GetSkillID(1), 9001u);  // its row's bite

    // The play scene's damage numbers, drawn by the overlay pass of each
    // frame as seen from behind the monster; the overlay's quads are
    // recorded.
    VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(monster->GetPosition() - hkvVec3(0.0f, 1000.0f, 0.0f));
    g_DamageVisualizer.Init();
    VisRenderLoopHelper_cl::SetQuadJournalEnabled(true);
    VisRenderLoopHelper_cl::ClearQuadJournal();
    int mostHitEffects = 0;
    std::set<std::string> glyphs;
    bool slashSoundQueued = false;
    // The player's sound-effect handler, as its engine start makes it.
    me->CreateEffectHandler();
    VFmodManager::GlobalManager().ClearJournal();

    // Frames of the fight, with what a viewer would see each frame: the
    // monster's HP, its target, its death.
    std::vector<std::int64_t> hp{monster->GetHp()};
    std::vector<std::int64_t> myHp{me->GetHp()};
    bool targetedMe = false, died = false, wentHome = false, invincible = false;
    float diedAt = -1.0f, removedAt = -1.0f, bittenAt = -1.0f;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        Step();
        // The slash's timeline is on the player's ring: its sound as kind 7.
        CActionBufferQueue& ring = me->GetActionBuffer();
        for (int i = 0; i < ring.GetCount(); ++i) {
            const ActionTrigger* t = ActionTriggerTable::GetInstance().FindSource(ring.At(i)->dwTrigger);
            if (ring.At(i)->byKind == 7 && TriggerAs<SoundPlayTrigger>(t) &&
                std::string(TriggerAs<SoundPlayTrigger>(t)->name1) == "Skill/Slash_Swing")
                slashSoundQueued = true;
        }
        VisRenderLoopHelper_cl::ClearQuadJournal();
        VisRenderLoopHelper_cl::TriggerRenderHook(VDamageVisualizer::kRenderHookEntry);
        for (const OverlayQuad& quad : VisRenderLoopHelper_cl::GetQuadJournal())
            if (quad.texture) glyphs.insert(quad.texture->GetFilename());
        mostHitEffects = std::max(mostHitEffects, g_DamageVisualizer.GetHitEffectCount());
        CMonster* m = Monster();
        if (!m) {
            removedAt = Time();
            break;
        }
        if (m->GetHp() != hp.back()) hp.push_back(m->GetHp());
        if (me->GetHp() != myHp.back()) {
            myHp.push_back(me->GetHp());
            if (bittenAt < 0.0f) bittenAt = Time();
        }
        targetedMe = targetedMe || m->GetTargetID() == kMe;
        wentHome = wentHome || (m->GetAi() && m->GetAi()->GetState() == 29);
        invincible = invincible || m->IsInvincibleActor();
        if (!died && m->IsStatus(CMoverEx::ST_DEAD)) died = true, diedAt = Time();
    }

    // The player's presses became attacks whose hits took the HP down, step
    // by step, to 0.
    int attacks = 0;
    for (const CMyPlayer::ActionCall& call : me->GetActionJournal()) attacks += call.name == "ActionAttack";
    EXPECT_GE(attacks, 2);
    EXPECT_GE(LogLinesWith("SendSkillUse 1001").size(), 2u);
    // The press during the first slash is its combo's second step: the
    // slash's combo window kept it until its use point.
    EXPECT_GE(LogLinesWith("SendSkillUse 1002").size(), 1u);
    // The slashes hit enemies only, never the player itself; the bites
    // likewise never the monster itself.
    const std::string me7 = std::to_string(kMe);
    const std::string it = std::to_string(m_id);
    EXPECT_TRUE(LogLinesWith("TestClientHit>> " + me7 + " hits " + me7 + ":").empty());
    EXPECT_TRUE(LogLinesWith("TestClientHit>> " + it + " hits " + it + ":").empty());
    ASSERT_GE(hp.size(), 3u) << "more than one hit";
    for (std::size_t i = 1; i < hp.size(); ++i) EXPECT_LT(hp[i], hp[i - 1]);
    EXPECT_EQ(hp.back(), 0);
    // The AI took the player as its target, stayed near its spawn point
    // (never sent home, never invincible) and bit (locally: the request
    // went nowhere, and the player's gate stays free): each bite took the
    // player's HP down, the first before the monster died, each logged
    // like the player's hits with the HP before it.
    EXPECT_TRUE(targetedMe);
    EXPECT_FALSE(wentHome);
    EXPECT_FALSE(invincible);
    EXPECT_GE(LogLinesWith("SendMonsterSkillUse 9001").size(), 1u);
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), 0u);
    ASSERT_GE(myHp.size(), 2u) << "no bite landed on the player";
    for (std::size_t i = 1; i < myHp.size(); ++i) EXPECT_LT(myHp[i], myHp[i - 1]);
    EXPECT_GE(bittenAt, 0.0f);
    EXPECT_LT(bittenAt, diedAt);
    const std::vector<std::string> bites = LogLinesWith("TestClientHit>> " + it + " hits " + me7 + ": damage ");
    ASSERT_EQ(bites.size(), myHp.size() - 1);
    for (std::size_t i = 0; i < bites.size(); ++i)
        EXPECT_NE(bites[i].find(", HP " + std::to_string(myHp[i])), std::string::npos) << bites[i];
    // It died, faded and was removed from the registry.
    EXPECT_TRUE(died);
    ASSERT_GE(removedAt, 0.0f) << "the dead monster is still there";
    EXPECT_GT(removedAt, diedAt);
    // The hits left their numbers on screen (the glyph quads of the damage
    // font) and their hit effects with the visualiser; the slash's sound
    // event was queued from its timeline.
    const bool digits = std::any_of(glyphs.begin(), glyphs.end(),
                                    [](const std::string& name) { return name.find("Num_") != std::string::npos; });
    EXPECT_TRUE(digits) << glyphs.size() << " textures drawn";
    EXPECT_GT(mostHitEffects, 0);
    EXPECT_TRUE(slashSoundQueued);
    // ... and played: the sound service started the slash's swing.
    const std::vector<VFmodJournalEntry> started = VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Start);
    EXPECT_TRUE(std::any_of(started.begin(), started.end(), [](const VFmodJournalEntry& e) {
        return e.name.find("Slash_Swing") != std::string::npos;
    })) << started.size() << " sounds started";
    me->DestroyEffectHandler();
    VisRenderLoopHelper_cl::SetQuadJournalEnabled(false);
    g_DamageVisualizer.DeInit();
    VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3(0.0f, -1000.0f, 0.0f));
}

// The demo monster's AI roars now and then after its bite (its common
// action 0, "Roar"): the roar plays as its own animation and, once played
// out, the AI goes back to its choice and bites again. Without that
// animation the monster stood in the roar for good and never attacked
// again.
TEST_F(OfflineFight, TheMazeMonstersRoarPlaysOutAndItBitesAgain) {
    me->SetMaxHP(1000);
    me->SetHp(1000);
    CMonster* monster = StartMaze();
    ASSERT_NE(monster, nullptr);
    CAi* ai = monster->GetAi();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->m_astrCommonAction[0], "Roar");
    const int roar = monster->GetAnimEntity().GetAnimIndex("Roar");
    EXPECT_NE(roar, -1) << "the demo monster's catalogue has no roar";
    // Let it take the player as its target and come into the fight.
    for (int frame = 0; frame < 60 * 3; ++frame) Step();
    ASSERT_EQ(monster->GetTargetID(), kMe);
    constexpr int kRoarState = 19;
    ai->ChangeAiState(kRoarState);
    ASSERT_EQ(ai->GetState(), kRoarState);
    EXPECT_EQ(monster->GetCurAnimKey(), roar);
    const std::size_t bitesBefore = LogLinesWith("SendMonsterSkillUse 9001").size();
    float roarEndedAt = -1.0f;
    const float roarStart = Time();
    for (int frame = 0; frame < 60 * 10 && Monster(); ++frame) {
        Step();
        if (roarEndedAt < 0.0f && ai->GetState() != kRoarState) roarEndedAt = Time();
        if (roarEndedAt >= 0.0f && LogLinesWith("SendMonsterSkillUse 9001").size() > bitesBefore) break;
    }
    ASSERT_GE(roarEndedAt, 0.0f) << "the monster is still roaring";
    // The roar lasts its animation (1.2 s), checked each half second.
    EXPECT_LT(roarEndedAt - roarStart, 2.0f);
    EXPECT_GT(LogLinesWith("SendMonsterSkillUse 9001").size(), bitesBefore) << "no bite after the roar";
}

}  // namespace
}  // namespace regtest
