// The mover's sound events: one bound sound per animation, the stop kinds,
// fading, the check window, hiding, FMOD's finished and stolen callbacks,
// the world unload and the handler's destruction; the interface sounds.
#include <gtest/gtest.h>

#include "Combat/CMoverEffectHandler_cl.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CUISoundManager.h"
#include "Media/MediaTestSupport.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

namespace mediatest::mover_sound_test {
namespace {

// Plays sounds through a mover's effect handler and through the interface sound functions, and
// checks the outcome in the sound manager's journal. A request given to PlayMoverSound becomes a
// record with a started event; the tests then change the mover's animation, skill, visibility or
// position, and the next Update decides whether the record stays, fades or stops. The interface
// tests call static functions and read back which event path started and with which parameter
// value. The sound manager is global, so fixtures clear its journal after set-up and counts begin
// at zero.
VFmodManager& Fmod() { return VFmodManager::GlobalManager(); }

// The common starting point is a mover at (10, 20, 0) playing "Idle", with a registered handler
// that has no records. The handler works on a raw pointer to the mover, so the mover has to
// outlive it.
class MoverSounds : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        m_mover = new CMoverEx;
        m_mover->SetPosition(hkvVec3(10.0f, 20.0f, 0.0f));
        // A sequence is needed for the stop rules to run: Update leaves the sounds of a mover that
        // has neither a sequence nor an animation catalogue as they are.
        m_mover->ChangeSequence("Idle");
        m_handler = std::make_unique<CMoverEffectHandler_cl>(m_mover.GetPtr());
        m_handler->RegisterCallbacks();
        Fmod().ClearJournal();
    }
    void TearDown() override {
        // The handler can already be gone, because a test may destroy it to check what its end
        // does. Otherwise it is unregistered and destroyed before the mover it points to is
        // released.
        if (m_handler) m_handler->UnregisterCallbacks();
        m_handler.reset();
        m_mover = nullptr;
        MediaTest::TearDown();
    }
    // Builds a request for the main sound project. Names fill animNames from the front and the
    // rest keep their defaults, so a test that needs the fourth place sets the array itself.
    // Callers must not pass more names than the array holds.
    static MoverSoundRecord Request(const char* event = "Effect/Loop", int kind = 0,
                                    std::initializer_list<const char*> names = {}) {
        MoverSoundRecord request;
        request.soundProject = GameSoundSystem::kMainProject;
        request.eventName = event;
        request.stopKind = kind;
        int i = 0;
        for (const char* name : names) request.animNames[i++] = name;
        return request;
    }
    static std::size_t Count(VFmodJournalEntry::Op op) { return Fmod().GetJournal(op).size(); }

    VSmartPtr<CMoverEx> m_mover;
    std::unique_ptr<CMoverEffectHandler_cl> m_handler;
};

TEST_F(MoverSounds, OneBoundSoundPerAnimation) {
    // Kind 4 has no stop rule, so whatever happens to this record comes from its binding to the
    // animation.
    MoverSoundRecord bound = Request("Effect/Loop", 4);
    bound.boundToAnimation = true;
    m_mover->ChangeSequence("Attack1");
    m_handler->PlayMoverSound(bound);
    // The repeat falls in the same animation as the bound record, so it is dropped before an event
    // is started: one start and one record.
    m_handler->PlayMoverSound(bound);
    EXPECT_EQ(Count(VFmodJournalEntry::Start), 1u);
    ASSERT_EQ(m_handler->GetRecordCount(), 1);
    EXPECT_EQ(m_handler->GetRecord(0)->startAnimation, "Attack1");
    // FMOD finishes it: the bound record forgets its event and still blocks
    // a repeat during the same animation (compared without case).
    m_handler->GetRecord(0)->event->Stop(true);
    EXPECT_EQ(m_handler->GetRecordCount(), 1);
    // The pointer must be cleared when the event ends, since the record lives on without it and
    // would otherwise refer to a finished event.
    EXPECT_EQ(m_handler->GetRecord(0)->event, nullptr);
    m_mover->ChangeSequence("ATTACK1");
    m_handler->PlayMoverSound(bound);
    EXPECT_EQ(Count(VFmodJournalEntry::Start), 1u);
    // Another animation: the record goes at the next update and the sound
    // plays again.
    m_mover->ChangeSequence("Attack2");
    m_handler->Update(0.1f);
    EXPECT_EQ(m_handler->GetRecordCount(), 0);
    m_handler->PlayMoverSound(bound);
    EXPECT_EQ(Count(VFmodJournalEntry::Start), 2u);
}

TEST_F(MoverSounds, RefusedRequestsLeaveNoRecord) {
    m_handler->PlayMoverSound(Request("X"));
    m_handler->PlayMoverSound(Request(""));
    m_handler->PlayMoverSound(Request("Effect/Unknown"));
    EXPECT_EQ(m_handler->GetRecordCount(), 0);
    // The default request names an event that plays in the other tests, so the missing mover is
    // the one reason for this refusal.
    CMoverEffectHandler_cl orphan(nullptr);
    orphan.PlayMoverSound(Request());
    EXPECT_EQ(orphan.GetRecordCount(), 0);
    EXPECT_EQ(Count(VFmodJournalEntry::Start), 0u);
}

TEST_F(MoverSounds, WithoutAnimationNamesKindsBecomeNeverOrFollowTheSkill) {
    // The skill row is set before the sounds are played because the record stores the row current
    // at that moment, here 7, and later compares against it.
    m_mover->SetCurSkillRow(7);
    m_handler->PlayMoverSound(Request("Effect/Loop", 1));
    m_handler->PlayMoverSound(Request("Env/Wind", 5));
    // Kind 3 keeps its kind even without names, unlike kinds 1 and 5 in the two requests before
    // it.
    m_handler->PlayMoverSound(Request("Effect/Hit", 3));
    EXPECT_EQ(m_handler->GetRecord(0)->stopKind, CMoverEffectHandler_cl::kNever);
    EXPECT_EQ(m_handler->GetRecord(1)->stopKind, CMoverEffectHandler_cl::kStopOnSkillChange);
    EXPECT_EQ(m_handler->GetRecord(1)->skillIndex, 7);
    EXPECT_EQ(m_handler->GetRecord(2)->stopKind, CMoverEffectHandler_cl::kStopAnimAndStatus);
    // The skill row is still 7, so the record that follows the skill must survive this update
    // along with the other two.
    m_handler->Update(0.1f);
    EXPECT_EQ(m_handler->GetRecordCount(), 3);
    // Row 8 differs from the stored 7. The next update drops the wind sound, and the two records
    // whose kinds do not look at the skill remain.
    m_mover->SetCurSkillRow(8);
    m_handler->Update(0.1f);
    ASSERT_EQ(m_handler->GetRecordCount(), 2);
    EXPECT_EQ(Fmod().GetJournal(VFmodJournalEntry::Stop).back().name, "Env/Wind");
}

// One row of the stop table: a request, one change to the mover, and whether the next update must
// end the sound. The names go into the request's animation slots in order, and an empty string
// leaves its slot blank.
struct StopCase {
    const char* name;
    int kind;
    std::vector<const char*> names;
    const char* animation;  // the animation the mover changes to
    bool hide;
    bool keepWhenHidden;
    bool stops;
};

// Joins the mover set-up with the table, so each row runs on a fresh mover and handler.
class StopRules : public MoverSounds, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopRules, TheKindsRuleAndTheVisibilityRule) {
    const StopCase& c = GetParam();
    MoverSoundRecord request = Request("Effect/Loop", c.kind);
    for (std::size_t i = 0; i < c.names.size(); ++i) request.animNames[i] = c.names[i];
    request.keepWhenHidden = c.keepWhenHidden;
    // The status is set before the sound starts and does not change afterwards, so the rows of
    // kind 3 are decided by the animation or by hiding.
    m_mover->SetStatus(1);
    m_handler->PlayMoverSound(request);
    // Playing does not apply the stop rule. A request whose names do not fit the current animation
    // still gets its record, and the rule is first applied by Update.
    ASSERT_EQ(m_handler->GetRecordCount(), 1);
    m_mover->ChangeSequence(c.animation);
    // An empty visibility mask hides the mover. Unless the request is kept when hidden or has kind
    // 4, this stops the sound even if its animation rule would let it play on.
    if (c.hide) m_mover->SetVisibleBitmask(0);
    m_handler->Update(0.1f);
    EXPECT_EQ(m_handler->GetRecordCount(), c.stops ? 0 : 1);
    // A stopped sound must show both effects: its record is gone and the journal has exactly one
    // stop. Forgetting the record without stopping the event would fail here.
    EXPECT_EQ(Count(VFmodJournalEntry::Stop), c.stops ? 1u : 0u);
}

// Kind 0 stops when the animation matches none of its names, and its fourth name counts. Kind 1
// stops on a match with one of its first three names. Kind 2 reacts to hiding alone, kind 3 looks
// at the fourth name, and kind 4 ignores even hiding. In the hidden rows the animation by itself
// would not stop the sound, so the result comes from visibility.
INSTANTIATE_TEST_SUITE_P(
    MoverSounds, StopRules,
    ::testing::Values(
        StopCase{"off_animations_stays", 0, {"Idle", "", "", "Run"}, "Run", false, false, false},
        StopCase{"off_animations_stops", 0, {"Idle"}, "Walk", false, false, true},
        StopCase{"off_animations_case_matters", 0, {"Idle"}, "idle", false, false, true},
        StopCase{"on_animations_stops", 1, {"Hit", "Down", "Die"}, "Down", false, false, true},
        StopCase{"on_animations_fourth_not_compared", 1, {"Hit", "", "", "Run"}, "Run", false, false, false},
        StopCase{"hidden_only_visible", 2, {"Hit"}, "Hit", false, false, false},
        StopCase{"anim_and_status_stops", 3, {"", "", "", "Idle"}, "Walk", false, false, true},
        StopCase{"anim_and_status_same", 3, {"", "", "", "Walk"}, "Walk", false, false, false},
        StopCase{"never", 4, {"Idle"}, "Walk", true, false, false},
        StopCase{"hidden_off_animations", 0, {"Idle"}, "Idle", true, false, true},
        StopCase{"hidden_on_animations", 1, {"Hit"}, "Idle", true, false, true},
        StopCase{"hidden_hidden_only", 2, {"Hit"}, "Idle", true, false, true},
        StopCase{"hidden_anim_and_status", 3, {"", "", "", "Idle"}, "Idle", true, false, true},
        StopCase{"hidden_kept", 2, {"Hit"}, "Idle", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverSounds, FadingStopsAfterTheFadeTimeWithTheVolumeFallingLinearly) {
    MoverSoundRecord request = Request("Effect/Loop", 0, {"Idle"});
    request.fadeOutTime = 0.5f;
    m_handler->PlayMoverSound(request);
    VFmodEvent* event = m_handler->GetRecord(0)->event;
    // The fade must start from the event's current volume and not from 1, which is why a value of
    // 0.8 is set before the rule takes hold.
    event->SetProgramVolume(0.8f);
    m_mover->ChangeSequence("Run");
    m_handler->Update(0.1f);  // the rule holds: the fade starts at 0.01
    EXPECT_FLOAT_EQ(m_handler->GetRecord(0)->fadeTimer, 0.01f);
    EXPECT_FLOAT_EQ(m_handler->GetRecord(0)->fadeStartVolume, 0.8f);
    // The timer goes from 0.01 to 0.25, half of the 0.5 s fade, so half of the starting volume is
    // left: 0.8 * 0.5 = 0.4.
    m_handler->Update(0.24f);
    EXPECT_NEAR(event->GetProgramVolume(), 0.4f, 1e-5f);
    EXPECT_EQ(Count(VFmodJournalEntry::Stop), 0u);
    // The timer reaches 0.5, the full fade time. The event is stopped now and its record removed,
    // not earlier while the volume was still falling.
    m_handler->Update(0.25f);
    EXPECT_EQ(m_handler->GetRecordCount(), 0);
    ASSERT_EQ(Count(VFmodJournalEntry::Stop), 1u);
    EXPECT_EQ(Fmod().GetJournal(VFmodJournalEntry::Stop)[0].flags, 1);  // immediate
}

TEST_F(MoverSounds, TheCheckWindowTurnsTheKindToNever) {
    MoverSoundRecord request = Request("Effect/Loop", 0, {"Idle"});
    request.checkWindow = 0.3f;
    m_handler->PlayMoverSound(request);
    // 0.2 s of the 0.3 s window have passed, so the kind is still 0 and its rule still in force.
    // The second 0.2 s go past the end, and the window is left at exactly zero rather than below
    // it.
    m_handler->Update(0.2f);
    EXPECT_EQ(m_handler->GetRecord(0)->stopKind, 0);
    m_handler->Update(0.2f);
    EXPECT_EQ(m_handler->GetRecord(0)->stopKind, CMoverEffectHandler_cl::kNever);
    EXPECT_FLOAT_EQ(m_handler->GetRecord(0)->checkWindow, 0.0f);
    // Leaving "Idle" would stop a sound of kind 0. The record stays because the window ran out
    // before the animation changed.
    m_mover->ChangeSequence("Run");
    m_handler->Update(0.1f);
    EXPECT_EQ(m_handler->GetRecordCount(), 1);
}

TEST_F(MoverSounds, EventsFollowTheMoverOrStartAtTheBone) {
    // Gives the named bone a place 30 units above the mover, so the start position becomes (10,
    // 20, 0) + (0, 0, 30) = (10, 20, 30).
    m_mover->RegisterHitCollision("Bip01 Hand", 5.0f, 1, hkvVec3(0.0f, 0.0f, 30.0f));
    MoverSoundRecord request = Request("Effect/Loop", 4);
    request.boneName = "Bip01 Hand";
    m_handler->PlayMoverSound(request);
    EXPECT_EQ(Fmod().GetJournal(VFmodJournalEntry::Start).back().position, hkvVec3(10.0f, 20.0f, 30.0f));
    m_mover->SetPosition(hkvVec3(50.0f, 60.0f, 0.0f));
    // The bone counts for the start alone. After an update the event sits at the mover's own
    // position, with z back at 0 instead of 30.
    m_handler->Update(0.1f);
    EXPECT_EQ(m_handler->GetRecord(0)->event->GetPosition(), hkvVec3(50.0f, 60.0f, 0.0f));
}

TEST_F(MoverSounds, AMoverWithoutAnimationControlIsNotUpdated) {
    // A mover that has neither an animation catalogue nor a sequence: its
    // sounds are left as they are (not moved, no stop rule applied).
    VSmartPtr<CMoverEx> bare = new CMoverEx;
    // Declared after the mover, so it is destroyed before it. This handler is separate from the
    // fixture's and is updated by hand.
    CMoverEffectHandler_cl handler(bare.GetPtr());
    handler.PlayMoverSound(Request("Effect/Loop", 0, {"Attack1"}));
    ASSERT_EQ(handler.GetRecordCount(), 1);
    // The sound was started while the mover stood at the origin. If the update followed the mover,
    // the event would be at (5, 5, 0) instead of still at zero.
    bare->SetPosition(hkvVec3(5.0f, 5.0f, 0.0f));
    handler.Update(0.1f);
    ASSERT_EQ(handler.GetRecordCount(), 1) << "kind 0 off its animations would stop";
    EXPECT_TRUE(handler.GetRecord(0)->event->GetPosition().isZero());
    // With a sequence the rule applies.
    bare->ChangeSequence("Idle");
    handler.Update(0.1f);
    EXPECT_EQ(handler.GetRecordCount(), 0);
}

TEST_F(MoverSounds, AMotionsSequenceIsTheCurrentAnimation) {
    // A motion plays its sequence by key: its catalogue name is what the
    // stop rules compare.
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_TRUE(set->RegisterAnimInfo(300, 1, 0, "Attack1", 0, 1.0f));
    m_mover->GetAnimEntity().SetAnimationSet(set);
    // The sequence is chosen by key 300, not by name. The record survives the first update only if
    // that key is resolved to "Attack1" through the catalogue.
    m_mover->ChangeSequence(-1, 300, true, true);
    m_handler->PlayMoverSound(Request("Effect/Loop", 0, {"Attack1"}));
    m_handler->Update(0.1f);
    EXPECT_EQ(m_handler->GetRecordCount(), 1);
    m_mover->ChangeSequence("Idle");
    m_handler->Update(0.1f);
    EXPECT_EQ(m_handler->GetRecordCount(), 0);
}

TEST_F(MoverSounds, StolenUnboundSoundsAreForgottenWorldUnloadForgetsAllDestructionStops) {
    m_handler->PlayMoverSound(Request("Effect/Loop", 4));
    m_handler->PlayMoverSound(Request("Env/Wind", 4));
    m_handler->PlayMoverSound(Request("Effect/Hit", 4));
    Fmod().RaiseEventCallback(m_handler->GetRecord(0)->event, VFMOD_EVENTCALLBACK_STOLEN);
    // The stolen event's record has been removed and the others moved up, so index 0 is now the
    // wind sound. A started callback for it must not remove anything, which leaves two records.
    Fmod().RaiseEventCallback(m_handler->GetRecord(0)->event, VFMOD_EVENTCALLBACK_STARTED);
    ASSERT_EQ(m_handler->GetRecordCount(), 2);
    EXPECT_EQ(m_handler->GetRecord(0)->eventName, "Env/Wind");
    // The handler's destruction stops what it keeps.
    m_handler->UnregisterCallbacks();
    // Two records are left at this point, and the destructor stops both. The stolen event is no
    // longer recorded, so it adds no stop of its own.
    m_handler.reset();
    EXPECT_EQ(Count(VFmodJournalEntry::Stop), 2u);

    m_handler = std::make_unique<CMoverEffectHandler_cl>(m_mover.GetPtr());
    m_handler->RegisterCallbacks();
    m_handler->PlayMoverSound(Request("Effect/Loop", 4));
    // The new handler hears of the unload through the callbacks it registered. The journal was not
    // cleared, so an unchanged count of 2 shows that this sound was dropped without a stop.
    Vision::Callbacks().OnWorldDeInit.TriggerCallbacks();
    EXPECT_EQ(m_handler->GetRecordCount(), 0);
    EXPECT_EQ(Count(VFmodJournalEntry::Stop), 2u);  // forgotten, not stopped
}

// At shutdown the sound system releases its events before the movers go:
// the handler's end then stops only what the sound system still holds.
TEST_F(MoverSounds, TheHandlersEndStopsOnlyTheEventsTheSoundSystemStillHolds) {
    m_handler->PlayMoverSound(Request("Effect/Loop", 4));
    m_handler->PlayMoverSound(Request("Env/Wind", 0));
    ASSERT_EQ(m_handler->GetRecordCount(), 2);
    // Empties the sound manager while both records still hold pointers to its events. The
    // destructor must check with the manager before it stops an event, or it would use one that no
    // longer exists.
    Fmod().Events().Clear();
    ASSERT_EQ(Fmod().Events().Count(), 0);
    m_handler->UnregisterCallbacks();
    // This leaves the handler null, which teardown allows for.
    m_handler.reset();
    EXPECT_EQ(Count(VFmodJournalEntry::Stop), 0u);
}

// --- Interface sounds

struct UISoundCase {
    const char* name;
    void (*play)(const char*, int);
    const char* sound;
    const char* path;  // null: nothing plays
};

class UISounds : public MediaTest, public ::testing::WithParamInterface<UISoundCase> {};

TEST_P(UISounds, FolderByOperation) {
    const UISoundCase& c = GetParam();
    // Writes a project with events under the different folders, each with the Mat_Act parameter.
    // It includes Common/item/0, so the item named "0" is refused because of its name and not
    // because its event is missing.
    WriteRootFile("Sounds/QM_Project.sndproj",
                  std::string(kMainProjectText) +
                      "event UI/Act/Broach_Window_Loop category=SFX length=5 loop=1 params=Mat_Act\n"
                      "event UI/in/System_Popup category=SFX length=1 params=Mat_Act\n"
                      "event Common/item/Potion category=SFX length=1 params=Mat_Act\n"
                      "event Common/item/0 category=SFX length=1 params=Mat_Act\n"
                      "event UI/PVP_sys/Win category=SFX length=1 params=Mat_Act\n"
                      "event UI/Button/Window_Normal category=SFX length=1 params=Mat_Act\n"
                      "event Effect/Plain category=SFX length=1 params=Mat_Act\n");
    Fmod().ClearJournal();
    // The mode 4 is expected to arrive as the parameter value 4.0 on the event that starts.
    c.play(c.sound, 4);
    const auto starts = Fmod().GetJournal(VFmodJournalEntry::Start);
    // With no path expected, the test ends here, since the checks below need a start and a
    // parameter entry to look at.
    if (!c.path) {
        EXPECT_TRUE(starts.empty());
        return;
    }
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].name, c.path);
    const auto params = Fmod().GetJournal(VFmodJournalEntry::Parameter);
    ASSERT_FALSE(params.empty());
    EXPECT_EQ(params[0].param, "Mat_Act");
    EXPECT_FLOAT_EQ(params[0].value, 4.0f);
}

// The short name is joined to the folder of the function called, as in "Potion" to
// "Common/item/Potion". PlaySound adds no folder and takes the full path.
INSTANTIATE_TEST_SUITE_P(
    UISounds, UISounds,
    ::testing::Values(UISoundCase{"button", CUISoundManager::PlayButtonSound, "Window_Normal", "UI/Button/Window_Normal"},
                      UISoundCase{"act", CUISoundManager::PlayActSound, "Broach_Window_Loop", "UI/Act/Broach_Window_Loop"},
                      UISoundCase{"in", CUISoundManager::PlayInSound, "System_Popup", "UI/in/System_Popup"},
                      UISoundCase{"item", CUISoundManager::PlayItemSound, "Potion", "Common/item/Potion"},
                      UISoundCase{"item_zero", CUISoundManager::PlayItemSound, "0", nullptr},
                      UISoundCase{"pvp", CUISoundManager::PlayPvpSound, "Win", "UI/PVP_sys/Win"},
                      UISoundCase{"full_path", CUISoundManager::PlaySound, "Effect/Plain", "Effect/Plain"},
                      UISoundCase{"empty", CUISoundManager::PlayButtonSound, "", nullptr},
                      UISoundCase{"null", CUISoundManager::PlayInSound, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class UISoundModes : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        WriteRootFile("Sounds/QM_Project.sndproj",
                      std::string(kMainProjectText) +
                          "event UI/Act/Broach_Window_Loop category=SFX length=5 loop=1 params=Mat_Act\n"
                          "event UI/Button/Window_Normal category=SFX length=1 params=Mat_Act\n");
        Fmod().ClearJournal();
    }
};

TEST_F(UISoundModes, AWindowOpensWithMode2AndClosesWithMode3) {
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    const auto params = Fmod().GetJournal(VFmodJournalEntry::Parameter);
    // Collects the parameter values in journal order, so the comparison checks the sequence 2 then
    // 3 as well as the values themselves.
    std::vector<float> modes;
    for (const auto& p : params)
        if (p.param == "Mat_Act") modes.push_back(p.value);
    EXPECT_EQ(modes, (std::vector<float>{2.0f, 3.0f}));
}

TEST_F(UISoundModes, Mode5RestartsTheLoopMode4PlaysAlongside) {
    // Finished instances are what the stops end (the journal's Finish).
    auto finished = [] { return Fmod().GetJournal(VFmodJournalEntry::Finish).size(); };
    // Two calls with mode 4 give two running instances of the loop. Neither ends the other, so
    // there are two starts and nothing finished.
    CUISoundManager::PlayActSound("Broach_Window_Loop", 4);
    CUISoundManager::PlayActSound("Broach_Window_Loop", 4);
    EXPECT_EQ(finished(), 0u);
    // Mode 5 first ends the running instances of this sound, both of them, and then starts a new
    // one: two finished and three started in total.
    CUISoundManager::PlayActSound("Broach_Window_Loop", 5);
    EXPECT_EQ(finished(), 2u);
    EXPECT_EQ(Fmod().GetJournal(VFmodJournalEntry::Start).size(), 3u);
    // Stop by category; outside 1..6 nothing stops.
    CUISoundManager::StopSound("Broach_Window_Loop", 7);
    // The category picks the folder to look in. The loop was started as an act sound, so stopping
    // it as a button sound finds nothing and the count stays at 2.
    CUISoundManager::StopSound("Broach_Window_Loop", CUISoundManager::kButton);
    EXPECT_EQ(finished(), 2u);
    // With the matching category, the one instance left from the restart ends, which brings the
    // finished count to 3.
    CUISoundManager::StopSound("Broach_Window_Loop", CUISoundManager::kAct);
    EXPECT_EQ(finished(), 3u);
}

}  // namespace
}  // namespace mediatest::mover_sound_test
