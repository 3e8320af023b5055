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
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/STWorldDate.h"
#include "ScriptedLeague.h"
#include "Support/ParserSocket.h"

namespace {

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
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { league.OnRequest(frame); });
        server.ClearFrames();
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
    }
    // Waits until the script has sent count frames in all.
    void WaitSent(std::size_t count) {
        for (int i = 0; i < 2500 && league.GetSent().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(league.GetSent().size(), count) << ::testing::PrintToString(league.GetJournal());
    }
    // Waits until the script's journal holds the line: the script records a
    // sent frame before the journal line of its answer, so a count of sent
    // frames alone does not mean the answer's line is there yet.
    void WaitJournalLine(const std::string& line) {
        auto has = [&] {
            const std::vector<std::string> journal = league.GetJournal();
            return std::find(journal.begin(), journal.end(), line) != journal.end();
        };
        for (int i = 0; i < 2500 && !has(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(has()) << line << "\n" << ::testing::PrintToString(league.GetJournal());
    }
    static qmloop::ScriptedLeague::Script MasterScript() {
        qmloop::ScriptedLeague::Script script;
        script.ownId = 0x00B00001;
        script.ownName = L"Hero";
        return script;
    }

    qmloop::LoopbackServer server;
    qmloop::ScriptedLeague league{server, MasterScript()};
};

TEST_F(ScriptedLeagueTest, TheStartSendsTheWorldDateAndALeagueTheClientReadsWhole) {
    EXPECT_TRUE(league.Start());
    EXPECT_FALSE(league.Start());  // once
    const std::vector<qmloop::Bytes> sent = league.GetSent();
    ASSERT_EQ(sent.size(), 2u);

    qmloop::ReceivedFrame dateFrame = LeagueScriptPlain(sent[0]);
    EXPECT_EQ(dateFrame.Main(), 4);
    EXPECT_EQ(dateFrame.Sub(), 3);
    XPacket dateView = dateFrame.View();
    STWorldDate date;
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
    EXPECT_EQ(answer, league.LeagueAnswer());
    EXPECT_EQ(answer.info.leagueLevel, 2);
    EXPECT_EQ(answer.info.masterId, 0x00B00001u);
    EXPECT_EQ(answer.info.masterName, L"Hero");
    ASSERT_EQ(answer.members.size(), 4u);
    struct Row {
        std::uint32_t id;
        std::wstring name;
        int position;
        int online;
        int zone;
        bool loggedOut;
    };
    const qmloop::ScriptedLeague::Script& s = league.GetScript();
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
    EXPECT_EQ(answer.board[0].postId + 2, answer.board[2].postId);
    EXPECT_EQ(answer.attendance, league.Attendance());
    EXPECT_EQ(view.GetRemaining(), 0u);
}

TEST_F(ScriptedLeagueTest, KickPositionAndAttendanceRequestsAreAnsweredOverTheClientSocket) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const qmloop::ScriptedLeague::Script& s = league.GetScript();

    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_KICK(s.kaiId));
    WaitSent(1);
    const qmloop::Bytes kickRes = {34, 40, static_cast<std::uint8_t>(s.kaiId), static_cast<std::uint8_t>(s.kaiId >> 8),
                                   static_cast<std::uint8_t>(s.kaiId >> 16),
                                   static_cast<std::uint8_t>(s.kaiId >> 24)};
    EXPECT_EQ(league.GetSent()[0], kickRes);
    EXPECT_EQ(league.GetKicked(), (std::vector<std::uint32_t>{s.kaiId}));

    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_MEMBER_POSITION_CHANGE(s.rinId, 7, 6));
    WaitSent(2);
    const qmloop::ReceivedFrame changeFrame = LeagueScriptPlain(league.GetSent()[1]);
    XPacket changeView = changeFrame.View();
    STIdTwoBytes change;
    ASSERT_TRUE(Wire::ReadRecord(changeView, change));
    EXPECT_EQ(change, (STIdTwoBytes{s.rinId, 7, 6}));
    EXPECT_EQ(league.GetSent()[1][1], 57);

    ASSERT_TRUE(socket.send_eSUB_CMD_LEAGUE_ATTENDANCE_INFO());
    WaitSent(3);
    const qmloop::ReceivedFrame attendanceFrame = LeagueScriptPlain(league.GetSent()[2]);
    XPacket attendanceView = attendanceFrame.View();
    STLeagueAttendanceInfo attendance;
    ASSERT_TRUE(Wire::ReadRecord(attendanceView, attendance));
    EXPECT_EQ(attendance, league.Attendance());
    EXPECT_EQ(league.GetSent()[2][1], 94);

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
    shortKick.body = {34, 15, 1, 2};
    EXPECT_TRUE(league.OnRequest(shortKick));
    qmloop::ReceivedFrame shortChange;
    shortChange.body = {34, 57, 1, 2, 3, 4, 5};
    EXPECT_TRUE(league.OnRequest(shortChange));
    qmloop::ReceivedFrame other;
    other.body = {18, 2, 1, 0, 0, 0};
    EXPECT_FALSE(league.OnRequest(other));
    EXPECT_TRUE(league.GetSent().empty());
    EXPECT_TRUE(league.GetKicked().empty());
    EXPECT_EQ(league.GetJournal(), (std::vector<std::string>{"league: (34, 15) kick: unreadable",
                                                             "league: (34, 57) position change: unreadable"}));
}

TEST_F(ScriptedLeagueTest, TheLeagueStartsAtTheScriptsChannelRequest) {
    qmloop::ReceivedFrame channels;
    channels.body = {241, 1};
    EXPECT_FALSE(league.OnRequest(channels));  // the first: the login's
    EXPECT_FALSE(league.IsStarted());
    EXPECT_TRUE(league.OnRequest(channels));
    EXPECT_TRUE(league.IsStarted());
    EXPECT_EQ(league.GetSent().size(), 2u);
    EXPECT_FALSE(league.OnRequest(channels));
    EXPECT_EQ(league.GetSent().size(), 2u);
}

}  // namespace
