// Server mode on the loopback server: the judgments of the local player
// become requests, golden bytes on the wire; a caster not controlled here
// sends nothing.
#include <bit>

#include "JudgmentFixture.h"
#include "LoopbackServer.h"
#include "Support/ParserSocket.h"
#include "System/General.h"
#include "Win32/CrtRandom.h"

namespace judgetest {
namespace {

using qmloop::Bytes;
using qmloop::LoopbackServer;
using qmloop::Put;

// Runs skill judgments against a real loopback connection and compares the bytes that arrive with
// bodies built by hand. SetUp connects the parser socket to the server and fills one trigger and
// skill, which Judge then reuses with a different judgment kind each time. The first test reads
// the server's frames in the order of the judgments. The second turns local control off and looks
// at the socket's list of sent requests instead.
class ServerModeTest : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        CGeneral::GetInstance().m_iTestClient = 0;
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Emptied after connecting, so the list holds only what the test body causes.
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        me->SetPosition({10, 20, 0});
        trigger.m_wID = 12;
        trigger.areaOffsetZ = 0.0f;
        trigger.areaAngle = 30.0f;  // also the summon's yaw
        trigger.radius = 0.0f;
        trigger.summonMonsterId = 777;
        trigger.randomSpreadX = 3;
        skill.aimKind = 1;   // aim by the camera's look direction
        skill.executionType = 11;  // aimed at the mouse point
    }
    void TearDown() override {
        // The client lets go of the connection before the server it talks to stops; the base
        // fixture goes last.
        qmtest::ResetParserSocket();
        server.Stop();
        JudgmentTest::TearDown();
    }
    int Judge(std::int16_t kind) {
        trigger.judgmentKind = kind;
        count = 0;
        return list.ResolveSkillTarget(me, &trigger, &skill, count);
    }
    // The float parameters turn literals such as 10 or -1 into four-byte floats, so a vector
    // always adds 12 bytes.
    static void PutVec(Bytes& out, float x, float y, float z) {
        Put(out, x);
        Put(out, y);
        Put(out, z);
    }
    LoopbackServer server;
};

TEST_F(ServerModeTest, LocalJudgmentsSendGoldenRequests) {
    // The expected random values are drawn first, then the same seed is set again for the
    // judgments. The order of draws matters: the projectile takes the first (spread -3 to 2), the
    // trap none, the summon the next two. One extra draw in between would shift dx and dy.
    QmSrand(5);
    const int spread = QmRand() % 6 - 3;
    const int dx = QmRand() % 2 - 1, dy = QmRand() % 2 - 1;
    QmSrand(5);
    EXPECT_EQ(Judge(JUDGE_PROJECTILE), 0);
    EXPECT_EQ(Judge(JUDGE_TRAP), 0);
    EXPECT_EQ(Judge(JUDGE_SUMMON), 0);
    EXPECT_EQ(Judge(JUDGE_CHAIN), 0);
    EXPECT_EQ(Judge(JUDGE_NONE), -1);
    EXPECT_EQ(count, 0);
    // Frames arrive asynchronously, hence the wait. Five judgments give four frames, because
    // JUDGE_NONE returns -1 and sends nothing.
    ASSERT_TRUE(server.WaitForFrames(4, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 4u);

    const float lookYaw = CMover::GetYawFromVector(0.0f, 0.0f);
    const std::uint32_t target = me->GetTargetID();
    Bytes shot{6, 49};
    Put<std::uint32_t>(shot, 5000);
    Put<std::uint16_t>(shot, 12);
    PutVec(shot, 10, 20, 0);     // origin
    PutVec(shot, 0, 2500, 30);   // the mouse aim target + 30
    PutVec(shot, 0, -1, 0);      // facing
    Put(shot, lookYaw);          // aim kind 1: the camera's look yaw
    Put(shot, 0.0f);             // pitch
    Put<std::int16_t>(shot, static_cast<std::int16_t>(spread));
    Put<std::int16_t>(shot, 0);
    Put<std::uint32_t>(shot, 0);
    Put<std::uint32_t>(shot, target);
    EXPECT_EQ(frames[0].body, shot);

    Bytes trap{6, 49};
    Put<std::uint32_t>(trap, 5000);
    Put<std::uint16_t>(trap, 12);
    PutVec(trap, 10, 20, 0);
    PutVec(trap, 0, 0, 0);  // the camera orientation (no camera)
    PutVec(trap, 0, -1, 0);
    Put(trap, lookYaw);
    Put(trap, 0.0f);
    // Four zero bytes where the projectile has its two 16-bit spreads, so both bodies are 64 bytes
    // long.
    Put<std::uint32_t>(trap, 0);  // no spreads
    Put<std::uint32_t>(trap, 0);
    Put<std::uint32_t>(trap, target);
    EXPECT_EQ(frames[1].body, trap);

    Bytes spawn{17, 113};
    // The caster's 10, 20 plus the drawn offsets: x is 9 or 10, y is 19 or 20.
    Put(spawn, 10.0f + static_cast<float>(dx));
    Put(spawn, 20.0f + static_cast<float>(dy));
    Put(spawn, 0.0f);
    Put(spawn, 30.0f);  // target yaw 0 + 30
    Put<std::uint32_t>(spawn, 777);
    Put<std::uint32_t>(spawn, kMe);
    EXPECT_EQ(frames[2].body, spawn);
    EXPECT_TRUE(dx == -1 || dx == 0);

    Bytes chain{6, 55};
    Put<std::uint32_t>(chain, 5000);
    Put<std::uint16_t>(chain, 12);
    PutVec(chain, 0, 0, 0);
    PutVec(chain, 0, 0, 0);
    Put<std::uint32_t>(chain, 0);
    Put<std::uint32_t>(chain, target);
    EXPECT_EQ(frames[3].body, chain);
}

TEST_F(ServerModeTest, CasterNotControlledHereSendsNothing) {
    me->SetLocalControl(false);
    for (std::int16_t kind : {JUDGE_PROJECTILE, JUDGE_TRAP, JUDGE_SUMMON, JUDGE_CHAIN, JUDGE_PROJECTILE_OFFSET})
        EXPECT_EQ(Judge(kind), 0) << kind;
    // Judge returns 0 here just as it does after sending, so only this list shows that no request
    // went out.
    EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().m_SentRequests.empty());
    EXPECT_TRUE(Entities<FlareHole_cl>("FlareHole_cl").empty()) << "no trap in server mode";
}

}  // namespace
}  // namespace judgetest
