// The dialog base: the toggle with its events and movie calls, the status
// block, the modal window with the input lock, the reserved toggle through
// the in-game panel, unloading on close, the tooltip removal and the message
// box class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Support/LocalPlayer.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;
using uitest::EventRecorder;
using uitest::ProbeDialog;
using uitest::UIManagerTest;
using UiMovie::EntryKind;

constexpr int kProbeIndex = 6;  // an index that holds no game window

// The in-game panel is current, its container and icon manager are bound and
// a probe window sits at kProbeIndex.
class Dialogs : public UIManagerTest {
protected:
    // Binds the container and the icon manager but not the probe window's own clip, so a test can
    // run with or without it. The journal and the log are cleared last, so tests see just the
    // entries they cause themselves. A failed ASSERT here makes GoogleTest skip the test body, so
    // the pointers below are not null there.
    void SetUp() override {
        UIManagerTest::SetUp();
        m_panel = GetInGamePanel();
        ASSERT_NE(m_panel, nullptr);
        m_window = new ProbeDialog;
        ASSERT_TRUE(m_panel->SetInGameUI(kProbeIndex, m_window));
        UIManager::SetCurrentPanel(m_panel);
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(m_movie, nullptr);
        m_root = UiMovie::Root(m_movie);
        Fire(m_movie, "onLoadGameContainer", {m_root});
        // The expected "GameContainer/IconManager.RightMenuClose()" lines depend on this value.
        // Without it a closing window would have no icon manager to call.
        Fire(m_movie, "onLoadIconManager", {UiMovie::AddClip(m_root, "IconManager")});
        // The clip is created here but stays unknown to the window until BindWindow() hands it
        // over.
        m_clip = UiMovie::AddClip(m_root, "ProbeDialog");
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    // Plays the movie's part in loading the window: it fires the load callback with the window's
    // clip. The call reaches the window only while its callbacks are registered; after
    // UnregisterCallbacks() it has no effect on it.
    void BindWindow() { Fire(m_movie, "onLoadProbeDialog", {m_clip}); }

    InGamePanel_cl* m_panel = nullptr;
    // Handed to the panel through SetInGameUI() in SetUp(); the tests use this plain pointer and
    // never delete it.
    ProbeDialog* m_window = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
    Value m_clip;
};

TEST_F(Dialogs, ToggleSendsExactlyOneEventAndCallsItsMovieFunctions) {
    EventRecorder events;
    BindWindow();
    UiMovie::ClearJournal();
    int data = 0;
    // Set beforehand so that the check after the toggle proves that opening clears the hover bit.
    m_window->SetState(eDialogState_SlotHover);

    EXPECT_TRUE(m_window->DialogToggle(&data));
    EXPECT_TRUE(m_window->IsOpen());
    // The toggle's data is passed on as a bare pointer. The window must receive the same address,
    // exactly once.
    EXPECT_EQ(m_window->openedWith, std::vector<void*>{&data});
    EXPECT_EQ(m_window->GetState() & eDialogState_SlotHover, 0u);
    EXPECT_EQ(events.events, std::vector<std::string>{"opened ProbeDialog 1"});
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"Invoke GameContainer/ProbeDialog.onToggleUI()"});

    UiMovie::ClearJournal();
    EXPECT_TRUE(m_window->DialogToggle(nullptr));
    EXPECT_FALSE(m_window->IsOpen());
    // The recorder is not cleared between the two toggles, so the list holds both events. The
    // journal was cleared, so its lines below belong to the closing alone.
    EXPECT_EQ(events.events, (std::vector<std::string>{"opened ProbeDialog 1", "closed ProbeDialog 0"}));
    EXPECT_EQ(UiMovie::JournalLines(),
              (std::vector<std::string>{"Invoke GameContainer/ProbeDialog.onToggleUI()",
                                        "Invoke GameContainer/IconManager.RightMenuClose()"}));
}

// Without BindWindow() the two onToggleUI calls have no target and leave no journal line. The
// events are still sent, and closing still reaches the icon manager, which SetUp() has bound.
TEST_F(Dialogs, ToggleWithoutItsClipStillOpensClosesAndSendsEvents) {
    EventRecorder events;
    m_window->DialogToggle(nullptr);
    m_window->DialogToggle(nullptr);
    EXPECT_EQ(events.events, (std::vector<std::string>{"opened ProbeDialog 1", "closed ProbeDialog 0"}));
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"Invoke GameContainer/IconManager.RightMenuClose()"});
}

// One combination of window flags and player status. `player` tells whether the local player is
// registered, and `toggles` is the expected answer of DialogToggle().
struct BlockCase {
    unsigned flags;
    bool player;
    unsigned status;
    bool toggles;
};

class StatusBlock : public Dialogs, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(StatusBlock, BlockedWindowIsNotToggledAndSendsNothing) {
    const BlockCase& c = GetParam();
    VSmartPtr<ProbeDialog> window(new ProbeDialog(c.flags));
    window->Create();
    // With false the player object exists but is not registered as the local player. Its status
    // can therefore be set in every case, and the window must ignore it when GetMyPlayer() finds
    // nobody.
    qmtest::ScopedLocalPlayer player(c.player);
    player->SetStatus(c.status);
    EventRecorder events;
    EXPECT_EQ(window->DialogToggle(nullptr), c.toggles);
    EXPECT_EQ(window->IsOpen(), c.toggles);
    // A toggle that is carried out sends one event, a blocked one none, so listeners never hear of
    // a window that did not open.
    EXPECT_EQ(events.events.size(), c.toggles ? 1u : 0u);
}

// Blocking needs a registered player, status 0x4 and bit 0x4 in the window's flags. 0xA7 has that
// bit and 0xA3 lacks it, so the last case toggles. Status 0x3 toggles although 0xA7 contains both
// of its bits: a mere overlap of flags and status does not block.
INSTANTIATE_TEST_SUITE_P(Status, StatusBlock,
                         ::testing::Values(BlockCase{0xA7, true, 0x4, false}, BlockCase{0xA7, true, 0x3, true},
                                           BlockCase{0xA7, false, 0x4, true}, BlockCase{0xA3, true, 0x4, true}));

// `backToGameMode` is the mode expected once the modal window is released. It depends on what the
// other open window, if there is one, demands.
struct ModalCase {
    unsigned otherWindowFlags;  // 0: no other window open
    bool backToGameMode;
};

class Modal : public Dialogs, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(Modal, SetsAndReleasesTheInputLockBit) {
    qmtest::ScopedLocalPlayer player;
    // A foreign lock bit is set first. The modal window adds 0x1, giving 0x5, and its release must
    // take away only that bit, leaving 0x4. Overwriting the whole mask would free input that
    // something else has locked.
    player->AddInputLock(0x4);
    // Starts in game mode, so that the change to UI mode is a real one and sends its event.
    m_panel->SetCursorMode(false);
    if (GetParam().otherWindowFlags) {
        auto* other = new ProbeDialog(GetParam().otherWindowFlags);
        m_panel->SetInGameUI(kProbeIndex + 1, other);
        other->Open(nullptr);
    }
    // Created after the other window was opened, so that window's events stay out of the expected
    // list.
    EventRecorder events;

    QuillmarchDialogBase_cl::SetModal(m_window);
    EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), m_window);
    EXPECT_EQ(player->GetInputLock(), 0x5u);
    EXPECT_TRUE(m_panel->IsUIMode());

    QuillmarchDialogBase_cl::SetModal(nullptr);
    EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), nullptr);
    EXPECT_EQ(player->GetInputLock(), 0x4u);
    // Releasing the modal window returns to game mode unless another open window still needs the
    // cursor. In that case the panel stays in UI mode and no "game mode" event is sent.
    EXPECT_EQ(m_panel->IsGameMode(), GetParam().backToGameMode);
    EXPECT_EQ(events.events, GetParam().backToGameMode ? (std::vector<std::string>{"ui mode", "game mode"})
                                                       : std::vector<std::string>{"ui mode"});
    // The log text is compared verbatim, including the blank at the end of each line. Each
    // SetModal() call must log once, FALSE for the lock before TRUE for the release.
    EXPECT_EQ(uitest::LogLinesWith("SetEnableInputProcess"),
              (std::vector<std::string>{
                  "GetMyPlayer()->SetEnableInputProcess(FALSE) => from 'QuillmarchDialogBase_cl::SetModal( "
                  "QuillmarchDialogBase_cl* pDialog ) pDialog != NULL' ",
                  "GetMyPlayer()->SetEnableInputProcess(TRUE) => from 'QuillmarchDialogBase_cl::SetModal( "
                  "QuillmarchDialogBase_cl* pDialog ) pDialog == NULL' "}));
}

// Of the two kinds of other window, just the one with NeedCursor holds the panel in UI mode. An
// open window with CloseStack alone does not count.
INSTANTIATE_TEST_SUITE_P(OpenWindows, Modal,
                         ::testing::Values(ModalCase{0, true}, ModalCase{eDialogAttribute_NeedCursor, false},
                                           ModalCase{eDialogAttribute_CloseStack, true}));

// No ScopedLocalPlayer is created here, unlike in the next test. SetModal() then stores the window
// but changes neither the cursor mode nor the input lock.
TEST_F(Dialogs, ModalWithoutTheObjectRegistryOnlyKeepsThePointer) {
    m_panel->SetCursorMode(false);
    QuillmarchDialogBase_cl::SetModal(m_window);
    EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), m_window);
    EXPECT_TRUE(m_panel->IsGameMode());
    EXPECT_TRUE(uitest::LogLinesWith("SetEnableInputProcess").empty());
    // The modal window is kept in static state, not in the fixture, so the test clears it before
    // it ends.
    QuillmarchDialogBase_cl::SetModal(nullptr);
}

// With the registry but no local player yet the cursor mode still follows
// the modal window; there is no input to lock.
TEST_F(Dialogs, ModalWithoutLocalPlayerSwitchesTheCursorModeOnly) {
    qmtest::ScopedLocalPlayer unregistered(false);
    ASSERT_EQ(GetMyPlayer(), nullptr);
    m_panel->SetCursorMode(false);
    QuillmarchDialogBase_cl::SetModal(m_window);
    EXPECT_TRUE(m_panel->IsUIMode());
    QuillmarchDialogBase_cl::SetModal(nullptr);
    EXPECT_TRUE(m_panel->IsGameMode());
    // The unregistered player object can still be read through the scoped helper. Its lock must
    // stay 0, since SetModal() may only reach a player through the registry.
    EXPECT_EQ(unregistered->GetInputLock(), 0u);
    EXPECT_TRUE(uitest::LogLinesWith("SetEnableInputProcess").empty());
}

// The window is released by the end of the scope, with no Destroy() call. SetModal() must not keep
// it alive, and the modal pointer must become null instead of pointing to a freed object.
TEST_F(Dialogs, ModalWindowThatGoesAwayIsNoLongerModal) {
    {
        VSmartPtr<ProbeDialog> temporary(new ProbeDialog);
        QuillmarchDialogBase_cl::SetModal(temporary.GetPtr());
    }
    EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), nullptr);
}

// A modal window that goes away, destroyed or released, gives the local
// player's input back: its lock bit is cleared, other bits stay.
class ModalGoingAway : public Dialogs, public ::testing::WithParamInterface<bool> {};

TEST_P(ModalGoingAway, ClearsItsInputLockBit) {
    const bool destroyed = GetParam();
    qmtest::ScopedLocalPlayer me;
    CMyPlayer& player = *me;
    player.AddInputLock(0x4);
    {
        VSmartPtr<ProbeDialog> temporary(new ProbeDialog);
        temporary->Create();
        QuillmarchDialogBase_cl::SetModal(temporary.GetPtr());
        ASSERT_EQ(player.GetInputLock(), 0x5u);
        // Destroy() must clear the modal pointer and the lock bit at once, while the smart pointer
        // still holds the object. In the other case the same has to happen when the last reference
        // goes at the end of the scope.
        if (destroyed) {
            temporary->Destroy();
            EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), nullptr);
            EXPECT_EQ(player.GetInputLock(), 0x4u);
        }
    }
    EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), nullptr);
    // Checked for both ways. After a Destroy() the later release must not touch the lock a second
    // time, so 0x4 remains.
    EXPECT_EQ(player.GetInputLock(), 0x4u);
}

// The generator turns the bool into a readable test name. GoogleTest requires these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, ModalGoingAway, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Destroyed" : "Released"; });

// Only the modal window's going away touches the lock.
TEST_F(Dialogs, AnotherWindowGoingAwayLeavesTheModalLock) {
    qmtest::ScopedLocalPlayer me;
    CMyPlayer& player = *me;
    QuillmarchDialogBase_cl::SetModal(m_window);
    {
        VSmartPtr<ProbeDialog> other(new ProbeDialog);
        other->Create();
        other->Destroy();
    }
    EXPECT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), m_window);
    EXPECT_EQ(player.GetInputLock(), 0x1u);
    // Released while the local player still exists, so that its lock bit can be cleared.
    QuillmarchDialogBase_cl::SetModal(nullptr);
}

TEST_F(Dialogs, AWindowWhoseLoadCallFailsRegistersNoCallbacksAndRunsNoLoad) {
    // Two parts are needed to show that loading stops at the first refusal: with one part,
    // stopping and carrying on would look the same in the journal.
    m_window->AddMoviePartName(L"probe");
    m_window->AddMoviePartName(L"probe2");
    CallbackRegistry& registry = UIManager::GetInstance().GetCallbackRegistry();
    // Counts the window's table entries that the registry knows under this window's ownership. An
    // entry of the same name that belongs to another owner does not count.
    auto registered = [&] {
        std::size_t count = 0;
        for (const UICallbackEntry& entry : m_window->GetCallbackTable())
            if (const auto* found = registry.Lookup(entry.name); found && found->owner == m_window) ++count;
        return count;
    };
    // Guards the comparison with the table's size further down, which an empty table would satisfy
    // as 0 == 0.
    ASSERT_FALSE(m_window->GetCallbackTable().empty());
    // As a window unloaded on its closing is left: its callbacks gone, its
    // load undone.
    m_window->UnregisterCallbacks();
    m_window->OnUnload();
    ASSERT_EQ(registered(), 0u);

    // Makes UILoad calls fail until the second call with false turns this off again. If it stayed
    // on, the retry below would be refused as well.
    UiMovie::FailInvoke("UILoad");
    EXPECT_FALSE(m_panel->LoadDialogSubMovies(kProbeIndex, nullptr));
    UiMovie::FailInvoke("UILoad", false);
    EXPECT_EQ(registered(), 0u);
    EXPECT_EQ(m_window->GetFlags() & UI_FLAG_LOADED, 0u);
    // The movie is not asked for the parts after the refused one.
    EXPECT_EQ(UiMovie::JournalLines(),
              std::vector<std::string>{"Invoke GameContainer.UILoad(\".gfx\", L\"probe\") failed"});
    EXPECT_TRUE(uitest::LogHas("ProbeDialog: \"UILoad\" failed; nothing registered or loaded"));
    // The movie's load call of the window finds no one to answer it.
    BindWindow();
    EXPECT_FALSE(m_window->IsLoaded());

    UiMovie::ClearJournal();
    // A refused load leaves nothing behind that prevents another attempt. Now both parts are
    // requested, in the order they were added, and each callback is registered.
    EXPECT_TRUE(m_panel->LoadDialogSubMovies(kProbeIndex, nullptr));
    EXPECT_EQ(registered(), m_window->GetCallbackTable().size());
    // The flag is set by the load call itself, before the movie has delivered the clip. IsLoaded()
    // is checked only after BindWindow().
    EXPECT_NE(m_window->GetFlags() & UI_FLAG_LOADED, 0u);
    EXPECT_EQ(UiMovie::JournalLines(), (std::vector<std::string>{"Invoke GameContainer.UILoad(\".gfx\", L\"probe\")",
                                                                "Invoke GameContainer.UILoad(\".gfx\", L\"probe2\")"}));
    BindWindow();
    EXPECT_TRUE(m_window->IsLoaded());
}

// A window without movie files of its own loads at once: nothing to ask the
// movie for, its callbacks registered and its load run.
TEST_F(Dialogs, AWindowWithoutMovieFilesLoadsAndSaysSo) {
    // SetUp() leaves the window registered and loaded, so this is undone first; otherwise the
    // checks below would pass without any loading.
    m_window->UnregisterCallbacks();
    m_window->OnUnload();
    ASSERT_TRUE(m_window->GetMoviePartNames().empty());
    EXPECT_TRUE(m_panel->LoadDialogSubMovies(kProbeIndex, nullptr));
    EXPECT_NE(m_window->GetFlags() & UI_FLAG_LOADED, 0u);
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "UILoad").empty());
}

TEST_F(Dialogs, ToggleOfAnUnloadedWindowLoadsItAndWaitsForTheLoad) {
    EventRecorder events;
    // The first flag lets Toggle() request the movie parts itself, the second makes closing unload
    // them again.
    m_window->SetLoadGroupMask(UI_LOAD_ON_DEMAND | UI_UNLOAD_ON_CLOSE);
    m_window->AddMoviePartName(L"probe");
    // The toggle's data: a game object the registry knows (the local player).
    qmtest::ScopedLocalPlayer me;
    me->SetID(4711);

    // The toggle answers false: it is carried out once the movie is loaded.
    EXPECT_FALSE(m_panel->Toggle(kProbeIndex, me.get()));
    EXPECT_FALSE(m_panel->Toggle(kProbeIndex, me.get()));  // already waiting: no second load
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"Invoke GameContainer.UILoad(\".gfx\", L\"probe\")"});
    EXPECT_EQ(m_window->GetReservedToggleIndex(), kProbeIndex);
    EXPECT_EQ(m_window->GetReservedObjectId(), 4711u);
    // An update before the clip arrives must keep the reservation and leave the window closed.
    m_panel->UpdatePanel();
    EXPECT_FALSE(m_window->IsOpen());

    BindWindow();
    // Binding the clip only makes the window ready. The reserved toggle is carried out by the
    // panel's next update, and -1 afterwards means that nothing is reserved.
    m_panel->UpdatePanel();
    EXPECT_TRUE(m_window->IsOpen());
    EXPECT_EQ(m_window->openedWith, std::vector<void*>{me.get()});
    EXPECT_EQ(m_window->GetReservedToggleIndex(), -1);
    EXPECT_EQ(events.events, std::vector<std::string>{"opened ProbeDialog 1"});

    // Closing unloads the parts again (load group 0x10) and drops the names.
    UiMovie::ClearJournal();
    EXPECT_TRUE(m_panel->Toggle(kProbeIndex, nullptr));
    EXPECT_FALSE(m_window->IsOpen());
    EXPECT_FALSE(m_window->IsLoaded());
    EXPECT_EQ(UIManager::GetInstance().GetCallbackRegistry().Lookup("onLoadProbeDialog"), nullptr);
    // The last cursor window gone, the panel goes to game mode: the cursor
    // hides, the container loses the text focus, the right menu closes.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke}),
              (std::vector<std::string>{"Invoke GameContainer/ProbeDialog.onToggleUI()",
                                        "Invoke GameContainer/IconManager.RightMenuClose()",
                                        "Invoke GameContainer.UIUnLoad(L\"probe\")",
                                        "Invoke GameContainer.SetChattingHitDisable(false)",
                                        "Invoke GameContainer.SetFocusOut()",
                                        "Invoke GameContainer/IconManager.RightMenuClose()"}));
}

// The movie loads over frames, so a reserved toggle keeps no pointer: its
// game object is found again by id when the toggle runs, and whatever is no
// registered game object is not kept at all.
TEST_F(Dialogs, AReservedToggleFindsItsObjectAgainOrOpensWithoutIt) {
    m_window->SetLoadGroupMask(UI_LOAD_ON_DEMAND);
    m_window->AddMoviePartName(L"probe");
    qmtest::ScopedLocalPlayer me;
    me->SetID(4711);
    struct Case {
        const char* name;
        bool objectArgument;    // the local player, else a number of the caller's
        bool goneBeforeTheLoad;
        void* expected;
        bool logged;
    };
    // Its address stands for data that is no game object. The reservation must not keep it, so the
    // window later opens with null and id 0 is stored.
    int callersNumber = 5;
    const Case cases[] = {
        {"object still there", true, false, me.get(), false},
        {"object gone meanwhile", true, true, nullptr, false},
        {"no game object", false, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDebugLog::ClearAll();
        m_window->openedWith.clear();
        // Registers the player anew for each case, because the case before may have removed it
        // from the registry.
        SetMyPlayer(me.get());
        EXPECT_FALSE(m_panel->Toggle(kProbeIndex, c.objectArgument ? static_cast<void*>(me.get()) : &callersNumber));
        EXPECT_EQ(m_window->GetReservedObjectId(), c.objectArgument ? 4711u : 0u);
        EXPECT_EQ(uitest::LogHas("toggle data that is no registered game object is not kept"), c.logged);
        if (c.goneBeforeTheLoad) SetMyPlayer(nullptr);  // the registry no longer has it
        BindWindow();
        m_panel->UpdatePanel();
        EXPECT_TRUE(m_window->IsOpen());
        EXPECT_EQ(m_window->openedWith, std::vector<void*>{c.expected});
        EXPECT_EQ(m_window->GetReservedObjectId(), 0u);
        // Closed and unloaded again for the next case.
        EXPECT_TRUE(m_window->DialogToggle(nullptr));
        // This window has no UI_UNLOAD_ON_CLOSE, so closing leaves it loaded. Its bound value and
        // load state are removed by hand; otherwise the next Toggle() would open it at once
        // instead of reserving.
        m_window->RemoveMovieValue(m_window->GetRootValueName());
        m_window->OnUnload();
    }
}

// Goes through the refusals in turn: an unloaded window that may not load on demand, a loaded but
// disabled one, and indices just outside 0 to kDialogCount - 1. The empty journal shows that a
// refusal does not start a load either.
TEST_F(Dialogs, ToggleIsRefusedForDisabledOrNotOnDemandWindows) {
    m_window->AddMoviePartName(L"probe");
    m_window->SetLoadGroupMask(UI_LOAD_WITH_CONTAINER);
    EXPECT_FALSE(m_panel->Toggle(kProbeIndex, nullptr));
    BindWindow();
    m_window->SetEnable(false);
    EXPECT_FALSE(m_panel->Toggle(kProbeIndex, nullptr));
    EXPECT_FALSE(m_panel->Toggle(-1, nullptr));
    EXPECT_FALSE(m_panel->Toggle(InGamePanel_cl::kDialogCount, nullptr));
    EXPECT_FALSE(m_window->IsOpen());
    EXPECT_TRUE(UiMovie::JournalLines({EntryKind::Invoke}).empty());
}

TEST_F(Dialogs, ReservationWithoutIndexDoesNothing) {
    BindWindow();
    // The window is bound and the slot index is valid, yet a reservation with 2 as its first
    // argument opens nothing. The flag must be gone after the update, so that no later update
    // finds it still waiting.
    m_window->ReserveToggle(2, kProbeIndex, nullptr);
    m_panel->UpdatePanel();
    EXPECT_FALSE(m_window->IsOpen());
    EXPECT_EQ(m_window->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
}

// A plain toggle would close the window, as it is already open. The update must instead drop the
// reservation and leave the window open. The second update would expose a reservation that
// survived the first.
TEST_F(Dialogs, AReservationRunsOnceAndNeverClosesAWindow) {
    BindWindow();
    EXPECT_TRUE(m_window->DialogToggle(nullptr));
    m_window->ReserveToggle(1, kProbeIndex, nullptr);
    m_panel->UpdatePanel();
    m_panel->UpdatePanel();
    EXPECT_TRUE(m_window->IsOpen());
    EXPECT_EQ(m_window->GetReservedToggleIndex(), -1);
    EXPECT_EQ(m_window->GetReservedToggleArgument(), nullptr);
    EXPECT_EQ(m_window->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
}

TEST_F(Dialogs, UnloadOnCloseHappensOnlyWhileTheInGamePanelIsCurrent) {
    m_window->SetLoadGroupMask(UI_LOAD_ON_DEMAND | UI_UNLOAD_ON_CLOSE);
    m_window->AddMoviePartName(L"probe");
    BindWindow();
    EXPECT_TRUE(m_window->DialogToggle(nullptr));
    // The window and its load group stay the same; only the current panel changes. Closing must
    // still work, but no UIUnLoad may be sent.
    UIManager::SetCurrentPanel(UIManager::FindPanel("LoginPanel_cl"));
    UiMovie::ClearJournal();
    EXPECT_TRUE(m_window->DialogToggle(nullptr));
    EXPECT_FALSE(m_window->IsOpen());
    // Other movie calls are allowed on closing, so the lines are searched for UIUnLoad instead of
    // being compared as a whole.
    for (const std::string& line : UiMovie::JournalLines({EntryKind::Invoke}))
        EXPECT_EQ(line.find("UIUnLoad"), std::string::npos) << line;
}

TEST_F(Dialogs, DialogsAreNotPausedWhenHidden) {
    VSmartPtr<ProbeDialog> window(new ProbeDialog);
    window->Create();
    window->OnLoad();
    // Asks for the pause explicitly, then hides and updates the window. It must keep running all
    // the same.
    window->SetPauseWhenHidden(true);
    window->SetVisible(false);
    window->Update(1.0f);
    EXPECT_FALSE(window->IsPaused());
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(Dialogs, ShownTooltipIsRemovedOnlyWhenThisWindowShowedIt) {
    VSmartPtr<ToolTip_cl> tooltip(new ToolTip_cl);
    tooltip->Create();
    m_window->SetToolTip(tooltip.GetPtr());
    // The window knows the tooltip but does not carry the ToolTipShown bit, so it must not remove
    // what another window may be showing: the answer is false and the movie is not called.
    EXPECT_FALSE(m_window->RemoveShownTooltip());
    EXPECT_TRUE(UiMovie::JournalLines().empty());

    tooltip->MarkShown(ToolTip_cl::eTooltipState_Item, 77);
    m_window->SetState(eDialogState_ToolTipShown);
    // Removal resets both sides: the window loses its bit, the tooltip its state and item serial.
    // One movie call is made for it.
    EXPECT_TRUE(m_window->RemoveShownTooltip());
    EXPECT_EQ(m_window->GetState(), 0u);
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);
    EXPECT_EQ(tooltip->GetShownItemSerial(), 0u);
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"Invoke GameContainer.RemoveTooltip()"});

    // A pinned tooltip stays unless forced.
    tooltip->MarkShown(ToolTip_cl::eTooltipState_PinnedItem);
    tooltip->RemoveTooltip(false);
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_PinnedItem);
    tooltip->RemoveTooltip(true);
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_None);
}

TEST_F(Dialogs, GripStopDragAndSlotOperationsOfTheBase) {
    m_window->onGripStopDragUI();  // nothing bound: nothing called
    BindWindow();
    m_window->onGripStopDragUI();
    // The journal is not cleared between the two calls, so a single line also proves that the call
    // before BindWindow() reached nothing.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke}),
              std::vector<std::string>{"Invoke GameContainer/ProbeDialog.onGripStopDragUI()"});
    EXPECT_FALSE(m_window->OnMoveItemIcon(nullptr, 3));
    EXPECT_FALSE(m_window->RefreshSelectedSlot());
    EXPECT_EQ(m_window->SearchItemFromScaleformIndex(0), nullptr);
    EXPECT_EQ(m_window->GetSlotSkill(0), nullptr);
}

}  // namespace
