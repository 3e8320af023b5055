// The head-up display's own-state panel: its life cycle, the two call paths
// (deferred calls wait behind pending orders until "HpState" is bound, bound
// only calls are dropped), the per-frame setters that send only changes, the
// low-HP blur and exhaustion sound, the class gauge calls, the party-leave
// button, the experience text and the crosshair types.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VInputManager.h"
#include "Engine/VisFile.h"
#include "GamePlugin/CDebugLog.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/GamePlugin.h"
#include "GameObject/Monster/CMonster.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CParty.h"
#include "Sound/VFmodManager.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "System/GameSoundSystem.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceUpdater.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformValue.h"

namespace hud_own_state_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// Each test starts from a fresh journal with neither "HpState" nor "CrossHair" bound by the
// fixture. A test picks the moment of binding itself, since that decides whether a HUD call is
// sent, held back or dropped.
class HudOwnState : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        m_movie = MakeMovie("GUI\\hud.gfx");
        m_root = UiMovie::Root(m_movie);
        ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);
        // The cast gives null both for an empty slot and for a dialog of another type at this
        // index, so the check below covers either case.
        hud = dynamic_cast<HeadUpDisplay_cl*>(GetInGamePanel()->GetDialog(InGamePanel_cl::kHeadUpDisplayIndex));
        ASSERT_NE(hud, nullptr);
        // The switch is static and outlives the HUD object. It is turned off here and again in
        // TearDown, so a test that turns it on does not change the next one.
        HeadUpDisplay_cl::SetLowHpBlurSwitch(false);
        // Showing the panel may already have written to the journal; the tests are to see the
        // calls they make themselves.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        HeadUpDisplay_cl::SetLowHpBlurSwitch(false);
        UIManagerTest::TearDown();
    }
    // Binding makes the clip reachable for the HUD but does not send what is already waiting. That
    // takes an Update() of the panel's updater, as the deferred-call test shows.
    void BindHpState() {
        ScaleformListener_cl::BindMovieValue(hud, "HpState", UiMovie::AddClip(m_root, "HpState"));
    }
    void BindCrossHair() {
        ScaleformListener_cl::BindMovieValue(hud, "CrossHair", UiMovie::AddClip(m_root, "CrossHair"));
    }
    // This is the in-game panel's updater, not one of the HUD's own: the HUD's deferred calls are
    // counted and run there.
    static VUserInterfaceUpdater& Updater() { return *GetInGamePanel()->GetUpdater(); }
    static std::vector<std::string> Invokes() { return UiMovie::JournalLines({EntryKind::Invoke}); }
    // Reading also empties the whole journal, not just the invokes, so an expectation built on
    // this covers what happened since the last take. Use Invokes() where the lines are needed
    // again.
    static std::vector<std::string> TakeInvokes() {
        std::vector<std::string> lines = Invokes();
        UiMovie::ClearJournal();
        return lines;
    }

    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
    HeadUpDisplay_cl* hud = nullptr;
};

TEST_F(HudOwnState, CreateStartsTheLastValuesAndJoinsTheFrameCallback) {
    EXPECT_STREQ(hud->GetRootValueName(), "HUDThis");
    EXPECT_TRUE(hud->IsOnFrameCallback());
    EXPECT_TRUE(hud->AreCallbacksRegistered());
    EXPECT_EQ(hud->GetCrossHairType(), -1);
    EXPECT_EQ(hud->GetBaseCrossHairType(), 0);
    EXPECT_EQ(hud->GetCrossHairOverride(), 0);
    // The first value of each kind is sent: the last ones start at -1.
    BindHpState();
    hud->SetHp(0, 0);
    EXPECT_EQ(TakeInvokes(), std::vector<std::string>{"Invoke hud/HpState.SetHp(0, 0)"});
    // The movie's speech-bubble removal reaches the HUD by its name.
    Fire(m_movie, "onSpeechBubbleRemove", {Value(41.0)});
    // The movie hands over a floating-point number, 41.0, and the HUD keeps it as the unsigned id
    // 41. The ids collect in a list until UpdateMonsterTargets() uses them up.
    EXPECT_EQ(hud->GetSpeechBubbleRemovals(), std::vector<std::uint32_t>{41u});
    hud->UpdateMonsterTargets();
    EXPECT_TRUE(hud->GetSpeechBubbleRemovals().empty());

    // Destroy and Create work as a pair on the same object: the HUD leaves the frame callback and
    // joins it again. The HUD is left created for the fixture's TearDown.
    hud->Destroy();
    EXPECT_FALSE(hud->IsOnFrameCallback());
    hud->Create();
    EXPECT_TRUE(hud->IsOnFrameCallback());
}

TEST_F(HudOwnState, UnloadingErasesTheNamesAndDropsTheTargetLayer) {
    Value layer = UiMovie::AddClip(m_root, "m_mcMonsterTargetDisplayLayer");
    // The layer is a member of the in-game panel's root value.
    VSmartPtr<VScaleformValue> panelRoot = GetInGamePanel()->GetRootValue();
    // The macro returns from the test on an empty root, before the pointer is used on the next
    // line.
    ASSERT_TRUE(panelRoot);
    panelRoot->GetGFxValue().SetMember("m_mcMonsterTargetDisplayLayer", layer);
    // OnLoad() looks the layer up, so the member has to be set on the panel's root before this
    // call.
    hud->OnLoad();
    EXPECT_TRUE(hud->GetTargetLayer().IsDisplayObject());
    hud->OnUnload();
    EXPECT_TRUE(hud->GetTargetLayer().IsUndefined());
    EXPECT_FALSE(hud->AreCallbacksRegistered());
    // The names are gone: the movie's removal call reaches nobody.
    Fire(m_movie, "onSpeechBubbleRemove", {Value(7.0)});
    EXPECT_TRUE(hud->GetSpeechBubbleRemovals().empty());
    // Registering again proves that the empty list above came from the erased name and not from a
    // movie call that could not arrive at all.
    hud->RegisterCallbacks();
    Fire(m_movie, "onSpeechBubbleRemove", {Value(7.0)});
    EXPECT_EQ(hud->GetSpeechBubbleRemovals(), std::vector<std::uint32_t>{7u});
}

TEST_F(HudOwnState, DeferredCallsWaitInOrderAndBoundOnlyCallsAreDropped) {
    hud->SetHp(500, 1000);
    BindHpState();  // bound in between: the pending order still holds the next call
    // "HpState" is bound by now, yet SetLeader must not go out at once: it would overtake the
    // SetHp that is still waiting. Both therefore wait, giving two orders, and Update() sends them
    // in the order they were made.
    hud->SetLeader(true);
    EXPECT_TRUE(Invokes().empty());
    EXPECT_EQ(Updater().GetOrderCount(), 2);
    Updater().Update();
    EXPECT_EQ(TakeInvokes(), (std::vector<std::string>{"Invoke hud/HpState.SetHp(500, 1000)",
                                                       "Invoke hud/HpState.SetLeader(1)"}));
    EXPECT_FALSE(Updater().HasPendingOrders());
}

// A value that keeps changing while "HpState" never binds waits as one
// order: the queue stays bounded and the movie gets the last value.
TEST_F(HudOwnState, AnUnboundPanelKeepsOneOrderPerSetter) {
    // The 500 values all differ, so the filter for unchanged values holds none of them back. Each
    // call replaces the waiting SetHp order instead of adding one. With SetLeader that makes 2
    // orders, and 500 of 1000 is the pair that arrives.
    for (std::uint32_t hp = 1; hp <= 500; ++hp) hud->SetHp(hp, 1000);
    hud->SetLeader(true);
    EXPECT_EQ(Updater().GetOrderCount(), 2);
    BindHpState();
    Updater().Update();
    EXPECT_EQ(TakeInvokes(), (std::vector<std::string>{"Invoke hud/HpState.SetHp(500, 1000)",
                                                       "Invoke hud/HpState.SetLeader(1)"}));
}

TEST_F(HudOwnState, BeforeBindingTheCharacterFrameAndTheCrossHairTypeAreDroppedButItsVisibilityWaits) {
    hud->SetMyCharacter(1, 0, 2, 0, L"Aldra");
    hud->SetCrossHairType(0);
    hud->SetCrossHairVisible(false);
    // Three calls were made without a binding and one order is left, the one for the visibility.
    // The other two are gone for good, and binding later does not bring them back.
    EXPECT_EQ(Updater().GetOrderCount(), 1);
    BindHpState();
    BindCrossHair();
    // Cleared after the binding and before Update(), so the lines read below come from the waiting
    // order.
    UiMovie::ClearJournal();
    Updater().Update();
    // Visibility is set through the clip's display info and not through a movie function, so there
    // is no invoke to find. The search below goes through the journal of all entry kinds.
    EXPECT_TRUE(Invokes().empty());
    std::string journal;
    for (const std::string& line : UiMovie::JournalLines()) journal += line + "\n";
    EXPECT_NE(journal.find("SetDisplayInfo hud/CrossHair visible=false"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("SetMyCharacter"), std::string::npos);
    EXPECT_EQ(journal.find("SetCrossHairType"), std::string::npos);
}

TEST_F(HudOwnState, TheCharacterFrameCarriesThePortraitTheLevelTextAndTheName) {
    // Row 728 holds the pattern for the level text. The level 12 passed below takes the place of
    // {0} and gives "Lv.12".
    qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(728, L"Lv.{0}")});
    BindHpState();
    UiMovie::ClearJournal();
    hud->SetMyCharacter(1, 0, 12, 0, L"Aldra");
    const std::vector<std::string> lines = TakeInvokes();
    ASSERT_EQ(lines.size(), 1u);
    // The start and the end of the call are checked separately; the arguments between them, which
    // carry the portrait, are left open.
    EXPECT_NE(lines[0].find("Invoke hud/HpState.SetMyCharacter("), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("L\"Lv.12\", L\"Aldra\""), std::string::npos) << lines[0];
    // The table is shared by the whole program, so it is emptied again and later tests do not find
    // this row.
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

TEST_F(HudOwnState, OneHpPairTwiceSendsOnce) {
    BindHpState();
    UiMovie::ClearJournal();
    hud->SetHp(800, 1000);
    hud->SetHp(800, 1000);
    // The two numbers are compared as a pair: the HP is still 800, but the new maximum alone is
    // enough to send both.
    hud->SetHp(800, 1200);
    EXPECT_EQ(TakeInvokes(), (std::vector<std::string>{"Invoke hud/HpState.SetHp(800, 1000)",
                                                       "Invoke hud/HpState.SetHp(800, 1200)"}));
}

// The exhaustion sound needs its project: a root of the test's own.
class HudLowHp : public HudOwnState {
protected:
    // The project file must be on disk before its directory is added, and both sound managers are
    // reset so that no events or journal entries of an earlier test count here. "HpState" is bound
    // from the start, as these tests are about what SetHp sets off and not about waiting.
    void SetUp() override {
        HudOwnState::SetUp();
        std::filesystem::create_directories(m_root_dir / "Sounds");
        qmtest::WriteFile(m_root_dir / "Sounds/QM_Project.sndproj",
                          "event Common/PC_HP_Exhaustion category=SFX length=2 loop=1\n"
                          "event UI/Act/Interaction_Gage_Start category=SFX length=5\n"
                          "event UI/Act/Interaction_Gage_End category=SFX length=1\n");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_root_dir.path().c_str()));
        VFmodManager::GlobalManager().ResetForTests();
        GameSoundSystem::GetInstance().ResetForTests();
        VGamePlugInSceneManager::GetInstance().ShowCriticalShotedBlur(0, 0);
        BindHpState();
        UiMovie::ClearJournal();
    }
    // Sound is shut down and reset while the data directory is still registered, then the
    // directory and the blur go. The base fixture comes last, the reverse of SetUp.
    void TearDown() override {
        GameSoundSystem::GetInstance().Shutdown();
        GameSoundSystem::GetInstance().ResetForTests();
        VFmodManager::GlobalManager().ResetForTests();
        VisFile_cl::RemoveDataDirectory(m_root_dir.path().c_str());
        VGamePlugInSceneManager::GetInstance().ShowCriticalShotedBlur(0, 0);
        HudOwnState::TearDown();
    }
    // Blur and sound are read from the shared managers that the HUD drives, not from a flag in the
    // HUD.
    static bool BlurShown() { return VGamePlugInSceneManager::GetInstance().IsCriticalShotedBlurShown(); }
    static bool SoundHeld() { return GameSoundSystem::GetInstance().GetExhaustionEvent() != nullptr; }

    // The directory of the sound project on disk; it has nothing to do with the inherited m_root,
    // which is the movie's root value.
    qmtest::TempDir m_root_dir;
};

TEST_F(HudLowHp, ThirtyFivePercentStartsTheBlurAndTheSoundAndMoreStopsThem) {
    qmtest::ScopedLocalPlayer me;
    HeadUpDisplay_cl::SetLowHpBlurSwitch(true);
    // The limit itself counts as low: 350 of 1000 is exactly 35 percent and starts both effects.
    // 351 is 35.1 percent and ends both, without any further call.
    hud->SetHp(350, 1000);
    EXPECT_TRUE(BlurShown());
    EXPECT_TRUE(SoundHeld());
    hud->SetHp(351, 1000);
    EXPECT_FALSE(BlurShown());
    EXPECT_FALSE(SoundHeld());
}

// The frame step reads the player's 64-bit HP: a full HP above 2^31 - 1 is
// full (no blur, no exhaustion sound); a low one beyond that range still is low.
TEST_F(HudLowHp, TheFrameStepReadsHpAboveTheSignedRangeAsItIs) {
    qmtest::ScopedLocalPlayer me;
    HeadUpDisplay_cl::SetLowHpBlurSwitch(true);
    struct Case {
        const char* name;
        std::int64_t hp, maxHp;
        const char* sent;
        bool low;
    };
    // In a signed 32-bit number 3000000000 would turn into -1294967296 and look low. 1000000000 of
    // 3000000000 is 33.3 percent, below the limit of 35. 5000000000 is held at the largest
    // unsigned value, 4294967295; cut to 32 bits it would be 705032704. The low case stands
    // between two full ones, so the effects must also go on and off again.
    const Case cases[] = {
        {"full above 2^31", 3000000000LL, 3000000000LL, "Invoke hud/HpState.SetHp(3000000000, 3000000000)", false},
        {"a third above 2^31", 1000000000LL, 3000000000LL, "Invoke hud/HpState.SetHp(1000000000, 3000000000)", true},
        {"above 2^32: the top", 5000000000LL, 5000000000LL, "Invoke hud/HpState.SetHp(4294967295, 4294967295)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->SetMaxHP(c.maxHp);
        me->SetHP(c.hp);
        UiMovie::ClearJournal();
        hud->RefreshOwnState();
        const std::vector<std::string> sent = Invokes();
        // Stops before sent[0] is read from an empty list. Only the first line is compared,
        // because the frame step may send other values after the HP.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], c.sent);
        EXPECT_EQ(BlurShown(), c.low);
        EXPECT_EQ(SoundHeld(), c.low);
    }
}

TEST_F(HudLowHp, NoBlurWithTheSwitchOffWhenDeadOrWithoutAMaximum) {
    struct Case {
        const char* name;
        bool blurSwitch;
        bool dead;
        std::uint32_t hp, maxHp;
    };
    // Each row takes away one condition. 100 of 1000 is 10 percent and would be low with the
    // switch on; 0 of 1000 is low but the player is dead; with a maximum of 0 there is no share to
    // work out.
    const Case cases[] = {
        {"switch off", false, false, 100, 1000},
        {"dead", true, true, 0, 1000},
        {"maximum 0", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player for each case, so that the dead state of one row does not carry into the
        // next.
        qmtest::ScopedLocalPlayer me;
        if (c.dead) me->SetStatus(CMoverEx::ST_DEAD);
        HeadUpDisplay_cl::SetLowHpBlurSwitch(c.blurSwitch);
        hud->SetHp(c.hp, c.maxHp);
        EXPECT_FALSE(BlurShown());
        EXPECT_FALSE(SoundHeld());
        hud->SetHp(0xFFFFu, 0xFFFFu);  // the next case's pair is a change again
    }
}

TEST_F(HudOwnState, TheClassGaugeSendsThePerClassCalls) {
    // One call of the gauge setter and the exact movie calls it must cause, in order. An empty
    // list means that nothing may be sent.
    struct Step {
        std::uint32_t current, maximum;
        std::vector<std::string> calls;
    };
    struct Case {
        const char* name;
        int classId;
        std::vector<Step> steps;
    };
    const std::string p = "Invoke hud/HpState.";
    // The steps of a case build on each other. For class 3 the activate state begins above 100: at
    // 100 only the gauge goes out, 101 first sends the activation and then the number, and back at
    // 100 the activation is withdrawn first. Class 2 sends its two numbers through separate calls,
    // so a new maximum of 40 leaves the unchanged 5 unsent.
    const std::vector<Case> cases = {
        {"class 2: only the maximum changed",
         2,
         {{5, 30, {p + "SetBoltfinBullet(5)", p + "SetBoltfinTotalBullet(30)"}},
          {5, 40, {p + "SetBoltfinTotalBullet(40)"}}}},
        {"class 3 crosses 100",
         3,
         {{100, 200, {p + "SetHazereaperSp(100)"}},
          {101, 200, {p + "SetHazereaperActivate(1)", p + "SetHazereaperSp(101)"}},
          {100, 200, {p + "SetHazereaperActivate(0)", p + "SetHazereaperSp(100)"}}}},
        {"class 1 falls to 0 while inactive",
         1,
         {{0, 50, {p + "SetGlimmerboldActivate(0)", p + "SetGlimmerboldSp(0, 50)"}}}},
        {"class 5 has no activate state",
         5,
         {{10, 50, {p + "SetLumenharperSp(10, 50)"}}, {0, 50, {p + "SetLumenharperSp(0, 50)"}}}},
        {"class 7", 7, {{10, 50, {p + "SetDreadhornSp(10, 50)"}}}},
        {"class 8", 8, {{10, 50, {p + "SetDreadhornSp(10, 50)"}}}},
        {"class 9", 9, {{10, 50, {p + "SetDreadhornSp(10, 50)"}}, {10, 50, {}}}},
        {"class 0 and 12 send nothing", 12, {{10, 50, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The HUD object is the same for all cases, and its remembered values would hide calls of
        // the next one. Classes 7, 8 and 9 all use 10 of 50 and expect the same call.
        hud->Destroy();
        hud->Create();  // the last values start again
        BindHpState();
        UiMovie::ClearJournal();
        for (const Step& step : c.steps) {
            hud->SetClassWeaponSp(c.classId, step.current, step.maximum);
            EXPECT_EQ(TakeInvokes(), step.calls) << step.current << "/" << step.maximum;
        }
    }
    // Ids outside 1-9 never index the class tables.
    hud->SetClassWeaponActivate(0, true);
    hud->SetClassWeaponActivate(10, true);
    hud->SetClassWeaponActivate(-3, true);
    // Class 5 is inside the range but has no activate call, so it sends nothing either.
    hud->SetClassWeaponActivate(5, true);
    EXPECT_TRUE(Invokes().empty());
}

TEST_F(HudOwnState, ThePartyLeaveButtonCountsPlayersOtherThanTheOwnAndTheForce) {
    qmtest::ScopedLocalPlayer me;
    BindHpState();
    CParty& party = CParty::GetInstance();
    CForceMgr& force = CForceMgr::GetInstance();
    CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    // The party, the force and the helper data are singletons. They are emptied before the test
    // and again at its end, so that neither side sees the other's members.
    party = CParty();
    force.SetMembers({});
    // The party's only other record is the own helper companion (kind 2).
    VSmartPtr<CMonster> helper(new CMonster());
    helper->SetID(me->GetID() + 5);
    // This record ties the helper's object id to the local player as its owner, which is what
    // marks the party entry as the player's own companion.
    SummonedHelperData summoned;
    summoned.objectId = helper->GetID();
    summoned.ownerId = me->GetID();
    summoned.helper.id = 9001;
    helpers.AddSummonedHelper(summoned);
    party.AddHelperUser(helper.GetPtr());
    // Makes sure the party is not empty. The false below then comes from leaving the own helper
    // out of the count.
    ASSERT_EQ(party.GetPartyMemberCount(), 1);
    UiMovie::ClearJournal();
    hud->ShowPartyLeaveButton();
    EXPECT_EQ(TakeInvokes(), std::vector<std::string>{"Invoke hud/HpState.ShowPartyLeaveButton(false)"});
    // A force of one member changes nothing; of two it shows the button.
    ForceMemberInfo first{}, second{};
    // The first force member is the local player; the second has another id and stands for someone
    // else.
    first.objectId = me->GetID(), second.objectId = me->GetID() + 9;
    force.SetMembers({first});
    hud->ShowPartyLeaveButton();
    EXPECT_EQ(TakeInvokes(), std::vector<std::string>{"Invoke hud/HpState.ShowPartyLeaveButton(false)"});
    force.SetMembers({first, second});
    hud->ShowPartyLeaveButton();
    EXPECT_EQ(TakeInvokes(), std::vector<std::string>{"Invoke hud/HpState.ShowPartyLeaveButton(true)"});
    party = CParty();
    force.SetMembers({});
    helpers.Reset();
}

TEST_F(HudOwnState, TheExperienceGaugeShowsTwoDecimalsAndNeedsARequiredExperience) {
    qmtest::ScopedLocalPlayer me;
    me->SetLevel(4);
    TB_LEVELUP_POINT four{}, five{};
    four.key = 4, four.requiredExp = 1000;
    five.key = 5, five.requiredExp = 0;
    qmtest::LoadTableRows<TB_LEVELUP_POINT>({four, five});
    UiMovie::ClearJournal();
    // "HpState" is not bound in this test and the call still goes out, so the experience gauge
    // does not depend on that clip.
    hud->SetExpGauge(350, 0);
    hud->SetExpGauge(350, 0);  // unchanged: nothing
    const std::vector<std::string> lines = TakeInvokes();
    ASSERT_EQ(lines.size(), 1u);
    // 350 of 1000 is 35 percent, written with two decimals as "35.00". The required amount comes
    // from the table row of the player's level, 4.
    EXPECT_NE(lines[0].find(".SetEXPGage(350, 1000, L\"35.00\")"), std::string::npos) << lines[0];
    // A required experience of 0 counts as no row; a level without a row
    // sends nothing either.
    me->SetLevel(5);
    // Level 5 has a row, but its 0 cannot serve as a divisor. The experience value is new in both
    // calls below, so the silence is not due to the filter for unchanged values.
    hud->SetExpGauge(400, 0);
    me->SetLevel(6);
    hud->SetExpGauge(500, 0);
    EXPECT_TRUE(Invokes().empty());
    qmtest::LoadTableRows<TB_LEVELUP_POINT>({});
}

TEST_F(HudOwnState, TheFrameStepSendsOnlyWhatChangedAndOnlyInThePlayScene) {
    qmtest::ScopedLocalPlayer me;
    me->SetMaxHP(1000);
    me->SetHP(600);
    me->SetClass(5);
    BindHpState();
    UiMovie::ClearJournal();
    // Outside the play scene the engine's frame callback leaves the HUD alone.
    IVisCallbackDataObject_cl frame(&Vision::Callbacks().OnUpdateSceneBegin);
    hud->OnHandleCallback(&frame);
    EXPECT_TRUE(Invokes().empty());
    // Called directly, the refresh works without the play scene: the scene is checked in the frame
    // callback, not here.
    hud->RefreshOwnState();
    // The first refresh sends the HP and also the class gauge, even at 0 of 0, because nothing has
    // been sent before. The second refresh finds both unchanged.
    EXPECT_EQ(TakeInvokes(), (std::vector<std::string>{"Invoke hud/HpState.SetHp(600, 1000)",
                                                       "Invoke hud/HpState.SetLumenharperSp(0, 0)"}));
    hud->RefreshOwnState();
    EXPECT_TRUE(Invokes().empty());
    me->SetHP(550);
    hud->RefreshOwnState();
    EXPECT_EQ(TakeInvokes(), std::vector<std::string>{"Invoke hud/HpState.SetHp(550, 1000)"});
}

TEST_F(HudOwnState, TheCrossHairTypeKeepsItsBaseUnderAnOverride) {
    BindCrossHair();
    struct Step {
        bool override;
        int type;
        std::vector<std::string> calls;
    };
    const std::string p = "Invoke hud/CrossHair.SetCrossHairType(";
    // The steps run on one HUD in this order. What is compared is the type on display, not the
    // base: after type 7 has been shown, the last step must send 3 although the base is 3 already.
    // In the same way, setting base 3 under override 7 sends nothing until the override is
    // cleared.
    const std::vector<Step> steps = {
        {false, 0, {p + "0)"}},
        {false, 0, {}},          // unchanged
        {true, 7, {p + "7)"}},   // an override above 5 shows
        {false, 3, {}},          // kept as the base under the override
        {true, 0, {p + "3)"}},   // the base comes back
        {false, 7, {p + "7)"}},  // shown at once, the base stays 3
        {true, 0, {}},           // already no override
        {false, 3, {p + "3)"}},
    };
    UiMovie::ClearJournal();
    for (const Step& step : steps) {
        if (step.override)
            hud->SetCrossHairOverride(step.type);
        else
            hud->SetCrossHairType(step.type);
        EXPECT_EQ(TakeInvokes(), step.calls) << (step.override ? "override " : "type ") << step.type;
    }
    EXPECT_EQ(hud->GetBaseCrossHairType(), 3);
    // From the start: type 7 shows and the base stays 0; clearing an
    // override that is not set changes nothing.
    hud->Destroy();
    hud->Create();
    BindCrossHair();
    UiMovie::ClearJournal();
    hud->SetCrossHairType(7);
    EXPECT_EQ(TakeInvokes(), std::vector<std::string>{p + "7)"});
    // Type 7 is displayed without becoming the base, so the base is still the 0 it started with.
    EXPECT_EQ(hud->GetBaseCrossHairType(), 0);
    // With no override set there is nothing to undo. The display stays at 7 and does not fall back
    // to base 0.
    hud->SetCrossHairOverride(0);
    EXPECT_TRUE(TakeInvokes().empty());
}

TEST_F(HudOwnState, TheStageSizeIsReadFromTheInGameMovie) {
    // The stage is read from the in-game panel's root value, so the test puts its own "stage"
    // member there.
    VSmartPtr<VScaleformValue> panelRoot = GetInGamePanel()->GetRootValue();
    ASSERT_TRUE(panelRoot);
    Value stage = UiMovie::AddClip(m_root, "stageProbe");
    // Only the width is given. A missing member must leave the old height in place and not turn it
    // into 0.
    stage.SetMember("stageWidth", Value(2560.0));
    panelRoot->GetGFxValue().SetMember("stage", stage);
    hud->ReadStageSize();
    EXPECT_EQ(hud->GetStageWidth(), 2560);
    EXPECT_EQ(hud->GetStageHeight(), 1080);  // not present: kept
}

// The interaction gauge lives on "CrossHair": its run starts the gauge
// sound, its end stops it and, unless silent, plays the end sound.
TEST_F(HudLowHp, TheProgressCircleDrivesTheGaugeSounds) {
    BindCrossHair();
    UiMovie::ClearJournal();
    // Names of all sounds started since SetUp, in order. The sound journal is not cleared in
    // between, so the second comparison lists the first run again.
    auto starts = [] {
        std::vector<std::string> names;
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Start))
            names.push_back(e.name);
        return names;
    };
    hud->SetProgressCircle(1500);
    hud->SetProgressCircleVisible(false, true);  // cancelled: silent
    EXPECT_EQ(starts(), std::vector<std::string>{"UI/Act/Interaction_Gage_Start"});
    // The cancelled run has one start and one stop: the running gauge sound is ended even when no
    // end sound follows.
    EXPECT_EQ(VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Stop).size(), 1u);
    hud->SetProgressCircle(1500);
    hud->SetProgressCircleVisible(false, false);  // completed
    EXPECT_EQ(starts(), (std::vector<std::string>{"UI/Act/Interaction_Gage_Start", "UI/Act/Interaction_Gage_Start",
                                                  "UI/Act/Interaction_Gage_End"}));
    // To the movie a cancelled and a completed run look the same. The silent flag decides about
    // the end sound and is not passed on.
    EXPECT_EQ(TakeInvokes(), (std::vector<std::string>{"Invoke hud/CrossHair.SetProgressCircle(1500)",
                                                       "Invoke hud/CrossHair.SetProgressCircleVisible(false)",
                                                       "Invoke hud/CrossHair.SetProgressCircle(1500)",
                                                       "Invoke hud/CrossHair.SetProgressCircleVisible(false)"}));
}

// The crosshair's place in the movie's frame: the two screen examples, and
// nothing while the video size is 0.
class HudCrossHairPlace : public HudOwnState {
protected:
    // Video size, engine state and main camera are global. The sizes are saved, and the engine is
    // started only if it is not running yet; m_bStartedEngine keeps that, so TearDown ends no
    // engine that was running before.
    void SetUp() override {
        HudOwnState::SetUp();
        m_savedWidth = Vision::Video::GetXRes();
        m_savedHeight = Vision::Video::GetYRes();
        m_bStartedEngine = !Vision::Video::IsInitialized();
        if (m_bStartedEngine) Vision::NoteEngineStarted("Quillmarch");
        g_spMainCamera = new CLogicCamera_cl();
        BindCrossHair();
    }
    // The video mode is restored before an engine started here is ended. The mouse goes back to 0,
    // 0 because a case moves it.
    void TearDown() override {
        g_spMainCamera = nullptr;
        Vision::Video::SetVideoMode(m_savedWidth, m_savedHeight);
        if (m_bStartedEngine) Vision::NoteEngineEnded();
        VInputManagerPC::GetMouse().SetPosition(0.0f, 0.0f);
        HudOwnState::TearDown();
    }
    // Puts a stage of this size on the panel's root and lets the HUD read it. A failed assertion
    // here leaves this helper but not the calling test.
    void SetStage(double width, double height) {
        VSmartPtr<VScaleformValue> panelRoot = GetInGamePanel()->GetRootValue();
        ASSERT_TRUE(panelRoot);
        Value stage = UiMovie::AddClip(m_root, "stageProbe");
        stage.SetMember("stageWidth", Value(width));
        stage.SetMember("stageHeight", Value(height));
        panelRoot->GetGFxValue().SetMember("stage", stage);
        hud->ReadStageSize();
    }
    VScaleformDisplayInfo Place() const {
        VScaleformDisplayInfo info;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(hud->GetMovieValue("CrossHair")->GetDisplayInfo(info));
        return info;
    }
    int m_savedWidth = 0, m_savedHeight = 0;
    bool m_bStartedEngine = false;
};

TEST_F(HudCrossHairPlace, CentredAndUnderTheMouseInTheMoviesFrame) {
    struct Case {
        const char* name;
        double stageWidth, stageHeight;
        int videoWidth, videoHeight;
        bool centred;
        float aimOffset, mouseX, mouseY;
        float x, y;
    };
    // First case: the middle of 1280 x 720 is 640, 360, the aim offset of 40 lifts it to 320, and
    // the scale 1080 / 720 = 1.5 gives 960, 480. Second case: the scale is 1 and the stage is 640
    // wider than the movie's 1920, half of it on each side, so the mouse at 100 becomes 100 - 320
    // = -220.
    const Case cases[] = {
        {"centred on a smaller screen", 1920, 1080, 1280, 720, true, 40.0f, 0, 0, 960.0f, 480.0f},
        {"under the mouse on a wide stage", 2560, 1080, 2560, 1080, false, 0.0f, 100, 50, -220.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStage(c.stageWidth, c.stageHeight);
        Vision::Video::SetVideoMode(c.videoWidth, c.videoHeight);
        g_spMainCamera->SetAimOffset(c.aimOffset);
        VInputManagerPC::GetMouse().SetPosition(c.mouseX, c.mouseY);
        hud->UpdateCrossHair(c.centred);
        const VScaleformDisplayInfo info = Place();
        EXPECT_FLOAT_EQ(static_cast<float>(info.GetX()), c.x);
        EXPECT_FLOAT_EQ(static_cast<float>(info.GetY()), c.y);
        float x = 0, y = 0;
        // ScreenToStage() must agree with the placed crosshair. It gets the same screen point that
        // UpdateCrossHair() works out for itself: the middle less the aim offset, or the mouse.
        ASSERT_TRUE(hud->ScreenToStage(c.centred ? c.videoWidth / 2.0f : c.mouseX,
                                       c.centred ? c.videoHeight / 2.0f - c.aimOffset : c.mouseY, x, y));
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
}

TEST_F(HudCrossHairPlace, AVideoSizeOfZeroPlacesNothing) {
    SetStage(1920, 1080);
    UiMovie::ClearJournal();
    // One side at 0 is enough to stop the placing, in either direction, as the scale cannot be
    // worked out from it.
    for (const auto& size : {std::pair{0, 720}, std::pair{1280, 0}, std::pair{0, 0}}) {
        Vision::Video::SetVideoMode(size.first, size.second);
        hud->UpdateCrossHair(true);
        hud->UpdateCrossHair(false);
        // The start value 7 shows that a refused conversion leaves the caller's variables
        // untouched.
        float x = 7, y = 7;
        EXPECT_FALSE(hud->ScreenToStage(10, 10, x, y));
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 7);
    }
    EXPECT_TRUE(UiMovie::JournalLines({EntryKind::SetDisplayInfo}).empty());
    // Without the main camera nothing is placed either.
    Vision::Video::SetVideoMode(1280, 720);
    // The video size is valid again at this point, so the missing camera is the one reason left
    // for placing nothing.
    g_spMainCamera = nullptr;
    hud->UpdateCrossHair(true);
    EXPECT_TRUE(UiMovie::JournalLines({EntryKind::SetDisplayInfo}).empty());
}

// The local player's built-in world port answers from the in-game panel:
// its death reaches the own-state panel as not alive.
TEST_F(HudOwnState, TheLocalPlayersDeathMarksTheCharacterNotAlive) {
    qmtest::ScopedLocalPlayer me;
    BindHpState();
    UiMovie::ClearJournal();
    me->OnDeath();
    const std::vector<std::string> lines = Invokes();
    // The line is searched for among all invokes, since a death may cause other HUD calls too. The
    // flag reaches the movie as the number 0.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Invoke hud/HpState.SetCharacterIsLife(0)"), lines.end());
}

// The class counters of the crosshair, one row each with its argument kind;
// dropped while the crosshair is unbound.
TEST_F(HudOwnState, TheClassCountersReachTheCrossHairWithTheirArgumentKind) {
    hud->SetVisibleClassCrosshair(4);  // unbound: dropped
    BindCrossHair();
    UiMovie::ClearJournal();
    hud->SetVisibleClassCrosshair(4);
    // The expected text tells the kinds apart: a boolean is written as true or false, a number as
    // digits. Passing one as the other would change the line and fail the comparison.
    hud->SetVisibleTovaCrosshair(true);
    hud->SetTalvoPassiveStackCount(2);
    hud->SetCrosshairOsvaneBullet(true);
    hud->SetCrosshairOsvaneActivation(3);
    hud->SetCrosshairOsvaneBooster(false);
    hud->SetTovaStackCount(5);
    hud->SetTovaBuffTime(2500);
    hud->SetVisibleReinforcedShot(true);
    hud->SetVisibleCounterCrosshair(false);
    hud->SetCounterUseCount(2);
    hud->SetCounterTime(1500);
    const std::string p = "Invoke hud/CrossHair.";
    EXPECT_EQ(TakeInvokes(),
              (std::vector<std::string>{p + "SetVisibleClassCrosshair(4)", p + "SetVisibleTovaCrosshair(true)",
                                        p + "SetTalvoPassiveStackCount(2)", p + "SetCrosshairOsvaneBullet(true)",
                                        p + "SetCrosshairOsvaneActivation(3)", p + "SetCrosshairOsvaneBooster(false)",
                                        p + "SetTovaStackCount(5)", p + "SetTovaBuffTime(2500)",
                                        p + "SetVisibleReinforcedShot(true)", p + "SetVisibleCounterCrosshair(false)",
                                        p + "SetCounterUseCount(2)", p + "SetCounterTime(1500)"}));
}

TEST_F(HudOwnState, TheCrossTargetIsLoggedAndSentOnlyWhileTheCrossHairIsBound) {
    CDebugLog::ClearAll();
    hud->SetCrossTarget(4);
    // The log line belongs to the sending path: while the clip is unbound the call ends before it
    // writes anything.
    EXPECT_FALSE(uitest::LogHas("SetCrossHairTarget>>4"));
    BindCrossHair();
    UiMovie::ClearJournal();
    hud->SetCrossTarget(4);
    EXPECT_TRUE(uitest::LogHas("SetCrossHairTarget>>4"));
    EXPECT_EQ(TakeInvokes(), std::vector<std::string>{"Invoke hud/CrossHair.SetCrossTarget(4)"});
}

// The keep time of a held skill goes to "CrossHair" (dropped while it is not
// bound); neither it nor the multi-target gauge leaves an order that no
// display can ever take on the panel's updater.
TEST_F(HudOwnState, TheKeepTimeGoesToTheCrossHairAndNothingWaitsOnTheUpdater) {
    VUserInterfaceUpdater* updater = GetInGamePanel()->GetUpdater();
    ASSERT_NE(updater, nullptr);
    // The count is taken as a starting point instead of expecting 0, because other parts of the
    // panel may have orders waiting.
    const int orders = updater->GetOrderCount();
    hud->SetSkillKeepTime(1.5f);
    hud->SetSkillGauge(true, 2);
    hud->SetSkillGauge(false, 0);
    EXPECT_EQ(updater->GetOrderCount(), orders);
    BindCrossHair();
    UiMovie::ClearJournal();
    // The same 1.5 as in the dropped call still goes out, so the earlier attempt was not
    // remembered as sent.
    hud->SetSkillKeepTime(1.5f);
    EXPECT_EQ(TakeInvokes(), std::vector<std::string>{"Invoke hud/CrossHair.SetSkillKeepTime(1.5)"});
    EXPECT_EQ(updater->GetOrderCount(), orders);
}

}  // namespace

}  // namespace hud_own_state_test
