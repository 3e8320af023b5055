// The own league's state as the league manager keeps it and as the league
// answers of membership, administration and progression change it, on a
// set server clock: the fund's bounds, the board-write wait, authority and
// positions, applicants, board ages, history lines, the invitation and its
// box, members coming online, leaving and changing position, the
// information update, the league marks on name plates, the league's name
// and the raid's week. What is observed: the manager's state, the chat
// lines, the message boxes, the requests the server gets (their bytes), the
// map icons and the log lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_LEAGUE_MARK.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MESSAGENOTIFYER.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace league_state_answers_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;
using Lines = std::vector<std::tuple<int, int, std::wstring>>;

// The id that marks a record as the own character's. The local player gets it in SetUp, and the
// invitation, board-wait and name-plate cases use it to tell "mine" from "another's".
constexpr std::uint32_t kMe = 5;
constexpr std::uint32_t kLeagueId = 44;
// The set server time, in seconds. Cases write times as an offset from it, so kNow - 86400 is
// exactly a day ago whatever the real clock says.
constexpr std::int64_t kNow = 1'800'000'000;
// The box ids the cases can raise. SetUp loads a popup row for each and CloseBoxes takes down
// exactly these, so a case that raises a new box has to add its id here, or the box has no row and
// outlives Clean.
const std::vector<int> kBoxes = {21020, 21021, 21033, 57000, 57001, 57022, 57024, 57025, 58603, 511};

// A record with just the fields the cases compare. The join time, level and zone stay at their
// defaults until a case sets them.
LeagueMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint8_t position, bool online = true) {
    LeagueMemberInfo member;
    member.characterId = id;
    member.name = name;
    member.position = position;
    member.online = online ? 1 : 0;
    return member;
}

// Packs a record into a packet of group 34 with the program's own codec, so a test packet has the
// layout the handlers read. The check is an EXPECT because the function returns a value, and a
// fatal assertion compiles only in a void function.
template <class Body>
XPacket Message(std::uint8_t sub, const Body& body) {
    XPacket m(34, sub);
    EXPECT_TRUE(Wire::WriteRecord(m, body));
    return m;
}
// For the answers that carry no fields, such as 15, 91 and 92: the sub id alone is the message.
XPacket Empty(std::uint8_t sub) { return XPacket(34, sub); }

// The map's icons as the registry reaches them.
struct RecordedMapIcons : IRegistryMapIcons {
    // Records the category, so a case can tell "cleared once" from "not cleared" without a real
    // map.
    void ClearMapIconCategory(int category) override { cleared.push_back(category); }
    void AddObjectMapIcon(VEventObject*) override {}
    void RemoveObjectMapIcon(std::uint32_t id) override { removed.push_back(id); }
    std::vector<int> cleared;
    std::vector<std::uint32_t> removed;
};

// The friend list the options ask: character 77 is a friend.
struct OneFriend : IOptionFriends {
    // Fixed to no, so a friend can be recognised by id alone; a name never lets an invitation
    // through.
    bool IsFriendName(const wchar_t*) const override { return false; }
    bool IsFriend(int characterId) const override { return characterId == 77; }
};

// Brings up a loopback server, the manager, the tables and the in-game panel for a case, and holds
// the helpers that act and observe. The members are public because the cases are free lambdas that
// get the fixture by reference.
class LeagueStateTest : public uitest::UIManagerTest {
public:
    // The server must listen before the parser's socket connects to it, and the base SetUp has to
    // come first. The clock is reset, so a case starts without a server time until it calls
    // SetClock.
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        CLeagueManager::GetInstance().Init();
        CGameServerTimeManager::GetInstance().Reset();
        // Short texts whose placeholders show in the result which argument went where: "{0} is
        // {1}" with Bea and Scout reads "Bea is Scout". Ids without a row here are used on purpose
        // by cases that expect an empty text.
        std::vector<TB_UI_STRING> texts = {
            uitest::TextRow(11, L"Title"),          uitest::TextRow(10, L"OK"),
            uitest::TextRow(22010, L"No"),          uitest::TextRow(28001, L"{0}|{1}"),
            uitest::TextRow(8409, L"{0} online"),   uitest::TextRow(28056, L"{0} gave {1}"),
            uitest::TextRow(28060, L"named {0}"),   uitest::TextRow(28061, L"{0} renamed {1}"),
            uitest::TextRow(28062, L"{0} is {1}"),  uitest::TextRow(28063, L"{0} dismissed"),
            uitest::TextRow(28066, L"rights {0}"),  uitest::TextRow(28071, L"read the notice"),
            uitest::TextRow(28072, L"new notice"),  uitest::TextRow(28107, L"{0} welcomes you"),
            uitest::TextRow(28108, L"{0} joined {1}"), uitest::TextRow(28114, L"{0} left"),
            uitest::TextRow(28119, L"{0} went"),    uitest::TextRow(28120, L"out of {0}"),
            uitest::TextRow(28155, L"Seven"),       uitest::TextRow(28157, L"Four"),
            uitest::TextRow(28175, L"Master"),      uitest::TextRow(28190, L"Member"),
            uitest::TextRow(38111, L"{0} cleared {1} in {2}"), uitest::TextRow(9301, L"Crypt"),
            uitest::TextRow(57038, L"{0} is busy")};
        // The rows above are grouped for reading, not in key order (11 stands before 10), so they
        // are sorted by key before they are loaded.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 11;
            // Every box shares the body "{0}|{1}", so a body reveals both arguments. One that was
            // not supplied stays visible as its placeholder: a box given just the name "Taken"
            // reads "Taken|{1}".
            row.bodyTextId = 28001;
            row.buttonCount = 2;
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 22010;
            // The two invitation boxes get a time of 30, the others 0. CloseBoxes therefore has
            // timed entries to drop as well as open boxes.
            row.time = id == 21020 || id == 511 ? 30 : 0;
            popups.push_back(row);
        }
        std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Keyed 3 to match the level of the guild that OwnLeague builds.
        TB_LEAGUE_INFO level{};
        level.key = 3;
        level.level = 3;
        level.memberLimit = 20;
        level.inventorySlots = 96;
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({level});
        // One symbol (key 2) and one background (key 3, kind 1). A league mark packs both keys:
        // 196610 is 0x00030002, so its low half picks the symbol 2 and its high half the
        // background 3.
        TB_LEAGUE_MARK symbol{};
        symbol.key = 2;
        symbol.imageName = L"Icon/symbol_02";
        TB_LEAGUE_MARK background{};
        background.key = 3;
        background.kind = 1;
        background.imageName = L"Icon/back_03";
        qmtest::LoadTableRows<TB_LEAGUE_MARK>({symbol, background});
        // The one maze with a name. The history case refers to 9999 instead, to get a line for a
        // maze that has no row.
        TB_MAZE_INFO maze{};
        maze.key = 3001;
        maze.nameTextId = 9301;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        // Alarm 14 takes its words from text 8409, "{0} online", which is why the alarm and the
        // chat line of a member coming online read the same.
        TB_MESSAGENOTIFYER notifier{};
        notifier.key = 14;
        notifier.messageTextId = 8409;
        qmtest::LoadTableRows<TB_MESSAGENOTIFYER>({notifier});

        me.emplace();
        (*me)->SetID(kMe);
        (*me)->SetNameW(L"Own");
        // The registries hold plain pointers to objects this fixture owns. The former pointers are
        // kept and put back in TearDown, because the fixture's own objects die with the test.
        savedIcons = GetObjectMngNeighbours().mapIcons;
        GetObjectMngNeighbours().mapIcons = &icons;
        savedFriends = GetOptionNeighbours().friends;
        GetOptionNeighbours().friends = &friends;
        // Start from known option values: with 0 here, invitations are not held to friends. The
        // case about refusals sets it to 1 itself.
        COptionManager::GetInstance().m_Game.leagueInviteRecv = 0;
        COptionManager::GetInstance().m_Game.loginAlarmLeagueMember = 0;
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        // The panel is made current before its container movie is fetched and told that it loaded.
        // The chat dialog is checked after that event, since the chat lines are one of the main
        // things observed.
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        ASSERT_NE(Chat(), nullptr);
        window = panel->GetDialogAs<LeagueInfoDialog_cl>(LeagueInfoDialog_cl::kWindowIndex);
        inventory = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(inventory, nullptr);
        // Drops whatever the setup itself journalled, logged or sent, so that a case counts from
        // zero.
        Clean();
    }
    // Undoes SetUp while the interface still exists: boxes first, then the singletons and borrowed
    // pointers, then the tables, the player, the socket and the server. The base TearDown comes
    // last because the earlier steps still use what it removes.
    void TearDown() override {
        CloseBoxes();
        CLeagueManager::GetInstance().Release();
        CGameServerTimeManager::GetInstance().Reset();
        CGeneralMessageAlarmManager::GetInstance().ClearAll();
        GetObjectMngNeighbours().mapIcons = savedIcons;
        GetOptionNeighbours().friends = savedFriends;
        COptionManager::GetInstance().m_Game.leagueInviteRecv = -1;
        COptionManager::GetInstance().m_Game.loginAlarmLeagueMember = -1;
        // The tables are shared by the whole process, so they are emptied to keep these rows from
        // reaching the next test.
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({});
        qmtest::LoadTableRows<TB_LEAGUE_MARK>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_MESSAGENOTIFYER>({});
        me.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }

    // ---- Steps
    void Deliver(const XPacket& built, std::size_t cut = static_cast<std::size_t>(-1)) {
        nettest::Bytes frame = nettest::Serialized(built);
        if (cut != static_cast<std::size_t>(-1)) {
            const nettest::Bytes fields = nettest::Fields(built);
            frame = nettest::FrameWithFields(nettest::Bytes(fields.begin(), fields.begin() + cut), built.GetMainCmd(),
                                             built.GetSubCmd());
        }
        // The view reads from the frame's bytes, so frame has to live until the handler returns.
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        // A fatal failure here leaves Deliver alone; the case goes on after the call.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // Sets the time together with the flag that marks it valid. Time does not run by itself
    // afterwards: a case moves it by calling this again.
    static void SetClock(std::int64_t now) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = true;
        clock.m_i64ServerTime = now;
    }
    static CLeagueManager& Leagues() { return CLeagueManager::GetInstance(); }
    // The own guild "Oakhall" (44) of master 9 "Ash"; the own character at
    // position 1 ("Scout"), "Bea" (12) at 4, "Cid" (13) offline at 0.
    static STLeagueInfo OwnLeague() {
        STLeagueInfo info;
        info.leagueId = kLeagueId;
        info.leagueName = L"Oakhall";
        info.leagueLevel = 3;
        info.masterId = 9;
        info.masterName = L"Ash";
        info.positionName1 = L"Scout";
        info.positionName2 = L"Herald";
        info.notice = L"Gather at dusk";
        // The rights the authority cases rely on: position 1 has bit 0x01 alone, position 4 has
        // 0x02 and 0x04 together (0x06), and the other positions are left at their default.
        info.authorityBits[1] = 0x01;
        info.authorityBits[4] = 0x06;
        return info;
    }
    // The record goes in before its members. It leaves four members, the number that the
    // unknown-member case later expects to find unchanged.
    static void JoinLeague() {
        Leagues().SetMyLeagueInfo(OwnLeague());
        for (const LeagueMemberInfo& m : {Member(9, L"Ash", kLeagueMasterGrade), Member(kMe, L"Own", 1),
                                          Member(12, L"Bea", 4), Member(13, L"Cid", 0, false)})
            Leagues().AddMember(m);
    }
    // The two load events hand the dialog its clips before it is opened. It is opened just when it
    // is not open yet, so a second call does no harm to an open window. As in Deliver, a failed
    // assertion ends this helper and not the case.
    void OpenWindow() {
        SCOPED_TRACE("OpenWindow");
        Fire(movie, "onLoadLeagueWindow", {UiMovie::AddClip(root, "LeagueWindowClip")});
        Fire(movie, "onLoadLeagueMasterPopup", {UiMovie::AddClip(root, "LeagueMasterClip")});
        if (!window->IsOpen()) window->Open(nullptr);
        ASSERT_TRUE(window->IsOpen());
    }

    // ---- Observations
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static bool BoxOpen(int id) { return Box() && Box()->IsMessageBoxOpen(id); }
    // Removes the timed entry as well as the box for each id, because a box with a time is held in
    // both places. Ids that are not open are passed over.
    static void CloseBoxes() {
        if (MessageBoxDialog_cl* box = Box()) {
            for (int id : kBoxes) {
                box->RemoveTimedEntry(id);
                box->RemoveIfOpen(id);
            }
        }
    }
    // The body of the box shown last ("{0}|{1}").
    static std::wstring LastBoxBody() {
        const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
        return opened.empty() ? std::wstring() : opened.back().Arg(1).GetStringW();
    }
    static ChattingDialog_cl* Chat() { return FindInGameDialog<ChattingDialog_cl>(); }
    // Flattens the chat to (type, channel, text), so one comparison covers the number of lines,
    // their order and where each was written.
    static Lines ChatLines() {
        Lines out;
        for (const auto& line : Chat()->GetLines()) out.emplace_back(line.type, line.channel, line.text);
        return out;
    }
    // The requests of group 34 the server got since the last Clean, as
    // (sub, fields).
    std::vector<std::pair<int, nettest::Bytes>> Requests(std::size_t expected) {
        if (expected > 0) EXPECT_TRUE(server.WaitForFrames(expected, 5000));
        else EXPECT_FALSE(server.WaitForFrames(1, 200));
        std::vector<std::pair<int, nettest::Bytes>> out;
        for (const qmloop::ReceivedFrame& frame : server.GetFrames())
            if (frame.Main() == 34) out.emplace_back(frame.Sub(), nettest::Bytes(frame.body.begin() + 2, frame.body.end()));
        return out;
    }
    template <class Body>
    static nettest::Bytes FieldsOf(std::uint8_t sub, const Body& body) {
        return nettest::Fields(Message(sub, body));
    }
    // Counts lines that contain the part, not equal ones, so a case can leave out a changing tail
    // such as a time. The history is counted from the last Clean.
    static int LogCount(const std::string& part) {
        int n = 0;
        for (const std::string& line : CDebugLog::GetHistory())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    // A rebuild of the board starts by clearing the list, so the number of clear calls is the
    // number of rebuilds.
    int BoardRebuilds() const {
        return static_cast<int>(UiMovie::Find(EntryKind::Invoke, movie, "SetBoardListClear").size());
    }
    // Separates one step from the next: journal, sent requests, received frames, boxes, chat, log
    // and icons all start empty. It leaves the manager's state, the options and the clock alone,
    // so guild and members carry over.
    void Clean() {
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
        CloseBoxes();
        if (ChattingDialog_cl* chat = Chat()) chat->ClearLines();
        CDebugLog::ClearAll();
        icons.cleared.clear();
        icons.removed.clear();
    }

    qmloop::LoopbackServer server;
    // Optional so that the player is made in SetUp, after the base has prepared its part, and can
    // be dropped in TearDown before the server stops.
    std::optional<qmtest::ScopedLocalPlayer> me;
    // Serves as the object the receive handlers are called on.
    PlayScene scene;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    LeagueInfoDialog_cl* window = nullptr;
    LeagueInventoryDialog_cl* inventory = nullptr;
    RecordedMapIcons icons;
    OneFriend friends;
    IRegistryMapIcons* savedIcons = nullptr;
    IOptionFriends* savedFriends = nullptr;
};

// One row of a case table. The name becomes part of the test's name, so it must be made of
// letters, digits and underscores and be unique within its table.
struct StateCase {
    const char* name;
    std::function<void(LeagueStateTest&)> run;
};
std::string CaseName(const testing::TestParamInfo<StateCase>& info) { return info.param.name; }

class LeagueStateCases : public LeagueStateTest, public testing::WithParamInterface<StateCase> {};
// The one test body behind the three tables. An ASSERT inside a case returns from its lambda,
// which ends the case because nothing follows the call.
TEST_P(LeagueStateCases, AsTheCaseSays) { GetParam().run(*this); }

// ---- The manager --------------------------------------------------------------------

STLeagueInfo WithFund(std::uint64_t fund) {
    STLeagueInfo info = LeagueStateTest::OwnLeague();
    info.fund = fund;
    return info;
}

// Cases that call the manager directly. The exception is the history limit, which feeds its
// records through the packet handler.
const StateCase kManagerCases[] = {
    {"FundsAreKeptWithinTheirBounds",
     [](LeagueStateTest& t) {
         // One above the upper bound of 999,999,999 is cut to the bound.
         t.Leagues().SetMyLeagueInfo(WithFund(1'000'000'000));
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->fund, 999'999'999u);
         // Taken as signed, this value is negative, so it falls to the lower bound 0 and not to
         // the upper one.
         t.Leagues().SetMyLeagueInfo(WithFund(0x8000'0000'0000'0005ull));  // the sign bit set
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->fund, 0u);
         // A value just inside the bound passes unchanged, which shows that the bound is not
         // applied to ordinary funds.
         t.Leagues().SetMyLeagueInfo(WithFund(999'999'998));
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->fund, 999'999'998u);
         const std::uint32_t none[kLeagueSkills] = {};
         t.Leagues().ResetLeagueSkills(none, 1'500'000'000, 3);  // a reset's fund is stored as sent
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->fund, 1'500'000'000u);
     }},
    {"TheOwnRecordStartsTheBoardWait",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         LeagueMemberInfo own = Member(kMe, L"Own", 1);
         // No server time: the full wait.
         own.joinTime = static_cast<std::uint64_t>(kNow - 600);
         t.Leagues().UpdateMember(own);
         EXPECT_EQ(t.Leagues().GetBoardWaitTime(), 1800);
         t.SetClock(kNow);
         t.Leagues().UpdateMember(own);
         EXPECT_EQ(t.Leagues().GetBoardWaitTime(), 1200);
         // It counts down by the accumulated seconds.
         t.Leagues().Update(0.6f);
         EXPECT_EQ(t.Leagues().GetBoardWaitTime(), 1200);
         t.Leagues().Update(0.6f);
         EXPECT_EQ(t.Leagues().GetBoardWaitTime(), 1199);
         // 2400 seconds is past the wait, so the result stops at 0 and does not become -600.
         own.joinTime = static_cast<std::uint64_t>(kNow - 2400);
         t.Leagues().UpdateMember(own);
         EXPECT_EQ(t.Leagues().GetBoardWaitTime(), 0);
         // Another member's record leaves it.
         own.joinTime = static_cast<std::uint64_t>(kNow);
         t.Leagues().UpdateMember(own);
         EXPECT_EQ(t.Leagues().GetBoardWaitTime(), 1800);
         LeagueMemberInfo other = Member(12, L"Bea", 4);
         // Taken for the own record, this join time would leave 100 seconds. The wait staying at
         // 1800 proves that the id is compared.
         other.joinTime = static_cast<std::uint64_t>(kNow - 1700);
         t.Leagues().UpdateMember(other);
         EXPECT_EQ(t.Leagues().GetBoardWaitTime(), 1800);
     }},
    {"AuthorityAndPositions",
     [](LeagueStateTest& t) {
         EXPECT_FALSE(t.Leagues().HasAuthority(9, 0x01));  // outside a league
         t.JoinLeague();
         // The master passes for every one of the 32 bits, with no bits set for him in the record.
         // The loop ends when the shift pushes the bit out and leaves 0.
         for (std::uint32_t bit = 1; bit != 0; bit <<= 1) EXPECT_TRUE(t.Leagues().HasAuthority(9, bit)) << bit;
         EXPECT_FALSE(t.Leagues().HasAuthority(400, 0x01));  // not a member
         EXPECT_TRUE(t.Leagues().HasAuthority(kMe, 0x01));
         EXPECT_FALSE(t.Leagues().HasAuthority(kMe, 0x02));
         std::wstring name;
         // 100 names the master's position, which lies outside the numbered ones and takes its
         // name from the texts. Position 8 has no name in the record and no text loaded, so it
         // comes out empty.
         t.Leagues().GetPositionName(100, name);
         EXPECT_EQ(name, L"Master");
         t.Leagues().GetPositionName(8, name);
         EXPECT_EQ(name, L"");
         t.Leagues().GetPositionName(2, name);
         EXPECT_EQ(name, L"Herald");
         // The rights by index: none outside 0 to 8.
         EXPECT_TRUE(t.Leagues().HasPositionRight(4, 0x04));
         EXPECT_FALSE(t.Leagues().HasPositionRight(9, 0x04));
         EXPECT_EQ(t.Leagues().GetPositionRights(4), 0x06u);
         // The lookup by index knows nothing of the master: his position 100 gives no rights here,
         // although HasAuthority grants him everything. Code that asks about a person has to use
         // HasAuthority.
         EXPECT_EQ(t.Leagues().GetPositionRights(100), 0u);
         EXPECT_EQ(t.Leagues().GetPositionRightsEx(0xFFFFFFFFu), 0u);
         STLeagueInfo only2 = LeagueStateTest::OwnLeague();
         // Leaves a gap in the guild's own names: position 1 is empty while position 2 is still
         // "Herald".
         only2.positionName1.clear();
         t.Leagues().SetMyLeagueInfo(only2);
         EXPECT_EQ(t.Leagues().GetPositionCount(), 6);
     }},
    {"AnApplicantOfADayIsDroppedAndExpiresInTheFrame",
     [](LeagueStateTest& t) {
         t.SetClock(kNow);
         t.JoinLeague();
         STLeagueApplicant old;
         old.characterId = 30;
         // An application lives for less than a day. At exactly 86400 seconds it is refused on
         // arrival; at 86399 it is still taken.
         old.applicationTime = static_cast<std::uint64_t>(kNow - 86400);
         EXPECT_FALSE(t.Leagues().AddApplicant(old));
         EXPECT_EQ(t.Leagues().FindApplicant(30), nullptr);
         STLeagueApplicant young = old;
         young.characterId = 31;
         young.applicationTime = static_cast<std::uint64_t>(kNow - 86399);
         EXPECT_TRUE(t.Leagues().AddApplicant(young));
         // The frame passes no time at all: expiry follows the server clock, not the frame's
         // seconds. One second on the clock is enough to bring the age from 86399 to 86400.
         t.Leagues().Update(0.0f);
         EXPECT_NE(t.Leagues().FindApplicant(31), nullptr);
         t.SetClock(kNow + 1);  // exactly a day old now
         t.Leagues().Update(0.0f);
         EXPECT_EQ(t.Leagues().FindApplicant(31), nullptr);
     }},
    {"BoardAgesAskForOneRebuildWhileAValueDiffers",
     [](LeagueStateTest& t) {
         // The age is the whole count of its largest unit: 2 hours 5 minutes gives 2 and three
         // days give 3. Anything under a minute still gives 1, so 0 never appears as an age and
         // can stand for "not shown yet".
         EXPECT_EQ(CLeagueManager::BoardAgeValue(kNow, kNow - 90), 1u);
         EXPECT_EQ(CLeagueManager::BoardAgeValue(kNow, kNow - (2 * 3600 + 5 * 60)), 2u);
         EXPECT_EQ(CLeagueManager::BoardAgeValue(kNow, kNow - 3 * 86400), 3u);
         EXPECT_EQ(CLeagueManager::BoardAgeValue(kNow, kNow - 10), 1u);  // at least 1
         t.SetClock(kNow);
         t.JoinLeague();
         for (std::uint32_t id : {1u, 2u, 3u}) {
             STLeagueBoardPost post;
             post.postId = id;
             // Ages chosen so that each post's value equals its id: 90 seconds gives 1, 2 hours 5
             // minutes gives 2, three days give 3.
             post.value64 = static_cast<std::uint64_t>(kNow - (id == 1 ? 90 : id == 2 ? 2 * 3600 + 300 : 3 * 86400));
             t.Leagues().UpdateBoardPost(post);
         }
         // Closed window: nothing asked.
         t.Leagues().Update(0.0f);
         EXPECT_EQ(t.BoardRebuilds(), 0);
         for (const auto& [id, post] : t.Leagues().GetBoardPosts()) EXPECT_EQ(post.value, 0u);
         t.OpenWindow();  // its board shows the posts and keeps their values
         t.Clean();
         t.Leagues().Update(0.0f);
         EXPECT_EQ(t.BoardRebuilds(), 0);
         // A value that differs (the post shown a frame earlier) asks once.
         for (auto& [id, post] : t.Leagues().GetBoardPosts()) post.value = 0;
         t.Leagues().Update(0.0f);
         EXPECT_EQ(t.BoardRebuilds(), 1);
         std::vector<std::uint32_t> shown;
         for (const auto& [id, post] : t.Leagues().GetBoardPosts()) shown.push_back(post.value);
         EXPECT_EQ(shown, (std::vector<std::uint32_t>{1, 2, 3}));
         t.Clean();
         t.Leagues().Update(0.0f);
         EXPECT_EQ(t.BoardRebuilds(), 0);
         // A post sent again keeps what it shows.
         STLeagueBoardPost again;
         again.postId = 2;
         again.text = L"edited";
         again.value64 = static_cast<std::uint64_t>(kNow - (2 * 3600 + 300));
         t.Leagues().UpdateBoardPost(again);
         // The repeated post arrived with value 0. Had it replaced the stored 2, the next frame
         // would have seen a difference and rebuilt the board for nothing.
         EXPECT_EQ(t.Leagues().GetBoardPosts().at(2).value, 2u);
         EXPECT_EQ(t.Leagues().GetBoardPosts().at(2).text, L"edited");
     }},
    {"HistoryComesOutNewestFirstWithTheKindsTexts",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         // Builds a record with both names filled for every kind, so a text shows which of them
         // its kind uses: kind 12 takes both, while kind 1 puts the guild's name in second place.
         auto record = [](std::uint8_t kind, std::int64_t time, std::uint32_t v1 = 0, std::uint32_t v2 = 0) {
             STLeagueHistory h;
             h.kind = kind;
             h.value64 = static_cast<std::uint64_t>(time);
             h.firstName = L"Bea";
             h.secondName = L"Cid";
             h.templateValues[0] = v1;
             h.templateValues[1] = v2;
             return h;
         };
         // Given out of time order, so the result proves the sort. Kind 4 reads its value as a
         // position (1 is "Scout"). Records whose item or skill has no row, and the unknown kind
         // 17, keep their place with an empty text and are not dropped.
         for (const STLeagueHistory& h :
              {record(2, 300), record(1, 500), record(6, 100, 6001, 2), record(7, 400, 6001, 2),
               record(9, 200, 77, 1), record(13, 600, 4, 9999), record(12, 700), record(4, 800, 1),
               record(17, 50)})
             t.Leagues().AddHistory(h);
         // The direct AddHistory calls are followed by an explicit sort. The packet handler does
         // this by itself, as the last progression case shows.
         t.Leagues().SortHistory();
         std::vector<std::pair<std::int64_t, std::wstring>> lines;
         for (const auto& line : t.Leagues().GetHistory()) lines.emplace_back(line.time, line.text);
         EXPECT_EQ(lines, (std::vector<std::pair<std::int64_t, std::wstring>>{
                              {800, L"Bea is Scout"},
                              {700, L"Bea gave Cid"},
                              {600, L"Bea cleared  in 4"},  // no maze row: still a line
                              {500, L"Bea joined Oakhall"},
                              {400, L""},  // no item row
                              {300, L"Bea left"},
                              {200, L""},  // no skill row
                              {100, L""},
                              {50, L""}}));  // an unknown kind
         t.Leagues().DeleteAllLeagueHIstory();
         EXPECT_TRUE(t.Leagues().GetHistory().empty());
         // The logged count is the number of lines before they were deleted.
         EXPECT_EQ(t.LogCount("DeleteAllLeagueHIstory history_count(9)"), 1);
     }},
    {"TheHistoryKeepsTheNewestLinesTheWindowShows",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         // A long-lived guild: 250 records, one answer each, in no order.
         const std::size_t kept = CLeagueManager::kMaxHistoryLines;
         for (std::int64_t i = 0; i < 250; ++i) {
             STLeagueHistory h;
             h.kind = 2;
             // 97 and 250 share no factor, so the times 1 to 250 come up once each but shuffled:
             // 1, 98, 195, 42 and so on. The newest records therefore arrive spread among old
             // ones.
             h.value64 = static_cast<std::uint64_t>((i * 97) % 250 + 1);
             h.firstName = L"Bea";
             t.Deliver(Message(72, h));
         }
         // A reference, so the checks after the late record read the manager's list as it is then
         // and not a copy.
         const auto& history = t.Leagues().GetHistory();
         ASSERT_EQ(history.size(), kept);
         EXPECT_EQ(history.front().time, 250);
         // The oldest line left when the newest ones are kept. If the limit were 100, the times
         // 151 to 250 would remain.
         EXPECT_EQ(history.back().time, static_cast<std::int64_t>(250 - kept + 1));
         EXPECT_EQ(history.front().text, L"Bea left");
         // An older record than any kept one is not kept.
         STLeagueHistory old;
         old.kind = 2;
         // Time 1 is older than the oldest kept line, so adding it changes neither the length nor
         // the last line.
         old.value64 = 1;
         t.Deliver(Message(72, old));
         EXPECT_EQ(history.size(), kept);
         EXPECT_EQ(history.back().time, static_cast<std::int64_t>(250 - kept + 1));
     }},
    {"OnePendingInvitationForTheOwnCharacter",
     [](LeagueStateTest& t) {
         // The third argument is the character invited. 6 is not the own id, so nothing becomes
         // pending.
         t.Leagues().SetInvitation(1, 77, 6, L"Maya", L"maya01", L"Loopers");  // another character
         EXPECT_FALSE(t.Leagues().GetInvitation().pending);
         t.Leagues().SetInvitation(1, 77, kMe, L"Maya", L"maya01", L"Loopers");
         // An invitation that waits is not replaced: the inviter stays 77, and the box and the
         // answer still belong to the first one.
         t.Leagues().SetInvitation(2, 78, kMe, L"Nora", L"nora", L"Others");  // a second one
         EXPECT_TRUE(t.Leagues().GetInvitation().pending);
         EXPECT_EQ(t.Leagues().GetInvitation().inviterId, 77u);
         // Setting an invitation opens nothing; the next frame does. The box shows "Maya", the
         // fourth argument, while "maya01" is kept for the reply.
         t.Leagues().Update(0.0f);
         EXPECT_TRUE(t.BoxOpen(21020));
         EXPECT_EQ(t.LastBoxBody(), L"Maya|Loopers");
         t.Leagues().Update(0.0f);  // shown once
         EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox").size(), 1u);
     }},
    {"TheInvitationAnswers",
     [](LeagueStateTest& t) {
         for (int button : {0, 1}) {
             SCOPED_TRACE(button);
             // The second pass needs an empty server and no open box. The invitation itself needs
             // no reset, because answering the first one ended it.
             t.Clean();
             t.Leagues().SetInvitation(7, 77, kMe, L"Maya", L"maya01", L"Loopers");
             t.Leagues().Update(0.0f);
             EXPECT_TRUE(uitest::AnswerBox(21020, button));
             EXPECT_FALSE(t.Leagues().GetInvitation().pending);
             const auto sent = t.Requests(1);
             ASSERT_EQ(sent.size(), 1u);
             // Button 0 accepts with request 20, which carries the guild's id 7. Button 1 refuses
             // with request 21, whose last value is 0 because the player refused and no error did.
             if (button == 0)
                 EXPECT_EQ(sent[0], (std::pair<int, nettest::Bytes>{20, t.FieldsOf(20, STLeagueInviteAccept{
                                                                                        {77, kMe}, L"maya01", {7, 0}})}));
             else
                 EXPECT_EQ(sent[0], (std::pair<int, nettest::Bytes>{
                                        21, t.FieldsOf(21, STLeagueInviteReject{L"maya01", {77, kMe, 0}})}));
         }
     }},
    {"TheNoticeReminderOncePerRun",
     [](LeagueStateTest& t) {
         // The reminder belongs to the first frame, whether or not there is a guild by then.
         // Joining later in the same run brings no line; Init makes it available again.
         t.Leagues().Update(0.0f);  // outside a league: the reminder is spent
         t.JoinLeague();
         t.Leagues().Update(0.0f);
         EXPECT_TRUE(t.ChatLines().empty());
         t.Leagues().Init();
         t.JoinLeague();
         t.Leagues().Update(0.0f);
         t.Leagues().Update(0.0f);
         EXPECT_EQ(t.ChatLines(), (Lines{{4, 2, L"read the notice"}}));
     }},
    {"AnUnknownSkillPairIsLogged",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         // No skill rows are loaded, so the pair (6, 9) finds none and is logged with both of its
         // numbers.
         t.Leagues().LearnLeagueSkill(6, 9);
         EXPECT_EQ(t.LogCount("LearnLeagueSkill error [6] [9] "), 1);
     }},
    {"TheRaidScoreOfAMember",
     [](LeagueStateTest& t) {
         STLeagueRaidInfo raid;
         STLeagueRaidEntry entry;
         entry.values[0] = kMe;
         // Only the low half counts as the score: 0x140 is 320, and the 1 above it is cut off.
         entry.value64 = 0x1'0000'0140ull;  // its low 32 bits
         raid.entries = {entry};
         t.Leagues().SetRaidInfo(raid);
         EXPECT_EQ(t.Leagues().GetRaidScore(kMe), -1);  // outside a league
         t.JoinLeague();
         // The same information is set again after joining, because the first call was made
         // without a guild to keep it for. Bea has no entry and gets -1, which tells "no score"
         // from a score of 0.
         t.Leagues().SetRaidInfo(raid);
         EXPECT_EQ(t.Leagues().GetRaidScore(kMe), 320);
         EXPECT_EQ(t.Leagues().GetRaidScore(12), -1);
     }},
};
// Each table is run under its own prefix, so a case is listed as
// Manager/LeagueStateCases.AsTheCaseSays/ followed by its name.
INSTANTIATE_TEST_SUITE_P(Manager, LeagueStateCases, testing::ValuesIn(kManagerCases), CaseName);

// ---- Membership and administration answers --------------------------------------------

STLeagueInvite Invitation(std::uint32_t inviter, std::uint32_t result = 0) {
    STLeagueInvite invite;
    invite.leagueName = L"Loopers";
    invite.firstName = L"maya01";
    invite.secondName = L"Maya";
    invite.values[0] = inviter;
    invite.values[1] = kMe;
    invite.values[2] = 7;
    invite.values[3] = result;
    return invite;
}

// The level 31 and the zone 3001 differ from a new record's defaults, so finding them in the
// member proves that the update was copied.
STLeagueMemberUpdate Update(std::uint32_t id, const wchar_t* name, bool online) {
    STLeagueMemberUpdate update;
    update.values[1] = id;
    update.bytes[0] = online ? 1 : 0;
    update.bytes[1] = 31;
    update.value16 = 3001;
    update.name = name;
    return update;
}

const StateCase kMembershipCases[] = {
    {"TheInformationOfTheSameLeagueKeepsTheInventory",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         // The first pass sends the id the guild already has, so the inventory's contents stay
         // valid. The second sends another id, and the contents of the former guild must not be
         // shown for it.
         for (std::uint32_t id : {kLeagueId, kLeagueId + 1}) {
             SCOPED_TRACE(id);
             t.inventory->MarkContentsValid();
             auto answer = std::make_unique<STLeagueInfoAnswer>();
             answer->info = LeagueStateTest::OwnLeague();
             answer->info.leagueId = id;
             answer->members = {Member(9, L"Ash", kLeagueMasterGrade), Member(kMe, L"Own", 1)};
             t.Deliver(Message(7, *answer));
             EXPECT_EQ(t.inventory->IsContentsValid(), id == kLeagueId);
             EXPECT_EQ(t.Leagues().GetLeagueId(), id);
             // The answer replaces the member list and does not add to it: four members before,
             // two after.
             EXPECT_EQ(t.Leagues().GetMembers().size(), 2u);
         }
     }},
    {"InvitationsRefusedByTheOptionOrABusyBox",
     [](LeagueStateTest& t) {
         // From here on invitations are taken from friends alone. 88 is no friend, so the refusal
         // goes out at once with 0 as its reason and the player sees no box.
         COptionManager::GetInstance().m_Game.leagueInviteRecv = 1;
         t.Deliver(Message(19, Invitation(88)));  // not a friend
         EXPECT_EQ(t.Requests(1), (std::vector<std::pair<int, nettest::Bytes>>{
                                      {21, t.FieldsOf(21, STLeagueInviteReject{L"maya01", {88, kMe, 0}})}}));
         EXPECT_FALSE(t.Leagues().GetInvitation().pending);
         t.Leagues().Update(0.0f);
         EXPECT_FALSE(t.BoxOpen(21020));
         t.Clean();
         // A friend while a party invitation is on screen.
         ASSERT_TRUE(t.Box()->ShowMessageBoxEx(511, nullptr, L"Rin", nullptr, 1, 0.0f, false));
         t.Deliver(Message(19, Invitation(77)));
         EXPECT_EQ(t.Requests(1), (std::vector<std::pair<int, nettest::Bytes>>{
                                      {21, t.FieldsOf(21, STLeagueInviteReject{L"maya01", {77, kMe, 57038}})}}));
         t.CloseBoxes();
         t.Clean();
         // A result: ignored, unanswered.
         t.Deliver(Message(19, Invitation(77, 3)));
         EXPECT_TRUE(t.Requests(0).empty());
         EXPECT_FALSE(t.Leagues().GetInvitation().pending);
         // A friend: the invitation waits for the frame's box.
         t.Deliver(Message(19, Invitation(77)));
         EXPECT_TRUE(t.Leagues().GetInvitation().pending);
         EXPECT_EQ(t.Leagues().GetInvitation().returnedName, L"maya01");
     }},
    {"AMemberComingOnlineIsToldOnce",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         CGeneralMessageAlarmManager::GetInstance().ClearAll();
         t.Deliver(Message(34, Update(13, L"Cid", true)));
         // Cid was offline when he joined the list, so the first update is a change and is told.
         // The second finds him online already and adds neither a line nor an alarm.
         t.Deliver(Message(34, Update(13, L"Cid", true)));
         EXPECT_EQ(t.ChatLines(), (Lines{{ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel,
                                          L"Cid online"}}));
         const auto& alarms = CGeneralMessageAlarmManager::GetInstance().GetAlarms();
         ASSERT_EQ(alarms.size(), 1u);
         EXPECT_EQ(alarms[0]->type, 14);
         EXPECT_EQ(alarms[0]->message, L"Cid online");
         const LeagueMemberInfo* cid = t.Leagues().FindMember(13);
         ASSERT_NE(cid, nullptr);
         EXPECT_EQ(cid->level, 31);
         EXPECT_EQ(cid->zoneId, 3001);
         // The master's new name is the record's master name.
         t.Deliver(Message(34, Update(9, L"Ashe", true)));
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->masterName, L"Ashe");
         EXPECT_TRUE(t.Requests(0).empty());
     }},
    {"UnknownMembersAskForTheInformationOnce",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         // The id as it travels, lowest byte first: 0x0190 is 400, which no member has.
         const std::uint8_t unknown[] = {0x90, 0x01, 0, 0};  // 400
         for (std::uint8_t sub : {9, 40}) {
             SCOPED_TRACE(sub);
             t.Clean();
             XPacket m(34, sub);
             for (std::uint8_t b : unknown) m.Write<std::uint8_t>(b);
             t.Deliver(m);
             // An unknown id means that the list is out of date, so request 7 with an empty body
             // asks for the whole information. No line or box appears, since there is no name to
             // put in it.
             EXPECT_EQ(t.Requests(1), (std::vector<std::pair<int, nettest::Bytes>>{{7, {}}}));
             EXPECT_TRUE(t.ChatLines().empty());
             EXPECT_FALSE(t.BoxOpen(21033));
             EXPECT_EQ(t.Leagues().GetMembers().size(), 4u);
         }
         t.Clean();
         t.Deliver(Message(34, Update(400, L"Zed", true)));
         EXPECT_EQ(t.Requests(1).size(), 1u);
     }},
    {"RightsAnswersNameTheChangedPositions",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         STLeagueAuthTable table;
         // Starts from the present rights, so that the positions changed below are the sole
         // differences the handler can find.
         for (int i = 0; i < kLeagueGrades; ++i) {
             table.authorityBits[i] = t.Leagues().GetMyLeagueInfo()->authorityBits[i];
             table.authorityValues[i] = t.Leagues().GetMyLeagueInfo()->authorityValues[i];
         }
         // Position 8 has no name, so its new rights are stored but not announced.
         table.authorityBits[8] = 0x10;
         t.Deliver(Message(53, table));
         EXPECT_TRUE(t.ChatLines().empty());
         EXPECT_EQ(t.Leagues().GetPositionRights(8), 0x10u);
         // A change counts in either array: position 1 gains a bit, position 4 a new value, and
         // both are named in one line. Position 4 has no name in the record and takes the text
         // "Four".
         table.authorityBits[1] = 0x03;
         table.authorityValues[4] = 2;
         t.Deliver(Message(53, table));
         EXPECT_EQ(t.ChatLines(), (Lines{{4, 2, L"rights [Scout,Four]"}}));
     }},
    {"WaitAndCreationBoxes",
     [](LeagueStateTest& t) {
         auto waitAnswer = [](std::uint64_t seconds) {
             XPacket m(34, 35);
             STLeagueApplicant answer;
             answer.values[2] = 57025;
             EXPECT_TRUE(Wire::WriteRecord(m, answer));
             // The seconds follow the record itself, so they are written by hand after it. The
             // third value of the record is the result and also the id of the box.
             m.Write<std::uint64_t>(seconds);
             return m;
         };
         t.Deliver(waitAnswer(0));
         EXPECT_FALSE(t.BoxOpen(57025));
         // 5400 seconds is an hour and a half and is shown as 1. With 0 seconds there is nothing
         // left to wait for, and no box opens although the result is the same.
         t.Deliver(waitAnswer(5400));
         EXPECT_TRUE(t.BoxOpen(57025));
         EXPECT_EQ(t.LastBoxBody(), L"1|{1}");
         // Whole days, rounded down but at least 1: three days and a second show 3, one day shows
         // 1, and five seconds show 1 as well.
         for (const auto& [seconds, shown] : {std::pair<std::uint64_t, const wchar_t*>{3 * 86400 + 1, L"3|{1}"},
                                              {86400, L"1|{1}"}, {5, L"1|{1}"}}) {
             t.Clean();
             XPacket m(34, 69);
             m.Write<std::uint64_t>(seconds);
             t.Deliver(m);
             EXPECT_TRUE(t.BoxOpen(57024));
             EXPECT_EQ(t.LastBoxBody(), shown);
         }
         t.Clean();
         XPacket none(34, 69);
         none.Write<std::uint64_t>(0);
         t.Deliver(none);
         EXPECT_FALSE(t.BoxOpen(57024));
     }},
    {"AClearedPositionNameRefreshesWithoutALine",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         t.OpenWindow();
         t.Clean();
         STLeaguePositionNames names;
         names.firstValue = 2;
         // The name is left empty, which takes "Herald" away. The chat stays silent because a line
         // such as "named {0}" would have no name to show.
         t.Deliver(Message(52, names));
         EXPECT_TRUE(t.ChatLines().empty());
         std::wstring name;
         t.Leagues().GetPositionName(2, name);
         EXPECT_EQ(name, L"");
         // The master popup's title names are sent again.
         EXPECT_EQ(UiMovie::Find(EntryKind::Invoke, t.movie, "SetLeagueMasterPopupTitleName").size(), 1u);
     }},
    {"OwnWithdrawalClearsTheMemberIconsExpulsionKeepsThem",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         XPacket withdrawn(34, 39);
         withdrawn.Write<std::uint64_t>(0);
         t.Deliver(withdrawn);
         EXPECT_FALSE(t.Leagues().IsLeagueMember());
         // The own withdrawal clears the whole category at once instead of removing icons member
         // by member.
         EXPECT_EQ(t.icons.cleared, std::vector<int>{2});
         t.Clean();
         t.JoinLeague();
         t.Deliver(Empty(15));
         EXPECT_FALSE(t.Leagues().IsLeagueMember());
         EXPECT_TRUE(t.icons.cleared.empty());
         // The line still names Oakhall although the record is gone by now, so the handler has to
         // take the name before it drops the guild.
         EXPECT_EQ(t.ChatLines(), (Lines{{4, 2, L"out of Oakhall"}}));
     }},
    {"LeagueMarksOnNamePlates",
     [](LeagueStateTest& t) {
         STLeagueInfoAlert alert;
         // 404 is no player in the registry: the alert is logged with the id and changes no plate.
         alert.values[0] = 404;
         alert.values[1] = kLeagueId;
         alert.thirdValue = 196610;
         alert.leagueName = L"Oakhall";
         t.Deliver(Message(68, alert));
         EXPECT_EQ(t.LogCount("receive_eSUB_CMD_LEAGUE_INFO_ALERT Player null(404)"), 1);
         // The same alert for the own character. No guild was joined in this case, so the plate is
         // filled from the alert alone; the pictures come from the rows of mark 196610, with
         // ".png" added.
         alert.values[0] = kMe;
         t.Deliver(Message(68, alert));
         int id = 0;
         std::wstring name, mark, background;
         (*t.me)->GetLeagueInfo(id, name, mark, background);
         EXPECT_EQ(id, static_cast<int>(kLeagueId));
         EXPECT_EQ(name, L"Oakhall");
         EXPECT_EQ(mark, L"Icon/symbol_02.png");
         EXPECT_EQ(background, L"Icon/back_03.png");
     }},
    {"PositionChangesAndLeavingMembers",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         // The fields are the member, the new position, a flag and the result. With the flag at 1
         // Bea is told as dismissed to position 0; with 0 Cid is told as given position 4.
         t.Deliver(Message(57, STIdAndFlag{12, 0, 1, 0}));
         t.Deliver(Message(57, STIdAndFlag{13, 4, 0, 0}));
         EXPECT_EQ(t.Leagues().FindMember(12)->position, 0);
         EXPECT_EQ(t.Leagues().FindMember(13)->position, 4);
         t.Deliver(Message(57, STIdAndFlag{13, 7, 0, 57000}));  // a refusal: its box only
         EXPECT_TRUE(t.BoxOpen(57000));
         EXPECT_EQ(t.Leagues().FindMember(13)->position, 4);
         // The first number is the result, 0 for success, and the second the member who left. This
         // is told in the chat, while the expulsion below opens a box, which is why "Bea went" is
         // the last chat line.
         t.Deliver(Message(65, STTwoU32{0, 12}));
         EXPECT_EQ(t.Leagues().FindMember(12), nullptr);
         XPacket kicked(34, 40);
         kicked.Write<std::uint32_t>(13);
         t.Deliver(kicked);
         EXPECT_EQ(t.Leagues().FindMember(13), nullptr);
         EXPECT_TRUE(t.BoxOpen(21033));
         EXPECT_EQ(t.LastBoxBody(), L"Cid|{1}");
         EXPECT_EQ(t.ChatLines(), (Lines{{4, 2, L"Bea dismissed"}, {4, 2, L"Cid is Four"}, {4, 2, L"Bea went"}}));
         EXPECT_TRUE(t.Requests(0).empty());
     }},
    {"TheInformationUpdateKeepsTheFundWithinBounds",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         STLeagueInfoUpdate update;
         update.values[0] = kLeagueId;
         // Twice the upper bound and more: the stored fund is cut to 999,999,999, yet the log
         // keeps the 2,000,000,000 that was sent.
         update.value64 = 2'000'000'000;
         update.value16 = 4;
         update.value = 196610;
         update.lastValue64 = 900;
         t.Deliver(Message(67, update));
         const STLeagueInfo* own = t.Leagues().GetMyLeagueInfo();
         EXPECT_EQ(own->fund, 999'999'999u);
         EXPECT_EQ(own->leagueMark, 196610u);
         EXPECT_EQ(own->experience, 900u);
         // Two refresh bits, 0x01 and 0x08, must both be set. Others may be set too, which is why
         // the value is masked first.
         EXPECT_EQ(t.window->GetRefreshBits() & 0x09u, 0x09u);
         EXPECT_EQ(t.LogCount("receive_eSUB_CMD_LEAGUE_INFO_UPDATE card(2,3), gold(2000000000), exp(900)"), 1);
     }},
    {"AnUnreadableBodyChangesNothing",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         // Cuts of 5, 6 and 3 bytes end inside the fields. Each handler must read the whole record
         // before it stores anything; the last one must not send an answer either.
         t.Deliver(Message(67, STLeagueInfoUpdate{}), 5);
         t.Deliver(Message(34, Update(13, L"Cid", true)), 6);
         t.Deliver(Message(19, Invitation(77)), 3);
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->memberCount, 0);
         EXPECT_EQ(t.Leagues().FindMember(13)->online, 0);
         EXPECT_FALSE(t.Leagues().GetInvitation().pending);
         EXPECT_TRUE(t.Requests(0).empty());
     }},
};
INSTANTIATE_TEST_SUITE_P(Membership, LeagueStateCases, testing::ValuesIn(kMembershipCases), CaseName);

// ---- Progression answers --------------------------------------------------------------

STLeagueBoardPost BoardAnswer(std::int64_t postTime, std::uint32_t result) {
    STLeagueBoardPost post;
    post.postId = 50;
    post.writerName = L"Own";
    post.text = L"hello";
    post.value64 = static_cast<std::uint64_t>(postTime);
    // On the way in this field carries the result, while in a stored post it holds the age that is
    // shown. The handler has to keep the two uses apart.
    post.value = result;
    return post;
}

XPacket BoardRes(std::int64_t postTime, std::uint32_t result, std::int64_t remaining) {
    XPacket m = Message(56, BoardAnswer(postTime, result));
    // The remaining seconds are not part of the record and follow it, so they are added after it
    // has been written.
    m.Write<std::int64_t>(remaining);
    return m;
}

const StateCase kProgressionCases[] = {
    {"TheBoardAnswerSetsTheWait",
     [](LeagueStateTest& t) {
         t.SetClock(kNow);
         t.JoinLeague();
         // An accepted post starts the wait from its own time: 1800 seconds ago leaves 0, 10
         // seconds ago leaves 1790.
         t.Deliver(BoardRes(kNow - 1800, 0, 0));
         EXPECT_EQ(t.Leagues().GetBoardWaitTime(), 0);
         ASSERT_NE(t.Leagues().GetBoardPosts().count(50), 0u);
         t.Deliver(BoardRes(kNow - 10, 0, 0));
         EXPECT_EQ(t.Leagues().GetBoardWaitTime(), 1790);
         for (const auto& [remaining, shown] :
              {std::pair<std::int64_t, const wchar_t*>{59, L"1|{1}"}, {125, L"2|{1}"}}) {
             t.Clean();
             t.Deliver(BoardRes(kNow, 57022, remaining));
             EXPECT_TRUE(t.BoxOpen(57022));
             EXPECT_EQ(t.LastBoxBody(), shown);
         }
         t.Clean();
         t.Deliver(BoardRes(kNow, 57022, 0));
         EXPECT_FALSE(t.BoxOpen(57022));
     }},
    {"ALevelUpWithoutSkillLevelsLearnsNothingAndStoresTheZeros",
     [](LeagueStateTest& t) {
         STLeagueInfo info = LeagueStateTest::OwnLeague();
         // A learned level, so that the zeros sent below have something to overwrite.
         info.skillLevels[1] = 2;
         t.Leagues().SetMyLeagueInfo(info);
         t.Clean();
         XPacket m(34, 82);
         m.Write<std::uint32_t>(0);
         m.Write<std::uint8_t>(3);  // the level
         m.Write<std::uint8_t>(4);  // the points
         // One byte for each skill. A 0 means that nothing was learned, so no skill is looked up,
         // and an attempt would show in the log. The zeros are still stored, and level 2 is gone
         // afterwards.
         for (int i = 0; i < kLeagueSkills; ++i) m.Write<std::uint8_t>(0);
         t.Deliver(m);
         const STLeagueInfo* own = t.Leagues().GetMyLeagueInfo();
         EXPECT_EQ(own->secondByte, 4);
         for (std::uint8_t level : own->skillLevels) EXPECT_EQ(level, 0);
         EXPECT_EQ(t.LogCount("LearnLeagueSkill"), 0);
     }},
    {"TheCardChangeRewritesTheOwnPlateOnlyForTheOwnLeague",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         (*t.me)->SetLeagueInfo(static_cast<int>(kLeagueId), L"Oakhall", L"old.png", L"oldback.png");
         STLeagueCardChange other;
         other.firstValue = kLeagueId + 1;
         other.leagueMark = 196610;
         t.Deliver(Message(49, other));
         int id = 0;
         std::wstring name, mark, background;
         (*t.me)->GetLeagueInfo(id, name, mark, background);
         EXPECT_EQ(mark, L"old.png");
         STLeagueCardChange mine = other;
         mine.firstValue = kLeagueId;
         t.Deliver(Message(49, mine));
         (*t.me)->GetLeagueInfo(id, name, mark, background);
         EXPECT_EQ(id, static_cast<int>(kLeagueId));
         EXPECT_EQ(mark, L"Icon/symbol_02.png");
         EXPECT_EQ(background, L"Icon/back_03.png");
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->leagueMark, 196610u);
     }},
    {"TheLeagueNameAndItsAnswer",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         // The id is compared first: a new name for guild 45 leaves the own name alone.
         t.Deliver(Message(48, STLeagueNameResult{kLeagueId + 1, L"Elsewhere", 0}));
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->leagueName, L"Oakhall");
         t.Deliver(Message(48, STLeagueNameResult{kLeagueId, L"Newhall", 0}));
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->leagueName, L"Newhall");
         // A refusal, where the result 57001 is the box to open. The box shows the name that was
         // asked for, and the guild keeps the one it has.
         t.Deliver(Message(88, STLeagueNameResult{kLeagueId, L"Taken", 57001}));
         EXPECT_TRUE(t.BoxOpen(57001));
         EXPECT_EQ(t.LastBoxBody(), L"Taken|{1}");
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->leagueName, L"Newhall");
         t.Deliver(Message(88, STLeagueNameResult{kLeagueId, L"Finalhall", 0}));
         EXPECT_EQ(t.Leagues().GetMyLeagueInfo()->leagueName, L"Finalhall");
     }},
    {"TheResetWeekEmptiesTheRaidAndTheRewardShowsItsBox",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         STLeagueRaidInfo raid;
         // Entries and a value that differ from the defaults, so that the comparison with an empty
         // record after the reset means something. The ranking becomes null, not an empty one.
         raid.entries.resize(2);
         raid.values[0] = 3;
         t.Leagues().SetRaidInfo(raid);
         t.Leagues().SetRaidRanking(STLeagueRaidRanking{});
         t.Deliver(Empty(92));
         EXPECT_EQ(t.Leagues().GetRaidInfo(), STLeagueRaidInfo{});
         EXPECT_EQ(t.Leagues().GetRaidRanking(), nullptr);
         t.Deliver(Empty(91));
         EXPECT_TRUE(t.BoxOpen(58603));
     }},
    {"AHistoryRecordIsAddedAndSorted",
     [](LeagueStateTest& t) {
         t.JoinLeague();
         STLeagueHistory first;
         first.kind = 2;
         first.value64 = 100;
         first.firstName = L"Bea";
         STLeagueHistory second = first;
         second.kind = 3;
         // Newer than the first but sent after it. It comes out in front without a call to
         // SortHistory here, so the handler sorts after adding.
         second.value64 = 200;
         t.Deliver(Message(72, first));
         t.Deliver(Message(72, second));
         ASSERT_EQ(t.Leagues().GetHistory().size(), 2u);
         EXPECT_EQ(t.Leagues().GetHistory()[0].text, L"Bea went");
         // The count is logged after the record was added: the second delivery gives 2, and the
         // first one wrote a different number.
         EXPECT_EQ(t.LogCount("Add LeagueHistory current_count(2) sort_time("), 1);
     }},
};
INSTANTIATE_TEST_SUITE_P(Progression, LeagueStateCases, testing::ValuesIn(kProgressionCases), CaseName);

}  // namespace

}  // namespace league_state_answers_test
