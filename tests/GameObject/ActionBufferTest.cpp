// The mover's action queue: the packed entry, the ring operations, the
// per-frame step and what a motion start does to queued actions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/CDebugLog.h"

namespace {

tagACTION_BUFFER MakeAction(std::uint8_t kind, float delay, float a = 0.0f) {
    tagACTION_BUFFER action;
    action.Reset();
    action.byKind = kind;
    action.fDelay = delay;
    action.WriteFloat(a);
    return action;
}

// A mover that records the actions it runs: "<kind>:<first float>".
class RecordingMover : public CMoverEx {
public:
    bool ActionBufferProcess(tagACTION_BUFFER& entry) override {
        const float a = entry.ReadFloat();
        ran.push_back(std::to_string(entry.byKind) + ":" + std::to_string(static_cast<int>(a)));
        return true;
    }
    int GetPhaseTriggers(int phase, int family, std::uint32_t* handles, int capacity) const override {
        int n = 0;
        for (const auto& [p, f, h] : phaseTriggers)
            if (p == phase && f == family && n < capacity) handles[n++] = h;
        return n;
    }
    struct PhaseTrigger {
        int phase;
        int family;
        std::uint32_t handle;
    };
    std::vector<PhaseTrigger> phaseTriggers;
    std::vector<std::string> ran;
};

std::vector<int> QueuedKinds(CActionBufferQueue& queue) {
    std::vector<int> kinds;
    for (int p = 0; p < queue.GetCount(); ++p) kinds.push_back(queue.At(p)->byKind);
    return kinds;
}

bool LogHas(const char* part) {
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(ActionBufferEntry, GoldenBytes) {
    tagACTION_BUFFER action;
    action.Reset();
    action.byKind = 7;
    action.fDelay = 0.5f;
    ASSERT_TRUE(action.WriteFloat(1.0f));
    ASSERT_TRUE(action.WriteFloat(-2.0f));
    action.dwTrigger = 0x01020304;

    std::vector<std::uint8_t> expected(525, 0);
    expected[0] = 7;
    expected[1] = 8;  // cursor after two floats
    expected[3] = 0x00;
    expected[4] = 0x02;  // capacity 512
    const std::uint8_t delay[] = {0x00, 0x00, 0x00, 0x3F};
    std::memcpy(&expected[5], delay, 4);
    const std::uint8_t one[] = {0x00, 0x00, 0x80, 0x3F};
    const std::uint8_t minusTwo[] = {0x00, 0x00, 0x00, 0xC0};
    std::memcpy(&expected[9], one, 4);
    std::memcpy(&expected[13], minusTwo, 4);
    const std::uint8_t trigger[] = {0x04, 0x03, 0x02, 0x01};
    std::memcpy(&expected[521], trigger, 4);

    std::vector<std::uint8_t> bytes(525);
    std::memcpy(bytes.data(), &action, 525);
    EXPECT_EQ(bytes, expected);
}

TEST(ActionBufferEntry, ReadsAreBoundedByTheBlock) {
    CDebugLog::ClearAll();
    tagACTION_BUFFER action;
    action.Reset();
    action.byKind = 3;
    action.wCursor = 510;
    EXPECT_EQ(action.ReadFloat(), 0.0f);
    EXPECT_TRUE(action.ReadFailed());
    EXPECT_EQ(action.ReadInt(), 0);  // spent: later reads are zero too
    EXPECT_TRUE(LogHas("argument read past the block (kind 3"));

    // A whole value that ends exactly at the block's end is read.
    action.Reset();
    action.wCursor = 508;
    std::memcpy(action.abyData + 508, "\x01\x00\x00\x00", 4);
    EXPECT_EQ(action.ReadInt(), 1);
    EXPECT_FALSE(action.ReadFailed());
}

TEST(ActionBufferEntry, StringLengthMustFitTheBytesLeft) {
    struct Case {
        std::int16_t length;
        std::uint16_t at;
        const char* expected;
        bool failed;
    };
    const Case cases[] = {
        {3, 0, "abc", false},
        {0, 0, "", false},   // no text: empty, the next argument follows
        {-1, 0, "", false},
        {511, 0, "", true},   // one byte past the block after the length
        {510, 0, "", false},  // exactly the bytes left (read as written)
        {2, 509, "", true},   // the length itself fits, its bytes do not
        {2, 511, "", true},   // not even the length fits
    };
    for (const Case& c : cases) {
        tagACTION_BUFFER action;
        action.Reset();
        std::memset(action.abyData, 'x', sizeof(action.abyData));
        action.abyData[0] = 0;
        if (c.at + 2u <= 512u) std::memcpy(action.abyData + c.at, &c.length, 2);
        std::memcpy(action.abyData + 2, "abc", 3);
        action.wCursor = c.at;
        const std::string text = action.ReadString();
        if (c.length == 510 && !c.failed) {
            EXPECT_EQ(text.size(), 510u);
        } else {
            EXPECT_EQ(text, c.expected) << c.length << " at " << c.at;
        }
        EXPECT_EQ(action.ReadFailed(), c.failed) << c.length << " at " << c.at;
    }
}

TEST(ActionBufferEntry, WriteThenReadString) {
    tagACTION_BUFFER action;
    action.Reset();
    ASSERT_TRUE(action.WriteString("Bone01"));
    ASSERT_TRUE(action.WriteInt(-5));
    EXPECT_FALSE(action.WriteString(""));
    action.wCursor = 0;
    EXPECT_EQ(action.ReadString(), "Bone01");
    EXPECT_EQ(action.ReadInt(), -5);
}

TEST(ActionBufferQueue, WrapsPastTheLastEntry) {
    auto queue = std::make_unique<CActionBufferQueue>();
    for (int i = 0; i < 98; ++i) queue->Push(MakeAction(1, 0.0f));
    for (int i = 0; i < 98; ++i) queue->Pop();
    EXPECT_EQ(queue->GetHead(), 98);
    for (std::uint8_t kind : {10, 11, 12, 11, 13}) queue->Push(MakeAction(kind, 1.0f));
    EXPECT_EQ(QueuedKinds(*queue), (std::vector<int>{10, 11, 12, 11, 13}));

    int position = -1;
    ASSERT_NE(queue->FindKind(12, &position), nullptr);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(&queue->Slot(0), queue->At(2));  // position 2 lies in entry 0

    queue->RemoveKind(11);
    EXPECT_EQ(QueuedKinds(*queue), (std::vector<int>{10, 12, 13}));
    EXPECT_EQ(queue->Pop()->byKind, 10);
    EXPECT_EQ(queue->Pop()->byKind, 12);
    EXPECT_EQ(queue->Pop()->byKind, 13);
    EXPECT_EQ(queue->Pop(), nullptr);
    EXPECT_EQ(queue->FindKind(10), nullptr);
}

TEST(ActionBufferQueue, RemoveAtTheLastOnlyShortens) {
    auto queue = std::make_unique<CActionBufferQueue>();
    queue->Push(MakeAction(1, 2.0f, 11));
    queue->Push(MakeAction(2, 3.0f, 22));
    const tagACTION_BUFFER before = *queue->At(0);
    const int lastSlot = CActionBufferQueue::SlotOf(queue->GetHead(), 1);
    queue->RemoveAt(1);
    EXPECT_EQ(queue->GetCount(), 1);
    EXPECT_EQ(std::memcmp(queue->At(0), &before, sizeof(before)), 0);
    EXPECT_EQ(+queue->Slot(lastSlot).fDelay, 0.0f);
    EXPECT_EQ(queue->Slot(lastSlot).byKind, 2);  // stays in storage
    queue->RemoveAt(5);                            // past the count: nothing
    EXPECT_EQ(queue->GetCount(), 1);
}

TEST(ActionBufferQueue, FullRingRefusesWithoutOverwriting) {
    CDebugLog::ClearAll();
    auto queue = std::make_unique<CActionBufferQueue>();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(queue->Push(MakeAction(1, static_cast<float>(i))));
    EXPECT_FALSE(queue->Push(MakeAction(9, 0.0f)));
    EXPECT_EQ(queue->GetCount(), 100);
    EXPECT_EQ(queue->FindKind(9), nullptr);
    EXPECT_EQ(+queue->At(0)->fDelay, 0.0f);
    EXPECT_TRUE(LogHas("queue full, action of kind 9 refused"));
}

TEST(ActionBufferQueue, PopResetsDelayAndCursor) {
    auto queue = std::make_unique<CActionBufferQueue>();
    queue->Push(MakeAction(5, -0.25f));
    tagACTION_BUFFER* taken = queue->Pop();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(+taken->fDelay, 0.0f);
    EXPECT_EQ(+taken->wCursor, 0);
    EXPECT_TRUE(queue->IsEmpty());
}

class MoverQueueTest : public ::testing::Test {
protected:
    std::unique_ptr<RecordingMover> mover = std::make_unique<RecordingMover>();
    CActionBufferQueue& queue() { return mover->GetActionBuffer(); }
};

TEST_F(MoverQueueTest, DueActionsRunInQueueOrderAtMostThoseDue) {
    mover->AddActionBuffer(MakeAction(1, 0.05f, 1));
    mover->AddActionBuffer(MakeAction(2, 0.08f, 2));
    mover->AddActionBuffer(MakeAction(3, 0.5f, 3));
    mover->ProcessActionBuffer(0.1f);
    EXPECT_EQ(mover->ran, (std::vector<std::string>{"1:1", "2:2"}));
    EXPECT_EQ(queue().GetCount(), 1);
}

// A handler that queues an action (or clears the queue) before it reads
// its own entry.
class PushingMover : public CMoverEx {
public:
    bool ActionBufferProcess(tagACTION_BUFFER& entry) override {
        if (entry.byKind == 1) {
            if (clear)
                GetActionBuffer().Clear();
            else
                AddActionBuffer(MakeAction(9, 5.0f, 55));
        }
        const float a = entry.ReadFloat();
        ran.push_back(std::to_string(entry.byKind) + ":" + std::to_string(static_cast<int>(a)));
        return true;
    }
    bool clear = false;
    std::vector<std::string> ran;
};

TEST(MoverQueueRing, AHandlerThatQueuesOrClearsKeepsItsOwnEntry) {
    for (const bool clear : {false, true}) {
        PushingMover mover;
        mover.clear = clear;
        // A full ring: the due head and 99 waiting; the push inside the
        // handler takes the slot the head left.
        mover.AddActionBuffer(MakeAction(1, 0.05f, 7));
        for (int i = 1; i < CActionBufferQueue::kEntries; ++i) mover.AddActionBuffer(MakeAction(2, 5.0f, 0));
        ASSERT_TRUE(mover.GetActionBuffer().IsFull());
        mover.ProcessActionBuffer(0.1f);
        EXPECT_EQ(mover.ran, (std::vector<std::string>{"1:7"})) << clear;
        EXPECT_EQ(mover.GetActionBuffer().GetCount(), clear ? 0 : CActionBufferQueue::kEntries) << clear;
    }
}

TEST_F(MoverQueueTest, DelayZeroWaitsAFrame) {
    mover->AddActionBuffer(MakeAction(1, 0.0f, 7));
    mover->ProcessActionBuffer(0.0f);
    EXPECT_TRUE(mover->ran.empty());
    mover->ProcessActionBuffer(1.0f / 60);
    EXPECT_EQ(mover->ran, (std::vector<std::string>{"1:7"}));
}

TEST_F(MoverQueueTest, HalfPlaybackRateDoublesTheWait) {
    mover->SetAnimSpeed(0.5f);
    mover->AddActionBuffer(MakeAction(1, 1.0f));
    for (int frame = 0; frame < 19; ++frame) mover->ProcessActionBuffer(0.1f);  // 1.9 s
    EXPECT_TRUE(mover->ran.empty());
    mover->ProcessActionBuffer(0.15f);  // 2.05 s
    EXPECT_EQ(mover->ran.size(), 1u);
}

TEST_F(MoverQueueTest, FlushRunsEveryActionOfTheKindInOrder) {
    mover->AddActionBuffer(MakeAction(4, 5.0f, 1));
    mover->AddActionBuffer(MakeAction(6, 5.0f, 2));
    mover->AddActionBuffer(MakeAction(4, 5.0f, 3));
    mover->FlushActionBuffer(4);
    EXPECT_EQ(mover->ran, (std::vector<std::string>{"4:1", "4:3"}));
    EXPECT_EQ(QueuedKinds(queue()), (std::vector<int>{6}));
}

TEST_F(MoverQueueTest, MotionChangeKeepsHitSoundDropsOthersRunsBuffs) {
    mover->AddActionBuffer(MakeAction(21, 1.0f, 1));
    mover->AddActionBuffer(MakeAction(5, 1.0f, 2));
    mover->AddActionBuffer(MakeAction(4, 1.0f, 3));
    mover->AddActionBuffer(MakeAction(13, 1.0f, 4));
    mover->ClearActionBufferOnMotionChange();
    EXPECT_EQ(mover->ran, (std::vector<std::string>{"4:3", "13:4"}));
    EXPECT_EQ(QueuedKinds(queue()), (std::vector<int>{21}));
}

TEST_F(MoverQueueTest, MotionChangeRulesOnAttachedTriggers) {
    ActionTriggerTable& table = ActionTriggerTable::GetInstance();
    QueuedActionTrigger persistentDeath;
    persistentDeath.bEnable = persistentDeath.bPersist = true;
    QueuedActionTrigger plainDeath;
    plainDeath.bEnable = true;
    QueuedActionTrigger keptSummon;
    keptSummon.bKeep = true;
    QueuedActionTrigger stoppedSummon;
    stoppedSummon.bKeep = true;
    stoppedSummon.iStop = 1;

    struct Case {
        std::uint8_t kind;
        QueuedActionTrigger trigger;
        bool attach;
        bool kept;
    };
    const Case cases[] = {
        {23, persistentDeath, true, true}, {23, plainDeath, true, false}, {23, persistentDeath, false, false},
        {26, keptSummon, true, true},      {26, stoppedSummon, true, false},
    };
    for (const Case& c : cases) {
        mover = std::make_unique<RecordingMover>();
        tagACTION_BUFFER action = MakeAction(c.kind, 1.0f);
        if (c.attach) action.dwTrigger = table.Register(c.trigger);
        mover->AddActionBuffer(action);
        mover->ClearActionBufferOnMotionChange();
        EXPECT_EQ(queue().GetCount(), c.kept ? 1 : 0) << int(c.kind);
        table.Release(action.dwTrigger);
    }
    // A released trigger is no longer found through its handle.
    const std::uint32_t handle = table.Register(persistentDeath);
    table.Release(handle);
    EXPECT_EQ(table.Find(handle), nullptr);
    EXPECT_EQ(table.Find(0), nullptr);
}

TEST_F(MoverQueueTest, UserDataRestoresTheTurnSpeed) {
    mover->OverrideTurnSpeed(90.0f);
    mover->AddActionBuffer(MakeAction(18, 1.0f));
    mover->ClearActionBufferOnMotionChange();
    EXPECT_TRUE(queue().IsEmpty());
    EXPECT_FALSE(mover->IsTurnSpeedOverride());
    EXPECT_EQ(mover->GetTurnSpeed(), 720.0f);
}

TEST_F(MoverQueueTest, AlphaKeptWhileDeadElseRequeuedAndRun) {
    QueuedActionTrigger alpha;
    alpha.iKind = CMoverEx::TRIGGER_ALPHA_BLENDING;
    alpha.fTime = 0.3f;
    const std::uint32_t handle = ActionTriggerTable::GetInstance().Register(alpha);

    mover->SetStatus(CMoverEx::STATUS_DEAD);
    mover->AddActionBuffer(MakeAction(17, 1.0f, 5));
    mover->ClearActionBufferOnMotionChange();
    EXPECT_EQ(QueuedKinds(queue()), (std::vector<int>{17}));
    EXPECT_TRUE(mover->ran.empty());

    // Alive, in phase 1 of a skill: the alpha events of phases 1 and 3 run
    // (phase 0 is behind), the old kind 17 action runs with them, none stays;
    // the phase-3 mesh attachment runs under its own kind afterwards.
    mover->ClearStatus(CMoverEx::STATUS_DEAD);
    mover->SetCurSkillRow(77);
    mover->SetSkillPhase(1);
    mover->phaseTriggers = {{0, CMoverEx::TRIGGER_ALPHA_BLENDING, handle},
                            {1, CMoverEx::TRIGGER_ALPHA_BLENDING, handle},
                            {3, CMoverEx::TRIGGER_MESH_ATTACHMENT, handle}};
    mover->ClearActionBufferOnMotionChange();
    EXPECT_EQ(mover->ran, (std::vector<std::string>{"17:5", "17:0", "29:0"}));
    EXPECT_TRUE(queue().IsEmpty());
}

TEST_F(MoverQueueTest, MeshAttachmentsFlushedWithoutASkill) {
    mover->AddActionBuffer(MakeAction(29, 1.0f, 8));
    mover->ClearActionBufferOnMotionChange();
    EXPECT_EQ(mover->ran, (std::vector<std::string>{"29:8"}));
}

TEST_F(MoverQueueTest, WeaponsACutShortSkillFadedOutComeBackOnce) {
    // A skill faded the weapons out and was cut short (no skill in use).
    mover->StartAlphaFade(1.0f, 0.0f, 0.5f, CMoverEx::FADE_WEAPON_MAIN);
    mover->UpdateAlphaFades(1.0f);
    ASSERT_FALSE(mover->IsWeaponsShown());
    ASSERT_FALSE(mover->GetWeaponFade().active);
    mover->SetSkillEffect(true);
    mover->SetAlpha(0.4f);
    mover->ClearActionBufferOnMotionChange();  // also with an empty queue
    EXPECT_FALSE(mover->IsSkillEffect());
    EXPECT_TRUE(mover->IsWeaponsShown());
    // Kind 6 runs on the weapon channel.
    const CMoverEx::AlphaFade& fade = mover->GetWeaponFade();
    EXPECT_TRUE(fade.active);
    EXPECT_FALSE(mover->GetAlphaFade().active);
    EXPECT_EQ(fade.kind, 6);
    EXPECT_FLOAT_EQ(fade.from, 0.4f);
    EXPECT_FLOAT_EQ(fade.to, 1.0f);
    EXPECT_FLOAT_EQ(fade.duration, 0.1f);
}

TEST_F(MoverQueueTest, WeaponsShownStartNoWeaponFade) {
    mover->ClearActionBufferOnMotionChange();
    EXPECT_FALSE(mover->GetWeaponFade().active);
    EXPECT_TRUE(mover->IsWeaponsShown());
}

}  // namespace
