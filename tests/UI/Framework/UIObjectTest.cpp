// The UI object base: state of a new object, the root clip operations, the
// pause-when-hidden rule, the reserved toggle, the hit-test cache and the
// deferred movie orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VInputManager.h"
#include "UI/Framework/VUserInterfaceUpdater.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Window.h"

namespace {

using Scaleform::GFx::Value;
using uitest::ProbeUI;
using uitest::UITest;
using UiMovie::EntryKind;

// A probe with its own movie file, as panels have.
class MovieProbe : public ProbeUI {
public:
    explicit MovieProbe(const char* file) { m_sMovieFileName = file; }
};

// Shared start for the object tests: a loaded movie, its root clip and a created probe that
// listens for movie calls but has no clip bound yet. A test that leaves out BindRoot therefore
// sees the unbound state, and one that calls it halfway sees the change from one state to the
// other.
class UIObject : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_movie = MakeMovie("GUI\\probe.gfx");
        m_root = UiMovie::Root(m_movie);
        m_ui = new ProbeUI;
        m_ui->Create();
        // Has to come before any BindRoot: the root reaches the probe through the movie's
        // callback, which an unregistered object does not hear.
        m_ui->RegisterCallbacks();
    }
    void TearDown() override {
        // The probe is let go before the base fixture tears down, so it does not outlive the
        // movies and managers it was registered with.
        m_ui = nullptr;
        UITest::TearDown();
    }
    // The movie hands its root clip to the probe.
    void BindRoot() { Fire(m_movie, "onLoadProbe", {m_root}); }

    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
    VSmartPtr<ProbeUI> m_ui;
};

TEST_F(UIObject, NewObjectKeepsSizeAndPositionUntilItsClipIsBound) {
    VSmartPtr<ProbeUI> fresh(new ProbeUI);
    EXPECT_EQ(fresh->GetFlags(), 0u);
    EXPECT_EQ(fresh->GetLoadGroupMask(), UI_LOAD_ON_DEMAND);
    EXPECT_STREQ(fresh->GetRootValueName(), "FlashRoot");
    EXPECT_FALSE(fresh->IsLoaded());
    EXPECT_FALSE(fresh->IsVisible());
    // Starting at -1 shows that GetSize writes both outputs even for an object without a clip;
    // zeros left over from the caller would prove nothing.
    int w = -1, h = -1;
    fresh->GetSize(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(0, 0));

    fresh->SetSize(800, 600);
    fresh->SetPosition(30, 40);
    int x = 0, y = 0;
    fresh->GetSize(w, h);
    fresh->GetPosition(x, y);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(800, 600));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(30, 40));
    // Without a clip the size and position are just stored in the object, so no movie call may be
    // journalled for them.
    EXPECT_TRUE(UiMovie::JournalLines({EntryKind::Invoke, EntryKind::SetDisplayInfo}).empty());
}

TEST_F(UIObject, RootClipCarriesSizePositionAndVisibility) {
    // The clip starts out hidden, so IsVisible answering true further down can come from
    // SetVisible(true) alone and not from a clip that was shown anyway.
    m_root.SetDisplayInfo([] {
        VScaleformDisplayInfo hidden;
        hidden.SetVisible(false);
        return hidden;
    }());
    BindRoot();
    ASSERT_TRUE(m_ui->IsLoaded());
    // The scripted width differs from the 1024 set below, so 1200 proves that a bound object asks
    // its movie and does not return the size it was given.
    UiMovie::SetInvokeResult("GetWindowWidth", 1200.7);
    UiMovie::FailInvoke("GetWindowHeight");
    // Loading, hiding and binding are journalled too; clearing here lets the comparison at the end
    // list exactly the five calls made by the object.
    UiMovie::ClearJournal();

    m_ui->SetSize(1024, 768);
    m_ui->SetPosition(12, -5);
    m_ui->SetVisible(true);
    int w = 0, h = 77, x = 0, y = 0;
    m_ui->GetSize(w, h);
    m_ui->GetPosition(x, y);
    EXPECT_EQ(w, 1200);  // the movie's answer, truncated
    EXPECT_EQ(h, 77);    // a failed call leaves the output alone
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(12, -5));
    EXPECT_TRUE(m_ui->IsVisible());
    EXPECT_EQ(m_ui->GetFlags() & UI_FLAG_HIDDEN, 0u);
    EXPECT_EQ(UiMovie::JournalLines(),
              (std::vector<std::string>{"Invoke probe.SetSize(1024, 768)", "SetDisplayInfo probe x=12 y=-5",
                                        "SetDisplayInfo probe visible=true", "Invoke probe.GetWindowWidth() -> 1200.7",
                                        "Invoke probe.GetWindowHeight() failed"}));
}

TEST_F(UIObject, FailedSetSizeIsLogged) {
    BindRoot();
    UiMovie::FailInvoke("SetSize");
    m_ui->SetSize(10, 20);
    EXPECT_TRUE(uitest::LogHas("Failed : QuillmarchUIBase_cl::SetSize"));
    int w = 0, h = 0;
    // With both getters failing, the outputs keep the zeros they came with. Falling back to the
    // stored size would give 10 and 20 here.
    UiMovie::FailInvoke("GetWindowWidth");
    UiMovie::FailInvoke("GetWindowHeight");
    m_ui->GetSize(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(0, 0));  // the stored size is not consulted with a bound clip
}

// Look-up ignores case but compares the whole name, so "Flash" does not find "FlashRoot". Removal
// is stricter: the wrong case leaves the value bound and the object loaded, and removing the root
// value by its exact name is what makes IsLoaded answer false.
TEST_F(UIObject, MovieValuesAreFoundWithoutRegardToCase) {
    BindRoot();
    EXPECT_TRUE(m_ui->GetMovieValue("flashroot"));
    EXPECT_TRUE(m_ui->GetMovieValue("FLASHROOT"));
    EXPECT_FALSE(m_ui->GetMovieValue("Flash"));
    m_ui->RemoveMovieValue("flashroot");  // removal wants the exact name
    EXPECT_TRUE(m_ui->IsLoaded());
    m_ui->RemoveMovieValue("FlashRoot");
    EXPECT_FALSE(m_ui->IsLoaded());
}

// The look-up without a wrapper answers the bound value itself, by the same
// name rule.
TEST_F(UIObject, MovieValuesAreFoundInPlaceWithoutAWrapper) {
    EXPECT_EQ(m_ui->FindMovieValue("FlashRoot"), nullptr);
    BindRoot();
    const Scaleform::GFx::Value* root = m_ui->FindMovieValue("flashROOT");
    ASSERT_NE(root, nullptr);
    VSmartPtr<VScaleformValue> wrapper = m_ui->GetMovieValue("FlashRoot");
    ASSERT_TRUE(wrapper);
    EXPECT_TRUE(root->IsSameObject(wrapper->GetGFxValue()));
    EXPECT_EQ(m_ui->FindMovieValue("Flash"), nullptr);
    EXPECT_EQ(m_ui->FindMovieValue(nullptr), nullptr);
    m_ui->RemoveMovieValue("FlashRoot");
    EXPECT_EQ(m_ui->FindMovieValue("FlashRoot"), nullptr);
}

// Hidden while the clip is not bound, with pause-when-hidden set: the object
// is paused once the hidden time exceeds 0.1 s.
struct PauseCase {
    std::vector<float> frames;
    bool paused;
};

class PauseWhenHidden : public UIObject, public ::testing::WithParamInterface<PauseCase> {};

// The probe names the same file as the fixture's movie, which is why pausing the probe can be read
// from m_movie as well. Hidden time adds up over the Update calls, so the frame lengths decide the
// outcome.
TEST_P(PauseWhenHidden, PausesOnlyAfterMoreThanATenthOfASecond) {
    VSmartPtr<MovieProbe> ui(new MovieProbe("GUI\\probe.gfx"));
    ui->Create();
    ui->OnLoad();
    ui->SetPauseWhenHidden(true);
    ui->SetVisible(false);
    ASSERT_NE(ui->GetFlags() & UI_FLAG_HIDDEN, 0u);
    for (float dt : GetParam().frames) ui->Update(dt);
    EXPECT_EQ(ui->IsPaused(), GetParam().paused);
    EXPECT_EQ(m_movie->IsPaused(), GetParam().paused);
    // Hiding is journalled first and the pause after it, so the last movie entry tells whether a
    // pause was sent at all.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Movie}).back(),
              GetParam().paused ? "SetPaused probe true" : "SetVisible probe false");
}

// The limit is strict and applies to the sum: 0.05 + 0.05 and a single 0.1 reach it without
// passing it and do not pause, while 0.06 + 0.05 = 0.11 and three times 0.04 = 0.12 do.
INSTANTIATE_TEST_SUITE_P(Frames, PauseWhenHidden,
                         ::testing::Values(PauseCase{{0.05f, 0.05f}, false}, PauseCase{{0.1f}, false},
                                           PauseCase{{0.06f, 0.05f}, true}, PauseCase{{0.2f}, true},
                                           PauseCase{{0.04f, 0.04f, 0.04f}, true}));

TEST_F(UIObject, PausedObjectIsNotPausedAgainAndUnloadedOneRefuses) {
    VSmartPtr<MovieProbe> ui(new MovieProbe("GUI\\probe.gfx"));
    ui->Create();
    ui->OnLoad();
    ui->SetPauseWhenHidden(true);
    ui->SetVisible(false);
    // Each of the three updates is long enough to pause by itself, yet one SetPaused is
    // journalled, and the hidden time is back at zero afterwards.
    ui->Update(0.2f);
    ui->Update(0.2f);
    ui->Update(0.2f);
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Movie}),
              (std::vector<std::string>{"SetVisible probe false", "SetPaused probe true"}));
    EXPECT_FLOAT_EQ(ui->GetHiddenTime(), 0.0f);

    VSmartPtr<MovieProbe> unloaded(new MovieProbe("GUI\\probe.gfx"));
    unloaded->Create();  // unloaded until its movie reports the load
    unloaded->SetPaused(true);
    EXPECT_FALSE(unloaded->IsPaused());
    EXPECT_TRUE(uitest::LogHas("VUserInterface Error>> 'ProbeUI:FlashRoot' UI does not paused."));
}

// A reservation outlasts any number of updates while no root is bound. The first update after
// binding runs it and clears its index, argument and flag together, so the second update finds
// nothing to run and the count stays at 1.
TEST_F(UIObject, ReservedToggleWaitsUntilTheRootIsBound) {
    EXPECT_TRUE(m_ui->ReserveToggle(1, 7, this));
    m_ui->Update(0.016f);
    m_ui->Update(0.016f);
    EXPECT_EQ(m_ui->reservationsRun, 0);
    EXPECT_EQ(m_ui->GetReservedToggleIndex(), 7);
    EXPECT_NE(m_ui->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);

    BindRoot();
    m_ui->Update(0.016f);
    m_ui->Update(0.016f);
    EXPECT_EQ(m_ui->reservationsRun, 1);
    EXPECT_EQ(m_ui->GetReservedToggleIndex(), -1);
    EXPECT_EQ(m_ui->GetReservedToggleArgument(), nullptr);
    EXPECT_EQ(m_ui->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
}

// The first argument is 2 here instead of the 1 used above: the index 7 is not kept and reads as
// -1, but the reservation still runs on the next update, even one of zero length.
TEST_F(UIObject, ReservationOfAnotherKindKeepsNoIndexButStillRuns) {
    BindRoot();
    m_ui->ReserveToggle(2, 7, nullptr);
    EXPECT_EQ(m_ui->GetReservedToggleIndex(), -1);
    m_ui->Update(0.0f);
    EXPECT_EQ(m_ui->reservationsRun, 1);
}

// The position tested is the engine mouse's, in the movie's client-area
// pixels; the system cursor (desktop pixels: here a window at 300, 200) is
// not looked at.
TEST_F(UIObject, HitTestRunsOncePerMousePosition) {
    VMousePC& mouse = VInputManagerPC::GetMouse();
    VSmartPtr<MovieProbe> ui(new MovieProbe("GUI\\probe.gfx"));
    UiMovie::SetHitTestResult("probe", true);
    // With the window at 300, 200 this is client position 100, 50, the same point as the engine
    // mouse. The cursor then stays put while the mouse moves to 101, so the second hit test at
    // 101,50 shows which of the two is read.
    SetCursorPos(400, 250);
    mouse.SetPosition(100, 50);
    EXPECT_TRUE(ui->IsMouseOver());
    UiMovie::SetHitTestResult("probe", false);
    EXPECT_TRUE(ui->IsMouseOver());  // same position: the cached answer
    mouse.SetPosition(101, 50);
    EXPECT_FALSE(ui->IsMouseOver());
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::HitTest}),
              (std::vector<std::string>{"HitTest probe 100,50 -> true", "HitTest probe 101,50 -> false"}));

    // In-game windows test the movie that owns their root clip.
    mouse.SetPosition(5, 5);
    EXPECT_FALSE(m_ui->IsMouseOverInGame());  // nothing bound
    BindRoot();
    // The mouse has not moved since the unbound object answered false, so a true answer now means
    // that the earlier false was not kept for this position.
    UiMovie::SetHitTestResult("probe", true);
    EXPECT_TRUE(m_ui->IsMouseOverInGame());
    EXPECT_FALSE(m_ui->IsMouseOver());  // no movie of its own
}

// Whole flag words are compared, so a stray bit fails too. OnLoad and OnUnload swap the loaded and
// unloaded bits and leave the pause-when-hidden bit alone.
TEST_F(UIObject, EnableAndPauseWhenHiddenAreFlags) {
    EXPECT_EQ(m_ui->GetFlags(), UI_FLAG_UNLOADED | UI_FLAG_ENABLED);
    m_ui->SetEnable(false);
    m_ui->SetPauseWhenHidden(true);
    m_ui->OnLoad();
    EXPECT_EQ(m_ui->GetFlags(), UI_FLAG_LOADED | UI_FLAG_PAUSE_WHEN_HIDDEN);
    m_ui->OnUnload();
    EXPECT_EQ(m_ui->GetFlags(), UI_FLAG_UNLOADED | UI_FLAG_PAUSE_WHEN_HIDDEN);
}

TEST_F(UIObject, DeferredOrdersRunWhenTheirValueIsBound) {
    VUserInterfaceUpdater updater;
    EXPECT_FALSE(updater.HasPendingOrders());
    VSmartPtr<ProbeUI> second(new ProbeUI);
    second->Create();
    updater.AddInvokeOrder("FlashRoot", m_ui.GetPtr(), "SetLeader", new VScaleformValueArg{1, true});
    updater.AddVisibleOrder("CrossHair", m_ui.GetPtr(), false);
    // This order asks for the same value name as the first but on another object. That object
    // never registers for callbacks, so its root is never bound and its order is the one still
    // waiting at the end.
    updater.AddInvokeOrder("FlashRoot", second.GetPtr(), "Later", nullptr);

    updater.Update();
    EXPECT_EQ(updater.GetOrderCount(), 3);

    // Only the middle one can run: its value is bound as a display object.
    Fire(m_movie, "onLoadProbeCrossHair", {UiMovie::AddClip(m_root, "CrossHair")});
    UiMovie::ClearJournal();
    updater.Update();
    EXPECT_EQ(updater.GetOrderCount(), 2);
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"SetDisplayInfo probe/CrossHair visible=false"});

    BindRoot();
    UiMovie::ClearJournal();
    updater.Update();
    EXPECT_EQ(updater.GetOrderCount(), 1);
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"Invoke probe.SetLeader(1, true)"});
}

// An order to show or hide needs a value that can be displayed. CrossHair is bound here, but to a
// plain object, so the order stays queued over both updates and is neither run nor thrown away.
TEST_F(UIObject, VisibleOrderWaitsForADisplayObject) {
    VUserInterfaceUpdater updater;
    VSmartPtr<VScaleformValue> plain;
    Value object;
    m_movie->GetGFxMovieInstance()->CreateObject(&object);
    Fire(m_movie, "onLoadProbeCrossHair", {object});
    updater.AddVisibleOrder("CrossHair", m_ui.GetPtr(), true);
    updater.Update();
    updater.Update();
    EXPECT_TRUE(updater.HasPendingOrders());
}

}  // namespace
