// Each mover's own sound-effect handler: made when the engine starts the
// mover, updated by its think step, gone (its sounds stopped) when the engine
// ends it.
#include <cstring>
#include <gtest/gtest.h>

#include "Combat/CMoverEffectHandler_cl.h"
#include "Engine/VType.h"
#include "Engine/VisFile.h"
#include "Engine/VisZoneResource.h"
#include "Engine/VisWorldGeometry.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Media/MediaTestSupport.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Sound/VFmodManager.h"
#include "Support/ActionTriggerSupport.h"
#include "Support/TestPaths.h"
#include "System/GameSoundSystem.h"

namespace mediatest::mover_sound_wiring_test {
namespace {

// Tests here create a CMoverEx through VisGame_cl::CreateEntity and read back the sound records
// its effect handler holds, with the FMOD manager's journal showing which sounds were stopped. The
// first test asks the handler for sounds directly and follows them through sequence changes, think
// steps, world loads and the mover's removal. The others hand kind 7 entries to
// ActionBufferProcess, with the sound described either in the entry's payload or by a
// SoundPlayTrigger, and check the resulting record. An entry is written first, then its cursor
// goes back to 0 before processing.
VFmodManager& Fmod() { return VFmodManager::GlobalManager(); }
std::size_t Count(VFmodJournalEntry::Op op) { return Fmod().GetJournal(op).size(); }

// Fills at most the first of the four animation slots. Without an animation the record names none,
// so a sequence change gives the think step no reason to drop it.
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

    // The sequence must be "Idle" before the request that names it, so that the later change to
    // "Run" is what ends that sound.
    mover->ChangeSequence("Idle");
    handler->PlayMoverSound(Request("Effect/Loop", 0, "Idle"));
    handler->PlayMoverSound(Request("Env/Wind", 4));
    ASSERT_EQ(handler->GetRecordCount(), 2);
    // The think step: the first sound's animation ended, so it stops.
    mover->ChangeSequence("Run");
    Advance(0.1f);
    mover->ThinkFunction();
    // The kind 0 sound tied to "Idle" goes and the kind 4 sound without an animation stays: two
    // records become one, with one stop in the journal.
    EXPECT_EQ(handler->GetRecordCount(), 1);
    EXPECT_EQ(Count(VFmodJournalEntry::Stop), 1u);
    // The think step moves the kept event along with the mover.
    mover->SetPosition(hkvVec3(7.0f, 8.0f, 0.0f));
    Advance(0.1f);
    mover->ThinkFunction();
    // Record 0 is now Env/Wind, the only one left. The assertion guards the dereference on the
    // next line.
    ASSERT_NE(handler->GetRecord(0)->event, nullptr);
    EXPECT_EQ(handler->GetRecord(0)->event->GetPosition(), hkvVec3(7.0f, 8.0f, 0.0f));
    // Registered: a world change reaches the mover's handler. The first
    // world's load leaves nothing to unload; the change to the next unloads
    // it and the records go.
    handler->PlayMoverSound(Request("Effect/Hit", 4));
    ASSERT_EQ(handler->GetRecordCount(), 2);
    // Remembered because the loads and the unload below change the global world; it is initialised
    // again at the end only if it was so here.
    const bool initialised = Vision::IsWorldInitialized();
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(qmtest::InSourceDir("/sample/root")));
    {
        WorldResourceHandler world;
        ASSERT_TRUE(world.LoadScene("World/Scenes/District_1.vscene", false));
        EXPECT_EQ(handler->GetRecordCount(), 2);
        ASSERT_TRUE(world.LoadScene("World/Scenes/Maze_1.vscene", false));
        EXPECT_EQ(handler->GetRecordCount(), 0);
        world.UnloadWorld();
    }
    // The unload leaves the maze's zones listed and its terrain in place.
    VisZoneResourceManager_cl::GlobalManager().SetZones({});
    VTerrainManager::GlobalManager().m_Terrains.clear();
    GameWorldManager::GetInstance().ResetWorldData();
    if (initialised) Vision::InitWorld();

    handler->PlayMoverSound(Request("Env/Wind", 4));
    // The journal already holds the think step's stop, so the removal is measured as a difference
    // from this count.
    const std::size_t stopsBefore = Count(VFmodJournalEntry::Stop);
    VisGame_cl::RemoveEntity(mover);
    EXPECT_EQ(mover->GetEffectHandler(), nullptr);
    EXPECT_EQ(Count(VFmodJournalEntry::Stop), stopsBefore + 1);
    // Nothing of the gone handler is left on the callbacks.
    Vision::Callbacks().OnWorldDeInit.TriggerCallbacks();
}

// ---- Sound events of the action queue -------------------------------------

void PushText(tagACTION_BUFFER& entry, const char* text) {
    // A 16-bit length, then the characters without a terminator: "Effect/Loop" takes 2 + 11 bytes,
    // and an empty text just its zero length.
    entry.PushShort(static_cast<std::int16_t>(std::strlen(text)));
    for (const char* c = text; *c; ++c) entry.PushByte(static_cast<std::uint8_t>(*c));
}

// A payload sound event: skill, project, event, bone, parameter list, play
// mode, option byte, value, an unused float and the stop flag.
tagACTION_BUFFER PayloadSound(const char* params, int mode, std::uint8_t option, float value, std::uint8_t stop) {
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = 7;
    entry.PushInt(0);
    PushText(entry, "Sounds/Other");
    PushText(entry, "Effect/Loop");
    PushText(entry, "Bip01 R Hand");
    PushText(entry, params);
    entry.PushInt(mode);
    entry.PushByte(option);
    entry.PushFloat(value);
    // No expected record contains 9, so a reader that took this float for the fade or the window
    // would fail the cases.
    entry.PushFloat(9.0f);
    entry.PushByte(stop);
    entry.wCursor = 0;
    return entry;
}

class SoundEvents : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        V_REGISTER_CLASS(CMoverEx);
        mover = static_cast<CMoverEx*>(VisGame_cl::CreateEntity("CMoverEx", hkvVec3()));
        ASSERT_NE(mover, nullptr);
        handler = mover->GetEffectHandler();
        ASSERT_NE(handler, nullptr);
        // This name is the current animation that the tests below expect to find in a record's
        // slots.
        mover->ChangeSequence("Attack01");
    }
    // The mover goes first, while the media set-up that its handler's sounds depend on is still
    // there.
    void TearDown() override {
        VisGame_cl::RemoveEntity(mover);
        ActionTriggerTable::GetInstance().Clear();
        MediaTest::TearDown();
    }
    CMoverEx* mover = nullptr;
    CMoverEffectHandler_cl* handler = nullptr;
};

// One payload and the record expected from it. The mode is what the entry carries and stopKind
// what the record ends up with; mode 2 shows that they can differ.
struct SoundCase {
    const char* name;
    const char* params;
    int mode;
    bool moving;
    int stopKind;
    std::vector<std::string> anims;
    float fade, window;
};

class PayloadSounds : public SoundEvents, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(PayloadSounds, TheRequestTakesTheParametersModeAndCurrentAnimation) {
    const SoundCase& c = GetParam();
    if (c.moving) mover->SetStatus(1);
    tagACTION_BUFFER entry = PayloadSound(c.params, c.mode, 1, 0.25f, 1);
    EXPECT_TRUE(mover->ActionBufferProcess(entry));
    ASSERT_EQ(handler->GetRecordCount(), 1);
    const MoverSoundRecord& r = *handler->GetRecord(0);
    EXPECT_EQ(r.soundProject, "");  // read and not passed on
    EXPECT_EQ(r.eventName, "Effect/Loop");
    EXPECT_EQ(r.boneName, "Bip01 R Hand");
    EXPECT_EQ(std::vector<std::string>(r.animNames, r.animNames + 4), c.anims);
    EXPECT_EQ(r.stopKind, c.stopKind);
    EXPECT_TRUE(r.boundToAnimation);
    EXPECT_TRUE(r.keepWhenHidden);
    EXPECT_FLOAT_EQ(r.fadeOutTime, c.fade);
    EXPECT_FLOAT_EQ(r.checkWindow, c.window);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PayloadSounds,
    ::testing::Values(
        SoundCase{"tokens_fill_their_slots_and_the_animation_the_empty_fourth", "Run;;Walk", 0, false, 0,
                  {"Run", "", "Walk", "Attack01"}, 0.25f, 0.0f},
        SoundCase{"a_fourth_token_stays", "A;B;C;D;E", 1, false, 1, {"A", "B", "C", "D"}, 0.25f, 0.0f},
        SoundCase{"mode_0_without_tokens_on_a_moving_mover_fades_with_its_animation", "", 0, true, 0,
                  {"Attack01", "", "", ""}, 0.5f, 0.3f},
        SoundCase{"mode_2_takes_the_animation_first_and_becomes_0", "", 2, false, 0, {"Attack01", "", "", ""},
                  0.25f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundEvents, TheTriggersSoundNeedsItsPromotionLevel) {
    auto sound = [](int level) {
        return qmtest::MakeTrigger<SoundPlayTrigger>(0, 1, [level](auto& t) {
            std::snprintf(t.name1, sizeof t.name1, "%s", "Env/Wind");
            std::snprintf(t.name2, sizeof t.name2, "%s", "Effect/Hit");  // not read
            // The record shows where these land: value7 is the stop kind, value9 the fade-out
            // time. value11 is the promotion level required.
            t.value7 = 4, t.value8 = 0, t.value9 = 0.1f, t.value11 = level, t.value12 = 0;
        });
    };
    // The smart pointer keeps the trigger alive while the entry built on its raw pointer is
    // processed.
    VSmartPtr<ActionTrigger> promoted = sound(2);
    tagACTION_BUFFER entry = qmtest::EntryWith(7, promoted.GetPtr());
    entry.PushInt(0);
    entry.wCursor = 0;
    // The result is true although no sound comes of it, so only the record count tells the two
    // outcomes apart.
    EXPECT_TRUE(mover->ActionBufferProcess(entry));
    EXPECT_EQ(handler->GetRecordCount(), 0);  // a mover of promotion level 0

    VSmartPtr<ActionTrigger> plain = sound(0);
    entry = qmtest::EntryWith(7, plain.GetPtr());
    entry.PushInt(0);
    entry.wCursor = 0;
    EXPECT_TRUE(mover->ActionBufferProcess(entry));
    ASSERT_EQ(handler->GetRecordCount(), 1);
    const MoverSoundRecord& r = *handler->GetRecord(0);
    EXPECT_EQ(r.eventName, "Env/Wind");
    EXPECT_TRUE(r.boneName.empty());
    // With stop kind 4 and no tokens the animation goes to the fourth slot, unlike modes 0 and 2,
    // which use the first.
    EXPECT_EQ(std::vector<std::string>(r.animNames, r.animNames + 4),
              (std::vector<std::string>{"", "", "", "Attack01"}));
    EXPECT_EQ(r.stopKind, 4);
    EXPECT_FALSE(r.boundToAnimation);
    EXPECT_FLOAT_EQ(r.fadeOutTime, 0.1f);
}

TEST_F(SoundEvents, WithoutAHandlerOrWithAShortPayloadNothingPlays) {
    tagACTION_BUFFER entry = PayloadSound("", 0, 0, 0.0f, 0);
    // The skill takes 4 bytes and "Sounds/Other" 2 + 12, which makes 18. The event name's length
    // uses the last two, leaving no room for its characters.
    entry.wCapacity = 20;  // the payload runs out inside the event name
    EXPECT_TRUE(mover->ActionBufferProcess(entry));
    EXPECT_EQ(handler->GetRecordCount(), 0);

    // Constructed directly, not started by the engine, so it has no handler.
    CMoverEx bare;
    tagACTION_BUFFER other = PayloadSound("", 0, 0, 0.0f, 0);
    EXPECT_TRUE(bare.ActionBufferProcess(other));
    const std::uint16_t cursor = other.wCursor;
    // The cursor still at the front shows that the missing handler is noticed before the payload
    // is touched.
    EXPECT_EQ(cursor, 0);  // not read
}

}  // namespace
}  // namespace mediatest::mover_sound_wiring_test
