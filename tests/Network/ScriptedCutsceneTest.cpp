// The loopback server's cutscene script (--cutscene) against the client's
// own socket: every report (3, 25) is journalled with its flag and name; a
// skip request (flag 0) is answered "wait" (3, 32) 2 at once and "skip now"
// (3, 32) 1 once its delay has passed; a report too short for its name is
// journalled as such and answered with nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LoginRecords.h"
#include "ScriptedCutscene.h"
#include "Support/ParserSocket.h"

namespace {

using Lines = std::vector<std::string>;

class ScriptedCutsceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { cutscenes.OnRequest(frame); });
        server.SetBeforeSendHook([this] { ++sends; });
        server.ClearFrames();
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
    }
    // The client reports a cut; waits until the script has journalled it.
    void Report(std::uint8_t flag, const std::string& name) {
        STCutsceneInfo info;
        info.cutsceneId = 13631489;
        info.flag = flag;
        std::memcpy(info.block.data(), name.data(), std::min(name.size(), info.block.size()));
        const std::size_t before = cutscenes.GetJournal().size();
        ASSERT_TRUE(CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_UPDATE_CUTSCENE(info));
        for (int i = 0; i < 2500 && cutscenes.GetJournal().size() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(cutscenes.GetJournal().size(), before + 1);
    }

    static constexpr auto kDelay = std::chrono::milliseconds(100);
    qmloop::LoopbackServer server;
    qmloop::ScriptedCutscene cutscenes{server, kDelay};
    std::atomic<int> sends{0};
};

TEST_F(ScriptedCutsceneTest, AStartIsJournalledAndASkipRequestIsAnsweredWaitThenSkipNow) {
    Report(1, "Maze_1_Intro");
    EXPECT_EQ(cutscenes.GetJournal(), (Lines{"cutscene: flag 1 \"Maze_1_Intro\""}));
    EXPECT_EQ(sends.load(), 0);
    EXPECT_FALSE(cutscenes.Tick());

    const auto asked = std::chrono::steady_clock::now();
    Report(0, "Maze_1_Intro");
    // The wait goes out with the request; the skip waits for its delay.
    EXPECT_EQ(sends.load(), 1);
    if (std::chrono::steady_clock::now() - asked < kDelay) EXPECT_FALSE(cutscenes.Tick());
    // The skip goes out on the first tick once its delay has run from the
    // moment the server read the request (on a loaded machine that moment
    // comes well after the send), never before the delay.
    bool skipped = false;
    for (int i = 0; i < 2500 && !skipped; ++i) {
        skipped = cutscenes.Tick();
        if (!skipped) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(skipped);
    EXPECT_GE(std::chrono::steady_clock::now() - asked, kDelay);
    EXPECT_EQ(sends.load(), 2);
    EXPECT_FALSE(cutscenes.Tick());  // once
    EXPECT_EQ(sends.load(), 2);
    EXPECT_EQ(cutscenes.GetJournal(), (Lines{"cutscene: flag 1 \"Maze_1_Intro\"", "cutscene: flag 0 \"Maze_1_Intro\"",
                                             "cutscene: skip now"}));
    // Other requests are not the script's.
    qmloop::ReceivedFrame other;
    other.body = {3, 26, 0, 0, 0, 0, 0};
    EXPECT_FALSE(cutscenes.OnRequest(other));
    EXPECT_EQ(cutscenes.GetJournal().size(), 3u);
}

TEST_F(ScriptedCutsceneTest, ANameIsReadWithinItsBlockAndAShortReportGetsNoAnswer) {
    // A name that fills its whole block, with no end: read up to the block's end.
    Report(1, std::string(STCutsceneInfo::kBlockSize, 'N'));
    ASSERT_EQ(cutscenes.GetJournal().size(), 1u);
    EXPECT_EQ(cutscenes.GetJournal()[0], "cutscene: flag 1 \"" + std::string(STCutsceneInfo::kBlockSize, 'N') + "\"");

    // A report cut inside its name, even one asking to skip: journalled, unanswered.
    qmloop::ReceivedFrame shortReport;
    shortReport.body = {3, 25, 1, 2, 3, 4, 0, 'M', 'a'};
    EXPECT_TRUE(cutscenes.OnRequest(shortReport));
    EXPECT_EQ(cutscenes.GetJournal().back(), "cutscene: short report, 9 bytes");
    EXPECT_EQ(sends.load(), 0);
    EXPECT_FALSE(cutscenes.Tick());
}

}  // namespace
