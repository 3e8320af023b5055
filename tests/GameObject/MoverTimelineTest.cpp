// A sequence's action timeline on the mover's action ring: armed when the
// sequence starts, each trigger as its event kind with its start time as the
// delay and the trigger attached by handle; armed again when a looping
// sequence wraps around, unless it continues another one by a link id.
#include <gtest/gtest.h>

#include "Engine/VisFile.h"
#include "GameObject/MoverTestSupport.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Support/TestSupport.h"
#include "System/ResourceManagers.h"

namespace movertest {
namespace {

constexpr int kLoopKey = 300;
constexpr int kLinkedKey = 301;

// What one queued action shows: its kind, its delay and the start time of
// the trigger its handle names (-1: none).
struct Queued {
    int kind;
    float delay;
    float triggerStart;
    bool operator==(const Queued&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Queued& q) {
    return out << "{" << q.kind << ", " << q.delay << ", " << q.triggerStart << "}";
}

class MoverTimeline : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        VAnimationInfo actions[2];
        actions[0].name = "Loop_A";
        actions[0].triggers = {Make(6, 0.1f, 0.6f),   // weapon trail: on, then off at its end
                               Make(1, 0.2f),         // sound
                               Make(3, 0.3f),         // attack judgment: a hit frame, not queued
                               Make(14, 0.5f),        // invisible
                               Make(1, 0.4f, 0.4f, 4)};  // a sound the mover filters out
        actions[1].name = "Linked_B";
        actions[1].triggers = {Make(37, 0.25f)};  // link skill
        qmtest::WriteFile(m_data / "Character/ActionData/Timeline.adf", WriteActionFile(257, {}, actions));
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        m_pDetector = new AnimationTriggerDetectorComponent("Character\\ActionData\\Timeline");
        m_pDetector->SetFilterData(1, 0, 0);
        m_pMover->AddComponent(m_pDetector);

        auto set = std::make_shared<VAnimationSet>();
        ASSERT_TRUE(set->RegisterAnimInfo(kLoopKey, CMoverEx::MOTION_STAND, 0, "Loop_A", 0, 1.0f));
        ASSERT_TRUE(set->RegisterAnimInfo(kLinkedKey, CMoverEx::MOTION_WALK, 0, "Linked_B", 0, 1.0f));
        set->GetInfo(kLinkedKey)->linkId = 5;
        m_pMover->GetAnimEntity().SetAnimationSet(set);
        m_pMover->GetActionBuffer().Clear();
    }
    void TearDown() override {
        m_pMover.reset();
        for (ActionTrigger* t : m_Made) t->Release();
        ActionTriggerTable::GetInstance().Clear();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        MoverTest::TearDown();
    }
    ActionTrigger* Make(int kind, float start, float end = -1.0f, std::uint32_t mask1 = 0) {
        ActionTrigger* t = NewActionTrigger(kind);
        t->m_fStartTime = start;
        t->m_fEndTime = end < 0.0f ? start : end;
        t->m_dwFilterMask1 = mask1;
        m_Made.push_back(t);
        return t;
    }
    // The queued actions but the hit frames (kind 1), which the plug-in
    // queues as the sequence passes its attack judgments.
    std::vector<Queued> Queue() {
        std::vector<Queued> out;
        CActionBufferQueue& queue = m_pMover->GetActionBuffer();
        for (int i = 0; i < queue.GetCount(); ++i) {
            const tagACTION_BUFFER* entry = queue.At(i);
            if (entry->byKind == 1) continue;
            const ActionTrigger* source = ActionTriggerTable::GetInstance().FindSource(entry->dwTrigger);
            out.push_back({entry->byKind, entry->fDelay, source ? source->m_fStartTime : -1.0f});
        }
        return out;
    }
    // One motion-state step of dt seconds.
    void Step(float dt) {
        m_pClock->SetTime(m_pClock->GetTime() + dt);
        m_pClock->SetTimeDifference(dt);
        m_pMover->UpdateMotionState();
    }

    qmtest::TempDir m_data;
    std::vector<ActionTrigger*> m_Made;
    AnimationTriggerDetectorComponent* m_pDetector = nullptr;
};

TEST_F(MoverTimeline, AStartingSequenceQueuesItsTimelineAsEventKinds) {
    ASSERT_EQ(m_pMover->SetMotion(CMoverEx::MOTION_STAND, true), 0);
    ASSERT_EQ(m_pMover->GetAnimEntity().GetSequenceKey(), kLoopKey);
    EXPECT_EQ(Queue(), (std::vector<Queued>{{12, 0.1f, 0.1f}, {13, 0.6f, 0.1f}, {7, 0.2f, 0.2f}, {24, 0.5f, 0.5f}}));
    EXPECT_STREQ(m_pMover->GetSequence(), "Loop_A") << "the name of the sequence that plays";

    // The same sequence going on (no restart) arms nothing more.
    m_pMover->ChangeSequence(kLoopKey, kLoopKey, true, false);
    EXPECT_EQ(Queue().size(), 4u);
    // One handle per trigger: arming again reuses the handles.
    const std::uint32_t handle = m_pMover->GetActionBuffer().At(2)->dwTrigger;
    m_pMover->GetActionBuffer().Clear();
    m_pMover->ChangeSequence(kLoopKey, kLoopKey, true, true);
    ASSERT_EQ(Queue().size(), 4u);
    const std::uint32_t again = m_pMover->GetActionBuffer().At(2)->dwTrigger;
    EXPECT_EQ(again, handle);
}

TEST_F(MoverTimeline, ALoopingSequenceIsArmedAgainWhenItWraps) {
    ASSERT_EQ(m_pMover->SetMotion(CMoverEx::MOTION_STAND, true), 0);
    m_pMover->GetActionBuffer().Clear();
    Step(0.5f);
    EXPECT_TRUE(Queue().empty()) << "no wrap yet";
    // 0.5 + 0.55 wraps to 0.05: the new round's delays count from there.
    Step(0.55f);
    ASSERT_EQ(m_pMover->GetAnimEntity().GetSequenceKey(), kLoopKey);
    std::vector<Queued> queued = Queue();
    ASSERT_EQ(queued.size(), 4u);
    const float kinds[][2] = {{12, 0.05f}, {13, 0.55f}, {7, 0.15f}, {24, 0.45f}};
    for (std::size_t i = 0; i < queued.size(); ++i) {
        EXPECT_EQ(queued[i].kind, kinds[i][0]) << i;
        EXPECT_NEAR(queued[i].delay, kinds[i][1], 1e-5f) << i;
    }
    // Wrapping past a trigger's start leaves it for the next round.
    m_pMover->GetActionBuffer().Clear();
    Step(0.9f);
    Step(0.2f);  // 1.15 wraps to 0.15: the trail's start is behind
    queued = Queue();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].kind, 13);
    EXPECT_NEAR(queued[1].delay, 0.05f, 1e-5f);

    // A sequence that continues another (a link id) is not armed again.
    ASSERT_EQ(m_pMover->SetMotion(CMoverEx::MOTION_WALK, true), 0);
    ASSERT_EQ(m_pMover->GetAnimEntity().GetSequenceKey(), kLinkedKey);
    EXPECT_EQ(Queue().back(), (Queued{48, 0.25f, 0.25f})) << "armed when it starts";
    m_pMover->GetActionBuffer().Clear();
    Step(0.7f);
    Step(0.7f);
    EXPECT_TRUE(Queue().empty());
}

TEST_F(MoverTimeline, WithoutActionDataOrActionNothingIsArmed) {
    // A catalogue name without an action in the file.
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_TRUE(set->RegisterAnimInfo(kLoopKey, CMoverEx::MOTION_STAND, 0, "Unknown", 0, 1.0f));
    m_pMover->GetAnimEntity().SetAnimationSet(set);
    ASSERT_EQ(m_pMover->SetMotion(CMoverEx::MOTION_STAND, true), 0);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(m_pDetector->ArmSequence(*m_pMover, nullptr), 0);
    EXPECT_EQ(m_pDetector->ArmSequence(*m_pMover, ""), 0);

    // Event kinds of trigger kinds: outside the kinds none.
    EXPECT_EQ(AnimationTriggerDetectorComponent::EventKindOf(1), 7);
    EXPECT_EQ(AnimationTriggerDetectorComponent::EventKindOf(3), 0);
    EXPECT_EQ(AnimationTriggerDetectorComponent::EventKindOf(39), 50);
    EXPECT_EQ(AnimationTriggerDetectorComponent::EventKindOf(-1), 0);
    EXPECT_EQ(AnimationTriggerDetectorComponent::EventKindOf(42), 0);
}

}  // namespace
}  // namespace movertest
