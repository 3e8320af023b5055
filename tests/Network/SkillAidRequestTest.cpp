// The bytes of the local player's skill-aid requests on the wire: the aim
// marker (6, 51), the marked targets (6, 54), a mover's action state
// (6, 65), the combo pose (6, 74), the hold gauge (6, 76) and the monster
// form's attack (23, 82).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GameObject/Mover/CMoverEx.h"
#include "BuilderTableCheck.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Records/SkillRecords.h"
#include "NetworkTestUtil.h"
#include "TransportFixture.h"

namespace {

using namespace nettest;

// Sends each request through the packet parser's one socket to a loopback server and compares the
// bytes that arrive with expected ones. The fixture connects that shared socket before a test and
// puts it back afterwards, and a mover with fixed id, position and yaw supplies the values that
// requests copy from it. Golden rows pair one call with its body in hex, and the same table drives
// a check of builder names against the catalogue.
class SkillAidRequests : public ::testing::Test {
protected:
    // The server has to listen before its port is read and the socket connects. Both ends are then
    // waited for, the server's client count and the socket's own state, so that a test's first
    // send does not race the connection.
    void SetUp() override {
        CDebugLog::ClearAll();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(socket.Connect("127.0.0.1", server.GetPort()));
        ASSERT_TRUE(server.WaitForClients(1, 5000));
        ASSERT_TRUE(WaitUntil([&] { return socket.IsConnected(); }));
        // These numbers reappear in the golden rows: id 7 as 07 00 00 00, yaw 90 as 00 00 B4 42,
        // and the position as 00 00 80 3F, 00 00 00 40, 00 00 40 40.
        mover = new CMoverEx();
        mover->SetID(7);
        mover->SetPosition(hkvVec3(1.0f, 2.0f, 3.0f));
        mover->SetYaw(90.0f);
    }
    void TearDown() override {
        mover = nullptr;
        // The socket belongs to a singleton and outlives the test, so it is closed and initialised
        // again for whoever uses it next.
        socket.Shutdown(0);
        ASSERT_TRUE(socket.Init(0, "127.0.0.1", 5001, 1536));
        server.Stop();
    }
    Bytes SentBody() {
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
        // After a timeout the body comes back empty, which keeps back() off an empty vector.
        EXPECT_TRUE(server.WaitForFrames(1, 5000));
        const auto frames = server.GetFrames();
        return frames.empty() ? Bytes{} : frames.back().body;
    }

    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    qmloop::LoopbackServer server;
    VSmartPtr<CMoverEx> mover;
};

// A skill start and a skill facing send their mover's yaw by the one rule of
// the requests: a negative yaw has 360 added, once.
TEST_F(SkillAidRequests, SkillStartsAndFacingsSendTheYawByTheRequestsRule) {
    struct Case {
        float yaw, sent;
    };
    // Worked through: -90 + 360 = 270, while -400 + 360 = -40 stays negative because nothing is
    // added a second time. 400 shows that a yaw above 360 is not reduced.
    const Case cases[] = {{-90.0f, 270.0f}, {-400.0f, -40.0f}, {400.0f, 400.0f}, {0.0f, 0.0f}, {359.5f, 359.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        mover->SetYaw(c.yaw);
        // Without the clear, a frame from the previous send would already satisfy the wait, and
        // back() could return that older request.
        server.ClearFrames();
        ASSERT_TRUE(socket.SendSkillUse(*mover, 1001, 0, 0, 0, 0, 0));
        ASSERT_TRUE(server.WaitForFrames(1, 5000));
        qmloop::ReceivedFrame use = server.GetFrames().back();
        XPacket useView = use.View();
        STSkillUseInfo info;
        ASSERT_TRUE(ReadSkillUseInfo(useView, info));
        EXPECT_EQ(info.pos.yaw, c.sent);

        server.ClearFrames();
        ASSERT_TRUE(socket.SendSkillFacing(*mover, 1));
        ASSERT_TRUE(server.WaitForFrames(1, 5000));
        const Bytes facing = server.GetFrames().back().body;
        // main, sub, the value byte, three floats of position, then the yaw.
        ASSERT_GE(facing.size(), 2u + 1u + 12u + 4u);
        float yaw = 0.0f;
        // The yaw starts at byte 15, which is no aligned address for a float, so it is copied out
        // rather than read through a cast pointer.
        std::memcpy(&yaw, facing.data() + 2 + 1 + 12, sizeof yaw);
        EXPECT_EQ(yaw, c.sent);
    }
    // This member is static and would carry its value into later tests, so it is set back to 0.
    CQMSocket::s_dwPendingSkill = 0;
}

struct GoldenCase {
    const char* name;
    std::function<bool(CQMSocket&, CMoverEx&)> send;
    const char* bytes;
    const char* member;  // the builder the call makes
    eSUB_CMD command;
};

// The base fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SkillAidGolden : public SkillAidRequests, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(SkillAidGolden, WritesItsRecord) {
    const GoldenCase& c = GetParam();
    ASSERT_TRUE(c.send(socket, *mover));
    // The expected text goes through Hex and back, so the spaces and bars in a row do not count
    // and a failure prints two comparable strings.
    EXPECT_EQ(ToHex(SentBody()), ToHex(Hex(c.bytes)));
}

const GoldenCase kSkillAidGoldenCases[] = {
    // Skill and trigger stay 0; the point is the marker position.
    GoldenCase{"aim_marker",
               [](CQMSocket& s, CMoverEx& m) { return s.SendAimMarker(m, hkvVec3(1.0f, 2.0f, 3.0f)); },
               "06 33 | 00 00 00 00 | 00 00 | 00 00 80 3F | 00 00 00 40 | 00 00 40 40", "SendAimMarker",
               eSUB_CMD_SKILL_AIM_MARKER},
    GoldenCase{"lock_on_targets",
               [](CQMSocket& s, CMoverEx&) { return s.SendLockOnTargets({0x11, 0x0A0B0C0D}); },
               "06 36 | 02 | 11 00 00 00 | 0D 0C 0B 0A", "SendLockOnTargets", eSUB_CMD_SKILL_TARGET_QUEUE},
    GoldenCase{"lock_on_none", [](CQMSocket& s, CMoverEx&) { return s.SendLockOnTargets({}); }, "06 36 | 00",
               "SendLockOnTargets", eSUB_CMD_SKILL_TARGET_QUEUE},
    GoldenCase{"mover_action_state", [](CQMSocket& s, CMoverEx& m) { return s.SendMoverActionState(m, 1); },
               "06 41 | 07 00 00 00 | 01 | 00 00 B4 42", "SendMoverActionState", eSUB_CMD_SKILL_MOVER_ACTION_STATE},
    GoldenCase{"action_pose", [](CQMSocket& s, CMoverEx& m) { return s.SendActionPose(m, 5); },
               "06 4A | 05 00 00 00 | 00 00 B4 42 | 00 00 80 3F | 00 00 00 40 | 00 00 40 40", "SendActionPose",
               eSUB_CMD_SKILL_ACTION_POSE},
    GoldenCase{"charge_start", [](CQMSocket& s, CMoverEx&) { return s.SendChargeStart(); }, "06 4C", "SendChargeStart",
               eSUB_CMD_SKILL_CHARGE},
    GoldenCase{"charge_release", [](CQMSocket& s, CMoverEx&) { return s.SendChargeRelease(1.5f); },
               "06 4C | 00 00 C0 3F", "SendChargeRelease", eSUB_CMD_SKILL_CHARGE},
    GoldenCase{"linked_object_attack",
               [](CQMSocket& s, CMoverEx&) { return s.SendLinkedObjectAttack(0x01020304, 1); },
               "17 52 | 04 03 02 01 | 01", "SendLinkedObjectAttack", eSUB_CMD_MONSTER_LINKED_OBJECT_ATTACK},
};

// The row's name becomes the last part of the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SkillAidGolden, ::testing::ValuesIn(kSkillAidGoldenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table's builders are exactly the catalogue's for the table's commands,
// and each is a row of the request lists.
TEST(SkillAidGoldenTable, BuildersAreExactlyTheCataloguesForItsCommands) {
    ExpectBuildersAreTheCataloguesForTheirCommands(kSkillAidGoldenCases);
}

TEST_F(SkillAidRequests, AListLongerThanTheCountByteSendsItsFirst255Ids) {
    // With ids numbered from 1, the last one kept shows where the list was cut. A count merely
    // narrowed to a byte would be 300 - 256 = 44 instead.
    std::vector<std::uint32_t> ids(300);
    for (std::uint32_t i = 0; i < ids.size(); ++i) ids[i] = i + 1;
    ASSERT_TRUE(socket.SendLockOnTargets(ids));
    const Bytes body = SentBody();
    ASSERT_EQ(body.size(), 2u + 1u + 255u * 4u);
    EXPECT_EQ(body[2], 0xFF);
    // The last id sent is 255.
    EXPECT_EQ(ToHex(Bytes(body.end() - 4, body.end())), ToHex(Hex("FF 00 00 00")));
}

}  // namespace

// The table has internal linkage, so this function is defined beside it, outside the unnamed
// namespace, to give other test sources access to its builders.
std::vector<nettest::BuilderUse> nettest::SkillAidRequestBuilders() { return BuildersOf(kSkillAidGoldenCases); }
