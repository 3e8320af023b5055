// The league answers of the play scene over the message boxes, the chat,
// the league windows and the league state: founding and dissolving, the list
// and the search, the name check, the own application and the master's
// hand-over. Each message goes in as the bytes the server sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Guild/LeagueListDialog_cl.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace league_answers_test {

namespace leagueanswerstest {
namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;
using Requests = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// The local player's id. JoinLeague and the founding answer also use it as the league master's id,
// so IsMaster(kMe) holds until a hand-over notice moves the lead.
constexpr std::uint32_t kMe = 5;
// The id of the league kept in the league manager. It differs from the 9 that SetUp gives the
// player object, which lets a test tell whether a handler changed the manager, the player or both.
constexpr std::uint32_t kLeagueId = 44;
constexpr int kManager = LeagueManagerDialog_cl::kWindowIndex;
constexpr int kList = LeagueListDialog_cl::kWindowIndex;
// The box ids these tests work with. SetUp loads a popup row for each of them, and Clean and
// TearDown close them, so a test that expects a further box has to add its id here.
const std::vector<int> kBoxes = {21002, 21003, 21005, 21010, 21013, 21026, 21040, 57025};

// A (main, sub) message with the given bytes behind the command bytes.
XPacket Raw(std::uint8_t sub, const std::vector<std::uint8_t>& fields) {
    // 34 is the main command of the messages built here; Deliver looks the handler up by this
    // pair, so the sub command alone chooses which answer is tested.
    XPacket m(34, sub);
    // Single bytes go in without any codec, so a test spells out the layout itself, including
    // bodies that are too short for their record.
    for (std::uint8_t b : fields) m.Write<std::uint8_t>(b);
    return m;
}
// Encodes a whole record with the shared record codec. A failed write is recorded as a test
// failure but does not stop the caller, which still gets the packet.
template <class Body>
XPacket Message(std::uint8_t sub, const Body& body) {
    XPacket m(34, sub);
    EXPECT_TRUE(Wire::WriteRecord(m, body));
    return m;
}

// A row of the league list; the master's name is derived from the league's, so "B5" gets "Master
// of B5".
STLeagueListEntry Row(std::uint32_t id, const wchar_t* name, std::uint8_t level, std::uint32_t members) {
    STLeagueListEntry row;
    row.leagueId = id;
    row.leagueName = name;
    row.leagueLevel = level;
    row.memberCount = members;
    row.masterName = std::wstring(L"Master of ") + name;
    return row;
}

// Sets the three fields the answers depend on: the id, the name the hand-over looks up, and the
// position. The others keep their defaults.
LeagueMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint8_t position) {
    LeagueMemberInfo member;
    member.characterId = id;
    member.name = name;
    member.position = position;
    return member;
}

// Fixture that runs the real receive handlers against a live panel, movie journal and league
// manager. A test puts state in with JoinLeague or OpenManager, calls Clean, feeds a message
// through Deliver and then reads boxes, chat lines, sent requests and list rows. The league
// manager, the tables and the parser socket are shared by the process, so SetUp and TearDown both
// reset them.
class LeagueAnswersTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The server has to listen before the parser socket connects to it; both are fatal checks
        // because the handlers send their requests through that socket.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The manager is a singleton, so a league left by an earlier test has to go before this
        // one starts.
        CLeagueManager::GetInstance().Release();
        // Text 28002 is the body of all the boxes here and shows its arguments: "Own" and "Ash"
        // give "Own|Ash", while one argument leaves "{1}" standing. A test can thus see both the
        // values and how many of them a handler passed.
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(28001, L"Title"), uitest::TextRow(28002, L"{0}|{1}"),
                                           uitest::TextRow(28022, L"founded {0}"),
                                           uitest::TextRow(28042, L"dissolved {0}"),
                                           uitest::TextRow(28056, L"{0} handed {1}"),
                                           uitest::TextRow(49970, L"{0}/{1}")};
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            // The row key is 16 bits wide; the largest id used, 57025, still fits below 65536.
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 28001;
            row.bodyTextId = 28002;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_LEAGUE_INFO level{};
        // Level 3 is the level JoinLeague gives the own league, so its member limit of 20 can be
        // found in the table.
        level.key = 3;
        level.level = 3;
        level.memberLimit = 20;
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({level});

        // The player starts with the plate of league 9, "Old", with two marks. The founding test
        // expects that plate to stay, and the dissolution test expects it to be emptied.
        me.emplace();
        (*me)->SetID(kMe);
        (*me)->SetNameW(L"Own");
        (*me)->SetLeagueInfo(9, L"Old", L"a.png", L"b.png");
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // The container's load event comes before those of the league windows, whose clips are
        // added below its root.
        Fire(movie, "onLoadGameContainer", {root});
        manager = panel->GetDialogAs<LeagueManagerDialog_cl>(kManager);
        list = panel->GetDialogAs<LeagueListDialog_cl>(kList);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(list, nullptr);
        Fire(movie, "onLoadLeagueManagement", {UiMovie::AddClip(root, "LeagueManagementClip")});
        // The input clip is put under the ranking clip before the load event fires, so it is
        // already there while the load handler runs.
        Value listRoot = UiMovie::AddClip(root, "RankingClip");
        UiMovie::AddClip(listRoot, "inputtxt");
        Fire(movie, "onLoadLeagueRanking", {listRoot});
        Fire(movie, "onLoadLeagueRankingList", {UiMovie::AddClip(listRoot, "RankingListClip")});
        ASSERT_TRUE(manager->IsLoaded());
        ASSERT_TRUE(list->IsLoaded());
        ASSERT_NE(Chat(), nullptr);
        // Loading writes to the journal and may send requests; this drops them so that a test
        // counts only its own.
        Clean();
    }
    // Boxes are closed while their popup and text rows are still loaded; the tables are emptied
    // afterwards so that no row reaches the next test.
    void TearDown() override {
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
        CLeagueManager::GetInstance().Release();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({});
        me.reset();
        // The client side is taken down before the server it is connected to stops.
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }

    // Sends a packet down the receive path: serialise it, read it back from raw bytes, find the
    // handler by its command pair and call it on the scene. With `cut` given, only the first `cut`
    // field bytes are kept under the same command pair; it must not exceed the field length, since
    // it is used as an iterator offset. The default, the largest size_t, means the whole message.
    void Deliver(const XPacket& built, std::size_t cut = static_cast<std::size_t>(-1)) {
        nettest::Bytes frame = nettest::Serialized(built);
        if (cut != static_cast<std::size_t>(-1)) {
            const nettest::Bytes fields = nettest::Fields(built);
            frame = nettest::FrameWithFields(nettest::Bytes(fields.begin(), fields.begin() + cut), built.GetMainCmd(),
                                             built.GetSubCmd());
        }
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        // A fatal check inside a helper leaves only the helper, so after a missing handler the
        // test itself goes on with nothing delivered.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static int CurrentBox() { return Box() ? Box()->GetCurrentBoxId() : 0; }
    // The body of the box shown last ("{0}|{1}"; a text not given stays as it is).
    static std::wstring LastBoxBody() {
        // The body is the second argument of the newest "OpenMessageBox" call since the journal
        // was cleared; with no such call the result is an empty string.
        const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
        return opened.empty() ? std::wstring() : opened.back().Arg(1).GetStringW();
    }
    static ChattingDialog_cl* Chat() { return FindInGameDialog<ChattingDialog_cl>(); }
    // The chat lines as (type, channel, text).
    static std::vector<std::tuple<int, int, std::wstring>> Lines() {
        // Reads through Chat() without a null check; SetUp has already asserted that the chat
        // dialog exists.
        std::vector<std::tuple<int, int, std::wstring>> out;
        for (const auto& line : Chat()->GetLines()) out.emplace_back(line.type, line.channel, line.text);
        return out;
    }
    // Clears what the tests measure: journal, recorded requests, server frames, open boxes, chat
    // lines and log. League state, open windows and the pending flag stay, so it can be called
    // between two steps of one test.
    void Clean() {
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
        if (ChattingDialog_cl* chat = Chat()) chat->ClearLines();
        CDebugLog::ClearAll();
    }
    // Returns a copy, so a result taken earlier does not change when more requests are sent.
    static Requests Sent() { return CPacketParser::GetInstance().GetSocket().m_SentRequests; }
    // The guild names of the list window's rows, in order.
    std::vector<std::wstring> Rows() const {
        std::vector<std::wstring> out;
        // Argument 0 of "SetList" is the league's name. The journal keeps call order, so rows come
        // out as the window sent them since the last Clean.
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, "SetList"))
            out.push_back(e.Arg(0).GetStringW());
        return out;
    }
    // The apply flags of the list window's rows, in order.
    std::vector<bool> ApplyFlags() const {
        std::vector<bool> out;
        // Argument 6 is true while the league can still be applied to: an applied id such as 11
        // gives false, one not applied to gives true.
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, "SetList"))
            out.push_back(e.Arg(6).GetBool());
        return out;
    }
    // The own guild "Oakhall" (44) of master "Own" with `others`.
    static void JoinLeague(const std::vector<LeagueMemberInfo>& others) {
        CLeagueManager& leagues = CLeagueManager::GetInstance();
        STLeagueInfo info;
        info.leagueId = kLeagueId;
        info.leagueName = L"Oakhall";
        info.leagueLevel = 3;
        info.masterId = kMe;
        info.masterName = L"Own";
        // The master is counted as well, so one other member gives 2.
        info.memberCount = static_cast<std::uint16_t>(others.size() + 1);
        leagues.SetMyLeagueInfo(info);
        leagues.AddMember(Member(kMe, L"Own", kLeagueMasterGrade));
        for (const LeagueMemberInfo& m : others) leagues.AddMember(m);
    }
    void OpenManager(int mode) {
        manager->SetMode(mode);
        // Toggle would close a window that is already open, as in the second round of the founding
        // test, so it is called only on a closed one. The mode is set first so that the window
        // opens in it.
        if (!manager->IsOpen()) panel->Toggle(kManager, nullptr);
        ASSERT_TRUE(manager->IsOpen());
    }

    qmloop::LoopbackServer server;
    // Optional so that SetUp chooses when the local player appears and TearDown removes it before
    // the base fixture is taken down.
    std::optional<qmtest::ScopedLocalPlayer> me;
    // The receive functions are members of PlayScene and are called on this instance.
    PlayScene scene;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    LeagueManagerDialog_cl* manager = nullptr;
    LeagueListDialog_cl* list = nullptr;
};

// ---- Founding and dissolving ------------------------------------------------------------

TEST_F(LeagueAnswersTest, TheFoundingAnswerFilesTheLeagueAndItsBoxClosesTheManagementWindow) {
    // Button 1 comes first and leaves the window open, so the second round starts with an open
    // window; button 0 then closes it.
    for (int button : {1, 0}) {
        SCOPED_TRACE(button);
        // Drops the league founded in the first round, so that membership in the second round can
        // come only from its own answer.
        CLeagueManager::GetInstance().Release();
        OpenManager(LeagueManagerDialog_cl::eMode_Found);
        Clean();
        STLeagueCreateAnswer answer;
        answer.info.leagueId = kLeagueId;
        answer.info.leagueName = L"Oakhall";
        answer.info.masterId = kMe;
        answer.info.masterName = L"Own";
        answer.member = Member(kMe, L"Own", kLeagueMasterGrade);
        Deliver(Message(1, answer));
        CLeagueManager& leagues = CLeagueManager::GetInstance();
        ASSERT_TRUE(leagues.IsLeagueMember());
        EXPECT_EQ(leagues.GetLeagueId(), kLeagueId);
        ASSERT_NE(leagues.FindMember(kMe), nullptr);
        EXPECT_EQ(CurrentBox(), 21005);
        // The name is put in brackets and is the only argument, which is why "{1}" is still there.
        EXPECT_EQ(LastBoxBody(), L"[Oakhall]|{1}");
        EXPECT_EQ(Lines(), (std::vector<std::tuple<int, int, std::wstring>>{{4, 2, L"founded [Oakhall]"}}));
        // One request follows the answer: (34, 94), the pair the guild window's tests count as the
        // attendance request.
        EXPECT_EQ(Sent(), (Requests{{34, 94}}));
        // The own plate waits for the league mark message.
        int id = 0;
        std::wstring name, mark1, mark2;
        (*me)->GetLeagueInfo(id, name, mark1, mark2);
        EXPECT_EQ(id, 9);
        EXPECT_TRUE(uitest::AnswerBox(21005, button));
        EXPECT_EQ(manager->IsOpen(), button != 0);
    }
}

TEST_F(LeagueAnswersTest, TheDissolutionAnswerLeavesTheLeagueOrShowsItsRefusal) {
    JoinLeague({Member(8, L"Ash", 1)});
    OpenManager(LeagueManagerDialog_cl::eMode_Dissolve);
    Clean();
    // A refusal: its own box, nothing else.
    Deliver(Raw(2, {0x22, 0x52, 0x00, 0x00}));  // 21026, a box of the table
    // The four bytes are a little-endian number: 0x22 + 0x52 * 256 = 34 + 20992 = 21026. A result
    // that is not zero is itself the id of the box to show.
    EXPECT_EQ(CurrentBox(), 21026);
    EXPECT_TRUE(CLeagueManager::GetInstance().IsLeagueMember());
    EXPECT_TRUE(manager->IsOpen());
    Clean();

    // Result 0 means the league is dissolved.
    Deliver(Raw(2, {0, 0, 0, 0}));
    EXPECT_EQ(CurrentBox(), 21010);
    // The box and the chat line still name the league and its master although the manager has
    // forgotten both by now, so the handler must take the names before it clears the league.
    EXPECT_EQ(LastBoxBody(), L"[Oakhall]|Own");
    EXPECT_EQ(Lines(), (std::vector<std::tuple<int, int, std::wstring>>{{4, 2, L"dissolved [Oakhall]"}}));
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    EXPECT_FALSE(leagues.IsLeagueMember());
    EXPECT_TRUE(leagues.GetMembers().empty());
    // Starts at -1 so that the 0 expected below has to come from the call.
    int id = -1;
    std::wstring name, mark1, mark2;
    (*me)->GetLeagueInfo(id, name, mark1, mark2);
    EXPECT_EQ(id, 0);
    // Joining the three strings checks with one comparison that name and both marks are empty.
    EXPECT_EQ(name + mark1 + mark2, L"");
    // The answer alone does not close the window; confirming its box with button 0 does.
    EXPECT_TRUE(manager->IsOpen());
    EXPECT_TRUE(uitest::AnswerBox(21010, 0));
    EXPECT_FALSE(manager->IsOpen());
}

TEST_F(LeagueAnswersTest, ABodyThatDoesNotReadChangesNothing) {
    JoinLeague({});
    STLeagueCreateAnswer answer;
    answer.info.leagueId = 77;
    answer.info.leagueName = L"Elmhall";
    const XPacket create = Message(1, answer);
    // Takes the last three bytes off the body, so reading fails near the end, after the id 77 and
    // the name have gone by. Nothing of the half-read record may reach the manager, which still
    // has to hold league 44.
    Deliver(create, nettest::Fields(create).size() - 3);
    EXPECT_EQ(CLeagueManager::GetInstance().GetLeagueId(), kLeagueId);
    EXPECT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_LEAGUE_CREATE : unreadable body").size(), 1u);
    // Two bytes where the result needs four; a reader that filled up with zeros would take this
    // for a success and leave the league.
    Deliver(Raw(2, {0, 0}));
    EXPECT_TRUE(CLeagueManager::GetInstance().IsLeagueMember());
    Deliver(Raw(33, {}));
    // Covers the three short messages together, among them the name check with no result byte at
    // all: no box, no request and no chat line.
    EXPECT_EQ(CurrentBox(), MessageBoxDialog_cl::kNoBox);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Lines().empty());
}

// ---- The list and the search ------------------------------------------------------------

TEST_F(LeagueAnswersTest, TheListAnswerStoresTheLeaguesInOrderAndOpensTheListWindow) {
    // Two leagues and one applied id, as the server writes them.
    STLeagueList answer;
    // The ids are sent in falling order, 12 before 11, so the test would notice if the manager or
    // the window sorted them.
    answer.leagues = {Row(12, L"B5", 5, 6), Row(11, L"A3", 3, 20)};
    answer.appliedLeagues = {11};
    const XPacket message = Message(3, answer);
    const nettest::Bytes fields = nettest::Fields(message);
    // The smallest body is a league count byte, an applied count byte and one four-byte id, so 1 +
    // 1 + 4 = 6. The check also keeps the size() - 5 below from wrapping.
    ASSERT_GE(fields.size(), 6u);
    EXPECT_EQ(fields[0], 2);                           // the leagues' count byte
    EXPECT_EQ(fields[fields.size() - 5], 1);           // the applied ids' count byte
    EXPECT_EQ(fields[fields.size() - 4], 11);          // the id, little-endian
    // Set by hand, as if the window had asked, so that the answer has a flag to clear.
    list->SetRequestPending(true);
    ASSERT_FALSE(list->IsOpen());
    Deliver(message);
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    ASSERT_EQ(leagues.GetListedLeagues().size(), 2u);
    EXPECT_EQ(leagues.GetListedLeagues()[0].leagueName, L"B5");
    EXPECT_EQ(leagues.GetListedLeagues()[1].memberCount, 20);
    EXPECT_TRUE(leagues.IsAppliedLeague(11));
    EXPECT_FALSE(leagues.IsAppliedLeague(12));
    EXPECT_TRUE(list->IsOpen());
    EXPECT_FALSE(list->IsRequestPending());
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"B5", L"A3"}));
    // B5 (12) can still be applied to; A3 (11) is among the applied ids, so its flag is false.
    EXPECT_EQ(ApplyFlags(), (std::vector<bool>{true, false}));

    // Open already: the next list replaces both and only refreshes.
    Clean();
    list->SetRequestPending(true);
    answer.leagues = {Row(13, L"C3", 3, 1)};
    answer.appliedLeagues = {};
    Deliver(Message(3, answer));
    EXPECT_TRUE(list->IsOpen());
    EXPECT_FALSE(list->IsRequestPending());
    EXPECT_EQ(Rows(), std::vector<std::wstring>{L"C3"});
    // An empty list of applied ids replaces the old one, so 11 loses its mark; league 12 is gone
    // in the same way.
    EXPECT_FALSE(leagues.IsAppliedLeague(11));
    EXPECT_EQ(leagues.FindListedLeague(12), nullptr);
}

TEST_F(LeagueAnswersTest, TheSearchAnswerFreesThePendingRequestAndRefreshesOnlyAnOpenWindow) {
    STLeagueList answer;
    answer.leagues = {Row(21, L"Oak", 3, 2)};
    list->SetRequestPending(true);
    Deliver(Message(32, answer));
    EXPECT_FALSE(list->IsRequestPending());
    EXPECT_FALSE(list->IsOpen());  // a search never opens the window
    // The closed window gets no rows, yet the manager stores the found league, so the data is
    // there when the window opens.
    EXPECT_TRUE(Rows().empty());
    ASSERT_EQ(CLeagueManager::GetInstance().GetListedLeagues().size(), 1u);

    panel->Toggle(kList, nullptr);
    ASSERT_TRUE(list->IsOpen());
    Clean();
    list->SetRequestPending(true);
    answer.leagues = {Row(22, L"Oakmoor", 3, 2), Row(23, L"Oakdale", 3, 4)};
    answer.appliedLeagues = {23};
    Deliver(Message(32, answer));
    EXPECT_FALSE(list->IsRequestPending());
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Oakmoor", L"Oakdale"}));
    EXPECT_EQ(ApplyFlags(), (std::vector<bool>{true, false}));
    // The window may ask again at once.
    Clean();
    Fire(movie, "onClickLeagueRankingSearchBtn", {Value(L"Elm")});
    // One search request goes out, which shows that the answer left nothing pending that holds the
    // next one back.
    EXPECT_EQ(Sent(), (Requests{{34, 32}}));
}

// ---- The name check -------------------------------------------------------------------------

TEST_F(LeagueAnswersTest, TheNameCheckAnswerShowsItsBoxAndTheFirstButtonDecides) {
    // `before` is the approval flag ahead of the message and `approved` the flag after the box is
    // answered, so the two differ where the button has to change it.
    struct Case {
        const char* label;
        std::uint8_t result;
        int box;
        int button;
        bool before;
        bool approved;
        std::wstring typedAfter;
        bool cleared;  // "ClearInputText" sent
    };
    // Result 0 is a free name, and both 1 and 7 give the taken box, so the value itself does not
    // matter once it is not zero. Button 0 acts: it approves a free name, or withdraws the
    // approval and empties a taken one. Button 1 leaves the flag and the text as they were.
    const std::vector<Case> cases = {
        {"free, confirmed", 0, 21002, 0, false, true, L"Oakhall", false},
        {"free, other button", 0, 21002, 1, false, false, L"Oakhall", false},
        {"taken, confirmed", 1, 21003, 0, true, false, L"", true},
        {"taken, other button", 7, 21003, 1, true, true, L"Oakhall", false},
    };
    OpenManager(LeagueManagerDialog_cl::eMode_Found);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        manager->SetNameApproved(c.before);
        // The message carries one result byte and no name, so the "Oakhall" in the box body comes
        // from the text typed in the window.
        manager->SetTypedName(L"Oakhall");
        Clean();
        Deliver(Raw(33, {c.result}));
        EXPECT_EQ(CurrentBox(), c.box);
        EXPECT_EQ(LastBoxBody(), L"Oakhall|{1}");
        EXPECT_EQ(manager->GetTypedName(), L"Oakhall");  // nothing before the answer
        EXPECT_TRUE(uitest::AnswerBox(c.box, c.button));
        EXPECT_EQ(manager->IsNameApproved(), c.approved);
        EXPECT_EQ(manager->GetTypedName(), c.typedAfter);
        EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, movie, "ClearInputText").size(), c.cleared ? 1u : 0u);
        EXPECT_TRUE(Sent().empty());
    }
}

// ---- The own application -----------------------------------------------------------------

TEST_F(LeagueAnswersTest, TheApplicationAnswerMarksTheListedLeagueOrShowsItsBox) {
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // League 11 is filed as a known league beforehand; the answer can mark only a league the
    // manager lists, which the case with id 99 checks.
    STLeagueInfo listed;
    listed.leagueId = 11;
    listed.leagueName = L"A3";
    listed.leagueLevel = 3;
    leagues.UpdateOtherLeague(listed);
    panel->Toggle(kList, nullptr);
    ASSERT_TRUE(list->IsOpen());

    struct Case {
        const char* label;
        std::uint32_t leagueId;
        std::uint32_t result;
        std::optional<std::uint64_t> seconds;  // behind the record for 57025
        int box;                               // 0: none
        std::wstring body;
        bool applied;
    };
    // The wait is shown in whole hours, rounded down: 5400 / 3600 gives 1 and 10800 / 3600 gives
    // 3. A wait of 0 or a missing wait shows no box. The accepted case stands last because its
    // mark stays in the manager and would spoil the `applied` checks of the cases before it.
    const std::vector<Case> cases = {
        {"wait of 5,400 s", 11, 57025, 5400, 57025, L"1|{1}", false},
        {"wait of 0 s", 11, 57025, 0, 0, L"", false},
        {"wait of 10,800 s", 11, 57025, 10800, 57025, L"3|{1}", false},
        {"wait without its seconds", 11, 57025, std::nullopt, 0, L"", false},
        {"refused", 11, 21040, std::nullopt, 21040, L"{0}|{1}", false},
        {"unlisted league", 99, 0, std::nullopt, 0, L"", false},
        {"accepted", 11, 0, std::nullopt, 0, L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Clean();
        STLeagueApplicant answer;
        answer.leagueId = c.leagueId;
        answer.characterId = kMe;
        answer.name = L"Own";
        // The third value of the record carries the result: 0 for accepted, otherwise a box id.
        answer.values[2] = c.result;
        XPacket message = Message(35, answer);
        // The eight bytes of the wait follow the record itself, so they are appended only for
        // cases that have them.
        if (c.seconds) message.Write<std::uint64_t>(*c.seconds);
        Deliver(message);
        EXPECT_EQ(CurrentBox(), c.box ? c.box : MessageBoxDialog_cl::kNoBox);
        if (c.box) EXPECT_EQ(LastBoxBody(), c.body);
        EXPECT_EQ(leagues.IsAppliedLeague(c.leagueId), c.applied);
        EXPECT_FALSE(leagues.IsAppliedLeague(99));
        // Acceptance sends the one listed row again with its apply flag off; the other cases send
        // no row.
        EXPECT_EQ(ApplyFlags(), c.applied ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

// ---- The hand-over ----------------------------------------------------------------------------

TEST_F(LeagueAnswersTest, TheHandOverNoticeMovesTheMasterByName) {
    // Id 8 is added before id 3 although both are called "Ash", so taking the first one added and
    // taking the lowest id give different results.
    JoinLeague({Member(8, L"Ash", 1), Member(3, L"Ash", 2), Member(12, L"Birch", 0)});
    STLeagueDelegate answer;
    answer.firstName = L"Ash";   // the new master
    answer.secondName = L"Own";  // the old one
    // A last value other than 0 is an error: it is logged with its number and the master stays.
    answer.lastValue = 5;
    Deliver(Message(10, answer));
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    EXPECT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_LEAGUE_DELEGATE_RES delegate error(5)").size(), 1u);
    EXPECT_TRUE(leagues.IsMaster(kMe));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(CurrentBox(), MessageBoxDialog_cl::kNoBox);

    Clean();
    answer.lastValue = 0;
    Deliver(Message(10, answer));
    // The lower id of the two of that name takes the lead.
    EXPECT_TRUE(leagues.IsMaster(3));
    EXPECT_EQ(leagues.GetMyLeagueInfo()->masterName, L"Ash");
    EXPECT_EQ(leagues.FindMember(3)->position, kLeagueMasterGrade);
    EXPECT_EQ(leagues.FindMember(8)->position, 1);
    // The old master drops to position 0, while the other "Ash" (8) keeps position 1.
    EXPECT_EQ(leagues.FindMember(kMe)->position, 0);
    ASSERT_EQ(Lines().size(), 1u);
    // The text names the old master first, the reverse of the record, where the new master is
    // `firstName`.
    EXPECT_EQ(std::get<2>(Lines()[0]), L"Own handed Ash");
    EXPECT_EQ(CurrentBox(), MessageBoxDialog_cl::kNoBox);
}

TEST_F(LeagueAnswersTest, TheHandOverAnswerShowsItsBoxAndClosesTheManagementWindow) {
    JoinLeague({Member(8, L"Ash", 1)});
    struct Case {
        std::uint32_t result;
        int box;
        std::wstring body;
        int logLines;
    };
    // Result 0 shows box 21013 with both names. Any other result used here is the box id itself,
    // shown without arguments and logged, so 21026 leaves "{0}|{1}" unfilled.
    for (const Case& c : {Case{0, 21013, L"Own|Ash", 0}, Case{21026, 21026, L"{0}|{1}", 1}}) {
        SCOPED_TRACE(c.result);
        // The answer of the first round closed the window, so it is opened again for the second.
        OpenManager(LeagueManagerDialog_cl::eMode_Entrust);
        Clean();
        STLeagueDelegate answer;
        answer.firstName = L"Ash";
        answer.secondName = L"Own";
        answer.lastValue = c.result;
        Deliver(Message(73, answer));
        EXPECT_EQ(CurrentBox(), c.box);
        EXPECT_EQ(LastBoxBody(), c.body);
        // Unlike founding and dissolving, this closes the window at once, before its box is
        // answered, and does so on refusal too.
        EXPECT_FALSE(manager->IsOpen());
        EXPECT_EQ(static_cast<int>(uitest::LogLinesWith("delegate error(21026)").size()), c.logLines);
        // This answer leaves the members to the notice.
        EXPECT_TRUE(CLeagueManager::GetInstance().IsMaster(kMe));
    }
}

}  // namespace
}  // namespace leagueanswerstest

}  // namespace league_answers_test
