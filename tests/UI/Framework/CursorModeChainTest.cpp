// The in-game panel's cursor mode and its key chains: the refusals of game
// mode, the windows closed or kept by the switch, the Escape chain with a
// drag, the lock and the stacked windows, and the Enter chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CQuestMgr.h"
#include "Table/Rows/TB_EVENT_CONDITION.h"
#include "Network/Records/MyRoomRecords.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/AllRows.h"
#include "Engine/VInputManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace cursor_mode_chain_test {

// A window with its dialog attributes; shown while open.
class ChainWindow : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "ChainWindow";
    explicit ChainWindow(unsigned flags) : QuillmarchDialogBase_cl(flags) {}
    const char* GetClassName() const override { return kClassName; }
    bool IsVisible() override { return IsOpen() || shown; }
    bool IsLoaded() const override { return true; }
    bool OnEnterKey() override { return takesEnter; }
    bool shown = false;
    bool takesEnter = false;
};

constexpr unsigned kNeed = eDialogAttribute_NeedCursor, kStack = eDialogAttribute_CloseStack,
                   kHold = eDialogAttribute_HoldCursor, kKeep = eDialogAttribute_KeepOnModeSwitch;

class CursorMode : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        m_panel = GetInGamePanel();
        ASSERT_NE(m_panel, nullptr);
        UIManager::SetCurrentPanel(m_panel);
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(m_movie, nullptr);
        Fire(m_movie, "onLoadGameContainer", {UiMovie::Root(m_movie)});
        ASSERT_TRUE(m_panel->IsUIMode());
        g_iCursorMode = 0;  // the global follows the panel, which starts in UI cursor mode
    }
    void TearDown() override {
        m_panel->SetCursorModeLock(false);
        UIManagerTest::TearDown();
    }
    ChainWindow* Place(int index, unsigned flags) {
        auto* window = new ChainWindow(flags);
        EXPECT_TRUE(m_panel->SetInGameUI(index, window));
        return window;
    }
    // Opens through the toggle, as the player does (stack windows are pushed).
    ChainWindow* Opened(int index, unsigned flags) {
        ChainWindow* window = Place(index, flags);
        m_panel->Toggle(index, nullptr);
        EXPECT_TRUE(window->IsOpen()) << index;
        return window;
    }
    InGamePanel_cl* m_panel = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
};

TEST_F(CursorMode, TheLockRefusesGameModeAndEscapeStopsAtIt) {
    ChainWindow* stacked = Opened(20, kNeed | kStack);
    m_panel->SetCursorModeLock(true);
    m_panel->SetCursorMode(false, true);
    EXPECT_TRUE(m_panel->IsUIMode());
    EXPECT_TRUE(stacked->IsOpen());
    EXPECT_TRUE(m_panel->HandleEscape());  // swallowed
    EXPECT_TRUE(stacked->IsOpen());
    EXPECT_EQ(m_panel->GetOpenStack().size(), 1u);
}

struct SwitchCase {
    const char* name;
    unsigned flags;
    bool gameMode;    // the switch happens
    bool staysOpen;   // the window after the switch with closeWindows
};

class ModeSwitch : public CursorMode, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ModeSwitch, TheWindowsDecide) {
    const SwitchCase& c = GetParam();
    ChainWindow* window = Place(20, c.flags);
    window->Open(nullptr);
    m_panel->SetCursorMode(false, true);
    EXPECT_EQ(m_panel->IsGameMode(), c.gameMode);
    EXPECT_EQ(window->IsOpen(), c.staysOpen);
    EXPECT_EQ(g_iCursorMode, c.gameMode ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Attributes, ModeSwitch,
                         ::testing::Values(SwitchCase{"HoldCursorRefuses", kNeed | kHold, false, true},
                                           SwitchCase{"NeedCursorCloses", kNeed, true, false},
                                           SwitchCase{"KeepOnModeSwitchStays", kNeed | kKeep, true, true},
                                           SwitchCase{"PlainWindowStays", 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CursorMode, AskingForTheCurrentModeChangesNothing) {
    ChainWindow* window = Place(20, kNeed);
    window->Open(nullptr);
    m_panel->SetCursorMode(true, true);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(m_panel->IsUIMode());
}

TEST_F(CursorMode, EscapeWithADragOnlyClearsIt) {
    ChainWindow* stacked = Opened(20, kNeed | kStack);
    m_panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Skill, 4, 1, 11);
    EXPECT_TRUE(m_panel->HandleEscape());
    EXPECT_FALSE(m_panel->IsDragging(true));
    EXPECT_TRUE(stacked->IsOpen());
}

TEST_F(CursorMode, EscapeClosesTwoStackedWindowsTogetherThenGoesToGameMode) {
    ChainWindow* first = Opened(20, kNeed | kStack);
    ChainWindow* second = Opened(21, kNeed | kStack);
    EXPECT_EQ(m_panel->GetOpenStack().size(), 2u);
    EXPECT_TRUE(m_panel->HandleEscape());
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(second->IsOpen());
    EXPECT_TRUE(m_panel->GetOpenStack().empty());
    EXPECT_TRUE(m_panel->IsGameMode());
    EXPECT_FALSE(m_panel->HandleEscape());  // nothing left
}

TEST_F(CursorMode, EscapeCancelsAnItemCursorFirst) {
    ChainWindow* stacked = Opened(20, kNeed | kStack);
    UIManager::GetInstance().GetInputHandler().SetMouseCursorType(3, false);
    EXPECT_TRUE(m_panel->HandleEscape());
    EXPECT_EQ(UIManager::GetInstance().GetInputHandler().GetCurrentCursor(), 0);
    EXPECT_TRUE(stacked->IsOpen());
}

TEST_F(CursorMode, EnterChain) {
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    const int before = chat->GetInputActivationCount();
    ChainWindow* shop = Place(122, 0);
    shop->shown = true;
    EXPECT_FALSE(m_panel->HandleEnter());  // the premium shop is shown: not used
    EXPECT_EQ(chat->GetInputActivationCount(), before);
    shop->shown = false;
    ChainWindow* taker = Place(20, 0);
    taker->Open(nullptr);
    taker->takesEnter = true;
    EXPECT_TRUE(m_panel->HandleEnter());
    EXPECT_EQ(chat->GetInputActivationCount(), before);
    taker->takesEnter = false;
    EXPECT_TRUE(m_panel->HandleEnter());
    EXPECT_EQ(chat->GetInputActivationCount(), before + 1);
}

// ---- the UI hidden for a cutscene or a full-screen window ---------------------------

int CountHidingJournal(const std::string& part) {
    int n = 0;
    for (const std::string& line : UiMovie::JournalLines())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

TEST_F(CursorMode, ACutsceneHidesARunningWaitMessageAndStartsItAgainAfter) {
    qmtest::LoadTableRows<TB_UI_STRING>(
        {uitest::TextRow(49629, L"Please wait"), uitest::TextRow(49628, L"The others are skipping")});
    ChainWindow* hides = Opened(30, eDialogAttribute_HideForCutscene);
    ChainWindow* returns = Place(31, eDialogAttribute_ShowAfterCutscene);
    ChainWindow* plain = Opened(32, 0);
    m_panel->StartWaitMessage(L"Skip", L"Waiting");
    UiMovie::ClearJournal();
    m_panel->SetUIHiddenForCutscene(true);
    EXPECT_EQ(CountHidingJournal("ShowHudUI(false)"), 1);
    EXPECT_EQ(CountHidingJournal("SetWaitMessageVisible(false)"), 1);
    EXPECT_FALSE(hides->IsOpen());
    EXPECT_TRUE(plain->IsOpen());
    EXPECT_FALSE(returns->IsOpen());
    m_panel->SetUIHiddenForCutscene(false);
    EXPECT_EQ(CountHidingJournal("ShowHudUI(true)"), 1);
    EXPECT_EQ(CountHidingJournal("StartWaitMessage(L\"Please wait\", L\"The others are skipping\")"), 1);
    EXPECT_TRUE(returns->IsOpen());
    EXPECT_FALSE(hides->IsOpen()) << "it comes back only with its own attribute";
    // Without a wait message the end starts none.
    m_panel->EndWaitMessage();
    UiMovie::ClearJournal();
    m_panel->SetUIHiddenForCutscene(true);
    m_panel->SetUIHiddenForCutscene(false);
    EXPECT_EQ(CountHidingJournal("WaitMessage"), 0);
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

TEST_F(CursorMode, AFullScreenWindowGoingDuringACutsceneKeepsTheHudHidden) {
    ChainWindow* withHud = Opened(30, eDialogAttribute_HideWithHud);
    ChainWindow* comesBack = Place(31, eDialogAttribute_ShowWithHud);
    m_panel->SetHiddenQuestMainEffect(true);
    EXPECT_FALSE(m_panel->IsHudShown());
    EXPECT_FALSE(withHud->IsOpen());
    CutSceneManager_cl cutscenes;
    g_pCutSceneManager = &cutscenes;
    cutscenes.Start("Scene_A");
    ASSERT_TRUE(cutscenes.IsPlay());
    UiMovie::ClearJournal();
    m_panel->SetHiddenQuestMainEffect(false);
    EXPECT_FALSE(m_panel->IsHudShown());
    EXPECT_EQ(CountHidingJournal("ShowHudUI(false)"), 1);
    EXPECT_TRUE(comesBack->IsOpen());
    EXPECT_FALSE(withHud->IsOpen());
    cutscenes.ProcessCut(CutSceneManager_cl::eProcess_End);
    g_pCutSceneManager = nullptr;
    // Without a cutscene the HUD comes back with the window's going.
    m_panel->SetHiddenQuestMainEffect(true);
    m_panel->SetHiddenQuestMainEffect(false);
    EXPECT_TRUE(m_panel->IsHudShown());
}

// A window that records what the panel's HUD hiding sets on it.
class VisibilityWindow : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "VisibilityWindow";
    VisibilityWindow() : QuillmarchDialogBase_cl(0) {}
    const char* GetClassName() const override { return kClassName; }
    bool IsLoaded() const override { return true; }
    void SetVisible(bool visible) override {
        QuillmarchDialogBase_cl::SetVisible(visible);
        seen.push_back(visible);
    }
    std::vector<bool> seen;
};

TEST_F(CursorMode, TheThreeHidingsAndWhatComesBack) {
    Fire(m_movie, "onLoadHiddenquest", {UiMovie::AddClip(UiMovie::Root(m_movie), "hiddenquest")});
    auto* frame = new VisibilityWindow;
    ASSERT_TRUE(m_panel->SetInGameUI(128, frame));  // the target frame
    ChainWindow* withHud = Opened(30, eDialogAttribute_HideWithHud | eDialogAttribute_HideForCutscene);
    ChainWindow* talk = Place(13, 0);  // the NPC conversation
    enum Hiding { kFullScreen, kCutscene, kLight };
    const auto hideBy = [this](Hiding how, bool hide) {
        switch (how) {
        case kFullScreen: m_panel->SetHiddenQuestMainEffect(hide); break;
        case kCutscene: m_panel->SetUIHiddenForCutscene(hide); break;
        case kLight: m_panel->SetHudHidden(hide); break;
        }
    };
    struct Case {
        const char* name;
        Hiding how;
        bool windowClosed;  // the HideWithHud/HideForCutscene window closes
    };
    for (const Case& c : {Case{"full screen", kFullScreen, true}, Case{"cutscene", kCutscene, true},
                          Case{"light", kLight, false}}) {
        SCOPED_TRACE(c.name);
        if (!withHud->IsOpen()) m_panel->Toggle(30, nullptr);
        frame->seen.clear();
        UiMovie::ClearJournal();
        hideBy(c.how, true);
        // The target frame and the container follow the HUD.
        EXPECT_EQ(frame->seen, std::vector<bool>{false});
        EXPECT_EQ(CountHidingJournal("ShowHudUI(false)"), 1);
        EXPECT_EQ(withHud->IsOpen(), !c.windowClosed);
        EXPECT_EQ(CountHidingJournal("hiddenquest.SetVisible(false)"), 1);
        // No hidden quest runs: the effect stays hidden on the way back.
        UiMovie::ClearJournal();
        frame->seen.clear();
        hideBy(c.how, false);
        EXPECT_EQ(frame->seen, std::vector<bool>{true});
        EXPECT_EQ(CountHidingJournal("ShowHudUI(true)"), 1);
        EXPECT_EQ(CountHidingJournal("hiddenquest.SetVisible(true)"), 0);
    }
    // The NPC conversation open keeps the light and the cutscene hidings
    // hidden on the way back.
    m_panel->Toggle(13, nullptr);
    ASSERT_TRUE(talk->IsOpen());
    for (Hiding how : {kLight, kCutscene}) {
        hideBy(how, true);
        UiMovie::ClearJournal();
        hideBy(how, false);
        EXPECT_EQ(CountHidingJournal("ShowHudUI(false)"), 1) << how;
        EXPECT_FALSE(m_panel->IsHudShown());
    }
    m_panel->Toggle(13, nullptr);
    // A running hidden quest (the quest manager's record, not the panel's own
    // flag) brings its effect back.
    TB_EVENT_CONDITION condition{};
    condition.key = 77;
    qmtest::LoadTableRows<TB_EVENT_CONDITION>({condition});
    CQuestMgr& quests = CQuestMgr::GetInstance();
    quests.SetGuideSuppressed(true);
    quests.SetHiddenQuest(77);
    EXPECT_FALSE(m_panel->IsHiddenQuestEffectShown()) << "the panel's own flag disagrees";
    for (Hiding how : {kFullScreen, kCutscene, kLight}) {
        hideBy(how, true);
        UiMovie::ClearJournal();
        hideBy(how, false);
        EXPECT_EQ(CountHidingJournal("hiddenquest.SetVisible(true)"), 1) << how;
    }
    quests.Release();
    qmtest::LoadTableRows<TB_EVENT_CONDITION>({});
}

// The local player's fashion-point display reaches the container's gauge
// and tooltip through the panel.
TEST_F(CursorMode, TheFashionPointGaugeAndTooltipReachTheContainer) {
    UiMovie::ClearJournal();
    MyPlayerWindows().SetFashionPointGauge(120, 7, 1, L"Fashion");
    MyPlayerWindows().SetFashionPointToolTip(L"Title", L"Body");
    EXPECT_EQ(CountHidingJournal("SetFPGage(120, 200, true, 400, 7, 200, L\"Fashion\")"), 1);
    EXPECT_EQ(CountHidingJournal("SetFPToolTip(L\"Title\", L\"Body\")"), 1);
}

// ---- Enter in a room, the lock, the shop and trade windows ------------------------

// In a personal room whose settings panel shows, Enter confirms the settings
// before the shop's quantity box takes it.
TEST_F(CursorMode, ThePersonalRoomsSettingsTakeEnterBeforeTheShopBox) {
    STMyRoomInfo room;
    CMyRoomMgr::GetInstance().OnEnterMyRoom(true, room);
    ASSERT_TRUE(CMyRoomMgr::GetInstance().IsInRoom());
    CMyRoomMgr::GetInstance().SetSettingVisible(true);
    Value setting = UiMovie::AddClip(UiMovie::Root(m_movie), "m_MyroomSetting");
    setting.SetMember("visible", Value(true));
    TB_ITEM potion{};
    potion.key = 5000, potion.scriptId = 5000;
    TB_ITEM_SCRIPT script{};
    script.key = 5000, script.markedText = L"Potion";
    qmtest::LoadTableRows<TB_ITEM>({potion});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
    m_panel->OpenShopTradeBox(1, 5000, 0, 1, 0, 0, false, false, 0, nullptr);
    ASSERT_NE(m_panel->GetShopBoxMode(), 0);
    UiMovie::ClearJournal();
    EXPECT_TRUE(m_panel->HandleEnter());
    EXPECT_EQ(CountHidingJournal("DispatchMyRoomSettingOkEvent"), 1);
    EXPECT_EQ(CountHidingJournal("EnterTradeMessageBox"), 0);
    // Without the settings the shop box takes it.
    setting.SetMember("visible", Value(false));
    EXPECT_TRUE(m_panel->HandleEnter());
    EXPECT_EQ(CountHidingJournal("EnterTradeMessageBox"), 1);
    m_panel->CloseTradeMessageBox();
    CMyRoomMgr::GetInstance().OnLeaveMyRoom();
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
}

// The lock reaches the local player, whose own input stops while it holds;
// going to game mode puts the engine's mouse in the middle of the screen.
TEST_F(CursorMode, TheLockReachesThePlayerAndGameModeCentresTheMouse) {
    qmtest::ScopedLocalPlayer player;
    m_panel->SetCursorModeLock(true);
    EXPECT_TRUE(player->IsCursorModeLocked());
    m_panel->SetCursorModeLock(false);
    EXPECT_FALSE(player->IsCursorModeLocked());
    VInputManagerPC::GetMouse().SetPosition(3.0f, 4.0f);
    m_panel->SetCursorMode(false);
    ASSERT_TRUE(m_panel->IsGameMode());
    EXPECT_EQ(VInputManagerPC::GetMouse().GetX(), static_cast<float>(UIConfig::GetScreenWidth() / 2));
    EXPECT_EQ(VInputManagerPC::GetMouse().GetY(), static_cast<float>(UIConfig::GetScreenHeight() / 2));
    m_panel->SetCursorMode(true);
}

// Leaving a room, entering a world or going back to the lobby closes the
// market, the equipment, the net-café benefits, another player's
// information, the costume dye and the social-item use, and ends an asked
// trade: its state cleared, the cancel (52403) sent and its boxes removed.
TEST_F(CursorMode, TheShopAndTradeWindowsCloseAndAnAskedTradeIsCancelled) {
    std::vector<ChainWindow*> windows;
    for (int index : {64, 1, 98, 42, 99, 74}) windows.push_back(Opened(index, 0));
    ChainWindow* npcShop = Opened(20, 0);  // another window stays
    auto* trade = m_panel->GetDialogAs<PersonalTradeDialog_cl>(PersonalTradeDialog_cl::kWindowIndex);
    ASSERT_NE(trade, nullptr);
    trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_Asked);
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    EXPECT_TRUE(m_panel->CloseShopAndTradeDialogs());
    for (ChainWindow* window : windows) EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(npcShop->IsOpen());
    EXPECT_EQ(trade->GetTradeRequestState(), PersonalTradeDialog_cl::eTradeRequest_None);
    const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    const std::pair<std::uint8_t, std::uint8_t> cancel{GetMainCmd(eSUB_CMD_TRADE_CANCEL),
                                                       GetSubCmd(eSUB_CMD_TRADE_CANCEL)};
    EXPECT_EQ(std::count(sent.begin(), sent.end(), cancel), 1);
    // Nothing left to close: false, and no second cancel.
    EXPECT_FALSE(m_panel->CloseShopAndTradeDialogs());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), cancel), 1);
}

}  // namespace cursor_mode_chain_test

namespace cursor_mode_chain_test {

// The head-up display (window 106) follows the HUD's hiding: its own movie
// value is shown and hidden with "ShowHudUI", and a cutscene hides and
// shows its overhead displays (the plates above the characters).
TEST_F(CursorMode, TheHeadUpDisplayAndItsOverheadDisplaysFollowTheHiding) {
    auto* hud = m_panel->GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay);
    ASSERT_NE(hud, nullptr);
    ScaleformListener_cl::BindMovieValue(hud, hud->GetRootValueName(),
                                         UiMovie::AddClip(UiMovie::Root(m_movie), "HeadUpDisplayClip"));
    VSmartPtr<VScaleformValue> own = hud->GetRootValue();
    ASSERT_TRUE(own && own->IsDisplayObject());
    for (bool show : {false, true, false, true}) {
        m_panel->ShowHudUI(show);
        EXPECT_EQ(own->GetDisplayVisible(), show) << show;
    }
    hud->RegisterCallbacks();
    ASSERT_TRUE(hud->IsOverheadReady());
    CharacterHeadUpDisplay* plate = hud->CreateEntityDisplay(5, 5, 180.0f);
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->GetVisibleFlag());
    m_panel->SetUIHiddenForCutscene(true);
    EXPECT_FALSE(plate->GetVisibleFlag());
    EXPECT_FALSE(own->GetDisplayVisible());
    m_panel->SetUIHiddenForCutscene(false);
    EXPECT_TRUE(plate->GetVisibleFlag());
    EXPECT_TRUE(own->GetDisplayVisible());
    // The light hiding of a dungeon screen leaves the plates as they are.
    m_panel->SetHudHidden(true);
    EXPECT_TRUE(plate->GetVisibleFlag());
    m_panel->SetHudHidden(false);
    hud->RemoveEntityDisplay(5, 0);
}

// What a full-screen window's going brings back, and the other hidings do
// not: the battle arena's matching window (91) while a matching runs, and
// the personal room's HUD while the player is in the room.
TEST_F(CursorMode, AFullScreenWindowsGoingReopensTheMatchingWindowAndTheRoomsHud) {
    ChainWindow* matching = Place(91, 0);
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    enum Hiding { kFullScreen, kCutscene, kLight };
    const auto hideBy = [this](Hiding how, bool hide) {
        switch (how) {
        case kFullScreen: m_panel->SetHiddenQuestMainEffect(hide); break;
        case kCutscene: m_panel->SetUIHiddenForCutscene(hide); break;
        case kLight: m_panel->SetHudHidden(hide); break;
        }
    };
    struct Case {
        const char* name;
        Hiding how;
        int matchingState;
        bool reopened;
    };
    const Case cases[] = {
        {"full screen, matching", kFullScreen, 1, true},
        {"full screen, matched", kFullScreen, 3, true},
        {"full screen, no matching", kFullScreen, 0, false},
        {"cutscene, matching", kCutscene, 1, false},
        {"light, matching", kLight, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arena.SetMatchingState(c.matchingState);
        hideBy(c.how, true);
        if (matching->IsOpen()) m_panel->Toggle(91, nullptr);
        ASSERT_FALSE(matching->IsOpen());
        hideBy(c.how, false);
        EXPECT_EQ(matching->IsOpen(), c.reopened);
        if (matching->IsOpen()) m_panel->Toggle(91, nullptr);
    }
    arena.SetMatchingState(0);

    // The personal room's HUD: shown again after the full-screen window,
    // only in the room and with a local player.
    qmtest::ScopedLocalPlayer me;
    const auto roomHudShown = [&hideBy](Hiding how) {
        hideBy(how, true);
        UiMovie::ClearJournal();
        hideBy(how, false);
        return CountHidingJournal("ShowMyRoomHudUI(0, false)");
    };
    EXPECT_EQ(roomHudShown(kFullScreen), 0) << "outside the room";
    STMyRoomInfo room;
    room.roomValue = 777;
    CMyRoomMgr::GetInstance().OnEnterMyRoom(true, room);
    ASSERT_TRUE(CMyRoomMgr::GetInstance().IsInRoom());
    EXPECT_EQ(roomHudShown(kFullScreen), 1);
    EXPECT_EQ(roomHudShown(kCutscene), 0);
    EXPECT_EQ(roomHudShown(kLight), 0);
    CMyRoomMgr::GetInstance().OnLeaveMyRoom();
    CMyRoomMgr::GetInstance().Reset();
}

}  // namespace cursor_mode_chain_test
