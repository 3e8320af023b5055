// The message alarm device and the alarm records behind it, over the movie
// journal: the visibility sent once, the tooltip removed on hiding, the toast
// and icons of raised alarms, the counted types, eviction, and the clicks
// that open an alarm's window and remove its icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Support/PlayingCut.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_MESSAGENOTIFYER.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Hud/GeneralMessageAlarmUI_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// Builds one notice row. The title and message ids come from the type, so type 8 reads texts 908
// and 958, and every row needs its strings under those numbers. A negative window gives actionKind
// 0 and dialogIndex 0, a row that opens nothing; window 34 gives 1 and 34.
TB_MESSAGENOTIFYER Notifyer(std::uint32_t type, int evictable, int mode, int icon, int window) {
    TB_MESSAGENOTIFYER row{};
    row.key = type;
    row.evictable = static_cast<std::int8_t>(evictable);
    row.displayMode = static_cast<std::int8_t>(mode);
    row.iconType = static_cast<std::uint16_t>(icon);
    row.titleTextId = static_cast<std::uint16_t>(900 + type);
    row.messageTextId = static_cast<std::uint16_t>(950 + type);
    row.actionKind = window >= 0 ? 1 : 0;
    row.dialogIndex = window >= 0 ? static_cast<std::uint32_t>(window) : 0;
    return row;
}

// Drives the alarm manager and the device against a journaled movie. A test raises alarms or fires
// movie events as the user would, then reads back the calls the device made on its clip. The
// journal keeps growing, so tests clear it just before the step they want to measure.
class MessageAlarmDevice : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // Text 4000 is not a title or message of any row: it is the name a type 8 alarm puts into
        // its message, so AddAlarm(8, 4000) reads "Sly Fox complete".
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(901, L"Counted"), uitest::TextRow(951, L"{0} waiting"), uitest::TextRow(905, L"Maze"),
             uitest::TextRow(955, L"Cleared {0}"), uitest::TextRow(908, L"Feralogue"),
             uitest::TextRow(958, L"{0} complete"), uitest::TextRow(909, L"Friends"),
             uitest::TextRow(959, L"{0} requests"), uitest::TextRow(912, L"Room"),
             uitest::TextRow(962, L"{0} expired"), uitest::TextRow(4000, L"Sly Fox"), uitest::TextRow(902, L"Skill"),
             uitest::TextRow(952, L"Learn {0} ({1})"), uitest::TextRow(913, L"Friend"),
             uitest::TextRow(963, L"{0} is online"), uitest::TextRow(906, L"Opened")});
        // Arguments are type, evictable, mode, icon and window. Types 5 and 8 are the evictable
        // ones, type 9 is the only row with mode 1, and types 6 and 2 open no window. Type 3 is
        // left out on purpose, since a test raises it as a type with no row.
        qmtest::LoadTableRows<TB_MESSAGENOTIFYER>({Notifyer(1, 0, 0, 11, 38), Notifyer(5, 1, 0, 15, 12),
                                                   Notifyer(8, 1, 2, 18, 34), Notifyer(9, 0, 1, 19, 23),
                                                   Notifyer(12, 0, 0, 22, 52), Notifyer(13, 0, 0, 23, 38),
                                                   Notifyer(6, 0, 9, 16, -1), Notifyer(2, 0, 0, 12, -1)});
        alarms.Init();
        panel = GetInGamePanel();
        // A fatal failure in SetUp leaves it at once and GoogleTest skips the test body, so the
        // tests can use these pointers unchecked. TearDown still runs.
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        // The tooltip's main clip, which text tooltips are built in.
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, "TipClip"), Scaleform::GFx::Value(1)});
        device = panel->GetDialogAs<GeneralMessageAlarmUI_cl>(GeneralMessageAlarmUI_cl::kWindowIndex);
        ASSERT_NE(device, nullptr);
        tooltip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
        ASSERT_NE(tooltip, nullptr);
        // The windows that clicks open (23, 34, 38, 52) and the talk window 13 each get a clip
        // under their own root name here, before any test opens them. A further window that a test
        // opens from an icon belongs in this list too.
        for (int index : {13, 23, 34, 38, 52}) {
            QuillmarchUIBase_cl* window = panel->GetDialog(index);
            ASSERT_NE(window, nullptr) << index;
            ScaleformListener_cl::BindMovieValue(window, window->GetRootValueName(),
                                                 UiMovie::AddClip(root, window->GetClassName()));
        }
        // Binds the device to its clip. The clip's name is also what DeviceCalls looks for in the
        // journal paths, so the two spellings must stay equal.
        Fire(movie, "onLoadTotalmessegedevice", {UiMovie::AddClip(root, "totalmessegedevice")});
        // Binding already sends calls such as SetMessegeBoxTime; clearing here lets each test
        // start from an empty journal.
        UiMovie::ClearJournal();
    }
    // The manager is a singleton that outlives the fixture, so its alarms are released here or
    // they would show up in the next test. The shared tables are emptied as well, and the base
    // class is torn down last.
    void TearDown() override {
        alarms.Release();
        qmtest::LoadTableRows<TB_MESSAGENOTIFYER>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        UIManagerTest::TearDown();
    }
    // Journal calls made on the device's clip, in the order they were made. The path filter is
    // needed because the tooltip, the menu and the windows share the same movie. An empty function
    // name stands for every function, which DeviceFunctions relies on.
    std::vector<UiMovie::JournalEntry> DeviceCalls(std::string_view function = {}) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find("totalmessegedevice") != std::string::npos) out.push_back(e);
        return out;
    }
    // Names only, in call order, so one comparison checks which calls were made, how often and in
    // what sequence.
    std::vector<std::string> DeviceFunctions() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : DeviceCalls()) out.push_back(e.function);
        return out;
    }
    // A window the panel does not have, or one of another type, counts as closed.
    bool Open(int index) const {
        auto* window = panel->GetDialogAs<QuillmarchDialogBase_cl>(index);
        return window && window->IsOpen();
    }
    // Id of the newest alarm, as new alarms go to the back of the list, or -1 with no alarms. Read
    // it right after raising an alarm, before another one is added.
    int LastId() const { return alarms.GetAlarms().empty() ? -1 : alarms.GetAlarms().back()->id; }

    CGeneralMessageAlarmManager& alarms = CGeneralMessageAlarmManager::GetInstance();
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    GeneralMessageAlarmUI_cl* device = nullptr;
    ToolTip_cl* tooltip = nullptr;
};

TEST_F(MessageAlarmDevice, TheBindingSetsTheBoxTimeAndVisibilityIsSentOnce) {
    // Loaded a second time because SetUp cleared the journal after the first load; the call to
    // check comes from this binding.
    Fire(movie, "onLoadTotalmessegedevice", {UiMovie::AddClip(root, "totalmessegedevice")});
    ASSERT_EQ(DeviceCalls("SetMessegeBoxTime").size(), 1u);
    EXPECT_EQ(DeviceCalls("SetMessegeBoxTime")[0].Arg(0).GetNumber(), 3);
    UiMovie::ClearJournal();
    device->SetVisible(true);
    device->SetVisible(true);
    EXPECT_EQ(DeviceFunctions(), (std::vector<std::string>{"TotalmessegedeviceToggleUI"}));
    EXPECT_TRUE(device->IsVisible());
}

TEST_F(MessageAlarmDevice, HidingRemovesTheTooltipEvenWhenAlreadyHidden) {
    tooltip->ShowTextTooltip(L"Title", L"Text");
    ASSERT_TRUE(tooltip->GetTooltipFlags() & ToolTip_cl::kFlagShown);
    UiMovie::ClearJournal();
    // The device is hidden from the start, so this changes no state: no toggle is sent, yet the
    // tooltip must still go.
    device->SetVisible(false);
    EXPECT_FALSE(tooltip->GetTooltipFlags() & ToolTip_cl::kFlagShown);
    EXPECT_EQ(UiMovie::Calls(movie, "RemoveTooltip").size(), 1u);
    EXPECT_TRUE(DeviceCalls("TotalmessegedeviceToggleUI").empty());
}

TEST_F(MessageAlarmDevice, AnAlarmWhileHiddenShowsTheDeviceFirstThenTheToastAndTheIcon) {
    alarms.AddAlarm(8, 4000);
    // The order matters: the device has to be visible before its toast and icon are sent.
    EXPECT_EQ(DeviceFunctions(),
              (std::vector<std::string>{"TotalmessegedeviceToggleUI", "SetMessegeBox", "AddMessegeIcon"}));
    const auto box = DeviceCalls("SetMessegeBox");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].Arg(0).GetNumber(), 18);
    EXPECT_EQ(box[0].Arg(1).GetStringW(), L"Feralogue");
    EXPECT_EQ(box[0].Arg(2).GetStringW(), L"Sly Fox complete");
    // The toast carries the alarm's type, while the icon below carries its id. The click events
    // follow the same split: a box click reports a type, an icon click an id.
    EXPECT_EQ(box[0].Arg(3).GetNumber(), 8);
    const auto icon = DeviceCalls("AddMessegeIcon");
    EXPECT_EQ(icon[0].Arg(0).GetNumber(), 18);
    EXPECT_EQ(icon[0].Arg(2).GetNumber(), LastId());
    // Shown now: the next alarm goes straight to the toast.
    UiMovie::ClearJournal();
    alarms.AddAlarm(8, 4000);
    EXPECT_EQ(DeviceFunctions(), (std::vector<std::string>{"SetMessegeBox", "AddMessegeIcon"}));
    // The same type and value twice make two alarms; type 8 is not merged the way type 9 is.
    EXPECT_EQ(alarms.GetAlarms().size(), 2u);
    // A type without a row raises nothing.
    UiMovie::ClearJournal();
    alarms.AddAlarm(3, 1);
    EXPECT_TRUE(DeviceCalls().empty());
}

TEST_F(MessageAlarmDevice, ACountedTypeUpdatesItsIconAndGoesAtZero) {
    // For type 9 the value is a count and a single alarm stands for the whole type. Going 3, 3, 2,
    // 0 gives a new alarm, nothing, an icon update and a removal.
    alarms.AddAlarm(9, 3);
    ASSERT_EQ(alarms.GetAlarms().size(), 1u);
    const int id = LastId();
    UiMovie::ClearJournal();
    alarms.AddAlarm(9, 3);  // the same count: nothing
    EXPECT_TRUE(DeviceCalls().empty());
    alarms.AddAlarm(9, 2);  // fewer: the icon only
    EXPECT_EQ(DeviceFunctions(), (std::vector<std::string>{"UpdateMessegeIcon"}));
    EXPECT_EQ(DeviceCalls("UpdateMessegeIcon")[0].Arg(0).GetNumber(), id);
    EXPECT_EQ(DeviceCalls("UpdateMessegeIcon")[0].Arg(1).GetNumber(), 2);
    // The stored message is rebuilt with the new count, so a tooltip opened later shows 2 and not
    // 3.
    EXPECT_EQ(alarms.FindAlarmById(id)->message, L"2 requests");
    UiMovie::ClearJournal();
    alarms.AddAlarm(9, 0);
    EXPECT_EQ(DeviceFunctions(), (std::vector<std::string>{"DeleteMessegeIcon"}));
    EXPECT_EQ(alarms.FindAlarmById(id), nullptr);
}

TEST_F(MessageAlarmDevice, TheNineteenthIconEvictsTheFirstEvictableOrIsDropped) {
    alarms.AddAlarm(1, 1);  // not evictable, first
    // One type 1 alarm and 17 of type 8 fill the list to its limit of 18.
    for (int i = 0; i < 17; ++i) alarms.AddAlarm(8, 4000);
    ASSERT_EQ(alarms.GetAlarms().size(), 18u);
    // Index 0 holds the type 1 alarm, which may not be evicted, so the oldest evictable alarm is
    // at index 1.
    const int firstEvictable = alarms.GetAlarms()[1]->id;
    UiMovie::ClearJournal();
    alarms.AddAlarm(8, 4000);
    EXPECT_EQ(alarms.GetAlarms().size(), 18u);
    EXPECT_EQ(alarms.FindAlarmById(firstEvictable), nullptr);
    // The toast comes first, then the old icon is deleted before the new one is added, so the clip
    // never holds more than 18 icons.
    EXPECT_EQ(DeviceFunctions(), (std::vector<std::string>{"SetMessegeBox", "DeleteMessegeIcon", "AddMessegeIcon"}));
    // Only non-evictable alarms left: an evictable one is dropped, another
    // takes the oldest's place.
    alarms.Release();
    // Type 12 is not evictable, so these 18 leave no alarm that may give way to an evictable one.
    for (int i = 0; i < 18; ++i) alarms.AddAlarm(12, i + 1);
    ASSERT_EQ(alarms.GetAlarms().size(), 18u);
    const int oldest = alarms.GetAlarms().front()->id;
    alarms.AddAlarm(8, 4000);
    EXPECT_EQ(alarms.GetAlarms().size(), 18u);
    for (const auto& alarm : alarms.GetAlarms()) EXPECT_NE(alarm->type, 8);
    // Type 1 is not evictable itself, so it replaces the front alarm although that one is not
    // evictable either.
    alarms.AddAlarm(1, 5);
    EXPECT_EQ(alarms.GetAlarms().size(), 18u);
    EXPECT_EQ(alarms.FindAlarmById(oldest), nullptr);
    EXPECT_EQ(alarms.GetAlarms().back()->type, 1);
}

TEST_F(MessageAlarmDevice, IconClicksOpenTheWindowAndTypes1And12KeepTheirIcon) {
    alarms.AddAlarm(12, 2);
    const int kept = LastId();
    alarms.AddAlarm(8, 4000);
    const int removed = LastId();
    UiMovie::ClearJournal();
    // The icon sends back the id it was given in AddMessegeIcon. Type 12 opens window 52 and its
    // alarm stays in the list.
    Fire(movie, "onMessegeIconClick", {kept});
    EXPECT_TRUE(Open(52));
    EXPECT_NE(alarms.FindAlarmById(kept), nullptr);
    EXPECT_TRUE(DeviceCalls("DeleteMessegeIcon").empty());
    // Another alarm's window closes the one the last click opened.
    Fire(movie, "onMessegeIconClick", {removed});
    EXPECT_FALSE(Open(52));
    EXPECT_TRUE(Open(34));
    EXPECT_EQ(alarms.FindAlarmById(removed), nullptr);
    ASSERT_EQ(DeviceCalls("DeleteMessegeIcon").size(), 1u);
    EXPECT_EQ(DeviceCalls("DeleteMessegeIcon")[0].Arg(0).GetNumber(), removed);
    // Unknown and negative ids do nothing.
    UiMovie::ClearJournal();
    Fire(movie, "onMessegeIconClick", {-1});
    Fire(movie, "onMessegeIconClick", {999});
    EXPECT_TRUE(DeviceCalls().empty());
}

TEST_F(MessageAlarmDevice, BoxClicksOpenTheTypesWindowButNotType0OrDuringTheCardGame) {
    Fire(movie, "onTotalMessegeBoxClick", {0});
    // -1 means that no window opened by an alarm is being tracked.
    EXPECT_EQ(alarms.GetOpenedDialog(), -1);
    // No alarm of type 9 has been raised: a box click needs only the type's row, which names
    // window 23.
    Fire(movie, "onTotalMessegeBoxClick", {9});
    EXPECT_TRUE(Open(23));
    EXPECT_EQ(alarms.GetOpenedDialog(), 23);
    // A type whose row opens nothing.
    Fire(movie, "onTotalMessegeBoxClick", {6});
    // The row has actionKind 0, so the click neither opens a window nor closes the one already
    // open.
    EXPECT_TRUE(Open(23));

    // Window 103 is the card game. While it is open both kinds of click are ignored: type 1 would
    // open 38 and the type 8 icon 34.
    panel->GetDialogAs<QuillmarchDialogBase_cl>(103)->Open(nullptr);
    alarms.AddAlarm(8, 4000);
    const int id = LastId();
    Fire(movie, "onTotalMessegeBoxClick", {1});
    Fire(movie, "onMessegeIconClick", {id});
    EXPECT_FALSE(Open(38));
    EXPECT_FALSE(Open(34));
    // An ignored click must leave the icon too, or the user would lose the alarm without having
    // seen its window.
    EXPECT_NE(alarms.FindAlarmById(id), nullptr);
}

TEST_F(MessageAlarmDevice, MouseOverShowsTheAlarmsTitleAndText) {
    alarms.AddAlarm(9, 4);
    UiMovie::ClearJournal();
    // Hovering passes the alarm's id; the tooltip takes the title and the finished message from
    // that alarm, here text 909 and "4 requests".
    Fire(movie, "onMessegeIconOver", {LastId()});
    const auto shown = UiMovie::Calls(movie, "SetInfoToolTip");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), L"Friends");
    EXPECT_EQ(shown[0].Arg(1).GetStringW(), L"4 requests");
    Fire(movie, "onMessegeIconOut", {});
    EXPECT_FALSE(tooltip->GetTooltipFlags() & ToolTip_cl::kFlagShown);
    UiMovie::ClearJournal();
    Fire(movie, "onMessegeIconOver", {-3});
    EXPECT_TRUE(UiMovie::Calls(movie, "SetInfoToolTip").empty());
}

TEST_F(MessageAlarmDevice, ClearingAllDeletesEveryIconAndTheSkillCountReachesTheMenu) {
    alarms.AddAlarm(8, 4000);
    UiMovie::ClearJournal();
    alarms.ClearAll();
    EXPECT_TRUE(alarms.GetAlarms().empty());
    // One call empties the clip, with no DeleteMessegeIcon for each alarm.
    EXPECT_EQ(DeviceFunctions(), (std::vector<std::string>{"AllDeleteMessegeIcon"}));

    auto* menu = panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex);
    ASSERT_NE(menu, nullptr);
    // The quick menu is not bound in SetUp, so it gets its clip here; its calls go to another clip
    // and are therefore read with UiMovie::Calls.
    Fire(movie, "onLoadQuickMenu", {UiMovie::AddClip(root, "quickmenu")});
    // Puts a known count in slot 3 first. The journal is cleared afterwards, so the one call found
    // below comes from the snapshot.
    menu->SetAlarmCount(3, 9);
    UiMovie::ClearJournal();
    alarms.BuildSkillSnapshot();
    const auto counts = UiMovie::Calls(movie, "SetQuickMenuCount");
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].Arg(0).GetNumber(), 3);
    // The number itself is not fixed here; what must hold is that the count the menu stores equals
    // the one it sent to the movie.
    EXPECT_EQ(menu->GetAlarmCount(3), counts[0].Arg(1).GetNumber());
}

// Queued notices wait for Update: one per frame while the device may show,
// none while a cutscene plays or the NPC talk window is open.
TEST_F(MessageAlarmDevice, QueuedNoticesComeOnePerFrameAndWaitForCutscenesAndTalk) {
    // The last argument false queues the notice instead of raising it at once. All three ways of
    // adding share one queue, so their order is kept across types.
    alarms.AddTextNumberAlarm(2, L"Whirl", 3, false);
    alarms.AddAlarmWithText(13, L"Mira", false);
    alarms.AddAlarm(9, 2, false);
    EXPECT_EQ(alarms.GetPending().size(), 3u);
    EXPECT_TRUE(alarms.GetAlarms().empty());
    EXPECT_TRUE(DeviceCalls().empty());

    // Each case turns on exactly one blocker, so a failure shows which of the two conditions let a
    // notice through.
    struct Blocker {
        const char* what;
        bool cutscene;
        bool talk;
    };
    for (const Blocker& b : {Blocker{"cutscene", true, false}, Blocker{"npc talk", false, true}}) {
        SCOPED_TRACE(b.what);
        CutSceneManager_cl cutscenes;
        if (b.cutscene) ASSERT_NE(qmtest::StartTestCut(cutscenes), nullptr);
        // The manager is set in both cases, but in the talk case no cut is playing, so only the
        // open window can hold the queue back. The object is local to the loop, so the global
        // pointer is reset before it goes out of scope.
        g_pCutSceneManager = &cutscenes;
        QuillmarchUIBase_cl* talk = panel->GetDialog(13);
        ASSERT_NE(talk, nullptr);
        // The window stands open (a real opening needs an NPC).
        auto* talkWindow = panel->GetDialogAs<QuillmarchDialogBase_cl>(13);
        // The qualified name calls the base class version directly and passes by any override in
        // the talk window's own class.
        if (b.talk) talkWindow->QuillmarchDialogBase_cl::Open(nullptr);
        ASSERT_EQ(talkWindow->IsOpen(), b.talk);
        UiMovie::ClearJournal();
        alarms.Update();
        alarms.Update();
        EXPECT_EQ(alarms.GetPending().size(), 3u);
        EXPECT_TRUE(DeviceCalls("SetMessegeBox").empty());
        if (b.talk) talkWindow->QuillmarchDialogBase_cl::Close();
        g_pCutSceneManager = nullptr;
    }

    UiMovie::ClearJournal();
    alarms.Update();
    ASSERT_EQ(alarms.GetAlarms().size(), 1u);
    EXPECT_EQ(alarms.GetPending().size(), 2u);
    EXPECT_EQ(alarms.GetAlarms()[0]->type, 2);
    // Text 952 is "Learn {0} ({1})": the text fills the first place and the number the second.
    EXPECT_EQ(alarms.GetAlarms()[0]->message, L"Learn Whirl (3)");
    EXPECT_TRUE(device->IsVisible());
    alarms.Update();
    ASSERT_EQ(alarms.GetAlarms().size(), 2u);
    EXPECT_EQ(alarms.GetAlarms()[1]->message, L"Mira is online");
    alarms.Update();
    ASSERT_EQ(alarms.GetAlarms().size(), 3u);
    // A queued type 9 notice keeps its meaning as a count when it is finally raised.
    EXPECT_EQ(alarms.GetAlarms()[2]->count, 2);
    EXPECT_TRUE(alarms.GetPending().empty());
    const auto boxes = DeviceCalls("SetMessegeBox");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].Arg(2).GetStringW(), L"Mira is online");

    // With nothing left the device hides.
    alarms.ClearAll();
    // Hiding happens in Update, not in ClearAll, so a frame has to pass before the device goes.
    alarms.Update();
    EXPECT_FALSE(device->IsVisible());
    // A null text queues nothing.
    alarms.AddAlarmWithText(13, nullptr, false);
    EXPECT_TRUE(alarms.GetPending().empty());
}

// Server notices through a long blocked stretch: the queue keeps the newest
// 256, tells of the drop once for the burst, then gives one out per frame in
// the order they came.
TEST_F(MessageAlarmDevice, ThePendingQueueKeepsTheNewestNoticesAndLogsOneDropPerBurst) {
    constexpr int kSent = 300;
    const std::string dropLine = "CGeneralMessageAlarmManager::Enqueue>>";
    // Log lines from earlier tests may still be there, so only the increase over this number is
    // compared.
    const std::size_t logsBefore = uitest::LogLinesWith(dropLine).size();
    CutSceneManager_cl cutscenes;
    ASSERT_NE(qmtest::StartTestCut(cutscenes), nullptr);
    g_pCutSceneManager = &cutscenes;
    for (int i = 0; i < kSent; ++i) alarms.AddTextNumberAlarm(2, L"Whirl", i, false);
    // With the cutscene playing, this Update must neither give out a notice nor shorten the queue.
    alarms.Update();
    ASSERT_EQ(alarms.GetPending().size(), CGeneralMessageAlarmManager::kMaxPending);
    // 300 sent less 256 kept makes 44 the oldest survivor: values 0 to 43 were dropped, and the
    // queue runs from 44 to 299.
    const int firstKept = kSent - static_cast<int>(CGeneralMessageAlarmManager::kMaxPending);
    EXPECT_EQ(alarms.GetPending().front().value1, firstKept);
    EXPECT_EQ(alarms.GetPending().back().value1, kSent - 1);
    EXPECT_EQ(uitest::LogLinesWith(dropLine).size(), logsBefore + 1);
    EXPECT_TRUE(alarms.GetAlarms().empty());
    g_pCutSceneManager = nullptr;

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        alarms.Update();
        ASSERT_EQ(alarms.GetAlarms().size(), static_cast<std::size_t>(frame + 1));
        // Frame 0 raises "Learn Whirl (44)" and leaves 255 waiting with 45 in front; after frame 2
        // there are 253, with 47 in front.
        EXPECT_EQ(alarms.GetAlarms().back()->message, L"Learn Whirl (" + std::to_wstring(firstKept + frame) + L")");
        EXPECT_EQ(alarms.GetPending().size(), CGeneralMessageAlarmManager::kMaxPending - frame - 1);
        EXPECT_EQ(alarms.GetPending().front().value1, firstKept + frame + 1);
    }
    // A new overflow after notices went out is a new burst with its own line.
    for (int i = 0; i < 4; ++i) alarms.AddTextNumberAlarm(2, L"Whirl", kSent + i, false);
    EXPECT_EQ(alarms.GetPending().size(), CGeneralMessageAlarmManager::kMaxPending);
    EXPECT_EQ(alarms.GetPending().back().value1, kSent + 3);
    EXPECT_EQ(uitest::LogLinesWith(dropLine).size(), logsBefore + 2);
}

// The user clicks an icon of type 13: its row's window opens, then the icon
// goes; a type 12 icon stays after its window opened.
TEST_F(MessageAlarmDevice, ClickingAType13IconOpensItsWindowThenRemovesIt) {
    // With true the alarm is raised at once, so its id can be read on the next line.
    alarms.AddAlarmWithText(13, L"Mira", true);
    const int friendId = LastId();
    alarms.AddAlarm(12, 1);
    const int roomId = LastId();
    UiMovie::ClearJournal();
    Fire(movie, "onMessegeIconClick", {friendId});
    EXPECT_TRUE(Open(38));
    EXPECT_EQ(alarms.FindAlarmById(friendId), nullptr);
    ASSERT_EQ(DeviceCalls("DeleteMessegeIcon").size(), 1u);
    EXPECT_EQ(DeviceCalls("DeleteMessegeIcon")[0].Arg(0).GetNumber(), friendId);
    Fire(movie, "onMessegeIconClick", {roomId});
    EXPECT_TRUE(Open(52));
    // Opening window 52 closes the window the previous click had opened, even though the alarm
    // behind that one is already gone.
    EXPECT_FALSE(Open(38));
    EXPECT_NE(alarms.FindAlarmById(roomId), nullptr);
    EXPECT_EQ(DeviceCalls("DeleteMessegeIcon").size(), 1u);
}

// The switch to game mode closes the device's etc panel.
TEST_F(MessageAlarmDevice, ACursorModeChangeClosesTheEtcPanel) {
    // The change is only seen when the panel starts in UI mode, so that is checked before
    // switching.
    ASSERT_TRUE(panel->IsUIMode());
    panel->SetCursorMode(false);
    const auto toggles = DeviceCalls("SetEtcToggle");
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_FALSE(toggles[0].Arg(0).GetBool());
}

}  // namespace
