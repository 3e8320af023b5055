// The party messages as the player and the server see them: invitations
// refused or put to the player (the answer on the wire), the party lines in
// the chat window, the leader change taking over a maze's monsters, the own
// leave, the matched-party flag and the applicants. Requests are read from a
// loopback server's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "GameObject/Monster/CMonster.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Manager/OptionNeighbours.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/PartyPacketHandler.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "Network/Requests/WorldChange.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"
#include "UI/Dialog/Party/PartySearchDialog_cl.h"
#include "UI/Dialog/Party/PartySupporterDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Dialog/Hud/QuillmarchContextMenu_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace party_messages_test {

namespace partymsgtest {
namespace {

using playmsgtest::kMe;
// Three party members besides the local player. Rin is the stranger, Kai is the one id that
// FriendsOf accepts, and Ash is the member who joins, leaves or is dropped by a rebuild.
constexpr std::uint32_t kRin = 301, kKai = 302, kAsh = 304;

// Builds a member who is logged in and at full health. Fields not set here keep the defaults of
// the record, so two calls differ in id and name alone.
STPartyMemberInfo PartyMember(std::uint32_t id, const wchar_t* name) {
    STPartyMemberInfo m;
    m.characterId = id;
    m.name = name;
    m.byLevel = 20;
    m.byClass = 1;
    m.maxHp = 300;
    m.hp = 300;
    m.bLogin = 1;
    return m;
}

// A result other than 0 turns the invitation into a plain answer with a text id. The inviter stays
// filled in then too, so a test can show that the result is looked at before the inviter.
STPartyInviteInfo Invitation(std::uint32_t inviter, std::int32_t result = 0) {
    STPartyInviteInfo invite;
    invite.nameA = L"RinAcct";
    invite.nameB = L"Rin";
    invite.inviterId = inviter;
    invite.resultTextId = result;
    return invite;
}

// A request as the server read it: main, sub and the fields' bytes.
struct WireRequest {
    std::uint8_t main, sub;
    std::vector<std::uint8_t> fields;
    // The vectors of requests in the tests are compared as a whole, so order, number and every
    // field byte must match.
    bool operator==(const WireRequest&) const = default;
};
// Lets gtest print a readable request when a comparison fails. The casts to int matter: a uint8_t
// written to a stream comes out as a character, not as a number.
std::ostream& operator<<(std::ostream& out, const WireRequest& r) {
    out << int(r.main) << "," << int(r.sub) << " |";
    for (std::uint8_t b : r.fields) out << " " << int(b);
    return out;
}
// Writes each value as four bytes, lowest byte first, in the order given. U32s({301, 0}) becomes
// 45 1 0 0 0 0 0 0, since 301 is 1 * 256 + 45.
std::vector<std::uint8_t> U32s(std::initializer_list<std::uint32_t> values) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}
// Applicants to the own recruit (ids 500 on).
void AddApplicants(int count) {
    // The ids run on from 500, so AddApplicants(3) adds 500, 501 and 502, clear of the members'
    // ids from 301 to 305. The applicants go straight into the manager without a message.
    for (int i = 0; i < count; ++i) {
        STPartyRecruitApplicant applicant;
        applicant.applicant.characterId = 500 + static_cast<std::uint32_t>(i);
        applicant.value = 600;
        CPartySearchManager::GetInstance().AddApplicant(applicant);
    }
}
// The refusal carries the inviter's id first and the reason second, eight bytes in all. Swapping
// them would still compile, as both are plain 32-bit values.
WireRequest Cancel(std::uint32_t id, std::uint32_t reason) { return {18, 8, U32s({id, reason})}; }
// Accepting sends the inviter's id alone, so Accept(kRin) expects the four bytes 45 1 0 0.
WireRequest Accept(std::uint32_t id) { return {18, 2, U32s({id})}; }

// Stands in for the friend list behind the party options. It knows Kai by id and denies every
// name, so an invitation from Kai passes the friends-only option by its id or not at all.
class FriendsOf : public IOptionFriends {
public:
    bool IsFriendName(const wchar_t*) const override { return false; }
    bool IsFriend(int id) const override { return id == static_cast<int>(kKai); }
};

class PartyMessages : public playmsgtest::PlayMessagesTest {
public:
    // The managers touched here are singletons that outlive a test, so they are emptied before the
    // tables, the server and the socket are set up. The base fixture goes first because the rest
    // builds on it.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // party is a reference to the singleton, so this assignment overwrites the shared party
        // with an empty one. It does not bind the reference to a new object.
        party = CParty();
        CPartySearchManager::GetInstance().Reset();
        CCommunityManager::GetInstance().Clear();
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        CHelperManager::GetInstance().Init();
        COptionManager::GetInstance().m_Game.partyInviteRecv = 0;
        // The neighbours hold a plain pointer, and friends is a member of this fixture. The old
        // pointer is kept so that TearDown can put it back before the fixture is destroyed.
        m_savedFriends = GetOptionNeighbours().friends;
        GetOptionNeighbours().friends = &friends;
        // The invitation box (two buttons, 30 seconds) and a blocking box.
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"{0} invites you"),
                                           uitest::TextRow(10, L"Yes"), uitest::TextRow(11, L"No"),
                                           uitest::TextRow(31014, L"{0} joined"), uitest::TextRow(31018, L"{0} left"),
                                           uitest::TextRow(31020, L"{0} leads"), uitest::TextRow(31021, L"{0} handed over"),
                                           uitest::TextRow(31004, L"{0} declined"),
                                           uitest::TextRow(31037, L"{0} refused the maze")};
        // The other lines the party's messages write (a line whose text row
        // is missing is not written at all).
        for (std::uint32_t id : {31009u, 31015u, 31016u, 31017u, 31019u, 31138u, 53016u, 53028u})
            texts.push_back(uitest::TextRow(id, L"Party line"));
        // The rows were gathered out of order (31021 comes before 31004, for example) and are
        // handed to the table by ascending key.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : {kPartyInviteBoxId, 3012, 653, 20023}) {
            TB_UI_POPUP row{};
            // The key of a popup row has 16 bits. The largest literal id in the list, 20023, fits
            // below 65536; a larger id would be cut by this cast.
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 2;
            // The place in this array is the button number that the tests answer with: button 0
            // reads Yes and accepts, button 1 reads No and refuses.
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 11;
            row.buttonCount = 2;
            row.time = 30;
            popups.push_back(row);
        }
        std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // A failed ASSERT leaves SetUp at once. gtest then skips the test body but still calls
        // TearDown.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The frames at the server and the client's list of sent requests are emptied together.
        // Requests() waits for as many frames as that list has entries, so the two must start
        // level after the connection.
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        // Comes last so that LogCount in a test does not count entries written during the setup.
        CDebugLog::ClearAll();
    }
    // Undoes SetUp: the client's socket is reset before its server stops, the friends pointer is
    // restored while this fixture still lives, and the base fixture goes last because it was set
    // up first.
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        GetOptionNeighbours().friends = m_savedFriends;
        party = CParty();
        CPartySearchManager::GetInstance().Reset();
        CCommunityManager::GetInstance().Clear();
        g_bInMaze = 0;
        PlayMessagesTest::TearDown();
    }
    // Encodes a record with the client's own codec into a message of main 18 and delivers it as if
    // the server had sent it. If the encoding fails, the ASSERT leaves this helper without
    // delivering, but the calling test goes on.
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        XPacket built(18, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // The state of one case of a table back to the start.
    void Fresh() {
        // Read for its wait and not for its result: frames still on their way from the last case
        // must arrive before the list is cleared, or they would count for the next case.
        Requests();
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        party = CParty();
        CPartySearchManager::GetInstance().Reset();
        CCommunityManager::GetInstance().Clear();
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        CHelperManager::GetInstance().Init();
        COptionManager::GetInstance().m_Game.partyInviteRecv = 0;
        COptionManager::GetInstance().ClearAutoWordEvents();
        // These are the same four ids that SetUp gave popup rows. A box left open by one case
        // could make the next invitation be refused as busy.
        for (int id : {kPartyInviteBoxId, 3012, 653, 20023}) box->RemoveIfOpen(id);
        box->ResetState();
        chat()->ClearLines();
        // The own-leave test empties this name in each of its rounds, so it is set again here.
        me().SetNameW(L"Hero");
        g_bInMaze = 0;
        CDebugLog::ClearAll();
    }
    // Every request the client sent, as the server read it.
    std::vector<WireRequest> Requests() {
        // Takes the number of requests the client noted as sent. This is what makes the wait below
        // end without guessing how many frames a case should produce.
        const std::size_t sent = CPacketParser::GetInstance().GetSocket().m_SentRequests.size();
        // An EXPECT is used because gtest's ASSERT cannot stand in a function that returns a
        // value. On a timeout the test is marked failed and the frames that did arrive are still
        // returned.
        EXPECT_TRUE(server.WaitForFrames(sent, 3000));
        std::vector<WireRequest> out;
        // The first two bytes of a body are main and sub, so the copy starts at the third byte and
        // holds the fields alone. A request without fields gives an empty vector.
        for (const auto& frame : server.GetFrames())
            out.push_back({frame.Main(), frame.Sub(),
                           std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end())});
        return out;
    }
    // Gives the text ids of the chat lines in the order written, which checks the choice of line
    // without depending on its wording.
    static std::vector<std::uint32_t> LineIds() {
        std::vector<std::uint32_t> out;
        for (const auto& line : chat()->GetLines()) out.push_back(line.templateId);
        return out;
    }
    // Gives the finished texts, which shows whether the right name was put in for {0}.
    static std::vector<std::wstring> LineTexts() {
        std::vector<std::wstring> out;
        for (const auto& line : chat()->GetLines()) out.push_back(line.text);
        return out;
    }
    // A party of Rin and Kai with `leader` leading.
    void TwoMembers(std::uint32_t leader, std::uint8_t result = 3) {
        // The local player is in this list, so the party counts three. The default result 3 brings
        // no request, which the maze consent test relies on; result 0 would make the client send
        // one. Callers clear the chat afterwards where lines matter.
        STPartyInfo info;
        info.partyValueA = 9;
        info.partyValueB = leader;
        info.partyByteA = result;
        info.members = {PartyMember(kMe, L"Hero"), PartyMember(kRin, L"Rin"), PartyMember(kKai, L"Kai")};
        Send(9, info);
    }

    // Bound to the singleton when the fixture is built, so the tests see the same party that the
    // message handlers change.
    CParty& party = CParty::GetInstance();
    FriendsOf friends;
    IOptionFriends* m_savedFriends = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    qmloop::LoopbackServer server;
};

// ---- invitations ----

TEST_F(PartyMessages, InvitationsAreRefusedOrPutToThePlayerInOrder) {
    // Describes one invitation by what was arranged before it and everything it may cause:
    // requests on the wire, chat lines, and the box. boxShown also tells whether helper 20 is
    // expected to be done.
    struct Case {
        const char* name;
        std::function<void(PartyMessages&)> arrange;
        STPartyInviteInfo invite;
        std::vector<WireRequest> requests;
        std::vector<std::uint32_t> lines;
        bool boxShown;
    };
    // The block list and the two refusing options answer with reason 0, while an open blocking box
    // answers with kPartyBusyReason. In the first case nothing stands against Rin, so without the
    // early check of the result the box would open. The last case shows just that.
    const std::vector<Case> cases = {
        {"AResultCodeShowsOnlyItsLineEvenWithAnInviter", [](PartyMessages&) {}, Invitation(kRin, 31009), {},
         {31009}, false},
        {"TheOwnInvitationIsIgnored", [](PartyMessages&) {}, Invitation(kMe), {}, {}, false},
        {"ABlockedInviterIsRefusedWithReasonZero",
         [](PartyMessages&) { CCommunityManager::GetInstance().SetBlockList({{kRin, L"Rin"}}); }, Invitation(kRin),
         {Cancel(kRin, 0)}, {}, false},
        {"FriendsOnlyRefusesAStrangerWithReasonZero",
         [](PartyMessages&) { COptionManager::GetInstance().m_Game.partyInviteRecv = 1; }, Invitation(kRin),
         {Cancel(kRin, 0)}, {}, false},
        {"FriendsOnlyPutsAFriendsInvitationToThePlayer",
         [](PartyMessages&) { COptionManager::GetInstance().m_Game.partyInviteRecv = 1; }, Invitation(kKai), {},
         {}, true},
        {"NobodyRefusesEveryone", [](PartyMessages&) { COptionManager::GetInstance().m_Game.partyInviteRecv = 2; },
         Invitation(kKai), {Cancel(kKai, 0)}, {}, false},
        {"ABlockingBoxOpenRefusesAsBusy", [](PartyMessages& t) { t.box->ShowMessageBox(3012, 3012, nullptr); },
         Invitation(kRin), {Cancel(kRin, kPartyBusyReason)}, {}, false},
        {"OtherwiseTheBoxAsksThePlayer", [](PartyMessages&) {}, Invitation(kRin), {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must run before arrange: it resets the block list, the option and the boxes, which are
        // the very things a case arranges.
        Fresh();
        c.arrange(*this);
        Send(1, c.invite);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(LineIds(), c.lines);
        EXPECT_EQ(box->IsMessageBoxOpen(kPartyInviteBoxId), c.boxShown);
        // The helper step goes with the box. A refused or ignored invitation must not mark it as
        // done.
        EXPECT_EQ(CHelperManager::GetInstance().IsHelperDone(20), c.boxShown);
    }
}

// Runs an invitation through to the player's answer: the box opens, a button is pressed, one
// request goes to the inviter and the box closes.
TEST_F(PartyMessages, TheInvitationBoxAnswersTheInviterByItsButton) {
    struct Case {
        int button;
        std::vector<WireRequest> requests;
    };
    // The two buttons lead to different messages: button 0 sends sub 2 with Rin's id, button 1
    // sends sub 8 with Rin's id and reason 0, the same bytes as a refusal by the block list.
    for (const Case& c : {Case{0, {Accept(kRin)}}, Case{1, {Cancel(kRin, 0)}}}) {
        SCOPED_TRACE(c.button);
        Fresh();
        Send(1, Invitation(kRin));
        // Stops here if no box opened, as there would be nothing to answer in the next step.
        ASSERT_TRUE(box->IsMessageBoxOpen(kPartyInviteBoxId));
        // The box names the inviter.
        EXPECT_TRUE(uitest::AnswerBox(kPartyInviteBoxId, c.button));
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_FALSE(box->IsMessageBoxOpen(kPartyInviteBoxId));
    }
    // Another button sends nothing and is not taken.
    EXPECT_FALSE(PartyInviteAnswer(Invitation(kRin), 2));
    // The return value tells whether the button was handled. Button 1 is handled although no box
    // is open, since the function is called directly with the invitation.
    EXPECT_TRUE(PartyInviteAnswer(Invitation(kRin), 1));
}

TEST_F(PartyMessages, AcceptAndCancelAnswersShowTheirLines) {
    // The body is one 64-bit value with the result in the upper half and an id in the lower. The
    // shift binds before the |, so a result of 1 with id 5 is 4294967296 + 5.
    Send(2, STValueBody<std::uint64_t>{std::uint64_t{0} << 32 | 5});  // result 0: nothing
    EXPECT_TRUE(LineIds().empty());
    Send(2, STValueBody<std::uint64_t>{std::uint64_t{1} << 32 | 5});
    EXPECT_EQ(LineIds(), (std::vector<std::uint32_t>{53016}));
    chat()->ClearLines();
    STPartyCancelInfo cancel;
    cancel.name = L"Rin";
    Send(8, cancel);  // text 0 means the plain refusal
    // Any text id other than 0 is expected to replace the default line, so the second refusal
    // writes 53028 and not 31004 again.
    cancel.textId = 53028;
    Send(8, cancel);
    EXPECT_EQ(LineIds(), (std::vector<std::uint32_t>{31004, 53028}));
    EXPECT_EQ(LineTexts().front(), L"Rin declined");
    // A short body shows nothing.
    XPacket cut(18, 8);
    // Four bytes do not fill a cancel record. The handler must drop the message, leaving the two
    // lines from before, and log it once.
    cut.Write<std::uint32_t>(1);
    Deliver(cut);
    EXPECT_EQ(LineIds().size(), 2u);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_PARTY_CANCEL : unreadable body"), 1);
}

// ---- the whole party ----

TEST_F(PartyMessages, TheWholePartyIsRebuiltWithItsResultLineAndMatchedFlag) {
    // wasInParty says whether a party existed before the message, which decides if the automatic
    // word is raised. autoWords lists the events expected in order.
    struct Case {
        std::uint8_t result, matched;
        bool wasInParty;
        std::vector<std::uint32_t> lines;
        std::vector<int> autoWords;
        std::vector<WireRequest> requests;
    };
    // Result 0 sends the empty request 18,62 and writes nothing. Results 1 and 2 write a line and
    // raise event 0, but with result 2 the event is left out when the player already had a party.
    // Result 7 stands for a value without an effect of its own: the party is still rebuilt.
    const std::vector<Case> cases = {
        {0, 0, false, {}, {}, {{18, 62, {}}}},
        {1, 1, false, {31138}, {0}, {}},
        {2, 0, false, {31015}, {0}, {}},
        {2, 0, true, {31015}, {}, {}},
        {7, 0, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // Joins two fields into one number for the trace: result 2 with an earlier party gives 21,
        // without one 20.
        SCOPED_TRACE(int(c.result) * 10 + int(c.wasInParty));
        Fresh();
        // Ash is put in directly, without a message. The lines and events are cleared right after,
        // so that what is compared below comes from the party message alone.
        if (c.wasInParty) party.AddPartyUser(PartyMember(kAsh, L"Ash"));
        chat()->ClearLines();
        COptionManager::GetInstance().ClearAutoWordEvents();
        STPartyInfo info;
        info.partyValueA = 9;
        info.partyValueB = kRin;
        info.partyByteA = c.result;
        info.partyByteB = c.matched;
        // The local player is missing from this list, so the count of 2 below shows that the
        // members are taken as sent and nobody is added.
        info.members = {PartyMember(kRin, L"Rin"), PartyMember(kKai, L"Kai")};
        Send(9, info);
        EXPECT_EQ(party.GetPartyMemberCount(), 2);  // Ash went with the rebuild
        EXPECT_FALSE(party.IsPartyMember(kAsh));
        EXPECT_EQ(party.GetPartyLeaderID(), kRin);
        EXPECT_EQ(party.GetPartyID(), 9u);
        // The flag follows its own byte and not the result; here result 1 and the matched byte
        // happen to be set in the same case.
        EXPECT_EQ(CPartySearchManager::GetInstance().IsMatchedParty(), c.matched == 1);
        EXPECT_EQ(LineIds(), c.lines);
        EXPECT_EQ(COptionManager::GetInstance().GetAutoWordEvents(), c.autoWords);
        EXPECT_EQ(Requests(), c.requests);
    }
}

// ---- the leader, members joining and leaving ----

TEST_F(PartyMessages, BecomingLeaderInAMazeTakesOverTheMonstersButNotInATown) {
    // line and text depend on who takes over: 31021 names the old leader when the lead comes to
    // the player, 31020 names the new leader otherwise.
    struct Case {
        std::uint8_t inMaze;
        std::uint32_t newLeader;
        bool aiTaken;
        std::uint32_t line;
        std::wstring text;
    };
    for (const Case& c : {Case{1, kMe, true, 31021, L"Rin handed over"}, Case{0, kMe, false, 31021, L"Rin handed over"},
                          Case{1, kKai, false, 31020, L"Kai leads"}}) {
        // The trace number holds both inputs: in a maze with Kai as the new leader it is 1 * 1000
        // + 302 = 1302.
        SCOPED_TRACE(int(c.inMaze) * 1000 + c.newLeader);
        Fresh();
        // Rin leads first in every case, so each message is a real change and there is an old
        // leader to name.
        TwoMembers(kRin);
        chat()->ClearLines();
        CPartySearchManager::GetInstance().SetRecruitValues(4, 5);
        // Set after Fresh, which puts the flag back to 0.
        g_bInMaze = c.inMaze;
        CMonster* boar = static_cast<CMonster*>(VisGame_cl::CreateEntity("CMonster", hkvVec3(50.0f, 60.0f, 0.0f)));
        ASSERT_NE(boar, nullptr);
        boar->SetID(0x00200001);
        // The monster is entered under the same id it was given, so that the takeover can reach it
        // through the object manager.
        g_pObjectMng->AppendEntity(0x00200001, boar);
        // Switched off before the message, so that finding it on afterwards can come from nothing
        // but the change of leader.
        boar->m_bAiActive = false;
        Send(3, STValueBody<std::uint32_t>{c.newLeader});
        EXPECT_EQ(party.GetPartyLeaderID(), c.newLeader);
        EXPECT_EQ(boar->m_bAiActive, c.aiTaken);
        EXPECT_EQ(LineIds(), (std::vector<std::uint32_t>{c.line}));
        EXPECT_EQ(LineTexts(), (std::vector<std::wstring>{c.text}));
        // A member who does not lead keeps no recruit of its own.
        const bool kept = c.newLeader == kMe;
        // The 4 was set before the change. It survives when the player becomes the leader and
        // drops to 0 when Kai does.
        EXPECT_EQ(CPartySearchManager::GetInstance().GetRecruitValue(0), kept ? 4u : 0u);
        EXPECT_EQ(CPartySearchManager::GetInstance().GetApplicantCount(), 0);
    }
}

// Follows one party up to five members and back down, so the later counts depend on the earlier
// steps. Applicants are dropped when the party fills up, and a leaving member takes the helpers he
// owns along.
TEST_F(PartyMessages, MembersJoinAndLeaveWithTheirLines) {
    TwoMembers(kMe);
    chat()->ClearLines();
    COptionManager::GetInstance().ClearAutoWordEvents();
    // Added before the joins, so that the fourth and fifth member can be told apart by whether
    // these three are still there.
    AddApplicants(3);
    Send(16, PartyMember(kAsh, L"Ash"));
    EXPECT_TRUE(party.IsPartyMember(kAsh));
    // A member joining raises event 1, unlike the event 0 of forming a party.
    EXPECT_EQ(COptionManager::GetInstance().GetAutoWordEvents(), (std::vector<int>{1}));
    // Four with the local player: the applicants stay.
    EXPECT_EQ(CPartySearchManager::GetInstance().GetApplicantCount(), 3);
    Send(16, PartyMember(305, L"Mio"));
    // Five: the party is full, the applicants go.
    EXPECT_EQ(CPartySearchManager::GetInstance().GetApplicantCount(), 0);
    EXPECT_EQ(CPartySearchManager::GetInstance().GetApplicantCount(), 0);
    EXPECT_EQ(LineIds(), (std::vector<std::uint32_t>{31014, 31014}));
    EXPECT_EQ(LineTexts().front(), L"Ash joined");

    chat()->ClearLines();
    // One helper belongs to Ash, who leaves, and one to Rin, who stays. With just Ash's helper the
    // test could not tell removing by owner from clearing the whole list.
    CCommunityManager::GetInstance().GetHelperDatacontroller().AddSummonedHelper(SummonedHelperData{900, kAsh, 0, L"", {}});
    CCommunityManager::GetInstance().GetHelperDatacontroller().AddSummonedHelper(SummonedHelperData{901, kRin, 0, L"", {}});
    // The body holds the party id, the member's id and a byte for being kicked. With 0 the line is
    // 31018, with 1 it is 31016.
    Send(5, STTwoIdsAndByte{9, kAsh, 0});
    Send(5, STTwoIdsAndByte{9, 305, 1});
    EXPECT_FALSE(party.IsPartyMember(kAsh));
    EXPECT_EQ(LineIds(), (std::vector<std::uint32_t>{31018, 31016}));
    EXPECT_EQ(LineTexts().front(), L"Ash left");
    const auto& supports = CCommunityManager::GetInstance().GetHelperDatacontroller().GetSummonedHelpers();
    ASSERT_EQ(supports.size(), 1u);
    EXPECT_EQ(supports[0].ownerId, kRin);
}

// The own leave is told by the id in the message and not by a member entry or a name: the player
// is neither in the member list here nor has a name.
TEST_F(PartyMessages, TheOwnLeaveEmptiesThePartyEvenWhenTheNameIsUnknown) {
    struct Case {
        std::uint8_t kicked;
        std::uint32_t line;
    };
    // The own leave has its own pair of lines: 31019 for leaving and 31017 for being kicked, where
    // other members get 31018 and 31016.
    for (const Case& c : {Case{0, 31019}, Case{1, 31017}}) {
        SCOPED_TRACE(int(c.kicked));
        Fresh();
        STPartyInfo info;
        info.partyValueB = kRin;
        // Marks the party as matched, so that the cleared flag after the leave is a change and not
        // just the starting value.
        info.partyByteB = 1;
        info.members = {PartyMember(kRin, L"Rin")};
        Send(9, info);
        AddApplicants(2);
        chat()->ClearLines();
        me().SetNameW(L"");  // the name lookup finds nothing useful
        // Rin's helper goes with the party; the own one stays out.
        CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
        helpers.AddSummonedHelper(SummonedHelperData{900, kRin, 0, L"", {}});
        helpers.AddSummonedHelper(SummonedHelperData{901, kMe, 0, L"", {}});
        Send(5, STTwoIdsAndByte{9, kMe, c.kicked});
        ASSERT_EQ(helpers.GetSummonedHelpers().size(), 1u);
        // Checks which helper is left and not just how many: 901 is the player's own, 900 was
        // Rin's.
        EXPECT_EQ(helpers.GetSummonedHelpers()[0].objectId, 901u);
        EXPECT_TRUE(helpers.IsOwner(kMe));
        EXPECT_FALSE(helpers.IsOwner(kRin));
        EXPECT_FALSE(party.IsParty());
        EXPECT_FALSE(CPartySearchManager::GetInstance().IsMatchedParty());
        EXPECT_EQ(CPartySearchManager::GetInstance().GetApplicantCount(), 0);
        EXPECT_EQ(LineIds(), (std::vector<std::uint32_t>{c.line}));
    }
}

TEST_F(PartyMessages, TheDeletedPartyEndsWithItsLine) {
    // Result 0 makes the client send the request 18,62. The next call waits for it, so it does not
    // arrive in the middle of the steps that follow.
    TwoMembers(kRin, 0);
    Requests();
    // Has to come after the party message, because rebuilding the party sets the flag from the
    // message's matched byte.
    CPartySearchManager::GetInstance().SetMatchedParty(true);
    chat()->ClearLines();
    Send(7, PartyMember(kMe, L"Hero"));
    EXPECT_FALSE(party.IsParty());
    EXPECT_FALSE(CPartySearchManager::GetInstance().IsMatchedParty());
    EXPECT_EQ(LineIds(), (std::vector<std::uint32_t>{31009}));
    // A short body changes nothing.
    TwoMembers(kRin);
    chat()->ClearLines();
    XPacket cut(18, 7);
    // The message normally carries a whole member record. With the id alone it cannot be read, and
    // the party formed just before must survive.
    cut.Write<std::uint32_t>(kMe);
    Deliver(cut);
    EXPECT_TRUE(party.IsParty());
    EXPECT_TRUE(LineIds().empty());
}

// ---- maze entry consent ----

TEST_F(PartyMessages, AConsentMarksTheMemberAndARefusalTellsWhoRefused) {
    // zoneChangeAfter is the expected state of the global flag, which is set to true before each
    // refusal.
    struct Case {
        const char* name;
        std::uint32_t leader;
        std::uint32_t refuser;
        bool zoneChangeAfter;
        int box;                           // the box shown, 0 none
        std::vector<std::wstring> lines;  // the chat lines
    };
    // The cases follow the roles. The player's own refusal shows nothing, the leader's gives box
    // 20023, a member's gives box 653 to the leader and a chat line to another member. Id 999 is
    // in no party, so its line starts with an empty name.
    const std::vector<Case> cases = {
        {"TheOwnRefusalChangesOnlyTheConsents", kRin, kMe, true, 0, {}},
        {"TheLeadersWithdrawalReachesAMemberAsABox", kRin, kRin, false, 20023, {}},
        {"AMembersRefusalReachesTheLeaderAsABox", kMe, kKai, false, 653, {}},
        {"AMembersRefusalReachesAMemberAsALine", kRin, kKai, false, 0, {L"Kai refused the maze"}},
        {"AnUnknownRefuserIsNamedEmpty", kRin, 999, false, 0, {L" refused the maze"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        TwoMembers(c.leader);
        chat()->ClearLines();
        // A consent and a refusal come under main 17 and not 18, so they are built by hand here
        // and not with Send. Their body is the member's id alone.
        XPacket accept(17, 74);
        accept.Write<std::uint32_t>(kKai);
        Deliver(accept);
        ASSERT_NE(party.FindPartyUser(kKai), nullptr);
        EXPECT_TRUE(party.FindPartyUser(kKai)->bReady);
        // Set by hand so that the effect shows: a refusal by somebody else sets it back, the
        // player's own refusal leaves it.
        g_bZoneChange = true;
        XPacket refuse(17, 73);
        refuse.Write<std::uint32_t>(c.refuser);
        Deliver(refuse);
        // Kai's consent is taken back in every case, also when the refusal came from somebody
        // else. One refusal clears consents that others had given.
        EXPECT_FALSE(party.FindPartyUser(kKai)->bReady);
        EXPECT_EQ(g_bZoneChange, c.zoneChangeAfter);
        // Checks both boxes against the one expected. With 0 neither id matches, so both must be
        // closed.
        for (int id : {653, 20023}) EXPECT_EQ(box->IsMessageBoxOpen(id), id == c.box) << id;
        EXPECT_EQ(LineTexts(), c.lines);
        EXPECT_TRUE(Requests().empty());
    }
    // Fresh and this fixture's TearDown do not touch this global, and the first case leaves it
    // true, so it is put back by hand.
    g_bZoneChange = false;
}

// ---- the party's windows ----

// The windows the party messages look at, their movies loaded as the player
// has them after opening them once.
class PartyWindows : public PartyMessages {
public:
    void SetUp() override {
        PartyMessages::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        // The board's texts: 31183 and 31184 label the recruit button on its two tabs, and 31152
        // joins minutes and seconds. The rows are already in ascending order and need no sort.
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(31152, L"{0}:{1}"), uitest::TextRow(31183, L"Post"),
                                           uitest::TextRow(31184, L"Post force")};
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
    }
    // The windows belong to the panel and not to the fixture, so they are closed here before the
    // base fixture is torn down. Closing the two entrances also gives back the input lock they
    // hold while open.
    void TearDown() override {
        for (int index : {PartyAutoSearchDialog_cl::kWindowIndex, PartySearchDialog_cl::kWindowIndex,
                          PartySupporterDialog_cl::kWindowIndex})
            if (QuillmarchUIBase_cl* ui = panel->GetDialog(index)) ui->SetVisible(false);
        if (auto* maze = Maze()) maze->SetOpenUI(false);
        if (auto* raid = Raid()) raid->SetOpenUI(false);
        PartyMessages::TearDown();
    }
    // Gives a window the movie value it needs to count as loaded, without a real movie file behind
    // it. The clip must carry the window's own root name, as that is the name it is bound under.
    void Bind(QuillmarchUIBase_cl& ui) {
        // A window stays loaded once bound, so opening it again in a later round of a loop keeps
        // its first clip.
        if (ui.IsLoaded()) return;
        // The windows bound in one test share this movie; it is created when the first of them
        // needs it.
        if (!movie) movie = UiMovie::CreateMovie("GUI\\party.gfx");
        ASSERT_NE(movie, nullptr);
        const char* name = ui.GetRootValueName();
        ASSERT_NE(name, nullptr);
        ScaleformListener_cl::BindMovieValue(&ui, name, UiMovie::AddClip(UiMovie::Root(movie), name));
        ASSERT_TRUE(ui.IsLoaded());
    }
    void OpenWindow(int index) {
        QuillmarchUIBase_cl* ui = panel->GetDialog(index);
        ASSERT_NE(ui, nullptr);
        Bind(*ui);
        ui->SetVisible(true);
        ASSERT_TRUE(ui->IsVisible());
    }
    MazeEnterUI_cl* Maze() { return panel->GetDialogAs<MazeEnterUI_cl>(MazeEnterUI_cl::kWindowIndex); }
    CasualRaidEnterUI_cl* Raid() { return panel->GetDialogAs<CasualRaidEnterUI_cl>(CasualRaidEnterUI_cl::kWindowIndex); }
    QuillmarchContextMenu_cl* Menu() {
        return panel->GetDialogAs<QuillmarchContextMenu_cl>(QuillmarchContextMenu_cl::kWindowIndex);
    }
    // Counts the journal's invoke lines that contain the text anywhere, a line at most once. Tests
    // clear the journal before the step they measure, or earlier calls would be counted too.
    static int Calls(const std::string& call) {
        int n = 0;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(call) != std::string::npos) ++n;
        return n;
    }
    // Returns the calls made on one movie value, cut so that they start at its name. The character
    // before the name must be a space or a slash, so a longer name that merely ends the same way
    // is not taken. The check at > 0 keeps that look back inside the line.
    static std::vector<std::string> CallsOf(const std::string& value) {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (const std::size_t at = line.find(value + "."); at != std::string::npos && at > 0 &&
                                                              (line[at - 1] == ' ' || line[at - 1] == '/'))
                out.push_back(line.substr(at));
        return out;
    }

    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

// The indexes are written as numbers on purpose of the check: comparing with each class's own
// kWindowIndex would not notice a window that moved.
TEST_F(PartyWindows, TheWindowsStandAtTheirIndexes) {
    struct Case {
        int index;
        const char* className;
    };
    for (const Case& c : {Case{36, "SystemMenuDialog_cl"}, Case{45, "PartySearchDialog_cl"},
                          Case{46, "PartySupporterDialog_cl"}, Case{47, "PartyAutoSearchDialog_cl"},
                          Case{79, "ForceAutoMatchingDialog_cl"}, Case{111, "QuillmarchContextMenu_cl"},
                          Case{118, "MazeEnterUI_cl"}, Case{126, "CasualRaidEnterUI_cl"}}) {
        SCOPED_TRACE(c.index);
        QuillmarchUIBase_cl* ui = panel->GetDialog(c.index);
        ASSERT_NE(ui, nullptr);
        EXPECT_STREQ(ui->GetClassName(), c.className);
    }
    // The menu has no movie clip of its own; its calls go through the panel's IconManager. A
    // target of -1 means that none was set yet.
    EXPECT_STREQ(Menu()->GetRootValueName(), "none");
    EXPECT_EQ(Menu()->GetTargetId(), -1);
}

TEST_F(PartyWindows, AMatchedPartyClosesTheEntrancesAndTheMatchingPopUp) {
    struct Case {
        const char* name;
        std::uint8_t matched;
        bool openAfter;
    };
    // The second case is the counter-check: the same party message without the matched byte must
    // leave the three windows open.
    for (const Case& c : {Case{"Matched", 1, false}, Case{"NotMatched", 0, true}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        OpenWindow(PartyAutoSearchDialog_cl::kWindowIndex);
        Maze()->SetOpenMode(1);
        Maze()->SetOpenUI(true);
        // The mode and the npc id are given values other than 0, so that finding 0 after the
        // message shows they were reset on closing.
        Raid()->SetNpcId(55);
        Raid()->SetOpenUI(true);
        ASSERT_TRUE(Maze()->IsOpenUI());
        ASSERT_TRUE(Raid()->IsOpenUI());
        // The entrances held the player's input while open.
        EXPECT_NE(me().GetInputLock(), 0u);
        STPartyInfo info;
        info.partyValueB = kRin;
        info.partyByteA = 3;
        info.partyByteB = c.matched;
        info.members = {PartyMember(kRin, L"Rin")};
        Send(9, info);
        EXPECT_EQ(Maze()->IsOpenUI(), c.openAfter);
        EXPECT_EQ(Raid()->IsOpenUI(), c.openAfter);
        EXPECT_EQ(panel->GetDialog(PartyAutoSearchDialog_cl::kWindowIndex)->IsVisible(), c.openAfter);
        if (!c.openAfter) {
            // Closing must clear what the entrances were opened with and not merely hide them.
            EXPECT_EQ(Raid()->GetNpcId(), 0u);
            EXPECT_EQ(Maze()->GetOpenMode(), 0);
            // Both holds given back.
            EXPECT_EQ(me().GetInputLock(), 0u);
        }
        // In the case that was not matched the entrances are still open, so they are closed here
        // before the next round or the end of the test.
        Maze()->SetOpenUI(false);
        Raid()->SetOpenUI(false);
    }
}

TEST_F(PartyWindows, ThePartyTakesTheInvitationOutOfThePlayerMenu) {
    // The menu over Kai, built before the party was formed.
    ScaleformListener_cl::BindMovieValue(panel, "IconManager",
                                         UiMovie::AddClip(UiMovie::Root(UiMovie::CreateMovie("GUI\\icons.gfx")),
                                                          "IconManager"));
    std::vector<int> chosen;
    // Builds an enabled entry that notes its id when run. The list is captured by reference and
    // the id by value, because id is gone by the time the entry is clicked.
    auto entry = [&chosen](int id, int text) {
        return ContextMenuItem{true, id, text, [&chosen, id](QuillmarchContextMenu_cl&) { chosen.push_back(id); }};
    };
    UiMovie::ClearJournal();
    ASSERT_TRUE(Menu()->Open({entry(10001, 645), entry(QuillmarchContextMenu_cl::kPartyInviteEntry, 646),
                              entry(10013, 647)}));
    const std::vector<std::string> opened = CallsOf("IconManager");
    // Opening makes two calls on the icon manager, first the entries and then the menu's type. The
    // ids come first among the trailing arguments and their three enabled flags after them.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].substr(0, opened[0].find('(')), "IconManager.RightMenuOpen");
    EXPECT_NE(opened[0].find("10001, 10006, 10013, true, true, true)"), std::string::npos) << opened[0];
    EXPECT_EQ(opened[1], "IconManager.RightMenuType(0)");
    // Forming the party while the menu is open must take the invitation entry out of it and leave
    // the other two in their order.
    TwoMembers(kMe, 3);
    std::vector<int> left;
    for (const ContextMenuItem& item : Menu()->GetItems()) left.push_back(item.actionId);
    EXPECT_EQ(left, (std::vector<int>{10001, 10013}));
    // A click on the removed entry does nothing; the others still run.
    EXPECT_TRUE(Menu()->OnMenuClick(QuillmarchContextMenu_cl::kPartyInviteEntry));
    EXPECT_TRUE(Menu()->OnMenuClick(10013));
    EXPECT_EQ(chosen, (std::vector<int>{10013}));
    Menu()->SetTarget(static_cast<int>(kKai));
    EXPECT_EQ(Menu()->GetTargetId(), static_cast<int>(kKai));
    UiMovie::ClearJournal();
    // A target of 0 drops the one set before and closes the menu, which shows as a single call to
    // the icon manager.
    Menu()->SetTarget(0);
    EXPECT_EQ(Menu()->GetTarget(), nullptr);
    EXPECT_EQ(CallsOf("IconManager"), (std::vector<std::string>{"IconManager.RightMenuClose()"}));
}

TEST_F(PartyWindows, TheMenuWithoutTheIconManagerOrEntries) {
    // A menu of its own, apart from the panel's, so that no entry or target from elsewhere is in
    // it.
    QuillmarchContextMenu_cl menu;
    // Nothing built yet: a click is refused.
    EXPECT_FALSE(menu.OnMenuClick(10006));
    EXPECT_FALSE(menu.RemoveItem(10006));
    // No icon manager bound in this panel: the menu does not open.
    panel->RemoveMovieValue("IconManager");
    EXPECT_FALSE(menu.Open({ContextMenuItem{true, 10006, 645, [](QuillmarchContextMenu_cl&) {}}}));
    // A failed Open must not keep the entry it was given, or a later click could run it.
    EXPECT_TRUE(menu.GetItems().empty());
}

TEST_F(PartyWindows, TheRecruitBoardRefreshesWithTheParty) {
    OpenWindow(PartySearchDialog_cl::kWindowIndex);
    auto* board = panel->GetDialogAs<PartySearchDialog_cl>(PartySearchDialog_cl::kWindowIndex);
    ASSERT_NE(board, nullptr);
    // Before the first refresh the state is -1, the same value that stands for a disabled button
    // below.
    EXPECT_EQ(board->GetRecruitBtnState(), -1);
    struct Case {
        const char* name;
        int tab;
        std::uint32_t secondsLeft;
        std::vector<std::string> calls;
        int state;
    };
    // The tab picks the label and the time left decides on the button: 0 seconds enables it with
    // state 0, 30 seconds keeps it off with state -1. Without a tab the label is empty and the
    // button is off even though no time is running.
    const std::vector<Case> cases = {
        {"PartyTab", 0, 0,
         {"PartySearchDialog.SetRecruitBtnText(L\"Post\")", "PartySearchDialog.SetRecruitBtnEnabled(true)"}, 0},
        {"ForceTab", 1, 0,
         {"PartySearchDialog.SetRecruitBtnText(L\"Post force\")", "PartySearchDialog.SetRecruitBtnEnabled(true)"}, 0},
        {"NoTabYet", -1, 0,
         {"PartySearchDialog.SetRecruitBtnText(L\"\")", "PartySearchDialog.SetRecruitBtnEnabled(false)"}, -1},
        {"ARecruitCountingDownKeepsTheButtonOff", 0, 30,
         {"PartySearchDialog.SetRecruitBtnText(L\"Post\")", "PartySearchDialog.SetRecruitBtnEnabled(false)"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        board->SetTab(c.tab);
        UiMovie::ClearJournal();
        TwoMembers(kMe, 3);
        // The party information then sets the own recruit's time.
        CPartySearchManager::GetInstance().SetRecruitValues(c.secondsLeft, 0);
        // The first message only forms the party. The journal is cleared again so that just the
        // refresh after the recruit time was set is compared.
        UiMovie::ClearJournal();
        TwoMembers(kMe, 3);
        EXPECT_EQ(CallsOf("PartySearchDialog"), c.calls);
        EXPECT_EQ(board->GetRecruitBtnState(), c.state);
    }
    // The closed board is left alone.
    board->SetVisible(false);
    UiMovie::ClearJournal();
    TwoMembers(kMe, 3);
    EXPECT_TRUE(CallsOf("PartySearchDialog").empty());
}

// Shows both sides of a change: losing the lead clears the recruit time and the applicant list,
// gaining it keeps them and shows the time left.
TEST_F(PartyWindows, ALeaderChangeClearsTheApplicantsAndTheRecruitTime) {
    OpenWindow(PartySearchDialog_cl::kWindowIndex);
    // The supporter window is bound but not opened here. Its list clear is counted all the same,
    // which needs a loaded movie value.
    Bind(*panel->GetDialog(PartySupporterDialog_cl::kWindowIndex));
    struct Case {
        const char* name;
        std::uint32_t newLeader;
        std::uint32_t secondsAfter;
        std::vector<std::string> boardCalls;
        int listClears;
    };
    // 125 seconds are 2 * 60 + 5 and are shown as 02:05, two digits each, through the text
    // {0}:{1}. When the lead goes to Rin the time is 0, so the text is empty and the display
    // hidden.
    const std::vector<Case> cases = {
        {"TheLeadGoesToRin", kRin, 0,
         {"PartySearchDialog.SetLimitTime(L\"\")", "PartySearchDialog.SetVisibleLimitTime(false)"}, 1},
        {"TheLeadComesToMe", kMe, 125,
         {"PartySearchDialog.SetLimitTime(L\"02:05\")", "PartySearchDialog.SetVisibleLimitTime(true)"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Starts with the other one leading, so that the message really moves the lead in both
        // cases.
        TwoMembers(c.newLeader == kMe ? kRin : kMe, 3);
        CPartySearchManager::GetInstance().SetRecruitValues(125, 125);
        UiMovie::ClearJournal();
        Send(3, STValueBody<std::uint32_t>{c.newLeader});
        EXPECT_EQ(CPartySearchManager::GetInstance().GetRecruitValue(0), c.secondsAfter);
        EXPECT_EQ(CallsOf("PartySearchDialog"), c.boardCalls);
        EXPECT_EQ(Calls("onLoadPartyfind.setListClear()"), c.listClears);
    }
}

}  // namespace
}  // namespace partymsgtest

}  // namespace party_messages_test
