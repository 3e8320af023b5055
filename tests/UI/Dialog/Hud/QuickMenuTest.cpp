// The quick menu over the movie journal and the shell stand-in: its loading
// texts and keys, the counters, the inventory and toggle-UI switches, the
// expanding, the server options, the world-event button, every button of the
// click table with its guards, the personal room's boxes and requests, and
// the web buttons with the browser window looked for frame by frame.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattlePassManager.h"
#include "Manager/CFeralogueMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CRouletteEventManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CWorldEventManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/EventRecords.h"
#include "Network/Records/MiniGameRecords.h"
#include "Network/Records/StateRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/XPacket.h"
#include "Network/STWorldDate.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/ScopedWorldType.h"
#include "Support/TableRows.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/ScenePickPort.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/Rows/TB_ACHIEVEMENT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MYROOM_INFO.h"
#include "Table/Rows/TB_RSP_EVENT.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_WORLD_EVENT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Process.h"
#include "Win32/Shell.h"
#include "Win32/Window.h"

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// The two ids are just table keys. What tells the mazes apart is the mazeKind that SetUp gives
// their rows: 6 for this one and 1 for the next. The room cases turn on that difference.
constexpr std::uint32_t kRoomMazeId = 30006;
constexpr std::uint32_t kOtherMazeId = 30007;

// Each test starts with a live panel, the container movie and the menu object, but the menu's clip
// is not bound yet. Binding already sends texts, switches and out menus from the managers' current
// state, so a test that wants another state at load sets it first and calls BindMenu afterwards.
class QuickMenuTest : public uitest::UIManagerTest {
protected:
    // The order matters. The journals and neighbours are emptied first, then the tables are
    // filled, then the panel is fetched and the container loaded, and the menu is looked up after
    // that. The two clears at the end drop what the loading itself wrote, so tests can count calls
    // exactly.
    void SetUp() override {
        UIManagerTest::SetUp();
        Win32Shell::ResetAll();
        Win32Process::ClearShellJournal();
        uitest::ResetParserSocket();
        ResetNeighbours();
        // The web buttons read their addresses two text ids apart from 49451: button 0 takes
        // 49451, button 2 takes 49455 and button 3 takes 49457. Button 4 would land on 49459,
        // which has no row here, and one test relies on that gap.
        std::vector<TB_UI_STRING> texts{uitest::TextRow(20009, L"New items"), uitest::TextRow(49400, L"Status"),
                                              uitest::TextRow(49451, L"http://www.example.test/home"),
                                              uitest::TextRow(49455, L"http://www.example.test/news"),
                                              uitest::TextRow(49457, L"cmd.exe /c del"),
                                              uitest::TextRow(49497, L"Cursor"), uitest::TextRow(49498, L"Game"),
                                              uitest::TextRow(49499, L"Menu"), uitest::TextRow(70016, L"Towns only"),
                                              uitest::TextRow(52324, L"Not here"),
                                              uitest::TextRow(58247, L"Your own room"),
                                              uitest::TextRow(29063, L"No room here")};
        // The boxes the menu shows, each with its text.
        std::vector<TB_UI_POPUP> popups;
        // Body text and popup share one id, so an open box can be recognised by its number. 52324
        // doubles as a chat line and already has its text "Not here" above, so the loop skips its
        // text to avoid a second row with the same key.
        for (std::uint16_t id : {52324, 1537, 1526, 29119, 22000, 22002, 22003, 22004}) {
            TB_UI_POPUP popup{};
            popup.key = id;
            popup.bodyTextId = id;
            popup.titleTextId = 11;
            popups.push_back(popup);
            if (id != 52324) texts.push_back(uitest::TextRow(id, L"Box " + std::to_wstring(id)));
        }
        // One title row serves all the popups, since each of them names title text 11.
        texts.push_back(uitest::TextRow(11, L"Notice"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Level 10 and price 5000 are the limits the room cases step around: level 9 is refused
        // and 10 accepted, 5000 gold buys and 4999 does not.
        TB_MYROOM_INFO room{};
        room.key = 1;
        room.minimumLevel = 10;
        room.creationCost = 5000;
        qmtest::LoadTableRows<TB_MYROOM_INFO>({room});
        TB_MAZE_INFO roomMaze{};
        roomMaze.key = kRoomMazeId;
        roomMaze.mazeKind = 6;
        TB_MAZE_INFO otherMaze{};
        otherMaze.key = kOtherMazeId;
        otherMaze.mazeKind = 1;
        qmtest::LoadTableRows<TB_MAZE_INFO>({roomMaze, otherMaze});

        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        // The panel is made the current one before the container's load call is fired, so code
        // that asks the UI manager for the current panel finds this one.
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        // The tooltip's main clip, which text tooltips are built in.
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, "TipClip"), Scaleform::GFx::Value(1)});
        menu = panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex);
        ASSERT_NE(menu, nullptr);
        // The windows that load with the container get their clips, as the
        // movie gives them.
        for (int index : {1, 3, 16, 49, 90, 98}) {
            // The clip is bound under the window's own root value name, the same name the window
            // looks its clip up by. The index goes into the failure message because the loop would
            // otherwise hide which window was absent.
            QuillmarchUIBase_cl* window = panel->GetDialog(index);
            ASSERT_NE(window, nullptr) << index;
            ScaleformListener_cl::BindMovieValue(window, window->GetRootValueName(),
                                                 UiMovie::AddClip(root, window->GetClassName()));
        }
        // This must stay behind the bindings above. A call journalled while loading would
        // otherwise be counted by tests that expect exactly one.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    // Managers and tables outlive the fixture, so what SetUp and the tests changed is put back
    // here and the base class is torn down last. The tables for tooltips, items, item classes and
    // achievements are not in this list. A test that fills one of those empties it itself.
    void TearDown() override {
        ResetNeighbours();
        Win32Shell::ResetAll();
        Win32Process::ClearShellJournal();
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_MYROOM_INFO>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_WORLD_EVENT>({});
        qmtest::LoadTableRows<TB_RSP_EVENT>({});
        UIManagerTest::TearDown();
    }
    // Brings the singletons the menu reads back to a neutral state. It runs before and after each
    // test, so neither an earlier suite nor a failed test leaks into the next one. A manager newly
    // read by the menu belongs in this list too.
    static void ResetNeighbours() {
        CRouletteEventManager::GetInstance().Reset();
        CAchievementManager::GetInstance().Clear();
        CFeralogueMgr::GetInstance().Init();
        CBattlePassManager::GetInstance().Reset();
        CWorldEventManager::GetInstance().Release();
        CAttendanceCheckManager::GetInstance().Reset();
        CLeagueManager::GetInstance().Release();
        CBattleArenaManager::GetInstance().Release();
        CMyRoomMgr::GetInstance().SetHasOwnRoom(false);
        CMyRoomMgr::GetInstance().SetOwnerAccountId(0);
        CServerOptionManager::GetInstance().Clear();
        CServerOptionManager::GetInstance().Reset();
        CGameServerTimeManager::GetInstance().Reset();
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        // The open request is static in the quest window and so survives the panel. The journal
        // button raises it to 1.
        QuestDialog_cl::SetOpenRequest(0);
        // Switch 6 governs the world-event button. It is put back to on because the SwitchOff case
        // turns it off.
        CGeneral::GetInstance().m_byFeatureSwitch[6] = 1;
    }
    // The movie's load call of the menu: its clip bound as "QuickMenuThis".
    void BindMenu() {
        // The clip's name matters beyond the binding: MenuCalls picks the menu's journal entries
        // by finding "quickmenu" in their path.
        Fire(movie, "onLoadQuickMenu", {UiMovie::AddClip(root, "quickmenu")});
    }
    // The functions called on the menu's clip, with their arguments.
    std::vector<UiMovie::JournalEntry> MenuCalls(std::string_view function = {}) const {
        // An empty function name takes in all functions, which MenuFunctions uses. The path test
        // keeps calls on other windows' clips out, so an empty result means the menu itself was
        // silent.
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find("quickmenu") != std::string::npos) out.push_back(e);
        return out;
    }
    // The names come in journal order and with repeats, so comparing the whole list checks the
    // order, the number and the absence of further calls at once.
    std::vector<std::string> MenuFunctions() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : MenuCalls()) out.push_back(e.function);
        return out;
    }
    QuillmarchDialogBase_cl* Window(int index) const { return panel->GetDialogAs<QuillmarchDialogBase_cl>(index); }
    // A toggle asked of the panel: the window opened, or its load reserved.
    bool Toggled(int index) const {
        // A window whose movie part is not loaded yet cannot open at once, so a toggle may leave
        // just the reserved flag behind. Both outcomes count as toggled, and a window the panel
        // does not have counts as not toggled.
        QuillmarchDialogBase_cl* window = Window(index);
        // The window's own open flag: the status window answers IsOpen for
        // the equipment window it belongs to.
        return window && (window->QuillmarchDialogBase_cl::IsOpen() || (window->GetFlags() & UI_FLAG_TOGGLE_RESERVED));
    }
    std::vector<int> ToggledWindows() const {
        // The menu itself and windows 4, 9, 10 and 19 are left out of the scan. An empty list
        // therefore says nothing about those five, and a test that cares about one of them must
        // ask Toggled directly.
        std::vector<int> out;
        for (int i = 0; i < kInGameDialogCount; ++i)
            if (i != QuickMenuDialog_cl::kWindowIndex && i != 9 && i != 19 && i != 10 && i != 4 && Toggled(i))
                out.push_back(i);
        return out;
    }
    static bool BoxOpen(int id) {
        // A message box dialog that does not exist reads as "not open", so expecting false also
        // passes without one. Expecting true is the stronger check.
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box && box->IsMessageBoxOpen(id);
    }
    ChattingDialog_cl* Chat() const { return panel->GetDialogAs<ChattingDialog_cl>(9); }
    // Gives the lines in the order the chat holds them. Without a chat window the list is empty,
    // just as for a silent chat.
    std::vector<std::wstring> ChatTexts() const {
        std::vector<std::wstring> out;
        if (ChattingDialog_cl* chat = Chat())
            for (const ChattingDialog_cl::ChatLine& line : chat->GetLines()) out.push_back(line.text);
        return out;
    }
    // Each pair is the main and the sub number of a request, for example {38, 17} for entering the
    // room. The list is returned as a copy, so it stays as it was when later clicks send more.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>> Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Goes through the movie's callback and not straight to a menu method, so the registration of
    // the callback and the passing of its argument are tested along with the click.
    void Click(int button) { Fire(movie, "onClickQuickMenu", {button}); }
    // Puts a window into the open state without the menu's click handling and its guards. A failed
    // assertion leaves just this helper, and the calling test runs on with the failure recorded.
    void OpenWindowDirectly(int index) {
        QuillmarchDialogBase_cl* window = Window(index);
        ASSERT_NE(window, nullptr);
        window->Open(nullptr);
    }

    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    QuickMenuDialog_cl* menu = nullptr;
};

// ---- Loading ------------------------------------------------------------------

TEST_F(QuickMenuTest, TheFirstBindingSendsTextsKeysAndHintsAndASecondSendsNothing) {
    BindMenu();
    const auto texts = MenuCalls("SetQuickMenuText");
    ASSERT_EQ(texts.size(), 1u);
    // The number of arguments is a contract with the movie, which reads them by position. A label
    // without text is still sent as an empty string, as Arg(1) shows, so that the labels behind it
    // do not move up.
    EXPECT_EQ(texts[0].args.size(), 18u);
    EXPECT_EQ(texts[0].Arg(0).GetStringW(), L"Status");
    EXPECT_EQ(texts[0].Arg(1).GetStringW(), L"");
    const auto keys = MenuCalls("SetQuickMenuKey");
    ASSERT_EQ(keys.size(), 1u);
    ASSERT_EQ(keys[0].args.size(), 19u);
    // Places 2 and 15 hold no key but are sent all the same, which keeps the 19 places aligned
    // with the buttons.
    EXPECT_EQ(keys[0].Arg(2).GetStringW(), L"");
    EXPECT_EQ(keys[0].Arg(15).GetStringW(), L"");
    EXPECT_EQ(MenuCalls("SetWabBtnText").size(), 1u);
    EXPECT_EQ(MenuCalls("SetWabBtnText")[0].args.size(), 5u);
    const auto captions = MenuCalls("SetText");
    ASSERT_EQ(captions.size(), 1u);
    ASSERT_EQ(captions[0].args.size(), 13u);
    EXPECT_EQ(captions[0].Arg(0).GetStringW(), L"Alt");
    EXPECT_EQ(captions[0].Arg(1).GetStringW(), L"Menu");
    EXPECT_EQ(captions[0].Arg(2).GetStringW(), L"V");
    EXPECT_EQ(captions[0].Arg(11).GetStringW(), L"");
    // The switches: options on, features 0 and 2 off, 1 on; the out menu 98
    // hidden; the mouse hint for the cursor mode.
    EXPECT_EQ(MenuCalls("PushHideBtnIndex").size(), 2u);  // 10 and 15
    EXPECT_EQ(MenuCalls("PopHideBtnIndex").size(), 2u);   // 13 and 9
    ASSERT_EQ(MenuCalls("SetOutMenuVisible").size(), 1u);
    // The first argument of SetOutMenuVisible is the window index the out menu belongs to. The
    // later tests tell 90, 94, 95 and 104 apart in the same way.
    EXPECT_EQ(MenuCalls("SetOutMenuVisible")[0].Arg(0).GetNumber(), 98);
    const auto mouse = MenuCalls("SetMouseType");
    ASSERT_EQ(mouse.size(), 1u);
    // The flag and the text go together: true with text 49497 "Cursor" for the cursor mode, false
    // with 49498 "Game" for the game mode.
    EXPECT_TRUE(mouse[0].Arg(0).GetBool());
    EXPECT_EQ(mouse[0].Arg(1).GetStringW(), L"Cursor");

    // The movie may report the same clip again. The set-up belongs to the first binding, so the
    // repeat must leave the movie untouched.
    UiMovie::ClearJournal();
    BindMenu();
    EXPECT_TRUE(MenuCalls("SetQuickMenuText").empty());
    EXPECT_TRUE(MenuCalls("SetMouseType").empty());
}

// The server's quick-menu flag: a set flag marks the menu, whose next update
// sets it up again as its first binding did; a cleared one marks nothing.
TEST_F(QuickMenuTest, ASetServerFlagSetsTheMenuUpAgainAtItsNextUpdate) {
    BindMenu();
    CGeneral& general = CGeneral::GetInstance();
    UiMovie::ClearJournal();
    // The value is stored even when it is zero. What zero does not do is mark the menu, so the
    // update after it stays silent.
    general.SetQuickMenuServerFlag(0);
    EXPECT_EQ(general.m_byServerFlag, 0);
    EXPECT_FALSE(menu->IsRefreshPending());
    menu->Update(0.016f);
    EXPECT_TRUE(MenuCalls("SetQuickMenuText").empty());

    // Setting the flag does not touch the movie yet. It leaves a pending mark, and the next Update
    // does the work and takes the mark away, so several changes within one frame would cost one
    // set-up.
    general.SetQuickMenuServerFlag(3);
    EXPECT_EQ(general.m_byServerFlag, 3);
    EXPECT_TRUE(menu->IsRefreshPending());
    menu->Update(0.016f);
    EXPECT_FALSE(menu->IsRefreshPending());
    ASSERT_EQ(MenuCalls("SetQuickMenuText").size(), 1u);
    EXPECT_EQ(MenuCalls("SetQuickMenuText")[0].Arg(0).GetStringW(), L"Status");
    EXPECT_EQ(MenuCalls("SetQuickMenuKey").size(), 1u);
    EXPECT_EQ(MenuCalls("SetOutMenuVisible").size(), 1u);
    EXPECT_EQ(MenuCalls("SetMouseType").size(), 1u);
    // Once only.
    UiMovie::ClearJournal();
    menu->Update(0.016f);
    EXPECT_TRUE(MenuCalls("SetQuickMenuText").empty());
    // ResetNeighbours does not cover the server flag, so the test puts the singleton back itself.
    general.SetQuickMenuServerFlag(0);
}

TEST_F(QuickMenuTest, TheMouseHintGoesOnlyWhenTheCursorModeChanges) {
    BindMenu();
    UiMovie::ClearJournal();
    // The binding has already sent the hint for the present mode and remembered it, so a frame
    // without a change has nothing to tell.
    menu->Update(0.016f);
    EXPECT_TRUE(MenuCalls("SetMouseType").empty());
    panel->SetCursorMode(false);
    // The first of these two updates sees the change and sends it. The second shows that the new
    // mode was remembered, because exactly one call is expected from both.
    menu->Update(0.016f);
    menu->Update(0.016f);
    const auto mouse = MenuCalls("SetMouseType");
    ASSERT_EQ(mouse.size(), 1u);
    EXPECT_FALSE(mouse[0].Arg(0).GetBool());
    EXPECT_EQ(mouse[0].Arg(1).GetStringW(), L"Game");
}

TEST_F(QuickMenuTest, AnOptionTurnedOffBeforeTheBindingDisablesItsButtons) {
    // The position in the array is the option number, so options 0, 3, 4 and 11 are off here.
    // Options 3 and 11 hide buttons through a movie call, while 0 and 4 clear "enabled" on the
    // child clips made below.
    const std::uint8_t flags[CServerOptionManager::kOptionCount] = {0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
    CServerOptionManager::GetInstance().Load(flags);
    // The children have to be on the clip before the load call, because the menu applies the
    // options while it binds. On a clip without these members nothing is written, as the option
    // table shows.
    Value clip = UiMovie::AddClip(root, "quickmenu");
    Value check = UiMovie::AddClip(clip, "checkBtn");
    Value shop = UiMovie::AddClip(clip, "CashShopBtn");
    Fire(movie, "onLoadQuickMenu", {clip});
    const auto sets = UiMovie::Find(EntryKind::SetMember, movie, "enabled");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_NE(sets[0].path.find("checkBtn"), std::string::npos);
    EXPECT_FALSE(sets[0].Arg(0).GetBool());
    EXPECT_NE(sets[1].path.find("CashShopBtn"), std::string::npos);
    // Option 3 hides button 14, option 11 off hides 13.
    std::vector<double> pushed;
    for (const auto& e : MenuCalls("PushHideBtnIndex")) pushed.push_back(e.Arg(0).GetNumber());
    // The whole list is compared, so the order counts as well: the option buttons 14 and 13 come
    // first, then 10 and 15, which are hidden by the features that are off in any case.
    EXPECT_EQ(pushed, (std::vector<double>{14, 13, 10, 15}));
}

TEST_F(QuickMenuTest, TheMovieCallsWithoutAButtonTable) {
    TB_TOOLTIP_STRING tip{};
    // Button 3 gives 3 + 20000 = 20003, the one row loaded. Button 7 would need 20007 and finds
    // nothing.
    tip.key = 20003;
    tip.title = L"Skills";
    tip.body = L"Opens the skill window";
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({tip});
    BindMenu();
    UiMovie::ClearJournal();
    // The tooltip of button n is tooltip string n + 20000; a button without
    // one shows nothing.
    Fire(movie, "onOverQuickMenu", {7});
    // INT_MAX overflowed the text's number; past the texts it finds none.
    Fire(movie, "onOverQuickMenu", {std::numeric_limits<int>::max()});
    // The lowest int must fall through to "no text" just like the highest. The check below covers
    // all three calls, so none of them may show a tooltip.
    Fire(movie, "onOverQuickMenu", {std::numeric_limits<int>::min()});
    EXPECT_TRUE(UiMovie::Calls(movie, "SetInfoToolTip").empty());
    Fire(movie, "onOverQuickMenu", {3});
    const auto shown = UiMovie::Calls(movie, "SetInfoToolTip");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), L"Skills");
    EXPECT_TRUE(menu->GetState() & eDialogState_ToolTipShown);
    Fire(movie, "onOutQuickMenu", {});
    EXPECT_FALSE(menu->GetState() & eDialogState_ToolTipShown);
    EXPECT_EQ(UiMovie::Calls(movie, "RemoveTooltip").size(), 1u);
    // The expand toggle waits while the cursor mode is locked.
    panel->SetCursorModeLock(true);
    // A toggle under the lock is dropped and not kept for later. Had it been kept and run on
    // unlocking, the second toggle would collapse the menu again and the last check would fail.
    Fire(movie, "ToggleUIQuickMenu", {});
    EXPECT_FALSE(menu->IsExpanded());
    panel->SetCursorModeLock(false);
    Fire(movie, "ToggleUIQuickMenu", {});
    EXPECT_TRUE(menu->IsExpanded());
    // The key guide button toggles window 69.
    Fire(movie, "onClickKeyInfoBtn", {});
    EXPECT_TRUE(Toggled(69));
    // The arena alarm: a text is kept and shown; the movie's end clears the
    // kept text only.
    UiMovie::ClearJournal();
    menu->SetBattleArenaAlarm(L"Matched!");
    EXPECT_EQ(menu->GetBattleArenaAlarmText(), L"Matched!");
    Fire(movie, "onEndBattleArenaAlarm", {});
    EXPECT_EQ(menu->GetBattleArenaAlarmText(), L"");
    // The single entry belongs to the call that showed the alarm. The end callback comes from the
    // movie, which has already finished the animation, so nothing is sent back to it.
    EXPECT_EQ(MenuFunctions(), (std::vector<std::string>{"SetBattleArenaAlarm"}));
    // Nothing is checked after this call. It shows that the movie may make it and that it returns.
    Fire(movie, "onClickEventBtn", {});
    // TearDown does not empty the tooltip table, so this must remain the last step of the test.
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({});
}

// ---- Server options -----------------------------------------------------------

struct OptionCase {
    // One row says what switching one option does to the menu. A null function is a firm
    // expectation that the menu's clip gets no call whatever, whereas a null log simply leaves the
    // log unchecked.
    int option;
    bool value;
    const char* function;  // the movie function, or null
    const char* log;       // a log line, or null
};

class QuickMenuOptions : public QuickMenuTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(QuickMenuOptions, EachOptionReachesItsButton) {
    const OptionCase& c = GetParam();
    BindMenu();
    // The binding has applied all the options once already. Without this clear its calls would be
    // counted together with the one under test.
    UiMovie::ClearJournal();
    CDebugLog::ClearAll();
    menu->SetEnableContents(c.option, c.value);
    if (c.function) {
        ASSERT_EQ(MenuCalls(c.function).size(), 1u);
    } else {
        EXPECT_TRUE(MenuCalls().empty());
    }
    if (c.log) {
        EXPECT_TRUE(uitest::LogHas(c.log));
    }
}

// Option 3 appears with both values to show the pair: off pushes the button's index onto the
// hidden ones, on pops it again. Option 13 goes to an out menu instead. Number 7 has no button and
// ends in a log line without a movie call.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickMenuOptions,
    ::testing::Values(OptionCase{3, false, "PushHideBtnIndex", nullptr}, OptionCase{3, true, "PopHideBtnIndex", nullptr},
                      OptionCase{11, false, "PushHideBtnIndex", nullptr},
                      OptionCase{13, true, "SetOutMenuVisible", nullptr},
                      // Without the members on the clip nothing is set.
                      OptionCase{0, false, nullptr, nullptr}, OptionCase{4, true, nullptr, nullptr},
                      OptionCase{7, true, nullptr, "QuickMenuDialog_cl::SetEnableContents invalid index(7)"}));

// Here the menu is not called directly. Loading the manager's flags has to reach it through its
// listener, so this test fails if the menu stops registering itself.
TEST_F(QuickMenuTest, AChangedServerOptionReachesTheListeningMenu) {
    BindMenu();
    UiMovie::ClearJournal();
    std::uint8_t flags[CServerOptionManager::kOptionCount];
    for (auto& f : flags) f = 1;
    // Option 13 is the one that is off. It belongs to the arena's out menu, so the call must name
    // window 90 and carry false.
    flags[13] = 0;
    CServerOptionManager::GetInstance().Load(flags);
    const auto out = MenuCalls("SetOutMenuVisible");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Arg(0).GetNumber(), 90);
    EXPECT_FALSE(out[0].Arg(1).GetBool());
}

// ---- Counters -----------------------------------------------------------------

TEST_F(QuickMenuTest, CountersKeepOnlyTheirTypesAndTheMovieResetSparesThree) {
    BindMenu();
    UiMovie::ClearJournal();
    // Type 5 has no counter. All three operations must ignore it without a movie call, and reading
    // it back gives 0 and not an error.
    menu->AddAlarmCount(5);
    menu->SetAlarmCount(5, 3);
    menu->ClearAlarmCount(5);
    EXPECT_TRUE(MenuCalls().empty());
    EXPECT_EQ(menu->GetAlarmCount(5), 0);

    // These nine are the types that keep a count. Setting 4 and adding one makes 5, and the movie
    // receives the new total each time, not the difference, which is why the second call carries
    // 5.
    for (int type : {0, 3, 8, 23, 28, 34, 38, 59, 95}) {
        SCOPED_TRACE(type);
        UiMovie::ClearJournal();
        menu->SetAlarmCount(type, 4);
        menu->AddAlarmCount(type);
        const auto counts = MenuCalls("SetQuickMenuCount");
        ASSERT_EQ(counts.size(), 2u);
        EXPECT_EQ(counts[1].Arg(0).GetNumber(), type);
        EXPECT_EQ(counts[1].Arg(1).GetNumber(), 5);
        EXPECT_EQ(menu->GetAlarmCount(type), 5);
    }
    menu->ClearAlarmCount(8);
    EXPECT_EQ(menu->GetAlarmCount(8), 0);
    // Destroying and creating the menu again runs the reset of its movie state. Type 8 is left out
    // of the checks below because it was cleared just before and would read 0 either way.
    menu->Destroy();
    menu->Create();
    for (int type : {0, 3, 23, 34, 38}) EXPECT_EQ(menu->GetAlarmCount(type), 0) << type;
    // These three counts outlive the rebuild. Clearing all the counters in one sweep would lose
    // them, so a change to the reset has to keep the exception.
    for (int type : {28, 59, 95}) EXPECT_EQ(menu->GetAlarmCount(type), 5) << type;
}

TEST_F(QuickMenuTest, TheInventoryAlarmShowsOnceAfterOneAlarmItem) {
    BindMenu();
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
    ASSERT_NE(inventory, nullptr);
    qmtest::ScopedLocalPlayer player;
    // With nothing suitable in the inventory the refresh arms no alarm. This is the starting point
    // for the second refresh, which follows once the item is in its slot.
    menu->RefreshInventoryButton();
    EXPECT_FALSE(menu->IsInventoryAlarmPending());
    // An item of classify kind 114 the player may use now.
    TB_ITEM row{};
    row.key = 7114;
    row.classifyId = 9114;
    TB_ITEM_CLASSIFY classify{};
    classify.key = 9114;
    classify.subKind = 114;
    classify.placeFlags = 1 | 4;
    qmtest::LoadTableRows<TB_ITEM>({row});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    STItemInfo item;
    item.itemId = 7114;
    item.serial = 70;
    item.count = 1;
    // The item and classify rows must be loaded before this, since the refresh reaches kind 114
    // through them: item 7114 points to classify row 9114, whose subKind is 114.
    ASSERT_TRUE(inventory->SetSlotItem(13, 5, item));
    menu->RefreshInventoryButton();
    UiMovie::ClearJournal();
    // Both calls ask for the same thing, yet the text goes out just once. The first uses up the
    // alarm armed by the refresh, and the second sends an empty text.
    menu->SetInventoryAlarm(true);
    menu->SetInventoryAlarm(true);
    const auto alarms = MenuCalls("SetInventoryAlarm");
    ASSERT_EQ(alarms.size(), 2u);
    EXPECT_EQ(alarms[0].Arg(0).GetStringW(), L"New items");
    EXPECT_EQ(alarms[1].Arg(0).GetStringW(), L"");
    // The inventory slots and the two item tables are not covered by TearDown, so the test clears
    // them itself.
    inventory->ResetSlots();
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
}

TEST_F(QuickMenuTest, UpdateCountsAchievementsFeralogueAndTheRoulette) {
    BindMenu();
    // Two steps of a category 0 group and one of category 6 reached their
    // goals.
    auto achievement = [](std::uint32_t id, int category, int group, int steps, std::uint32_t goal) {
        // The id doubles as the completion bit, so every row has a bit of its own. The group
        // number ties the steps of one achievement together.
        TB_ACHIEVEMENT row{};
        row.key = id;
        row.category = static_cast<std::uint8_t>(category);
        row.groupId = static_cast<std::uint16_t>(group);
        row.stepCount = static_cast<std::uint8_t>(steps);
        row.completionBit = static_cast<std::uint16_t>(id);
        row.goal = goal;
        return row;
    };
    qmtest::LoadTableRows<TB_ACHIEVEMENT>(
        {achievement(101, 0, 1, 2, 5), achievement(102, 0, 1, 2, 10), achievement(701, 6, 7, 1, 3)});
    const std::uint8_t noneFinished[CAchievementManager::kFinishedBytes] = {};
    // Progress is reported for 102 and 701 only. The 20 covers both steps of group 1, with goals 5
    // and 10, and the 3 just reaches the goal of 701. That makes three completed steps from two
    // entries, because no finished bit is set.
    CAchievementManager::GetInstance().OnAchieveSelect(noneFinished, {{102, 20}, {701, 3}});
    // The count below is taken with the table already empty, so it rests on what the manager took
    // over when the progress arrived.
    qmtest::LoadTableRows<TB_ACHIEVEMENT>({});
    ASSERT_EQ(CAchievementManager::GetInstance().CountCompleted(), 3);
    // State 3 is the one that counts. Entries 1 and 3 end in it, entry 2 is in state 1, and entry
    // 4 enters it but moves on to 2, so the result is 2 and not 3.
    CFeralogueMgr::GetInstance().SetEntryState(1, 3);
    CFeralogueMgr::GetInstance().SetEntryState(2, 1);
    CFeralogueMgr::GetInstance().SetEntryState(3, 3);
    CFeralogueMgr::GetInstance().SetEntryState(4, 3);
    CFeralogueMgr::GetInstance().SetEntryState(4, 2);  // no longer waiting
    EXPECT_EQ(CFeralogueMgr::GetInstance().CountEntriesInState(3), 2);
    EXPECT_EQ(CFeralogueMgr::GetInstance().CountCompletable(), 2);
    // An open rock-scissors-paper game with plays left and a ticket of none.
    STWorldDate date;
    // The server clock stands between the game's start of 1.6 and its end of 1.8 thousand million
    // seconds. The period is judged by this clock, so the test does not depend on the computer's
    // date.
    date.time = 1'700'000'000;
    CGameServerTimeManager::GetInstance().SetServerTime(&date);
    TB_RSP_EVENT rspRow{};
    rspRow.key = 1;
    rspRow.costItem = 500;
    // A cost of zero means the player needs none of item 500, so the test gets by without an
    // inventory.
    rspRow.costCount = 0;
    qmtest::LoadTableRows<TB_RSP_EVENT>({rspRow});
    STRpsInfo rsp;
    rsp.rpsEventId = 1;
    rsp.playLimit = 3;
    rsp.startTime = 1'600'000'000;
    rsp.endTime = 1'800'000'000;
    CRouletteEventManager::GetInstance().SetRspInfo(rsp);
    UiMovie::ClearJournal();
    menu->Update(0.016f);
    menu->Update(0.016f);
    EXPECT_EQ(menu->GetAlarmCount(38), 3);
    EXPECT_EQ(menu->GetAlarmCount(34), 2);
    // The button shows 1 although three plays are left. The count says that something can be
    // played, not how often.
    EXPECT_EQ(menu->GetAlarmCount(95), 1);
    // Each changed once: the second frame sends nothing.
    EXPECT_EQ(MenuCalls("SetQuickMenuCount").size(), 3u);
    const auto out = MenuCalls("SetOutMenuVisible");
    // Just the roulette has an out menu that appears with its count. The achievement and feralogue
    // counts change a number and nothing else.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Arg(0).GetNumber(), 95);
    EXPECT_TRUE(out[0].Arg(1).GetBool());
}

// A roulette the player could pay for counts on the button only within its
// period.
TEST_F(QuickMenuTest, TheRouletteCountsOnlyWithinItsPeriod) {
    BindMenu();
    STWorldDate date;
    date.time = 1'700'000'000;
    CGameServerTimeManager::GetInstance().SetServerTime(&date);
    CRouletteEventManager& roulette = CRouletteEventManager::GetInstance();
    STRouletteInfo info;
    info.rouletteId = 5;  // plays offered
    info.startTime = 1'600'000'000;
    info.endTime = 1'650'000'000;  // over
    info.boardA = 6;               // a cost kind nothing holds
    info.boardC = 0;               // and nothing needed
    roulette.SetRouletteInfo(info);
    roulette.SetRouletteMyInfo(STU32U64{0, 0});
    // The manager calls the roulette playable although its period is over, because this question
    // is about the cost. The period therefore has to be checked separately before the button may
    // count it.
    ASSERT_TRUE(roulette.CanPlayRoulette());
    menu->Update(0.016f);
    EXPECT_EQ(menu->GetAlarmCount(95), 0) << "the period is over";
    // Moving the end date is the only change, so the step from 0 to 1 can come from nothing but
    // the period.
    info.endTime = 1'800'000'000;
    roulette.SetRouletteInfo(info);
    menu->Update(0.016f);
    EXPECT_EQ(menu->GetAlarmCount(95), 1);
}

// ---- Switches -----------------------------------------------------------------

TEST_F(QuickMenuTest, TheToggleUISwitchStartsOnAndMovesTheOpenConditions) {
    BindMenu();
    UiMovie::ClearJournal();
    // Asking for the state the menu already has must change neither the movie nor the attribute.
    // This also proves that the switch starts on.
    const unsigned before = menu->GetAttribute();
    menu->SetQuickMenuToggleUI(true);
    EXPECT_TRUE(MenuCalls().empty());
    EXPECT_EQ(menu->GetAttribute(), before);
    menu->SetQuickMenuToggleUI(false);
    // Off leaves the single bit 0x10, while on gives 0x1F0, which is 0x10 plus the four bits 0x20,
    // 0x40, 0x80 and 0x100. Those four open conditions are what the switch moves, and 0x10 stays
    // throughout.
    EXPECT_EQ(menu->GetAttribute(), 0x10u);
    menu->SetQuickMenuToggleUI(true);
    EXPECT_EQ(menu->GetAttribute(), 0x1F0u);
    EXPECT_EQ(MenuFunctions(), (std::vector<std::string>{"SetQuickMenuToggleUI", "SetQuickMenuToggleUI"}));
}

TEST_F(QuickMenuTest, ExpandingWaitsForThePartyAutoSearchAndSwitchesTheCursorMode) {
    BindMenu();
    panel->SetCursorMode(false);
    // Window 47 is the party auto search. While it is open a request to expand is refused as a
    // whole: no state change, no movie call and no change of the cursor mode.
    OpenWindowDirectly(47);
    UiMovie::ClearJournal();
    menu->ExpandQuickMenu(true);
    EXPECT_FALSE(menu->IsExpanded());
    EXPECT_TRUE(MenuCalls("ExpandQuickMenu").empty());
    EXPECT_TRUE(panel->IsGameMode());

    Window(47)->Close();
    menu->ExpandQuickMenu(true);
    EXPECT_TRUE(menu->IsExpanded());
    // The menu needs a cursor to be clicked, so expanding goes over to the UI mode and collapsing
    // returns to the game mode.
    EXPECT_TRUE(panel->IsUIMode());
    menu->ToggleExpand();
    EXPECT_FALSE(menu->IsExpanded());
    EXPECT_TRUE(panel->IsGameMode());
    const auto calls = MenuCalls("ExpandQuickMenu");
    // The refused request was made after the journal was cleared, so exactly two entries also
    // confirm that it left no trace.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].Arg(0).GetBool());
    EXPECT_FALSE(calls[1].Arg(0).GetBool());
    // Arriving in game mode collapses an expanded menu.
    menu->ExpandQuickMenu(true);
    // Here the mode changes first and the menu follows, the reverse of the steps above. Both
    // directions have to hold, or an expanded menu could be left in the game mode.
    panel->ToggleCursorMode(false);
    EXPECT_FALSE(menu->IsExpanded());
}

TEST_F(QuickMenuTest, TheActivationCollapsesAndSetsTheOutMenus) {
    BindMenu();
    STBattlePassInfo pass;
    pass.passId = 1;
    // A pass id other than zero is what makes out menu 104 visible below. It has to be applied
    // before the activation, which reads it once.
    CBattlePassManager::GetInstance().Apply(&pass);
    UiMovie::ClearJournal();
    menu->InitialiseForPlay();
    EXPECT_FALSE(menu->IsExpanded());
    std::vector<std::pair<double, bool>> out;
    for (const auto& e : MenuCalls("SetOutMenuVisible")) out.emplace_back(e.Arg(0).GetNumber(), e.Arg(1).GetBool());
    // The arena shows because its option is on, and the world event stays hidden because no event
    // is set. Hidden menus are sent too, with false, so the movie keeps nothing from before.
    EXPECT_EQ(out, (std::vector<std::pair<double, bool>>{{90, true}, {94, false}, {104, true}}));
    EXPECT_EQ(CRouletteEventManager::GetInstance().GetDialogUpdateCount(), 1);
    EXPECT_EQ(MenuCalls("SetInventoryAlarm").size(), 1u);
}

// ---- The world-event button ---------------------------------------------------

struct WorldEventCase {
    // The name becomes the test's suffix, so it has to be unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    const wchar_t* start;
    const wchar_t* end;
    std::int64_t now;  // local time of the server clock; 0: not valid
    // Stands for feature switch 6. When it is off the button stays hidden even in the middle of
    // the event's period.
    bool feature;
    bool visible;
};

// Builds the time in the local zone, the way the dates in the table are read, so the cases hold in
// any time zone. The C fields count years from 1900 and months from 0: June 2026 becomes 126 and
// 5. A tm_isdst of -1 lets mktime work out daylight saving.
std::time_t LocalTime(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class QuickMenuWorldEvent : public QuickMenuTest, public ::testing::WithParamInterface<WorldEventCase> {};

TEST_P(QuickMenuWorldEvent, TheButtonShowsStrictlyBetweenTheDates) {
    const WorldEventCase& c = GetParam();
    TB_WORLD_EVENT row{};
    row.key = 7;
    row.startDate = c.start;
    row.endDate = c.end;
    qmtest::LoadTableRows<TB_WORLD_EVENT>({row});
    // The manager names the running event by its key, and the dates come from the row with that
    // key.
    CWorldEventManager::GetInstance().nEventId = 7;
    CGeneral::GetInstance().m_byFeatureSwitch[6] = c.feature ? 1 : 0;
    // A zero skips the call, so the clock stays as the reset in SetUp left it, without a valid
    // time. The button must then stay hidden, whatever the dates say.
    if (c.now) {
        STWorldDate date;
        date.time = static_cast<std::uint64_t>(c.now);
        CGameServerTimeManager::GetInstance().SetServerTime(&date);
    }
    BindMenu();
    // Binding and refreshing are kept apart. The call checked below is the one made by
    // RefreshWorldEventButton, and it is expected for a hidden button as well.
    UiMovie::ClearJournal();
    menu->RefreshWorldEventButton();
    const auto out = MenuCalls("SetOutMenuVisible");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Arg(0).GetNumber(), 94);
    EXPECT_EQ(out[0].Arg(1).GetBool(), c.visible);
}

// Both ends are exclusive: a clock exactly at the start still hides the button, and in the
// Year1999 case one second past the start shows it. An end date with month 13 cannot be read, and
// the event then counts as not running.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickMenuWorldEvent,
    ::testing::Values(
        WorldEventCase{"Between", L"2026-01-01 00:00:00", L"2026-12-31 23:00:00", LocalTime(2026, 6, 1, 12, 0, 0), true, true},
        WorldEventCase{"AtTheStart", L"2026-01-01 00:00:00", L"2026-12-31 23:00:00", LocalTime(2026, 1, 1, 0, 0, 0), true, false},
        WorldEventCase{"SwitchOff", L"2026-01-01 00:00:00", L"2026-12-31 23:00:00", LocalTime(2026, 6, 1, 12, 0, 0), false, false},
        // 1999 reads as 2000-01-01 00:00:00, so the event runs from then.
        WorldEventCase{"Year1999", L"1999-05-05 10:00:00", L"2026-12-31 23:00:00", LocalTime(2000, 1, 1, 0, 0, 1), true, true},
        WorldEventCase{"BadEnd", L"2026-01-01 00:00:00", L"2026-13-01 00:00:00", LocalTime(2026, 6, 1, 12, 0, 0), true, false},
        WorldEventCase{"ClockNotValid", L"2026-01-01 00:00:00", L"2026-12-31 23:00:00", 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Buttons ------------------------------------------------------------------

struct ButtonCase {
    // One row is one click under given circumstances. Windows, box and chat line are all checked
    // each time, so an empty list, a 0 or a null is an expectation too: that thing must not
    // happen.
    const char* name;
    int button;
    // State 0 lets the click through. The rows use 3 for a match already made, which answers with
    // box 1537. State 1 brings box 1526 for the skills, and state 2 brings 29119 for the party
    // search.
    int matching;             // the battle arena's matching state
    int worldType;            // 0 district, 1 maze
    std::vector<int> opened;  // windows toggled (besides those the test opened)
    int box;                  // a box opened, or 0
    const wchar_t* chatLine;  // a chat line added, or null
};

class QuickMenuButtons : public QuickMenuTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(QuickMenuButtons, EachButtonAsTheTableSays) {
    const ButtonCase& c = GetParam();
    qmtest::ScopedWorldType world(c.worldType);
    if (c.worldType == 1) world.Set(1);
    qmtest::ScopedLocalPlayer player;
    // The state has to be in place before the click, since the guards read it at that moment.
    CBattleArenaManager::GetInstance().SetMatchingState(c.matching);
    BindMenu();
    // Anything the chat received while loading would spoil the exact comparison of its lines.
    Chat()->ClearLines();
    Click(c.button);
    EXPECT_EQ(ToggledWindows(), c.opened);
    if (c.box) {
        EXPECT_TRUE(BoxOpen(c.box));
    } else {
        // With no box expected, all three matching boxes are checked. One opened by the wrong
        // guard would otherwise pass unnoticed.
        for (int box : {1537, 1526, 29119}) EXPECT_FALSE(BoxOpen(box)) << box;
    }
    if (c.chatLine) {
        EXPECT_EQ(ChatTexts(), (std::vector<std::wstring>{c.chatLine}));
    } else {
        EXPECT_TRUE(ChatTexts().empty());
    }
}

// The refusals differ in how they show. Matching states open a box, mazes write a chat line, and
// the league and attendance buttons do nothing visible when their condition is missing.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickMenuButtons,
    ::testing::Values(ButtonCase{"Equipment", 1, 0, 0, {1}, 0, nullptr},
                      ButtonCase{"EquipmentMatched", 1, 3, 0, {}, 1537, nullptr},
                      ButtonCase{"SkillsMatched", 3, 3, 0, {}, 1537, nullptr},
                      ButtonCase{"SkillsMatching", 3, 1, 0, {}, 1526, nullptr},
                      ButtonCase{"Skills", 3, 0, 0, {3}, 0, nullptr},
                      ButtonCase{"Journal", 8, 0, 0, {8}, 0, nullptr},
                      ButtonCase{"Status", 16, 0, 0, {16}, 0, nullptr},
                      ButtonCase{"PartySearch", 45, 0, 0, {45}, 0, nullptr},
                      ButtonCase{"PartySearchMatching", 45, 2, 0, {}, 29119, nullptr},
                      ButtonCase{"LeagueWithoutMembership", 55, 0, 0, {}, 0, nullptr},
                      ButtonCase{"AttendanceWithoutEvents", 59, 0, 0, {}, 0, nullptr},
                      ButtonCase{"ExchangeInTown", 64, 0, 0, {64}, 0, nullptr},
                      ButtonCase{"ExchangeInAMaze", 64, 0, 1, {}, 0, L"Not here"},
                      ButtonCase{"Arena", 90, 0, 0, {90}, 0, nullptr},
                      ButtonCase{"WorldEvent", 94, 0, 0, {94}, 0, nullptr},
                      ButtonCase{"NetCafe", 98, 0, 0, {98}, 0, nullptr},
                      ButtonCase{"BattlePassInTown", 104, 0, 0, {104}, 0, nullptr},
                      ButtonCase{"BattlePassInAMaze", 104, 0, 1, {}, 0, L"Towns only"},
                      ButtonCase{"Achievements", 38, 0, 0, {38}, 0, nullptr},
                      ButtonCase{"Mail", 28, 0, 0, {28}, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuickMenuTest, TheJournalAndStatusButtonsRaiseTheOpenRequest) {
    qmtest::ScopedWorldType world(0);
    BindMenu();
    Click(8);
    // The click does more than open the window: it leaves a request of 1 for the quest window to
    // read. The value is static, so it can be read whether or not the window has loaded.
    EXPECT_EQ(QuestDialog_cl::GetOpenRequest(), 1);
}

TEST_F(QuickMenuTest, FlaggedButtonsOpenOnlyWithTheirFlags) {
    qmtest::ScopedWorldType world(0);
    BindMenu();
    // These are the conditions missing in the button table, where 55 and 59 open nothing. For the
    // attendance window the loaded play time is enough by itself.
    CLeagueManager::GetInstance().SetLeagueMember(true);
    CAttendanceCheckManager::GetInstance().m_bPlayTimeLoaded = true;
    Click(55);
    Click(59);
    EXPECT_EQ(ToggledWindows(), (std::vector<int>{55, 59}));
}

TEST_F(QuickMenuTest, TheNetCafeButtonLeavesAnOpenWindowOpenAndTheArenaClosesItsNeighbours) {
    qmtest::ScopedWorldType world(0);
    BindMenu();
    // Most buttons toggle, so a second click would close the window. This one must leave window 98
    // open, and opening it directly first makes the difference visible.
    OpenWindowDirectly(98);
    Click(98);
    EXPECT_TRUE(Window(98)->IsOpen());
    OpenWindowDirectly(49);
    OpenWindowDirectly(3);
    // Opening the arena closes windows 49 and 3 first. Both were opened directly above, so it is
    // this click that closes them.
    Click(90);
    EXPECT_FALSE(Window(49)->IsOpen());
    EXPECT_FALSE(Window(3)->IsOpen());
    EXPECT_TRUE(Toggled(90));
}

// In the play scene the skill button opens the skill window only once the
// server's skill list has come (6, 112) through the play scene's handler.
TEST_F(QuickMenuTest, TheSkillButtonWaitsForTheServersSkillListInThePlayScene) {
    qmtest::ScopedWorldType world(0);
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
    // The change of scene is a request that the next update carries out, so the scene is current
    // only after this call.
    scenes.Update(0.0f);
    ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
    auto* play = dynamic_cast<PlayScene*>(scenes.GetScene("PlayScene"));
    ASSERT_NE(play, nullptr);
    ScenePickPort::Install();
    BindMenu();
    Click(3);
    EXPECT_FALSE(Toggled(3)) << "no skill list yet";

    // The list is built, serialised and read back as a received frame, so the handler gets a
    // packet in the state the network would deliver. An empty list is enough, because what counts
    // is that it arrived.
    XPacket built(6, 112);
    ASSERT_TRUE(Wire::WriteRecord(built, STSkillListInfo{}));
    const nettest::Bytes frame = nettest::Serialized(built);
    XPacket list{std::span<const std::uint8_t>(frame)};
    // Looking the handler up by its key, and not calling a method by name, also checks that the
    // play scene has registered itself for (6, 112).
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(6, 112));
    ASSERT_NE(handler, nullptr);
    (play->*handler)(list);
    Click(3);
    EXPECT_TRUE(Toggled(3));
    // The pick port and the scenes are global, so they are taken down here, in the reverse order
    // of their setting up.
    ScenePickPort::Remove();
    scenes.DeInit();
}

TEST_F(QuickMenuTest, ExchangeIsRefusedSilentlyOnAPublicTransport) {
    qmtest::ScopedWorldType world(0);
    qmtest::ScopedLocalPlayer player;
    // The town would allow the exchange, so the transport is the one reason left for a refusal.
    // Unlike the refusal in a maze it writes no chat line, which is what "silently" stands for.
    player->SetOnPublicTransport(true);
    BindMenu();
    Chat()->ClearLines();
    Click(64);
    EXPECT_TRUE(ToggledWindows().empty());
    EXPECT_TRUE(ChatTexts().empty());
}

TEST_F(QuickMenuTest, EveryClickDoesNothingWhileTheCardMatchGameIsOpen) {
    qmtest::ScopedWorldType world(0);
    BindMenu();
    OpenWindowDirectly(103);
    Chat()->ClearLines();
    // The list includes buttons without any guard of their own as well as those with one, so the
    // check for window 103 has to come ahead of the individual buttons. The cash shop has its own
    // callback and is fired separately.
    for (int button : {0, 1, 3, 8, 16, 45, 55, 59, 64, 90, 94, 98, 100, 104}) Click(button);
    Fire(movie, "onClickQuickMenuCashshop", {});
    std::vector<int> toggled = ToggledWindows();
    // Window 103 is in the result because the test opened it. Anything beside it would come from a
    // click that got through.
    EXPECT_EQ(toggled, (std::vector<int>{103}));
    EXPECT_FALSE(panel->GetDialog(122)->IsVisible());
    EXPECT_TRUE(ChatTexts().empty());
}

TEST_F(QuickMenuTest, TheCursorLockAndTheInputLockStopClicks) {
    qmtest::ScopedWorldType world(0);
    qmtest::ScopedLocalPlayer player;
    BindMenu();
    // The two locks are tried one after the other, each with the other one open, so each must stop
    // the clicks by itself.
    panel->SetCursorModeLock(true);
    Click(1);
    Fire(movie, "onClickWabBtn", {2});
    panel->SetCursorModeLock(false);
    player->AddInputLock(8);
    Click(1);
    Fire(movie, "onClickQuickMenuCashshop", {});
    EXPECT_TRUE(ToggledWindows().empty());
    EXPECT_FALSE(panel->GetDialog(122)->IsVisible());
    EXPECT_TRUE(Win32Process::ShellJournal().empty());
    player->RemoveInputLock(8);
    // The same click works once both locks are gone. Without this step the test would also pass if
    // the button did nothing at all.
    Click(1);
    EXPECT_EQ(ToggledWindows(), (std::vector<int>{1}));
}

TEST_F(QuickMenuTest, TheCashShopOpensInTownsAndInRoomsOnly) {
    qmtest::ScopedWorldType world(1);
    BindMenu();
    Chat()->ClearLines();
    Fire(movie, "onClickQuickMenuCashshop", {});
    EXPECT_FALSE(panel->GetDialog(122)->IsVisible());
    EXPECT_EQ(ChatTexts(), (std::vector<std::wstring>{L"Not here"}));
    world.Set(0);
    // The second click finds the shop already open. It must neither close it nor show it anew,
    // hence a show count of 1.
    Fire(movie, "onClickQuickMenuCashshop", {});
    Fire(movie, "onClickQuickMenuCashshop", {});
    auto* shop = panel->GetDialogAs<CashShopUI_cl>(122);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_EQ(shop->GetShowCount(), 1);
}

// ---- The personal room --------------------------------------------------------

struct RoomCase {
    // One row describes where the player stands and what they own, then the answer of the room
    // button. Either a line is written or a question is asked; no row has both.
    const char* name;
    int worldType;
    std::uint32_t mazeId;  // 0: none
    bool inOwnRoom;
    bool hasRoom;
    int level;
    std::int64_t money;
    const wchar_t* line;  // the refusal line, or null
    int question;         // the box asked, or 0
    // After answering the question with the first button:
    std::vector<std::pair<std::uint8_t, std::uint8_t>> sent;
    // Says whether the answer leaves box 22003, the notice of too little gold, reserved in the
    // message box dialog. It is checked as a reservation and not as an open box.
    bool reservedNoMoney;
};

class QuickMenuRoom : public QuickMenuTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(QuickMenuRoom, TheRoomButtonAsksEntersOrCreates) {
    const RoomCase& c = GetParam();
    qmtest::ScopedWorldType world(c.worldType);
    // The world type alone does not tell a personal room from another maze. The id leads to the
    // maze row, and its kind decides.
    if (c.mazeId) g_pWorldResourceHandler->SetCurrentWorldId(static_cast<std::int32_t>(c.mazeId));
    qmtest::ScopedLocalPlayer player;
    player->SetID(4242);
    player->SetLevel(static_cast<std::uint8_t>(c.level));
    player->SetMoney(c.money);
    // The shown room is the own one when its owner is the logged-in account.
    const std::uint32_t account = CPacketParser::GetInstance().GetSocket().GetAccountNumber();
    // Ownership goes by the account number, not by the character id 4242 set above. Adding one
    // gives a number that is certain to differ from the player's account.
    CMyRoomMgr::GetInstance().SetOwnerAccountId(c.inOwnRoom ? account : account + 1);
    CMyRoomMgr::GetInstance().SetHasOwnRoom(c.hasRoom);
    BindMenu();
    Chat()->ClearLines();
    Click(100);
    if (c.line) {
        ASSERT_EQ(Chat()->GetLines().size(), 1u);
        EXPECT_EQ(Chat()->GetLines()[0].text, c.line);
    } else {
        EXPECT_TRUE(Chat()->GetLines().empty());
    }
    if (!c.question) {
        for (int box : {22000, 22002, 22004}) EXPECT_FALSE(BoxOpen(box)) << box;
        EXPECT_TRUE(Sent().empty());
        return;
    }
    ASSERT_TRUE(BoxOpen(c.question));
    // Box 22002 tells the player that the level is too low. There is nothing to answer in it, so
    // the case ends here.
    if (c.question == 22002) return;
    ASSERT_TRUE(uitest::AnswerBox(c.question, 0));
    EXPECT_EQ(Sent(), c.sent);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // The reservation is read only when one is pending, which the order of the two conditions
    // ensures. In the other rows the whole expression is false and must equal the false in the
    // table.
    EXPECT_EQ(box->IsReservationPending() && box->GetReservation().m_iMessageId == 22003, c.reservedNoMoney);
}

// The level is checked before the question and the gold after it. At level 9 the click ends in box
// 22002 despite 5000 gold, but with 4999 gold at level 10 box 22000 is still asked, and the
// shortage shows after the answer. Request (38, 17) enters a room and (38, 16) creates one.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickMenuRoom,
    ::testing::Values(
        RoomCase{"InTheOwnRoom", 1, kRoomMazeId, true, true, 20, 0, L"Your own room", 0, {}, false},
        RoomCase{"InAnotherMaze", 1, kOtherMazeId, false, false, 20, 0, L"No room here", 0, {}, false},
        RoomCase{"NoWorld", 3, 0, false, false, 20, 0, L"No room here", 0, {}, false},
        RoomCase{"EnterFromTown", 0, 0, false, true, 20, 0, nullptr, 22004, {{38, 17}}, false},
        RoomCase{"EnterFromAnotherRoom", 1, kRoomMazeId, false, true, 20, 0, nullptr, 22004, {{38, 17}}, false},
        RoomCase{"CreateInAnotherRoom", 1, kRoomMazeId, false, false, 20, 5000, nullptr, 22000, {{38, 16}}, false},
        RoomCase{"TooLow", 0, 0, false, false, 9, 5000, nullptr, 22002, {}, false},
        RoomCase{"ExactMoney", 0, 0, false, false, 10, 5000, nullptr, 22000, {{38, 16}}, false},
        RoomCase{"OneShort", 0, 0, false, false, 10, 4999, nullptr, 22000, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuickMenuTest, AnyOtherAnswerOfTheRoomQuestionsSendsNothing) {
    qmtest::ScopedWorldType world(0);
    qmtest::ScopedLocalPlayer player;
    player->SetLevel(30);
    player->SetMoney(1'000'000);
    BindMenu();
    Click(100);
    ASSERT_TRUE(uitest::AnswerBox(22000, 1));
    // Owning a room changes the question from creating (22000) to entering (22004), so both are
    // declined within one test.
    CMyRoomMgr::GetInstance().SetHasOwnRoom(true);
    Click(100);
    ASSERT_TRUE(uitest::AnswerBox(22004, 1));
    EXPECT_TRUE(Sent().empty());
}

// The purchase answer reads the buyer and the gold when it runs: negative
// gold is less than any price, and a player gone by then buys nothing and
// gets no box.
TEST_F(QuickMenuTest, TheRoomPurchaseAnswerLooksTheBuyerUpWhenItRuns) {
    struct Case {
        const char* name;
        bool player;
        std::int64_t money;
        int button;
        bool sent;
        bool reserved;
    };
    const Case cases[] = {
        {"ExactPrice", true, 5000, 0, true, false},    {"NegativeGold", true, -1, 0, false, true},
        {"NoPlayer", false, 0, 0, false, false},       {"SecondButton", true, 9000, 1, false, false},
        {"ThirdButton", true, 9000, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        // The cases share one message box dialog and one socket. A reservation or a request left
        // by the case before would otherwise be taken for a result of this one.
        box->ResetState();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        // The local player exists just for the cases that want one and goes away at the end of
        // each round, so NoPlayer really runs without a player.
        std::optional<qmtest::ScopedLocalPlayer> player;
        if (c.player) {
            player.emplace();
            (*player)->SetMoney(c.money);
        }
        // The answer handler is static and is called without the question before it. It returns
        // true in all five cases, including those that buy nothing. The gold is compared as a
        // signed number: read as unsigned, -1 would be larger than any price and would buy the
        // room.
        EXPECT_TRUE(QuickMenuDialog_cl::OnRoomCreateAnswer(c.button));
        using Keys = std::vector<std::pair<std::uint8_t, std::uint8_t>>;
        EXPECT_EQ(Sent(), (c.sent ? Keys{{38, 16}} : Keys{}));
        EXPECT_EQ(box->IsReservationPending() && box->GetReservation().m_iMessageId == 22003, c.reserved);
    }
}

// ---- Web buttons ----------------------------------------------------------------

TEST_F(QuickMenuTest, AWebButtonStartsTheBrowserWithItsAddress) {
    BindMenu();
    Fire(movie, "onClickWabBtn", {2});
    const auto& calls = Win32Process::ShellJournal();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "ShellExecuteExA");
    EXPECT_EQ(calls[0].verb, "open");
    EXPECT_EQ(calls[0].file, "iexplore.exe");
    EXPECT_EQ(calls[0].parameters, "http://www.example.test/news");
    EXPECT_EQ(calls[0].show, 5);
    // The start keeps its process only for the handle, which is closed at
    // once; it does not wait for the browser to become idle.
    EXPECT_EQ(calls[0].mask, SEE_MASK_NOCLOSEPROCESS);
    EXPECT_EQ(Win32Process::LiveProcessHandles(), 0);
    EXPECT_EQ(menu->GetWebButtonIndex(), 2);
    // Only the first web button minimises the game and follows its page. The others start the
    // browser and leave the game's window as it is.
    EXPECT_FALSE(IsIconic(Win32Window::MainWindow()));
}

TEST_F(QuickMenuTest, AnAddressThatIsNoWebAddressIsDropped) {
    BindMenu();
    // The three clicks fail for different reasons: a text that is no web address, a missing text
    // and a number outside the buttons. None of them may reach the shell, which is what the empty
    // journal proves.
    Fire(movie, "onClickWabBtn", {3});  // "cmd.exe /c del"
    Fire(movie, "onClickWabBtn", {4});  // no text at all
    Fire(movie, "onClickWabBtn", {7});  // no button
    EXPECT_TRUE(Win32Process::ShellJournal().empty());
    EXPECT_TRUE(uitest::LogHas("no plain web address"));
}

TEST_F(QuickMenuTest, TheFirstWebButtonWaitsForItsBrowserFrameByFrameAndRestoresTheGame) {
    BindMenu();
    HWND game = Win32Window::MainWindow();
    Fire(movie, "onClickWabBtn", {0});
    // The game is minimised during the click itself, before any page exists. From here on it is
    // the menu's updates that have to bring it back.
    EXPECT_TRUE(IsIconic(game));
    ASSERT_EQ(Win32Process::ShellJournal().size(), 1u);
    EXPECT_EQ(Win32Process::ShellJournal()[0].parameters, "http://www.example.test/home");
    // The click returned at once; the frames go on while the page loads.
    EXPECT_FALSE(menu->IsWebPageShown());
    EXPECT_TRUE(menu->IsWaitingForWebPage());
    // Half a second without a browser window keeps the wait going. The search is repeated in later
    // frames, so a slow start of the browser does no harm.
    menu->Update(0.5f);
    EXPECT_FALSE(menu->IsWebPageShown());
    HWND browser = Win32Window::CreateForeignWindow("Brasswick - Internet Explorer");
    // The page is found through the shell's list of browser windows by its name, and the entry's
    // handle is the window brought to the front. Creating the window alone would not be enough.
    Win32Shell::AddBrowserWindow(L"Brasswick", browser);
    menu->Update(0.5f);
    EXPECT_TRUE(menu->IsWebPageShown());
    // While the page is open the game stays minimised; the page is brought
    // to the front.
    menu->Update(0.5f);
    EXPECT_TRUE(IsIconic(game));
    EXPECT_TRUE(menu->IsWebPageShown());
    EXPECT_EQ(Win32Window::ForegroundWindow(), browser);
    // The page closed: the game comes back once.
    Win32Shell::RemoveBrowserWindow(browser);
    Win32Window::DestroyForeignWindow(browser);
    menu->Update(0.5f);
    EXPECT_FALSE(IsIconic(game));
    EXPECT_FALSE(menu->IsWebPageShown());
    menu->Update(0.5f);
    // The second update after the page closed must not restore again. A count of 1 shows that the
    // state was cleared, so the player may minimise the game later without it popping up.
    EXPECT_EQ(Win32Window::ShowWindowCount(SW_SHOWNORMAL), 1);
    // Each search sets COM up and has to release it again. The search runs frame after frame, so a
    // missing release would add up quickly.
    EXPECT_EQ(Win32Shell::ComInitialiseCount(), Win32Shell::ComReleaseCount());
    EXPECT_EQ(Win32Shell::LiveComObjects(), 0);
}

TEST_F(QuickMenuTest, TheFirstWebButtonStopsLookingAfterTenSeconds) {
    BindMenu();
    Fire(movie, "onClickWabBtn", {0});
    // Nine steps of one second stay below the limit of ten, and the next one reaches it.
    for (int i = 0; i < 9; ++i) menu->Update(1.0f);
    EXPECT_FALSE(menu->IsWebPageShown());
    menu->Update(1.0f);
    // Giving up also sets the shown flag, though no page was found. This leads into the usual path
    // for a closed page: the next frame finds no browser window and restores the game, so no
    // second way back is needed.
    EXPECT_TRUE(menu->IsWebPageShown());
    EXPECT_FALSE(menu->IsWaitingForWebPage());
    // No browser in the shell's list: the game is restored at the next frame.
    menu->Update(0.1f);
    EXPECT_FALSE(IsIconic(Win32Window::MainWindow()));
}

TEST_F(QuickMenuTest, AnOpenBrowserIsActivatedAndAFailedStartLeavesTheFlagClear) {
    BindMenu();
    HWND browser = Win32Window::CreateForeignWindow("Brasswick - Internet Explorer");
    // Another page stands first in the list, so the search has to compare names and go on past an
    // entry that does not match.
    Win32Shell::AddBrowserWindow(L"Other page", Win32Window::CreateForeignWindow("Other"));
    Win32Shell::AddBrowserWindow(L"Brasswick", browser);
    Fire(movie, "onClickWabBtn", {0});
    EXPECT_TRUE(menu->IsWebPageShown());
    // A page that is already open is brought to the front and no second browser is started.
    EXPECT_TRUE(Win32Process::ShellJournal().empty());
    EXPECT_EQ(Win32Window::ForegroundWindow(), browser);

    // Clears the web state of the first click. With the browser gone from the list as well, the
    // next click has to try a start, which is then made to fail.
    menu->ResetContents();
    Win32Shell::RemoveBrowserWindow(browser);
    Win32Shell::FailShellExecute();
    Fire(movie, "onClickWabBtn", {0});
    // The journal records the attempt even when it fails, so a failed start can be told from none
    // at all.
    EXPECT_EQ(Win32Process::ShellJournal().size(), 1u);
    EXPECT_FALSE(menu->IsWebPageShown());
    EXPECT_FALSE(menu->IsWaitingForWebPage());
    // The shell's list cannot be made: no page is found.
    Win32Shell::FailShellWindows();
    EXPECT_FALSE(menu->ActivateWebPage("Brasswick"));
    // The balance must hold on the failing path too, where COM was set up but the list could not
    // be made.
    EXPECT_EQ(Win32Shell::ComInitialiseCount(), Win32Shell::ComReleaseCount());
}

// The first web button minimises the game before it looks for the page. When
// the address is refused or the browser does not start, no page is shown and
// no wait started, so nothing would bring the game back: the click restores
// it and logs why, once. A started browser's process handle is closed, and no
// start waits for the browser to become idle.
TEST_F(QuickMenuTest, TheFirstWebButtonRestoresTheGameWhenNoBrowserStarts) {
    struct Case {
        const char* name;
        const wchar_t* address;
        bool startFails;
        // The number of attempts expected in the shell's journal: a refused address makes none, a
        // failed start still makes one.
        std::size_t starts;
        bool waiting;
        const char* reason;  // null: no line
    };
    const Case cases[] = {
        {"a refused address", L"cmd.exe /c del", false, 0, false, "the address is no plain web address"},
        {"a failed start", L"http://www.example.test/home", true, 1, false, "the browser did not start"},
        {"a started browser", L"http://www.example.test/home", false, 1, true, nullptr},
    };
    BindMenu();
    HWND game = Win32Window::MainWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is exchanged after the binding, and the click still sees the new address. The
        // text is therefore looked up at the click and not kept from the load.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49451, c.address)});
        Win32Shell::FailShellExecute(c.startFails);
        Win32Process::ClearShellJournal();
        CDebugLog::ClearAll();
        // The menu is bound once for all cases, so the web state of the round before has to go
        // first.
        menu->ResetContents();
        ShowWindow(game, SW_RESTORE);
        // Read after the restore just above, which would otherwise be counted as the menu's own.
        // The checks below work on differences because the counters run on through all the rounds.
        const int restoresBefore = Win32Window::ShowWindowCount(SW_RESTORE);
        const int minimisesBefore = Win32Window::ShowWindowCount(SW_MINIMIZE);
        Fire(movie, "onClickWabBtn", {0});
        EXPECT_EQ(menu->IsWaitingForWebPage(), c.waiting);
        EXPECT_FALSE(menu->IsWebPageShown());
        // Minimised for the page; back at once when there is none to wait for.
        EXPECT_EQ(IsIconic(game) != FALSE, c.waiting);
        // The game is minimised in all three cases, including the refused address. This shows that
        // minimising comes first and that the restore is a separate step.
        EXPECT_EQ(Win32Window::ShowWindowCount(SW_MINIMIZE) - minimisesBefore, 1);
        EXPECT_EQ(Win32Window::ShowWindowCount(SW_RESTORE) - restoresBefore, c.waiting ? 0 : 1);
        const auto& starts = Win32Process::ShellJournal();
        ASSERT_EQ(starts.size(), c.starts);
        for (const Win32Process::ShellCall& start : starts)
            EXPECT_EQ(start.mask & SEE_MASK_WAITFORINPUTIDLE, 0u) << "the start waits for nobody";
        // Holds for the started browser as well. The wait for the page goes by the shell's window
        // list and does not need the process handle.
        EXPECT_EQ(Win32Process::LiveProcessHandles(), 0) << "every handle handed out is closed";
        const std::vector<std::string> lines = uitest::LogLinesWith("QuickMenuDialog_cl::onClickWabBtn>>");
        if (c.reason) {
            // Exactly one line per failed click, which names both the cause and the restore.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("restored"), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
    Win32Shell::FailShellExecute(false);
}

// The panel's reset pass on the game server's entry reaches the menu: a web
// button state of the last session does not survive it.
TEST_F(QuickMenuTest, ThePanelsResetPassClearsTheWebButtonState) {
    BindMenu();
    Fire(movie, "onClickWabBtn", {0});
    ASSERT_EQ(menu->GetWebButtonIndex(), 0);
    ASSERT_TRUE(menu->IsWaitingForWebPage());
    // Ten seconds without a browser run the search into its limit, which sets the shown flag.
    // Together with the button index there is then real state for the reset to clear.
    for (int i = 0; i < 10; ++i) menu->Update(1.0f);
    ASSERT_TRUE(menu->IsWebPageShown());
    CDebugLog::ClearAll();
    // The reset is started at the panel and not at the menu, so the test also covers the panel
    // passing it on. An index of -1 afterwards stands for no button, since 0 is a real one.
    panel->ResetDialogContents();
    EXPECT_EQ(menu->GetWebButtonIndex(), -1);
    EXPECT_FALSE(menu->IsWebPageShown());
    EXPECT_FALSE(menu->IsWaitingForWebPage());
    EXPECT_TRUE(uitest::LogHas("QuickMenuDialog_cl::ResetContents>>"));
}

}  // namespace
