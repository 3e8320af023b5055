// Deferred movie calls: orders wait in the in-game panel's updater until
// their value is bound and reach the movie in order; orders of a destroyed
// or replaced window are dropped with a log line. Observed in the movie
// journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceUpdater.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

class DeferredCalls : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        m_movie = MakeMovie("GUI\\deferred.gfx");
        m_root = UiMovie::Root(m_movie);
        m_ui = new uitest::ProbeUI;
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void Bind(QuillmarchUIBase_cl* ui, const char* name, bool displayObject = true) {
        const Value value = displayObject ? UiMovie::AddClip(m_root, name) : UiMovie::AddObject(m_root, name);
        ScaleformListener_cl::BindMovieValue(ui, name, value);
    }
    // The in-game panel shown with its head-up display; the journal empty.
    HeadUpDisplay_cl* ShowHud() {
        if (!uitest::ShowPanel("InGamePanel_cl")) return nullptr;
        InGamePanel_cl* panel = GetInGamePanel();
        UiMovie::ClearJournal();
        return panel ? dynamic_cast<HeadUpDisplay_cl*>(panel->GetDialog(InGamePanel_cl::kHeadUpDisplayIndex))
                     : nullptr;
    }
    static std::vector<std::string> Lines() {
        return UiMovie::JournalLines({EntryKind::Invoke, EntryKind::SetDisplayInfo});
    }

    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
    VSmartPtr<uitest::ProbeUI> m_ui;
    VUserInterfaceUpdater m_updater;
};

TEST_F(DeferredCalls, OnlyTheBoundMiddleOrderRunsAndTheOthersKeepTheirOrder) {
    EXPECT_FALSE(m_updater.HasPendingOrders());
    m_updater.AddInvokeOrder("First", m_ui.GetPtr(), "One", nullptr);
    m_updater.AddInvokeOrder("Middle", m_ui.GetPtr(), "Two", new VScaleformValueArg{Value(2)});
    m_updater.AddInvokeOrder("Last", m_ui.GetPtr(), "Three", nullptr);
    Bind(m_ui.GetPtr(), "Middle");
    m_updater.Update();
    EXPECT_EQ(Lines(), std::vector<std::string>{"Invoke deferred/Middle.Two(2)"});
    EXPECT_EQ(m_updater.GetOrderCount(), 2);

    UiMovie::ClearJournal();
    Bind(m_ui.GetPtr(), "Last");
    Bind(m_ui.GetPtr(), "First");
    m_updater.Update();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Invoke deferred/First.One()", "Invoke deferred/Last.Three()"}));
    EXPECT_FALSE(m_updater.HasPendingOrders());
}

TEST_F(DeferredCalls, AnOrderQueuedWhileBoundRunsOnTheNextUpdate) {
    Bind(m_ui.GetPtr(), "Value");
    m_updater.AddInvokeOrder("Value", m_ui.GetPtr(), "Call", nullptr);
    EXPECT_TRUE(Lines().empty());
    m_updater.Update();
    EXPECT_EQ(Lines(), std::vector<std::string>{"Invoke deferred/Value.Call()"});
}

TEST_F(DeferredCalls, AVisibleOrderWaitsForADisplayObject) {
    Bind(m_ui.GetPtr(), "Plain", false);
    m_updater.AddVisibleOrder("Plain", m_ui.GetPtr(), false);
    m_updater.Update();
    m_updater.Update();
    EXPECT_EQ(m_updater.GetOrderCount(), 1);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DeferredCalls, OrdersOfADestroyedOrReplacedWindowAreDroppedWithALogLine) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* first = new uitest::ProbeDialog;
    ASSERT_TRUE(panel->SetInGameUI(70, first));
    auto* second = new uitest::ProbeDialog;
    ASSERT_TRUE(panel->SetInGameUI(71, second));
    m_updater.AddInvokeOrder("Value", first, "ToReplaced", nullptr);
    m_updater.AddVisibleOrder("Value", second, true);
    m_updater.AddInvokeOrder("Value", m_ui.GetPtr(), "ToDestroyed", nullptr);

    // Window 70 is replaced at its index, the probe destroyed; both
    // successors have the value bound.
    auto* successor = new uitest::ProbeDialog;
    ASSERT_TRUE(panel->SetInGameUI(70, successor));
    Bind(successor, "Value");
    m_ui->Destroy();
    Bind(m_ui.GetPtr(), "Value");
    Bind(second, "Value");
    m_updater.Update();
    EXPECT_EQ(Lines(), std::vector<std::string>{"SetDisplayInfo deferred/Value visible=true"});
    EXPECT_FALSE(m_updater.HasPendingOrders());
    EXPECT_EQ(uitest::LogLinesWith("dropped: its UI object is gone").size(), 2u);
    EXPECT_TRUE(uitest::LogHas("order ToReplaced on \"Value\" dropped"));
    EXPECT_TRUE(uitest::LogHas("order ToDestroyed on \"Value\" dropped"));
}

TEST_F(DeferredCalls, TheHudQueuesWhileItsValuesLoadAndCallsAtOnceAfterwards) {
    HeadUpDisplay_cl* hud = ShowHud();
    ASSERT_NE(hud, nullptr);
    InGamePanel_cl* panel = GetInGamePanel();
    VUserInterfaceUpdater* updater = panel->GetUpdater();
    ASSERT_NE(updater, nullptr);

    hud->SetLeader(true);                // "HpState" is not bound yet
    Bind(hud, "CrossHair");
    hud->SetCrossHairVisible(false);     // bound, but waits behind the first call
    EXPECT_EQ(updater->GetOrderCount(), 2);
    panel->UpdatePanel();
    EXPECT_EQ(Lines(), std::vector<std::string>{"SetDisplayInfo deferred/CrossHair visible=false"});
    EXPECT_EQ(updater->GetOrderCount(), 1);  // the cross-hair ran, "HpState" waits

    Bind(hud, "HpState");
    panel->UpdatePanel();
    EXPECT_FALSE(updater->HasPendingOrders());
    hud->SetLeader(false);  // nothing waits: at once
    EXPECT_EQ(Lines(), (std::vector<std::string>{"SetDisplayInfo deferred/CrossHair visible=false",
                                                 "Invoke deferred/HpState.SetLeader(1)",
                                                 "Invoke deferred/HpState.SetLeader(0)"}));
}

// The game scene sets the cross-hair's type every frame. The cross-hair's
// calls are bound only: while "CrossHair" is not bound (in a headless run it
// never is) they are dropped and queue nothing, so the updater does not
// grow frame by frame. Once bound, a type that changed reaches the movie at
// once, and an unchanged type is not sent again.
TEST_F(DeferredCalls, ACrossHairTypeSetEveryFrameQueuesNothingAndIsSentOnChange) {
    HeadUpDisplay_cl* hud = ShowHud();
    ASSERT_NE(hud, nullptr);
    InGamePanel_cl* panel = GetInGamePanel();
    VUserInterfaceUpdater* updater = panel->GetUpdater();
    ASSERT_NE(updater, nullptr);

    hud->UpdateCrossHair(true);
    for (int frame = 0; frame < 1000; ++frame) {
        hud->SetCrossHairType(frame < 999 ? 0 : 3);
        panel->UpdatePanel();
    }
    EXPECT_FALSE(updater->HasPendingOrders());
    EXPECT_TRUE(Lines().empty());

    Bind(hud, "CrossHair");
    panel->UpdatePanel();
    EXPECT_TRUE(Lines().empty());  // nothing was kept for it
    hud->SetCrossHairType(0);      // changed from 3: at once
    hud->SetCrossHairType(0);      // unchanged: not again
    EXPECT_EQ(Lines(), std::vector<std::string>{"Invoke deferred/CrossHair.SetCrossHairType(0)"});
    EXPECT_FALSE(updater->HasPendingOrders());
}

// A marker value that never binds: the same call repeated every frame waits
// as one order (at the back), calls with other arguments each keep theirs in
// order, and the queue never holds more than its bound (the oldest goes,
// logged). The visibility keeps only its last order.
TEST_F(DeferredCalls, AValueThatNeverBindsKeepsOneOrderPerCallAndABoundedQueue) {
    HeadUpDisplay_cl* hud = ShowHud();
    ASSERT_NE(hud, nullptr);
    InGamePanel_cl* panel = GetInGamePanel();
    VUserInterfaceUpdater* updater = panel->GetUpdater();
    ASSERT_NE(updater, nullptr);

    for (int frame = 0; frame < 500; ++frame) {
        hud->SetAddTargeting(7, 1.0f, 2.0f);
        panel->UpdatePanel();
    }
    EXPECT_EQ(updater->GetOrderCount(), 1);
    hud->SetAddTargeting(8, 1.0f, 2.0f);
    hud->RemoveTargeting(7);
    hud->SetAddTargeting(7, 1.0f, 2.0f);  // moves behind the removal
    EXPECT_EQ(updater->GetOrderCount(), 3);
    Bind(hud, "Targeting");
    panel->UpdatePanel();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Invoke deferred/Targeting.SetAddTargeting(8, 1, 2)",
                                                 "Invoke deferred/Targeting.RemoveTargeting(7)",
                                                 "Invoke deferred/Targeting.SetAddTargeting(7, 1, 2)"}));
    EXPECT_FALSE(updater->HasPendingOrders());

    // Distinct calls on an unbound value: bounded, the newest kept.
    const int total = VUserInterfaceUpdater::kMaxOrders + 40;
    for (int i = 0; i < total; ++i)
        VUserInterfaceUpdater::InvokeOrQueue(updater, m_ui.GetPtr(), "Never", "Add",
                                             new VScaleformValueArg{Value(i)});
    EXPECT_EQ(updater->GetOrderCount(), VUserInterfaceUpdater::kMaxOrders);
    EXPECT_TRUE(uitest::LogHas("VUserInterfaceUpdater>> queue full (256 orders): order Add on \"Never\" dropped"));
    UiMovie::ClearJournal();
    Bind(m_ui.GetPtr(), "Never");
    updater->Update();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(VUserInterfaceUpdater::kMaxOrders));
    EXPECT_EQ(lines.front(), "Invoke deferred/Never.Add(40)");
    EXPECT_EQ(lines.back(), "Invoke deferred/Never.Add(295)");

    for (int frame = 0; frame < 100; ++frame)
        VUserInterfaceUpdater::SetVisibleOrQueue(updater, m_ui.GetPtr(), "Hidden", frame % 2 == 0);
    EXPECT_EQ(updater->GetOrderCount(), 1);
}

}  // namespace
