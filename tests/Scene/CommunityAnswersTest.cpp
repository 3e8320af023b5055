// The answers of the community boxes as the server and the player see them:
// the requests each button puts on the wire, the windows it closes, the box
// it keeps for later and what it returns, also when the player or the
// window has gone by the time of the answer. Requests are read from a
// loopback server's frames.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "GamePlugin/CItem.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CParty.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PacketHandler/CommunityAnswers.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/System/SystemMenuDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace community_answers_test {

namespace communityanswerstest {
namespace {

using playmsgtest::kMe;
// The other player in the invitations; kMe is the local one.
constexpr std::uint32_t kRin = 301;

// One frame as the tests compare it. The default equality covers main, sub and every field byte,
// so a missing, extra or swapped byte fails the comparison.
struct WireRequest {
    std::uint8_t main, sub;
    std::vector<std::uint8_t> fields;
    bool operator==(const WireRequest&) const = default;
};
// GoogleTest uses this to print a mismatch. The casts to int matter because a uint8_t would be
// written as a character; a ready answer for box 77 prints as "17,76 | 77 0 0 0 1".
std::ostream& operator<<(std::ostream& out, const WireRequest& r) {
    out << int(r.main) << "," << int(r.sub) << " |";
    for (std::uint8_t b : r.fields) out << " " << int(b);
    return out;
}
// Splits a value into four bytes, lowest first, as the requests carry it: 301 is 0x12D and gives
// 45, 1, 0, 0.
std::vector<std::uint8_t> U32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}
// The first list is taken by value and extended, so the caller's vector stays as it was and calls
// can be nested to build longer bodies.
std::vector<std::uint8_t> Cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CommunityAnswers_ : public playmsgtest::PlayMessagesTest {
public:
    // The server has to be started before the parser's socket can connect to it. The text for
    // 55016 is what an unarmed member is told.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        CParty::GetInstance() = CParty();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(55016, L"Take a weapon")});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The server's frames and the client's list of sent requests are emptied together, because
        // Requests waits for as many frames as that list has entries. Clearing just one would make
        // it wait for the wrong number.
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
    }
    // The client's socket is reset before the server stops, and the box is reset before the base
    // fixture is taken down.
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        box->ResetState();
        PlayMessagesTest::TearDown();
    }
    // Returns all requests since the last clear, in the order the server holds them. Frames arrive
    // asynchronously, so it first waits up to 3000 ms for as many as the client recorded as sent.
    // It clears nothing: a second call gives the same list plus anything sent in between.
    std::vector<WireRequest> Requests() {
        const std::size_t sent = CPacketParser::GetInstance().GetSocket().m_SentRequests.size();
        EXPECT_TRUE(server.WaitForFrames(sent, 3000));
        std::vector<WireRequest> out;
        // The fields start after the first two body bytes, so a frame needs a body of at least two
        // bytes here.
        for (const auto& frame : server.GetFrames())
            out.push_back({frame.Main(), frame.Sub(),
                           std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end())});
        return out;
    }
    // Only main and sub of the requests (for bodies checked elsewhere).
    std::vector<std::pair<int, int>> Keys() {
        std::vector<std::pair<int, int>> out;
        for (const WireRequest& r : Requests()) out.emplace_back(r.main, r.sub);
        return out;
    }
    // Puts the state back between the cases of one test. Requests comes first for its wait: a
    // frame still on its way would otherwise arrive after the clear and be counted for the next
    // case.
    void Fresh() {
        Requests();
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        box->ResetState();
        chat()->ClearLines();
        // Slot 0 is the one Arm fills, so each case starts unarmed and has to arm itself after
        // this call.
        me().GetEquip()->ClearEquipItem(0);
        // The windows are hidden after the request lists were cleared, so a request sent by hiding
        // them would show up in the next case. GetDialog may return null, and such a window is
        // passed over.
        for (int window : {kLeagueManagerWindow, kPartyAutoSearchWindow, kForceAutoMatchingWindow})
            if (QuillmarchUIBase_cl* ui = panel->GetDialog(window)) ui->SetVisible(false);
    }
    // The window of an index loaded (its root value bound) and open, as the
    // player sees it after opening it.
    void OpenLoaded(int index) {
        QuillmarchUIBase_cl* ui = panel->GetDialog(index);
        ASSERT_NE(ui, nullptr);
        // Binding is done once per window. A window that is already loaded is only made visible
        // again, so a case can reopen what an earlier one closed.
        if (!ui->IsLoaded()) {
            // The movie is created on first need and then shared; each further window adds its own
            // clip under the same root.
            if (!movie) movie = UiMovie::CreateMovie("GUI\\community.gfx");
            ASSERT_NE(movie, nullptr);
            const char* name = ui->GetRootValueName();
            ASSERT_NE(name, nullptr);
            ScaleformListener_cl::BindMovieValue(ui, name, UiMovie::AddClip(UiMovie::Root(movie), name));
        }
        ASSERT_TRUE(ui->IsLoaded());
        ui->SetVisible(true);
        ASSERT_TRUE(ui->IsVisible());
    }
    // Gives the player an item in equipment slot 0, which is enough for a spawn box member to
    // count as armed.
    void Arm() { me().GetEquip()->AdoptEquipItem(0, std::make_unique<CItem>(1001, 0)); }
    // A window that does not exist counts as not shown, the same as a hidden one.
    bool Shown(int window) {
        QuillmarchUIBase_cl* ui = panel->GetDialog(window);
        return ui && ui->IsVisible();
    }

    MessageBoxDialog_cl* box = nullptr;
    InGamePanel_cl* panel = nullptr;
    // Null until OpenLoaded first has to bind a window.
    VScaleformMovieInstance* movie = nullptr;
    qmloop::LoopbackServer server;
};

TEST_F(CommunityAnswers_, EachAnswerByItsButton) {
    struct Case {
        const char* name;
        // The case holds a maker, not a finished answer, so that the answer is created after the
        // case has been arranged.
        std::function<CommunityAnswer()> factory;
        std::function<void(CommunityAnswers_&)> arrange;
        int button;
        std::vector<WireRequest> requests;
        // Holds a window index. A value of -1 also skips the check of openAfter, so that field
        // means nothing in such a case.
        int openWindowBefore;  // -1 none
        bool openAfter;
        int reserved;  // the box kept for later, 0 none
        bool returned;
    };
    using namespace CommunityAnswers;
    const auto nothing = [](CommunityAnswers_&) {};
    const auto armed = [](CommunityAnswers_& t) {
        t.Arm();
    };
    // In the spawn box cases the body is the box id and one ready byte: 77, 0, 0, 0, 1 when ready.
    // The byte is 1 only for a member with an item who presses button 0; the master's button 0
    // sends 0, and an index past the known buttons sends nothing at all.
    const std::vector<Case> cases = {
        {"LeagueCreatedClosesTheOpenWindow", LeagueWindowClose, nothing, 0, {}, kLeagueManagerWindow, false, 0,
         true},
        {"LeagueCreatedOtherButtonKeepsTheWindow", LeagueWindowClose, nothing, 1, {}, kLeagueManagerWindow, true, 0,
         true},
        {"LeagueCreatedWithTheWindowClosedTogglesNothing", LeagueWindowClose, nothing, 0, {}, -1, false, 0, true},
        {"ForceInvitationRefusesWithZero", [] { return ForceInvitation(kRin, L"Rin"); }, nothing, 1,
         {{46, 8, Cat(U32(kRin), U32(0))}}, -1, false, 0, true},
        {"ForceInvitationHigherIndexSendsNothing", [] { return ForceInvitation(kRin, L"Rin"); }, nothing, 2, {}, -1,
         false, 0, true},
        {"SpawnBoxMasterWithdraws", [] { return ForceSpawnBoxMaster(77); }, nothing, 0,
         {{17, 76, Cat(U32(77), {0})}}, -1, false, 0, true},
        {"SpawnBoxMasterOtherButtonSendsNothing", [] { return ForceSpawnBoxMaster(77); }, nothing, 1, {}, -1, false,
         0, true},
        {"SpawnBoxMemberArmedIsReady", [] { return ForceSpawnBoxMember(77); }, armed, 0,
         {{17, 76, Cat(U32(77), {1})}}, -1, false, 0, true},
        {"SpawnBoxMemberUnarmedIsNotReady", [] { return ForceSpawnBoxMember(77); }, nothing, 0,
         {{17, 76, Cat(U32(77), {0})}}, -1, false, 0, true},
        {"SpawnBoxMemberSecondButtonIsNotReady", [] { return ForceSpawnBoxMember(77); }, armed, 1,
         {{17, 76, Cat(U32(77), {0})}}, -1, false, 0, true},
        {"SpawnBoxMemberHigherIndexSendsNothing", [] { return ForceSpawnBoxMember(77); }, armed, 2, {}, -1, false, 0,
         true},
        {"TheInformationalAnswerDoesNothing", DoNothing, nothing, 0, {}, -1, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Order matters: Fresh empties the equipment slot and hides the windows, so arming and
        // opening must follow it, and the answer is made last.
        Fresh();
        c.arrange(*this);
        if (c.openWindowBefore >= 0) OpenLoaded(c.openWindowBefore);
        const CommunityAnswer answer = c.factory();
        // The answer is called directly, without opening a box, so whatever is sent or reserved
        // comes from the answer itself.
        EXPECT_EQ(answer(c.button), c.returned);
        EXPECT_EQ(Requests(), c.requests);
        if (c.openWindowBefore >= 0) EXPECT_EQ(Shown(c.openWindowBefore), c.openAfter);
        EXPECT_EQ(box->IsReservationPending(), c.reserved != 0);
        if (c.reserved) EXPECT_EQ(box->GetReservation().m_iMessageId, c.reserved);
    }
}

// The ready checks of a found party (18, 50) and force (46, 50) matching, as
// the player meets them: the handler shows its box with the matching window
// open, the player answers it.
TEST_F(CommunityAnswers_, TheMatchingReadyChecksAnswerThroughTheirBoxes) {
    struct Case {
        const char* name;
        std::uint8_t main;
        // checkBox is the id the handler must open for the packet; keptBox is the id that must be
        // reserved afterwards, with 0 for none.
        int window, checkBox, keptBox;
        // The boxes have two buttons, 0 and 1, so the 2 and 3 used below stand for a box closed
        // without a choice.
        int button;
        std::vector<WireRequest> requests;  // what the server gets
        bool windowOpenAfter;
    };
    // A choice sends one byte, 1 for ready and 0 for not ready, and leaves the matching window
    // open. Closing the box sends no such byte; the one request then comes from the window being
    // closed.
    const std::vector<Case> cases = {
        {"PartyReady", 18, kPartyAutoSearchWindow, 20002, 0, 0, {{18, 50, {1}}}, true},
        {"PartyNotReadyKeepsNothing", 18, kPartyAutoSearchWindow, 20002, 0, 1, {{18, 50, {0}}}, true},
        // Closed without a choice: no answer; 20003 kept, the search window
        // closed (its close leaves the matching: (18, 49)).
        {"PartyClosedKeeps20003AndClosesTheWindow", 18, kPartyAutoSearchWindow, 20002, kPartyMatchingKeptBox, 2,
         {{18, 49, {}}}, false},
        {"ForceReady", 46, kForceAutoMatchingWindow, 60259, 0, 0, {{46, 50, {1}}}, true},
        {"ForceNotReadyKeepsNothing", 46, kForceAutoMatchingWindow, 60259, 0, 1, {{46, 50, {0}}}, true},
        {"ForceClosedKeeps60260AndClosesTheWindow", 46, kForceAutoMatchingWindow, 60259, kForceMatchingKeptBox, 3,
         {{46, 49, {}}}, false},
    };
    // The two ready checks and the boxes kept for later, as the sample's
    // pop-up table has them (two buttons).
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(55016, L"Take a weapon"), uitest::TextRow(1, L"Ready?"),
                                         uitest::TextRow(10, L"Yes"), uitest::TextRow(11, L"No")});
    // The four pop-ups share their texts and buttons and differ only in the key, so a wrong box
    // can be told by its id alone.
    std::vector<TB_UI_POPUP> popups;
    for (int id : {20002, kPartyMatchingKeptBox, 60259, kForceMatchingKeptBox}) {
        TB_UI_POPUP row{};
        // The key is 16 bits wide; an id such as 60259 still fits below the limit of 65535.
        row.key = static_cast<std::uint16_t>(id);
        row.titleTextId = 1;
        row.bodyTextId = 1;
        row.buttonTextId[0] = 10;
        row.buttonTextId[1] = 11;
        row.buttonCount = 2;
        row.time = 30;
        popups.push_back(row);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        OpenLoaded(c.window);
        // The packet has no fields: main and sub alone must make the handler open its box.
        Deliver(XPacket(c.main, 50));
        ASSERT_TRUE(box->IsMessageBoxOpen(c.checkBox));
        // Here the answer goes through the open box, which covers the callback the handler gave it
        // as well as the answer.
        EXPECT_TRUE(uitest::AnswerBox(c.checkBox, c.button));
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(Shown(c.window), c.windowOpenAfter);
        EXPECT_EQ(box->IsReservationPending(), c.keptBox != 0);
        if (c.keptBox) {
            EXPECT_EQ(box->GetReservation().m_iMessageId, c.keptBox);
            // The kept box's answer does nothing.
            ASSERT_TRUE(static_cast<bool>(box->GetReservation().m_Callback));
            box->GetReservation().m_Callback(0);
            // Requests still holds the list from before the callback, so an equal list means that
            // the kept box sent nothing more.
            EXPECT_EQ(Requests(), c.requests);
        }
    }
}

TEST_F(CommunityAnswers_, TheUnarmedMemberIsToldAndTheSpawnBoxLineShows) {
    Fresh();
    // A member of a force: the line shows whatever the party says.
    const CommunityAnswer answer = CommunityAnswers::ForceSpawnBoxMember(77);
    // Fresh has emptied slot 0, so button 0 cannot report ready: the member is told text 55016 in
    // the chat and the request carries 0 instead of 1.
    EXPECT_TRUE(answer(0));
    ASSERT_EQ(chat()->GetLines().size(), 1u);
    EXPECT_EQ(chat()->GetLines()[0].text, L"Take a weapon");
    EXPECT_EQ(Requests(), (std::vector<WireRequest>{{17, 76, Cat(U32(77), {0})}}));
}

TEST_F(CommunityAnswers_, AnswersAfterThePlayerHasGone) {
    // The friend invitation: accepted or refused by button while the player
    // is there.
    Fresh();
    // The same invitation is answered twice through separate answers, first accepted and then
    // refused; the two frames are told apart by their order.
    EXPECT_TRUE(CommunityAnswers::FriendInvitation(kRin, L"Rin")(0));
    EXPECT_TRUE(CommunityAnswers::FriendInvitation(kRin, L"Rin")(1));
    const std::vector<WireRequest> sent = Requests();
    ASSERT_EQ(sent.size(), 2u);
    for (const WireRequest& r : sent) {
        EXPECT_EQ(std::make_pair(int(r.main), int(r.sub)), std::make_pair(25, 19));
        // Nine bytes are the least that can hold two 4-byte ids and the final answer byte. What
        // lies between them is left unchecked here.
        ASSERT_GE(r.fields.size(), 9u);
        EXPECT_EQ(std::vector<std::uint8_t>(r.fields.begin(), r.fields.begin() + 8), Cat(U32(kMe), U32(kRin)));
    }
    // The last byte is the decision: 1 for button 0 and 0 for button 1.
    EXPECT_EQ(sent[0].fields.back(), 1);
    EXPECT_EQ(sent[1].fields.back(), 0);
    // The lobby answer releases input lock 8.
    me().AddInputLock(kGoBackLobbyInputLock);
    EXPECT_TRUE(CommunityAnswers::GoBackLobby()(1));
    EXPECT_EQ(me().GetInputLock() & kGoBackLobbyInputLock, 0u);

    Fresh();
    // All three answers are made while the player exists and called after it is destroyed. They
    // therefore have to look the player up at the moment of the call; a pointer kept from their
    // creation would dangle.
    const CommunityAnswer friendAnswer = CommunityAnswers::FriendInvitation(kRin, L"Rin");
    const CommunityAnswer member = CommunityAnswers::ForceSpawnBoxMember(77);
    const CommunityAnswer lobby = CommunityAnswers::GoBackLobby();
    m_player.reset();
    // False is returned here and no friend request appears in the list checked at the end, whereas
    // the lobby answer still returns true with no input lock to release.
    EXPECT_FALSE(friendAnswer(0));
    EXPECT_TRUE(lobby(0));
    // The member without a player answers as with button 1, even for button 0.
    EXPECT_TRUE(member(0));
    // The single request is the member's. Its ready byte is 0 because without a player there is no
    // equipment to look at.
    EXPECT_EQ(Requests(), (std::vector<WireRequest>{{17, 76, Cat(U32(77), {0})}}));
}

TEST_F(CommunityAnswers_, TheLeagueNameCheckMarksTheWindow) {
    Fresh();
    // The window must be bound to a movie, since the clearing of the input is observed as a call
    // into that movie.
    OpenLoaded(kLeagueManagerWindow);
    auto* window = panel->GetDialogAs<LeagueManagerDialog_cl>(kLeagueManagerWindow);
    ASSERT_NE(window, nullptr);
    // Counts the calls that clear the input text since the journal was last emptied; each case
    // empties it just before its answer.
    auto clears = [] {
        int n = 0;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find("LeagueManagerDialog.ClearInputText(") != std::string::npos) ++n;
        return n;
    };
    struct Case {
        const char* name;
        bool taken;
        int button;
        bool approved;
        int clearCalls;
        bool typedKept;
    };
    const std::vector<Case> cases = {
        {"AFreeNameIsApproved", false, 0, true, 0, true},
        {"ATakenNameIsClearedAndNotApproved", true, 0, false, 1, false},
        {"AnotherButtonChangesNothing", true, 1, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Approval and a typed name are set in advance, so the taken name has something to undo
        // and the other button has something to leave alone.
        window->SetNameApproved(true);
        window->SetTypedName(L"Oakheart");
        UiMovie::ClearJournal();
        EXPECT_TRUE(CommunityAnswers::LeagueNameCheck(c.taken)(c.button));
        EXPECT_EQ(window->IsNameApproved(), c.approved);
        EXPECT_EQ(clears(), c.clearCalls);
        // typedKept is the opposite of an empty name, hence the negation.
        EXPECT_EQ(window->GetTypedName().empty(), !c.typedKept);
    }
    // Checked once for all cases, because nothing clears the requests inside the loop: no name
    // check answer may send anything.
    EXPECT_TRUE(Requests().empty());
}

TEST_F(CommunityAnswers_, TheBoxCallsTheAnswerOnce) {
    Fresh();
    int calls = 0;
    MessageBoxRequest request;
    request.m_sTitle = L"Title";
    request.m_sBody = L"Body";
    request.m_iBoxId = 4242;
    request.m_sButton[0] = L"Ok";
    // ForBox turns an answer that returns bool into the callback the box takes. The counter is
    // captured by reference, so it has to outlive the box's use of the callback.
    request.m_Callback = CommunityAnswers::ForBox([&calls](int) {
        ++calls;
        return false;
    });
    // The request is moved into the box and must not be read after this line.
    ASSERT_TRUE(box->OpenMessageBox(std::move(request)));
    EXPECT_TRUE(uitest::AnswerBox(4242, 0));
    EXPECT_EQ(calls, 1);
    // The box closes although the wrapped answer returned false.
    EXPECT_FALSE(box->IsMessageBoxOpen(4242));
    // An empty answer is safe to give the box.
    CommunityAnswers::ForBox(nullptr)(0);
}

TEST_F(CommunityAnswers_, TheFriendlyDuelAnswerSendsTheRecordOrTheRefusal) {
    STFriendlyMatchInfo invitation;
    invitation.firstId = kRin;
    invitation.secondId = kMe;
    invitation.values16[0] = 3;
    // 0xFFFE must appear as FE FF. A lost high byte or a swapped order would change the expected
    // record.
    invitation.values16[1] = 0xFFFE;
    invitation.valueByte = 9;
    invitation.values[0] = 0x01020304;
    invitation.values[1] = 0;
    // The record goes back as it came: 21 bytes in wire order.
    XPacket encoded(51, 65);
    ASSERT_TRUE(Wire::WriteRecord(encoded, invitation));
    // The expected bytes are put together by hand, independent of the codec: two ids (8), two
    // 16-bit values (4), one byte (1) and two 32-bit values (8) make 21. The value 0x01020304 goes
    // out as 4, 3, 2, 1.
    const std::vector<std::uint8_t> record = Cat(Cat(Cat(U32(kRin), U32(kMe)), {3, 0, 0xFE, 0xFF, 9}),
                                                 Cat(U32(0x01020304), U32(0)));
    ASSERT_EQ(record.size(), 21u);
    struct Case {
        const char* name;
        int button;
        std::vector<WireRequest> requests;
        // Used as a yes or no: 1 when the answer must clear the duel's state, 0 when it must leave
        // it.
        int pairClears;
    };
    const std::vector<Case> cases = {
        {"Accepts", 0, {{51, 65, record}}, 0},
        {"RefusesWithTheOwnIdThenTheInviter", 1, {{51, 66, Cat(Cat(U32(kMe), U32(kRin)), U32(0))}}, 1},
        {"HigherIndexSendsNothing", 2, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        CBattleArenaManager::GetInstance() = CBattleArenaManager();
        // Brings the manager to matching state 2 and battle stage 1, so that a clear becomes
        // visible as a change to 0.
        CBattleArenaManager::GetInstance().OnFriendlyPvpStarted();
        EXPECT_TRUE(CommunityAnswers::FriendlyDuelInvitation(invitation, kMe)(c.button));
        EXPECT_EQ(Requests(), c.requests);
        // Only the refusal clears: both state and stage fall to 0. After accepting, or after an
        // index past the two buttons, they stay at 2 and 1.
        EXPECT_EQ(CBattleArenaManager::GetInstance().GetMatchingState(), c.pairClears ? 0 : 2);
        EXPECT_EQ(CBattleArenaManager::GetInstance().GetBattleStage(), c.pairClears ? 0 : 1);
    }
    // The manager is a singleton, so the started duel is wiped before the next test.
    CBattleArenaManager::GetInstance() = CBattleArenaManager();
}

TEST_F(CommunityAnswers_, TheChannelChangeFadeTellsTheNewChannel) {
    // The {0} in the text is the place for the channel number: channel 12 gives "Channel 12".
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(861, L"Channel {0}")});
    Fresh();
    UiMovie::ClearJournal();
    const CommunityFadeAnswer fade = CommunityAnswers::ChannelChangeFade(12);
    EXPECT_TRUE(chat()->GetLines().empty());  // nothing before the fade ends
    // The test plays the end of the fade by calling the answer itself.
    fade();
    ASSERT_EQ(chat()->GetLines().size(), 1u);
    EXPECT_EQ(chat()->GetLines()[0].text, L"Channel 12");
    EXPECT_EQ(chat()->GetLines()[0].type, ChattingDialog_cl::kSystemLineType);
    EXPECT_EQ(chat()->GetLines()[0].channel, ChattingDialog_cl::kSystemChannel);
    // The same text must also reach the movie exactly once as a notice; the journal was emptied
    // before the answer was made.
    int notices = 0;
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
        if (line.find(".SetNotics(L\"\", L\"Channel 12\")") != std::string::npos) ++notices;
    EXPECT_EQ(notices, 1);

    // Another panel current by then (the loading panel): nothing.
    Fresh();
    // Makes the loading panel current before the answer runs, so the answer has to check the panel
    // when called and not when created.
    ASSERT_NE(uitest::ShowPanel("LoadingPanel_cl"), nullptr);
    CommunityAnswers::ChannelChangeFade(3)();
    EXPECT_TRUE(chat()->GetLines().empty());
    // Puts the in-game panel back before the fixture is taken down.
    ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);
}

// The system menu's count-down confirmations: the return to the lobby's
// pop-up 49004 answered by the player, by the count reaching zero, or by the
// menu closing.
class SystemMenuConfirm : public CommunityAnswers_ {
public:
    // The base SetUp comes first because the menu is taken from the panel it finds. The input lock
    // is set last, as the state a player waiting for the lobby is in.
    void SetUp() override {
        CommunityAnswers_::SetUp();
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Lobby"), uitest::TextRow(2, L"Back in {0} s"),
                                           uitest::TextRow(10, L"Yes"), uitest::TextRow(11, L"No")};
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        TB_UI_POPUP row{};
        row.key = 49004;
        row.titleTextId = 1;
        row.bodyTextId = 2;
        row.buttonTextId[0] = 10;
        row.buttonTextId[1] = 11;
        row.buttonCount = 2;
        // The count starts from this number of seconds.
        row.time = 3;
        // Copies the good row but names text 99, which is not loaded: the row exists, its body
        // text does not.
        TB_UI_POPUP noBody = row;
        noBody.key = 49005;
        noBody.bodyTextId = 99;
        qmtest::LoadTableRows<TB_UI_POPUP>({row, noBody});
        menu = panel->GetDialogAs<SystemMenuDialog_cl>(SystemMenuDialog_cl::kWindowIndex);
        ASSERT_NE(menu, nullptr);
        OpenLoaded(SystemMenuDialog_cl::kWindowIndex);
        me().AddInputLock(kGoBackLobbyInputLock);
    }
    // The menu is hidden while the panel it came from still exists, so the base TearDown comes
    // last.
    void TearDown() override {
        menu->SetVisible(false);
        CommunityAnswers_::TearDown();
    }
    // Tests just the lobby's bit, so other input locks do not affect the result.
    bool Locked() { return (me().GetInputLock() & kGoBackLobbyInputLock) != 0; }
    SystemMenuDialog_cl* menu = nullptr;
};

TEST_F(SystemMenuConfirm, ThePlayersAnswerReleasesTheLobbyLock) {
    // The server refuses the return to the lobby the player asked for: the
    // system menu shows why, and the player's answer gives the input back.
    XPacket refused(3, 96);
    STGoBackLobbyInfo body;
    body.address = "127.0.0.1";
    body.port = 7000;
    body.mode = 1;
    body.result = 0;
    ASSERT_TRUE(Wire::WriteRecord(refused, body));
    // Deriving from PlayScene gives access to its m_bActivated. The member pointer belongs to
    // PlayScene itself, so it works on the fixture's scene and no Activation object is ever made.
    struct Activation : PlayScene {
        static void Set(PlayScene& s, bool on) { s.*(&Activation::m_bActivated) = on ? 1 : 0; }
    };
    // The scene counts as active only while the packet is handled, and is switched back right
    // after.
    Activation::Set(scene, true);
    Deliver(refused);
    Activation::Set(scene, false);
    // The refusal alone does not release the input: the lock is held until the player answers the
    // box.
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(box->IsMessageBoxOpen(49004));
    EXPECT_EQ(menu->GetConfirmBoxId(), 49004);
    EXPECT_TRUE(SystemMenuDialog_cl::IsCountdownRunning());
    EXPECT_EQ(menu->GetShownSeconds(), 3);
    // Button 1 releases the lock too, and answering also ends the count-down and closes the box.
    EXPECT_TRUE(uitest::AnswerBox(49004, 1));
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(SystemMenuDialog_cl::IsCountdownRunning());
    EXPECT_FALSE(box->IsMessageBoxOpen(49004));
}

TEST_F(SystemMenuConfirm, TheCountDownConfirmsAtZero) {
    std::vector<int> answers;
    ASSERT_TRUE(menu->ShowCountdownConfirm(49004, [&answers](int button) { answers.push_back(button); }));
    // From 3 seconds, 1.2 leaves 1.8, which is shown as 2. The next step leaves 0.8, shown as 1,
    // and the last takes the count below zero and answers with button 0.
    menu->Update(1.2f);
    EXPECT_EQ(menu->GetShownSeconds(), 2);
    EXPECT_TRUE(answers.empty());
    menu->Update(1.0f);
    EXPECT_EQ(menu->GetShownSeconds(), 1);
    menu->Update(1.0f);
    EXPECT_EQ(answers, (std::vector<int>{0}));
    EXPECT_FALSE(box->IsMessageBoxOpen(49004));
    EXPECT_FALSE(SystemMenuDialog_cl::IsCountdownRunning());
    // The count-down is over: later frames answer nothing more.
    menu->Update(5.0f);
    // The 5 seconds after the end must not call the answer a second time.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SystemMenuConfirm, ClosingTheMenuAnswersTheSecondButton) {
    std::vector<int> answers;
    ASSERT_TRUE(menu->ShowCountdownConfirm(49004, [&answers](int button) { answers.push_back(button); }));
    // Goes through the panel's toggle, which closes the menu because OpenLoaded left it open.
    panel->Toggle(SystemMenuDialog_cl::kWindowIndex, nullptr);  // the player closes the menu
    ASSERT_FALSE(menu->IsOpen());
    // Closing gives button 1 exactly once, unlike the count reaching zero, which gives button 0.
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_FALSE(SystemMenuDialog_cl::IsCountdownRunning());
    EXPECT_FALSE(box->IsMessageBoxOpen(49004));
    // With no confirmation open the id reads -1.
    EXPECT_EQ(menu->GetConfirmBoxId(), -1);
}

TEST_F(SystemMenuConfirm, APopUpWithoutItsRowOrTextOpensNothing) {
    // 49005 has a row whose body text is missing; 49999 has no row at all. Both must fail in the
    // same way.
    for (std::uint16_t id : {std::uint16_t{49005}, std::uint16_t{49999}}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(menu->ShowCountdownConfirm(id, CommunityAnswers::ForBox(CommunityAnswers::GoBackLobby())));
        EXPECT_FALSE(box->IsMessageBoxOpen(id));
        EXPECT_EQ(menu->GetConfirmBoxId(), -1);
        EXPECT_FALSE(SystemMenuDialog_cl::IsCountdownRunning());
        // The lobby answer would have released the lock, so a lock still held proves that the
        // answer was not called for a box that never opened.
        EXPECT_TRUE(Locked());
    }
}

}  // namespace
}  // namespace communityanswerstest

}  // namespace community_answers_test
