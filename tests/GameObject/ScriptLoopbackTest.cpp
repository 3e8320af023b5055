// The requests scripts send, as the loopback server receives them: leaving
// a maze, entering the second tutorial, skipping it, warping through a
// portal and learning a skill.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "RegistryFixture.h"
#include "Scene/WorldFlags.h"
#include "Script/ScriptTestSupport.h"
#include "Support/ParserSocket.h"
#include "System/General.h"

namespace {

using qmloop::Bytes;
using qmloop::LoopbackServer;
using qmloop::Put;

class ScriptLoopback : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        CGeneral::GetInstance().m_iTestClient = 0;
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        me = AddMyPlayer(500);
        LUA_PushObjectProxy(VScriptResourceManager::GetInstance()->GetMasterState(), me);
        lua_setglobal(VScriptResourceManager::GetInstance()->GetMasterState(), "me");
        ASSERT_EQ(qmtest::RunLua("h = Quillmarch.GetHelper()"), "ok:");
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        g_nCurrentWorldID = 0;
        RegistryTest::TearDown();
    }
    LoopbackServer server;
    CMyPlayer* me = nullptr;
};

TEST_F(ScriptLoopback, ScriptRequestsReachTheServer) {
    g_nCurrentWorldID = 1001;
    me->SetPosition({1, 2, 3});
    ASSERT_EQ(qmtest::RunLua("h:ExitMaze() h:EnterTutorial2() h:SkipInTutorial02() me:WarpToPortal(7) "
                             "me:LearnSkill('5012')"),
              "ok:");
    ASSERT_TRUE(server.WaitForFrames(5, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 5u);

    struct Expected {
        std::uint8_t main, sub;
        Bytes fields;  // the start of the fields after main and sub
        std::size_t stamp = 0;  // the request stamp's bytes after them
    };
    Bytes exitMaze;  // the exit record (first, a 64-bit value, three values), then 1
    Put<std::uint32_t>(exitMaze, 0);
    Put<std::int64_t>(exitMaze, 0);
    Put<std::uint32_t>(exitMaze, 0);
    Put<std::uint32_t>(exitMaze, 0);
    Put<std::uint32_t>(exitMaze, 0);
    Put<std::uint8_t>(exitMaze, 1);
    Bytes skip;
    Put<std::uint32_t>(skip, 0);  // no maze loaded
    Bytes warp;
    Put<std::uint32_t>(warp, 1001);
    Put<std::uint32_t>(warp, 7);
    Put<std::uint32_t>(warp, 0);
    Bytes learn;  // the skill, value 0, a zero byte, skill set 0; then the stamp
    Put<std::uint32_t>(learn, 5012);
    Put<std::uint32_t>(learn, 0);
    Put<std::uint8_t>(learn, 0);
    Put<std::uint8_t>(learn, 0);
    const Expected expected[] = {
        {17, 35, exitMaze}, {4, 1, {}}, {4, 97, skip}, {4, 7, warp}, {6, 113, learn, 4 + 8},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].Main(), expected[i].main);
        EXPECT_EQ(frames[i].Sub(), expected[i].sub);
        const Bytes& body = frames[i].body;
        ASSERT_GE(body.size(), 2 + expected[i].fields.size());
        EXPECT_EQ(Bytes(body.begin() + 2, body.begin() + 2 + static_cast<long>(expected[i].fields.size())),
                  expected[i].fields);
        if (!expected[i].fields.empty()) EXPECT_EQ(body.size(), 2 + expected[i].fields.size() + expected[i].stamp);
    }
    // The tutorial's world: 21112 is somewhere in the entry record.
    const Bytes& enter = frames[1].body;
    bool found = false;
    for (std::size_t k = 2; k + 1 < enter.size(); ++k)
        if (enter[k] == (21112 & 0xFF) && enter[k + 1] == (21112 >> 8)) found = true;
    EXPECT_TRUE(found);
    // Nothing local changed: the warp waits for the server.
    EXPECT_EQ(me->GetPosition(), hkvVec3(1, 2, 3));
    EXPECT_EQ(g_nCurrentWorldID, 1001);
}

}  // namespace
