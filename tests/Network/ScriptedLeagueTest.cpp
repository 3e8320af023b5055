// The loopback server's guild script (--league) against the client's own
// socket and records: at the start it sends the world date and the league
// information, which the client's readers take back whole (the client's
// character the master, members at positions 7, 5 and 0, the offline one
// with its logout time, the one in a maze with its zone, three posts, the
// attendance information); the kick, position change and attendance
// requests sent by the client's request builders are answered with the
// kicked id, the change echoed and the attendance information.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/STWorldDate.h"
#include "ScriptedLeague.h"
#include "Support/ParserSocket.h"

namespace {

// GetSent keeps the plain bytes from the main command on, without a header. This wraps them as a
// received frame, with a length that counts the header, so that Main(), Sub() and View() can be
// used on them.
qmloop::ReceivedFrame LeagueScriptPlain(const qmloop::Bytes& sent) {
    qmloop::ReceivedFrame frame;
    frame.body = sent;
    frame.header.wTotalLength = static_cast<std::uint16_t>(sent.size() + sizeof(XPacketHeader));
    return frame;
}

class ScriptedLeagueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The handler is set once the socket is connected, so the script is not given the frames
        // of the connecting itself, and ClearFrames then empties the server's own record of them.
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { league.OnRequest(frame); });
        server.ClearFrames();
    }
    void TearDown() override {
        // The client's socket is reset before the server stops, so the shared parser does not
        // carry this connection into the next test.
        qmtest::ResetParserSocket();
        server.Stop();
    }
    // Waits until the script has sent count frames in all.
    void WaitSent(std::size_t count) {
        // The count is the total since the script was built, not the number of new frames, so
        // callers raise it step by step. The wait lasts about five seconds at most, and a surplus
        // frame fails the check after it as a missing one does.
        for (int i = 0; i < 2500 && league.GetSent().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(league.GetSent().size(), count) << ::testing::PrintToString(league.GetJournal());
    }
    // Waits until the script's journal holds the line: the script records a
    // sent frame before the journal line of its answer, so a count of sent
    // frames alone does not mean the answer's line is there yet.
    void WaitJournalLine(const std::string& line) {
        auto has = [&] {
            // One local copy is searched, so begin and end belong to the same vector even while
            // the script goes on adding lines.
            const std::vector<std::string> journal = league.GetJournal();
            return std::find(journal.begin(), journal.end(), line) != journal.end();
        };
        for (int i = 0; i < 2500 && !has(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(has()) << line << "\n" << ::testing::PrintToString(league.GetJournal());
    }
    // Static, so that it can initialise the league member below; the variation tests also start
    // from it and change single fields. What is not set here keeps the script's default.
    static qmloop::ScriptedLeague::Script MasterScript() {
        qmloop::ScriptedLeague::Script script;
        script.ownId = 0x00B00001;
        script.ownName = L"Hero";
        return script;
    }

    // The server is declared before the script because members are built in this order and the
    // script takes the server in its constructor.
    qmloop::LoopbackServer server;
    qmloop::ScriptedLeague league{server, MasterScript()};
};

TEST_F(ScriptedLeagueTest, TheStartSendsTheWorldDateAndALeagueTheClientReadsWhole) {
    EXPECT_TRUE(league.Start());
    // The second call returns false and adds nothing, which is why the list read after both calls
    // still has four frames.
    EXPECT_FALSE(league.Start());  // once
    const std::vector<qmloop::Bytes> sent = league.GetSent();
    ASSERT_EQ(sent.size(), 4u);  // the date, the league, two applications

    // The applications: an hour and five hours old, for the script's league.
    const std::int64_t hoursAgo[2] = {1, 5};
    // The applications are the last two frames, sent[2] for Wren and sent[3] for Tova.
    for (int i = 0; i < 2; ++i) {
        qmloop::ReceivedFrame frame = LeagueScriptPlain(sent[2 + i]);
        EXPECT_EQ(frame.Main(), 34);
        EXPECT_EQ(frame.Sub(), 36);
        XPacket view = frame.View();
        STLeagueApplicant applicant;
        ASSERT_TRUE(Wire::ReadRecord(view, applicant));
        EXPECT_EQ(applicant.leagueId, league.GetScript().leagueId);
        EXPECT_EQ(applicant.characterId, i == 0 ? league.GetScript().wrenId : league.GetScript().tovaId);
        EXPECT_EQ(applicant.name, i == 0 ? L"Wren" : L"Tova");
        // Times are in seconds: Wren's is 3600 below the server time and Tova's 5 * 3600 = 18000
        // below it.
        EXPECT_EQ(applicant.applicationTime, league.GetScript().serverTime - 3600 * hoursAgo[i]);
    }

    qmloop::ReceivedFrame dateFrame = LeagueScriptPlain(sent[0]);
    EXPECT_EQ(dateFrame.Main(), 4);
    EXPECT_EQ(dateFrame.Sub(), 3);
    XPacket dateView = dateFrame.View();
    STWorldDate date;
    // The date has its own reader, which yields the time value and the calendar fields; both are
    // checked, as either could be wrong alone.
    ASSERT_TRUE(ReadWorldDate(dateView, date));
    EXPECT_EQ(date.time, league.GetScript().serverTime);
    EXPECT_EQ((std::vector<int>{date.year, date.month, date.day, date.hour, date.minute, date.second}),
              (std::vector<int>{2026, 12, 27, 12, 0, 0}));

    qmloop::ReceivedFrame leagueFrame = LeagueScriptPlain(sent[1]);
    EXPECT_EQ(leagueFrame.Main(), 34);
    EXPECT_EQ(leagueFrame.Sub(), 7);
    XPacket view = leagueFrame.View();
    STLeagueInfoAnswer answer;
    ASSERT_TRUE(Wire::ReadRecord(view, answer));
    // The record is compared with the one the script builds. The fixed values that follow are
    // needed as well, since a wrong value in the script would appear on both sides of this
    // comparison.
    EXPECT_EQ(answer, league.LeagueAnswer());
    EXPECT_EQ(answer.info.leagueLevel, 2);
    EXPECT_EQ(answer.info.masterId, 0x00B00001u);
    EXPECT_EQ(answer.info.masterName, L"Hero");
    ASSERT_EQ(answer.members.size(), 4u);
    // What is expected of one member; loggedOut says whether a logout time is present, while its
    // exact value is compared after the loop.
    struct Row {
        std::uint32_t id;
        std::wstring name;
        int position;
        int online;
        int zone;
        bool loggedOut;
    };
    const qmloop::ScriptedLeague::Script& s = league.GetScript();
    // The rows are in the order in which the members are sent. Kai is the offline one: online 0,
    // zone 0 and a logout time, where the other three have none.
    const Row rows[] = {
        {s.ownId, L"Hero", kLeagueMasterGrade, 1, 10001, false},
        {s.rinId, L"Rin", 7, 1, 10001, false},
        {s.kaiId, L"Kai", 5, 0, 0, true},
        {s.mioId, L"Mio", 0, 1, s.mazeZone, false},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const LeagueMemberInfo& m = answer.members[i];
        EXPECT_EQ(m.characterId, rows[i].id);
        EXPECT_EQ(m.name, rows[i].name);
        EXPECT_EQ(m.position, rows[i].position);
        EXPECT_EQ(m.online, rows[i].online);
        EXPECT_EQ(m.zoneId, rows[i].zone);
        EXPECT_EQ(m.logoutTime != 0, rows[i].loggedOut);
    }
    EXPECT_EQ(answer.members[2].logoutTime, s.kaiLogout);
    ASSERT_EQ(answer.board.size(), 3u);
    EXPECT_EQ(answer.board[1].writerName, L"Rin");
    // The ids of the first and the last post lie two apart, so a first id of 5 would go with a
    // last id of 7.
    EXPECT_EQ(answer.board[0].postId + 2, answer.board[2].postId);
    EXPECT_EQ(answer.attendance, league.Attendance());
    EXPECT_EQ(view.GetRemaining(), 0u);
}

TEST_F(ScriptedLeagueTest, KickPositionAndAttendanceRequestsAreAnsweredOverTheClientSocket) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const qmloop::ScriptedLeague::Script& s = league.GetScript();

    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_KICK(s.kaiId));
    // Waiting after each request fixes the index of its answer: the kick is answered in frame 0,
    // the position change in frame 1 and the attendance in frame 2.
    WaitSent(1);
    // The kick is asked with sub 15 and answered with sub 40. The id follows with its low byte
    // first: 0x00B00001, for example, would be sent as 01 00 B0 00.
    const qmloop::Bytes kickRes = {34, 40, static_cast<std::uint8_t>(s.kaiId), static_cast<std::uint8_t>(s.kaiId >> 8),
                                   static_cast<std::uint8_t>(s.kaiId >> 16),
                                   static_cast<std::uint8_t>(s.kaiId >> 24)};
    EXPECT_EQ(league.GetSent()[0], kickRes);
    EXPECT_EQ(league.GetKicked(), (std::vector<std::uint32_t>{s.kaiId}));

    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_MEMBER_POSITION_CHANGE(s.rinId, 7, 6));
    WaitSent(2);
    const qmloop::ReceivedFrame changeFrame = LeagueScriptPlain(league.GetSent()[1]);
    XPacket changeView = changeFrame.View();
    STIdAndFlag change;
    ASSERT_TRUE(Wire::ReadRecord(changeView, change));
    // The answer repeats the id and the two positions in the order they were given, 7 and then 6,
    // with a last field of 0.
    EXPECT_EQ(change, (STIdAndFlag{s.rinId, 7, 6, 0}));
    // Byte 1 of a sent frame is its sub command; the position change is answered under the
    // request's own number.
    EXPECT_EQ(league.GetSent()[1][1], 57);

    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_ATTENDANCE_INFO());
    WaitSent(3);
    const qmloop::ReceivedFrame attendanceFrame = LeagueScriptPlain(league.GetSent()[2]);
    XPacket attendanceView = attendanceFrame.View();
    STLeagueAttendanceInfo attendance;
    ASSERT_TRUE(Wire::ReadRecord(attendanceView, attendance));
    EXPECT_EQ(attendance, league.Attendance());
    EXPECT_EQ(league.GetSent()[2][1], 94);

    // The journal grows in order, so once its last expected line is there the five before it are
    // too and the whole list can be compared.
    WaitJournalLine("league: (34, 94) the attendance information");
    EXPECT_EQ(league.GetJournal(),
              (std::vector<std::string>{
                  "league: (34, 15) kick " + std::to_string(s.kaiId), "league: (34, 40) kicked " + std::to_string(s.kaiId),
                  "league: (34, 57) position change " + std::to_string(s.rinId) + " 7 6",
                  "league: (34, 57) position changed " + std::to_string(s.rinId) + " 7 6",
                  "league: (34, 94) attendance information asked", "league: (34, 94) the attendance information"}));
}

TEST_F(ScriptedLeagueTest, ShortRequestsAreJournalledUnansweredAndOtherGroupsAreNotTheScripts) {
    qmloop::ReceivedFrame shortKick;
    // Two bytes are half of the four-byte id, so the script cannot tell whom to kick.
    shortKick.body = {34, 15, 1, 2};
    EXPECT_TRUE(league.OnRequest(shortKick));
    qmloop::ReceivedFrame shortChange;
    // This one has a whole id but a single byte after it, too little for two positions.
    shortChange.body = {34, 57, 1, 2, 3, 4, 5};
    EXPECT_TRUE(league.OnRequest(shortChange));
    qmloop::ReceivedFrame other;
    other.body = {18, 2, 1, 0, 0, 0};
    // Main command 18 is turned down with false and without a journal line, so the list below
    // holds the two short requests alone.
    EXPECT_FALSE(league.OnRequest(other));
    EXPECT_TRUE(league.GetSent().empty());
    EXPECT_TRUE(league.GetKicked().empty());
    EXPECT_EQ(league.GetJournal(), (std::vector<std::string>{"league: (34, 15) kick: unreadable",
                                                             "league: (34, 57) position change: unreadable"}));
}

TEST_F(ScriptedLeagueTest, TheLeagueStartsAtTheScriptsChannelRequest) {
    qmloop::ReceivedFrame channels;
    channels.body = {241, 1};
    // The script counts these requests and starts at the second. The three calls return false,
    // true and false, and the number of sent frames goes from 0 to 4 and stays there.
    EXPECT_FALSE(league.OnRequest(channels));  // the first: the login's
    EXPECT_FALSE(league.IsStarted());
    EXPECT_TRUE(league.OnRequest(channels));
    EXPECT_TRUE(league.IsStarted());
    EXPECT_EQ(league.GetSent().size(), 4u);
    EXPECT_FALSE(league.OnRequest(channels));
    EXPECT_EQ(league.GetSent().size(), 4u);
}

// The guild names of a list or search answer.
std::vector<std::wstring> LeagueScriptNames(const qmloop::Bytes& sent, STLeagueList* out = nullptr) {
    // Reads a whole guild list and returns its names in the order sent. The search answer has the
    // same layout as the list, so both go through here. EXPECT is used because the function
    // returns a value.
    qmloop::ReceivedFrame frame = LeagueScriptPlain(sent);
    XPacket view = frame.View();
    STLeagueList list;
    EXPECT_TRUE(Wire::ReadRecord(view, list));
    EXPECT_EQ(view.GetRemaining(), 0u);
    std::vector<std::wstring> names;
    for (const STLeagueListEntry& row : list.leagues) names.push_back(row.leagueName);
    // Callers that need more than the names, such as levels or applied ids, pass a list to fill;
    // the default null skips it.
    if (out) *out = list;
    return names;
}

TEST_F(ScriptedLeagueTest, TheGuildRequestsAreAnsweredOverTheClientSocket) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const qmloop::ScriptedLeague::Script& s = league.GetScript();

    // The name check: free, or in use for "Taken".
    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_OVERLAP_NAME(L"Birchwood"));
    WaitSent(1);
    // The byte after the command is the result: 0 when the name can be had, 1 when it is in use.
    EXPECT_EQ(league.GetSent()[0], (qmloop::Bytes{34, 33, 0}));
    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_OVERLAP_NAME(L"Taken"));
    WaitSent(2);
    EXPECT_EQ(league.GetSent()[1], (qmloop::Bytes{34, 33, 1}));

    // The founding: the typed name, the client its master and only member.
    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_CREATE(92, L"Birchwood", L""));
    WaitSent(3);
    {
        qmloop::ReceivedFrame frame = LeagueScriptPlain(league.GetSent()[2]);
        EXPECT_EQ(frame.Sub(), 1);
        XPacket view = frame.View();
        STLeagueCreateAnswer answer;
        ASSERT_TRUE(Wire::ReadRecord(view, answer));
        // The guild name comes from the request, while the master and the member come from the
        // script's own id.
        EXPECT_EQ(answer.info.leagueName, L"Birchwood");
        EXPECT_EQ(answer.info.masterId, s.ownId);
        EXPECT_EQ(answer.member.characterId, s.ownId);
        EXPECT_EQ(answer.member.position, kLeagueMasterGrade);
    }

    // The list: three guilds of levels 3, 5 and 3, nothing applied yet.
    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_LIST(0));
    WaitSent(4);
    // Kept beyond this step, since the application and the search check below need the id of the
    // third guild.
    STLeagueList list;
    EXPECT_EQ(LeagueScriptNames(league.GetSent()[3], &list),
              (std::vector<std::wstring>{L"Oakhall", L"Elmgate", L"Ashford"}));
    EXPECT_EQ(league.GetSent()[3][1], 3);
    ASSERT_EQ(list.leagues.size(), 3u);
    EXPECT_EQ((std::vector<int>{list.leagues[0].leagueLevel, list.leagues[1].leagueLevel, list.leagues[2].leagueLevel}),
              (std::vector<int>{3, 5, 3}));
    // The script remembers applications between requests: empty here, this list names the third
    // guild after the next request.
    EXPECT_TRUE(list.appliedLeagues.empty());

    // The application: result 0 for the guild asked, then listed as applied.
    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_APPLICANT(list.leagues[2].leagueId, s.ownId, L"Hero", 33));
    WaitSent(5);
    {
        qmloop::ReceivedFrame frame = LeagueScriptPlain(league.GetSent()[4]);
        EXPECT_EQ(frame.Sub(), 35);
        XPacket view = frame.View();
        STLeagueApplicant answer;
        ASSERT_TRUE(Wire::ReadRecord(view, answer));
        EXPECT_EQ(answer.leagueId, list.leagues[2].leagueId);
        // The third value carries the result, with 0 for an accepted application.
        EXPECT_EQ(answer.values[2], 0u);
    }

    // The search keeps the guilds whose name holds the text.
    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_SEARCH(0, L"hal"));
    WaitSent(6);
    STLeagueList found;
    // The text may stand anywhere in the name: "hal" is inside Oakhall and in neither Elmgate nor
    // Ashford.
    EXPECT_EQ(LeagueScriptNames(league.GetSent()[5], &found), std::vector<std::wstring>{L"Oakhall"});
    EXPECT_EQ(league.GetSent()[5][1], 32);
    // The applied ids do not depend on the search: Ashford is named here although its row was
    // filtered out.
    EXPECT_EQ(found.appliedLeagues, std::vector<std::uint32_t>{list.leagues[2].leagueId});

    // The dissolution and the hand-over to Rin.
    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_DELETE(0));
    WaitSent(7);
    // The dissolution is answered under its own sub command 2, followed by four zero bytes.
    EXPECT_EQ(league.GetSent()[6], (qmloop::Bytes{34, 2, 0, 0, 0, 0}));
    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_DELEGATE(s.leagueId, s.rinId, 0));
    WaitSent(8);
    {
        qmloop::ReceivedFrame frame = LeagueScriptPlain(league.GetSent()[7]);
        // The hand-over is asked with sub 10 and answered with sub 73. The new master's name comes
        // first and the former one's second.
        EXPECT_EQ(frame.Sub(), 73);
        XPacket view = frame.View();
        STLeagueDelegate answer;
        ASSERT_TRUE(Wire::ReadRecord(view, answer));
        EXPECT_EQ(answer.firstName, L"Rin");
        EXPECT_EQ(answer.secondName, L"Hero");
        EXPECT_EQ(answer.lastValue, 0u);
    }
    const std::vector<std::string> journal = league.GetJournal();
    // Two lines are looked up by their text, so this check does not depend on the lines of the
    // other requests around them.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "league: (34, 33) name check Taken"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(),
                        "league: (34, 10) hand-over to " + std::to_string(s.rinId) + " Rin"),
              journal.end());
}

TEST_F(ScriptedLeagueTest, TheScriptVariationsLeaveOutTheLeagueOrPushTheList) {
    struct Case {
        bool inLeague;
        bool pushList;
        std::vector<int> subs;  // what the start sends behind the world date
    };
    // The first case sends the date alone, the second the date, the league, two applications and
    // the list, and the third the date and the list. Without a league there are no applications
    // either.
    for (const Case& c : {Case{false, false, {}}, Case{true, true, {7, 36, 36, 3}}, Case{false, true, {3}}}) {
        SCOPED_TRACE(::testing::Message() << c.inLeague << c.pushList);
        qmloop::ScriptedLeague::Script script = MasterScript();
        script.startInLeague = c.inLeague;
        script.pushListAtStart = c.pushList;
        // This script shares the fixture's server, but the server's handler still points at the
        // fixture's league. That is enough here, since just the frames of Start are looked at.
        qmloop::ScriptedLeague varied(server, script);
        ASSERT_TRUE(varied.Start());
        const std::vector<qmloop::Bytes> sent = varied.GetSent();
        // One more than the listed subs, for the world date at index 0; this is also why the loop
        // compares sent[i + 1].
        ASSERT_EQ(sent.size(), c.subs.size() + 1);
        EXPECT_EQ(sent[0][0], 4);
        for (std::size_t i = 0; i < c.subs.size(); ++i) {
            EXPECT_EQ(sent[i + 1][0], 34);
            EXPECT_EQ(sent[i + 1][1], c.subs[i]);
        }
        // A pushed list goes out last, so it is the final frame in both cases that have one.
        if (c.pushList) EXPECT_EQ(LeagueScriptNames(sent.back()).size(), 3u);
    }
}

// The repair-skill variation: the league information names the repair
// discount (group 7) learned beside the emblem skill (group 2), with the
// second point of the level-2 guild spent on it; without it only the emblem
// skill is learned and one point is left.
TEST_F(ScriptedLeagueTest, TheRepairSkillVariationSpendsTheSecondPointOnGroupSeven) {
    struct Case {
        bool repairSkill;
        std::vector<int> levels;  // groups 1 to 8
        int points;
    };
    // Index 0 stands for group 1, so group 2 is at index 1 and group 7 at index 6. A level 2 guild
    // has two points: both skills leave 2 - 2 = 0, the emblem skill alone leaves 2 - 1 = 1.
    for (const Case& c : {Case{true, {0, 1, 0, 0, 0, 0, 1, 0}, 0}, Case{false, {0, 1, 0, 0, 0, 0, 0, 0}, 1}}) {
        SCOPED_TRACE(c.repairSkill);
        qmloop::ScriptedLeague::Script script = MasterScript();
        script.repairSkill = c.repairSkill;
        qmloop::ScriptedLeague varied(server, script);
        ASSERT_TRUE(varied.Start());
        const std::vector<qmloop::Bytes> sent = varied.GetSent();
        // Two frames are enough, as the league information is at index 1 behind the date; the
        // applications after it do not matter here.
        ASSERT_GE(sent.size(), 2u);
        qmloop::ReceivedFrame leagueFrame = LeagueScriptPlain(sent[1]);
        ASSERT_EQ(leagueFrame.Sub(), 7);
        XPacket view = leagueFrame.View();
        STLeagueInfoAnswer answer;
        ASSERT_TRUE(Wire::ReadRecord(view, answer));
        // The array is copied into a vector so that its elements are compared, and printed if they
        // differ.
        EXPECT_EQ(std::vector<int>(std::begin(answer.info.skillLevels), std::end(answer.info.skillLevels)), c.levels);
        EXPECT_EQ(answer.info.secondByte, c.points);
        EXPECT_EQ(answer.info.leagueLevel, 2);
    }
}

TEST_F(ScriptedLeagueTest, ShortGuildRequestsAreJournalledUnanswered) {
    // The loop variable is a std::uint8_t because it goes into the braced byte list below, where
    // an int variable would be a narrowing conversion.
    for (std::uint8_t sub : {1, 5, 10, 32, 33}) {
        qmloop::ReceivedFrame request;
        request.body = {34, sub, 9};
        request.header.wTotalLength = static_cast<std::uint16_t>(request.body.size() + sizeof(XPacketHeader));
        // A single byte after the command is too short for all five requests. The script claims
        // them with true, sends nothing and names each one in the journal.
        EXPECT_TRUE(league.OnRequest(request));
    }
    EXPECT_TRUE(league.GetSent().empty());
    EXPECT_EQ(league.GetJournal(),
              (std::vector<std::string>{"league: (34, 1) founding: unreadable", "league: (34, 5) application: unreadable",
                                        "league: (34, 10) hand-over: unreadable", "league: (34, 32) search: unreadable",
                                        "league: (34, 33) name check: unreadable"}));
}

}  // namespace

namespace {

// The officers' requests, each with the (main, sub) pairs of its answers.
TEST_F(ScriptedLeagueTest, TheOfficersRequestsAreAnsweredOverTheClientSocket) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const qmloop::ScriptedLeague::Script& s = league.GetScript();
    // One value per grade, all different; the same array serves for both arguments of the
    // authorities request.
    const std::uint32_t bits[kLeagueGrades] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // One request with the answers it must bring, in order. The lambdas capture by reference, so
    // they have to run while the socket, the script and the bits are in scope, as they do in the
    // loop below.
    struct Case {
        const char* label;
        std::function<bool()> send;
        std::vector<std::pair<int, int>> answers;
    };
    // The cases share one script and build on each other: by the end the accept has used up Wren's
    // application and the reject Tova's, which the last check relies on.
    const std::vector<Case> cases = {
        {"notice", [&] { return socket.send_eSUB_CMD_LEAGUE_NOTICE_CHANGE(s.leagueId, L"Muster"); }, {{34, 41}}},
        {"recruitment", [&] { return socket.send_eSUB_CMD_LEAGUE_RECRUIT_NOTICE(s.leagueId, L"Join"); }, {{34, 71}}},
        {"board", [&] { return socket.send_eSUB_CMD_LEAGUE_BOARD(s.leagueId, L"Hero", L"hi"); }, {{34, 8}}},
        {"public", [&] { return socket.send_eSUB_CMD_LEAGUE_OPEN_OR_NOT(s.leagueId, 0); }, {{34, 70}}},
        {"position name", [&] { return socket.send_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE(2, L"Crier"); }, {{34, 52}}},
        {"authorities", [&] { return socket.send_eSUB_CMD_LEAGUE_AUTH_CHANGE(bits, bits); }, {{34, 53}}},
        {"leaving", [&] { return socket.send_eSUB_CMD_LEAGUE_WITHDRAW(s.ownId); }, {{34, 39}}},
        {"accept",
         [&] { return socket.send_eSUB_CMD_LEAGUE_APPLICANT_ACCEPT(s.leagueId, s.wrenId, L"Wren"); },
         {{34, 38}, {34, 23}}},
        {"reject", [&] { return socket.send_eSUB_CMD_LEAGUE_APPLICANT_REJECT(s.leagueId, s.tovaId); },
         {{34, 37}, {34, 38}}},
    };
    std::size_t total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.send());
        // The running total is what WaitSent needs: seven requests with one answer each bring it
        // to 7, the accept to 9 and the reject to 11.
        total += c.answers.size();
        WaitSent(total);
        const std::vector<qmloop::Bytes> sent = league.GetSent();
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            // Picks the frames of this case from the end of the list: for the accept the total is
            // 9 with two answers, so indexes 7 and 8.
            const qmloop::Bytes& frame = sent[total - c.answers.size() + i];
            EXPECT_EQ((std::pair<int, int>{frame[0], frame[1]}), c.answers[i]);
        }
    }
    // The new member is the accepted applicant; the answered ones are no
    // longer among the applications.
    const std::vector<qmloop::Bytes> sent = league.GetSent();
    // The reject added the last two frames, so the third from the end, index 8 of 11, is the
    // accept's (34, 23) with the new member.
    qmloop::ReceivedFrame joined = LeagueScriptPlain(sent[sent.size() - 3]);
    XPacket view = joined.View();
    LeagueMemberInfo member;
    ASSERT_TRUE(Wire::ReadRecord(view, member));
    EXPECT_EQ(member.characterId, s.wrenId);
    EXPECT_EQ(member.name, L"Wren");
    EXPECT_EQ(member.position, 0);
    // None of the requests before counted as a start, so this first Start succeeds. It sends two
    // frames where a fresh script would send four, because both applications have been answered.
    EXPECT_TRUE(league.Start());
    EXPECT_EQ(league.GetSent().size(), sent.size() + 2) << "the date and the league, no applications";
}

TEST_F(ScriptedLeagueTest, TheAcceptErrorVariationRefusesTheFirstAcceptWithAnErrorReply) {
    qmloop::ScriptedLeague::Script script = MasterScript();
    script.acceptError = true;
    qmloop::ScriptedLeague varied(server, script);
    // Replaces the fixture's handler, so that the requests reach this script and not the fixture's
    // league. It captures varied by reference, so varied has to live as long as frames can arrive.
    server.SetOnFrame([&](const qmloop::ReceivedFrame& frame) { varied.OnRequest(frame); });
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_APPLICANT_ACCEPT(script.leagueId, script.wrenId, L"Wren"));
    // The same request again: the refusal holds for the first accept alone, and Wren's application
    // is still open after it.
    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_APPLICANT_ACCEPT(script.leagueId, script.wrenId, L"Wren"));
    // WaitSent looks at the fixture's league, so this script needs a loop of its own. It waits for
    // two frames, both from the second accept.
    for (int i = 0; i < 2500 && varied.GetSent().size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::vector<std::string> journal = varied.GetJournal();
    ASSERT_GE(journal.size(), 2u);
    // The refusal shows in the journal but not in GetSent, which is why the sent list below starts
    // with the second accept's (34, 38) and has (34, 23) after it.
    EXPECT_EQ(journal[1], "league: (34, 24) refused with an error reply 21027");
    const std::vector<qmloop::Bytes> sent = varied.GetSent();
    ASSERT_EQ(sent.size(), 2u) << "the second accept is answered";
    EXPECT_EQ(sent[0][1], 38);
    EXPECT_EQ(sent[1][1], 23);
}

}  // namespace
