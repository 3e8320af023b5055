// The battle arena's matching, start wait and open schedule, the one-to-one
// battle room and the raid opening times, driven by the server's messages
// of main 51 (and the start answer (17, 37)) as bytes through the play
// scene's handlers, with the arena windows, the PvP windows, the quick menu
// and the minimap loaded in the in-game panel's movie; requests are read as
// wire bytes by an in-process loopback server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <tuple>
#include <vector>

#include "Combat/CMySkillList.h"
#include "LoopbackServer.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CBattleRoomManager.h"
#include "Manager/CRaidOpenTimeManager.h"
#include "Manager/CServerOptionManager.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "System/CGameServerTimeManager.h"
#include "UI/Dialog/Maze/BattleArenaAutoMatchingDialog_cl.h"
#include "UI/Dialog/Maze/BattleArenaDialog_cl.h"
#include "UI/Dialog/Maze/BattleArenaHud_cl.h"
#include "UI/Dialog/Maze/PvpResultDialog.h"
#include "UI/Dialog/Maze/PvpScoreDialog.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/LoadingPanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace battle_arena_messages_test {

namespace battlearenatest {
namespace {

using playmsgtest::kMe;
// The ids stand apart from kMe, which is 7 as the loading test notes, so in a map keyed by id the
// own record comes before these.
constexpr std::uint32_t kRin = 301, kKai = 302, kAsh = 303, kMei = 304, kLou = 305;
constexpr std::uint16_t kArenaId = 7, kRoleId = 40, kMazeId = 20010;

using Bytes = std::vector<std::uint8_t>;

// Appends the low bytes of a value, lowest byte first, as the requests carry their numbers.
// Put(out, 301, 4) gives 2D 01 00 00. A size above 8 would shift by 64 bits or more, which C++
// leaves undefined.
void Put(Bytes& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

STMatchMemberInfo MazeMember(std::uint32_t id, const wchar_t* name) {
    STMatchMemberInfo m;
    m.id = id;
    m.name = name;
    m.bytes[0] = 2, m.bytes[1] = 30, m.bytes[2] = 1;
    return m;
}

// Some of these numbers come back in the loading panel's rows: matchValueD (11) is read there as
// nTitleId1 and matchValueG (5) as nRecord. The team number decides which side of the battle room
// the entry takes.
STPvpMatchEntry PvpMember(std::uint32_t id, const wchar_t* name, std::uint32_t team) {
    STPvpMatchEntry m;
    m.matchValueB = id;
    m.matchName = name;
    m.matchByteA = 3;
    m.matchValueD = 11;
    m.matchValueE = 12;
    m.matchValueG = 5;
    m.matchValueI = team;
    return m;
}

// Builds a popup row whose title, body and button texts are among the strings SetUp loads. The box
// managers look popups up by id, and a box without its row does not open, so each box a test
// expects needs one.
TB_UI_POPUP Popup(int id, int buttons) {
    TB_UI_POPUP row{};
    row.key = static_cast<std::uint16_t>(id);
    row.titleTextId = 3;
    row.bodyTextId = 2;
    row.buttonTextId[0] = 10;
    row.buttonTextId[1] = 10;
    row.buttonCount = static_cast<std::uint8_t>(buttons);
    row.time = 5;
    return row;
}

class BattleArena : public playmsgtest::PlayMessagesTest {
public:
    // The managers are singletons that outlive a test, so they are emptied before anything is
    // loaded. Tables come next, then the connection, then the windows, and the journal is cleared
    // at the very end so that calls made while loading are not counted by a test.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        arena().Release();
        CBattleRoomManager::GetInstance().Reset();
        CBattleOperationManager::GetInstance().Release();
        // Loading rows replaces the whole table. The texts with {0} are filled in by the code
        // under test, so the expected strings show both that the right id was used and that the
        // right value went in.
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(2, L"Body"), uitest::TextRow(3, L"Title"), uitest::TextRow(10, L"Ok"),
             uitest::TextRow(1489, L"Queued for {0}"), uitest::TextRow(1494, L"Starts in {0}"),
             uitest::TextRow(1499, L"PvP cancelled"), uitest::TextRow(5001, L"Duel Hall"),
             uitest::TextRow(60572, L"Maze matched"), uitest::TextRow(60573, L"Maze cancelled"),
             uitest::TextRow(60574, L"Arena opens"), uitest::TextRow(60575, L"Arena closes"),
             uitest::TextRow(61000, L"Raid open {0} min")});
        std::vector<TB_UI_POPUP> popups;
        // Box 1488 gets two buttons because its answers differ: the first queues again, the second
        // opens the arena window. The other boxes have one.
        for (int id : {1488, 1504, 29104, 29115, 29116, 29120}) popups.push_back(Popup(id, id == 1488 ? 2 : 1));
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_BATTLE_ARENA_INFO info{};
        info.key = kArenaId;
        info.nameTextId = 5001;
        // The arena row points at the role row. The re-queue request needs both, as it carries the
        // arena id, the role id and the role's matching byte.
        info.target = kRoleId;
        qmtest::LoadTableRows<TB_BATTLE_ARENA_INFO>({info});
        TB_PVP_ROLE role{};
        role.key = kRoleId;
        role.layoutByte = 6;
        role.matchingValue = 9;   // matching byte
        role.banSeconds = 20;  // skill-ban time
        // This countdown of 4 differs from the 7 read out of TB_COMMON below, so a test can tell
        // which of the two sources last set the panel's value.
        role.enterCountDown = 4;   // entry countdown
        role.roundSeconds = 90;  // round time
        role.maxWins = 3;  // wins
        role.banCount = 2;  // text byte
        qmtest::LoadTableRows<TB_PVP_ROLE>({role});
        TB_COMMON common{};
        common.key = CBattleArenaManager::kEnterCountDownRow;
        // The fraction is there to show that the value is cut off and not rounded: 7.9 has to
        // arrive as 7.
        common.value = 7.9f;
        qmtest::LoadTableRows<TB_COMMON>({common});

        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The server's frames and the client's list of sent requests are emptied together. Later
        // waits compare the two counts, so clearing one alone would make a wait end too early or
        // never be met.
        server.ClearFrames();
        Sent().clear();
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // The windows are bound to clips by firing the load events the movie itself would raise.
        // The clip names given here are the paths seen in the journal, such as
        // GameContainer/automatching.
        Fire(movie, "onLoadGameContainer", {root});
        Fire(movie, "onLoadBattleArena", {UiMovie::AddClip(root, "battlearena")});
        Fire(movie, "onLoadBattleAutomatching", {UiMovie::AddClip(root, "automatching")});
        Fire(movie, "onLoadPVPScore", {UiMovie::AddClip(root, "pvpscore")});
        Fire(movie, "onLoadPVPResult", {UiMovie::AddClip(root, "pvpresult")});
        Fire(movie, "onLoadQuickMenu", {UiMovie::AddClip(root, "quickmenu")});
        Fire(movie, "onLoadHelpAlarm", {UiMovie::AddClip(root, "helpalarm")});
        automatic = panel->GetDialogAs<BattleArenaAutoMatchingDialog_cl>(91);
        arenaWindow = panel->GetDialogAs<BattleArenaDialog_cl>(90);
        ASSERT_NE(automatic, nullptr);
        ASSERT_NE(arenaWindow, nullptr);
        // The selected arena supplies the name in the queued text and the arena id of a re-queue.
        arenaWindow->SetSelectedArenaId(kArenaId);
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        // The clock must be valid before a schedule arrives, because a schedule received with an
        // invalid clock is dropped.
        clock.m_bValid = true;
        clock.m_i64ServerTime = 1700000000;
        // From here on the journal holds just what the test itself causes.
        UiMovie::ClearJournal();
    }
    // Open boxes are closed while their managers still exist, then the singletons are reset and
    // the client socket is dropped before the server stops. The role, arena, common and raid
    // tables are emptied so that no row reaches a later test.
    void TearDown() override {
        for (int id : {1488, 1504, 29104, 29115, 29116, 29120}) box->RemoveIfOpen(id);
        box->ResetState();
        CGameServerTimeManager::GetInstance().Reset();
        arena().Release();
        CBattleRoomManager::GetInstance().Reset();
        CBattleOperationManager::GetInstance().Release();
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_BATTLE_ARENA_INFO>({});
        qmtest::LoadTableRows<TB_PVP_ROLE>({});
        qmtest::LoadTableRows<TB_COMMON>({});
        qmtest::LoadTableRows<TB_MAZE_OPENCONTROL>({});
        PlayMessagesTest::TearDown();
    }
    static CBattleArenaManager& arena() { return CBattleArenaManager::GetInstance(); }
    static CBattleRoomManager& room() { return CBattleRoomManager::GetInstance(); }
    // Returns the socket's own list by reference, so clearing the result clears the record in the
    // socket. Each entry is the main and sub number of one request.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Counts on the client side, so it needs no wait for the server and can be read right after a
    // call.
    int SentCount(std::uint8_t main, std::uint8_t sub) const {
        int n = 0;
        for (const auto& s : Sent()) n += s == std::make_pair(main, sub) ? 1 : 0;
        return n;
    }
    // Waits until the server holds every request sent so far, then forgets
    // them all: one still on its way would land among the next ones.
    void ForgetSentFrames() {
        EXPECT_TRUE(server.WaitForFrames(Sent().size(), 3000));
        server.ClearFrames();
        Sent().clear();
    }
    // The bodies of the requests the server received, as (main, sub, bytes).
    std::vector<std::tuple<int, int, Bytes>> Frames() {
        // The bytes travel over a real socket, so the server may lag behind the client. Waiting
        // for as many frames as were sent makes the comparison below complete, including the case
        // where nothing was sent.
        EXPECT_TRUE(server.WaitForFrames(Sent().size(), 3000));
        std::vector<std::tuple<int, int, Bytes>> out;
        // The first two bytes of each frame body are skipped, so the bytes compared with a test's
        // expectation begin at the request's first field.
        for (const auto& frame : server.GetFrames())
            out.emplace_back(frame.Main(), frame.Sub(), Bytes(frame.body.begin() + 2, frame.body.end()));
        return out;
    }
    // The journal lines of a function's calls, in order.
    static std::vector<std::string> CallLines(const char* function) {
        std::vector<std::string> lines;
        // The leading dot and the opening bracket make the match exact: a longer function name
        // that merely starts or ends with the wanted one is not picked up.
        const std::string part = std::string(".") + function + "(";
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }
    // Encodes the record with the program's own codec and hands the message to the play scene. The
    // assertion leaves just this helper when encoding fails, so the test goes on without the
    // message having been delivered.
    template <class R>
    void Send(std::uint8_t main, std::uint8_t sub, const R& record) {
        XPacket built(main, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // (51, 1) or (51, 49): a result, then a uint32 and a uint16.
    void EnterAnswer(std::uint8_t sub, std::uint32_t result) {
        XPacket m(51, sub);
        // Zero means the player is queued. Another value is the id of the refusal text, so 1499
        // puts "PvP cancelled" into the chat.
        m.Write<std::uint32_t>(result);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint16_t>(0);
        Deliver(m);
    }
    // The two ids are placed differently by message: in a maze leave (sub 3) the tests put the
    // leaver first, in a PvP leave (sub 50) second. Swapping them would make the handler look for
    // id 0.
    void LeaveMessage(std::uint8_t sub, std::uint32_t first, std::uint32_t second, std::uint8_t reason) {
        XPacket m(51, sub);
        m.Write<std::uint32_t>(first);
        m.Write<std::uint32_t>(second);
        m.Write<std::uint8_t>(reason);
        Deliver(m);
    }
    void MazeMatch(std::vector<STMatchMemberInfo> members) {
        STMatchResult match;
        // The maze id travels in value16 and ends up in the battle operation manager.
        match.value16 = kMazeId;
        match.members = std::move(members);
        Send(51, 5, match);
    }
    void PvpMatch(std::vector<STPvpMatchEntry> members) {
        STPvpMatchList match;
        // Here value16 is a role id. The battle room becomes active only if TB_PVP_ROLE has that
        // row.
        match.value16 = kRoleId;
        match.entries = std::move(members);
        Send(51, 51, match);
    }
    // Queues for a PvP match from the open arena window (type 1).
    void QueuePvp() {
        // The answer sets the matching type only while the arena window is open, so it is opened
        // first. Toggle flips the state, hence the check: calling it on an open window would close
        // it.
        if (!arenaWindow->IsOpen()) panel->Toggle(90, nullptr);
        EnterAnswer(49, 0);
    }
    void OpenAutoMatching() {
        // Toggle would close a window that is already open, and the match or the enter answer may
        // have opened it before.
        if (!automatic->IsOpen()) panel->Toggle(91, nullptr);
    }

    qmloop::LoopbackServer server;
    // These pointers are borrowed from the UI and the movie manager. SetUp looks them up anew for
    // each test and the fixture never frees them.
    MessageBoxDialog_cl* box = nullptr;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Scaleform::GFx::Value root;
    BattleArenaAutoMatchingDialog_cl* automatic = nullptr;
    BattleArenaDialog_cl* arenaWindow = nullptr;
};

// ---- Matching ----------------------------------------------------------------------

TEST_F(BattleArena, AMazeLeaveEndsTheMatchBelowFourMembersOrForTheOwnId) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> members;
        std::uint32_t leaver;
        std::uint8_t reason;
        bool ends;
    };
    // A maze match needs four members. Four less one leaves three and ends it, five less one
    // leaves four and it goes on. An id that is not in the match removes nobody, so the count is
    // not judged as a loss. The own id ends the match even though four others remain.
    const Case cases[] = {
        {"FourMembersOneOtherLeaves", {kMe, kRin, kKai, kAsh}, kRin, 1, true},
        {"FiveMembersOneOtherLeaves", {kMe, kRin, kKai, kAsh, kMei}, kRin, 1, false},
        {"AbsentIdErasesNothing", {kMe, kRin, kKai, kAsh}, kLou, 1, false},
        {"TheOwnIdAlwaysEnds", {kMe, kRin, kKai, kAsh, kMei}, kMe, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so each starts from an emptied one.
        arena().Release();
        std::vector<STMatchMemberInfo> members;
        for (std::uint32_t id : c.members) members.push_back(MazeMember(id, L"Someone"));
        MazeMatch(members);
        ASSERT_EQ(arena().m_nMatchingStatus, CBattleArenaManager::kStatusMatched);
        // The window is opened before the journal is cleared, so the calls made by opening it do
        // not mix with those of the leave.
        OpenAutoMatching();
        UiMovie::ClearJournal();
        LeaveMessage(3, c.leaver, 0, c.reason);
        // The box depends on the reason alone and not on whether the match ends: reason 1 ends the
        // first case without a box.
        EXPECT_EQ(box->IsMessageBoxOpen(CBattleArenaManager::kMazeLeftBox), c.reason == 2);
        if (c.ends) {
            // State 4 is the cancelled state, with text 60573. The last argument is 2 for a maze
            // match and 1 for a PvP match, as the PvP leave below shows.
            EXPECT_EQ(CallLines("SetMatchingState"),
                      std::vector<std::string>{"Invoke GameContainer/automatching.SetMatchingState(4, "
                                               "L\"Maze cancelled\", 2)"});
            EXPECT_EQ(arena().m_nMatchingStatus, 0);
            EXPECT_EQ(arena().m_nBattleStage, 0);
            EXPECT_TRUE(arena().m_MazeMembers.empty());
        } else {
            EXPECT_TRUE(CallLines("SetMatchingState").empty());
            EXPECT_EQ(arena().m_nMatchingStatus, CBattleArenaManager::kStatusMatched);
            // Five members less Rin leave four, while the absent Lou takes nothing away from the
            // four.
            EXPECT_EQ(arena().m_MazeMembers.size(), c.members.size() - (c.leaver == kLou ? 0 : 1));
        }
        // A box left open would make the check of the next case pass or fail for the wrong reason.
        box->RemoveIfOpen(CBattleArenaManager::kMazeLeftBox);
    }
}

// Walks one match through three leaves in a row: the own id with reason 5, another player with
// reason 0, then the own id with reason 0. The steps build on each other, so their order matters.
TEST_F(BattleArena, APvpLeaveWithReasonFiveChangesNothingAndReasonZeroOffersTheRequeue) {
    QueuePvp();
    ASSERT_EQ(arena().m_nMatchingType, CBattleArenaManager::kTypePvp);
    PvpMatch({PvpMember(kMe, L"Hero", 1), PvpMember(kRin, L"Rin", 2)});
    OpenAutoMatching();
    UiMovie::ClearJournal();
    // Reason 5 is passed over even though the leaver is the player, whose leave with reason 0
    // would end the match.
    LeaveMessage(50, 0, kMe, 5);
    EXPECT_FALSE(box->IsMessageBoxOpen(CBattleArenaManager::kPvpLeftBox));
    EXPECT_EQ(arena().m_nMatchingStatus, CBattleArenaManager::kStatusMatched);
    EXPECT_EQ(arena().m_PvpMembers.size(), 2u);
    // Another player's leave with reason 0: the box, the member erased.
    LeaveMessage(50, 0, kRin, 0);
    EXPECT_TRUE(box->IsMessageBoxOpen(CBattleArenaManager::kPvpLeftBox));
    EXPECT_EQ(arena().m_PvpMembers.count(kRin), 0u);
    // Unlike a maze match, a PvP match has no minimum here: with one member left it still counts
    // as matched.
    EXPECT_EQ(arena().m_nMatchingStatus, CBattleArenaManager::kStatusMatched);
    box->RemoveIfOpen(CBattleArenaManager::kPvpLeftBox);
    // The own id with reason 0: box, state 4 and the reset.
    const int clears = automatic->GetClearCount();
    LeaveMessage(50, 0, kMe, 0);
    EXPECT_TRUE(box->IsMessageBoxOpen(CBattleArenaManager::kPvpLeftBox));
    // The journal was last cleared before the reason 5 leave, so a single line also proves that
    // neither of the two earlier leaves touched the matching window.
    EXPECT_EQ(CallLines("SetMatchingState"),
              std::vector<std::string>{"Invoke GameContainer/automatching.SetMatchingState(4, L\"PvP cancelled\", 1)"});
    // The count is compared with the value read just before, because queuing has already cleared
    // the window's counters.
    EXPECT_EQ(automatic->GetClearCount(), clears + 1);
    EXPECT_EQ(arena().m_nMatchingStatus, 0);
    EXPECT_TRUE(arena().m_PvpMembers.empty());
    EXPECT_EQ(arena().m_nMatchingType, CBattleArenaManager::kTypePvp) << "the type is never reset";

    // The first answer of 1488 queues again: arena id, role id, matching byte.
    ForgetSentFrames();
    ASSERT_TRUE(uitest::AnswerBox(CBattleArenaManager::kPvpLeftBox, 0));
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    Bytes expected;
    // Five bytes in all: 07 00 for the arena, 28 00 for role 40 and 09 for the matching byte.
    Put(expected, kArenaId, 2), Put(expected, kRoleId, 2), Put(expected, 9, 1);
    EXPECT_EQ(frames[0], std::make_tuple(51, 49, expected));
}

TEST_F(BattleArena, APvpLeaveWithoutTheArenaWindowOrARequeueWithoutRowsDoesNothing) {
    QueuePvp();
    PvpMatch({PvpMember(kMe, L"Hero", 1), PvpMember(kRin, L"Rin", 2)});
    // No re-queue without the role row: nothing sent, the box stays.
    qmtest::LoadTableRows<TB_PVP_ROLE>({});
    LeaveMessage(50, 0, kRin, 0);
    // Everything sent while queuing is dropped first, so the empty list below speaks about the
    // re-queue alone.
    ForgetSentFrames();
    // The answer is called directly and returns false when it could not act. The role row was
    // removed above, so there is no matching byte to send.
    EXPECT_FALSE(CBattleArenaManager::AnswerPvpRequeue(0));
    EXPECT_TRUE(Sent().empty());
    // The second answer opens the arena window again.
    if (arenaWindow->IsOpen()) panel->Toggle(90, nullptr);
    // The second answer needs no role row, which is why it succeeds with the table still empty.
    EXPECT_TRUE(CBattleArenaManager::AnswerPvpRequeue(1));
    EXPECT_TRUE(arenaWindow->IsOpen());
}

TEST_F(BattleArena, AnEnterAnswerSetsTheTypeOnlyWithTheArenaWindowOpen) {
    // The type is preset to PvP so that a wrong switch to maze would show.
    arena().m_nMatchingType = CBattleArenaManager::kTypePvp;
    ASSERT_FALSE(arenaWindow->IsOpen());
    EnterAnswer(1, 0);
    EXPECT_EQ(arena().m_nMatchingStatus, CBattleArenaManager::kStatusQueued);
    EXPECT_EQ(arena().m_nMatchingType, CBattleArenaManager::kTypePvp) << "window closed: the type stays";
    EXPECT_TRUE(automatic->IsOpen());
    // Being queued has two traces, the manager's status and the automatic matching window's state,
    // and the answer has to set both.
    EXPECT_EQ(automatic->GetMatchingState(), CBattleArenaManager::kStateQueued);
    // With the arena window open the same answer now takes effect on the type, and it closes that
    // window as well.
    panel->Toggle(90, nullptr);
    EnterAnswer(1, 0);
    EXPECT_EQ(arena().m_nMatchingType, CBattleArenaManager::kTypeMaze);
    EXPECT_FALSE(arenaWindow->IsOpen());
    // A refusal only adds its text; the state stays.
    arena().ClearBattleState();
    EnterAnswer(49, 1499);
    EXPECT_EQ(arena().m_nMatchingStatus, 0);
    ASSERT_FALSE(chat()->GetLines().empty());
    EXPECT_EQ(chat()->GetLines().back().text, L"PvP cancelled");
    // The PvP answer clears the counters, sets type 1 and closes the skill window.
    Fire(movie, "onLoadSkill", {UiMovie::AddClip(root, "skill")});
    // The skill window is needed only as something that can be open or closed, so the base class
    // is enough.
    QuillmarchDialogBase_cl* skills = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(3));
    ASSERT_NE(skills, nullptr);
    // It has to be open beforehand, otherwise the check that the answer closes it would prove
    // nothing.
    if (!skills->IsOpen()) panel->Toggle(3, nullptr);
    const int clears = automatic->GetClearCount();
    QueuePvp();
    EXPECT_EQ(arena().m_nMatchingType, CBattleArenaManager::kTypePvp);
    EXPECT_EQ(automatic->GetClearCount(), clears + 1);
    EXPECT_FALSE(skills->IsOpen());
    // Open and queued: the window's text names the selected arena.
    UiMovie::ClearJournal();
    automatic->SetMatchingState(CBattleArenaManager::kStateQueued);
    // Text 1489 takes the name of the selected arena: arena 7 has name text 5001, which is "Duel
    // Hall".
    EXPECT_EQ(CallLines("SetMatchingState"),
              std::vector<std::string>{"Invoke GameContainer/automatching.SetMatchingState(1, L\"Queued for Duel Hall\", 1)"});
}

TEST_F(BattleArena, LoadingRowsMaskOtherNamesInAMazeMatchButNotInAPvpMatch) {
    auto* loading = FindUIPanel<LoadingPanel_cl>();
    ASSERT_NE(loading, nullptr);
    // Three records hold two ids. Rin comes twice with different names to show which record is
    // kept, and she comes before the own record to show that the order of arrival does not matter.
    MazeMatch({MazeMember(kRin, L"Rinoa"), MazeMember(kMe, L"Hero"), MazeMember(kRin, L"Second")});
    ASSERT_EQ(arena().m_MazeMembers.size(), 2u);
    EXPECT_EQ(arena().FindMazeMember(kRin)->name, L"Rinoa") << "the first record of an id wins";
    ASSERT_EQ(loading->GetUserList().size(), 2u);
    EXPECT_EQ(loading->GetUserList()[0].sName, L"Hero");  // key order: 7 before 301
    // The expected name comes from the masking function itself, so the test does not depend on how
    // a mask looks.
    EXPECT_EQ(loading->GetUserList()[1].sName, MaskNameW(L"Rinoa", false));
    // Without this line a mask that returned its input unchanged would pass the check above.
    EXPECT_NE(loading->GetUserList()[1].sName, L"Rinoa");
    EXPECT_EQ(CBattleOperationManager::GetInstance().m_nMazeId, kMazeId);
    EXPECT_TRUE(box->IsMessageBoxOpen(CBattleArenaManager::kMazeMatchedBox));
    auto* board = panel->GetDialogAs<BattleArenaScoreBoard_cl>(129);
    auto* kills = panel->GetDialogAs<BattleArenaKillAlarm_cl>(130);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(kills, nullptr);
    // The fixture never fires the load events of windows 129 and 130, so they cannot open yet. The
    // flag records that they are to open once loaded.
    EXPECT_NE(board->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u) << "the board waits for its load";
    EXPECT_NE(kills->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);

    // The second match replaces the loading rows of the first: the list has two entries again and
    // not four. The own row is still first although Rin is sent first.
    PvpMatch({PvpMember(kRin, L"Rinoa", 2), PvpMember(kMe, L"Hero", 1)});
    ASSERT_EQ(loading->GetUserList().size(), 2u);
    EXPECT_EQ(loading->GetUserList()[1].sName, L"Rinoa");
    // 11 and 5 are the values PvpMember put into matchValueD and matchValueG.
    EXPECT_EQ(loading->GetUserList()[1].nTitleId1, 11);
    EXPECT_EQ(loading->GetUserList()[1].nRecord, 5);
    EXPECT_EQ(panel->GetBattleRoomEnterCountDown(), 7) << "tb_Common 30002 truncated";
}

// A made PvP match takes the screen for the arena's loading: the premium
// shop shown over the world hides and the box still up closes, also when
// the skill window was never loaded.
TEST_F(BattleArena, AMadePvpMatchHidesThePremiumShopAndClosesTheBoxStillUp) {
    auto* shop = panel->GetDialogAs<CashShopUI_cl>(InGameWindowIndex::kCashShop);
    ASSERT_NE(shop, nullptr);
    QueuePvp();
    shop->SetVisible(true);
    ASSERT_TRUE(shop->IsVisible());
    // The box is put up by hand with a callback that does nothing, standing in for whatever box is
    // open when the match arrives.
    box->ShowMessageBox(CBattleArenaManager::kPvpWaitBox, CBattleArenaManager::kPvpWaitBox, [](int) {});
    ASSERT_TRUE(box->IsMessageBoxOpen(CBattleArenaManager::kPvpWaitBox));
    PvpMatch({PvpMember(kMe, L"Hero", 1), PvpMember(kRin, L"Rin", 2)});
    EXPECT_EQ(arena().m_nMatchingStatus, CBattleArenaManager::kStatusMatched);
    EXPECT_FALSE(shop->IsVisible());
    EXPECT_FALSE(box->IsMessageBoxOpen(CBattleArenaManager::kPvpWaitBox));
    // An unreadable match changes neither.
    shop->SetVisible(true);
    box->ShowMessageBox(CBattleArenaManager::kPvpWaitBox, CBattleArenaManager::kPvpWaitBox, [](int) {});
    XPacket cut(51, 51);
    // The message ends after four bytes, too short for a match list. The shop and the box must be
    // touched only once the whole list has been read.
    cut.Write<std::uint32_t>(1);
    Deliver(cut);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_TRUE(box->IsMessageBoxOpen(CBattleArenaManager::kPvpWaitBox));
    // The fixture's TearDown does not hide the shop, so the test does it itself.
    shop->SetVisible(false);
    box->RemoveIfOpen(CBattleArenaManager::kPvpWaitBox);
}

// ---- The start wait ----------------------------------------------------------------

TEST_F(BattleArena, APvpMatchSendsTheStartOnTheThirdSecondOnce) {
    // The match sets stage 1, entering the play scene sets stage 2, and the start is counted from
    // there. Without the activation there would be no stage 2 to wait in.
    QueuePvp();
    PvpMatch({PvpMember(kMe, L"Hero", 1), PvpMember(kRin, L"Rin", 2)});
    EXPECT_EQ(arena().m_nBattleStage, 1);
    arena().OnPlaySceneActivated();
    EXPECT_EQ(arena().m_nMatchingStatus, CBattleArenaManager::kStatusInZone);
    EXPECT_EQ(arena().m_nBattleStage, 2);
    EXPECT_TRUE(box->IsMessageBoxOpen(CBattleArenaManager::kPvpWaitBox));
    EXPECT_TRUE(panel->IsCursorModeLocked());
    // Each frame adds one second. After 1 and 2 seconds nothing has gone out, the third sends the
    // start request, and the fourth and fifth must not repeat it.
    const int counts[] = {0, 0, 1, 1, 1};
    for (int frame = 0; frame < 5; ++frame) {
        arena().UpdateStartWait(1.0f);
        EXPECT_EQ(SentCount(17, 37), counts[frame]) << "frame " << frame + 1;
    }
}

TEST_F(BattleArena, AMazeMatchWaitsWithItsBoxAndTheStartAnswerReleasesIt) {
    MazeMatch({MazeMember(kMe, L"Hero"), MazeMember(kRin, L"Rin")});
    // The matched box is taken away so that the box found after the activation is known to be the
    // waiting one.
    box->RemoveIfOpen(CBattleArenaManager::kMazeMatchedBox);
    arena().OnPlaySceneActivated();
    EXPECT_EQ(arena().m_nBattleStage, 2);
    EXPECT_TRUE(box->IsMessageBoxOpen(CBattleArenaManager::kMatchingWaitBox));
    EXPECT_TRUE(panel->IsCursorModeLocked());
    // Ten seconds are well past the three after which a PvP match sends its start. A maze match
    // sends none and just waits for the server.
    for (int frame = 0; frame < 10; ++frame) arena().UpdateStartWait(1.0f);
    EXPECT_EQ(SentCount(17, 37), 0);
    // The server's answer uses the same numbers as the start request and has no body. It moves the
    // stage from 2 to 3, closes the waiting box and frees the cursor.
    XPacket start(17, 37);
    Deliver(start);
    EXPECT_EQ(arena().m_nBattleStage, 3);
    EXPECT_FALSE(box->IsMessageBoxOpen(CBattleArenaManager::kMatchingWaitBox));
    EXPECT_FALSE(panel->IsCursorModeLocked());
}

// ---- The friendly duel -------------------------------------------------------------

class FriendlyDuel : public BattleArena {
public:
    void SetUp() override {
        // The base comes first because it fills the same two tables. The rows loaded here replace
        // its texts and popups, so the arena's own boxes have no rows in these tests.
        BattleArena::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(3, L"Title"), uitest::TextRow(10, L"Ok"),
                                             uitest::TextRow(11, L"No"), uitest::TextRow(3120, L"Duel over"),
                                             uitest::TextRow(3121, L"Duel refused"),
                                             uitest::TextRow(3122, L"{0} asks for a duel ({1})")});
        std::vector<TB_UI_POPUP> popups;
        for (int id : {3120, 3121, 3122}) {
            TB_UI_POPUP row = Popup(id, id == 3122 ? 2 : 1);
            // Each body text has the id of its box, so a shown text tells which box it belongs to.
            row.bodyTextId = static_cast<std::uint16_t>(id);
            row.buttonTextId[1] = 11;
            // Ten seconds appear as {1} in the question and are also the time after which the box
            // gives up.
            row.time = 10;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    }
    void TearDown() override {
        // The base removes just its own box ids, so these three have to go before it runs.
        for (int id : {3120, 3121, 3122}) box->RemoveIfOpen(id);
        BattleArena::TearDown();
    }
    // The fields are filled by position: the inviter first, the own id second and the result last.
    // The small numbers between them are filler that must come back unchanged when the invitation
    // is accepted.
    static STFriendlyMatchInfo Invitation(std::uint32_t from, std::uint32_t result = 0) {
        return STFriendlyMatchInfo{from, kMe, {3, 4}, 5, {6, result}};
    }
    // An accepted invitation is answered with the same record, so the expected bytes are made by
    // encoding that record again.
    static Bytes RecordBytes(const STFriendlyMatchInfo& record) {
        XPacket built(51, 65);
        EXPECT_TRUE(Wire::WriteRecord(built, record));
        return nettest::Fields(built);
    }
    // The order is status, stage, type. {2, 1, 1} is a pending PvP duel and {0, 0, 1} is one that
    // has ended, with the type left as it was.
    static std::vector<int> State() {
        return {arena().GetMatchingState(), arena().GetBattleStage(), arena().GetMatchingKind()};
    }
    // The movie calls that opened a box.
    static std::vector<std::string> OpenedBoxes() { return CallLines("OpenMessageBox"); }
};

TEST_F(FriendlyDuel, AnInvitationIsAskedAndTheAnswerAcceptsOrRefuses) {
    // The question shows the inviter's name, which is taken from the player in the world. Without
    // her nothing would be asked.
    AddPlayer(kRin, L"Rin", hkvVec3(140.0f, -300.0f, 8.0f));
    struct Case {
        const char* name;
        int button;          // -1: the box's time runs out
        Bytes accepted;      // (51, 65) sent
        Bytes refused;       // (51, 66) sent
        std::vector<int> state;
    };
    Bytes refusal;
    // A refusal is twelve bytes: the own id, the inviter's id and a zero. The own id now leads,
    // the reverse of the invitation.
    Put(refusal, kMe, 4), Put(refusal, kRin, 4), Put(refusal, 0, 4);
    const std::vector<Case> cases = {
        {"TheFirstButtonAcceptsWithTheRecord", 0, RecordBytes(Invitation(kRin)), {}, {2, 1, 1}},
        {"TheSecondButtonRefusesWithBothIds", 1, {}, refusal, {0, 0, 1}},
        {"TheTimeRunningOutRefuses", -1, {}, refusal, {0, 0, 1}},
        {"AThirdAnswerDoesNothing", 2, {}, {}, {2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arena().Release();
        // A question left from the case before would satisfy the check for an open box, and the
        // box's remaining time must start anew.
        box->RemoveIfOpen(3122);
        box->ResetState();
        ForgetSentFrames();
        UiMovie::ClearJournal();
        Send(51, 65, Invitation(kRin));
        ASSERT_TRUE(box->IsMessageBoxOpen(3122));
        const std::vector<std::string> opened = OpenedBoxes();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_NE(opened[0].find("Rin asks for a duel (10)"), std::string::npos) << opened[0];
        EXPECT_EQ(State(), (std::vector<int>{2, 1, 1})) << "the duel is pending while asked";
        if (c.button >= 0) {
            EXPECT_TRUE(uitest::AnswerBox(3122, c.button));
        } else {
            // 11 seconds pass the row's 10 in one step, which closes the box and must count as a
            // refusal.
            box->Update(11.0f);
            EXPECT_FALSE(box->IsMessageBoxOpen(3122));
        }
        // A case with neither byte string expects no frame at all, so the comparison also catches
        // a request sent by mistake.
        std::vector<std::tuple<int, int, Bytes>> expected;
        if (!c.accepted.empty()) expected.emplace_back(51, 65, c.accepted);
        if (!c.refused.empty()) expected.emplace_back(51, 66, c.refused);
        EXPECT_EQ(Frames(), expected);
        EXPECT_EQ(State(), c.state);
    }
}

TEST_F(FriendlyDuel, AnInvitationWithoutItsInviterOrItsRowsAsksNothing) {
    struct Case {
        const char* name;
        bool inviter;
        bool popupRow;
    };
    const std::vector<Case> cases = {
        {"TheInviterIsNotInTheWorld", false, true},
        {"TheBoxHasNoPopUpRow", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arena().Release();
        // A player stays in the world between cases, so she is added just once. The case without
        // an inviter names Kai instead, who is never added.
        if (c.inviter && !g_pObjectMng->GetPlayer(kRin)) AddPlayer(kRin, L"Rin", hkvVec3(140.0f, -300.0f, 8.0f));
        // This replaces the table, leaving box 3120 as its one row, so 3122 has none.
        if (!c.popupRow) qmtest::LoadTableRows<TB_UI_POPUP>({Popup(3120, 1)});
        UiMovie::ClearJournal();
        Send(51, 65, Invitation(c.inviter ? kRin : kKai));
        EXPECT_FALSE(box->IsMessageBoxOpen(3122));
        EXPECT_TRUE(OpenedBoxes().empty());
        // Release sets the type back to maze. Finding maze here shows that the invitation was
        // dropped before any part of the duel's state was set.
        EXPECT_EQ(State(), (std::vector<int>{0, 0, CBattleArenaManager::kTypeMaze}));
    }
}

TEST_F(FriendlyDuel, TheOutcomeAndTheWithdrawalTellTheirResultAndEndThePendingDuel) {
    AddPlayer(kRin, L"Rin", hkvVec3(140.0f, -300.0f, 8.0f));
    struct Case {
        const char* name;
        std::uint8_t sub;
        std::uint32_t result;
        int shownBox;        // 0: none
        bool questionStays;  // a box shown takes the question's place
    };
    // Results are message ids of 16 bits. 0x10000 + 3121 is 68657, whose low 16 bits are 3121
    // again, so a handler that simply cut it down would show the refusal box by mistake.
    const std::vector<Case> cases = {
        {"TheOutcomeClosesTheQuestionAndShowsItsBox", 64, 3120, 3120, false},
        {"AnOutcomeOfZeroShowsNoBoxButEndsTheDuel", 64, 0, 0, false},
        {"TheWithdrawalShowsItsBox", 66, 3121, 3121, false},
        {"AResultBeyondTheMessageIdsShowsNothing", 66, 0x10000u + 3121, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arena().Release();
        for (int id : {3120, 3121, 3122}) box->RemoveIfOpen(id);
        box->ResetState();
        Send(51, 65, Invitation(kRin));
        ASSERT_TRUE(box->IsMessageBoxOpen(3122));
        // The two messages differ in shape: the outcome carries the whole record with the result
        // in its last field, the withdrawal three numbers with both ids first.
        if (c.sub == 64) {
            Send(51, 64, Invitation(kRin, c.result));
        } else {
            XPacket m(51, 66);
            m.Write<std::uint32_t>(kRin);
            m.Write<std::uint32_t>(kMe);
            m.Write<std::uint32_t>(c.result);
            Deliver(m);
        }
        for (int id : {3120, 3121}) EXPECT_EQ(box->IsMessageBoxOpen(id), id == c.shownBox) << id;
        EXPECT_EQ(box->IsMessageBoxOpen(3122), c.questionStays);
        // The pending duel ends in all four cases, also where no box is shown and where the
        // question remains on screen.
        EXPECT_EQ(State(), (std::vector<int>{0, 0, 1}));
    }
}

// ---- The open schedule -------------------------------------------------------------

class ArenaSchedule : public BattleArena {
public:
    void SetUp() override {
        BattleArena::SetUp();
        std::uint8_t flags[CServerOptionManager::kOptionCount] = {};
        // All options are switched on, so a test that turns one off knows it is the cause.
        for (auto& f : flags) f = 1;
        CServerOptionManager::GetInstance().Load(flags);
        menu = panel->GetDialogAs<QuickMenuDialog_cl>(32);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // The options live in a singleton and would otherwise reach tests that expect none loaded.
        CServerOptionManager::GetInstance().Clear();
        BattleArena::TearDown();
    }
    static constexpr std::int64_t kDay = 1700006400;  // a midnight (UTC)
    // Turns a time of day into server seconds: At(14, 0) is kDay + 50400.
    static std::int64_t At(int hour, int minute, int second = 0) {
        return kDay + hour * 3600 + minute * 60 + second;
    }
    static void Now(std::int64_t t) { CGameServerTimeManager::GetInstance().m_i64ServerTime = t; }
    // Sends three periods, 10 to 11, 14 to 15 and 20 to 21 o'clock. The negative default means the
    // usual close at 15:00, which leaves 0 free to be passed as a real closing time for the second
    // period.
    void Store(std::int64_t closeSecond = -1) {
        STMatchStateInfo info;
        info.windows[0] = {static_cast<std::uint64_t>(At(10, 0)), static_cast<std::uint64_t>(At(11, 0))};
        info.windows[1] = {static_cast<std::uint64_t>(At(14, 0)),
                           static_cast<std::uint64_t>(closeSecond < 0 ? At(15, 0) : closeSecond)};
        info.windows[2] = {static_cast<std::uint64_t>(At(20, 0)), static_cast<std::uint64_t>(At(21, 0))};
        // The schedule keeps the three pairs as six times in a row: index 0 is the first opening,
        // 1 its closing, up to 5 for the last closing.
        Send(51, 6, info);
    }
    std::vector<std::string> Alarms() { return CallLines("SetBattleArenaAlarm"); }
    static std::string Alarm(const char* text) {
        return std::string("Invoke GameContainer/quickmenu.SetBattleArenaAlarm(L\"") + text + "\")";
    }
    QuickMenuDialog_cl* menu = nullptr;
};

TEST_F(ArenaSchedule, OpeningsAndClosingsAreAnnouncedOncePerTimeLowestFirstAndRollADay) {
    // At 12:30 the first period is over. Its two times are marked as announced on arrival, so the
    // player is not told about an arena that opened and closed before the schedule came.
    Now(At(12, 30));
    Store();
    const BattleArenaSchedule& s = arena().GetSchedule();
    const bool stored[] = {true, true, false, false, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.m_Announced[i], stored[i]) << i;
    arena().OnServerSecond();
    EXPECT_TRUE(Alarms().empty());
    Now(At(14, 0));
    arena().OnServerSecond();
    // The second call in the same second must stay silent, because the first has marked the time
    // as announced.
    arena().OnServerSecond();
    EXPECT_EQ(Alarms(), std::vector<std::string>{Alarm("Arena opens")});
    UiMovie::ClearJournal();
    // A time counts as reached in its own second, not one later.
    Now(At(15, 0));
    arena().OnServerSecond();
    EXPECT_EQ(Alarms(), std::vector<std::string>{Alarm("Arena closes")});
    // Two times passed in one second: two calls, lower index first.
    UiMovie::ClearJournal();
    Now(At(21, 0));
    // Since the last call both 20:00 (index 4) and 21:00 (index 5) have been reached. One call
    // announces one time, so the closing waits for the next call.
    arena().OnServerSecond();
    EXPECT_EQ(Alarms(), std::vector<std::string>{Alarm("Arena opens")});
    arena().OnServerSecond();
    EXPECT_EQ(Alarms(), (std::vector<std::string>{Alarm("Arena opens"), Alarm("Arena closes")}));
    // A second later all three periods are over: a day on, unannounced.
    UiMovie::ClearJournal();
    Now(At(21, 0, 1));
    arena().OnServerSecond();
    // At 21:00:00 both calls still announced and nothing moved. One second later the last closing
    // has passed, and each time moves on by 86400 seconds with its mark cleared, so 10:00 becomes
    // 10:00 of the next day.
    const std::int64_t rolled[] = {At(10, 0), At(11, 0), At(14, 0), At(15, 0), At(20, 0), At(21, 0)};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.m_Times[i], rolled[i] + 86400) << i;
        EXPECT_FALSE(s.m_Announced[i]) << i;
        EXPECT_EQ(s.m_IsOpening[i], i % 2 == 0) << i;
    }
    EXPECT_TRUE(Alarms().empty());
    // The open arena window is refreshed each second: match button off, no text.
    panel->Toggle(90, nullptr);
    UiMovie::ClearJournal();
    // The periods have just moved to the next day, so no arena is open now and the button is
    // switched off.
    arena().OnServerSecond();
    EXPECT_EQ(CallLines("SetEnabledMatchBtn"),
              std::vector<std::string>{"Invoke GameContainer/battlearena.SetEnabledMatchBtn(false)"});
    EXPECT_EQ(CallLines("SetBattleArenaInfoMessageText"),
              std::vector<std::string>{"Invoke GameContainer/battlearena.SetBattleArenaInfoMessageText(L\"\")"});
}

TEST_F(ArenaSchedule, AZeroClosingTimeLeavesThePeriodEmptyAndNeverRolls) {
    Now(At(12, 30));
    // A closing time of 0 makes the whole second period empty: its opening is stored as 0 too,
    // although 14:00 was sent.
    Store(0);
    const BattleArenaSchedule& s = arena().GetSchedule();
    EXPECT_EQ(s.m_Times[2], 0);
    EXPECT_EQ(s.m_Times[3], 0);
    Now(At(23, 0));
    // Four calls find just two times to announce. The first period was marked when stored and the
    // second is empty, which leaves 20:00 and 21:00 of the third.
    for (int i = 0; i < 4; ++i) arena().OnServerSecond();
    EXPECT_EQ(s.m_Times[0], At(10, 0)) << "no roll without all three periods";
    EXPECT_EQ(Alarms(), (std::vector<std::string>{Alarm("Arena opens"), Alarm("Arena closes")}));
}

TEST_F(ArenaSchedule, SwitchThirteenOffAnnouncesNothingAndAnInvalidClockStoresNothing) {
    // At 9:00 no period has begun, so none of the six times is marked when stored.
    Now(At(9, 0));
    Store();
    std::uint8_t flags[CServerOptionManager::kOptionCount] = {};
    for (auto& f : flags) f = 1;
    flags[13] = 0;
    CServerOptionManager::GetInstance().Load(flags);
    // By 15:00 the times 10:00, 11:00, 14:00 and 15:00 have been reached, four announcements in
    // all.
    Now(At(15, 0));
    arena().OnServerSecond();
    EXPECT_TRUE(Alarms().empty());
    flags[13] = 1;
    CServerOptionManager::GetInstance().Load(flags);
    // All four still come once the option is back on. The call made while it was off therefore
    // marked nothing as announced.
    for (int i = 0; i < 4; ++i) arena().OnServerSecond();
    EXPECT_EQ(Alarms(), (std::vector<std::string>{Alarm("Arena opens"), Alarm("Arena closes"), Alarm("Arena opens"),
                                                  Alarm("Arena closes")}));
    // A schedule while the clock is not valid is ignored.
    const std::int64_t before = arena().GetSchedule().m_Times[0];
    CGameServerTimeManager::GetInstance().m_bValid = false;
    STMatchStateInfo other;
    // These times would replace the first opening if the message were accepted.
    other.windows[0] = {5, 6};
    Send(51, 6, other);
    EXPECT_EQ(arena().GetSchedule().m_Times[0], before);
}

// ---- The battle room ---------------------------------------------------------------

class BattleRoom : public BattleArena {
public:
    void SetUp() override {
        BattleArena::SetUp();
        QueuePvp();
        // The third member belongs to team 3, while the room has two sides. He is there to show
        // that such an entry does not displace Rin.
        PvpMatch({PvpMember(kMe, L"Hero", 1), PvpMember(kRin, L"Rin", 2), PvpMember(kKai, L"Kai", 3)});
        ASSERT_TRUE(room().IsActive());
        // Joining the room already calls the score window, so those calls are cleared away.
        UiMovie::ClearJournal();
    }
    // (51, 53): the character id, the entries (slot and four values), then
    // a uint32 and an empty uint16 list.
    void Layout(std::uint32_t id, const std::vector<std::pair<std::uint16_t, std::uint32_t>>& entries) {
        XPacket m(51, 53);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint8_t>(static_cast<std::uint8_t>(entries.size()));
        for (const auto& [slot, base] : entries) {
            m.Write<std::uint16_t>(slot);
            // The four values count up from the base, so a number found in the layout tells both
            // its entry and its place: 301 is the second value of the entry with base 300.
            for (std::uint32_t v = 0; v < 4; ++v) m.Write<std::uint32_t>(base + v);
        }
        m.Write<std::uint32_t>(0);
        m.Write<std::uint16_t>(0);
        Deliver(m);
    }
    // (51, 55): the state byte, the six bytes and the two keyed lists.
    void RoomState(std::uint8_t state, const std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>& a,
                   const std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>& b,
                   std::uint8_t score1 = 0, std::uint8_t score2 = 0) {
        XPacket m(51, 55);
        m.Write<std::uint16_t>(0);
        m.Write<std::uint8_t>(0);
        m.Write<std::uint8_t>(state);
        m.Write<std::uint32_t>(0);
        for (std::uint8_t v : {0, 0, 0, 0}) m.Write<std::uint8_t>(v);
        m.Write<std::uint8_t>(score1);
        m.Write<std::uint8_t>(score2);
        // Both lists have the same form: a count, then for each entry the character id, an unused
        // number, the number of skills and the skills. In the state 2 test an entry for either
        // side is taken up, whichever list it stands in.
        for (const auto* list : {&a, &b}) {
            m.Write<std::int16_t>(static_cast<std::int16_t>(list->size()));
            for (const auto& [id, skills] : *list) {
                m.Write<std::uint32_t>(id);
                m.Write<std::uint32_t>(0);
                m.Write<std::uint16_t>(static_cast<std::uint16_t>(skills.size()));
                for (std::uint32_t s : skills) m.Write<std::uint32_t>(s);
            }
        }
        Deliver(m);
    }
};

TEST_F(BattleRoom, TeamsComeFromTheMembersAndTheOwnLayoutIsIgnored) {
    // The own team comes from the entry with the own id, not from its place in the list.
    EXPECT_EQ(room().GetMyTeam(), 1);
    EXPECT_EQ(room().GetTeam(0).record.matchName, L"Hero");
    EXPECT_EQ(room().GetTeam(1).record.matchName, L"Rin") << "team 3 is ignored";
    EXPECT_TRUE(panel->GetDialogAs<PvpScoreDialog>(82)->IsOpen());
    EXPECT_TRUE(panel->GetDialogAs<PvpResultDialog>(83)->IsOpen());
    // The layout is meant to show the opponent's skills, so a message about the player must
    // neither fill it nor open the ban popup.
    Layout(kMe, {{0, 100}});
    EXPECT_EQ(room().GetOpponentSkill(0), 0u);
    EXPECT_TRUE(CallLines("SetSkillBanPopup").empty());
    // Slots 1 and 7 are one group: the later entry wins.
    Layout(kRin, {{1, 200}, {7, 300}, {2, 400}});
    // A group takes three places, so slot 1 begins at index 3 and slot 2 at index 6. The fourth
    // value of an entry is not placed: index 6 holds 400 and not 303. Six groups of three give the
    // 18 places checked below.
    EXPECT_EQ(room().GetOpponentSkill(3), 300u);
    EXPECT_EQ(room().GetOpponentSkill(4), 301u);
    EXPECT_EQ(room().GetOpponentSkill(5), 302u);
    EXPECT_EQ(room().GetOpponentSkill(6), 400u);
    EXPECT_EQ(room().GetOpponentSkill(0), 0u);
    EXPECT_EQ(room().GetTeam(1).SkillLayout.size(), 18u);
    // An index past the end or below zero reads as 0, the same as an empty place, so callers need
    // no range check of their own.
    EXPECT_EQ(room().GetOpponentSkill(18), 0u) << "outside the layout";
    EXPECT_EQ(room().GetOpponentSkill(-1), 0u);
    EXPECT_EQ(CallLines("SetSkillBanPopup").size(), 1u);
    // The room's setup on the score window.
    UiMovie::ClearJournal();
    room().ShowRoomInfo();
    // The 3 is maxWins of the role row.
    EXPECT_EQ(CallLines("SetMaxWinCount"),
              std::vector<std::string>{"Invoke GameContainer/pvpscore.SetMaxWinCount(3)"});
    // The own name stands first, followed by the opponent's.
    EXPECT_EQ(CallLines("SetUserNickName"),
              std::vector<std::string>{"Invoke GameContainer/pvpscore.SetUserNickName(L\"Hero\", L\"Rin\")"});
    EXPECT_EQ(CallLines("SetText"),
              std::vector<std::string>{"Invoke GameContainer/pvpscore.SetText(L\"\", L\"\", L\"\", L\"\", L\"\")"});
    EXPECT_EQ(CallLines("SetMyTeamNum"), std::vector<std::string>{"Invoke GameContainer/pvpscore.SetMyTeamNum(1)"});
}

TEST_F(BattleRoom, StateTwoStripsTheOwnExcludedSkillsAndTheGameResultRestoresThem) {
    CMySkillList& skills = CMySkillList::GetInstance();
    // The skill list is a singleton. Restoring first gives back a bar that an earlier test may
    // have left stripped, so the skills set next are the ones that get saved.
    skills.RestoreSavedQuickSlots();
    skills.m_ActiveGroups[0][0] = 11;
    skills.m_ActiveGroups[0][1] = 12;
    skills.m_ActiveGroups[0][2] = 13;
    // Lists for ids not in the room give empty sets.
    RoomState(2, {{kKai, {11}}}, {{kAsh, {12}}});
    // Kai was in the match with team 3 and Ash was never in it. Neither has a side in the room,
    // and their lists must not fall to a player who has.
    EXPECT_TRUE(room().GetTeam(0).Excluded.empty());
    EXPECT_TRUE(room().GetTeam(1).Excluded.empty());
    EXPECT_EQ(skills.m_ActiveGroups[0][0], 11);
    // The own exclusion of 12 strips the player's bar, while the opponent's 500 and 501 are just
    // remembered for the room.
    RoomState(2, {{kMe, {12}}}, {{kRin, {500, 501}}});
    EXPECT_EQ(room().GetTeam(0).Excluded, (std::set<std::uint32_t>{12}));
    EXPECT_EQ(room().GetTeam(1).Excluded, (std::set<std::uint32_t>{500, 501}));
    // The skills are counted rather than compared by place, so the test does not care whether the
    // others move up into the gap.
    const std::vector<int> stripped(skills.m_ActiveGroups[0], skills.m_ActiveGroups[0] + 3);
    EXPECT_EQ(std::count(stripped.begin(), stripped.end(), 12), 0) << "the bar without the excluded skill";
    EXPECT_EQ(std::count(stripped.begin(), stripped.end(), 11), 1);
    EXPECT_EQ(std::count(stripped.begin(), stripped.end(), 13), 1);
    EXPECT_TRUE(panel->IsCursorModeLocked());
    // The role's countdown of 4 has now replaced the 7 that the match took from TB_COMMON.
    EXPECT_EQ(panel->GetBattleRoomEnterCountDown(), 4);
    EXPECT_EQ(CallLines("SetVisibleSkillBanPopup").back(),
              "Invoke GameContainer/pvpscore.SetVisibleSkillBanPopup(false)");
    // State 3 releases the lock; state 8 sets the score.
    RoomState(3, {}, {});
    EXPECT_FALSE(panel->IsCursorModeLocked());
    EXPECT_EQ(CallLines("SetRoundStart").size(), 1u);
    RoomState(8, {}, {}, 2, 1);
    EXPECT_EQ(CallLines("SetScore").back(), "Invoke GameContainer/pvpscore.SetScore(2, 1)");
    // State 4 marks the final round for the round result.
    RoomState(4, {}, {});
    EXPECT_TRUE(room().IsFinalRound());
    XPacket round(51, 56);
    round.Write<std::uint8_t>(1);
    // The round result uses up the final round mark: it goes into the call as a flag and is
    // cleared afterwards, so a later round is not shown as final by mistake.
    Deliver(round);
    EXPECT_EQ(CallLines("SetRoundResult"), std::vector<std::string>{"Invoke GameContainer/pvpresult.SetRoundResult(true, true)"});
    EXPECT_FALSE(room().IsFinalRound());
    // The game result gives the bar back.
    XPacket result(51, 57);
    result.Write<std::uint8_t>(1);
    result.Write<std::uint8_t>(4);
    result.Write<std::uint64_t>(0);
    for (std::uint32_t v : {10u, 20u, 30u, 40u}) result.Write<std::uint32_t>(v);
    Deliver(result);
    // Skill 12 is back in its old second place and not merely somewhere on the bar.
    EXPECT_EQ(skills.m_ActiveGroups[0][1], 12);
    EXPECT_EQ(CallLines("SetGameResult"),
              std::vector<std::string>{"Invoke GameContainer/pvpresult.SetGameResult(false, true, L\"\", L\"\", L\"\", L\"\")"});
}

TEST_F(BattleRoom, TheExcludeChoiceGoesOutAscendingForTheOpponent) {
    // The skills are chosen out of order, and 77 is chosen and taken back, so the request shows
    // both the sorting and the removal.
    room().SetExcludeChoice(900, true);
    room().SetExcludeChoice(5, true);
    room().SetExcludeChoice(77, true);
    room().SetExcludeChoice(77, false);
    ForgetSentFrames();
    room().SendExcludeChoice();
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    Bytes expected;
    // Fourteen bytes: the opponent's id, a count of 2 in two bytes, then 5 and 900 with four bytes
    // each.
    Put(expected, kRin, 4), Put(expected, 2, 2), Put(expected, 5, 4), Put(expected, 900, 4);
    EXPECT_EQ(frames[0], std::make_tuple(51, 54, expected));
}

TEST_F(BattleRoom, AnUnknownRoleLeavesTheRoomInactiveButTheResultStillRestores) {
    room().LeaveRoom();
    EXPECT_FALSE(room().IsActive());
    EXPECT_FALSE(panel->GetDialogAs<PvpScoreDialog>(82)->IsOpen());
    // The row is removed before the new match comes, so the room finds no rules for role 40 and
    // stays inactive.
    qmtest::LoadTableRows<TB_PVP_ROLE>({});
    PvpMatch({PvpMember(kMe, L"Hero", 1), PvpMember(kRin, L"Rin", 2)});
    EXPECT_FALSE(room().IsActive());
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.m_ActiveGroups[1][0] = 21;
    // The bar is stripped by hand because an inactive room does not handle state messages and so
    // would not do it.
    skills.RemoveSkillsFromQuickSlots({21});
    UiMovie::ClearJournal();
    RoomState(1, {}, {});
    EXPECT_TRUE(CallLines("SetVisibleSkillBanPopup").empty());
    XPacket result(51, 57);
    result.Write<std::uint8_t>(0);
    result.Write<std::uint8_t>(0);
    result.Write<std::uint64_t>(0);
    for (int i = 0; i < 4; ++i) result.Write<std::uint32_t>(0);
    Deliver(result);
    // The restore does not depend on an active room. If it did, a player whose room failed to
    // start could be left with a stripped bar.
    EXPECT_EQ(skills.m_ActiveGroups[1][0], 21);
    // The result window, in contrast, is not called while the room is inactive.
    EXPECT_TRUE(CallLines("SetGameResult").empty());
}

// ---- Raid opening times ------------------------------------------------------------

class RaidTimes : public BattleArena {
public:
    void SetUp() override {
        BattleArena::SetUp();
        const char* tz = std::getenv("TZ");
        // The value is copied because the pointer from getenv may no longer be valid after setenv.
        // A separate flag keeps an unset variable apart from an empty one.
        savedTz = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // The C library takes up a changed TZ for sure only after tzset, so it is called both here
        // and after the old value is restored.
        tzset();
        map = panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex);
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override {
        CRaidOpenTimeManager::GetInstance().Release();
        if (hadTz) setenv("TZ", savedTz.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        BattleArena::TearDown();
    }
    // 2023-11-19 was a Sunday (weekday 1).
    static constexpr std::int64_t kSunday = 1700352000;
    // Day 0 is the Sunday, day 1 the Monday. The arguments read as local time because SetUp has
    // set the zone to UTC.
    static void Now(int dayOffset, int hour, int minute) {
        CGameServerTimeManager::GetInstance().m_i64ServerTime = kSunday + dayOffset * 86400 + hour * 3600 + minute * 60;
    }
    static TB_MAZE_OPENCONTROL Window(int group, int day, int index, int start, int minutes) {
        TB_MAZE_OPENCONTROL row{};
        // The key packs group, weekday and index: group 5, day 1, index 1 gives 50101. The start
        // is written as hours times 100 plus minutes, so 2330 means 23:30, while the length is in
        // plain minutes.
        row.key = static_cast<std::uint32_t>(group * 10000 + day * 100 + index);
        row.startTime = static_cast<std::uint16_t>(start);
        row.durationMinutes = static_cast<std::uint16_t>(minutes);
        row.textId = 61000;
        return row;
    }
    const CRaidOpenTimeManager::GroupState& State(std::uint16_t group) {
        // A group that is not known reads as a default state. It is static so that the returned
        // reference stays valid after the call.
        static const CRaidOpenTimeManager::GroupState none;
        const auto* state = CRaidOpenTimeManager::GetInstance().FindGroup(group);
        return state ? *state : none;
    }
    MiniMapControl_cl* map = nullptr;
    std::string savedTz;
    bool hadTz = false;
};

TEST_F(RaidTimes, TheServerClockReadsInLocalTime) {
    Now(0, 13, 45);
    EXPECT_EQ(CRaidOpenTimeManager::GetServerDayOfWeek(), 1);
    EXPECT_EQ(CRaidOpenTimeManager::GetServerHour(), 13);
    EXPECT_EQ(CRaidOpenTimeManager::GetServerMinute(), 45);
    CGameServerTimeManager::GetInstance().m_bValid = false;
    // Weekdays begin at 1 for Sunday, so 0 is no real day. The hour gives 0 as well, which on its
    // own cannot be told from midnight.
    EXPECT_EQ(CRaidOpenTimeManager::GetServerDayOfWeek(), 0);
    EXPECT_EQ(CRaidOpenTimeManager::GetServerHour(), 0);
}

TEST_F(RaidTimes, AWindowIsOpenThroughItsLastMinute) {
    qmtest::LoadTableRows<TB_MAZE_OPENCONTROL>({Window(5, 1, 1, 1200, 90)});
    CRaidOpenTimeManager& raid = CRaidOpenTimeManager::GetInstance();
    raid.Init();
    EXPECT_TRUE(raid.HasGroup(5));
    EXPECT_FALSE(raid.HasGroup(6));
    struct Case {
        int hour, minute;
        bool open;
        int left;
    };
    // The window runs from 12:00 for 90 minutes. At 11:00 the minutes count to the opening, inside
    // it to the end. 13:30 still counts as open with 0 minutes left, and 13:31 is closed.
    const Case cases[] = {{11, 0, false, 60}, {12, 0, true, 90}, {13, 30, true, 0}, {13, 31, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour * 100 + c.minute);
        Now(0, c.hour, c.minute);
        raid.Update(true);
        EXPECT_EQ(State(5).bOpen, c.open);
        // After the last window of the day there is nothing left to count to, so the minutes are
        // not checked for 13:31.
        if (c.open || c.left) EXPECT_EQ(State(5).nMinutesLeft, c.left);
        EXPECT_EQ(map->IsRaidAlarmVisible(), c.open);
    }
    // The loop left the window closed, so this update opens it again and has to show the alarm
    // together with its text.
    Now(0, 12, 0);
    UiMovie::ClearJournal();
    raid.Update(true);
    EXPECT_EQ(CallLines("SetVisibleRaidAlarm"),
              std::vector<std::string>{"Invoke GameContainer/helpalarm.SetVisibleRaidAlarm(true)"});
    EXPECT_EQ(CallLines("SetRaidAlarmText"),
              std::vector<std::string>{"Invoke GameContainer/helpalarm.SetRaidAlarmText(L\"Raid open 90 min\")"});
}

TEST_F(RaidTimes, ALateWindowStaysOpenUntilTheWeekdayChanges) {
    qmtest::LoadTableRows<TB_MAZE_OPENCONTROL>({Window(5, 1, 1, 2330, 45)});
    CRaidOpenTimeManager& raid = CRaidOpenTimeManager::GetInstance();
    raid.Init();
    Now(0, 23, 59);
    raid.Update(true);
    EXPECT_TRUE(State(5).bOpen);
    // 23:30 plus 45 minutes ends at 00:15. At 23:59 29 minutes have passed and 16 remain, so the
    // count runs on across midnight.
    EXPECT_EQ(State(5).nMinutesLeft, 16);
    // Monday has no rows: the state is kept.
    Now(1, 0, 10);
    raid.Update(true);
    EXPECT_TRUE(State(5).bOpen);
}

TEST_F(RaidTimes, AfterTheFirstOfTwoWindowsTheMinutesCountToTheSecond) {
    // On the same Sunday one window runs from 9:00 to 9:30 and another starts at 18:00.
    qmtest::LoadTableRows<TB_MAZE_OPENCONTROL>({Window(5, 1, 1, 900, 30), Window(5, 1, 2, 1800, 60)});
    CRaidOpenTimeManager& raid = CRaidOpenTimeManager::GetInstance();
    raid.Init();
    Now(0, 9, 10);
    raid.Update(true);
    ASSERT_TRUE(State(5).bOpen);
    Now(0, 10, 0);
    raid.Update(true);
    EXPECT_FALSE(State(5).bOpen);
    EXPECT_FALSE(map->IsRaidAlarmVisible());
    // From 10:00 to 18:00 are 480 minutes. The count must aim at the next opening and not at the
    // window that has ended.
    EXPECT_EQ(State(5).nMinutesLeft, 8 * 60);
}

TEST_F(RaidTimes, AnUnforcedUpdateCountsDownAndRenewsTheText) {
    qmtest::LoadTableRows<TB_MAZE_OPENCONTROL>({Window(5, 1, 1, 1200, 90)});
    CRaidOpenTimeManager& raid = CRaidOpenTimeManager::GetInstance();
    raid.Init();
    // Three minutes before the end at 13:30. The forced update sets the state from which the
    // unforced one goes on.
    Now(0, 13, 27);
    raid.Update(true);
    ASSERT_EQ(State(5).nMinutesLeft, 3);
    UiMovie::ClearJournal();
    Now(0, 13, 28);
    // One minute later an update without force must still lower the count and send the text again,
    // otherwise the alarm would keep showing 3 minutes.
    raid.Update(false);
    EXPECT_EQ(State(5).nMinutesLeft, 2);
    EXPECT_EQ(CallLines("SetRaidAlarmText"),
              std::vector<std::string>{"Invoke GameContainer/helpalarm.SetRaidAlarmText(L\"Raid open 2 min\")"});
}

}  // namespace
}  // namespace battlearenatest

}  // namespace battle_arena_messages_test
