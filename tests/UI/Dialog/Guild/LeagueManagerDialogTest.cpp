// The guild management window over the movie journal and a loopback server:
// the name rules in their order, the pages of each mode with the boxes and
// requests of the buttons, the back button's floor, the pad rectangles per
// page, the hand-over message, the NPC's in-use mark, the banned-word notice
// of the message box and the refused name check of the scene's error rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "LoopbackServer.h"
#include "Manager/CLeagueManager.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/UiScript.h"
#include "Table/Rows/TB_NAMEFILTER.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Guild/LeagueEntrustDialog_cl.h"
#include "UI/Dialog/Guild/LeagueListDialog_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace league_manager_dialog_test {

namespace leaguemanagertest {
namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// The own character's id. It also serves as the guild's masterId, and the ids given to other
// members here start above 100, so they never collide with it.
constexpr std::uint32_t kMe = 5;
constexpr std::uint32_t kNpcObject = 91;
constexpr int kWindow = LeagueManagerDialog_cl::kWindowIndex;
// The banned-word notice reports -1 as its box id. It is kept out of kBoxes because that list also
// supplies keys for popup table rows, so Clean and TearDown remove it with a call of its own.
constexpr int kBannedBox = -1;
// Each id gets a popup row in SetUp and is closed again in Clean and TearDown. A test that expects
// another box has to add its id here, or the box has no row from this fixture and is not removed
// between cases.
const std::vector<int> kBoxes = {21000, 21001, 21002, 21003, 21007, 21008, 21037, 21038, 21039};

// Every member is online and level 30. The hand-over list test relies on that fixed level when it
// reads "30" from a row.
LeagueMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint8_t position) {
    LeagueMemberInfo m;
    m.characterId = id;
    m.name = name;
    m.position = position;
    m.online = 1;
    m.level = 30;
    return m;
}

// Joins the three things the tests observe: the movie journal for what the window shows, the
// socket's own list of sent requests, and the loopback server for the bytes that arrive. Tests
// drive the window by firing the movie's callbacks, or directly through its methods when only a
// starting state is wanted.
class LeagueManagerTest : public uitest::UIManagerTest {
protected:
    // The tables are filled before the movie's load callbacks fire, because the window sends its
    // texts while its clip loads. If an ASSERT fails here, gtest skips the test body but still
    // runs TearDown, which therefore has to cope with a half-built fixture.
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The guild manager and the pad manager are singletons and outlive a test, so both are
        // emptied before anything is built on them.
        CLeagueManager::GetInstance().Release();
        VScaleformGamePadManager::GetInstance().Clear();
        (void)VScaleformGamePadManager::GetInstance().LoadLayout(VScaleformGamePadManager::kLayoutFile);
        // Each text row holds "T" followed by its own id, so an expectation such as "T28048" names
        // the row that was used and not merely some text.
        std::vector<TB_UI_STRING> texts;
        for (std::uint32_t id : {1u, 14u, 1103u, 28000u, 28002u, 28003u, 28007u, 28009u, 28015u, 28016u, 28017u,
                                 28025u, 28026u, 28030u, 28031u, 28034u, 28035u, 28037u, 28045u, 28046u, 28047u,
                                 28048u, 28049u, 28050u, 28051u, 28184u, 28185u, 28186u, 49600u, 49620u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            // All boxes share the same title and body rows, so the tests tell them apart by box id
            // and not by their text.
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 28000;
            row.bodyTextId = 28002;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The word is stored in lower case, while the name case that must hit it is "xxGMxx". The
        // match therefore has to ignore case and position.
        TB_NAMEFILTER word{};
        word.key = 1;
        word.kind = 0;
        word.word = L"gm";
        qmtest::LoadTableRows<TB_NAMEFILTER>({word});

        // The player sits in an optional so that it is created only after the base fixture and the
        // tables are ready, and can be destroyed in TearDown before the base fixture goes.
        me.emplace();
        (*me)->SetID(kMe);
        (*me)->SetNameW(L"Own");
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // The container is loaded first and the window's clip second. The clip is added below the
        // same root, and the window counts as loaded once its own callback has run.
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<LeagueManagerDialog_cl>(kWindow);
        ASSERT_NE(window, nullptr);
        Fire(movie, "onLoadLeagueManagement", {UiMovie::AddClip(root, "LeagueManagementClip")});
        ASSERT_TRUE(window->IsLoaded());
        // Loading has already written to the journal. Clearing it here lets each test count calls
        // from zero.
        Clean();
    }
    // Boxes and NPCs are removed while the tables, the player and the panel still exist. The
    // parser socket is reset before the server it was connected to stops, and the base fixture
    // goes last.
    void TearDown() override {
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
        if (MessageBoxDialog_cl* box = Box()) box->RemoveIfOpen(kBannedBox);
        if (g_pObjectMng) g_pObjectMng->DestroyAllNpc();
        CLeagueManager::GetInstance().Release();
        VScaleformGamePadManager::GetInstance().Clear();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_NAMEFILTER>({});
        me.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }
    // Can be null, for instance when SetUp stopped early, so callers in the fixture test the
    // pointer before using it.
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Gives 0 when there is no message box dialog, the same number the case tables use for "no box
    // shown".
    static int CurrentBox() { return Box() ? Box()->GetCurrentBoxId() : 0; }
    // Sets the journal, both records of sent traffic and the open boxes back to empty, while the
    // window keeps its page, mode and typed name. Call it after preparing a state and before the
    // action under test, so that exact comparisons see only that action.
    void Clean() {
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
        if (MessageBoxDialog_cl* box = Box()) {
            for (int id : kBoxes) box->RemoveIfOpen(id);
            box->RemoveIfOpen(kBannedBox);
        }
    }
    // The (main, sub) pairs noted on the client side. They can be read at once, while the server's
    // frames have to be waited for, so this is also the way to show that nothing was sent.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>> Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    static int SentCount(std::uint8_t main, std::uint8_t sub) {
        int n = 0;
        for (const auto& r : Sent()) n += r == std::make_pair(main, sub) ? 1 : 0;
        return n;
    }
    // The window's calls of a function on its clip, in order.
    std::vector<UiMovie::JournalEntry> Calls(std::string_view function) const {
        // The clip filter is needed because other dialogs live in the same movie and may call
        // functions of the same name. It is a substring match on the path, so a clip called
        // "LeagueManagementClip2" passes too.
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find("LeagueManagementClip") != std::string::npos) out.push_back(e);
        return out;
    }
    // The pages "SetType" showed, in order.
    std::vector<int> Pages() const {
        // Holds one entry per "SetType" call since the last Clean, repeats included. A press that
        // shows the current page again therefore still adds an entry.
        std::vector<int> out;
        for (const UiMovie::JournalEntry& e : Calls("SetType")) out.push_back(static_cast<int>(e.Arg(0).GetNumber()));
        return out;
    }
    // The box shown last through "OpenMessageBox": its title text.
    std::wstring LastBoxTitle() const {
        // Reads the last entry, because several boxes may have opened since the journal was
        // cleared. An empty result means none did.
        const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
        return opened.empty() ? std::wstring() : opened.back().Arg(0).GetStringW();
    }
    // Button 1 is the one that carries the typed name as a second argument. For the others the
    // text is dropped, so table-driven tests can pass the same text for every button.
    void Press(int button, const std::wstring& text = {}) {
        if (button == 1) Fire(movie, "onClickLeagueManagementBtn", {Value(1), Value(text.c_str())});
        else Fire(movie, "onClickLeagueManagementBtn", {Value(button)});
    }
    void CheckName(const std::wstring& name) { Fire(movie, "onClickLeagueNameCheckBtn", {Value(name.c_str())}); }
    // The guild names of the (34, 33) frames the server received.
    std::vector<std::wstring> NameChecks(std::size_t frames) {
        // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions
        // that return void.
        EXPECT_TRUE(server.WaitForFrames(frames, 5000));
        std::vector<std::wstring> out;
        for (const qmloop::ReceivedFrame& frame : server.GetFrames()) {
            if (frame.Main() != 34 || frame.Sub() != 33) continue;
            XPacket view = frame.View();
            STWideText<9> name;
            EXPECT_TRUE(Wire::ReadRecord(view, name));
            out.push_back(name.text);
        }
        return out;
    }
    // The mode has to be set before the window opens, as opening picks the first page from it.
    // Both panel calls are toggles, so a window that is already open must be closed first or this
    // closes it.
    void OpenInMode(int mode, CNpc* npc = nullptr) {
        window->SetMode(mode);
        if (npc) panel->ToggleForNpc(kWindow, npc);
        else panel->Toggle(kWindow, nullptr);
    }
    // The pointer is borrowed and stays usable until DestroyAllNpc runs. The id is fixed, so loops
    // that need a new NPC destroy the previous one before calling this again.
    CNpc* MakeNpc() {
        auto* npc = new CNpc();  // the registry's reference owns it
        npc->SetID(kNpcObject);
        g_pObjectMng->AppendEntity(kNpcObject, npc);
        return npc;
    }
    // The own guild: `members` members, the own character its master.
    static void JoinLeague(int members) {
        // `members` includes the own character. JoinLeague(3) gives ids 5, 101 and 102 named
        // "Own", "M1" and "M2"; JoinLeague(1) is a guild with nobody but its master.
        CLeagueManager& league = CLeagueManager::GetInstance();
        STLeagueInfo info;
        info.leagueId = 44;
        info.leagueName = L"Oakhall";
        info.masterId = kMe;
        info.masterName = L"Own";
        league.SetMyLeagueInfo(info);
        std::vector<LeagueMemberInfo> list = {Member(kMe, L"Own", kLeagueMasterGrade)};
        for (int i = 1; i < members; ++i) list.push_back(Member(100 + i, (L"M" + std::to_wstring(i)).c_str(), 0));
        league.SetMembers(list);
    }

    qmloop::LoopbackServer server;
    std::optional<qmtest::ScopedLocalPlayer> me;
    // The panel, movie and window pointers are looked up in SetUp and not owned by the fixture.
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    LeagueManagerDialog_cl* window = nullptr;
};

// ---- Name rules --------------------------------------------------------------------

struct NameCase {
    const char* label;
    std::wstring name;
    int box;       // the box shown (0: none)
    bool sent;     // the (34, 33) request went out with the name
};

// Several names break more than one rule, and the box shows which rule ran first. "abc defghijk"
// has twelve units and a blank, and gets the banned notice instead of 21038, so the blank is
// looked at before the length. "abcdefgh" with eight units passes everything locally and is the
// only name sent.
TEST_F(LeagueManagerTest, TheNameRulesRunInTheirOrder) {
    const std::vector<NameCase> cases = {
        {"a blank is refused before any length check", L"a b", kBannedBox, false},
        {"a blank in a long name is refused first too", L"abc defghijk", kBannedBox, false},
        {"an empty name passes the filters and is empty", L"", 21039, false},
        {"nine units are too long", L"abcdefghi", 21038, false},
        {"eight units go to the duplicate check", L"abcdefgh", 0, true},
        {"a filter word anywhere in the name", L"xxGMxx", kBannedBox, false},
        {"a character outside the name characters", L"ab!", kBannedBox, false},
    };
    OpenInMode(LeagueManagerDialog_cl::eMode_Found);
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Closes the box of the previous case. Without this, CurrentBox could still report the
        // earlier refusal.
        Clean();
        CheckName(c.name);
        EXPECT_EQ(CurrentBox(), c.box);
        if (c.box == kBannedBox) {
            EXPECT_EQ(LastBoxTitle(), L"T49600");
            const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.back().Arg(1).GetStringW(), L"T49620");
            // The button label comes from text row 1 here. The next test loads a table without
            // that row and gets a fixed "OK" instead.
            EXPECT_EQ(opened.back().Arg(3).GetStringW(), L"T1");
            EXPECT_EQ(opened.back().Arg(4).GetStringW(), L"");
        }
        EXPECT_EQ(SentCount(34, 33), c.sent ? 1 : 0);
        if (c.sent) {
            // Waits for the frame, so the name is compared as the server received it. The window
            // must also remember the same text, since later confirmations are measured against it.
            EXPECT_EQ(NameChecks(1), std::vector<std::wstring>{c.name});
            EXPECT_EQ(window->GetTypedName(), c.name);
        }
    }
}

TEST_F(LeagueManagerTest, TheBannedWordNoticeSaysOkWithoutTextOneAndIsNotExclusive) {
    // Loading replaces the rows from SetUp, so only title and body remain and text row 1 is
    // missing.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49600, L"Title"), uitest::TextRow(49620, L"Body")});
    ASSERT_TRUE(Box()->ShowBannedWordNotice());
    const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Arg(0).GetStringW(), L"Title");
    EXPECT_EQ(opened[0].Arg(1).GetStringW(), L"Body");
    EXPECT_EQ(opened[0].Arg(2).GetNumber(), -1.0);
    EXPECT_EQ(opened[0].Arg(3).GetStringW(), L"OK");
    EXPECT_FALSE(Box()->IsExclusiveShown());
    // The notice can be answered like a numbered box, through its id of -1, and the answer must
    // not cause a request.
    EXPECT_TRUE(uitest::AnswerBox(kBannedBox, 0));
    EXPECT_TRUE(Sent().empty());
}

// Approval belongs to one exact name. Moving on needs both the approval and a text equal to the
// checked one, so the test first satisfies both and then changes the text while the approval is
// still set.
TEST_F(LeagueManagerTest, ConfirmingTheCheckedNameMovesOnAndAnEditedNameMustBeCheckedAgain) {
    OpenInMode(LeagueManagerDialog_cl::eMode_Found);
    CheckName(L"Oakhall");
    ASSERT_EQ(NameChecks(1), std::vector<std::wstring>{L"Oakhall"});
    // The approval is set directly because the loopback server only receives here; no reply to the
    // check is played.
    window->SetNameApproved(true);  // the free answer's first button
    Clean();
    Press(0);  // page 0 -> 1
    Press(1, L"Oakhall");
    EXPECT_EQ(Pages(), (std::vector<int>{1, 2}));
    const auto named = Calls("SetCreatedLeagueName");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].Arg(0).GetStringW(), L"Oakhall");
    EXPECT_EQ(named[0].Arg(1).GetStringW(), L"Own");
    // Page 2 is the last: the same confirmation does not go further.
    Press(1, L"Oakhall");
    // Only the last entry is looked at, so this holds whether the press shows page 2 again or
    // shows nothing.
    EXPECT_EQ(Pages().back(), 2);

    // Edited after the check: the local checks, then 21037; not approved.
    Clean();
    // The blank makes this text fail the local rules before it is compared with the checked name.
    // That is why the approval survives here but not in the next step.
    Press(1, L"Oak hall");
    EXPECT_EQ(CurrentBox(), kBannedBox);
    EXPECT_TRUE(window->IsNameApproved());  // a refused text changes nothing
    Clean();
    // "Elmhall" passes the local rules but differs from the checked "Oakhall". The window asks for
    // a new check with 21037, drops the approval, and keeps the old checked name rather than
    // taking over the unchecked one. It sends no request by itself.
    Press(1, L"Elmhall");
    EXPECT_EQ(CurrentBox(), 21037);
    EXPECT_FALSE(window->IsNameApproved());
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(window->GetTypedName(), L"Oakhall");
    EXPECT_TRUE(Sent().empty());
}

// The context carries the same 34 and 33 as the name check request, which is how the scene's error
// handling connects the refusal with this window. The approval is set beforehand so that the drop
// can be seen.
TEST_F(LeagueManagerTest, ARefusedNameCheckReplyTakesTheApprovalBack) {
    OpenInMode(LeagueManagerDialog_cl::eMode_Found);
    window->SetNameApproved(true);
    ServerErrorReplies::Context context;
    context.main = 34;
    context.sub = 33;
    context.code = 21003;
    ServerErrorReplies::Handle(context);
    EXPECT_FALSE(window->IsNameApproved());
}

// ---- Pages and buttons ---------------------------------------------------------------

struct PageCase {
    const char* label;
    // 1, 2 and 3 are founding, dissolving and handing over, which open on pages 0, 3 and 8.
    int mode;
    int startPage;  // set through the buttons from the mode's first page
    int button;
    // Counts the own character too, so 1 means the master is alone and 2 means one other member is
    // left.
    int members;   // 0: outside a guild
    bool npc;
    int page;      // the page after the press (-1: no "SetType")
    int box;
    std::pair<std::uint8_t, std::uint8_t> request;  // {0, 0}: none
};

// A row reads as opening state, press and result. "dissolve: the request" opens mode 2 on page 3,
// steps to page 6, presses button 5 and expects no page change, no box and exactly one (34, 2).
// Pairs of rows differ in one condition, such as the NPC or the member count, so that the
// condition alone explains the result.
TEST_F(LeagueManagerTest, EachButtonMovesThePageOrAsksAsItsModeSays) {
    const std::vector<PageCase> cases = {
        {"found: next from 0", 1, 0, 0, 0, false, 1, 0, {0, 0}},
        {"found: next stops at 2", 1, 2, 0, 0, false, 2, 0, {0, 0}},
        {"found: unchecked name", 1, 1, 1, 0, false, -1, 21037, {0, 0}},
        {"found with the NPC", 1, 2, 2, 0, true, -1, 0, {34, 1}},
        {"found without an NPC", 1, 2, 2, 0, false, -1, 0, {0, 0}},
        {"dissolve alone", 2, 3, 3, 1, false, 4, 0, {0, 0}},
        {"dissolve with a member left", 2, 3, 3, 2, false, -1, 21007, {0, 0}},
        {"dissolve outside a guild", 2, 3, 3, 0, false, -1, 0, {0, 0}},
        {"dissolve: the typed name shown", 2, 5, 4, 1, false, 6, 0, {0, 0}},
        {"dissolve: the request", 2, 6, 5, 1, false, -1, 0, {34, 2}},
        {"hand over in a guild", 3, 8, 7, 3, false, -1, 0, {34, 10}},
        {"hand over outside a guild", 3, 8, 7, 0, false, -1, 0, {0, 0}},
        {"button 6 on page 8", 3, 8, 6, 3, false, 8, 0, {0, 0}},
        {"a button outside the table", 1, 0, 8, 0, false, -1, 0, {0, 0}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Leaving the guild comes first in each round, so a case with 0 members does not inherit
        // the guild of the case before.
        CLeagueManager::GetInstance().Release();
        if (c.members) JoinLeague(c.members);
        // The window is closed before the NPCs are destroyed, because closing clears the in-use
        // mark on the NPC that opened it.
        if (panel->GetDialog(kWindow) && window->IsOpen()) panel->Toggle(kWindow, nullptr);
        g_pObjectMng->DestroyAllNpc();
        OpenInMode(c.mode, c.npc ? MakeNpc() : nullptr);
        ASSERT_TRUE(window->IsOpen());
        // Walks to the start page with the button that goes forward in the mode: 0 when founding,
        // 4 when dissolving. Hand-over cases already open on page 8 and skip the loop. The
        // assertion inside ends the test if a press does not advance, which would otherwise loop
        // forever.
        while (window->GetStep() < c.startPage) {
            const int before = window->GetStep();
            window->OnManagementButton(c.mode == 1 ? 0 : 4, {});
            ASSERT_GT(window->GetStep(), before);
        }
        // Makes the remembered name equal to the one pressed with button 1. In the "unchecked
        // name" case the missing approval is then the only reason left for box 21037.
        window->SetTypedName(L"Oakhall");
        Clean();
        Press(c.button, L"Oakhall");
        const std::vector<int> pages = Pages();
        if (c.page < 0) EXPECT_TRUE(pages.empty());
        else EXPECT_EQ(pages, std::vector<int>{c.page});
        EXPECT_EQ(CurrentBox(), c.box);
        if (c.request.first) {
            // Compares the whole list, so a second or different request fails the case as well.
            EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{c.request}));
        } else {
            EXPECT_TRUE(Sent().empty());
        }
    }
}

// The start on page 5 lets three equal presses cover the ordinary step, the step to 7 and the step
// from 7 to 8. The case table above shows that a further press on page 8 stays there.
TEST_F(LeagueManagerTest, ButtonSixGoesOneOnBelowSevenAndToEightFromSevenWithItsTitle) {
    JoinLeague(1);
    OpenInMode(LeagueManagerDialog_cl::eMode_Dissolve);
    for (int i = 0; i < 2; ++i) window->OnManagementButton(4, {});
    ASSERT_EQ(window->GetStep(), 5);
    Clean();
    Press(6);
    Press(6);
    Press(6);
    EXPECT_EQ(Pages(), (std::vector<int>{6, 7, 8}));
    // One title call per press, the same text each time, so the title is sent again even though it
    // does not change.
    const auto titles = Calls("SetTitle");
    ASSERT_EQ(titles.size(), 3u);
    for (const auto& t : titles) EXPECT_EQ(t.Arg(0).GetStringW(), L"T28048");
}

// Going back at the first page does not fall into another mode's pages: from page 3 it stays on 3
// and does not reach founding page 2. The page is shown again all the same, so two presses give
// two entries.
TEST_F(LeagueManagerTest, BackStopsAtTheModesFirstPageAndTakesTheApprovalBack) {
    struct Case {
        int mode;
        int first;
    };
    JoinLeague(1);
    for (const Case& c : {Case{1, 0}, Case{2, 3}, Case{3, 8}}) {
        SCOPED_TRACE(c.mode);
        if (window->IsOpen()) panel->Toggle(kWindow, nullptr);
        OpenInMode(c.mode);
        // One step forward makes the first press a real move and the second one a press at the
        // floor. Mode 3 is left on page 8, where both presses meet the floor.
        if (c.mode != 3) window->OnManagementButton(c.mode == 1 ? 0 : 4, {});
        window->SetNameApproved(true);
        Clean();
        Fire(movie, "onClickLeagueCreatedBackBtn", {});
        Fire(movie, "onClickLeagueCreatedBackBtn", {});
        EXPECT_EQ(Pages(), (std::vector<int>{c.first, c.first}));
        EXPECT_FALSE(window->IsNameApproved());
    }
}

// "oakhall" differs from the guild's name only in its first letter's case and must be refused, so
// this comparison is stricter than the banned-word filter, which ignores case.
TEST_F(LeagueManagerTest, TheDissolutionNameIsComparedExactlyAndAWrongOneIsClearedOnTheFirstButton) {
    JoinLeague(1);
    OpenInMode(LeagueManagerDialog_cl::eMode_Dissolve);
    // Button 3 leads on to page 4 only because the guild has a single member; with another member
    // left it would show box 21007.
    window->OnManagementButton(3, {});  // page 4
    Clean();
    Fire(movie, "onClickLeagueDeleteCheckBtn", {Value(L"oakhall")});
    EXPECT_EQ(CurrentBox(), 21008);
    EXPECT_TRUE(Pages().empty());
    // The typed text is cleared by the answer to the box, not by the refusal itself, so the
    // clearing is checked after this line.
    EXPECT_TRUE(uitest::AnswerBox(21008, 0));
    EXPECT_EQ(Calls("ClearInputText").size(), 1u);
    EXPECT_EQ(window->GetTypedName(), L"");
    Clean();
    // An empty text gets its own box, 21039, as it does when founding, and is not treated as a
    // wrong name.
    Fire(movie, "onClickLeagueDeleteCheckBtn", {Value(L"")});
    EXPECT_EQ(CurrentBox(), 21039);
    Clean();
    Fire(movie, "onClickLeagueDeleteCheckBtn", {Value(L"Oakhall")});
    EXPECT_EQ(Pages(), std::vector<int>{5});
}

// The loop cleans before each opening, so after it the journal still holds the hand-over opening,
// and the message is read from there.
TEST_F(LeagueManagerTest, EachModeOpensOnItsPageAndTitleAndModeZeroClosesTheWindowAgain) {
    struct Case {
        int mode;
        int page;
        std::wstring title;
    };
    JoinLeague(3);
    // Set once, ahead of two other modes being opened and closed. Mode 3 still shows this member,
    // so neither opening nor closing clears the target. Id 102 is "M2" in a guild of three.
    window->SetEntrustTarget(102);
    for (const Case& c : {Case{1, 0, L"T28000"}, Case{2, 3, L"T28025"}, Case{3, 8, L"T28045"}}) {
        SCOPED_TRACE(c.mode);
        if (window->IsOpen()) panel->Toggle(kWindow, nullptr);
        Clean();
        OpenInMode(c.mode);
        EXPECT_TRUE(window->IsOpen());
        EXPECT_EQ(Pages(), std::vector<int>{c.page});
        const auto titles = Calls("SetTitle");
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0].Arg(0).GetStringW(), c.title);
        EXPECT_EQ(Calls("SetEntrustLeagueMessage").size(), c.mode == 3 ? 1u : 0u);
    }
    const auto message = Calls("SetEntrustLeagueMessage");
    ASSERT_EQ(message.size(), 1u);
    std::vector<std::wstring> texts;
    // Collects every argument, so the comparison fixes their number as well as their order. The
    // sixth is the present master's name and the seventh the chosen member's.
    for (std::size_t i = 0; i < message[0].args.size(); ++i) texts.push_back(message[0].Arg(i).GetStringW());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"T28046", L"T1", L"T28049", L"T28050", L"T28051", L"Own", L"M2",
                                                L"T28047"}));
    panel->Toggle(kWindow, nullptr);
    // Closing resets mode and page. That is why each opening needs SetMode first, and why opening
    // in mode 0 ends with the window closed and no page shown.
    EXPECT_EQ(window->GetMode(), 0);
    EXPECT_EQ(window->GetStep(), -1);
    Clean();
    OpenInMode(0);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(Pages().empty());
}

// A pad rectangle as the window lays it out: its group's default-focus
// position (0), x, y, width and height.
struct PadRect {
    int focus, x, y, width, height;
    // Needed so that EXPECT_EQ can compare whole vectors of rectangles.
    bool operator==(const PadRect&) const = default;
};
// gtest finds this operator through the type's namespace and prints readable rectangles when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const PadRect& r) {
    return out << "{" << r.focus << ", " << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
// Turns the manager's edges into position and size: left 1028 and right 1120 become x 1028 and
// width 92. Focus is filled with the same 0 as in the expected values, so the comparison rests on
// position and size.
std::vector<PadRect> Rects(const std::vector<VScaleformGamePadManager::Button>& buttons) {
    std::vector<PadRect> out;
    for (const auto& b : buttons)
        out.push_back({0, static_cast<int>(b.left), static_cast<int>(b.top),
                       static_cast<int>(b.right - b.left), static_cast<int>(b.bottom - b.top)});
    return out;
}

// The cases form one walk and depend on their order, because each page is reached from the page
// before it. Reordering or dropping a case breaks the steps after it.
TEST_F(LeagueManagerTest, ThePadRectanglesFollowThePageInCursorMode) {
    struct Case {
        int page;
        std::vector<PadRect> rects;
    };
    // The single button at the bottom, shared by pages 0, 1 and 3 to 6. Page 2 has two buttons
    // side by side instead, spanning 799 to 959 and 960 to 1120.
    const PadRect bottom{0, 877, 695, 160, 30};
    const std::vector<Case> cases = {
        {0, {bottom}}, {1, {bottom, {0, 1028, 496, 92, 25}}},
        {2, {{0, 799, 695, 160, 30}, {0, 960, 695, 160, 30}}},
        {3, {bottom}}, {4, {bottom}}, {5, {bottom}}, {6, {bottom}}, {7, {}}, {8, {}},
    };
    JoinLeague(1);
    // The rectangles are laid out only in cursor mode, so it must be on before the window first
    // opens.
    panel->SetCursorMode(true);
    ASSERT_TRUE(panel->IsUIMode());
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    OpenInMode(LeagueManagerDialog_cl::eMode_Found);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Through the buttons: 0-2 founding, 3-6 dissolving, then button 6.
        if (c.page == 3) {
            // Founding ends at page 2, so the walk goes on by closing the window and opening it in
            // dissolving mode, whose first page is 3.
            panel->Toggle(kWindow, nullptr);
            panel->SetCursorMode(true);  // closing the last cursor window left it
            OpenInMode(LeagueManagerDialog_cl::eMode_Dissolve);
        } else if (c.page == 1 || c.page == 2) {
            window->OnManagementButton(0, {});
        } else if (c.page >= 4 && c.page <= 6) {
            window->OnManagementButton(4, {});
        } else if (c.page >= 7) {
            window->OnManagementButton(6, {});
        }
        // Stops here if a press did not reach the expected page, since the rectangles would then
        // be compared with the wrong case.
        ASSERT_EQ(window->GetStep(), c.page);
        EXPECT_EQ(Rects(pad.GetButtons("LeagueManager", 1)), c.rects);
    }
    // In game mode the layout is left as it was.
    panel->SetCursorMode(false);
    // Emptying the group gives a known start. Opening on page 0 in cursor mode would add the
    // bottom rectangle, so a group that is still empty shows the layout was not touched.
    pad.RemoveButtons("LeagueManager", 1);
    panel->Toggle(kWindow, nullptr);
    OpenInMode(LeagueManagerDialog_cl::eMode_Found);
    EXPECT_TRUE(pad.GetButtons("LeagueManager", 1).empty());
}

// The mark is a bit on the NPC that this window sets on opening and clears on closing. The second
// half makes sure that an opening without an NPC does not act on the one remembered from before.
TEST_F(LeagueManagerTest, AnNpcOpenerIsMarkedAndClearedAndNoNpcTouchesNone) {
    CNpc* npc = MakeNpc();
    OpenInMode(LeagueManagerDialog_cl::eMode_Found, npc);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetNpcId(), kNpcObject);
    EXPECT_NE(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    panel->Toggle(kWindow, nullptr);
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    EXPECT_EQ(window->GetNpcId(), kNpcObject);  // kept after closing

    // Sets the bits by hand, as if something else were using the NPC. The window still remembers
    // this NPC's id, so if opening without one did not reset it to 0, closing would clear
    // UI_FUNCTION here.
    npc->SetOpenUiFlags(CNpc::UI_FUNCTION | CNpc::UI_TALK);
    OpenInMode(LeagueManagerDialog_cl::eMode_Dissolve);
    EXPECT_EQ(window->GetNpcId(), 0u);
    panel->Toggle(kWindow, nullptr);
    EXPECT_EQ(npc->GetOpenUiFlags(), static_cast<std::uint32_t>(CNpc::UI_FUNCTION | CNpc::UI_TALK));
}

TEST_F(LeagueManagerTest, TheTextsGoOutOnLoadAndNothingGoesToAnUnboundRoot) {
    Clean();
    // A second clip name separates the calls made by this load from those made to the clip bound
    // in SetUp.
    Fire(movie, "onLoadLeagueManagement", {UiMovie::AddClip(root, "LeagueManagementClip2")});
    std::vector<std::string> functions;
    // The empty function name matches every function, so the list shows exactly what the load
    // sends and in which order.
    for (const auto& e : UiMovie::Find(EntryKind::Invoke, movie, {}))
        if (e.path.find("LeagueManagementClip2") != std::string::npos) functions.push_back(e.function);
    EXPECT_EQ(functions, (std::vector<std::string>{"SetCreatedLeagueText", "SetCreatedLeagueButtonText",
                                                   "SetDeleteLeagueText", "SetDeleteLeagueButtonText"}));
    // Drops the window's hold on its clip. The calls that follow must then pass without reaching
    // the movie; Open is called directly on the window here and not through the panel.
    window->OnUnload();
    window->ReleaseMovieValues();
    Clean();
    // With mode 0 the window would show no page in any case, so a real mode is needed for the
    // missing "SetType" to mean something.
    window->SetMode(1);
    window->Open(nullptr);
    window->SetType(1);
    window->ClearInputText();
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "SetType").empty());
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "ClearInputText").empty());
}


// ---- The hand-over window ----------------------------------------------------------

class LeagueEntrustTest : public LeagueManagerTest {
protected:
    // Builds on the loaded management window, because confirming in the hand-over list opens that
    // window.
    void SetUp() override {
        LeagueManagerTest::SetUp();
        entrust = panel->GetDialogAs<LeagueEntrustDialog_cl>(LeagueEntrustDialog_cl::kWindowIndex);
        ASSERT_NE(entrust, nullptr);
        entrustRoot = UiMovie::AddClip(root, "EntrustClip");
        memberList = UiMovie::AddClip(entrustRoot, "MemberList");
        // A starting count of 8 lets tests see whether opening the window lowered the value or
        // left it alone.
        memberList.SetMember("rowCount", Value(8u));
        Fire(movie, "onLoadLeagueEntrust", {entrustRoot});
        ASSERT_TRUE(entrust->IsLoaded());
        Clean();
    }
    // Scripts and the forced SetMember failure belong to the UiMovie layer and not to this
    // fixture, so they are switched off here to keep them out of the next test.
    void TearDown() override {
        UiMovie::ClearScripts();
        UiMovie::FailSetMember("dataProvider", false);
        LeagueManagerTest::TearDown();
    }
    // The guild of the own master and `others` (id, name, position).
    static void Guild(const std::vector<LeagueMemberInfo>& others, std::uint8_t ownPosition = kLeagueMasterGrade) {
        CLeagueManager& league = CLeagueManager::GetInstance();
        STLeagueInfo info;
        info.leagueId = 44;
        info.leagueName = L"Oakhall";
        info.masterId = ownPosition == kLeagueMasterGrade ? kMe : 0;
        info.masterName = L"Own";
        league.SetMyLeagueInfo(info);
        std::vector<LeagueMemberInfo> list = others;
        list.push_back(Member(kMe, L"Own", ownPosition));
        league.SetMembers(list);
    }
    // The names of the rows of the data provider given to "MemberList".
    std::vector<std::wstring> Candidates() const {
        // Reads the rows from the creation of the data provider instead of from the list clip. It
        // covers everything since the last Clean, so two openings without a Clean between them
        // would give the names twice. "txt0" is the name column.
        std::vector<std::wstring> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Create, movie, "CreateObject")) {
            if (e.text.find("DataProvider") == std::string::npos) continue;
            const Value& array = e.Arg(0);
            for (unsigned i = 0; i < array.GetArraySize(); ++i) {
                Value row, name;
                array.GetElement(i, &row);
                row.GetMember("txt0", &name);
                out.push_back(name.GetStringW());
            }
        }
        return out;
    }
    LeagueEntrustDialog_cl* entrust = nullptr;
    Value entrustRoot;
    Value memberList;
};

// The members are given out of order, and one id is 2147483648, the first value with the top bit
// set. Compared as unsigned it sorts last, after 120 and 300; compared as signed it would be
// negative and come first. Three candidates against eight rows lower the count to 3.
TEST_F(LeagueEntrustTest, TheMastersListLeavesHimOutInIdOrderAndLowersTheRowCount) {
    Guild({Member(300, L"Zed", 0), Member(120, L"Rin", 7), Member(2147483648u, L"Hale", 5)});
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(entrust->IsOpen());
    EXPECT_EQ(Candidates(), (std::vector<std::wstring>{L"Rin", L"Zed", L"Hale"}));
    Value rows, provider;
    ASSERT_TRUE(memberList.GetMember("rowCount", &rows));
    EXPECT_EQ(rows.GetUInt(), 3u);
    ASSERT_TRUE(memberList.GetMember("dataProvider", &provider));
    EXPECT_TRUE(provider.IsObject());
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "validateNow").size(), 1u);
    const auto texts = UiMovie::Find(EntryKind::Invoke, movie, "SetText", "");
    bool entrustTexts = false;
    for (const auto& e : texts) entrustTexts |= e.path.find("EntrustClip") != std::string::npos;
    EXPECT_TRUE(entrustTexts);
    // The first row's four texts.
    for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Create, movie, "CreateObject")) {
        if (e.text.find("DataProvider") == std::string::npos) continue;
        Value row, level, position;
        // Element 0 is Rin, whose id of 120 is the lowest. The level is delivered as text.
        e.Arg(0).GetElement(0, &row);
        row.GetMember("txt1", &level);
        row.GetMember("txt3", &position);
        EXPECT_EQ(level.GetStringW(), L"30");
        EXPECT_EQ(position.GetStringW(), L"");  // no text row for position 7 here
    }
}

// Two different kinds of nothing: a master without other members gets a provider with no rows and
// a row count of 0, while someone who is not the master gets no provider at all and the list clip
// is left untouched.
TEST_F(LeagueEntrustTest, AGuildOfTheMasterAloneGivesAnEmptyListAndANonMasterNone) {
    Guild({});
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);
    EXPECT_TRUE(Candidates().empty());
    Value rows;
    ASSERT_TRUE(memberList.GetMember("rowCount", &rows));
    EXPECT_EQ(rows.GetUInt(), 0u);
    EXPECT_EQ(UiMovie::Find(EntryKind::Create, movie, "CreateObject").size(), 1u);  // the provider
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);

    Guild({Member(120, L"Rin", kLeagueMasterGrade)}, 5);
    // The first half left the count at 0. Putting 8 back makes it visible that the second opening
    // does not write to it.
    memberList.SetMember("rowCount", Value(8u));
    Clean();
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);
    EXPECT_TRUE(UiMovie::Find(EntryKind::Create, movie, "CreateObject").empty());
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "validateNow").empty());
    ASSERT_TRUE(memberList.GetMember("rowCount", &rows));
    EXPECT_EQ(rows.GetUInt(), 8u);
}

// A failed assignment of the provider must not end the opening early: the error is logged and the
// list is still told to validate.
TEST_F(LeagueEntrustTest, ARefusedDataProviderIsLoggedAndTheListStillValidates) {
    Guild({Member(120, L"Rin", 7)});
    UiMovie::FailSetMember("dataProvider");
    CDebugLog::ClearAll();
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);
    EXPECT_TRUE(uitest::LogHas("LeagueEntrustDialog_cl error setmember dataprovider"));
    EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "validateNow").size(), 1u);
}

// The movie hands back only a name, so equal names have to be resolved by id. The member with id
// 300 comes first in the given list, yet 120 must win, which shows the choice follows the id and
// not the order of arrival.
TEST_F(LeagueEntrustTest, TheConfirmationPicksTheLowerIdOfTwoNamesAndOpensTheHandOverPage) {
    Guild({Member(300, L"Rin", 0), Member(120, L"Rin", 7), Member(200, L"Kai", 5)});
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(entrust->IsOpen());
    Clean();
    Fire(movie, "onClickLeagueEntrustConfirm", {Value("Rin")});
    EXPECT_FALSE(entrust->IsOpen());
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetEntrustTarget(), 120u);
    EXPECT_EQ(window->GetMode(), LeagueManagerDialog_cl::eMode_Entrust);
    EXPECT_EQ(Pages(), std::vector<int>{8});
    const auto message = Calls("SetEntrustLeagueMessage");
    ASSERT_EQ(message.size(), 1u);
    EXPECT_EQ(message[0].Arg(5).GetStringW(), L"Own");
    EXPECT_EQ(message[0].Arg(6).GetStringW(), L"Rin");
    // Button 7 hands the role over to the chosen member.
    Clean();
    Press(7);
    // Reads the request as the server got it, to check that the member picked by name ends up as
    // an id in the body.
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames[0].Main(), 34);
    ASSERT_EQ(frames[0].Sub(), 10);
    XPacket view = frames[0].View();
    STThreeU32 body;
    ASSERT_TRUE(Wire::ReadRecord(view, body));
    EXPECT_EQ(body.values[0], 44u);  // the league
    EXPECT_EQ(body.values[2], 120u);  // the target
}

// The panel's Toggle closes an open window, so confirming while the management window is open
// could leave it closed. It must end open, with the dissolving mode replaced, and show page 8
// once.
TEST_F(LeagueEntrustTest, ConfirmingWhileTheManagementWindowIsOpenReopensItOnTheHandOverPage) {
    Guild({Member(120, L"Rin", 7), Member(200, L"Kai", 5)});
    OpenInMode(LeagueManagerDialog_cl::eMode_Dissolve);
    ASSERT_TRUE(window->IsOpen());
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);
    Clean();
    Fire(movie, "onClickLeagueEntrustConfirm", {Value("Kai")});
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetMode(), LeagueManagerDialog_cl::eMode_Entrust);
    EXPECT_EQ(window->GetEntrustTarget(), 200u);
    EXPECT_EQ(Pages(), std::vector<int>{8});
    // A name of no member (or none at all) changes nothing.
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);
    // The list was opened again just before, since a successful confirmation closes it. "rin"
    // fails because names are compared with their case, and a Value without a string stands for no
    // selection. Both leave the list open.
    Clean();
    Fire(movie, "onClickLeagueEntrustConfirm", {Value("rin")});
    Fire(movie, "onClickLeagueEntrustConfirm", {Value()});
    EXPECT_TRUE(entrust->IsOpen());
    EXPECT_TRUE(Pages().empty());
}

TEST_F(LeagueEntrustTest, AnNpcOpenerIsMarkedAndClearedAndNoNpcTouchesNone) {
    Guild({Member(120, L"Rin", 7)});
    CNpc* npc = MakeNpc();
    panel->ToggleForNpc(LeagueEntrustDialog_cl::kWindowIndex, npc);
    ASSERT_TRUE(entrust->IsOpen());
    EXPECT_EQ(entrust->GetNpcId(), kNpcObject);
    EXPECT_NE(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    // Unlike the management window, which keeps the id after closing, this one goes back to 0.
    EXPECT_EQ(entrust->GetNpcId(), 0u);

    // The bit is set by hand so that a wrong clearing would show. Opening and closing without an
    // NPC must leave it as it is.
    npc->SetOpenUiFlags(CNpc::UI_FUNCTION);
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);
    EXPECT_EQ(entrust->GetNpcId(), 0u);
    panel->Toggle(LeagueEntrustDialog_cl::kWindowIndex, nullptr);
    EXPECT_EQ(npc->GetOpenUiFlags(), static_cast<std::uint32_t>(CNpc::UI_FUNCTION));
}

// The Initialized bit records that the texts were sent. It must stay unset when there is no clip
// to send them to, or the next opening would skip them and the window would remain without texts.
TEST_F(LeagueEntrustTest, AnOpenBeforeTheMovieIsBoundLeavesTheTextsForTheNextOpen) {
    entrust->OnUnload();
    entrust->ReleaseMovieValues();
    entrust->SetState(0);
    entrust->Open(nullptr);
    EXPECT_EQ(entrust->GetState() & eDialogState_Initialized, 0u);
    entrust->Close();
    // The load callback is what binds the clip again, so the callbacks are registered before it is
    // fired.
    entrust->RegisterCallbacks();
    Fire(movie, "onLoadLeagueEntrust", {entrustRoot});
    // Removes whatever the load itself sent, so the "SetText" calls found below come from the
    // opening.
    Clean();
    entrust->Open(nullptr);
    bool sent = false;
    for (const auto& e : UiMovie::Find(EntryKind::Invoke, movie, "SetText"))
        sent |= e.path.find("EntrustClip") != std::string::npos;
    EXPECT_TRUE(sent);
    EXPECT_NE(entrust->GetState() & eDialogState_Initialized, 0u);
}

// ---- The NPC's guild functions -----------------------------------------------------

TEST_F(LeagueManagerTest, TheNpcsFoundingFunctionChecksLevelAndMoneyThenOpensModeOneWithTheNpc) {
    // Both limits are inclusive: level 20 with 100000 money is enough, while 19 or 99999 is
    // refused. The money is signed, and -1 has to count as too little and not as a huge unsigned
    // amount. The level 19 case has plenty of money, so only the level can refuse it.
    struct Case {
        const char* label;
        int level;
        std::int64_t money;
        int box;
    };
    const std::vector<Case> cases = {
        {"level 19", 19, 500000, 21000},
        {"99,999 money", 20, 99999, 21001},
        {"money below zero", 30, -1, 21001},
        {"level 20 and 100,000 money", 20, 100000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (window->IsOpen()) panel->Toggle(kWindow, nullptr);
        g_pObjectMng->DestroyAllNpc();
        CNpc* npc = MakeNpc();
        (*me)->SetLevel(static_cast<std::uint8_t>(c.level));
        (*me)->SetMoney(c.money);
        Clean();
        // True also when a box refuses the player. The result says that the function number was
        // handled, not that a window opened.
        EXPECT_TRUE(NPCTalkDialog_cl::RunLeagueFunction(1, *npc));
        EXPECT_EQ(CurrentBox(), c.box);
        EXPECT_EQ(window->IsOpen(), c.box == 0);
        if (c.box == 0) {
            EXPECT_EQ(window->GetMode(), LeagueManagerDialog_cl::eMode_Found);
            EXPECT_EQ(window->GetNpcId(), kNpcObject);
            EXPECT_EQ(Pages(), std::vector<int>{0});
            EXPECT_NE(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
        }
    }
}

// The two functions differ in timing: dissolving opens its window at once, while the list function
// notes the NPC, sends (34, 3) and leaves the window closed.
TEST_F(LeagueManagerTest, TheNpcsDissolvingAndListFunctionsOpenTheirWindows) {
    JoinLeague(1);
    CNpc* npc = MakeNpc();
    EXPECT_TRUE(NPCTalkDialog_cl::RunLeagueFunction(2, *npc));
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetMode(), LeagueManagerDialog_cl::eMode_Dissolve);
    EXPECT_EQ(Pages(), std::vector<int>{3});
    panel->Toggle(kWindow, nullptr);

    Clean();
    EXPECT_TRUE(NPCTalkDialog_cl::RunLeagueFunction(5, *npc));
    auto* list = panel->GetDialogAs<LeagueListDialog_cl>(LeagueListDialog_cl::kWindowIndex);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetNpcId(), kNpcObject);
    EXPECT_FALSE(list->IsOpen());  // the answer opens it
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{34, 3}}));
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    XPacket view = frames[0].View();
    EXPECT_EQ(view.Read<std::uint8_t>(), 0);

    Clean();
    // Function 3 is not handled here: the result is false and nothing is sent.
    EXPECT_FALSE(NPCTalkDialog_cl::RunLeagueFunction(3, *npc));
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
// The headless user's steps: "npc league 1" founds with the NPC nearest
// the local player as the talk window's guild button would (window 37 in
// mode 1 with that NPC, which is marked in use); "window 37" toggles the
// window as its key does. Without an NPC the guild step does nothing.
TEST_F(LeagueManagerTest, TheUserScriptUsesTheNpcsGuildFunctionAndTheWindowKey) {
    // Runs a script to its end with one poll, which is enough because the rules start at 0. The
    // assertions are allowed in this lambda because it returns void; a fatal one leaves the lambda
    // only, not the whole test.
    const auto run = [](const char* text) {
        std::vector<UiScriptRule> rules;
        std::string error;
        ASSERT_TRUE(UiScript::Parse(text, rules, error)) << error;
        UiScriptRunner runner(std::move(rules));
        runner.Poll();
        EXPECT_TRUE(runner.IsFinished());
    };
    (*me)->SetLevel(20);
    (*me)->SetMoney(100000);
    // Level 20 and 100000 money are just enough to found, so the missing NPC is the only thing
    // that stops the first run.
    g_pObjectMng->DestroyAllNpc();
    CDebugLog::ClearAll();
    run("after 0 => npc league 1\n");
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(uitest::LogLinesWith("npc league 1: no NPC").size(), 1u);

    // The distant NPC is registered first, so taking the first entry would pick the wrong one.
    // With the player at x 100, it is 1900 away and the other, at x 150, only 50.
    auto* far = new CNpc();  // the registry's reference owns it
    far->SetID(kNpcObject + 1);
    far->SetPosition(hkvVec3(2000.0f, 50.0f, 0.0f));
    g_pObjectMng->AppendEntity(kNpcObject + 1, far);
    CNpc* npc = MakeNpc();
    (*me)->SetPosition(hkvVec3(100.0f, 50.0f, 0.0f));
    npc->SetPosition(hkvVec3(150.0f, 50.0f, 0.0f));
    Clean();
    run("after 0 => npc league 1\n");
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetMode(), LeagueManagerDialog_cl::eMode_Found);
    EXPECT_EQ(window->GetNpcId(), kNpcObject);
    EXPECT_NE(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    EXPECT_EQ(Pages(), std::vector<int>{0});

    run("after 0 => window 37\n");
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u) << "closing clears the NPC's in-use flag";
    // The closing reset its mode: the key opens it and it closes itself.
    run("after 0 => window 37\n");
    EXPECT_FALSE(window->IsOpen());
    // Sets the mode by hand, since the key itself does not choose one. With a mode in place the
    // same key press leaves the window open.
    window->SetMode(LeagueManagerDialog_cl::eMode_Dissolve);
    run("after 0 => window 37\n");
    EXPECT_TRUE(window->IsOpen());
    // The journal has not been cleared since the founding run, so only the last page is compared.
    EXPECT_EQ(Pages().back(), 3);
    panel->Toggle(kWindow, nullptr);
}

}  // namespace leaguemanagertest

}  // namespace league_manager_dialog_test
