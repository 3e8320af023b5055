// The in-game option window over the movie journal, the option files, the
// sound and plug-in stand-ins and the bytes a loopback server receives: the
// first and later openings, the edit model (snapshot, apply, revert), each
// tab's events, the movie interface's rules, and key and pad captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Engine/VInputManager.h"
#include "Engine/VisVideo.h"
#include "GamePlugin/SystemOption.h"
#include "LoopbackServer.h"
#include "Manager/COptionManager.h"
#include "Manager/CServerOptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Scene/WorldFlags.h"
#include "Network/TransportFixture.h"
#include "Scene/SceneManager.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Support/TestPaths.h"
#include "System/General.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/System/OptionDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/ScreenPixels.h"
#include "Win32/Shell.h"
#include "Win32/Window.h"

namespace option_window_test {
namespace {

using Scaleform::GFx::Value;
using UiMovie::JournalEntry;

// The ids of the texts sent once, in their order, by function.
const std::vector<std::pair<std::string, std::vector<std::uint32_t>>> kStaticTexts = {
    {"SetTitle", {61}},
    {"SetTabButton", {22100, 22200, 22300, 22400, 22500, 22600}},
    {"SetButton", {2241, 1, 2, 3}},
    {"SetPageResetButton", {22235, 22321, 22573, 22658}},
    {"SetModeSettingTitle", {22101, 22001, 22000, 22108, 22109, 22112}},
    {"SetModeSettingButton", {22102, 22103, 22104}},
    {"SetModeSettingButton", {22105, 22106, 22107}},
    {"SetGameSettingTitle", {22201, 22212, 22216, 22224, 22231, 22242}},
    {"SetGraphicSettingTitle", {22301, 22304}},
    {"SetGraphicOptionDescText", {22670}},
    {"SetSoundSettingTitle", {22401}},
    {"SetKeySettingTitle", {22501, 22515, 22529, 22212, 22542, 22555, 22572, 49622, 22110}},
    {"SetKeySettingDis", {22020}},
    {"SetChattingSettingTitle", {22601, 22613, 22625, 22637, 22652, 22695}},
    {"SetChattingSettingDefaultMacro", {22021}},
    {"SetChattingSettingStepSlider", {22654, 22032}},
};

// Drives the option window the way the movie does: a test fires a named event with Fire, then
// reads the window's answers from the journal, the live options, the window's graphic copy, the
// option files or the frames the server received. Most of that state lives in singletons and
// globals that outlast a test, so SetUp and TearDown both put it back.
class OptionWindowTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        CServerOptionManager::GetInstance().Clear();
        Win32Shell::ResetAll();
        Win32ScreenPixels::Reset();
        VVideo::ResetFrontBuffer();
        VInputManagerPC::ResetDevices();
        SystemOption::GetInstance().ClearJournal();
        // The CGeneral object is built anew for each test and destroyed in TearDown. The account
        // number is set before the user options are loaded below, and the same number forms the
        // name of the user file the tests look for.
        general.emplace();
        general->m_dwAccountNumber = kAccount;
        // Assigning a fresh manager drops what an earlier test left in the singleton. It has to
        // come before the two loads, since it would otherwise wipe what they read.
        COptionManager::GetInstance() = COptionManager();
        COptionManager::GetInstance().LoadCommonOption();
        COptionManager::GetInstance().LoadUserOption(kAccount);
        CGraphicOption& graphic = Options().m_Graphic;
        // Live mode 0 is the windowed mode, and several tests lean on it: Apply then forces gamma
        // to 50, the gamma slider is sent disabled, and the colour picker reads the screen instead
        // of the front buffer.
        graphic.screenMode = 0;
        graphic.width = 1280;
        graphic.height = 720;
        // Clears the saved option files after the loads, so a later check that a file exists or is
        // absent speaks of what the test itself caused to be written.
        qmtest::ResetSampleRootSaves();

        std::vector<TB_UI_STRING> texts;
        std::vector<std::uint32_t> ids;
        for (const auto& [function, list] : kStaticTexts) ids.insert(ids.end(), list.begin(), list.end());
        // These ids are not among the fixed texts but are shown by the tabs, the folder picker and
        // the popups. Without a row, an entry's text is empty and the entry is left out of its
        // list.
        for (std::uint32_t id : {22232u, 22234u, 22019u, 22009u, 22010u, 49600u, 49620u}) ids.push_back(id);
        // Some ids are used by two functions, for example 22212 in the game titles and in the key
        // titles. std::unique drops adjacent duplicates, so the sort has to come first; the table
        // then gets one row per id.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        // A text is "T" and its id, so an expectation such as T22501 shows directly which row was
        // used. Row 22032 is a format instead: its {0} is filled with the font sizes, giving "Size
        // 8", "Size 10" and "Size 12".
        for (std::uint32_t id : ids)
            texts.push_back(uitest::TextRow(id, id == 22032 ? L"Size {0}" : L"T" + std::to_wstring(id)));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // The popups the window can open in these tests. 49346 asks about a language change and
        // 22682 follows the texture quality slider. Their title and body point to rows that the
        // text table above holds.
        for (std::uint16_t id : {49346, 22671, 22682}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.titleTextId = 22234;
            row.bodyTextId = 22232;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);

        // The order of the next steps matters: the panel becomes current, the container clip is
        // announced, and after that the clips inside it. An ASSERT that fails here leaves SetUp at
        // once with the later members still null, which is why TearDown tests the window pointer.
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        // The tooltip's main clip, which text tooltips are built in.
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, "TipClip"), Scaleform::GFx::Value(1)});
        window = panel->GetDialogAs<OptionDialog_cl>(OptionDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        // Hands the window its root clip. The calls it makes from here on are logged under
        // "GameContainer/OptionRoot", the path that Calls and Functions filter by.
        Fire(movie, "onLoadOptionSetting", {UiMovie::AddClip(root, "OptionRoot")});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Loading the clips already wrote entries to the journal. They are dropped so that a test
        // counts what its own events caused.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The window is closed while the movie, the options and the socket still exist, because
        // closing reverts changes that were not applied and can save and send.
        if (window && window->IsOpen()) window->Close();
        Options().ResetCapture();
        // The client socket is let go before the server it is connected to stops.
        qmtest::ResetParserSocket();
        server.Stop();
        CServerOptionManager::GetInstance().Clear();
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : {49346, 22671, 22682, -1}) box->RemoveIfOpen(id);
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        // Plain globals that single tests set and that no singleton reset covers. Left at 1, the
        // three world values would make the next test's window offer the graphic and sound tabs
        // alone.
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        g_dwRefreshRequestFlags = 0;
        Win32Shell::ResetAll();
        Win32ScreenPixels::Reset();
        VVideo::ResetFrontBuffer();
        VInputManagerPC::ResetDevices();
        general.reset();
        COptionManager::GetInstance() = COptionManager();
        UIManagerTest::TearDown();
    }
    // The user file's name holds this number, so UserFile has to change along with it.
    static constexpr int kAccount = 7;
    static COptionManager& Options() { return COptionManager::GetInstance(); }

    // Sends one movie event to whichever handler is registered under the name. Numbers are passed
    // as doubles, as in {0.0, 17.0}, where the first value is usually the item and the second the
    // chosen entry or slider position.
    void Event(const char* name, const std::vector<Value>& args = {}) { Fire(movie, name, args); }
    // The window root's calls of a function, oldest first.
    std::vector<JournalEntry> Calls(std::string_view function) const {
        return UiMovie::Calls(movie, function, "GameContainer/OptionRoot");
    }
    // The window root's function names in order.
    std::vector<std::string> Functions() const {
        // Keeps repeated calls, so a function called twice is listed twice. The first opening's
        // order can therefore be compared position by position with the table of fixed texts,
        // which also names SetModeSettingButton twice.
        std::vector<std::string> out;
        for (const JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, {}, "GameContainer/OptionRoot"))
            out.push_back(e.function);
        return out;
    }
    // Picks the wide strings out of a call's arguments and skips the numbers and flags between
    // them. The second SetModeSettingButton call, for example, starts with the number 1 and yields
    // just its three labels.
    static std::vector<std::wstring> Texts(const JournalEntry& e) {
        std::vector<std::wstring> out;
        for (std::size_t i = 0; i < e.args.size(); ++i)
            if (e.Arg(i).IsStringW()) out.push_back(e.Arg(i).GetStringW());
        return out;
    }
    // The requests the server received since the last call ("main sub |
    // fields" in hex), a marker request showing that all have arrived.
    std::vector<std::string> Received() {
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        // The marker goes out last on the same connection, and a TCP stream keeps its order, so
        // once the marker has arrived the earlier requests have too. This avoids a fixed waiting
        // time, and it makes "nothing was sent" something a test can prove.
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        // A frame body starts with the main and sub number, so the marker's four-byte value fills
        // bytes 2 to 5. Its first and last byte are compared, after the size check that keeps both
        // reads inside the body.
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            // The search starts behind the frames already handed out; otherwise the marker of an
            // earlier call would end the wait at once. The std::min keeps the start iterator
            // within the list.
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::string> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i) {
            // The marker is the helper's own request and is not reported to the test.
            if (isMarker(frames[i])) continue;
            const auto& body = frames[i].body;
            out.push_back(nettest::ToHex(std::span(body).first(2)) + " | " + nettest::ToHex(std::span(body).subspan(2)));
        }
        // Moves past everything looked at, the marker included, so the next call returns later
        // requests only. Tests also call Received and ignore the result, to discard what an
        // opening may have sent.
        seen = frames.size();
        return out;
    }
    // Counts the requests whose text starts with the given head. "01 02 |" thus matches main 1,
    // sub 2 with any fields; the bar in the head marks the end of the two numbers.
    static int CountOf(const std::vector<std::string>& sent, const char* head) {
        return static_cast<int>(
            std::count_if(sent.begin(), sent.end(), [&](const std::string& s) { return s.rfind(head, 0) == 0; }));
    }
    // The panel's toggle, as the system menu opens it: a window whose movie
    // went with its last closing is loaded again first.
    void OpenThroughThePanel() {
        // The first toggle on an unloaded window cannot open it yet and is reserved. The movie's
        // load event then delivers a new root clip, and the panel's next frame carries out the
        // reserved toggle.
        if (!window->IsLoaded()) {
            panel->Toggle(OptionDialog_cl::kWindowIndex, nullptr);
            Fire(movie, "onLoadOptionSetting", {UiMovie::AddClip(root, "OptionRoot")});
            panel->OnFrame();  // the reserved toggle opens it
        }
        // Toggling a window that is already open would close it, so the state is checked first.
        // This is the path taken when the movie is still loaded.
        if (!window->IsOpen()) panel->Toggle(OptionDialog_cl::kWindowIndex, nullptr);
    }
    // Both paths are relative, so they are looked up from the working directory of the test
    // process. Sound, camera and game changes end up in the common file, key and chat changes in
    // the user file.
    std::string CommonFile() const { return "UserData/GameCommonOption.ini"; }
    std::string UserFile() const { return "UserData/User_7_Option.ini"; }
    static bool Exists(const std::string& path) { return std::ifstream(path).good(); }

    std::optional<CGeneral> general;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    OptionDialog_cl* window = nullptr;
    qmloop::LoopbackServer server;
    // Index of the first server frame that Received has not yet returned.
    std::size_t seen = 0;
};

// ---- Class, callbacks, openings --------------------------------------------------

TEST_F(OptionWindowTest, TheWindowAnswersItsThirtyFiveEventsAndIsTheOptionWindow) {
    const auto table = OptionDialog_cl::CallbackTable();
    ASSERT_EQ(table.size(), 35u);
    EXPECT_STREQ(table[0].name, "onLoadOptionSetting");
    EXPECT_STREQ(table[34].name, "onOutOptionTooltip");
    CallbackRegistry& names = UIManager::GetInstance().GetCallbackRegistry();
    // Each row of the table has to be registered under its name and owned by this very window
    // object; that is what lets an event fired by name reach it.
    for (const UICallbackEntry& row : table) {
        const CallbackRegistry::Handler* handler = names.Lookup(row.name);
        ASSERT_NE(handler, nullptr) << row.name;
        EXPECT_EQ(handler->owner, window) << row.name;
    }
    EXPECT_STREQ(window->GetRootValueName(), "OptionDialog");
    EXPECT_TRUE(window->GetRootValue());
    EXPECT_EQ(GetOptionNeighbours().optionWindow, static_cast<IOptionWindow*>(window));
    EXPECT_EQ(InGameUIRowOf(41).state, InGameUIRow::Built);
}

TEST_F(OptionWindowTest, TheFirstOpeningSendsTheFixedTextsOnceThenTheTabs) {
    // A local player is needed here because an open window takes the UI input lock on it and Close
    // gives the lock back. Both sides are checked below.
    qmtest::ScopedLocalPlayer me;
    window->Open(nullptr);
    const std::vector<std::string> order = Functions();
    // The fixed texts first, in the table's order, with their texts.
    ASSERT_GE(order.size(), kStaticTexts.size());
    // Compares the first calls in journal order. What the window sends after the fixed texts is
    // looked at further down, so calls may follow but none may come before or between these.
    for (std::size_t i = 0; i < kStaticTexts.size(); ++i) EXPECT_EQ(order[i], kStaticTexts[i].first) << i;
    const auto title = Calls("SetTitle");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].Arg(0).GetStringW(), L"T61");
    EXPECT_TRUE(title[0].Arg(1).IsBool());
    const auto keyTitles = Calls("SetKeySettingTitle");
    ASSERT_EQ(keyTitles.size(), 1u);
    EXPECT_EQ(Texts(keyTitles[0]), (std::vector<std::wstring>{L"T22501", L"T22515", L"T22529", L"T22212", L"T22542",
                                                               L"T22555", L"T22572", L"T49622", L"T22110"}));
    const auto modeButtons = Calls("SetModeSettingButton");
    ASSERT_EQ(modeButtons.size(), 2u);
    EXPECT_EQ(modeButtons[1].Arg(0).GetNumber(), 1.0);
    EXPECT_EQ(Texts(modeButtons[1]), (std::vector<std::wstring>{L"T22105", L"T22106", L"T22107"}));
    const auto steps = Calls("SetChattingSettingStepSlider");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(Texts(steps[0]), (std::vector<std::wstring>{L"T22654", L"Size 8", L"Size 10", L"Size 12"}));

    // Then the tab switches, the six tabs in order and the tab chosen.
    const auto at = [&](const char* f) { return std::find(order.begin(), order.end(), f) - order.begin(); };
    // The positions are those of each function's first call. A function that was not called gives
    // the list's length, so it would fail as the left side of a comparison; chaining the
    // comparisons in this way checks the order of all the tabs.
    EXPECT_LT(at("SetChattingSettingStepSlider"), at("SetTabButtonEnable"));
    EXPECT_LT(at("SetTabButtonEnable"), at("SelectedModeSettingButton"));
    EXPECT_LT(at("SelectedModeSettingButton"), at("SetGameSettingDropdownMenu"));
    EXPECT_LT(at("SetGameSettingDropdownMenu"), at("SetGraphicSettingDropdownMenu"));
    EXPECT_LT(at("SetGraphicSettingDropdownMenu"), at("SetSoundSettingSlider"));
    EXPECT_LT(at("SetSoundSettingSlider"), at("InitKeySettingInput"));
    EXPECT_LT(at("InitKeySettingInput"), at("SetChattingSettingDropdownMenu"));
    EXPECT_EQ(order.back(), "SetSelectTab");
    const auto enable = Calls("SetTabButtonEnable");
    ASSERT_EQ(enable.size(), 1u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(enable[0].Arg(i).GetBool()) << i;
    // With no tab stored yet, the first opening chooses tab 2. Tab numbers start at 1, while the
    // six flags of SetTabButtonEnable are counted from 0.
    EXPECT_EQ(Calls("SetSelectTab")[0].Arg(0).GetNumber(), 2.0);
    EXPECT_TRUE(window->IsWindowOpen());
    EXPECT_NE(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u) << "the window holds the player's input";

    // The movie reports tab 4; the next opening sends no fixed texts and
    // shows tab 4.
    Event("OptionSettingTab", {4.0});
    Event("OptionSettingTab", {9.0});  // outside 1-6: not stored
    window->Close();
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u);
    UiMovie::ClearJournal();
    window->Open(nullptr);
    for (const auto& [function, ids] : kStaticTexts) EXPECT_TRUE(Calls(function).empty()) << function;
    ASSERT_EQ(Calls("SetSelectTab").size(), 1u);
    EXPECT_EQ(Calls("SetSelectTab")[0].Arg(0).GetNumber(), 4.0);
}

TEST_F(OptionWindowTest, OnAMapOfTypeOneOnlyTheGraphicAndSoundTabsAreOffered) {
    // The restriction is set up by three values together: the world has been entered, the player
    // is in a maze, and the maze kind is 1.
    CPacketParser::GetInstance().m_iWorldEntered = 1;
    g_bInMaze = 1;
    g_nCurrentMazeKind = 1;
    window->Open(nullptr);
    const auto enable = Calls("SetTabButtonEnable");
    ASSERT_EQ(enable.size(), 1u);
    // Indexes 2 and 3 are tabs 3 and 4. Since tab 2, the usual first choice, is not offered, the
    // opening moves to tab 3, the first one that is.
    const bool expected[] = {false, false, true, true, false, false};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(enable[0].Arg(i).GetBool(), expected[i]) << i;
    EXPECT_EQ(Calls("SetSelectTab")[0].Arg(0).GetNumber(), 3.0);
    EXPECT_EQ(window->GetCurrentTab(), 3);
}

// ---- The edit model ---------------------------------------------------------------

TEST_F(OptionWindowTest, CloseRevertsWhatWasNotAppliedAndApplySavesAndSendsOnce) {
    // One way of leaving the window and what it must leave behind. The steps run with the window
    // open; the loop closes it afterwards if they did not.
    struct Case {
        const char* what;
        std::function<void()> steps;
        int soundVolumeAfter;  // the live master volume at the end (-2: not checked)
        int optionUpdates;     // (1, 2) requests
        bool commonFileWritten;
        bool userFileWritten;
    };
    // Remembered because the second case leaves the live volume at 23. The loop puts this value
    // back, so each case starts from the same volume.
    const int opening = Options().m_Sound.soundVolume;
    const Case cases[] = {
        {"a volume change, then Close",
         [this] {
             // A sound change goes straight to the live group so that the player hears it, and
             // Close has to take it back. The common file is written in this case too, and it must
             // hold the restored volume, not 17.
             Event("onSoundSettingSliderChange", {0.0, 17.0});
             EXPECT_EQ(Options().m_Sound.soundVolume, 17) << "heard at once";
             window->Close();
         },
         opening, 0, true, false},
        {"Apply, then Cancel",
         [this] {
             // Apply makes 23 the new base for a revert, so the Cancel after it has nothing to
             // take back and the volume stays 23.
             Event("onSoundSettingSliderChange", {0.0, 23.0});
             Event("onApplyClick");
             Event("onCancelClick");
         },
         23, 0, true, false},
        {"Confirm (the close saves nothing more)",
         [this] {
             // A camera item belongs to the options the server is told about, so this case expects
             // one (1, 2) request. Exactly one also shows that the close that comes with Confirm
             // does not send it again.
             Event("onCameraSettingDropdownMenuChange", {4.0, 0.0});
             Event("onConfirmClick");
             EXPECT_FALSE(window->IsOpen());
         },
         -2, 1, true, false},
        {"a chat-only Apply",
         [this] {
             // The chat options are saved per account: the user file appears, the common file does
             // not, and the server gets no option update.
             Event("onChattingSettingSliderChange", {0.0, 33.0});
             Event("onApplyClick");
         },
         -2, 0, false, true},
    };
    for (const Case& c : cases) {
        qmtest::ResetSampleRootSaves();
        Options().m_Sound.soundVolume = opening;
        OpenThroughThePanel();
        ASSERT_TRUE(window->IsOpen()) << c.what;
        // Discards what the opening may have sent, so the count below covers the case's own steps
        // and the close.
        Received();
        c.steps();
        if (window->IsOpen()) window->Close();
        // -2 marks the cases that do not touch the volume; they skip this check and the one on the
        // file's volume line.
        if (c.soundVolumeAfter != -2) EXPECT_EQ(Options().m_Sound.soundVolume, c.soundVolumeAfter) << c.what;
        const std::vector<std::string> sent = Received();
        EXPECT_EQ(CountOf(sent, "01 02 |"), c.optionUpdates) << c.what;
        EXPECT_EQ(Exists(CommonFile()), c.commonFileWritten) << c.what;
        EXPECT_EQ(Exists(UserFile()), c.userFileWritten) << c.what;
        if (c.commonFileWritten && c.soundVolumeAfter != -2)
            EXPECT_NE(qmtest::ReadFile(CommonFile()).find("SOUND VOL=" + std::to_string(c.soundVolumeAfter)),
                      std::string::npos)
                << c.what << ": the file holds the values heard";
        if (c.userFileWritten) {
            // Saving writes the section of the group that changed. A key section in this file
            // would mean that an unchanged group had been saved as well.
            const std::string file = qmtest::ReadFile(UserFile());
            EXPECT_NE(file.find("[Chat Option]"), std::string::npos) << c.what;
            EXPECT_EQ(file.find("[Key Option]"), std::string::npos) << c.what << ": only the chat section";
        }
    }
}

TEST_F(OptionWindowTest, AChatChangeReachesTheChatWindowAtApplyAndAtRevert) {
    // The chat window needs its own clip before it can be sent anything. Its calls are logged
    // under another path, so they are read with a separate filter and not with Calls.
    Fire(movie, "onLoadChatting", {UiMovie::AddClip(root, "chatting")});
    const auto chat = [this](const char* function) { return UiMovie::Calls(movie, function, "GameContainer/chatting"); };
    const int before = Options().m_Chat.fontSize;
    OpenThroughThePanel();
    ASSERT_TRUE(window->IsOpen());
    Received();
    UiMovie::ClearJournal();
    // Slider 2 is the font size. Adding 3 to the current size makes it a real change whatever size
    // the options started with.
    Event("onChattingSettingSliderChange", {2.0, static_cast<double>(before + 3)});
    EXPECT_TRUE(chat("SetChattingFontSize").empty()) << "nothing before the apply";
    Event("onApplyClick");
    std::vector<JournalEntry> sizes = chat("SetChattingFontSize");
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].Arg(0).GetNumber(), before + 3);
    // An applied chat change sends the chat window its whole set of settings, so the colour and
    // the time stamp arrive although only the size was changed.
    EXPECT_EQ(chat("SetChattingMenuColor").size(), 1u);
    EXPECT_EQ(chat("SetUseTimeStamp").size(), 1u);
    EXPECT_EQ(CountOf(Received(), "01 02 |"), 0) << "a chat change is no option update";
    // Changed again, then cancelled: the applied size is sent again.
    UiMovie::ClearJournal();
    // The revert goes back to the state of the last Apply, not to that of the opening: before + 5
    // is dropped and before + 3, the applied size, is sent again.
    Event("onChattingSettingSliderChange", {2.0, static_cast<double>(before + 5)});
    Event("onCancelClick");
    sizes = chat("SetChattingFontSize");
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].Arg(0).GetNumber(), before + 3);
    EXPECT_EQ(Options().m_Chat.fontSize, before + 3);
    // Nothing changed: the chat window is left alone.
    OpenThroughThePanel();
    UiMovie::ClearJournal();
    Event("onApplyClick");
    EXPECT_TRUE(chat("SetChattingFontSize").empty());
}

TEST_F(OptionWindowTest, AGraphicChangeReachesThePlugInOnlyAtApplyAndAWindowGetsGammaFifty) {
    window->Open(nullptr);
    // For on/off items such as these, entry 0 means on and entry 1 means off. Entry 0 of item 10
    // therefore turns motion blur on.
    Event("onGraphicSettingDropdownMenuChange", {7.0, 0.0});  // VSync stays on: shown 0
    Event("onGraphicSettingDropdownMenuChange", {10.0, 0.0});  // motion blur on
    Event("onGraphicSettingSliderChange", {2.0, 70.0});
    // Graphic changes are collected in a copy owned by the window, unlike sound, which changes the
    // live group at once. The empty plug-in journal confirms that nothing has been passed on yet.
    EXPECT_TRUE(window->GetGraphicCopy().motionBlur);
    EXPECT_FALSE(Options().m_Graphic.motionBlur) << "the live group waits for Apply";
    EXPECT_TRUE(SystemOption::GetInstance().GetJournal().empty());
    UiMovie::ClearJournal();
    Event("onApplyClick");
    EXPECT_TRUE(Options().m_Graphic.motionBlur);
    // The slider asked for 70, but the live mode is 0, a window, and Apply stores 50 in that case.
    EXPECT_EQ(Options().m_Graphic.gamma, 50) << "a window keeps gamma 50";
    EXPECT_FALSE(SystemOption::GetInstance().GetJournal().empty());
    const auto sliders = Calls("SetGraphicSettingSlider");
    ASSERT_GE(sliders.size(), 3u) << "tab 3 is sent again";
    // Tab 3 has three sliders, so the last three calls are the latest full refresh. Of these,
    // index 2 is gamma; argument 2 is its value and argument 3 the enabled flag.
    const std::size_t last = sliders.size() - 3;
    EXPECT_EQ(sliders[last + 2].Arg(2).GetNumber(), 50.0);
    EXPECT_EQ(sliders[last + 2].Arg(3).GetNumber(), 0.0) << "gamma is disabled while the live mode is 0";
    EXPECT_EQ(sliders[last].Arg(3).GetNumber(), 1.0);
    // In a borderless window the gamma slider is enabled.
    Options().m_Graphic.screenMode = 1;
    UiMovie::ClearJournal();
    window->RefreshTab(3);
    ASSERT_EQ(Calls("SetGraphicSettingSlider").size(), 3u);
    EXPECT_EQ(Calls("SetGraphicSettingSlider")[2].Arg(3).GetNumber(), 1.0);
}

TEST_F(OptionWindowTest, EventsWhileClosedChangeNothingButTheAlwaysRows) {
    // Copies taken before the events. IsChanged compares a whole sound group against the copy, so
    // a change to any value it covers would show.
    const CSoundOption sound = Options().m_Sound;
    const int autoPickUp = Options().m_Game.autoPickUp;
    Event("onSoundSettingSliderChange", {0.0, 3.0});
    Event("onGameSettingDropdownMenuChange", {24.0, 1.0});
    Event("onReSetClick");
    Event("OptionSettingTab", {5.0});
    EXPECT_FALSE(Options().m_Sound.IsChanged(&sound));
    EXPECT_EQ(Options().m_Game.autoPickUp, autoPickUp);
    // The window has not been opened in this test, so the tab is still 0, and the reported tab 5
    // is ignored while the window is closed.
    EXPECT_EQ(window->GetCurrentTab(), 0);
    // The colour picker answers while closed.
    Win32ScreenPixels::SetSize(10, 10);
    // RGB(0x11, 0x22, 0x33) packs red into the lowest byte, giving 0x00332211. The picker has to
    // swap red and blue and set the alpha byte to reach the 0xFF112233 the movie expects.
    Win32ScreenPixels::SetPixel(2, 3, RGB(0x11, 0x22, 0x33));
    VInputManagerPC::GetMouse().SetPosition(2.0f, 3.0f);
    Event("onColorPickerClick");
    const auto picked = Calls("SetColorPickerColor");
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].Arg(0).GetUInt(), 0xFF112233u);
}

// ---- Mode and game tabs -------------------------------------------------------------

TEST_F(OptionWindowTest, TheModeAndGameDropDownsStoreOneValueEach) {
    window->Open(nullptr);
    CGameOption& game = Options().m_Game;
    CControlOption& control = Options().m_Control;

    // Item 24 changes only "AutoPickUp".
    const CGameOption before = game;
    Event("onGameSettingDropdownMenuChange", {24.0, 1.0});
    EXPECT_FALSE(game.autoPickUp);
    // To show that one field alone changed, the changed group is copied, that field is put back,
    // and the result must equal the group from before.
    CGameOption check = game;
    check.autoPickUp = before.autoPickUp;
    EXPECT_FALSE(check.IsChanged(&before)) << "nothing else changed";
    EXPECT_EQ(game.miniMapOperation, before.miniMapOperation);

    // "EvadeFromMoveKey" on forces "EvadeAfterDash" and disables item 1.
    control.evadeAfterDash = false;
    UiMovie::ClearJournal();
    Event("onCameraSettingDropdownMenuChange", {2.0, 0.0});
    EXPECT_TRUE(control.evadeFromMoveKey);
    EXPECT_TRUE(control.evadeAfterDash);
    const auto selected = Calls("SelectedCameraSettingDropdownMenu");
    ASSERT_EQ(selected.size(), 1u);
    // The window answers for item 1 with entry 0, which is "on", and then sends that item's menu
    // again with its enabled flag, argument 3, now false.
    EXPECT_EQ(selected[0].Arg(0).GetNumber(), 1.0);
    EXPECT_EQ(selected[0].Arg(1).GetNumber(), 0.0);
    const auto menus = Calls("SetCameraSettingDropdownMenu");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].Arg(1).GetNumber(), 1.0);
    EXPECT_FALSE(menus[0].Arg(3).GetBool());
    EXPECT_TRUE(menus[0].Arg(4).IsInt()) << "the tooltip id goes as the kit's integer";
    // Off again: item 1 enabled, its value kept.
    UiMovie::ClearJournal();
    // Switching item 2 off gives item 1 back to the player but does not undo the forced value, so
    // evadeAfterDash stays true.
    Event("onCameraSettingDropdownMenuChange", {2.0, 1.0});
    EXPECT_TRUE(control.evadeAfterDash);
    ASSERT_EQ(Calls("SetCameraSettingDropdownMenu").size(), 1u);
    EXPECT_TRUE(Calls("SetCameraSettingDropdownMenu")[0].Arg(3).GetBool());

    // Pad use off: "AkashicModeChange" 1, tabs 2 and 5 sent again.
    game.akashicModeChange = 0;
    UiMovie::ClearJournal();
    Event("onCameraSettingDropdownMenuChange", {0.0, 0.0});
    EXPECT_EQ(control.useGamePad, 0);
    EXPECT_EQ(game.akashicModeChange, 1);
    // The game tab has 33 drop-downs sent in order, so a call's position equals its item number,
    // and index 13 below is item 13.
    EXPECT_EQ(Calls("SetGameSettingDropdownMenu").size(), 33u);
    EXPECT_EQ(Calls("InitKeySettingInput").size(), 1u);
    EXPECT_FALSE(Calls("SetGameSettingDropdownMenu")[13].Arg(3).GetBool()) << "item 13 follows UseGamePad 0";
}

TEST_F(OptionWindowTest, TheGameSlidersFolderAndLanguageFollowTheirRules) {
    window->Open(nullptr);
    CGameOption& game = Options().m_Game;
    // Quest marks: an unchanged level raises no refresh request.
    game.questMarkLevel = 2;
    Event("onGameSettingSliderChange", {3.0, 2.0});
    EXPECT_EQ(g_dwRefreshRequestFlags, 0u);
    Event("onGameSettingSliderChange", {3.0, 1.0});
    EXPECT_EQ(game.questMarkLevel, 1);
    EXPECT_EQ(g_dwRefreshRequestFlags, 2u);
    Event("onGameSettingSliderChange", {1.0, 120.0});
    EXPECT_EQ(game.uiScalePer, 120);

    // The folder picker: a cancel or the stored folder send nothing.
    game.screenShotPath = "C:\\Shots";
    UiMovie::ClearJournal();
    Event("onGameSettingFilepathBtnClick");
    Win32Shell::SetFolderChoice("C:\\Shots");
    Event("onGameSettingFilepathBtnClick");
    EXPECT_TRUE(Calls("SetGameSettingFilePath").empty());
    Win32Shell::SetFolderChoice("D:\\Pictures\\Quill");
    Event("onGameSettingFilepathBtnClick");
    EXPECT_EQ(game.screenShotPath, "D:\\Pictures\\Quill");
    const auto paths = Calls("SetGameSettingFilePath");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(Texts(paths[0]), (std::vector<std::wstring>{L"T22232", L"D:\\Pictures\\Quill", L"T22019"}));
    ASSERT_EQ(Win32Shell::FolderBrowses().size(), 3u);
    EXPECT_EQ(Win32Shell::FolderBrowses()[0].title, "T22234");
    EXPECT_EQ(Win32Shell::FolderBrowses()[0].flags, BIF_RETURNONLYFSDIRS);
    // The shell gives the caller an item list for a chosen folder, and the caller has to free it.
    // The count must be back at 0 after the ignored choice as well as after the accepted one.
    EXPECT_EQ(Win32Shell::LiveItemLists(), 0);

    // The language: only the first button changes the code.
    const int code = game.languageIndex;
    // Choosing a language opens box 49346 and changes nothing until it is answered. Answer 1 is
    // the second button and leaves the code as it was.
    Event("onGameSettingDropdownMenuChange", {26.0, 0.0});
    ASSERT_TRUE(uitest::AnswerBox(49346, 1));
    EXPECT_EQ(game.languageIndex, code);
    // The movie sends a position in the list, not a language code. Position 1 holds code 4 here,
    // so confirming with the first button stores 4.
    general->m_iLanguageList[1] = 4;
    Event("onGameSettingDropdownMenuChange", {26.0, 1.0});
    ASSERT_TRUE(uitest::AnswerBox(49346, 0));
    EXPECT_EQ(game.languageIndex, 4);

    // The screenshot format.
    Event("onGameSettingRadioBtnSettingChange", {5.0});
    EXPECT_EQ(game.screenShotExt, 1);
}

// ---- Graphic tab ------------------------------------------------------------------------

TEST_F(OptionWindowTest, TheGraphicTabReChoosesTheResolutionAndShowsThePreset) {
    VVideo::SetAdapterModes({{800, 600, 32, 60}, {1024, 768, 32, 60}, {1920, 1080, 32, 60}}, {1920, 1080, 32, 60});
    Options().BuildResolutionLists();
    window->Open(nullptr);
    CGraphicOption& copy = window->GetGraphicCopy();
    // A size found in neither the adapter's modes nor a usual window list. It shows whether
    // choosing a mode overwrites the size.
    copy.width = 1111;
    copy.height = 777;
    // Mode 2 with a size the adapter does not offer: entry 0, size kept.
    UiMovie::ClearJournal();
    // Item 0 is the screen mode and item 1 the resolution. Changing the mode sends the resolution
    // menu again, because the list of sizes depends on the mode.
    Event("onGraphicSettingDropdownMenuChange", {0.0, 2.0});
    EXPECT_EQ(copy.screenMode, 2);
    EXPECT_EQ(copy.resolutionIndex, 0);
    EXPECT_EQ(copy.width, 1111);
    const auto menus = Calls("SetGraphicSettingDropdownMenu");
    ASSERT_EQ(menus.size(), 1u);
    Value entries = menus[0].Arg(2);
    const auto& modes = Options().GetAdapterModes();
    // The step below picks entry 1, so the list must have at least two.
    ASSERT_GE(modes.size(), 2u);
    ASSERT_EQ(entries.GetArraySize(), modes.size()) << "the adapter modes of mode 2";
    Value first;
    entries.GetElement(0, &first);
    EXPECT_EQ(first.GetStringW(), std::to_wstring(modes[0].width) + L" X " + std::to_wstring(modes[0].height));
    // An entry outside the list changes nothing; entry 2 takes its size.
    Event("onGraphicSettingDropdownMenuChange", {1.0, 9.0});
    EXPECT_EQ(copy.width, 1111);
    Event("onGraphicSettingDropdownMenuChange", {1.0, 1.0});
    EXPECT_EQ(copy.width, modes[1].width);
    EXPECT_EQ(copy.height, modes[1].height);

    // Back to a window: the supported window sizes (when the list has any).
    UiMovie::ClearJournal();
    Event("onGraphicSettingDropdownMenuChange", {0.0, 0.0});
    const auto& windowSizes = Options().GetResolutionList(0);
    ASSERT_EQ(Calls("SetGraphicSettingDropdownMenu").size(), 1u);
    EXPECT_EQ(Calls("SetGraphicSettingDropdownMenu")[0].Arg(2).GetArraySize(), windowSizes.size());

    // Preset 1 re-sends every value; one change then shows 3.
    UiMovie::ClearJournal();
    // Item 8 is the preset. It rewrites the 13 drop-down values and the 5 step sliders, and then
    // sends its own entry last, which is why back() is the preset.
    Event("onGraphicSettingDropdownMenuChange", {8.0, 1.0});
    EXPECT_EQ(Calls("SelectedGraphicSettingDropdownMenu").size(), 14u) << "13 values and the preset";
    EXPECT_EQ(Calls("SelectedGraphicSettingStepSlider").size(), 5u);
    EXPECT_EQ(Calls("SelectedGraphicSettingDropdownMenu").back().Arg(1).GetNumber(), 1.0);
    UiMovie::ClearJournal();
    // The new value depends on the current one, 2 for a quality of 0 and otherwise 0, so the
    // change is real whatever preset 1 set. The preset display then moves from 1 to 3.
    Event("onGraphicSettingStepSliderChange", {1.0, copy.shadowQuality == 0 ? 2.0 : 0.0});
    EXPECT_EQ(Calls("SelectedGraphicSettingDropdownMenu").back().Arg(1).GetNumber(), 3.0);

    // Texture quality always opens 22682, even unchanged.
    Event("onGraphicSettingStepSliderChange", {5.0, static_cast<double>(copy.textureQuality)});
    EXPECT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(22682));
}

// A desktop that changes size under the client: the next frame shows the
// open window's graphic page again, once.
TEST_F(OptionWindowTest, ADesktopSizeChangeRedrawsTheGraphicPageInTheNextFrame) {
    SceneManager& scenes = SceneManager::GetInstance();
    // The fixture does not reset the desktop size, so it is saved here and put back at the end.
    const int savedWidth = GetSystemMetrics(SM_CXSCREEN), savedHeight = GetSystemMetrics(SM_CYSCREEN);
    // Init takes the current desktop size as the one later changes are compared with, so the
    // starting size has to be set before it.
    Win32Window::SetDesktopSize(2560, 1440);
    scenes.Init();  // the desktop size is taken here
    window->Open(nullptr);
    UiMovie::ClearJournal();
    scenes.Update(0.0f);
    EXPECT_TRUE(Calls("SetGraphicSettingDropdownMenu").empty()) << "no change, no redraw";
    Win32Window::SetDesktopSize(1920, 1200);
    // Changing the size is not noticed by itself; the video callback makes the scene manager
    // compare and raise its flag. The redraw waits for the next Update, which also clears the
    // flag, so a further Update sends nothing.
    Vision::VideoCallbacks().OnBeforeVideoChanged.TriggerCallbacks();
    ASSERT_TRUE(scenes.IsDesktopSizeChanged());
    EXPECT_TRUE(Calls("SetGraphicSettingDropdownMenu").empty()) << "not before the frame";
    scenes.Update(0.0f);
    const std::size_t menus = Calls("SetGraphicSettingDropdownMenu").size();
    EXPECT_GT(menus, 0u);
    EXPECT_FALSE(Calls("SelectedGraphicSettingDropdownMenu").empty());
    EXPECT_FALSE(Calls("SetGraphicSettingStepSlider").empty());
    scenes.Update(0.0f);
    EXPECT_EQ(Calls("SetGraphicSettingDropdownMenu").size(), menus) << "once per change";
    scenes.DeInit();
    Win32Window::SetDesktopSize(savedWidth, savedHeight);
}

TEST_F(OptionWindowTest, TheGraphicResetAtLevelZeroNeverStoresAnEntryOutsideTheList) {
    Options().m_iDetectedGraphicLevel = 0;
    window->Open(nullptr);
    Event("onGraphicSettingResetClick");
    const CGraphicOption& copy = window->GetGraphicCopy();
    // At detected level 0 the reset puts 1024 x 768 into the window's copy, and the list index
    // stored with it must not be negative.
    EXPECT_EQ(copy.width, 1024);
    EXPECT_EQ(copy.height, 768);
    EXPECT_GE(copy.resolutionIndex, 0);
}

// ---- Sound tab --------------------------------------------------------------------------

TEST_F(OptionWindowTest, TheSoundChannelsChangeTheLiveGroupAndOutsideChannelsNothing) {
    window->Open(nullptr);
    CSoundOption& s = Options().m_Sound;
    // All five channels get the same known state, so an event for a wrong channel would show as a
    // difference. Valid channels are 0 to 4, which makes 5 and -1 the nearest values outside.
    s.soundOn = s.effOn = s.voiceOn = s.envOn = s.bgOn = true;
    s.soundVolume = s.effVolume = s.voiceVolume = s.envVolume = s.bgVolume = 80;
    const CSoundOption before = s;
    Event("onSoundSettingCheckToggle", {5.0, false});
    Event("onSoundSettingSliderChange", {5.0, 0.0});
    Event("onSoundSettingSliderChange", {-1.0, 0.0});
    EXPECT_FALSE(s.IsChanged(&before)) << "channel 5 changes nothing";
    Event("onSoundSettingCheckToggle", {0.0, false});
    EXPECT_FALSE(s.soundOn);
    // Switching off the master channel silences the effects as well, although their own switch is
    // still on and their volume is still 80.
    EXPECT_EQ(Options().GetEffectSoundVolume(), 0.0f);
    Event("onSoundSettingSliderChange", {2.0, 40.0});
    EXPECT_EQ(s.voiceVolume, 40);
    Event("onSoundSettingDropdownMenuChange", {0.0, 0.0});
    EXPECT_EQ(s.muteWhenKillFocus, 0);
}

// ---- Key tab ----------------------------------------------------------------------------

TEST_F(OptionWindowTest, TheKeyTableSendsTheEnabledRowsWithTheirPositions) {
    // The rows are built first and then hidden, all before the window opens, because the opening
    // is what sends the table. The loop below runs over a copy of the category's list, so changing
    // the rows cannot disturb it.
    Options().BuildKeySettingRows();
    // Category 3 (camera) all hidden.
    for (const auto& row : std::vector(Options().GetKeySettingRows(3))) Options().SetKeySettingRowEnabled(3, row.action, false);
    window->Open(nullptr);
    const auto init = Calls("InitKeySettingInput");
    ASSERT_EQ(init.size(), 1u);
    Value rows = init[0].Arg(0);
    ASSERT_TRUE(rows.IsArray());
    std::vector<int> tabs;
    int hidden = 0;
    for (int t = 0; t < 6; ++t)
        for (const auto& row : Options().GetKeySettingRows(t)) hidden += row.enabled ? 0 : 1;
    int shown = 0;
    for (int t = 0; t < 6; ++t) shown += static_cast<int>(Options().GetKeySettingRows(t).size());
    // At this point "shown" counts all rows of the six categories, hidden ones included, so the
    // movie must get that number less the hidden rows.
    ASSERT_EQ(static_cast<int>(rows.GetArraySize()), shown - hidden);
    for (std::uint32_t i = 0; i < rows.GetArraySize(); ++i) {
        Value row, index, tab, sub, enable;
        rows.GetElement(i, &row);
        row.GetMember("Index", &index);
        row.GetMember("TabIndex", &tab);
        row.GetMember("SubIndex", &sub);
        row.GetMember("bEnable", &enable);
        EXPECT_NE(tab.GetInt(), 3) << "no rows of the hidden category";
        const int action = index.GetInt();
        const auto& list = Options().GetKeySettingRows(tab.GetInt());
        ASSERT_LT(static_cast<std::size_t>(sub.GetInt()), list.size());
        // SubIndex is the position in the full list. If the second of three rows is hidden, the
        // third is still sent with 2 and not 1, so the index can be used directly on the list.
        EXPECT_EQ(list[static_cast<std::size_t>(sub.GetInt())].action, action) << "positions count hidden rows";
        // Actions 10, 29 and 73 to 78 are listed but cannot be changed, so their rows arrive with
        // bEnable false.
        EXPECT_EQ(enable.GetBool(), !(action == 10 || action == 29 || (action >= 73 && action <= 78))) << action;
    }
}

TEST_F(OptionWindowTest, AKeyCapturedThroughTheWindowIsStoredAndShownAndCancelRestoresIt) {
    const int keyX = COptionManager::FindKeyCode(L"X");
    ASSERT_NE(keyX, COptionManager::kNoKey);
    // Nobody else holds X.
    for (int a = 0; a < CKeyOption::kActionCount; ++a)
        if (Options().m_Key.GetKey(a) == keyX) Options().m_Key.SetBinding(a, COptionManager::kNoKey, COptionManager::kNoKey);
    // Taken after X has been freed and before the window opens. The opening takes the window's own
    // snapshot of the same bindings, so Cancel at the end has to lead back to exactly this state.
    const CKeyOption opening = Options().m_Key;
    VInputManagerPC::GetPad(0).SetName("Xbox Wireless");
    window->Open(nullptr);
    UiMovie::ClearJournal();
    // The click starts a capture for action 13. The capture itself runs in the option manager, and
    // OnCaptureKey hands it the pressed key in place of the keyboard.
    Event("onKeySettingInputClick", {13.0, true});
    Options().OnCaptureKey(keyX);
    EXPECT_EQ(Options().m_Key.GetKey(13), keyX);
    auto inputs = Calls("SetKeySettingInput");
    // One call per finished capture. Argument 0 is the action, 2 the key's text and 3 the pad
    // binding's text.
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].Arg(0).GetNumber(), 13.0);
    EXPECT_EQ(inputs[0].Arg(2).GetStringW(), L"X");
    EXPECT_TRUE(inputs[0].Arg(4).GetBool());

    // A pad capture; a false click leaves it running.
    Event("onKeySettingInputPadClick", {13.0, true});
    Event("onKeySettingInputPadClick", {13.0, false});
    EXPECT_TRUE(Options().IsCapturingPadKey());
    const auto frame = [](std::vector<int> held) {
        COptionManager::PadCaptureRecord records[COptionManager::kPadCaptureRecords] = {};
        // A control's record sits at its number minus 80, so control 96 goes to slot 16 and
        // control 82 to slot 2.
        for (int control : held) records[control - 80] = {0, control, 1, 0};
        // The capture may need several steps before it reacts to a held state. The same state is
        // repeated up to 20 times, and the loop stops as soon as a step reports true.
        for (int i = 0; i < 20; ++i)
            if (Options().StepPadCapture(records, static_cast<int>(held.size()))) break;
    };
    // The pad's states in order: nothing held, 96, 96 together with 82, and nothing again. The
    // button pressed first becomes the first half of the combination, so the binding is 96 and 82,
    // shown as LB+D_LEFT.
    for (const auto& held : std::vector<std::vector<int>>{{}, {96}, {96, 82}, {}}) frame(held);
    EXPECT_EQ(Options().m_Key.GetPadBinding(13), (CKeyOption::PadBinding{1, 96, 82, 0}));
    inputs = Calls("SetKeySettingInput");
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[1].Arg(3).GetStringW(), L"LB+D_LEFT");
    // The pad capture sends the whole row again, so the key captured before must still be in it.
    EXPECT_EQ(inputs[1].Arg(2).GetStringW(), L"X");

    // Rows and indexes from the movie outside 0-81 start nothing.
    Event("onKeySettingInputClick", {82.0, true});
    EXPECT_FALSE(Options().IsCapturingKey());
    // Cancel puts both bindings back.
    Event("onCancelClick");
    EXPECT_FALSE(Options().m_Key.IsChanged(&opening));
}

TEST_F(OptionWindowTest, TheScreenshotKeyCaptureShowsInTheGameTab) {
    window->Open(nullptr);
    UiMovie::ClearJournal();
    Event("onGameSettingInputClick", {true});
    // A named key no action holds.
    int keyK = COptionManager::kNoKey;
    for (int code = 128; code < 255 && keyK == COptionManager::kNoKey; ++code)
        if (COptionManager::FindKeyName(code) && Options().m_Key.FindKeyConflict(5, code, COptionManager::kNoKey) == -1 &&
            code != 154)
            keyK = code;
    ASSERT_NE(keyK, COptionManager::kNoKey);
    Options().OnCaptureKey(keyK);
    EXPECT_EQ(Options().m_Game.screenShotKey, keyK);
    const auto inputs = Calls("SetGameSettingInput");
    // The game tab has its own input field: argument 0 is its title and argument 1 the name of the
    // captured key.
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].Arg(0).GetStringW(), L"T22234");
    EXPECT_EQ(inputs[0].Arg(1).GetStringW(), std::wstring(COptionManager::FindKeyName(keyK)));
}

// ---- Chatting tab -----------------------------------------------------------------------

TEST_F(OptionWindowTest, MacroInputsAreCutBoundedFilteredAndStoredOnlyOnAChange) {
    window->Open(nullptr);
    CChattingOption& chat = Options().m_Chat;
    // A 60-character macro is stored as 50 and sent back.
    UiMovie::ClearJournal();
    // The movie uses one index for both kinds of text. 10 lands in macroMessages[1] and 11 in
    // macroMessages[2], the index less 9, while 3 further down is autoWordMessages[3].
    Event("OnChattingSettingMacroInput", {10.0, std::string(60, 'a')});
    EXPECT_EQ(chat.macroMessages[1], std::wstring(50, L'a'));
    auto inputs = Calls("SetChattingSettingMacroInput");
    // The cut text is sent back, because the movie's field would otherwise go on showing 60
    // characters while 50 are stored.
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].Arg(2).GetStringW(), std::wstring(50, L'a'));
    EXPECT_TRUE(inputs[0].Arg(3).GetBool());
    // A text far beyond the conversion buffer is cut, never written past it.
    Event("OnChattingSettingMacroInput", {11.0, std::string(4000, 'b')});
    EXPECT_EQ(chat.macroMessages[2], std::wstring(50, L'b'));
    // The same text stores nothing and sends nothing.
    chat.autoWordMessages[3] = L"hello";
    UiMovie::ClearJournal();
    Event("OnChattingSettingMacroInput", {3.0, std::string("hello")});
    EXPECT_EQ(chat.autoWordMessages[3], L"hello");
    EXPECT_TRUE(Calls("SetChattingSettingMacroInput").empty());
    // An index outside 0-18 stores nothing.
    Event("OnChattingSettingMacroInput", {19.0, std::string("x")});
    Event("OnChattingSettingMacroInput", {-1.0, std::string("x")});
    // Entry 8's field is not editable.
    window->RefreshTab(6);
    inputs = Calls("SetChattingSettingMacroInput");
    // The journal was last cleared before the unchanged text, so exactly 19 calls from the refresh
    // also means that indexes 19 and -1 sent nothing.
    ASSERT_EQ(inputs.size(), 19u);
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(inputs[i].Arg(3).GetBool(), i != 8) << i;
}

TEST_F(OptionWindowTest, ColourConfirmsAndThePickerReadOnlyInsideTheSurface) {
    window->Open(nullptr);
    CChattingOption& chat = Options().m_Chat;
    const CChattingOption before = chat;
    UiMovie::ClearJournal();
    Event("onColorPickerConfirmClick", {12.0, 0x123456u});
    Event("onColorPickerConfirmClick", {-1.0, 0x123456u});
    EXPECT_FALSE(chat.IsChanged(&before)) << "indexes outside 0-11 store nothing";
    EXPECT_EQ(Calls("onChattingSettingColorUpdate").size(), 2u) << "the update is sent anyway";
    // Index 4 is inside 0 to 11, so the colour is stored exactly as the movie sent it.
    Event("onColorPickerConfirmClick", {4.0, 0x00ABCDEFu});
    EXPECT_EQ(chat.GetColor(4), 0x00ABCDEFu);

    // A cursor position and a screen mode, and whether a colour must reach the movie.
    struct Case {
        const char* what;
        int screenMode;
        float x, y;
        bool failLock;
        bool sent;
    };
    Win32ScreenPixels::SetSize(8, 8);
    Win32ScreenPixels::SetPixel(1, 1, RGB(0x11, 0x22, 0x33));
    // Mode 2 reads the video front buffer and mode 0 the screen, so both surfaces get the same
    // size and the same colour at (1, 1). An accepted pick then gives the same value in either
    // mode.
    VVideo::SetFrontBufferSize(8, 8);
    VVideo::SetFrontBufferPixel(1, 1, 0x00112233u);
    // Both surfaces are 8 x 8 and valid positions run from 0 to 7. x = 8 is the first column
    // outside and y = -1 the first row above; neither may lead to a read.
    for (const Case& c : {Case{"window", 0, 1, 1, false, true}, Case{"window, outside", 0, 8, 1, false, false},
                          Case{"full screen", 2, 1, 1, false, true}, Case{"full screen, outside", 2, 1, -1, false, false},
                          Case{"full screen, failed lock", 2, 1, 1, true, false}}) {
        Options().m_Graphic.screenMode = c.screenMode;
        VVideo::FailFrontBufferLock(c.failLock);
        VInputManagerPC::GetMouse().SetPosition(c.x, c.y);
        UiMovie::ClearJournal();
        Event("onColorPickerClick");
        const auto picked = Calls("SetColorPickerColor");
        ASSERT_EQ(picked.size(), c.sent ? 1u : 0u) << c.what;
        if (c.sent) EXPECT_EQ(picked[0].Arg(0).GetUInt(), 0xFF112233u) << c.what;
        // Locked buffer copies and device contexts are counted after each case, so the paths that
        // leave early, outside the surface or after a failed lock, must release what they took
        // too.
        EXPECT_EQ(VVideo::GetLockedFrontBufferCopies(), 0) << c.what;
        EXPECT_EQ(Win32ScreenPixels::LiveContexts(), 0) << c.what;
    }
}

// ---- Movie interface --------------------------------------------------------------------

TEST_F(OptionWindowTest, EntryArraysSkipEmptyTextsAndTheRulesOfEachFunctionHold) {
    // 22010 has no row: the game items 5, 7 ... list only 22009.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(22009, L"Off")});
    Options().m_Control.useGamePad = 0;
    window->Open(nullptr);
    const auto games = Calls("SetGameSettingDropdownMenu");
    ASSERT_EQ(games.size(), 33u);
    Value entries = games[5].Arg(2);
    ASSERT_EQ(entries.GetArraySize(), 1u);
    Value only;
    entries.GetElement(0, &only);
    EXPECT_EQ(only.GetStringW(), L"Off");
    EXPECT_FALSE(games[13].Arg(3).GetBool()) << "item 13 without the pad";
    EXPECT_FALSE(games[26].Arg(3).GetBool()) << "the language";
    for (std::size_t i = 0; i < games.size(); ++i) {
        // Argument 4 is the tooltip id. Among the game items 31 alone has one, 30062; the others
        // send 0.
        EXPECT_EQ(games[i].Arg(4).GetNumber(), i == 31 ? 30062.0 : 0.0) << i;
        if (i != 13 && i != 26) EXPECT_TRUE(games[i].Arg(3).GetBool()) << i;
    }
    const auto cameras = Calls("SetCameraSettingDropdownMenu");
    // At least six, because the checks read the first six calls. The camera items are sent in
    // order too, and item 5 carries tooltip 30063.
    ASSERT_GE(cameras.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(cameras[i].Arg(4).GetInt(), i == 5 ? 30063 : 0) << i;
    // Tests the edges of the locked range: 73 and 78 are inside it, 72 and 79 just outside. 0 and
    // 81 are the first and last action.
    for (int row : {10, 29, 73, 78}) EXPECT_FALSE(OptionDialog_cl::IsKeyRowEditable(row)) << row;
    for (int row : {72, 79, 0, 81}) EXPECT_TRUE(OptionDialog_cl::IsKeyRowEditable(row)) << row;
}

TEST_F(OptionWindowTest, ApplyingAKeyChangeSendsTheKeyStringAndRefreshesTheBarsKeyNames) {
    Fire(movie, "onLoadHotkey", {UiMovie::AddClip(root, "hotkey")});
    window->Open(nullptr);
    Received();
    // Nothing changed: nothing is sent or saved.
    Event("onApplyClick");
    std::vector<std::string> sent = Received();
    EXPECT_EQ(CountOf(sent, "01 01 |") + CountOf(sent, "01 02 |"), 0);
    EXPECT_FALSE(Exists(UserFile()));
    // A new key for the first skill slot.
    const int keyU = COptionManager::FindKeyCode(L"U");
    for (int a = 0; a < CKeyOption::kActionCount; ++a)
        if (Options().m_Key.GetKey(a) == keyU) Options().m_Key.SetBinding(a, COptionManager::kNoKey, COptionManager::kNoKey);
    // The loop above may have taken U away from another action. The new snapshot makes that the
    // base, so the capture is the only key change Apply finds. The later parts do the same for J
    // and K.
    window->TakeSnapshot();
    Event("onKeySettingInputClick", {13.0, true});
    Options().OnCaptureKey(keyU);
    UiMovie::ClearJournal();
    Event("onApplyClick");
    sent = Received();
    // A key change has its own request, (1, 1). The (1, 2) request is for control and game options
    // and must stay away.
    EXPECT_EQ(CountOf(sent, "01 01 |"), 1) << "the key string";
    EXPECT_EQ(CountOf(sent, "01 02 |"), 0) << "no control or game change";
    const auto names = UiMovie::Calls(movie, "SetHotKeyName", "GameContainer/hotkey");
    // The bar gets the name of the changed slot, not of all its slots. Action 13 is the first
    // skill slot, stored in the file as "UseSkill1 Key".
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].Arg(0).GetStringW(), L"U");
    EXPECT_NE(qmtest::ReadFile(UserFile()).find("UseSkill1 Key=U"), std::string::npos);
    EXPECT_TRUE(UiMovie::Calls(movie, "SetAkashicHotKeyText").empty()) << "the card book is closed";

    // An open card book shows the new key of its first deck entry (action 23).
    Fire(movie, "onLoadAkashicRecordBook", {UiMovie::AddClip(root, "AkashicRecordBook")});
    auto* book = GetInGamePanel()->GetDialogAs<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex);
    ASSERT_NE(book, nullptr);
    book->Open(nullptr);
    const int keyJ = COptionManager::FindKeyCode(L"J");
    for (int a = 0; a < CKeyOption::kActionCount; ++a)
        if (Options().m_Key.GetKey(a) == keyJ) Options().m_Key.SetBinding(a, COptionManager::kNoKey, COptionManager::kNoKey);
    window->TakeSnapshot();
    Event("onKeySettingInputClick", {23.0, true});
    Options().OnCaptureKey(keyJ);
    UiMovie::ClearJournal();
    Event("onApplyClick");
    const auto bookKeys = UiMovie::Calls(movie, "SetAkashicHotKeyText", "GameContainer/AkashicRecordBook");
    ASSERT_EQ(bookKeys.size(), 1u);
    EXPECT_EQ(bookKeys[0].Arg(0).GetStringW(), L"J");
    // On its collection tab the book shows no deck keys: nothing is sent.
    book->SetTab(AkashicRecordBookDialog_cl::kTabCollection);
    const int keyK = COptionManager::FindKeyCode(L"K");
    for (int a = 0; a < CKeyOption::kActionCount; ++a)
        if (Options().m_Key.GetKey(a) == keyK) Options().m_Key.SetBinding(a, COptionManager::kNoKey, COptionManager::kNoKey);
    window->TakeSnapshot();
    Event("onKeySettingInputClick", {24.0, true});
    Options().OnCaptureKey(keyK);
    UiMovie::ClearJournal();
    Event("onApplyClick");
    EXPECT_EQ(Options().m_Key.GetKey(24), keyK);
    EXPECT_TRUE(UiMovie::Calls(movie, "SetAkashicHotKeyText", "GameContainer/AkashicRecordBook").empty())
        << "the collection tab shows no deck keys";
    book->Close();
    // Cancel after the apply keeps it.
    Event("onCancelClick");
    EXPECT_EQ(Options().m_Key.GetKey(13), keyU);
}

// ---- Buttons, tooltips and the server's switch ---------------------------------------

TEST_F(OptionWindowTest, TheResetPutsEveryTabToItsDefaultsAndNothingIsSavedUntilApply) {
    general->m_byFeatureSwitch[4] = 1;
    VInputManagerPC::GetPad(0).SetConnected(true);
    window->Open(nullptr);
    // A newly constructed manager supplies the values to compare with, so the test does not repeat
    // the defaults as numbers.
    COptionManager defaults;
    defaults.m_Control.useGamePad = 0;
    // One value in each of the control, game, chat, key and graphic groups is moved off its
    // default, so a tab skipped by the reset would be noticed.
    Options().m_Control.useCameraInversion = 7;
    Options().m_Game.autoPickUp = !defaults.m_Game.autoPickUp;
    Options().m_Chat.fontSize = 99;
    Options().m_Key.SetBinding(13, COptionManager::kNoKey, COptionManager::kNoKey);
    window->GetGraphicCopy().screenMode = 2;
    UiMovie::ClearJournal();
    Event("onReSetClick");
    EXPECT_EQ(Options().m_Control.useGamePad, 0) << "the pad build asks the connected pad";
    EXPECT_EQ(Options().m_Control.useCameraInversion, defaults.m_Control.useCameraInversion);
    EXPECT_EQ(Options().m_Game.autoPickUp, defaults.m_Game.autoPickUp);
    EXPECT_EQ(Options().m_Chat.fontSize, defaults.m_Chat.fontSize);
    EXPECT_EQ(Options().m_Key.GetKey(13), defaults.m_Key.GetKey(13));
    EXPECT_EQ(window->GetGraphicCopy().screenMode, 0);
    EXPECT_EQ(Calls("InitKeySettingInput").size(), 1u) << "every tab is sent again";
    // The reset changes the live groups and the window's graphic copy, but the files are left to
    // Apply.
    EXPECT_FALSE(Exists(CommonFile()));
    EXPECT_FALSE(Exists(UserFile()));
    // Without the pad build the reset does not use the pad.
    general->m_byFeatureSwitch[4] = 0;
    Event("onReSetClick");
    EXPECT_EQ(Options().m_Control.useGamePad, 1);
}

TEST_F(OptionWindowTest, TheGameResetAlsoReloadsThePadScreenshotBinding) {
    // The defaults file with a pad section naming the screenshot's button.
    const std::string defaultsPath = "GameEtc/DefaultKeyOption.ini";
    const std::string original = qmtest::ReadFile(defaultsPath);
    // The pad section is appended to the existing text, so the keyboard defaults stay available to
    // the reset. "PrintScreen Key" names the binding of action 81.
    qmtest::WriteFile(defaultsPath, original + "\n[GamePad Key Option]\nUp Key=DPAD_UP\nPrintScreen Key=L2+A\n");
    window->Open(nullptr);
    Options().m_Key.SetPadBinding(81, {1, -1, 92, 0});
    Options().m_Game.questMarkLevel = 9;
    Event("onGameSettingResetClick");
    CKeyOption::PadBinding expected;
    // The expected binding comes from the same parser that reads pad texts, so no button codes are
    // written out here.
    COptionManager::ParsePadText(expected, "L2+A");
    EXPECT_EQ(Options().m_Key.GetPadBinding(81), expected);
    // Guards the test itself: if the value set before the reset equalled the expected one, the
    // check above would pass without any reload.
    EXPECT_NE(expected, (CKeyOption::PadBinding{1, -1, 92, 0}));
    CGameOption defaults;
    defaults.LoadDefaults();
    EXPECT_EQ(Options().m_Game.questMarkLevel, defaults.questMarkLevel);
    // The file is shared with other tests and has to be put back. The checks above are EXPECTs,
    // which do not leave the test when they fail, so this line is still reached.
    qmtest::WriteFile(defaultsPath, original);  // the sample's file again
}

TEST_F(OptionWindowTest, TooltipsShowTheirRowAndTheKeySwitchResendsAnOpenKeyTab) {
    TB_TOOLTIP_STRING row{};
    row.key = 30062;
    row.title = L"Camera";
    row.body = L"Extends the camera";
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({row});
    // Opened once and closed again, so the tooltip events below meet a window that is closed.
    window->Open(nullptr);
    window->Close();
    UiMovie::ClearJournal();
    // Answered while closed too; an id without a row shows nothing.
    Event("onOverOptionTooltip", {12345.0});
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);
    Event("onOverOptionTooltip", {30062.0});
    EXPECT_NE(window->GetState() & eDialogState_ToolTipShown, 0u);
    const auto shown = UiMovie::Calls(movie, "SetInfoToolTip");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), L"Camera");
    Event("onOutOptionTooltip");
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({});

    // Switch 3 changes: the key tab is sent again only while open on it.
    std::uint8_t switches[CServerOptionManager::kOptionCount] = {};
    // Loads a table of zeros first, so that setting switch 3 to 1 afterwards is a change from a
    // known state.
    CServerOptionManager::GetInstance().Load(switches);
    window->Open(nullptr);
    Event("OptionSettingTab", {5.0});
    UiMovie::ClearJournal();
    switches[3] = 1;
    CServerOptionManager::GetInstance().Load(switches);
    EXPECT_EQ(Calls("InitKeySettingInput").size(), 1u);
    Event("OptionSettingTab", {2.0});
    switches[3] = 0;
    CServerOptionManager::GetInstance().Load(switches);
    // The journal was not cleared after the first change, so a count that is still 1 means the
    // second change sent nothing.
    EXPECT_EQ(Calls("InitKeySettingInput").size(), 1u) << "not on the key tab";
}

TEST_F(OptionWindowTest, TheCameraSensitivitySliderSetsTheLookAtModifierAtLeastATenth) {
    VSmartPtr<CLogicCamera_cl> camera = new CLogicCamera_cl();
    camera->CreateModifiers();
    // The slider's handler finds the camera through this global. The modifiers have to exist by
    // then, since the sensitivity is written into the look-at modifier.
    g_spMainCamera = camera;
    auto* lookAt = dynamic_cast<CameraLookAtInputModifier*>(camera->GetModifier(1));
    window->Open(nullptr);
    // The modifier gets a tenth of the slider's value, so 10 gives 1.0 and 3 gives 0.3. 0 would
    // stop the camera from turning and is raised to 0.1, while the option itself keeps the 0 that
    // was set.
    for (const auto& [value, sensitivity] : {std::pair{0.0, 0.1f}, std::pair{10.0, 1.0f}, std::pair{3.0, 0.3f}}) {
        Event("onGameSettingSliderChange", {0.0, value});
        EXPECT_EQ(Options().m_Game.cameraSensitivity, static_cast<int>(value));
        if (lookAt) EXPECT_FLOAT_EQ(lookAt->m_fMouseSensitivity, sensitivity) << value;
    }
    EXPECT_NE(lookAt, nullptr) << "the main camera has its look-at modifier";
    // Cleared so that no later test finds this test's camera through the global.
    g_spMainCamera = nullptr;
}

TEST_F(OptionWindowTest, ModeOneSelectsTheDesktopEntryAndKeepsTheSize) {
    window->Open(nullptr);
    CGraphicOption& copy = window->GetGraphicCopy();
    // A size of no particular meaning: choosing mode 1 must select the desktop's entry in the list
    // without copying that entry's size over it.
    copy.width = 1234;
    copy.height = 567;
    const int desktop = Options().FindDesktopResolutionIndex();
    EXPECT_GE(desktop, 0) << "the sample's window sizes hold the desktop's";
    UiMovie::ClearJournal();
    Event("onGraphicSettingDropdownMenuChange", {0.0, 1.0});
    EXPECT_EQ(copy.screenMode, 1);
    EXPECT_EQ(copy.width, 1234);
    EXPECT_EQ(copy.height, 567);
    const auto selected = Calls("SelectedGraphicSettingDropdownMenu");
    if (desktop >= 0) {
        EXPECT_EQ(copy.resolutionIndex, desktop);
        // Two calls, first the resolution menu's new selection and then the preset. If the list
        // had no entry for the desktop size, the first of them would not be sent.
        ASSERT_EQ(selected.size(), 2u);
        EXPECT_EQ(selected[0].Arg(1).GetNumber(), static_cast<double>(desktop));
    } else {
        ASSERT_EQ(selected.size(), 1u) << "only the preset";
    }
    EXPECT_EQ(selected.back().Arg(0).GetNumber(), 8.0) << "the preset display ends it";
}

}  // namespace
}  // namespace option_window_test
