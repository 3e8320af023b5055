// The local player moved by held keys in a frame loop of 1/120 s, and the
// movement requests the loopback server receives: when, which, and with
// what fields.
#include <gtest/gtest.h>

#include <cmath>

#include "MyPlayerFixture.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/XPacket.h"
#include "Scene/WorldFlags.h"

namespace regtest::my_player_move_test {
namespace {

// The fields of a move request (main 5, sub 1).
struct MoveFields {
    std::uint32_t id;
    float start[3];
    float yaw;
    float dest[2];
    std::uint8_t moveByte;
    float pitch, speed;
    std::uint8_t flagA, flagB;
};

MoveFields ReadMove(const qmloop::ReceivedFrame& frame) {
    XPacket view = frame.View();
    MoveFields m{};
    m.id = view.Read<std::uint32_t>();
    view.Read<std::uint32_t>();
    view.Read<std::uint32_t>();
    for (float& f : m.start) f = view.Read<float>();
    m.yaw = view.Read<float>();
    for (float& f : m.dest) f = view.Read<float>();
    m.moveByte = view.Read<std::uint8_t>();
    m.pitch = view.Read<float>();
    m.speed = view.Read<float>();
    m.flagA = view.Read<std::uint8_t>();
    m.flagB = view.Read<std::uint8_t>();
    return m;
}

std::string Timeline(const std::vector<MyPlayerWireTest::Request>& requests) {
    std::string out;
    for (const auto& r : requests) {
        char line[64];
        std::snprintf(line, sizeof line, "%.3f (%d,%d)\n", r.time, r.main, r.sub);
        out += line;
    }
    return out;
}

constexpr float kFrame = 1.0f / 120.0f;

TEST_F(MyPlayerWireTest, AloneInAFieldUpHeldMovesThenResendsEachSecondThenStops) {
    KeyDown(kW);
    RunUntil(1.6f);
    me->RequestMoveSync();  // not watched: the force changes nothing
    RunUntil(2.5f);
    KeyUp(kW);
    RunUntil(2.6f);
    const auto moves = Moves();
    ASSERT_EQ(moves.size(), 4u) << Timeline(moves);
    // The first move as soon as the key interval (0.1 s) has passed.
    EXPECT_EQ(moves[0].sub, 1);
    EXPECT_GT(moves[0].time, 0.1f);
    EXPECT_LE(moves[0].time, 0.1f + kFrame + 1e-4f);
    // Then one a second while nothing changes.
    EXPECT_EQ(moves[1].sub, 1);
    EXPECT_NEAR(moves[1].time - moves[0].time, 1.0f, 2 * kFrame);
    EXPECT_EQ(moves[2].sub, 1);
    EXPECT_NEAR(moves[2].time - moves[1].time, 1.0f, 2 * kFrame);
    // The stop in the frame after the release.
    EXPECT_EQ(moves[3].sub, 3);
    EXPECT_NEAR(moves[3].time, 2.5f + kFrame, 1e-3f);

    const MoveFields first = ReadMove(moves[0].frame);
    EXPECT_EQ(first.id, kMe);
    EXPECT_EQ(first.moveByte, 1);  // status 0x100 (running)
    EXPECT_EQ(first.flagA, 0);
    EXPECT_GT(first.dest[1], first.start[1]);  // ahead along the camera's look (+y)
    EXPECT_GT(first.speed, 0.0f);
    EXPECT_GT(me->GetPosition().y, 100.0f);
}

// A move key to the side sets the wanted yaw; the body turns towards it at
// the turn speed over the next frames (the first move goes out mid-turn).
TEST_F(MyPlayerWireTest, ASideKeyTurnsThePlayerOverFramesNotAtOnce) {
    me->ApplyYaw(0.0f, 1);
    KeyDown(kD);
    RunUntil(0.1f + 2 * kFrame);
    const auto moves = Moves();
    ASSERT_FALSE(moves.empty());
    const float wanted = me->GetTargetYaw();
    ASSERT_GT(std::fabs(CMoverEx::WrapAngle(wanted)), 45.0f);
    const MoveFields first = ReadMove(moves[0].frame);
    EXPECT_GT(std::fabs(CMoverEx::WrapAngle(wanted - first.yaw)), 1.0f);  // still turning
    RunUntil(1.0f);
    EXPECT_NEAR(CMoverEx::WrapAngle(me->GetYaw() - me->GetTargetYaw()), 0.0f, 0.5f);
    KeyUp(kD);
}

TEST_F(MyPlayerWireTest, StandingPlayerReportsItsPositionEachSecond) {
    RunUntil(3.05f);
    const auto moves = Moves();
    ASSERT_EQ(moves.size(), 3u) << Timeline(moves);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].sub, 34);
        // Each report after more than a second: 121 frames.
        EXPECT_NEAR(moves[i].time, (1.0f + kFrame) * static_cast<float>(i + 1), 1e-3f);
    }
}

// The position report and the stop carry the player's pitch (behind the
// object id, the entry session pair, the position and the yaw).
TEST_F(MyPlayerWireTest, ThePositionReportAndTheStopCarryThePitch) {
    me->SetTargetPitch(12.5f);
    RunUntil(1.05f);
    KeyDown(kW);
    RunUntil(1.3f);
    KeyUp(kW);
    RunUntil(1.4f);
    const auto moves = Moves();
    auto pitchOf = [](const qmloop::ReceivedFrame& frame) {
        XPacket view = frame.View();
        for (int i = 0; i < 3; ++i) view.Read<std::uint32_t>();
        for (int i = 0; i < 4; ++i) view.Read<float>();
        return view.Read<float>();
    };
    int reports = 0, stops = 0;
    for (const auto& r : moves) {
        if (r.sub != 34 && r.sub != 3) continue;
        (r.sub == 34 ? reports : stops) += 1;
        EXPECT_EQ(pitchOf(r.frame), 12.5f) << "sub " << int(r.sub);
    }
    EXPECT_EQ(reports, 1) << Timeline(moves);
    EXPECT_EQ(stops, 1) << Timeline(moves);
}

// A walk that ends while the player is in a state that reports itself
// sends no stop; the same walk ending plainly does.
struct HeldStop {
    const char* name;
    void (*arrange)(CMyPlayer& me);
    bool stopSent;
};
class WalkEnd : public MyPlayerWireTest, public ::testing::WithParamInterface<HeldStop> {};

TEST_P(WalkEnd, TheStopGoesOutUnlessTheStateReportsItself) {
    KeyDown(kW);
    RunUntil(0.5f);
    // The walk ends before the frame reports it, in the state of the case.
    KeyUp(kW);
    me->StopMoving();
    GetParam().arrange(*me);
    RunUntil(0.7f);
    int stops = 0;
    for (const auto& r : Moves()) stops += r.sub == 3 && r.time > 0.5f;
    EXPECT_EQ(stops, GetParam().stopSent ? 1 : 0) << Timeline(Moves());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkEnd,
    ::testing::Values(HeldStop{"plain", [](CMyPlayer&) {}, true},
                      HeldStop{"status_0x400", [](CMyPlayer& me) { me.SetStatus(0x400); }, false},
                      HeldStop{"action_state_17", [](CMyPlayer& me) { me.SetCurMotion(17); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyPlayerWireTest, AKeyChangeMidWalkIsSentAtOnce) {
    KeyDown(kW);
    RunUntil(0.5f);
    KeyDown(kD);
    RunUntil(0.6f);
    const auto moves = Moves();
    ASSERT_EQ(moves.size(), 2u) << Timeline(moves);
    EXPECT_NEAR(moves[1].time, 0.5f + kFrame, 1e-3f);
    const MoveFields turn = ReadMove(moves[1].frame);
    EXPECT_GT(turn.dest[0], turn.start[0]);  // right of +y is +x
}

TEST_F(MyPlayerWireTest, PartyProfileThreeResendsAfterHalfASecond) {
    m_world.party = true;
    me->SetMoveSyncMode(3);
    KeyDown(kW);
    RunUntil(1.25f);
    const auto moves = Moves();
    ASSERT_EQ(moves.size(), 3u) << Timeline(moves);
    EXPECT_GT(moves[0].time, 0.26f);  // the key interval of profile 3
    EXPECT_LE(moves[0].time, 0.26f + kFrame + 1e-4f);
    EXPECT_NEAR(moves[1].time - moves[0].time, 0.45f, 2 * kFrame);
    EXPECT_NEAR(moves[2].time - moves[1].time, 0.45f, 2 * kFrame);
}

// A watched player in profile 3 that turns on the spot reports the turn
// after 0.26 s above action state 5, after 0.45 s at or below it.
struct TurnCase {
    const char* name;
    int motion;
    float after;
};

class PartyTurn : public MyPlayerWireTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PartyTurn, ATurnIsReportedAfterTheProfilesTurnInterval) {
    const TurnCase& c = GetParam();
    m_world.party = true;
    me->SetMoveSyncMode(3);
    me->SetCurMotion(c.motion);
    me->SetYaw(90.0f);
    // The movement reports alone, frame by frame, while the player stands
    // turned in that state.
    while (Time() < 1.0f) {
        m_fNow += kFrame;
        m_pTimer->SetTime(m_fNow);
        m_pTimer->SetTimeDifference(kFrame);
        me->CheckSendMovePacket(false);
        const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        for (; m_sentSeen < sent.size(); ++m_sentSeen) m_sent.push_back({m_fNow, sent[m_sentSeen].first, sent[m_sentSeen].second});
    }
    const auto moves = Moves();
    ASSERT_GE(moves.size(), 1u) << Timeline(moves);
    EXPECT_EQ(moves[0].sub, 3);
    EXPECT_GT(moves[0].time, c.after);
    EXPECT_LE(moves[0].time, c.after + kFrame + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Intervals, PartyTurn,
                         ::testing::Values(TurnCase{"state_5", 5, 0.45f}, TurnCase{"state_7", 7, 0.26f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyPlayerWireTest, AStuckWalkIsSentToItsOwnPositionWithFlagA) {
    KeyDown(kW);
    RunUntil(0.2f);  // the first move
    // Held in place from now on: every frame's step is taken back.
    const hkvVec3 held = me->GetPosition();
    while (Time() < 2.3f) {
        Frame();
        me->SetPosition(held);
    }
    const auto moves = Moves();
    ASSERT_GE(moves.size(), 2u) << Timeline(moves);
    const MoveFields stuck = ReadMove(moves.back().frame);
    EXPECT_EQ(stuck.flagA, 1);
    EXPECT_FLOAT_EQ(stuck.dest[0], held.x);
    EXPECT_FLOAT_EQ(stuck.dest[1], held.y);
}

TEST_F(MyPlayerWireTest, ADestinationOfZeroIsNeverSent) {
    me->SetPosition(hkvVec3(300.0f, 0.0f, 0.0f));
    me->SetCurMotion(CMoverEx::MOTION_WALK);
    for (int i = 0; i < 240; ++i) {
        m_fNow += kFrame;
        m_pTimer->SetTime(m_fNow);
        m_pTimer->SetTimeDifference(kFrame);
        me->ClearMoveTarget();
        me->SetMoving(true);
        me->SetPosition(hkvVec3(300.0f - static_cast<float>(i), 0.0f, 0.0f));
        me->CheckSendMovePacket(false);
    }
    EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().m_SentRequests.empty());
}

TEST_F(MyPlayerWireTest, WithTheSyncFlagClearNothingIsSent) {
    me->SetMoveSync(false);
    RunUntil(3.05f);  // no position reports while standing
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    EXPECT_FALSE(socket.SendMove(*me, 10.0f, 10.0f, 1, 0, 0));
    EXPECT_FALSE(socket.SendMoveFrom(*me, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 1, 0, 0));
    EXPECT_FALSE(socket.send_eSUB_CMD_MOVE_STOP(*me, 1));
    EXPECT_FALSE(socket.SendJump(*me, 1, 0, 0));
    EXPECT_FALSE(socket.SendStanceChange(*me, 1, 1));
    EXPECT_FALSE(socket.SendMyPositionSync(*me));
    // The latency probe goes out once a second of wall time whatever the
    // player does; nothing else may.
    std::string sent;
    for (const auto& [main, sub] : socket.m_SentRequests)
        if (main != GetMainCmd(eSUB_CMD_SYSTEM_LATENCY) || sub != GetSubCmd(eSUB_CMD_SYSTEM_LATENCY))
            sent += " (" + std::to_string(main) + ", " + std::to_string(sub) + ")";
    EXPECT_EQ(sent, "");
    // Held keys that move the player allow the reports again.
    KeyDown(kW);
    RunUntil(3.3f);
    EXPECT_TRUE(me->IsMoveSync());
    EXPECT_EQ(Moves().size(), 1u);
}

TEST_F(MyPlayerWireTest, ATownTapIsReportedLate) {
    m_world.mapType = 6;
    KeyDown(kW);
    RunUntil(0.2f);
    ASSERT_TRUE(me->GetTownSync().startPending) << me->IsMoving() << " " << me->IsMoveSync();
    RunUntil(0.3f);
    const hkvVec3 start(0.0f, 0.0f, 0.0f);
    KeyUp(kW);
    RunUntil(0.31f);
    const hkvVec3 stoppedAt = me->GetPosition();
    RunUntil(2.0f);
    const auto moves = Moves();
    ASSERT_EQ(moves.size(), 2u) << Timeline(moves) << " at " << stoppedAt.y << " moving " << me->IsMoving();
    EXPECT_EQ(moves[0].sub, 1);
    EXPECT_NEAR(moves[0].time, 0.7f, 2 * kFrame);
    const MoveFields move = ReadMove(moves[0].frame);
    EXPECT_NEAR(move.start[1], start.y, 5.0f);
    EXPECT_FLOAT_EQ(move.dest[1], stoppedAt.y);
    EXPECT_EQ(moves[1].sub, 3);
    EXPECT_NEAR(moves[1].time, 0.3f + 0.7f, 2 * kFrame);
}

TEST_F(MyPlayerWireTest, ShowWeaponWithAWeaponSendsTheStance) {
    me->GetEquip()->AdoptEquipItem(0, std::make_unique<CItem>(1001, 0));
    KeyDown(kZ);
    KeyUp(kZ);
    Frame();
    const auto moves = Moves();
    ASSERT_EQ(moves.size(), 1u) << Timeline(moves);
    EXPECT_EQ(moves[0].sub, 7);
    XPacket view = moves[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), kMe);
    for (int i = 0; i < 4; ++i) view.Read<float>();
    EXPECT_EQ(view.Read<std::uint32_t>(), 1u);  // battle pose on
    EXPECT_EQ(view.Read<std::uint32_t>(), 1u);  // with its motion
    EXPECT_TRUE(me->IsBattleStance());
}

TEST_F(MyPlayerWireTest, ShowWeaponWithoutAWeaponSendsNothing) {
    KeyDown(kZ);
    KeyUp(kZ);
    Frame();
    EXPECT_TRUE(Moves().empty());
    EXPECT_FALSE(me->IsBattleStance());
}

TEST_F(MyPlayerWireTest, LandingIsReportedOnTheSixthCallAndAHeightJumpRestartsTheCount) {
    me->SetOnGround(false);
    auto calls = [&](int count) {
        for (int i = 0; i < count; ++i) me->OnChangeGroundState(1);
    };
    calls(5);
    me->SetPosition(hkvVec3(0.0f, 0.0f, 20.0f));  // more than 10 higher
    calls(1);                                      // the count starts again
    calls(5);
    EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().m_SentRequests.empty());
    calls(1);
    m_sent.push_back({Time(), 5, 64});
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].sub, 64);
    XPacket view = requests[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), kMe);
    EXPECT_EQ(view.Read<std::uint32_t>(), 1u);
    EXPECT_FLOAT_EQ(view.Read<float>(), 20.0f);
    // Leaving the ground is reported on the second call.
    me->OnChangeGroundState(0);
    me->OnChangeGroundState(0);
    m_sent.push_back({Time(), 5, 64});
    EXPECT_EQ(Requests().size(), 2u);
}

}  // namespace
}  // namespace regtest::my_player_move_test
