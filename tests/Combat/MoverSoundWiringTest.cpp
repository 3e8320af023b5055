// Each mover's own sound-effect handler: made when the engine starts the
// mover, updated by its think step, gone (its sounds stopped) when the engine
// ends it.
#include <gtest/gtest.h>

#include "Combat/CMoverEffectHandler_cl.h"
#include "Engine/VType.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/CMoverEx.h"
#include "Media/MediaTestSupport.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

namespace mediatest {
namespace {

VFmodManager& Fmod() { return VFmodManager::GlobalManager(); }
std::size_t Count(VFmodJournalEntry::Op op) { return Fmod().GetJournal(op).size(); }

MoverSoundRecord Request(const char* event, int kind, const char* animation = nullptr) {
    MoverSoundRecord request;
    request.soundProject = GameSoundSystem::kMainProject;
    request.eventName = event;
    request.stopKind = kind;
    if (animation) request.animNames[0] = animation;
    return request;
}

class MoverOwnSounds : public MediaTest {};

TEST_F(MoverOwnSounds, TheEngineStartMakesTheHandlerTheThinkStepRunsItTheEndStopsItsSounds) {
    CMoverEx unstarted;
    EXPECT_EQ(unstarted.GetEffectHandler(), nullptr);

    V_REGISTER_CLASS(CMoverEx);
    auto* mover = static_cast<CMoverEx*>(VisGame_cl::CreateEntity("CMoverEx", hkvVec3(1.0f, 2.0f, 0.0f)));
    ASSERT_NE(mover, nullptr);
    CMoverEffectHandler_cl* handler = mover->GetEffectHandler();
    ASSERT_NE(handler, nullptr);
    // Starting twice keeps the one handler.
    mover->CreateEffectHandler();
    EXPECT_EQ(mover->GetEffectHandler(), handler);

    mover->ChangeSequence("Idle");
    handler->PlayMoverSound(Request("Effect/Loop", 0, "Idle"));
    handler->PlayMoverSound(Request("Env/Wind", 4));
    ASSERT_EQ(handler->GetRecordCount(), 2);
    // The think step: the first sound's animation ended, so it stops.
    mover->ChangeSequence("Run");
    Advance(0.1f);
    mover->ThinkFunction();
    EXPECT_EQ(handler->GetRecordCount(), 1);
    EXPECT_EQ(Count(VFmodJournalEntry::Stop), 1u);
    // The think step moves the kept event along with the mover.
    mover->SetPosition(hkvVec3(7.0f, 8.0f, 0.0f));
    Advance(0.1f);
    mover->ThinkFunction();
    ASSERT_NE(handler->GetRecord(0)->event, nullptr);
    EXPECT_EQ(handler->GetRecord(0)->event->GetPosition(), hkvVec3(7.0f, 8.0f, 0.0f));
    // Registered: the world unload reaches the mover's handler.
    handler->PlayMoverSound(Request("Effect/Hit", 4));
    Vision::Callbacks().OnWorldDeInit.TriggerCallbacks();
    EXPECT_EQ(handler->GetRecordCount(), 0);

    handler->PlayMoverSound(Request("Env/Wind", 4));
    const std::size_t stopsBefore = Count(VFmodJournalEntry::Stop);
    VisGame_cl::RemoveEntity(mover);
    EXPECT_EQ(mover->GetEffectHandler(), nullptr);
    EXPECT_EQ(Count(VFmodJournalEntry::Stop), stopsBefore + 1);
    // Nothing of the gone handler is left on the callbacks.
    Vision::Callbacks().OnWorldDeInit.TriggerCallbacks();
}

}  // namespace
}  // namespace mediatest
