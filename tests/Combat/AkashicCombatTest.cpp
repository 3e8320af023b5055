// The akashic figure's hits on its owner's behalf: server mode answers
// without target work for a melee judgment, the test client deals the owner's
// damage, adds to the local player's combo and runs the damage frame (hit
// sound entry on the first target once per time stamp, MinimumEffect, hit
// slows); a gone owner stops everything.
#include <bit>
#include <gtest/gtest.h>
#include <memory>

#include "Engine/VAnimationEntity.h"
#include "Engine/VisFile.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "GamePlugin/GamePluginComponents.h"
#include "JudgmentFixture.h"
#include "System/General.h"
#include "System/ResourceManagers.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"

namespace judgetest {
namespace {

// Runs one attack judgment of a card figure that fights for the local player, from an action file
// written to a temporary directory. ProcessAttackEvent takes the whole path: it finds the event of
// the playing action, searches targets into the global attack target list and applies the damage
// frame. Other tests fill that list by hand and call ApplySkillDamageFrame directly. The results
// are read from the targets' counters and action buffers, the owner's combo and the figure's last
// damage time. Test client mode, MinimumEffect and the target list are global state.
constexpr std::uint16_t kHit = 1;  // the first judgment of the first action

class AkashicCombat : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        CDebugLog::ClearAll();
        // The fixture holds this trigger for the whole test, since ClearBuffProcess is called with
        // it directly, and releases it in TearDown.
        judgment = static_cast<AttackJudgmentTrigger*>(NewActionTrigger(3));
        judgment->m_wID = kHit;
        judgment->value64 = 4711;
        judgment->radius = 500.0f;
        judgment->areaAngle = 360.0f;
        judgment->areaHeight = 400.0f;
        judgment->areaOffsetZ = -200.0f;
        judgment->damageFactor = 1.0f;
        judgment->targetFilter = 3;  // enemies
        judgment->hitSlowTime = 0.2f;
        judgment->damageClass = 7;
        // These fields are integers that carry the raw bits of a float, so bit_cast is needed; a
        // plain conversion would turn 0.2f into 0.
        judgment->value78 = std::bit_cast<std::uint32_t>(0.2f);
        judgment->value81 = std::bit_cast<std::uint32_t>(0.1f);  // the figure's own slow
        VAnimationInfo action;
        action.name = "Card_Attack";
        action.triggers = {judgment};
        // The file has to exist, and its directory and the resource managers have to be
        // registered, before the detector component below loads it by name.
        qmtest::WriteFile(m_data / "Character/ActionData/Card.adf", WriteActionFile(257, {}, {&action, 1}));
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();

        figure = Add<CAkashicObject>("CAkashicObject", 60, {0.0f, -10.0f, 0.0f});
        figure->SetPosition({0.0f, -10.0f, 0.0f});
        figure->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Card"));
        // Stops the setup here if the action file did not yield the judgment, because the tests
        // that follow would then see no hits for the wrong reason.
        ASSERT_NE(figure->GetAttackEvent(kHit), nullptr);
        auto anims = std::make_shared<VAnimationSet>();
        // The sequence bears the name of the action in the file, which ties the playing animation
        // to the judgment. Sequence 300 must be playing for ProcessAttackEvent to find anything.
        anims->RegisterAnimInfo(300, 70, 0, "Card_Attack", 1, 2.0f);
        figure->GetAnimEntity().SetAnimationSet(anims);
        figure->GetAnimEntity().PlaySequence(300, true);
        // Static, so the pointer handed over stays valid after SetUp returns.
        static const CMoverEx::AkashicRecord record{};
        me->SetAkashicRecord(false, &record, 1);
        me->AdoptAkashicObject(*figure, false);
        // Both columns are needed for a combo. The figure reads the row through this pointer, so a
        // test can change cardRow after the setup and still affect the hit.
        cardRow.kind = 1, cardRow.f21 = 1;
        figure->SetRecordRow(&cardRow);

        skill.kind = 1;  // a damaging kind
        LoadRows<TB_SKILL>("tb_Skill", {skill});
        figure->SetCurSkillTableIdx(static_cast<int>(skill.key));
        for (int i = 0; i < 3; ++i)
            targets.push_back(AddMonster(static_cast<std::uint32_t>(30 + i), {0.0f, -60.0f - 10.0f * i, 0.0f}));
        m_pTimer->SetTime(2.0f);
    }
    void TearDown() override {
        CGeneral::GetInstance().m_iMinimumEffect = 0;
        ClearAttackTargetBlackboard();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        judgment->Release();
        JudgmentTest::TearDown();
    }
    // Counts the queued entries instead of testing for one, so that a doubled entry is noticed.
    static int HitSoundEntries(CMoverEx& mover) {
        int n = 0;
        for (int i = 0; i < mover.GetActionBuffer().GetCount(); ++i)
            if (mover.GetActionBuffer().At(i)->byKind == CMoverEx::ACT_HIT_SOUND) ++n;
        return n;
    }
    // Stands in for the target search by writing the first n ids into the global list. n must not
    // exceed the three targets of the fixture.
    void Blackboard(int n) {
        for (int i = 0; i < n; ++i) g_dwAttackTarget[i] = targets[static_cast<std::size_t>(i)]->GetID();
    }

    qmtest::TempDir m_data;
    AttackJudgmentTrigger* judgment = nullptr;
    CAkashicObject* figure = nullptr;
    TB_AKASHIC_RECORDS cardRow{};
    std::vector<CMonster*> targets;
};

TEST_F(AkashicCombat, ServerModeAnswersOneWithoutTargetWorkForMelee) {
    CGeneral::GetInstance().m_iTestClient = 0;
    // The answer is 1 although no damage frame ran: the last damage time keeps its -1 and the
    // combo stays at 0.
    EXPECT_EQ(figure->ProcessAttackEvent(kHit), 1);
    EXPECT_FLOAT_EQ(figure->GetLastDamageFrameTime(), -1.0f);
    EXPECT_EQ(me->GetComboCount(), 0);
    EXPECT_EQ(figure->ProcessAttackEvent(99), 0);  // no such event
    EXPECT_EQ(figure->ClearBuffProcess(static_cast<int>(skill.key), judgment, figure->GetPosition()), 1);
    // Neither 0 nor 5999 names a row in the skill table, which holds just the fixture's skill, so
    // both answer 0.
    EXPECT_EQ(figure->ClearBuffProcess(0, judgment, figure->GetPosition()), 0);
    EXPECT_EQ(figure->ClearBuffProcess(5999, judgment, figure->GetPosition()), 0);
}

TEST_F(AkashicCombat, TheTestClientHitsForTheOwnerAndGrowsItsCombo) {
    CGeneral::GetInstance().m_iTestClient = 1;
    ASSERT_EQ(figure->ProcessAttackEvent(kHit), 1);
    int found = 0;
    while (found < kAttackTargetSlots && g_dwAttackTarget[found] != 0) ++found;
    // The count of used slots ends at the first zero id. The combo must grow by this number, one
    // for each target found.
    ASSERT_GE(found, 3);
    EXPECT_EQ(me->GetComboCount(), found);
    EXPECT_FLOAT_EQ(figure->GetLastDamageFrameTime(), 2.0f);
    EXPECT_EQ(figure->GetTargetID(), g_dwAttackTarget[0]);
    EXPECT_FLOAT_EQ(figure->GetOwnSlowTime(), 0.1f);
    for (CMonster* target : targets) {
        EXPECT_EQ(target->GetSkillHitCount(), 1) << target->GetID();
        EXPECT_FLOAT_EQ(target->GetHitSlowTime(), 0.25f) << target->GetID();
    }
    // The kind-21 entry only on the first target.
    for (int i = 0; i < found; ++i) {
        // Targets are looked up by the id in the slot, because the search order need not be the
        // order in which the fixture added them.
        CMoverEx* target = m_registry->GetMoverObject(g_dwAttackTarget[i]);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(HitSoundEntries(*target), i == 0 ? 1 : 0) << i;
    }
}

TEST_F(AkashicCombat, NoComboForACardWithoutBothComboColumns) {
    CGeneral::GetInstance().m_iTestClient = 1;
    // Only this column is cleared and the hit itself still succeeds, so the missing combo comes
    // from the card row alone.
    cardRow.f21 = 0;
    ASSERT_EQ(figure->ProcessAttackEvent(kHit), 1);
    EXPECT_EQ(me->GetComboCount(), 0);
}

TEST_F(AkashicCombat, TheHitSoundEntryIsQueuedOncePerTimeStamp) {
    Blackboard(3);
    figure->ApplySkillDamageFrame(skill.key, kHit, 3, figure->GetPosition(), 0.0f, 0, 0);
    // The second call has the same time stamp of 2.0 and adds no entry. Moving the clock to 2.5
    // lets the first target receive its second one.
    figure->ApplySkillDamageFrame(skill.key, kHit, 3, figure->GetPosition(), 0.0f, 0, 0);
    EXPECT_EQ(HitSoundEntries(*targets[0]), 1);
    EXPECT_EQ(HitSoundEntries(*targets[1]), 0);
    m_pTimer->SetTime(2.5f);
    figure->ApplySkillDamageFrame(skill.key, kHit, 3, figure->GetPosition(), 0.0f, 0, 0);
    EXPECT_EQ(HitSoundEntries(*targets[0]), 2);
}

TEST_F(AkashicCombat, MinimumEffectLeavesTheEffectToTheFirstTarget) {
    Blackboard(3);
    for (const int minimum : {0, 1}) {
        SCOPED_TRACE(minimum);
        CGeneral::GetInstance().m_iMinimumEffect = minimum;
        // Each round gets a time stamp of its own, so the second is not taken for a repeat of the
        // first.
        m_pTimer->SetTime(minimum == 0 ? 3.0f : 4.0f);
        std::vector<int> before;
        // Reaction counts add up over both rounds, so each round compares against what it started
        // with.
        for (CMonster* t : targets) before.push_back(t->GetHitReactionCount());
        figure->ApplySkillDamageFrame(skill.key, kHit, 3, figure->GetPosition(), 0.0f, 0, 0);
        // Every target takes the hit; only hits with an effect react under
        // MinimumEffect.
        EXPECT_EQ(targets[0]->GetHitReactionCount(), before[0] + 1);
        if (minimum == 1) {
            EXPECT_EQ(targets[1]->GetHitReactionCount(), before[1]);
            EXPECT_EQ(targets[2]->GetHitReactionCount(), before[2]);
        }
    }
}

TEST_F(AkashicCombat, AMissingEventIsLoggedAndHitsNothing) {
    Blackboard(1);
    figure->ApplySkillDamageFrame(skill.key, 42, 1, figure->GetPosition(), 0.0f, 0, 0);
    bool logged = false;
    // SetUp cleared the log, so a matching line can only stem from this test.
    for (const std::string& line : CDebugLog::GetHistory())
        logged = logged || line.find("ApplySkillDamageFrame>> Not found action event. (42)") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(targets[0]->GetSkillHitCount(), 0);
}

TEST_F(AkashicCombat, AGoneOwnerStopsTheHits) {
    CGeneral::GetInstance().m_iTestClient = 1;
    // The plug-in's mover-gone callback naming the owner.
    VCallback& gone = GamePluginCallbacks::Callbacks().OnMoverGone;
    VMoverDataObject_cl data(&gone);
    data.m_pMover = targets[0];  // another mover: nothing changes
    // The callback reaches the figure for any mover, and the figure has to compare it with its
    // owner. Only the second call, which names the owner, clears the pointer.
    gone.TriggerCallbacks(&data);
    EXPECT_EQ(figure->GetOwner(), static_cast<CMoverEx*>(me));
    data.m_pMover = me;
    gone.TriggerCallbacks(&data);
    EXPECT_EQ(figure->GetOwner(), nullptr);
    EXPECT_EQ(figure->ProcessAttackEvent(kHit), 0);
    // A valid target is listed on purpose: zero hits then follow from the missing owner and not
    // from an empty list.
    Blackboard(1);
    figure->ApplySkillDamageFrame(skill.key, kHit, 1, figure->GetPosition(), 0.0f, 0, 0);
    EXPECT_EQ(targets[0]->GetSkillHitCount(), 0);
}

TEST_F(AkashicCombat, WithoutAPlayingActionNothingHappens) {
    CGeneral::GetInstance().m_iTestClient = 1;
    // The event still exists in the action file, but with no sequence playing there is no action
    // to take it from.
    figure->GetAnimEntity().StopSequence();
    EXPECT_EQ(figure->ProcessAttackEvent(kHit), 0);
    EXPECT_EQ(me->GetComboCount(), 0);
}

}  // namespace
}  // namespace judgetest
