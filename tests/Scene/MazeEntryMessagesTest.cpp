// The maze entry as the party and the server see it: the consent request
// put to the leader and to a member (the answers on the wire, the boxes and
// lines shown), the server of the maze with the reconnect or its refusal
// box, the entry into the maze through the loading scene and the special
// maze's start. Requests are read from a loopback server's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Camera/CLogicCamera_cl.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Network/CQMSocket.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Requests/WorldChange.h"
#include "PacketHandler/MazeConsentPacketHandler.h"
#include "PlayMessagesFixture.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "Support/ParserSocket.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"

namespace maze_entry_messages_test {

namespace mazeentrytest {
namespace {

using playmsgtest::kMe;
// Ids of the two party mates used beside the local player kMe. The tests make either of them the
// leader to put the local player in the member's role.
constexpr std::uint32_t kRin = 301, kKai = 302;
// kNoRowMaze is left out of the maze rows that SetUp loads, so a test that uses it runs into a
// failed row lookup. All four ids fit a signed 16-bit value, which the entry record's mapId needs.
constexpr std::uint16_t kMaze = 20001, kChallengeMaze = 20002, kNoRowMaze = 20999;
// A maze whose layer code names a layer past the 28 there are.
constexpr std::uint16_t kBadLayerMaze = 20003;

// Builds a living member with fixed level, class and health. The upper half of location carries
// the world id, so a member in world 10001 has location 10001 << 32. A login of 0 makes the member
// the one named as not ready when a connect is refused.
STPartyMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint8_t login = 1,
                         std::uint64_t location = 0) {
    STPartyMemberInfo m;
    m.characterId = id;
    m.name = name;
    m.byLevel = 20;
    m.byClass = 1;
    m.maxHp = 300;
    m.hp = 300;
    m.bLogin = login;
    m.location = location;
    return m;
}

// A request as the server read it: main, sub and the fields' bytes.
struct WireRequest {
    // Holds what is compared on the wire. The fields leave out main and sub, so an expected value
    // lists just the data bytes.
    std::uint8_t main, sub;
    std::vector<std::uint8_t> fields;
    bool operator==(const WireRequest&) const = default;
};
// The test framework prints both sides of a failed comparison through this operator. The casts to
// int matter because a std::uint8_t would be written as a character instead of a number.
std::ostream& operator<<(std::ostream& out, const WireRequest& r) {
    out << int(r.main) << "," << int(r.sub) << " |";
    for (std::uint8_t b : r.fields) out << " " << int(b);
    return out;
}
// The consent answer (17, 72): the maze id, the answer byte and an empty list.
WireRequest Consent(std::uint32_t maze, std::uint8_t accept) {
    // The bytes are laid out by hand and not through the codec, so a change in the codec's layout
    // shows up as a failure. Maze 20001 is 0x4E21 and goes low byte first: accepting it gives 33
    // 78 0 0 1 0, where the last 0 is the length of the empty list.
    std::vector<std::uint8_t> fields;
    for (int i = 0; i < 4; ++i) fields.push_back(static_cast<std::uint8_t>(maze >> (8 * i)));
    fields.push_back(accept);
    fields.push_back(0);
    return {17, 72, fields};
}

// The scene the maze entry asks for.
class StandInLoadingScene : public AbstractScene {
public:
    // The name has to match the one under which the fixture registers the scene, since the pending
    // scene is looked up by it.
    StandInLoadingScene() : AbstractScene("LoadingScene") {}
};

// Shared ground for the tests here: text, popup and maze tables, a client socket joined to a
// loopback server, and helpers that deliver packets and read back the effects. Effects are seen in
// four places: the server's frames, the chat lines, the movie journal and the log. Each of them
// gathers entries until it is cleared, so a test clears them before the step it checks.
class MazeEntryMessages : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // party refers to the singleton, so this assignment wipes the state an earlier test may
        // have left in it.
        party = CParty();
        // The global only borrows the handler; the fixture owns it. TearDown sets the global back
        // to null before the fixture frees the object.
        g_pWorldResourceHandler = world.get();
        std::vector<TB_UI_STRING> texts = {
            uitest::TextRow(2, L"{0} {1} {2}"),  uitest::TextRow(3, L"Enter"),
            uitest::TextRow(4, L"Wait"),         uitest::TextRow(10, L"Yes"),
            uitest::TextRow(11, L"No"),          uitest::TextRow(500, L"Old Mine"),
            uitest::TextRow(735, L"Normal"),     uitest::TextRow(31048, L"Lv"),
            uitest::TextRow(49913, L"Closed now"), uitest::TextRow(55016, L"Take a weapon"),
            uitest::TextRow(55040, L"{0} is not ready"), uitest::TextRow(55041, L"{0} is elsewhere"),
            uitest::TextRow(55054, L"Never shown"), uitest::TextRow(56124, L"Challenge")};
        // The rows above are in key order already; the sort keeps that true when someone adds a
        // row out of place.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // Body text 2 is "{0} {1} {2}", so the arguments of a box appear in the journal separated
        // by single spaces and can be searched for. Popup 651 gets the title "Wait" and the others
        // "Enter", which tells the leader's box from a member's.
        for (int id : {651, 652, 654}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = id == 651 ? 4 : 3;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 11;
            row.buttonCount = 2;
            row.time = 30;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // These values come back in the expectations: name 500 is "Old Mine", element 35 is shown
        // as "Lv.35", and layer code 3 becomes the current layer after the entry.
        TB_MAZE_INFO normal{};
        normal.key = kMaze;
        normal.nameTextId = 500;
        normal.elementId = 35;
        normal.layerCode = 3;
        TB_MAZE_INFO challenge = normal;
        // The challenge maze differs from the normal one in its key and kind only, and it also has
        // a TB_APPLYCHALLENGE row under the same key. Any difference between their boxes comes
        // from that.
        challenge.key = kChallengeMaze;
        challenge.mazeKind = 20;
        TB_MAZE_INFO badLayer = normal;
        badLayer.key = kBadLayerMaze;
        // Layer codes count from 0, so 28 is the first one past the last layer, 27.
        badLayer.layerCode = 28;
        qmtest::LoadTableRows<TB_MAZE_INFO>({normal, challenge, badLayer});
        TB_APPLYCHALLENGE apply{};
        apply.key = kChallengeMaze;
        qmtest::LoadTableRows<TB_APPLYCHALLENGE>({apply});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Whatever connecting left behind is dropped from both sides. Requests() waits for as many
        // frames as the socket has recorded as sent, so the two lists must start level or the wait
        // would be for the wrong number.
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // Undoes what outlives the fixture: the parser's socket, the party singleton, the zone
        // change flag, the special maze number, the two maze tables and the world handler pointer.
        // The base fixture is torn down last, in the reverse order of SetUp.
        qmtest::ResetParserSocket();
        server.Stop();
        party = CParty();
        g_bZoneChange = false;
        CBattleArenaManager::s_nSpecialMaze = 0;
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_APPLYCHALLENGE>({});
        g_pWorldResourceHandler = nullptr;
        PlayMessagesTest::TearDown();
    }
    // Writes a record with the codec and hands the packet to the handlers as if it had arrived. A
    // failed ASSERT in this helper leaves only the helper, so the calling test runs on with
    // nothing delivered.
    template <class R>
    void Send(std::uint8_t main, std::uint8_t sub, const R& record) {
        XPacket built(main, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // A party of the local player, Rin and Kai with `leader` leading.
    void Party(std::uint32_t leader, std::vector<STPartyMemberInfo> members = {}) {
        // The party is set up through the packet (18, 9), so the handler fills it as in play.
        // partyValueB is the field that names the leader. An empty member list stands for the
        // default three; a test that cares about login or location passes its own.
        STPartyInfo info;
        info.partyValueA = 9;
        info.partyValueB = leader;
        info.partyByteA = 3;
        info.members = members.empty() ? std::vector<STPartyMemberInfo>{Member(kMe, L"Hero"), Member(kRin, L"Rin"),
                                                                        Member(kKai, L"Kai")}
                                       : members;
        Send(18, 9, info);
        // Lines written while the party is formed are dropped, so that LineTexts() later holds
        // only what the tested step wrote.
        chat()->ClearLines();
    }
    // For a challenge maze the length of the list, and not its contents, ends up in the box: {4,
    // 5, 6} is shown as 3.
    void AskConsent(std::uint32_t maze, std::vector<std::uint16_t> list = {}) {
        STMazePartyConfirm request;
        request.value = maze;
        request.values = std::move(list);
        Send(17, 71, request);
    }
    // Slot 0 is the one the consent and the ready check look at. The equipment takes over the item
    // through the unique_ptr, and clearing the slot takes it away again.
    void GiveWeapon(bool on) {
        if (on)
            me().GetEquip()->AdoptEquipItem(0, std::make_unique<CItem>(1001, 0));
        else
            me().GetEquip()->ClearEquipItem(0);
    }
    // Separates the cases of one test. Requests() runs first for its wait: frames still on the way
    // from the last case must arrive before the clearing, or they would be counted in the next
    // one. Boxes are removed by id: 651 is the leader's, and a member's box goes by the maze id.
    // Boxes with other ids have to be removed by the test itself.
    void Fresh() {
        Requests();
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        party = CParty();
        for (int id : {651, int{kMaze}, int{kChallengeMaze}}) box->RemoveIfOpen(id);
        box->ResetState();
        chat()->ClearLines();
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    // Sending and receiving run apart, so this waits up to 3000 ms until the server has as many
    // frames as the socket recorded. On a timeout the EXPECT fails and what has arrived is still
    // returned. Nothing is consumed: a second call gives the same requests again until the frames
    // are cleared.
    std::vector<WireRequest> Requests() {
        const std::size_t sent = CPacketParser::GetInstance().GetSocket().m_SentRequests.size();
        EXPECT_TRUE(server.WaitForFrames(sent, 3000));
        std::vector<WireRequest> out;
        // Main and sub are read by their accessors; skipping the first two body bytes leaves the
        // data fields alone.
        for (const auto& frame : server.GetFrames())
            out.push_back({frame.Main(), frame.Sub(),
                           std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end())});
        return out;
    }
    static std::vector<std::wstring> LineTexts() {
        std::vector<std::wstring> out;
        for (const auto& line : chat()->GetLines()) out.push_back(line.text);
        return out;
    }
    // The movie calls that opened a box, as the journal holds them.
    static std::vector<std::string> OpenedBoxes() {
        // Counts boxes by the calls made to the movie, so a box that was opened and closed again
        // is still seen. The journal has to be cleared just before the step under test, or earlier
        // boxes would be counted too.
        std::vector<std::string> lines;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(".OpenMessageBox(") != std::string::npos) lines.push_back(line);
        return lines;
    }

    CParty& party = CParty::GetInstance();
    std::unique_ptr<WorldResourceHandler> world = std::make_unique<WorldResourceHandler>();
    MessageBoxDialog_cl* box = nullptr;
    qmloop::LoopbackServer server;
};

// ---- the consent request ----

TEST_F(MazeEntryMessages, TheLeaderWaitsAndMayWithdrawWhileAMemberIsAsked) {
    // A case with openBox 0 expects no box at all, and its body is then not read.
    struct Case {
        const char* name;
        std::uint32_t leader;
        std::uint16_t maze;
        std::vector<std::uint16_t> list;
        int openBox;       // the box shown, 0 none
        const char* body;  // what its text holds
    };
    // With body text "{0} {1} {2}" the normal maze gives name, level and kind: "Old Mine",
    // "Lv.35", "Normal". The challenge gives the name and the length of its list, hence "Old Mine
    // 3". The leader's case looks for the title "Wait" instead.
    const std::vector<Case> cases = {
        {"TheLeaderGetsTheWaitingBox", kMe, kMaze, {}, 651, "Wait"},
        {"AMemberIsAskedWithLevelAndKind", kRin, kMaze, {}, kMaze, "Old Mine Lv.35 Normal"},
        {"AChallengeAsksWithTheListLengthAsCost", kRin, kChallengeMaze, {4, 5, 6}, kChallengeMaze, "Old Mine 3"},
        {"AMazeWithoutARowShowsNothing", kRin, kNoRowMaze, {}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Party(c.leader);
        // Cleared after the party is set up, so that only movie calls made by the consent request
        // are counted.
        UiMovie::ClearJournal();
        AskConsent(c.maze, c.list);
        const std::vector<std::string> opened = OpenedBoxes();
        // This must be an ASSERT because opened[0] is read below; going on with an empty list
        // would read past its end.
        ASSERT_EQ(opened.size(), c.openBox ? 1u : 0u) << ::testing::PrintToString(opened);
        if (c.openBox) {
            EXPECT_TRUE(box->IsMessageBoxOpen(c.openBox));
            EXPECT_NE(opened[0].find(c.body), std::string::npos) << opened[0];
        }
        // Showing the box sends nothing by itself; an answer goes out only when a button is
        // pressed.
        EXPECT_TRUE(Requests().empty());
    }
    // The leader's button 0 withdraws: a refusal on the wire; button 1 keeps waiting.
    Fresh();
    Party(kMe);
    AskConsent(kMaze);
    // Button 1 comes first to show that it sends nothing. The request is then put again so that
    // there is a box for button 0 to answer.
    EXPECT_TRUE(uitest::AnswerBox(651, 1));
    EXPECT_TRUE(Requests().empty());
    AskConsent(kMaze);
    // Set by hand so that the withdrawal has a pending move to take back; the flag must be false
    // afterwards.
    g_bZoneChange = true;
    EXPECT_TRUE(uitest::AnswerBox(651, 0));
    EXPECT_EQ(Requests(), (std::vector<WireRequest>{Consent(kMaze, 0)}));
    EXPECT_FALSE(g_bZoneChange);
}

// Calls the answer function directly for the table of cases, then once through the box to show
// that the box leads to the same answer.
TEST_F(MazeEntryMessages, AMembersAnswerConsentsOnlyWithAWeapon) {
    struct Case {
        const char* name;
        std::uint32_t leader;
        bool weapon;
        int button;
        std::vector<WireRequest> requests;
        std::vector<std::wstring> lines;
    };
    // The weapon counts only for button 0, where a missing one turns the consent into a refusal.
    // The chat line then depends on the role: a member is told, the leader is not. Button 1
    // refuses even with a weapon.
    const std::vector<Case> cases = {
        {"WithAWeaponTheMemberConsents", kRin, true, 0, {Consent(kMaze, 1)}, {}},
        {"WithoutAWeaponAMemberRefusesAndIsTold", kRin, false, 0, {Consent(kMaze, 0)}, {L"Take a weapon"}},
        {"WithoutAWeaponTheLeaderRefusesUntold", kMe, false, 0, {Consent(kMaze, 0)}, {}},
        {"TheSecondButtonRefuses", kRin, true, 1, {Consent(kMaze, 0)}, {}},
        {"AThirdAnswerSendsNothing", kRin, true, 2, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Party(c.leader);
        GiveWeapon(c.weapon);
        // The return value is true for button 2 as well, though that answer sends nothing, so it
        // does not tell whether a request went out.
        EXPECT_TRUE(MazeConsentAnswer(kMaze, c.button));
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(LineTexts(), c.lines);
    }
    // Through the box the member was shown.
    Fresh();
    Party(kRin);
    GiveWeapon(false);
    AskConsent(kMaze);
    EXPECT_TRUE(uitest::AnswerBox(kMaze, 0));
    EXPECT_EQ(Requests(), (std::vector<WireRequest>{Consent(kMaze, 0)}));
    EXPECT_EQ(LineTexts(), (std::vector<std::wstring>{L"Take a weapon"}));
    GiveWeapon(false);
}

// ---- the force's ready check ----

class ForceReadyCheck : public MazeEntryMessages {
public:
    // Runs after the base SetUp and gives its text and popup rows as full lists: the base texts
    // still needed, such as 500 and 735, are repeated here beside the new text 60244.
    void SetUp() override {
        MazeEntryMessages::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(2, L"{0} {1} {2}"), uitest::TextRow(3, L"Enter"), uitest::TextRow(10, L"Yes"),
             uitest::TextRow(11, L"No"), uitest::TextRow(500, L"Old Mine"), uitest::TextRow(735, L"Normal"),
             uitest::TextRow(31048, L"Lv"), uitest::TextRow(55016, L"Take a weapon"),
             uitest::TextRow(60244, L"{0} is not ready")});
        std::vector<TB_UI_POPUP> popups;
        // The tests look for the master's waiting box under 60285 and for the notices of a refusal
        // under 60287 and 60288. The member's question is looked for under the maze id.
        for (int id : {60285, 60286, 60287, 60288}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 3;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 11;
            row.buttonCount = 2;
            row.time = 30;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    }
    void TearDown() override {
        // The force is a singleton like the party, but the base fixture does not reset it, nor
        // does Fresh() close the boxes with ids of this check.
        CForceMgr::GetInstance().Clear();
        for (int id : {60285, int{kMaze}, 60287, 60288}) box->RemoveIfOpen(id);
        MazeEntryMessages::TearDown();
    }
    // A force of the local player, Rin and Kai with `master` leading.
    void Force(std::uint32_t master) {
        // Fills the manager directly instead of through packets, so the tests depend only on the
        // ready check messages. Clearing first keeps members and ready marks of the last case out.
        CForceMgr& force = CForceMgr::GetInstance();
        force.Clear();
        for (const STPartyMemberInfo& m : {Member(kMe, L"Hero"), Member(kRin, L"Rin"), Member(kKai, L"Kai")})
            force.AddMember(m, false);
        force.StoreMasterId(master);
    }
    void Ask() {
        // The question carries the maze id and a zero byte, and it goes to whoever the local
        // player is; the handler picks the master's or the member's box from the stored master id.
        XPacket m(17, 75);
        m.Write<std::uint32_t>(kMaze);
        m.Write<std::uint8_t>(0);
        Deliver(m);
    }
    // Like the party's consent but without a list: five bytes, so maze 20001 with ready 1 is 33 78
    // 0 0 1.
    static WireRequest Ready(std::uint8_t ready) {
        std::vector<std::uint8_t> fields;
        for (int i = 0; i < 4; ++i) fields.push_back(static_cast<std::uint8_t>(kMaze >> (8 * i)));
        fields.push_back(ready);
        return {17, 76, fields};
    }
    // 255 stands for a member that is not found, which keeps a lost member from passing as one
    // whose mark is 0.
    static std::uint8_t ReadyMark(std::uint32_t id) {
        const auto* member = CForceMgr::GetInstance().FindMember(id);
        return member ? member->ready : 255;
    }
};

TEST_F(ForceReadyCheck, TheMasterWaitsAndAMemberAnswersWithItsWeapon) {
    struct Case {
        const char* name;
        std::uint32_t master;
        bool weapon;
        int box;
        int button;
        std::vector<WireRequest> requests;
        std::vector<std::wstring> lines;
    };
    // The master's buttons work the other way round from what one may expect: button 0 gives up
    // and sends not ready, while button 1 keeps waiting and sends nothing. For a member button 0
    // means ready, if a weapon is worn, and button 1 means not ready.
    const std::vector<Case> cases = {
        {"TheMastersSecondButtonSendsNothing", kMe, true, 60285, 1, {}, {}},
        {"TheMastersFirstButtonSendsNotReady", kMe, true, 60285, 0, {Ready(0)}, {}},
        {"AMemberWithAWeaponIsReady", kRin, true, kMaze, 0, {Ready(1)}, {}},
        {"AMemberWithoutAWeaponIsToldAndNotReady", kRin, false, kMaze, 0, {Ready(0)}, {L"Take a weapon"}},
        {"AMembersSecondButtonIsNotReady", kRin, true, kMaze, 1, {Ready(0)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Fresh() does not know these ids, except the maze's. A box left from the case before
        // would make the check for an open box pass wrongly.
        for (int id : {60285, int{kMaze}, 60287, 60288}) box->RemoveIfOpen(id);
        Force(c.master);
        GiveWeapon(c.weapon);
        Ask();
        ASSERT_TRUE(box->IsMessageBoxOpen(c.box));
        EXPECT_TRUE(uitest::AnswerBox(c.box, c.button));
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(LineTexts(), c.lines);
    }
    GiveWeapon(false);
}

TEST_F(ForceReadyCheck, ARefusalResetsTheMarksAndTellsWhoRefused) {
    struct Case {
        const char* name;
        std::uint32_t master;
        std::uint32_t refused;
        int box;  // 0: none
        std::vector<std::wstring> lines;
    };
    // What is shown depends on who refused and who is looking. The own refusal shows nothing, the
    // master's opens 60288, and a member's opens 60287 for the master but is only a chat line for
    // another member. An id outside the force shows nothing either.
    const std::vector<Case> cases = {
        {"TheOwnRefusalOnlyResets", kRin, kMe, 0, {}},
        {"TheMasterRefused", kRin, kRin, 60288, {}},
        {"AMemberRefusedToTheMaster", kMe, kKai, 60287, {}},
        {"AMemberRefusedToAnotherMember", kRin, kKai, 0, {L"Kai is not ready"}},
        {"NotAMember", kRin, 999, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        for (int id : {60285, int{kMaze}, 60287, 60288}) box->RemoveIfOpen(id);
        Force(c.master);
        // Kai is marked ready first, so that the reset by the refusal is a visible change from 1
        // to 0.
        XPacket ready(17, 79);
        ready.Write<std::uint32_t>(kKai);
        Deliver(ready);
        EXPECT_EQ(ReadyMark(kKai), 1);
        // Switched off by hand so the refusal has something to switch on again.
        me().SetMoveSync(false);
        XPacket refused(17, 77);
        refused.Write<std::uint32_t>(c.refused);
        Deliver(refused);
        // Kai's mark goes back to 0 in every case, also when somebody else refused and even when
        // the id 999 belongs to no member.
        EXPECT_EQ(ReadyMark(kKai), 0);
        EXPECT_TRUE(me().IsMoveSync());
        // Both ids are checked against c.box, so the wrong box fails as well as a missing one;
        // with c.box at 0 neither may be open.
        for (int id : {60287, 60288}) EXPECT_EQ(box->IsMessageBoxOpen(id), id == c.box) << id;
        EXPECT_EQ(LineTexts(), c.lines);
    }
}

// ---- the world's maze notices ----

TEST_F(MazeEntryMessages, ARewardLimitChangeIsToldByItsKind) {
    // Body text 6 puts a bar between its four arguments, so the searched text shows which value
    // went into which place and not merely that it appeared.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(3, L"Enter"), uitest::TextRow(10, L"Yes"),
                                         uitest::TextRow(500, L"Old Mine"), uitest::TextRow(6, L"{0}|{1}|{2}|{3}")});
    std::vector<TB_UI_POPUP> popups;
    for (int id : {52075, 52076, 52077}) {
        TB_UI_POPUP row{};
        row.key = static_cast<std::uint16_t>(id);
        row.titleTextId = 3;
        row.bodyTextId = 6;
        row.buttonTextId[0] = 10;
        row.buttonCount = 1;
        popups.push_back(row);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    struct Case {
        const char* name;
        std::uint32_t kind;
        std::uint32_t maze;
        int box;           // 0: none
        const char* body;  // what its text holds
    };
    // The counts are sent as 1, 2, 3. Kind 0 shows them as 1, 3, 2 after the name, kind 2 shows
    // just 3 and 2, and kind 1 needs only the name. In the kind 2 case the maze is sent as 0x10000
    // | 20001 = 85537 and still finds "Old Mine", so only the low 16 bits choose the row.
    const std::vector<Case> cases = {
        {"KindZeroNamesTheCountsFirstThirdSecond", 0, kMaze, 52077, "Old Mine|1|3|2"},
        {"KindOneNamesTheMaze", 1, kMaze, 52075, "Old Mine|"},
        {"KindTwoNamesTheThirdAndSecondCounts", 2, 0x10000u | kMaze, 52076, "Old Mine|3|2|"},
        {"AnotherKindIsIgnored", 3, kMaze, 0, nullptr},
        {"AMazeWithoutARowShowsNothing", 0, kNoRowMaze, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // These ids are not among those Fresh() removes, so they are closed here for each case and
        // once more after the loop.
        for (int id : {52075, 52076, 52077}) box->RemoveIfOpen(id);
        XPacket m(4, 76);
        m.Write<std::uint32_t>(c.kind);
        m.Write<std::uint32_t>(c.maze);
        for (std::uint16_t count : {1, 2, 3}) m.Write<std::uint16_t>(count);
        Deliver(m);
        const std::vector<std::string> opened = OpenedBoxes();
        ASSERT_EQ(opened.size(), c.box ? 1u : 0u) << ::testing::PrintToString(opened);
        if (c.box) {
            EXPECT_TRUE(box->IsMessageBoxOpen(c.box));
            EXPECT_NE(opened[0].find(c.body), std::string::npos) << opened[0];
        }
    }
    for (int id : {52075, 52076, 52077}) box->RemoveIfOpen(id);
}

TEST_F(MazeEntryMessages, TheEscapeAnswerFreesTheMoveAndThePositionModeFollowsTheWorld) {
    // Both values are put in a state the packet must change: the move is held and the time is
    // negative. The packet (4, 51) has no data, so its arrival alone does the work.
    me().SetMoveSync(false);
    me().SetLastEscapeRequestTime(-1.0f);
    Deliver(XPacket(4, 51));
    EXPECT_TRUE(me().IsMoveSync());
    EXPECT_GE(me().GetLastEscapeRequestTime(), 0.0f);
    // Delivers (4, 96) with a world id and returns the mode it leads to. The mode stays on the
    // player between calls, so the order of the checks below makes each one differ from the one
    // before.
    const auto mode = [&](std::uint16_t world) {
        XPacket m(4, 96);
        m.Write<std::uint16_t>(world);
        Deliver(m);
        return me().GetMoveSyncMode();
    };
    EXPECT_EQ(mode(30021), 1);
    EXPECT_EQ(mode(0), 0);
    EXPECT_EQ(mode(20005), 2);
    EXPECT_EQ(mode(30031), 3);
    // The world of a running battle operation reports like world 30021.
    CBattleOperationManager& operation = CBattleOperationManager::GetInstance();
    // World 20005 gave mode 2 above. While the operation holds it as its maze the same world gives
    // 1, and world 30031 keeps its mode 3.
    operation.Setup(20005);
    ASSERT_EQ(operation.GetMazeId(), 20005);
    EXPECT_EQ(mode(20005), 1);
    EXPECT_EQ(mode(30031), 3);
    // The operation manager is a singleton, so it is reset here; the last check shows that world
    // 20005 is back at mode 2.
    operation.Reset();
    EXPECT_EQ(mode(20005), 2);
}

TEST_F(MazeEntryMessages, AConsentClosesTheOpenGachaResultWindow) {
    // A party led by Rin and a worn weapon make button 0 a real consent, which the request at the
    // end confirms.
    Party(kRin);
    GiveWeapon(true);
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    // This 72 is the index of a dialog in the panel and has nothing to do with the sub id 72 of
    // the consent answer.
    QuillmarchUIBase_cl* gacha = panel->GetDialog(72);
    ASSERT_NE(gacha, nullptr);
    gacha->SetVisible(true);
    ASSERT_TRUE(gacha->IsVisible());
    EXPECT_TRUE(MazeConsentAnswer(kMaze, 0));
    EXPECT_FALSE(gacha->IsVisible());
    EXPECT_EQ(Requests(), (std::vector<WireRequest>{Consent(kMaze, 1)}));
    GiveWeapon(false);
}

// ---- the server of the maze ----

STBattleZoneEnterInfo ServerConnect(std::uint32_t code) {
    // A code of 0 makes the client connect; another code is taken as a refusal and as the id of
    // its text. The 64-bit value has 0x12345678 in its low half and 0x0001FFFE in its high half,
    // so the two halves can be told apart after they are split.
    STBattleZoneEnterInfo info;
    info.head.serverAddress = "127.0.0.1";
    info.head.serverPort = 1;
    info.value32 = 77;
    info.value64 = static_cast<std::int64_t>(0x0001FFFEULL << 32 | 0x12345678ULL);  // bits 32-47: -2
    info.secondValue32 = code;
    return info;
}

TEST_F(MazeEntryMessages, TheMazeServerIsConnectedWithTheEnterValues) {
    me().SetUsedObject(0x00500001);
    g_bZoneChange = true;
    Send(17, 66, ServerConnect(0));
    std::int32_t a = 0, b = 0;
    std::uint32_t c = 0, d = 0;
    // The four values come from two fields: a is value32, c and d are the low and high halves of
    // value64, and b is the low 16 bits of the high half read as signed. 0xFFFE becomes -2 in b,
    // while d keeps the full 0x0001FFFE.
    CPacketParser::GetInstance().GetSocket().GetServerEnterInfo(a, b, c, d);
    EXPECT_EQ(a, 77);
    EXPECT_EQ(b, -2);  // sign-extended
    EXPECT_EQ(c, 0x12345678u);
    EXPECT_EQ(d, 0x0001FFFEu);
    EXPECT_EQ(CPacketParser::GetInstance().GetSocket().GetConnectPurpose(), 5);
    EXPECT_EQ(LogCount("ConnectGame>> 127.0.0.1 1"), 1);
    // The used object is forgotten without stepping away.
    EXPECT_FALSE(me().IsSteppingAway());
    // Asking for the step away is the proof that the object is gone: with object 0x00500001 still
    // held, this call would have something to step away from.
    me().StepAwayFromUsedObject();
    EXPECT_FALSE(me().IsSteppingAway());
    EXPECT_TRUE(OpenedBoxes().empty());
    EXPECT_TRUE(g_bZoneChange);  // the move goes on
}

TEST_F(MazeEntryMessages, ARefusedConnectShowsItsTextAndTakesBackTheMove) {
    // The current world is what the members' locations are compared with for code 55041.
    world->SetCurrentWorldId(10001);
    struct Case {
        const char* name;
        std::uint32_t code;
        const char* shown;  // null: no box
    };
    // Code 55054 has a text of its own, "Never shown", yet text 49913 appears in its place. For
    // 55040 Kai is named as the only one with login 0. For 55041 Rin is named as the only one
    // whose location is world 10001, the current one. Code 61234 has no row and opens no box.
    const std::vector<Case> cases = {
        {"CodeThatShowsAnotherText", 55054, "Closed now"},
        {"AMemberNotReadyIsNamed", 55040, "Kai is not ready"},
        {"AMemberInTheSameWorldIsNamed", 55041, "Rin is elsewhere"},
        {"ACodeWithoutATextShowsNothing", 61234, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The world id belongs in the upper 32 bits; the braces make the value 64 bits wide before
        // the shift, which an int could not hold.
        const std::uint64_t here = std::uint64_t{10001} << 32;
        Party(kRin, {Member(kMe, L"Hero", 1, std::uint64_t{20005} << 32), Member(kRin, L"Rin", 1, here),
                     Member(kKai, L"Kai", 0, std::uint64_t{20005} << 32)});
        UiMovie::ClearJournal();
        g_bZoneChange = true;
        Send(17, 66, ServerConnect(c.code));
        // Every refusal takes back the pending move, with a text or without.
        EXPECT_FALSE(g_bZoneChange);
        const std::vector<std::string> opened = OpenedBoxes();
        ASSERT_EQ(opened.size(), c.shown ? 1u : 0u) << ::testing::PrintToString(opened);
        if (c.shown) {
            EXPECT_NE(opened[0].find("ERROR"), std::string::npos) << opened[0];
            EXPECT_NE(opened[0].find(c.shown), std::string::npos) << opened[0];
        }
        // Fresh() cleared the log, so a count of 0 means that this refusal did not start a
        // connection.
        EXPECT_EQ(LogCount("ConnectGame>>"), 0);
    }
    // No matching member: the text shows with its name empty.
    for (std::uint32_t code : {55040u, 55041u}) {
        SCOPED_TRACE(code);
        Fresh();
        // The only member is logged in and in world 20005, so it fits neither code. The searched
        // texts begin with a space because the empty name stands before it.
        Party(kRin, {Member(kMe, L"Hero", 1, std::uint64_t{20005} << 32)});
        UiMovie::ClearJournal();
        Send(17, 66, ServerConnect(code));
        const std::vector<std::string> opened = OpenedBoxes();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_NE(opened[0].find(code == 55040 ? " is not ready" : " is elsewhere"), std::string::npos) << opened[0];
    }
}

TEST_F(MazeEntryMessages, ARefusedConnectStopsThePlayerOrStepsItAway) {
    // Without a used object the player stops where it is.
    me().SetMovePosition(900.0f, 900.0f);
    Send(17, 66, ServerConnect(55054));
    EXPECT_FALSE(me().IsSteppingAway());
    // A short body changes nothing.
    Fresh();
    g_bZoneChange = true;
    // One 32-bit value is shorter than the record, so reading fails before any field is used. The
    // flag set above must survive, no box may open, and the log line tells that the packet was
    // turned away.
    XPacket cut(17, 66);
    cut.Write<std::uint32_t>(1);
    Deliver(cut);
    EXPECT_TRUE(g_bZoneChange);
    EXPECT_TRUE(OpenedBoxes().empty());
    EXPECT_EQ(LogCount("receive_eSUB_CMD_MAZE_SERVER_CONNECT : unreadable body"), 1);
}

// ---- the entry into the maze ----

class MazeEntryScenes : public MazeEntryMessages {
public:
    void SetUp() override {
        MazeEntryMessages::SetUp();
        // The manager takes the scene as a raw pointer. Without a scene of this name the entry
        // would have nothing to request and LoadingRequested() nothing to compare with.
        SceneManager::GetInstance().AddScene("LoadingScene", new StandInLoadingScene());
    }
    void TearDown() override {
        // Drops the registered scene and a pending change, which would otherwise reach the next
        // test through the shared manager.
        SceneManager::GetInstance().DeInit();
        MazeEntryMessages::TearDown();
    }
    // The place has three different coordinates, one of them negative, so mixed-up axes would show
    // in the position checks.
    static STObjectInfoHeader Entry(std::int16_t maze) {
        STObjectInfoHeader entry;
        entry.mapId = maze;
        entry.x = 410.0f;
        entry.y = -250.0f;
        entry.z = 12.0f;
        entry.direction = 90.0f;
        return entry;
    }
    void Enter(std::int16_t maze) { Send(17, 68, Entry(maze)); }
    // The entry only asks for the scene change, and these tests do not carry it out, so the
    // request is found as pending. IsPending() is asked first, as the pending id means something
    // only then.
    bool LoadingRequested() const {
        SceneManager& scenes = SceneManager::GetInstance();
        return scenes.IsPending() && scenes.GetPendingSceneID() == scenes.GetScene("LoadingScene")->GetID();
    }
};

TEST_F(MazeEntryScenes, TheMazeIsEnteredThroughTheLoadingScene) {
    Party(kMe);
    // Opens the leader's waiting box, so that its closing by the entry can be seen at the end.
    AskConsent(kMaze);
    ASSERT_TRUE(box->IsMessageBoxOpen(651));
    world->SetCurrentWorldId(10001);
    Enter(kMaze);
    // World, layer and position are all set while the loading scene is still pending, so the
    // loading works with the new values.
    EXPECT_EQ(world->GetCurrentWorldId(), kMaze);
    EXPECT_EQ(world->GetWorldType(), 1);
    EXPECT_EQ(world->GetCurrentLayer(), 3);
    EXPECT_EQ(me().GetPosition(), hkvVec3(410.0f, -250.0f, 12.0f));
    EXPECT_EQ(GameWorldManager::GetInstance().GetLastSettingPosition(), hkvVec3(410.0f, -250.0f, 12.0f));
    EXPECT_FLOAT_EQ(GameWorldManager::GetInstance().GetLastSettingYaw(), 90.0f);
    EXPECT_EQ(me().m_byWorldReady, 0);
    EXPECT_EQ(LogCount("GetMyPlayer()->SetEnableInputProcess(FALSE) => from 'receive_eSUB_CMD_MAZE_ENTER_RES"), 1);
    EXPECT_TRUE(LoadingRequested());
    // The leader's waiting box goes.
    EXPECT_FALSE(box->IsMessageBoxOpen(651));
}

// The entered maze's layer code picks the layers the plug-in shows; a code
// past the 28 layers shows them all.
TEST_F(MazeEntryScenes, TheMazesLayerCodeChoosesTheVisibleLayers) {
    world->SetCurrentWorldId(10001);
    Enter(kMaze);
    EXPECT_EQ(world->GetCurrentLayer(), 3);
    // Layer code 3 turns on bit 4, one above the code, and bit 0 stays on with it: 16 + 1 = 17.
    EXPECT_EQ(VGamePlugInSceneManager::GetInstance().GetVisibleLayerBitmask(), (1u << 4) | 1u);
    // The first entry left a change pending. Clearing the manager and adding the scene anew lets
    // the second entry start from the same state.
    SceneManager::GetInstance().DeInit();
    SceneManager::GetInstance().AddScene("LoadingScene", new StandInLoadingScene());
    Enter(static_cast<std::int16_t>(kBadLayerMaze));
    EXPECT_EQ(world->GetCurrentWorldId(), kBadLayerMaze);
    EXPECT_EQ(world->GetCurrentLayer(), 28);
    EXPECT_EQ(VGamePlugInSceneManager::GetInstance().GetVisibleLayerBitmask(), 0xFFFFFFFFu);
}

TEST_F(MazeEntryScenes, AnEntryPlaceThatIsNoNumberIsRefusedWhole) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        // A pointer to the member lets one loop spoil one field at a time while the other three
        // keep the finite values of Entry().
        float STObjectInfoHeader::*field;
        float value;
    };
    const Case cases[] = {{"x NaN", &STObjectInfoHeader::x, nan},
                          {"y NaN", &STObjectInfoHeader::y, nan},
                          {"z infinite", &STObjectInfoHeader::z, -inf},
                          {"facing infinite", &STObjectInfoHeader::direction, inf}};
    world->SetCurrentWorldId(10001);
    const hkvVec3 before = me().GetPosition();
    for (const Case& c : cases) {
        STObjectInfoHeader entry = Entry(kMaze);
        entry.*c.field = c.value;
        Send(17, 68, entry);
        // One bad field refuses the whole entry: the world, the position with its finite
        // coordinates, the yaw and the scene request all stay as they were.
        EXPECT_EQ(world->GetCurrentWorldId(), 10001) << c.name;
        EXPECT_EQ(me().GetPosition(), before) << c.name;
        EXPECT_TRUE(std::isfinite(me().GetYaw())) << c.name;
        EXPECT_FALSE(LoadingRequested()) << c.name;
    }
    Enter(kMaze);
    EXPECT_EQ(world->GetCurrentWorldId(), kMaze) << "a finite entry still enters";
}

TEST_F(MazeEntryScenes, TheEntryBeforeThePlayerExistsStillLoads) {
    // From here on there is no player, so the test looks only at the world and the scene request
    // and does not use me().
    m_player.reset();
    Enter(kMaze);
    EXPECT_EQ(world->GetCurrentWorldId(), kMaze);
    EXPECT_TRUE(LoadingRequested());
    // A maze without a row keeps the layers as they were.
    SceneManager::GetInstance().DeInit();
    SceneManager::GetInstance().AddScene("LoadingScene", new StandInLoadingScene());
    // Layer 5 is set beforehand because no maze row here uses it. It is still there after the
    // entry, though the world id has changed to the maze without a row.
    world->SetWorldLayer(5, 0);
    Enter(static_cast<std::int16_t>(kNoRowMaze));
    EXPECT_EQ(world->GetCurrentWorldId(), static_cast<std::int16_t>(kNoRowMaze));
    EXPECT_EQ(world->GetCurrentLayer(), 5);
    EXPECT_TRUE(LoadingRequested());
}

TEST_F(MazeEntryScenes, TheSpecialMazeShowsItsTimerAndStartsTheMatchingStep) {
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    auto* timer = panel->GetDialogAs<CasualRaidTimerUI_cl>(CasualRaidTimerUI_cl::kWindowIndex);
    ASSERT_NE(timer, nullptr);
    // Hidden first, so that a later show request can only come from the entry.
    timer->SetVisible(false);
    Enter(kMaze);
    EXPECT_FALSE(timer->IsShowRequested());  // not a special maze
    // Only this number differs between the two entries; the same packet for the same maze now asks
    // for the timer.
    CBattleArenaManager::s_nSpecialMaze = 1;
    Enter(kMaze);
    EXPECT_TRUE(timer->IsShowRequested());
    // The start of the game: step 3 removes the waiting box and the lock.
    CBattleArenaManager::GetInstance().SetBattleStage(0);
    box->ShowMessageBox(CBattleArenaManager::kMatchingWaitBox, CBattleArenaManager::kMatchingWaitBox, nullptr);
    panel->SetCursorModeLock(true);
    XPacket start(17, 37);
    Deliver(start);
    EXPECT_EQ(CBattleArenaManager::GetInstance().GetBattleStage(), 3);
    EXPECT_FALSE(box->IsMessageBoxOpen(CBattleArenaManager::kMatchingWaitBox));
    EXPECT_FALSE(panel->IsCursorModeLocked());
    // Outside a special maze and any matching nothing changes.
    CBattleArenaManager::s_nSpecialMaze = 0;
    // Both conditions are switched off, the special maze above and the matching state here. Stage
    // 1 is used because it differs from 3, so a start that still took effect would be noticed.
    CBattleArenaManager::GetInstance().SetMatchingState(0);
    CBattleArenaManager::GetInstance().SetBattleStage(1);
    Deliver(start);
    EXPECT_EQ(CBattleArenaManager::GetInstance().GetBattleStage(), 1);
    // TearDown resets the special maze number but not the stage, so the stage is put back here for
    // the tests that follow.
    CBattleArenaManager::GetInstance().SetBattleStage(0);
}

}  // namespace
}  // namespace mazeentrytest

}  // namespace maze_entry_messages_test
