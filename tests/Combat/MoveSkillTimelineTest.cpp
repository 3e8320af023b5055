// A move skill's timeline on a mover with action data: the instant skill
// queues its sounds, damage frames, moving input, effects and defence types
// (a trigger for another class is left out) and re-arms its particles and
// sequence; the skill start plays an upper-body action on the upper body
// with its next-step time, and a skill started again over its own animation
// resumes at the extra-input trigger's time with the timeline moved on; the
// trigger queries read the action data.
#include <cmath>
#include <memory>
#include <vector>

#include "Engine/VisFile.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/GamePluginComponents.h"
#include "JudgmentFixture.h"
#include "System/ResourceManagers.h"

namespace judgetest {
namespace {

constexpr std::uint32_t kRunCut = 2301;
constexpr std::uint32_t kUpperCut = 2302;
constexpr float kActionLength = 1.2f;

class MoveSkillTimeline : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        WriteActionData();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        TB_SKILL run{};
        run.key = kRunCut;
        run.phaseAnims[3] = L"Skill_RunCut";
        for (std::wstring& action : run.phaseActions) action = L"0";
        TB_SKILL upper = run;
        upper.key = kUpperCut;
        upper.phaseAnims[3] = L"Skill_UpperCut";
        LoadRows<TB_SKILL>("tb_Skill", {run, upper});
        monster = AddMonster(20, {0, 0, 0});
        detector = new AnimationTriggerDetectorComponent("Character\\ActionData\\RunCut");
        monster->AddComponent(detector);
        particles = new VCharacterParticleComponent("FXs\\MON_Test.XML");
        monster->AddComponent(particles);
        auto anims = std::make_shared<VAnimationSet>();
        anims->RegisterAnimInfo(1, 1, 0, "N_Stand", 0, 2.0f);
        anims->RegisterAnimInfo(404, 46, 0, "Skill_RunCut", 1, kActionLength);
        anims->RegisterAnimInfo(405, 47, 0, "Skill_UpperCut", 1, kActionLength);
        anims->RegisterAnimInfo(406, 48, 0, "Skill_UpperCut_U", 1, kActionLength);
        for (int variant = 0; variant < 4; ++variant)
            anims->RegisterAnimInfo(410 + variant, CMoverEx::MOTION_LOWER_WALK, variant, "B_Walk_Lower", 1, 1.0f);
        monster->GetAnimEntity().SetAnimationSet(anims);
        ASSERT_NE(monster->GetActionDesc("Skill_RunCut"), nullptr);
        m_pTimer->SetTime(3.0f);
    }
    void TearDown() override {
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        for (ActionTrigger* t : made) t->Release();
        JudgmentTest::TearDown();
    }
    ActionTrigger* Trigger(int kind, float start, std::uint16_t id = 0) {
        ActionTrigger* t = NewActionTrigger(kind);
        t->m_fStartTime = start;
        t->m_wID = id;
        made.push_back(t);
        return t;
    }
    void WriteActionData() {
        VAnimationInfo actions[3];
        actions[0].name = "Skill_RunCut";
        auto* window = static_cast<ExtraInputTrigger*>(Trigger(2, 0.1f));
        window->m_fEndTime = 0.6f;
        window->value1 = 0.2f;
        window->value2 = 0.25f;
        ActionTrigger* otherClass = Trigger(3, 0.35f, 9);
        otherClass->m_dwFilterMask1 = 0x20000u;  // class 1 only
        actions[0].triggers = {Trigger(1, 0.05f), window, Trigger(3, 0.3f, 101), otherClass, Trigger(8, 0.4f),
                               Trigger(11, 0.15f), Trigger(25, 0.5f), Trigger(6, 0.2f)};
        actions[1].name = "Skill_UpperCut";
        actions[1].actionType = 1;
        // The upper-body form played over a walk: its sound at 0.05 s.
        actions[2].name = "Skill_UpperCut_U";
        actions[2].triggers = {Trigger(1, 0.05f)};
        qmtest::WriteFile(m_data / "Character/ActionData/RunCut.adf", WriteActionFile(257, {}, actions));
    }
    const tagACTION_BUFFER* Queued(std::uint8_t kind) {
        CActionBufferQueue& queue = monster->GetActionBuffer();
        for (int i = 0; i < queue.GetCount(); ++i)
            if (queue.At(i)->byKind == kind) return queue.At(i);
        return nullptr;
    }
    int CountQueued(std::uint8_t kind) {
        int n = 0;
        CActionBufferQueue& queue = monster->GetActionBuffer();
        for (int i = 0; i < queue.GetCount(); ++i)
            if (queue.At(i)->byKind == kind) ++n;
        return n;
    }
    // The action data's own trigger of the kind (the loaded copy).
    ActionTrigger* LoadedTrigger(int kind, int index = 0) {
        return monster->GetActionTrigger(kind, "Skill_RunCut", index);
    }

    qmtest::TempDir m_data;
    std::vector<ActionTrigger*> made;
    CMonster* monster = nullptr;
    AnimationTriggerDetectorComponent* detector = nullptr;
    VCharacterParticleComponent* particles = nullptr;
};

// ---- the instant skill ---------------------------------------------------------

TEST_F(MoveSkillTimeline, TheInstantSkillQueuesItsSoundHitMovingInputEffectAndDefenceType) {
    monster->PlayInstantSkill(static_cast<int>(kRunCut), 90.0f);
    EXPECT_EQ(CountQueued(7), 1);   // the sound
    EXPECT_EQ(CountQueued(1), 1);   // one damage frame: the other class's is left out
    EXPECT_EQ(CountQueued(16), 1);  // the moving input
    EXPECT_EQ(CountQueued(20), 1);  // the effect
    EXPECT_EQ(CountQueued(36), 1);  // the defence type
    EXPECT_EQ(monster->GetActionBuffer().GetCount(), 5) << "the extra input and kind 6 are not queued";
    ASSERT_NE(Queued(1), nullptr);
    EXPECT_FLOAT_EQ(Queued(1)->fDelay, 0.3f);
    EXPECT_FLOAT_EQ(Queued(7)->fDelay, 0.05f);
    EXPECT_FLOAT_EQ(Queued(16)->fDelay, 0.4f);
    EXPECT_FLOAT_EQ(Queued(20)->fDelay, 0.15f);
    EXPECT_FLOAT_EQ(Queued(36)->fDelay, 0.5f);
}

TEST_F(MoveSkillTimeline, TheDamageFrameCarriesTheAttackIdSkillAndYawAndItsTrigger) {
    monster->PlayInstantSkill(static_cast<int>(kRunCut), 90.0f);
    ASSERT_NE(Queued(1), nullptr);
    tagACTION_BUFFER frame = *Queued(1);
    frame.wCursor = 0;
    // The loaded action data numbers its judgments: the first is attack 1.
    EXPECT_EQ(frame.ReadShort(), 1);
    EXPECT_EQ(frame.ReadInt(), static_cast<std::int32_t>(kRunCut));
    EXPECT_EQ(frame.ReadByte(), 1);
    EXPECT_EQ(frame.ReadByte(), 1);
    EXPECT_FLOAT_EQ(frame.ReadFloat(), 90.0f);
    const std::uint32_t handle = frame.dwTrigger;
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(handle, detector->HandleOfTrigger(LoadedTrigger(3)));
    tagACTION_BUFFER sound = *Queued(7);
    sound.wCursor = 0;
    EXPECT_EQ(sound.ReadInt(), static_cast<std::int32_t>(kRunCut));
    tagACTION_BUFFER effect = *Queued(20);
    effect.wCursor = 0;
    EXPECT_EQ(effect.ReadInt(), static_cast<std::int32_t>(kRunCut));
    EXPECT_FLOAT_EQ(effect.ReadFloat(), 90.0f);
}

TEST_F(MoveSkillTimeline, TheInstantSkillReloadsTheParticlesAndRearmsTheSequenceOnce) {
    monster->PlayInstantSkill(static_cast<int>(kRunCut), 0.0f);
    EXPECT_EQ(particles->GetEventListReloads(), 1);
    EXPECT_EQ(particles->GetEventListSequence(), "Skill_RunCut");
    EXPECT_EQ(detector->GetRearmCount(), 1);
    EXPECT_EQ(detector->GetRearmedSequence(), "Skill_RunCut");
    // While its animation still runs a second use plays nothing.
    monster->PlayInstantSkill(static_cast<int>(kRunCut), 0.0f);
    EXPECT_EQ(detector->GetRearmCount(), 1);
    EXPECT_EQ(monster->GetActionBuffer().GetCount(), 5);
}

// ---- the skill start -----------------------------------------------------------

TEST_F(MoveSkillTimeline, AnUpperBodyActionStartsOnTheUpperBodyWithItsNextStepTime) {
    monster->StartSkill(static_cast<int>(kUpperCut), 0);
    EXPECT_EQ(monster->GetUpperBodyState(), 1) << "standing, one part";
    EXPECT_TRUE(monster->IsStatus(CMoverEx::ST_ACTION));
    const float factor = monster->GetAttackSpeedFactor() != 0.0f ? monster->GetAttackSpeedFactor() : 1.0f;
    EXPECT_NEAR(monster->GetSkill().nextStepTime, 3.0f + kActionLength / factor + 0.1f, 1e-4f);
}

// Over a walk, with an upper-body action control, the upper body's action
// takes the queue: what was queued goes and the upper action's timeline (its
// sound) is queued in its place; without the control the queue keeps no
// sound (the lower-body walk has none).
TEST_F(MoveSkillTimeline, AnUpperBodyControlTakesTheUpperActionsTimeline) {
    for (bool control : {false, true}) {
        SCOPED_TRACE(control ? "control" : "no control");
        monster->EndSkill();
        monster->GetActionBuffer().Clear();
        monster->SetUpperActionControl(control ? 0 : -1);
        monster->SetMovePosition(400.0f, 0.0f);
        ASSERT_FALSE(monster->GetMoveVector().x == 0.0f && monster->GetMoveVector().y == 0.0f);
        monster->StartSkill(static_cast<int>(kUpperCut), 0);
        ASSERT_EQ(monster->GetUpperBodyBlendKey(), 406);
        EXPECT_EQ(CountQueued(7), control ? 1 : 0);
    }
}

TEST_F(MoveSkillTimeline, AFullBodyActionLeavesTheUpperBodyAlone) {
    monster->StartSkill(static_cast<int>(kRunCut), 0);
    EXPECT_EQ(monster->GetUpperBodyState(), 0);
    EXPECT_EQ(monster->GetCurAnimKey(), 404);
    EXPECT_FLOAT_EQ(monster->GetSkill().nextStepTime, 0.0f);
}

TEST_F(MoveSkillTimeline, StartedAgainOverItsAnimationTheSkillResumesAtTheExtraInputTime) {
    monster->StartSkill(static_cast<int>(kRunCut), 0);
    ASSERT_EQ(monster->GetCurAnimKey(), 404);
    monster->EndSkill();
    tagACTION_BUFFER early;
    early.Reset();
    early.byKind = 7;
    early.fDelay = 0.1f;
    tagACTION_BUFFER late = early;
    late.byKind = 16;
    late.fDelay = 0.5f;
    ASSERT_TRUE(monster->AddActionBuffer(early));
    ASSERT_TRUE(monster->AddActionBuffer(late));
    monster->StartSkill(static_cast<int>(kRunCut), 0);
    EXPECT_FLOAT_EQ(monster->GetAnimEntity().GetSequenceTime(), 0.25f);
    EXPECT_EQ(CountQueued(7), 0) << "what would have fired already is dropped";
    // The queued moving input moved on by the time skipped (the animation's
    // own triggers are armed beside it).
    const tagACTION_BUFFER* queued = nullptr;
    CActionBufferQueue& queue = monster->GetActionBuffer();
    for (int i = 0; i < queue.GetCount(); ++i)
        if (queue.At(i)->byKind == 16 && queue.At(i)->dwTrigger == 0u) {
            EXPECT_EQ(queued, nullptr) << "one entry of ours";
            queued = queue.At(i);
        }
    ASSERT_NE(queued, nullptr);
    const float delay = queued->fDelay;
    EXPECT_NEAR(delay, 0.25f, 1e-5f);
}

// ---- the trigger queries ------------------------------------------------------

TEST_F(MoveSkillTimeline, TheTriggerQueriesReadTheActionData) {
    ASSERT_NE(monster->GetAttackJudgmentTrigger("Skill_RunCut", 0), nullptr);
    EXPECT_EQ(monster->GetAttackJudgmentTrigger("Skill_RunCut", 0)->m_wID, 1);
    EXPECT_EQ(monster->GetAttackJudgmentTrigger("Skill_RunCut", 0), LoadedTrigger(3));
    EXPECT_EQ(monster->GetAttackJudgmentTrigger("Skill_UpperCut", 0), nullptr);
    ASSERT_NE(monster->GetFirstExtraInputTrigger("Skill_RunCut"), nullptr);
    EXPECT_FLOAT_EQ(monster->GetFirstExtraInputTrigger("Skill_RunCut")->m_fStartTime, 0.1f);
    EXPECT_EQ(monster->GetActionTrigger(8, "Skill_RunCut", 0), LoadedTrigger(8));
    EXPECT_EQ(monster->GetActionTrigger(8, "Skill_RunCut", 1), nullptr);
    EXPECT_TRUE(monster->IsInputWindowOpen("Skill_RunCut", 0.3f));
    EXPECT_FALSE(monster->IsInputWindowOpen("Skill_RunCut", 0.7f));
    EXPECT_FALSE(monster->IsDelayedInputWindowOpen("Skill_RunCut", 0.15f)) << "before the earliest input";
    EXPECT_TRUE(monster->IsDelayedInputWindowOpen("Skill_RunCut", 0.3f));
    EXPECT_TRUE(monster->HasDelayedInput("Skill_RunCut"));
    EXPECT_FALSE(monster->HasDelayedInput("Skill_UpperCut"));
    EXPECT_EQ(monster->GetActionTrigger(1, "", 0), nullptr) << "no name, no action";
}

}  // namespace
}  // namespace judgetest
