// The system menu as the player meets it: the entry list of each place over
// the movie journal ("SetText" and "SetMenuIcon"), the chosen entries with
// their boxes, count-downs, chat lines and requests (wire bytes received by
// an in-process loopback server), the web page through the shell stand-in,
// and the pad rectangles of the entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "LoopbackServer.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CNoticePopupManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Network/Records/WeeklyMissionRecords.h"
#include "PlayMessagesFixture.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Support/PlayingCut.h"
#include "Support/ScopedWorldType.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/System/SystemMenuDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Process.h"

namespace system_menu_test {
namespace {

using playmsgtest::kMe;
using Kinds = std::vector<int>;

// OpenIn takes 0 as the town and any other id as a maze. What sets the mazes apart is the kind and
// retry mode that SetUp gives their rows, not the ids; kSafeMaze, for instance, has kind 5 and
// gets the town's entries.
constexpr std::uint16_t kTownId = 0, kTutorialMaze = 40001, kRoomMaze = 40002, kRetryMaze = 40003,
                        kPlainMaze = 40004, kCutsceneMaze = 40005, kArenaMaze = 40006, kSafeMaze = 40007;

// One request as the server received it, with the two leading bytes split off as main and sub, so
// that fields begins at the first real value.
struct WireRequest {
    int main, sub;
    std::vector<std::uint8_t> fields;
};

// The body text has the same id as the box, so box 48995 shows text 48995, "Quit in {0}". Both
// button texts are filled in each time and the button count decides how many are used; seconds of
// 0 is given to the boxes that do not count down.
TB_UI_POPUP Popup(std::uint16_t id, std::uint8_t buttons, std::uint8_t seconds) {
    TB_UI_POPUP row{};
    row.key = id;
    row.titleTextId = 1;
    row.bodyTextId = id;
    row.buttonTextId[0] = 10;
    row.buttonTextId[1] = 11;
    row.buttonCount = buttons;
    row.time = seconds;
    return row;
}

// Opens the real menu in a chosen place, fires its movie event and looks at four outlets: message
// boxes, chat lines, movie journal and received requests. These belong to shared singletons, which
// is why SetUp clears what an earlier test may have left.
class SystemMenu : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Menu"),       uitest::TextRow(10, L"Yes"),
                                           uitest::TextRow(11, L"No"),        uitest::TextRow(49200, L"System"),
                                           uitest::TextRow(49243, L"Web"),    uitest::TextRow(18657, L"Coupon"),
                                           uitest::TextRow(49201, L"Options"), uitest::TextRow(49205, L"Quit"),
                                           uitest::TextRow(49206, L"Close"),  uitest::TextRow(680, L"Wait {0} s"),
                                           uitest::TextRow(48995, L"Quit in {0}"),
                                           uitest::TextRow(48998, L"Lobby in {0}"),
                                           uitest::TextRow(48997, L"Leave in {0}"),
                                           uitest::TextRow(29118, L"Leave arena {0}"),
                                           uitest::TextRow(49009, L"Escape later"),
                                           uitest::TextRow(5318, L"Not now")};
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        // Row 49010 is given no button on purpose, for the test of a box that cannot open. The
        // quit box has one button, while the lobby, maze and arena boxes have two.
        qmtest::LoadTableRows<TB_UI_POPUP>({Popup(48995, 1, 10), Popup(48998, 2, 10), Popup(48997, 2, 10),
                                            Popup(29118, 2, 10), Popup(49009, 1, 0), Popup(5318, 1, 0),
                                            Popup(49010, 0, 0)});
        std::vector<TB_MAZE_INFO> mazes;
        // The tuples hold id, maze kind and retry mode. Just kRetryMaze has a retry mode other
        // than 0, and that is what adds the restart entry to its list.
        for (auto [id, kind, retry] : {std::tuple{kTutorialMaze, 1, 0}, std::tuple{kRoomMaze, 6, 0},
                                       std::tuple{kRetryMaze, 2, 2}, std::tuple{kPlainMaze, 3, 0},
                                       std::tuple{kCutsceneMaze, 9, 0}, std::tuple{kArenaMaze, 12, 0},
                                       std::tuple{kSafeMaze, 5, 0}}) {
            TB_MAZE_INFO row{};
            row.key = id;
            row.mazeKind = static_cast<std::uint8_t>(kind);
            row.retryMode = static_cast<std::uint8_t>(retry);  // the retry field
            mazes.push_back(row);
        }
        qmtest::LoadTableRows<TB_MAZE_INFO>(mazes);
        // Notices add an entry at the top of the menu and would move all the others down by one,
        // so the list starts without them.
        CNoticePopupManager::GetInstance().SetNotices({});
        Win32Process::ClearShellJournal();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The server's frames and the socket's request list are cleared as a pair. Requests waits
        // for as many frames as the list has entries, so clearing one without the other would make
        // it wait in vain or return old frames.
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        menu = panel->GetDialogAs<SystemMenuDialog_cl>(SystemMenuDialog_cl::kWindowIndex);
        ASSERT_NE(menu, nullptr);
        Bind();
    }
    // The menu's movie loaded, as "onSystemMenu" binds it (the menu unloads
    // when it closes).
    void Bind() {
        // Closing the menu unloads it, so this runs before each opening and does nothing while the
        // binding still holds. The movie itself is created once and kept, because MovieKinds and
        // Choose go on using the same pointer.
        if (menu->IsLoaded()) return;
        if (!movie) movie = UiMovie::CreateMovie("GUI\\systemmenutest.gfx");
        menu->RegisterCallbacks();  // as the panel does when it loads the window
        ScaleformListener_cl::BindMovieValue(menu, SystemMenuDialog_cl::kValueName,
                                             UiMovie::AddClip(UiMovie::Root(movie), SystemMenuDialog_cl::kValueName));
        ASSERT_TRUE(menu->IsLoaded());
    }
    void TearDown() override {
        menu->SetVisible(false);
        box->ResetState();
        g_bInMaze = 0;
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    // The menu opened in a world (0: the town) as the player opens it.
    void OpenIn(std::uint16_t mazeId) {
        if (menu->IsOpen()) panel->Toggle(SystemMenuDialog_cl::kWindowIndex, nullptr);
        // World type, current world id and the in-maze flag describe the same place and are set
        // together before the menu opens, because the entry list is built for the place at that
        // moment.
        world.Set(mazeId ? 1 : 0);
        g_pWorldResourceHandler->SetCurrentWorldId(mazeId);
        g_bInMaze = mazeId ? 1 : 0;
        Bind();
        // Cleared after Bind and before the opening, so that JournalHas and MovieKinds see what
        // this opening and later steps sent.
        UiMovie::ClearJournal();
        panel->Toggle(SystemMenuDialog_cl::kWindowIndex, nullptr);
        ASSERT_TRUE(menu->IsOpen());
    }
    Kinds Shown() const {
        Kinds kinds;
        for (const SystemMenuEntry& e : menu->GetEntries()) kinds.push_back(e.kind);
        return kinds;
    }
    // The kinds the movie was given by the last "SetMenuIcon".
    Kinds MovieKinds() const {
        // Movie numbers arrive as floating point and are turned back into kinds. With no call in
        // the journal the result is empty, so a comparison with an expected list fails instead of
        // reading past the end.
        const auto calls = UiMovie::Calls(movie, "SetMenuIcon");
        Kinds kinds;
        if (calls.empty()) return kinds;
        for (const auto& v : calls.back().args) kinds.push_back(static_cast<int>(v.GetNumber()));
        return kinds;
    }
    // The movie reports the position of the clicked entry, not its kind, so the position is looked
    // up in the current list: Quit is 6 in the plain town and 7 when notices are present. It
    // returns right after firing, since the choice may change the list it is walking through.
    void Choose(int kind) {
        const auto& entries = menu->GetEntries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].kind != kind) continue;
            Fire(movie, "onClickSystemMenuEvent", {static_cast<double>(i)});
            return;
        }
        ADD_FAILURE() << "no entry of kind " << kind;
    }
    // Waits until the server has as many frames as the socket has sent, then returns all of them
    // since the last clearing. Nothing is consumed, so a second call also returns the first call's
    // requests.
    std::vector<WireRequest> Requests() {
        const std::size_t sent = CPacketParser::GetInstance().GetSocket().m_SentRequests.size();
        EXPECT_TRUE(server.WaitForFrames(sent, 3000));
        std::vector<WireRequest> out;
        for (const auto& frame : server.GetFrames())
            out.push_back({frame.Main(), frame.Sub(),
                           std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end())});
        return out;
    }
    // This is a plain substring search over the calls since the last clearing. "Quit in 1" would
    // already be found in "Quit in 10", so the count-down tests look for 9.
    bool JournalHas(const std::string& part) const {
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    qmtest::ScopedWorldType world{0};
    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    SystemMenuDialog_cl* menu = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

TEST_F(SystemMenu, EachPlaceListsItsEntries) {
    using K = SystemMenuDialog_cl::Kind;
    struct Case {
        const char* name;
        std::uint16_t maze;
        bool notices, furniture, tutorialSkip;
        Kinds kinds;
    };
    // Notices put one entry first, and sitting on furniture takes Escape away, which is also why
    // the last dungeon case lacks it. The tutorial has neither Help nor Lobby, and its skip mark
    // adds an entry just before Quit.
    const Case cases[] = {
        {"Town", kTownId, false, false, false,
         {K::kKindWebPage, K::kKindCoupon, K::kKindOptions, K::kKindHelp, K::kKindEscape, K::kKindLobby,
          K::kKindQuit, K::kKindClose}},
        {"TownWithNotices", kTownId, true, false, false,
         {K::kKindNotices, K::kKindWebPage, K::kKindCoupon, K::kKindOptions, K::kKindHelp, K::kKindEscape,
          K::kKindLobby, K::kKindQuit, K::kKindClose}},
        {"TownOnFurniture", kTownId, false, true, false,
         {K::kKindWebPage, K::kKindCoupon, K::kKindOptions, K::kKindHelp, K::kKindLobby, K::kKindQuit, K::kKindClose}},
        {"SafeMazeKindIsATown", kSafeMaze, false, false, false,
         {K::kKindWebPage, K::kKindCoupon, K::kKindOptions, K::kKindHelp, K::kKindEscape, K::kKindLobby,
          K::kKindQuit, K::kKindClose}},
        {"Tutorial", kTutorialMaze, false, false, false,
         {K::kKindWebPage, K::kKindCoupon, K::kKindOptions, K::kKindEscape, K::kKindQuit, K::kKindClose}},
        {"TutorialWithSkip", kTutorialMaze, false, false, true,
         {K::kKindWebPage, K::kKindCoupon, K::kKindOptions, K::kKindEscape, K::kKindLeaveTutorial, K::kKindQuit,
          K::kKindClose}},
        {"Room", kRoomMaze, false, false, false,
         {K::kKindWebPage, K::kKindCoupon, K::kKindOptions, K::kKindHelp, K::kKindEscape, K::kKindLeaveRoom,
          K::kKindQuit, K::kKindClose}},
        {"DungeonWithRestart", kRetryMaze, false, false, false,
         {K::kKindWebPage, K::kKindCoupon, K::kKindOptions, K::kKindHelp, K::kKindEscape, K::kKindRestart,
          K::kKindLeaveMaze, K::kKindQuit, K::kKindClose}},
        {"Dungeon", kPlainMaze, false, true, false,
         {K::kKindWebPage, K::kKindCoupon, K::kKindOptions, K::kKindHelp, K::kKindLeaveMaze, K::kKindQuit,
          K::kKindClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A single default notice is enough, as the entry depends on there being one and not on
        // its contents. Notices, furniture and skip mark must all be set before OpenIn builds the
        // list.
        CNoticePopupManager::GetInstance().SetNotices(c.notices ? std::vector<CNoticePopupManager::Notice>(1)
                                                                : std::vector<CNoticePopupManager::Notice>{});
        me().SetFurnitureInUse(c.furniture);
        panel->SetTutorialEndButtonMark(c.tutorialSkip);
        OpenIn(c.maze);
        // The menu's own list and the kinds given to the movie are compared separately, because a
        // click comes back as a position: if the two differed, a click would start another entry
        // than the one seen.
        EXPECT_EQ(Shown(), c.kinds);
        EXPECT_EQ(MovieKinds(), c.kinds);
    }
    me().SetFurnitureInUse(false);
    panel->SetTutorialEndButtonMark(false);
}

TEST_F(SystemMenu, TheTitleAndLabelsGoToTheMovieAndTheRestartFallsBackToItsOwnLabel) {
    OpenIn(kTownId);
    // The first argument is the title and the others follow the order of the entries. The three
    // empty labels are Help, Escape and Lobby, whose texts are not loaded here: a missing text
    // becomes an empty label.
    EXPECT_TRUE(JournalHas(".SetText(L\"System\", L\"Web\", L\"Coupon\", L\"Options\", L\"\", L\"\", L\"\", "
                           "L\"Quit\", L\"Close\")"));
    OpenIn(kRetryMaze);
    const auto& entries = menu->GetEntries();
    // Checked before the index is used. In this maze the order is web page, coupon, options, help,
    // escape, restart, so the restart entry is number 5; with no text row for it, the label is the
    // one built into the menu.
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[5], (SystemMenuEntry{SystemMenuDialog_cl::kKindRestart, L"메이즈 재도전"}));
}

TEST_F(SystemMenu, QuitCountsDownAndQuitsWithoutAnAnswer) {
    auto* app = static_cast<VisionApp_cl*>(Vision::GetApplication());
    OpenIn(kTownId);
    Choose(SystemMenuDialog_cl::kKindQuit);
    ASSERT_TRUE(box->IsMessageBoxOpen(48995));
    EXPECT_TRUE(JournalHas("Quit in 10"));
    EXPECT_FALSE(JournalHas("Quit in 9"));
    // The count moves in whole seconds: half a second changes nothing, and the second half brings
    // it from 10 to 9. The journal keeps earlier lines, so the absence of 9 has to be checked
    // before it appears.
    menu->Update(0.5f);
    EXPECT_FALSE(JournalHas("Quit in 9"));
    menu->Update(0.5f);
    EXPECT_TRUE(JournalHas("Quit in 9"));
    // After the first second, eight more leave the count at 1 and the game still running. The next
    // one reaches 0, which acts as a yes: the game is asked to quit and the box is gone.
    for (int i = 0; i < 8; ++i) menu->Update(1.0f);
    EXPECT_FALSE(app->WantsToQuit());
    menu->Update(1.0f);
    EXPECT_TRUE(app->WantsToQuit());
    EXPECT_FALSE(box->IsMessageBoxOpen(48995));
    EXPECT_FALSE(SystemMenuDialog_cl::IsCountdownRunning());
}

// Closing the menu must not count as a confirmation. The pending box is answered as if by its
// second button and forgotten, which the id -1 shows.
TEST_F(SystemMenu, ClosingTheMenuFirstAnswersTheSecondButtonAndDoesNotQuit) {
    auto* app = static_cast<VisionApp_cl*>(Vision::GetApplication());
    OpenIn(kTownId);
    Choose(SystemMenuDialog_cl::kKindQuit);
    ASSERT_TRUE(box->IsMessageBoxOpen(48995));
    panel->Toggle(SystemMenuDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(box->IsMessageBoxOpen(48995));
    EXPECT_EQ(menu->GetConfirmBoxId(), -1);
    // Twelve seconds are more than the box's ten, so a count-down that had survived the closing
    // would have quit by now.
    for (int i = 0; i < 12; ++i) menu->Update(1.0f);
    EXPECT_FALSE(app->WantsToQuit());
}

// The remaining combat time is rounded up, so 2.5 seconds read as "Wait 3 s". The entry then stops
// there: no box opens, the menu stays open, and after all three kinds the request list is still
// empty.
TEST_F(SystemMenu, InCombatTheLeavingEntriesAddTheWaitLineInstead) {
    me().SetCombatTime(2.5f);
    for (int kind : {SystemMenuDialog_cl::kKindQuit, SystemMenuDialog_cl::kKindLobby,
                     SystemMenuDialog_cl::kKindEscape}) {
        SCOPED_TRACE(kind);
        // Emptied for each kind, because the check expects exactly one line and the menu adds a
        // new one at every choice.
        chat()->ClearLines();
        OpenIn(kTownId);
        Choose(kind);
        ASSERT_EQ(chat()->GetLines().size(), 1u);
        EXPECT_EQ(chat()->GetLines()[0].text, L"Wait 3 s");
        EXPECT_EQ(box->GetCurrentBoxId(), MessageBoxDialog_cl::kNoBox);
        EXPECT_TRUE(menu->IsOpen());
    }
    EXPECT_TRUE(Requests().empty());
    me().SetCombatTime(0.0f);
}

TEST_F(SystemMenu, TheLobbyConfirmationSendsTheServerChange) {
    // The character's weekly missions and its arena matching (the
    // auto-matching window open) before the return.
    CWeeklyMissionManager& weekly = CWeeklyMissionManager::GetInstance();
    weekly.Reset();
    STWeeklyMissionWeek group;
    group.week = 3;
    weekly.OnGroupMessage(group);
    ASSERT_EQ(weekly.GetGroups().size(), 1u);
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    arena.SetMatchingState(1);
    VScaleformMovieInstance* container = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(container, nullptr);
    // Hands the matching window its clip through the movie's own load event, before the Toggle
    // below opens it. The window must really be open here, or the later check that it closes would
    // prove nothing.
    UiMovie::FireExternalInterface(container, "onLoadBattleAutomatching",
                                   {UiMovie::AddClip(UiMovie::Root(container), "automatching")});
    panel->Toggle(CBattleArenaManager::kAutoMatchingWindow, nullptr);
    QuillmarchUIBase_cl* matching = panel->GetDialog(CBattleArenaManager::kAutoMatchingWindow);
    ASSERT_NE(matching, nullptr);
    ASSERT_TRUE(dynamic_cast<QuillmarchDialogBase_cl*>(matching)->IsOpen());
    OpenIn(kTownId);
    Choose(SystemMenuDialog_cl::kKindLobby);
    ASSERT_TRUE(box->IsMessageBoxOpen(48998));
    // Answer 0 is the first button, the yes. Dropping the weekly groups, ending the matching and
    // sending the request all hang on this answer, not on choosing the entry.
    ASSERT_TRUE(uitest::AnswerBox(48998, 0));
    EXPECT_TRUE(weekly.GetGroups().empty()) << "the weekly groups are dropped";
    EXPECT_EQ(arena.GetMatchingState(), 0);
    EXPECT_FALSE(dynamic_cast<QuillmarchDialogBase_cl*>(matching)->IsOpen()) << "the matching window closes";
    const auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 3);
    EXPECT_EQ(sent[0].sub, 96);
    // The player's id, the account number (the request builder fills it in
    // place of the menu's 0) and 1.
    const std::uint32_t account = CPacketParser::GetInstance().GetSocket().GetAccountNumber();
    // Nine bytes: two 32-bit numbers with the low byte first, then a single 1. The player's id
    // fits in one byte and is followed by three zeros; an account number of 0x01020304 would
    // appear as 4, 3, 2, 1.
    EXPECT_EQ(sent[0].fields,
              (std::vector<std::uint8_t>{kMe, 0, 0, 0, static_cast<std::uint8_t>(account),
                                         static_cast<std::uint8_t>(account >> 8), static_cast<std::uint8_t>(account >> 16),
                                         static_cast<std::uint8_t>(account >> 24), 1}));
    // Bit 8 of the input lock is set once the return has been asked for. It is tested with a mask,
    // so other lock bits may be set as well.
    EXPECT_NE(me().GetInputLock() & 8u, 0u);
    EXPECT_FALSE(SystemMenuDialog_cl::IsCountdownRunning());
}

TEST_F(SystemMenu, ChoosingAnEntryStopsAnAutoRun) {
    OpenIn(kTownId);
    // The run is switched on after the menu is open, so that what stops it is the choice and not
    // the opening.
    me().SetAutoRun(true);
    Choose(SystemMenuDialog_cl::kKindOptions);
    EXPECT_FALSE(me().IsAutoRun());
    EXPECT_FALSE(me().IsMoving());
}

TEST_F(SystemMenu, ASecondEscapeWithin65SecondsShowsTheBoxAndSendsNothing) {
    qmtest::ScopedManualTimer clock;
    // The first escape at 100 is sent, and the one at 150 comes 50 seconds later and is refused.
    // At 165 exactly 65 seconds have passed and it is allowed again, which also shows that the
    // refused try did not restart the wait: it was just 15 seconds earlier.
    clock.Set(100.0f);
    OpenIn(kTownId);
    Choose(SystemMenuDialog_cl::kKindEscape);
    clock.Set(150.0f);
    Choose(SystemMenuDialog_cl::kKindEscape);
    EXPECT_TRUE(box->IsMessageBoxOpen(SystemMenuDialog_cl::kEscapeRefusedBox));
    auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 4);
    EXPECT_EQ(sent[0].sub, 51);
    box->ResetState();
    clock.Set(165.0f);
    Choose(SystemMenuDialog_cl::kKindEscape);
    EXPECT_EQ(Requests().size(), 2u);
    // Seated on furniture the escape does nothing at all.
    me().SetFurnitureInUse(true);
    clock.Set(400.0f);
    // The list was built before the player sat down, so it still has Escape at index 4 and the
    // entry can be chosen directly. By 400 the wait is long over, so it is the furniture that
    // stops the request.
    menu->ChooseEntry(4);
    EXPECT_EQ(Requests().size(), 2u);
    me().SetFurnitureInUse(false);
}

TEST_F(SystemMenu, LeavingTheDungeonAsksByMazeKind) {
    // A cutscene in a maze of kind 9: box 5318 and nothing else.
    {
        CutSceneManager_cl cutscenes;
        qmtest::StartTestCut(cutscenes);
        g_pCutSceneManager = &cutscenes;
        OpenIn(kCutsceneMaze);
        Choose(SystemMenuDialog_cl::kKindLeaveMaze);
        // The global points at the local manager of this block, so it must be cleared before the
        // block ends and destroys the object.
        g_pCutSceneManager = nullptr;
    }
    EXPECT_EQ(box->GetCurrentBoxId(), 5318);
    EXPECT_FALSE(SystemMenuDialog_cl::IsCountdownRunning());
    box->ResetState();

    // The arena with its result window open: the window closes, no box.
    QuillmarchUIBase_cl* result = panel->GetDialog(92);
    ASSERT_NE(result, nullptr);
    ScaleformListener_cl::BindMovieValue(result, result->GetRootValueName(),
                                         UiMovie::AddClip(UiMovie::Root(movie), result->GetClassName()));
    ASSERT_TRUE(result->IsLoaded());
    // OpenIn runs before the result window is shown, so the window is visible at the very moment
    // the entry is chosen.
    OpenIn(kArenaMaze);
    result->SetVisible(true);
    ASSERT_TRUE(result->IsVisible());
    Choose(SystemMenuDialog_cl::kKindLeaveMaze);
    EXPECT_FALSE(result->IsVisible());
    EXPECT_NE(box->GetCurrentBoxId(), 29118) << "no confirmation of the arena";
    // Closing the result window is itself the way out of the arena map.
    {
        const auto left = Requests();
        // Nothing has been cleared since the test began, so a count of one also shows that the
        // choice during the cutscene sent no request.
        ASSERT_EQ(left.size(), 1u);
        std::vector<std::uint8_t> leave(25, 0);  // three 64-bit zeros, then flag 0
        EXPECT_EQ(left[0].fields, leave);
    }
    box->ResetState();
    // Both records are emptied together again, so the common confirmation further down can expect
    // a single request.
    server.ClearFrames();
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    // Without it: the arena's confirmation.
    Choose(SystemMenuDialog_cl::kKindLeaveMaze);
    EXPECT_TRUE(box->IsMessageBoxOpen(29118));
    box->ResetState();

    // Another dungeon: the common confirmation; its first button leaves.
    OpenIn(kPlainMaze);
    Choose(SystemMenuDialog_cl::kKindLeaveMaze);
    ASSERT_TRUE(box->IsMessageBoxOpen(48997));
    ASSERT_TRUE(uitest::AnswerBox(48997, 0));
    const auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 17);
    EXPECT_EQ(sent[0].sub, 35);
    std::vector<std::uint8_t> leave(24, 0);  // three 64-bit zeros, then 1
    leave.push_back(1);
    EXPECT_EQ(sent[0].fields, leave);
}

TEST_F(SystemMenu, AConfirmationWhoseBoxDidNotOpenIsNotArmed) {
    // Row 49010 has no button: no box, no count-down, nothing kept.
    EXPECT_FALSE(menu->ShowCountdownConfirm(49010, [](int) { ADD_FAILURE() << "answered"; }));
    EXPECT_FALSE(SystemMenuDialog_cl::IsCountdownRunning());
    EXPECT_EQ(menu->GetConfirmBoxId(), -1);
    OpenIn(kTownId);
    for (int i = 0; i < 20; ++i) menu->Update(1.0f);
}

TEST_F(SystemMenu, TheCountOnlyRunsWhileItsOwnBoxIsCurrentAndAReplacedBoxCancelsIt) {
    auto* app = static_cast<VisionApp_cl*>(Vision::GetApplication());
    OpenIn(kTownId);
    Choose(SystemMenuDialog_cl::kKindQuit);
    ASSERT_TRUE(box->IsMessageBoxOpen(48995));
    // The box goes without an answer (another took its place).
    box->RemoveMessageBox(48995);
    box->ShowMessageBox(5318, 5318, [](int) {});
    for (int i = 0; i < 12; ++i) menu->Update(1.0f);
    EXPECT_FALSE(app->WantsToQuit());
    EXPECT_FALSE(SystemMenuDialog_cl::IsCountdownRunning());
    EXPECT_EQ(menu->GetConfirmBoxId(), -1);
}

TEST_F(SystemMenu, OnlyAWebAddressGoesToTheShell) {
    struct Case {
        const wchar_t* address;
        bool opened;
    };
    // The https address is passed on; a command line, a file address and an empty text must leave
    // the shell journal empty. The count is asserted before the first call is read, so a missing
    // call ends the test instead of indexing an empty list.
    for (const Case& c : {Case{L"https://www.example.test/home", true}, Case{L"cmd.exe /c del", false},
                          Case{L"file:///etc/passwd", false}, Case{L"", false}}) {
        Win32Process::ClearShellJournal();
        menu->OpenWebPage(c.address);
        const auto& calls = Win32Process::ShellJournal();
        ASSERT_EQ(calls.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(calls[0].verb, "open");
            EXPECT_EQ(calls[0].file, "https://www.example.test/home");
        }
    }
}

TEST_F(SystemMenu, TheEntriesGetPadRectanglesInCursorMode) {
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    pad.Clear();
    pad.AddPanel(SystemMenuDialog_cl::kPadPanel, 869, 414, 1048, 800, -1, -1);
    // The value reads the other way round from its name: with 0 the rectangles are laid out, and
    // with 1, at the end of the test, none are.
    COptionManager::GetInstance().m_Control.useGamePad = 0;
    panel->SetCursorMode(true);
    OpenIn(kTownId);
    // The play scene's pad focus finds the open menu, which lays its entries out.
    scene.UpdatePadFocusWindow();
    const auto buttons = pad.GetButtons(SystemMenuDialog_cl::kPadPanel, 0);
    ASSERT_EQ(buttons.size(), menu->GetEntries().size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        // Rows are 45 apart, starting at the panel's top of 414, and the last one is set 13 lower.
        // With the town's eight entries the second starts at 459 and the last at 414 + 315 + 13 =
        // 742. The width of 179 is that of the panel, 1048 - 869.
        const float y = 414.0f + 45.0f * static_cast<float>(i) + (i + 1 == buttons.size() ? 13.0f : 0.0f);
        EXPECT_FLOAT_EQ(buttons[i].left, 869.0f);
        EXPECT_FLOAT_EQ(buttons[i].top, y);
        EXPECT_FLOAT_EQ(buttons[i].right - buttons[i].left, 179.0f);
        EXPECT_FLOAT_EQ(buttons[i].bottom - buttons[i].top, 33.0f);
    }
    // A second set-up replaces the rectangles; without the pad nothing is laid out.
    menu->SetupGamePadButtons();
    EXPECT_EQ(pad.GetButtons(SystemMenuDialog_cl::kPadPanel, 0).size(), menu->GetEntries().size());
    // Removed by hand first, so the empty result below shows that the set-up added nothing,
    // whether or not it clears old rectangles in this mode.
    pad.RemoveButtons(SystemMenuDialog_cl::kPadPanel, 0);
    COptionManager::GetInstance().m_Control.useGamePad = 1;
    menu->SetupGamePadButtons();
    EXPECT_TRUE(pad.GetButtons(SystemMenuDialog_cl::kPadPanel, 0).empty());
    pad.Clear();
}

}  // namespace
}  // namespace system_menu_test
