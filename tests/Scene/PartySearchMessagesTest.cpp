// Party search on fake clocks: recruit notices and their minutes, their
// expiry, the own recruit from the add and info answers, applications and
// their refusals, the applicants and their expiry by the server's clock, the
// matching list and its ready check answered on the wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "PacketHandler/PartySearchPacketHandler.h"
#include "PlayMessagesFixture.h"
#include "ScriptedParty.h"
#include "Support/ScopedWorldType.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "Support/ParserSocket.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"
#include "UI/Dialog/Party/PartySearchDialog_cl.h"
#include "UI/Dialog/Party/PartySupporterDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace party_search_messages_test {
namespace {

using playmsgtest::kMe;
// The decimal form of kKai also stands in an expected movie call, removeList(91003), so a new
// value here has to be carried over to that string.
constexpr std::uint32_t kKai = 91003, kRin = 91002;

// Builds a notice whose leader id travels in lastValue and whose remaining seconds travel in
// value. The leader's name is "Kai" even for kRin, so the tests tell leaders apart by id. The
// portal and group ids stay at their defaults, and a test that needs them sets them itself.
STPartyRecruitInfo Recruit(std::uint32_t id, std::uint32_t leader, std::uint32_t seconds, std::uint8_t kind = 1) {
    STPartyRecruitInfo r;
    r.recruitId = id;
    r.lastValue = leader;
    r.value = seconds;
    r.groupKind = kind;
    r.title = L"Come along";
    r.leaderName = L"Kai";
    r.memberCount = 2;
    return r;
}

// value holds the applicant's remaining seconds, counted from the server time at which the client
// stores the entry.
STPartyRecruitApplicant Applicant(std::uint32_t id, std::uint32_t seconds) {
    STPartyRecruitApplicant a;
    a.applicant.characterId = id;
    a.applicant.name = L"Mio";
    a.applicant.byLevel = 30;
    a.value = seconds;
    return a;
}

// The search manager, the party and the server clock are singletons that outlive a test, so the
// fixture puts them back to a known state on both sides of each test.
class PartySearchMessages : public playmsgtest::PlayMessagesTest {
public:
    // The tables are filled before any test opens a box or a window, and the connection comes
    // last. A test can therefore send and check at once, with its own requests as the first ones
    // recorded.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        CParty::GetInstance() = CParty();
        search.Reset();
        // A valid clock with a fixed time makes expiry exact. Tests move it by hand: an applicant
        // with 90 s stored at 1,000,000 is past its time when a test adds 91.
        clock.m_bValid = true;
        clock.m_i64ServerTime = 1'000'000;
        // Row 2 is the body text of the boxes loaded below. Its {0} lets a test read the number a
        // handler filled in, such as "0 left".
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"{0} left"),
                                           uitest::TextRow(10, L"Yes"), uitest::TextRow(11, L"No")};
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // Each popup gets two buttons, Yes as button 0 and No as button 1, so that a test can
        // answer it. A box a new test expects needs its id here, in Fresh and in OpenBoxes.
        for (int id : {20001, 20002, 20006, 20010, 20014, 20015, 20017, 20018, 20019, 20020, 20027}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 11;
            row.buttonCount = 2;
            row.time = 30;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Whatever connecting may have left behind is dropped, because the ready check test
        // expects exactly one frame at the server.
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    }
    // The client's socket is reset before the server it is connected to stops, and the base
    // class's teardown runs last, the reverse of SetUp.
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        for (int index : {PartySearchDialog_cl::kWindowIndex, PartySupporterDialog_cl::kWindowIndex,
                          PartyAutoSearchDialog_cl::kWindowIndex})
            if (QuillmarchUIBase_cl* ui = panel->GetDialog(index)) ui->SetVisible(false);
        search.Reset();
        CParty::GetInstance() = CParty();
        clock.m_bValid = false;
        clock.m_i64ServerTime = 0;
        PlayMessagesTest::TearDown();
    }
    // Packs a record as a main code 18 message and hands it to the client. The tests check the
    // effect right after the call, without pumping. A failed write ends only this helper, as
    // ASSERT_TRUE returns from the function it stands in, not from the test.
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        XPacket built(18, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // Lets one test run a table of cases: manager, party, boxes and movie journal start empty for
    // each, while the connection, the loaded tables and the clock stay as they are.
    void Fresh() {
        search.Reset();
        CParty::GetInstance() = CParty();
        for (int id : {20001, 20002, 20006, 20010, 20014, 20015, 20017, 20018, 20019, 20020, 20027}) box->RemoveIfOpen(id);
        box->ResetState();
        UiMovie::ClearJournal();
    }
    // Shows a window without its real movie file. A window not yet loaded is bound to an empty
    // clip named after its root value, and this has to happen before SetVisible so that its calls
    // land in the journal. All windows a test opens share one movie, created on first need.
    void Open(int index) {
        QuillmarchUIBase_cl* ui = panel->GetDialog(index);
        ASSERT_NE(ui, nullptr);
        if (!ui->IsLoaded()) {
            if (!movie) movie = UiMovie::CreateMovie("GUI\\partysearch.gfx");
            const char* name = ui->GetRootValueName();
            ASSERT_NE(name, nullptr);
            ScaleformListener_cl::BindMovieValue(ui, name, UiMovie::AddClip(UiMovie::Root(movie), name));
        }
        ui->SetVisible(true);
    }
    // Returns the journalled calls on one movie value, each cut to start at the value's name, so
    // that tests compare "onLoadPartyfind.removeList(91003)" without what precedes it. The added
    // dot keeps a longer name with the same beginning from matching.
    static std::vector<std::string> CallsOf(const std::string& value) {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (const std::size_t at = line.find(value + "."); at != std::string::npos) out.push_back(line.substr(at));
        return out;
    }
    // The ids come back in the order of this list, which is ascending, and not in the order the
    // boxes opened. Expected vectors have to be written the same way.
    std::vector<int> OpenBoxes() const {
        std::vector<int> out;
        for (int id : {20001, 20006, 20010, 20014, 20015, 20017, 20018, 20019, 20020, 20027})
            if (box->IsMessageBoxOpen(id)) out.push_back(id);
        return out;
    }
    PartySearchDialog_cl* Board() { return panel->GetDialogAs<PartySearchDialog_cl>(PartySearchDialog_cl::kWindowIndex); }
    PartyAutoSearchDialog_cl* Matching() {
        return panel->GetDialogAs<PartyAutoSearchDialog_cl>(PartyAutoSearchDialog_cl::kWindowIndex);
    }

    CPartySearchManager& search = CPartySearchManager::GetInstance();
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    InGamePanel_cl* panel = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    // Null until Open binds a first window; a test that fires movie events has to call Open
    // before.
    VScaleformMovieInstance* movie = nullptr;
    qmloop::LoopbackServer server;
};

TEST_F(PartySearchMessages, NoticesShowWholeMinutesAndOnlyPartyAndForceKindsAreKept) {
    struct Case {
        std::uint32_t seconds;
        std::uint32_t minutes;
    };
    // Minutes are rounded down: 61 s and 60 s both give 1, and 150 s gives 2, not 3.
    for (const Case& c : {Case{61, 1}, Case{60, 1}, Case{3600, 60}, Case{150, 2}}) {
        SCOPED_TRACE(c.seconds);
        Fresh();
        STPartyRecruitList list;
        list.entries = {Recruit(5, kKai, c.seconds)};
        Send(54, list);
        ASSERT_NE(search.FindRecruit(5), nullptr);
        EXPECT_EQ(search.FindRecruit(5)->remainMinutes, c.minutes);
    }
    Fresh();
    STPartyRecruitList list;
    list.entries = {Recruit(5, kKai, 600, 3), Recruit(6, kKai, 600, 2)};
    Send(54, list);
    EXPECT_EQ(search.FindRecruit(5), nullptr);  // kind 3 is dropped
    ASSERT_NE(search.FindRecruit(6), nullptr);
    EXPECT_EQ(search.GetRecruits(CPartySearchManager::kRecruitKindForce).size(), 1u);
    // A refreshing list redraws the open board from the manager.
    Open(PartySearchDialog_cl::kWindowIndex);
    Board()->SetTab(1);
    // Cleared after opening the window and choosing the tab, so calls[0] below is the first call
    // the refreshing list itself causes.
    UiMovie::ClearJournal();
    list.flag = 1;
    Send(54, list);
    const std::vector<std::string> calls = CallsOf("PartySearchDialog");
    // The size is asserted before calls[0] is read. The array is empty because Recruit sets no
    // portal, so recruit 6 is kept by the manager but gets no row.
    ASSERT_GE(calls.size(), 1u);
    // One array of both kinds; a recruit whose portal the district data lacks is left out.
    EXPECT_EQ(calls[0], "PartySearchDialog.SetRecruitList(Array#1[])");
    EXPECT_TRUE(Board()->IsRequestReady());
}

TEST_F(PartySearchMessages, NoticesExpiringInOneFrameAllGoAndTheLeaderLookupPrefersTheParty) {
    // Recruits 1 and 2 are neighbours with the same 2 s. Both fall below zero in the one 2.5 s
    // update, so removing the first must not make the walk skip the second.
    search.AddRecruit(Recruit(1, kKai, 2));
    search.AddRecruit(Recruit(2, kKai, 2));
    search.AddRecruit(Recruit(3, kRin, 200));
    search.AddRecruit(Recruit(4, kRin, 200, 2));
    search.UpdateTimers(2.5f);
    EXPECT_EQ(search.FindRecruit(1), nullptr);
    EXPECT_EQ(search.FindRecruit(2), nullptr);
    ASSERT_NE(search.FindRecruit(3), nullptr);
    EXPECT_EQ(search.FindRecruit(3)->remainMinutes, 3u);  // 197.5 s
    ASSERT_NE(search.FindRecruitByLeader(kRin), nullptr);
    // Rin leads recruit 3 of kind 1 and recruit 4 of kind 2. The lookup gives the party one, and
    // falls back to 4 once 3 is deleted.
    EXPECT_EQ(search.FindRecruitByLeader(kRin)->info.recruitId, 3u);
    search.DeleteRecruit(3);
    EXPECT_EQ(search.FindRecruitByLeader(kRin)->info.recruitId, 4u);
    EXPECT_EQ(search.FindRecruitByLeader(kKai), nullptr);
    // The entry cooldown runs down with the same timers.
    search.SetEntryCooldown(3.0f);
    // 3 s less 2 s leaves 1 s, still active; a further 1 s brings it to exactly 0, which counts as
    // over.
    search.UpdateTimers(2.0f);
    EXPECT_TRUE(search.IsEntryCooldownActive());
    search.UpdateTimers(1.0f);
    EXPECT_FALSE(search.IsEntryCooldownActive());
}

TEST_F(PartySearchMessages, ApplicantsCountFromTheServerTimeAndExpireOnTheNextTimerUpdate) {
    // The window has to be open first, since the removal is checked by the call it makes on the
    // window's movie value.
    Open(PartySupporterDialog_cl::kWindowIndex);
    Send(66, Applicant(kKai, 90));
    const PartyApplicantEntry* kai = search.FindApplicant(kKai);
    ASSERT_NE(kai, nullptr);
    EXPECT_EQ(kai->storedAt, 1'000'000);  // stamped, not 0
    EXPECT_EQ(kai->remainMinutes, 1u);
    EXPECT_EQ(search.GetApplicantCount(), 1);
    // Still within its time: stays; after it: removed from the window.
    search.UpdateTimers(0.016f);
    EXPECT_NE(search.FindApplicant(kKai), nullptr);
    // 91 s after the stamp is past the entry's 90 s. The timer update gets the same 0.016 s as
    // before, so it is the server clock that ends the entry and not the sum of frame times.
    clock.m_i64ServerTime += 91;
    UiMovie::ClearJournal();
    search.UpdateTimers(0.016f);
    EXPECT_EQ(search.FindApplicant(kKai), nullptr);
    EXPECT_EQ(CallsOf("onLoadPartyfind"), (std::vector<std::string>{"onLoadPartyfind.removeList(91003)"}));
    // Without a server time nothing expires.
    Send(66, Applicant(kRin, 10));
    clock.m_bValid = false;
    clock.m_i64ServerTime += 1000;
    search.UpdateTimers(0.016f);
    EXPECT_NE(search.FindApplicant(kRin), nullptr);
    // A full list replaces them, stamped alike.
    clock.m_bValid = true;
    STPartyRecruitApplyList list;
    // Only slot 3 is filled. A count of 1 below shows both that the blank slots are skipped and
    // that Rin's entry has been replaced, not added to.
    list.applicants[3] = Applicant(kKai, 600);
    Send(62, list);
    EXPECT_EQ(search.GetApplicantCount(), 1);
    EXPECT_EQ(search.FindApplicant(kKai)->remainMinutes, 10u);
    // The stamp is the current server time, 1,000,000 + 91 + 1000 = 1,001,091, and not that of the
    // first applicant.
    EXPECT_EQ(search.FindApplicant(kKai)->storedAt, clock.m_i64ServerTime);
}

TEST_F(PartySearchMessages, RecruitAddAnswersMakeTheOwnRecruitOnlyForTheOwnLeader) {
    // One add answer and what it leaves behind; myRecruit 0 stands for no own recruit.
    struct Case {
        const char* name;
        std::uint8_t result;
        std::uint32_t leader;
        std::uint32_t myRecruit;
        std::vector<int> boxes;
        bool onBoard;
    };
    // All three answers carry recruit 9. An accepted one goes on the board whoever leads it, but
    // becomes the own recruit and shows box 20010 only when the leader is the player. A refusal
    // shows 20014 and stores nothing.
    const std::vector<Case> cases = {
        {"another leader", 1, kKai, 0, {}, true},
        {"the own id", 1, kMe, 9, {20010}, true},
        {"refused", 2, kMe, 0, {20014}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        STPartyRecruitAddAnswer answer;
        answer.result = c.result;
        answer.waitSeconds = 40;
        answer.recruit = Recruit(9, c.leader, 300);
        Send(56, answer);
        EXPECT_EQ(search.GetMyRecruitId(), c.myRecruit);
        // Value 0 of the own recruit is its remaining seconds: the 300 from the answer, or 0 when
        // there is none.
        EXPECT_EQ(search.GetRecruitValue(0), c.myRecruit ? 300u : 0u);
        EXPECT_EQ(OpenBoxes(), c.boxes);
        EXPECT_EQ(search.FindRecruit(9) != nullptr, c.onBoard);
        // The refused answer has to free the board for its next request just as the accepted ones
        // do.
        EXPECT_TRUE(Board()->IsRequestReady());
    }
}

TEST_F(PartySearchMessages, RecruitInfoAndDeletionKeepTheOwnRecruitIdAsTheyShould) {
    // In no party the notice is the player's own, whoever leads it.
    Send(63, Recruit(12, kKai, 120));
    EXPECT_EQ(search.GetMyRecruitId(), 12u);
    EXPECT_EQ(search.GetRecruitValue(0), 120u);
    // A party member who does not lead keeps the own recruit as it was.
    CParty::GetInstance().SetPartyID(3);
    CParty::GetInstance().SetPartyLeaderID(kKai);
    STPartyRecruitInfo other = Recruit(13, kKai, 50);
    other.groupId = 3;
    Send(63, other);
    EXPECT_EQ(search.GetMyRecruitId(), 12u);
    EXPECT_NE(search.FindRecruit(13), nullptr);
    // The deletion ends the own countdown and the applicants; the id stays.
    search.AddApplicant(Applicant(kRin, 600));
    Send(61, STOneU32{12});
    // After a deletion the id alone does not tell that a recruit is running; the countdown at 0
    // and the missing board entry do.
    EXPECT_EQ(search.GetMyRecruitId(), 12u);
    EXPECT_EQ(search.GetRecruitValue(0), 0u);
    EXPECT_EQ(search.FindRecruit(12), nullptr);
    EXPECT_EQ(search.GetApplicantCount(), 0);
}

TEST_F(PartySearchMessages, ApplicationsShowWhatIsLeftOrTheRefusalsBox) {
    // The byte has two readings. With recruit id 0 it is the reason of a refusal, otherwise it is
    // the number of applications made so far.
    struct Case {
        std::uint8_t value;
        std::vector<int> boxes;
    };
    // Reasons 1 and 4 share box 20018, while 3 and 8 show none at all.
    const std::vector<Case> refusals = {{1, {20018}}, {2, {20019}}, {3, {}}, {4, {20018}}, {5, {20017}},
                                        {6, {20020}}, {7, {20027}}, {8, {}}};
    for (const Case& c : refusals) {
        // The cast makes the trace print a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(int(c.value));
        Fresh();
        Send(57, STIdBytePair{0, c.value});
        EXPECT_EQ(OpenBoxes(), c.boxes);
        EXPECT_TRUE(search.GetMyApplyList().empty());
    }
    Fresh();
    // Application number five to recruit 21: 5 made of 5 leaves 0, which fills the {0} of the
    // box's body text.
    Send(57, STIdBytePair{21, 5});
    EXPECT_TRUE(search.HasMyApply(21));
    EXPECT_EQ(OpenBoxes(), (std::vector<int>{20015}));
    bool shown = false;
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
        if (line.find("OpenMessageBox(") != std::string::npos && line.find("0 left") != std::string::npos) shown = true;
    EXPECT_TRUE(shown) << "five applications made leave 0";
    // Withdrawn: the own application goes; someone else's removes the applicant.
    search.AddApplicant(Applicant(kRin, 600));
    // The first id is the character who withdraws, the second the recruit. Rin's withdrawal takes
    // her out of the applicants and leaves the player's own application to 21 alone.
    Send(64, STTwoU32{kRin, 99});
    EXPECT_EQ(search.FindApplicant(kRin), nullptr);
    EXPECT_TRUE(search.HasMyApply(21));
    Send(64, STTwoU32{kMe, 21});
    EXPECT_FALSE(search.HasMyApply(21));
}

TEST_F(PartySearchMessages, TheMatchingListItsLeaderAndItsReadyCheck) {
    Open(PartyAutoSearchDialog_cl::kWindowIndex);
    STPartyMatchingEnterInfo matching;
    // Slot 0 stays blank on purpose, so that the position in the packet and the position in the
    // window differ for Kai.
    matching.members[1].characterId = kKai;
    matching.members[1].name = L"Kai";
    matching.members[2].characterId = kMe;
    matching.members[2].name = L"Hero";
    matching.lastValue = 25;
    Send(48, matching);
    EXPECT_EQ(search.GetMatchingMemberCount(), 2);
    EXPECT_EQ(Matching()->GetTime(), 25);
    // This row gives the time shown while waiting for the others, so it has to be loaded before
    // the leader message. The window's time then goes from the 25 of the list to 15.
    TB_COMMON wait{};
    wait.key = 30002;
    wait.value = 15.0f;
    qmtest::LoadTableRows<TB_COMMON>({wait});
    Send(52, STOneU32{kKai});
    // Kai sat in slot 1 of the packet but has index 0 here, so the leader index is not the
    // packet's slot number.
    EXPECT_EQ(Matching()->GetLeaderIndex(), 0);
    // Waiting for the others: cancel is off.
    EXPECT_EQ(Matching()->GetWaitState(), 1);
    EXPECT_FALSE(Matching()->IsCancelEnabled());
    EXPECT_EQ(Matching()->GetTime(), 15);
    qmtest::LoadTableRows<TB_COMMON>({});
    // Another member's exit with reason 2 only drops that member.
    Send(49, STIdBytePair{kKai, 2});
    EXPECT_EQ(search.GetMatchingMemberCount(), 1);
    EXPECT_TRUE(Matching()->IsOpen());
    // The ready check: button 0 answers 1 on the wire.
    Deliver(XPacket(18, 50));
    ASSERT_TRUE(box->IsMessageBoxOpen(kPartyMatchingCheckBoxId));
    EXPECT_TRUE(uitest::AnswerBox(kPartyMatchingCheckBoxId, 0));
    // The answer crosses a real socket to the server, so the test waits up to 3 s for it before
    // reading the frames.
    ASSERT_TRUE(server.WaitForFrames(1, 3000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 18);
    EXPECT_EQ(frames[0].Sub(), 50);
    // The body starts with the main and sub code, one byte each; what follows them is the whole
    // answer, the single byte 1.
    EXPECT_EQ(std::vector<std::uint8_t>(frames[0].body.begin() + 2, frames[0].body.end()),
              std::vector<std::uint8_t>{1});
    // Reason 3 for the own player shows its box and closes the window.
    Send(49, STIdBytePair{kMe, 3});
    EXPECT_EQ(OpenBoxes(), (std::vector<int>{20001}));
    EXPECT_FALSE(Matching()->IsOpen());
}

TEST_F(PartySearchMessages, TheMazeClearBecomesANoticeInTheNextDistrict) {
    // Without a pending maze move the clear message has no effect. The second one, sent with the
    // move pending, uses the move up and leaves the clear pending until it is released as a
    // notice.
    Deliver(XPacket(18, 53));
    EXPECT_FALSE(search.IsMazeClearPending());
    search.SetMazeMovePending(true);
    Deliver(XPacket(18, 53));
    EXPECT_TRUE(search.IsMazeClearPending());
    EXPECT_FALSE(search.IsMazeMovePending());
    search.ReleaseMazeClearNotice();
    EXPECT_TRUE(search.IsMazeClearNotice());
    EXPECT_FALSE(search.IsMazeClearPending());
}


// The board's requests against the loopback server's scripted answers: a
// recruit's members, the application, the own recruit with Kai's
// application to it, and the accept that brings Kai into the party. The
// server read every request; the recruit's bytes are the form's.
TEST_F(PartySearchMessages, TheBoardsRequestsRoundTripThroughTheScriptedServer) {
    qmtest::ScopedWorldType world(0);
    g_pWorldResourceHandler->SetCurrentWorldId(3);
    // The rows form a chain: world 3 finds district 3, its area value 71 finds portal 301, and
    // that leads to maze 20010. Breaking one link would leave Kai's recruit without a portal the
    // board can show.
    TB_DISTRICT town{};
    town.key = 3;
    town.nameTextId = 1;
    town.areaValue = 71;
    qmtest::LoadTableRows<TB_DISTRICT>({town});
    TB_MAZE_PORTAL portal{};
    portal.key = 301;
    portal.areaTextId = 71;
    portal.secondNameTextId = 2;
    portal.mazeId = 20010;
    qmtest::LoadTableRows<TB_MAZE_PORTAL>({portal});
    TB_MAZE_INFO maze{};
    maze.key = 20010;
    maze.mazeKind = 1;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    // Init comes after the three tables are loaded, and runs again at the end once they are
    // emptied, so the manager does not go on with this test's districts and portals.
    search.Init();
    // Level 40 lies within the 1 to 76 that Kai's recruit asks for below.
    me().SetLevel(40);
    qmloop::ScriptedParty::Script script;
    script.ownId = kMe;
    script.kaiId = kKai;
    script.partySearch = true;
    qmloop::ScriptedParty party(server, script);
    // Declared after party, so it is destroyed first, and the server no longer calls into party
    // when that goes away.
    const qmtest::ScopedFrameHandler handler(server, [&party](const qmloop::ReceivedFrame& frame) { party.OnRequest(frame); });
    // The client handles what has arrived only inside Update, so waiting means pumping. 2500
    // rounds with 2 ms of sleep give a limit of roughly 5 s, after which the step fails instead of
    // hanging.
    const auto pumpUntil = [](auto done) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    const auto calls = [](const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function).size();
    };
    STPartyRecruitInfo kais = Recruit(5, kKai, 600);
    // Unlike the other tests' recruits this one names a portal, which lets the board list it.
    kais.portalId = 301;
    kais.minLevel = 1;
    kais.maxLevel = 76;
    search.AddRecruit(kais);
    Open(PartySearchDialog_cl::kWindowIndex);
    Board()->SetTab(0);
    Board()->RefreshMyRecruitState();
    // calls() counts from here on, so what opening and refreshing the board sent to the movie is
    // left out of the counts below.
    UiMovie::ClearJournal();

    // The movie passes numbers as doubles; 5.0 is the id of Kai's recruit.
    uitest::UITest::Fire(movie, "onClickPartySearchList", {Scaleform::GFx::Value(5.0)});
    ASSERT_TRUE(pumpUntil([&] { return calls("SetPartyMemberList") == 1; })) << ::testing::PrintToString(party.GetJournal());
    {
        // The answer's fourth field names the leader: Kai's row, not Mio's.
        const auto list = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetPartyMemberList");
        ASSERT_EQ(list.size(), 1u);
        // The flag is read only after both the row and its bLeader member have been found.
        const auto leader = [&](unsigned index) {
            Scaleform::GFx::Value row, flag;
            return list[0].Arg(0).GetElement(index, &row) && row.GetMember("bLeader", &flag) && flag.GetBool();
        };
        EXPECT_TRUE(leader(0));
        EXPECT_FALSE(leader(1));
    }
    EXPECT_TRUE(Board()->IsRequestReady());
    // The click carries no id: the application goes to the recruit picked by the list click above,
    // as HasMyApply(5) shows.
    uitest::UITest::Fire(movie, "onClickApplyPartySearch");
    ASSERT_TRUE(pumpUntil([&] { return search.HasMyApply(5); })) << ::testing::PrintToString(party.GetJournal());
    // The form's values are title, portal, lowest and highest level; the same four return in the
    // expected record below.
    uitest::UITest::Fire(movie, "onClickPartySearchRecruitConfirm",
                         {Scaleform::GFx::Value("hunt"), Scaleform::GFx::Value(301.0), Scaleform::GFx::Value(1),
                          Scaleform::GFx::Value(76)});
    // Nobody applies by hand here: the scripted server follows the own recruit with Kai's
    // application to it, and the wait ends when that arrives.
    ASSERT_TRUE(pumpUntil([&] { return search.GetApplicantCount() == 1; })) << ::testing::PrintToString(party.GetJournal());
    EXPECT_EQ(calls("SetPartyPopupClose"), 1u);
    EXPECT_EQ(search.GetMyRecruitId(), qmloop::ScriptedParty::kOwnRecruitId);
    // The applicants window shows Kai's row; the accept brings him in.
    Open(PartySupporterDialog_cl::kWindowIndex);
    Open(PartySupporterDialog_cl::kWindowIndex);
    uitest::UITest::Fire(movie, "onAgreeClick", {Scaleform::GFx::Value(static_cast<double>(kKai)), Scaleform::GFx::Value(false)});
    ASSERT_TRUE(pumpUntil([&] { return CParty::GetInstance().FindPartyUser(kKai) != nullptr; }))
        << ::testing::PrintToString(party.GetJournal());

    // The recruit on the wire: group 0, the title, 1-76, flag 0, the own
    // name, one member, no time, the portal, no ids, type 1.
    STPartyRecruitInfo expected;
    expected.title = L"hunt";
    expected.minLevel = 1;
    expected.maxLevel = 76;
    expected.leaderName = L"Hero";
    expected.memberCount = 1;
    expected.portalId = 301;
    expected.groupKind = 1;
    XPacket golden(18, 56);
    ASSERT_TRUE(Wire::WriteRecord(golden, expected));
    // Without this flag the loop would pass even if no recruit request had reached the server.
    bool seen = false;
    for (const qmloop::ReceivedFrame& frame : server.GetFrames()) {
        if (frame.Main() != 18 || frame.Sub() != 56) continue;
        seen = true;
        XPacket view = frame.View();
        STPartyRecruitInfo read;
        ASSERT_TRUE(Wire::ReadRecord(view, read));
        EXPECT_EQ(read, expected);
    }
    EXPECT_TRUE(seen);
    const std::vector<std::string> journal = party.GetJournal();
    // Each request only has to be present; the order and further journal lines do not matter.
    for (const char* line : {"party: request (18, 65)", "party: request (18, 57)", "party: request (18, 56)",
                             "party: request (18, 58)"})
        EXPECT_NE(std::find(journal.begin(), journal.end(), line), journal.end()) << line;
    search.Reset();
    search.ClearLists();
    search.ClearApplicants(false);
    // The unary plus turns each lambda into a plain function pointer. The three lambdas have
    // different types of their own, and the braced list needs a single one.
    for (auto clear : {+[] { qmtest::LoadTableRows<TB_DISTRICT>({}); }, +[] { qmtest::LoadTableRows<TB_MAZE_PORTAL>({}); },
                       +[] { qmtest::LoadTableRows<TB_MAZE_INFO>({}); }})
        clear();
    search.Init();
}

}  // namespace
}  // namespace party_search_messages_test
