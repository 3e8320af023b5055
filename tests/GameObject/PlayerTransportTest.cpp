// Public transport: the path follower on its path file, and a player boarding,
// riding with its vehicle and getting off.
#include <gtest/gtest.h>

#include <cmath>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VPublicTransport_cl.h"
#include "PlayerFixture.h"
#include "PlaySceneDelivery.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"

namespace regtest {
namespace {

// Two legs of 100 units each; with the travel time of 10 s set in the rows below, a rider moves 20
// units a second. The leading line also makes the parser skip a comment in front of the section.
constexpr const char* kPathText = "; a straight line, then north\n[Path0]\n0 0 0\n100 0 0\n100 100 0\n";

// Both sections hold two points, so the count alone could not tell them apart; the y of the second
// point does, being 8 in Path0 and 5 in A. The text after the semicolon is dropped from its line.
TEST(PublicTransportPath, ParsesOneSection) {
    std::vector<hkvVec3> points;
    ASSERT_TRUE(VPublicTransport_cl::ParsePath("[A]\n1 2 3\n4 5 6\n[Path0]\n0 0 0 ; start\n7 8 9\n", "Path0", points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].y, 8.0f);
}

// A refused file must leave the caller's list as it was, so a half-read path is never handed out.
// A single bad line is enough to reject the points before it too.
TEST(PublicTransportPath, RefusesMalformedFilesWhole) {
    const char* bad[] = {
        "[Path0]\n0 0 0\n",                    // one point
        "[Path0]\n0 0 0\n1 1\n",               // two numbers
        "[Path0]\n0 0 0\n1 1 1 1\n",           // four numbers
        "[Path0]\n0 0 0\nnan 1 1\n",           // not finite
        "[Path0]\n0 0 0\n1e40 1 1\n",          // out of range
        "[Path0\n0 0 0\n1 1 1\n",              // open section name
        "[Other]\n0 0 0\n1 1 1\n",             // no such section
        "[Path0]\n0 0 0\n1 1 1\n[Path0]\n2 2 2\n3 3 3\n",  // the section twice
        "",
    };
    for (const char* text : bad) {
        // One point is put in beforehand: a parser that cleared the list or appended to it before
        // failing would change the size from 1.
        std::vector<hkvVec3> points{{5, 5, 5}};
        EXPECT_FALSE(VPublicTransport_cl::ParsePath(text, "Path0", points)) << text;
        EXPECT_EQ(points.size(), 1u) << text;
    }
    std::string many = "[Path0]\n";
    // The loop includes the limit itself, so the text holds one point more than kMaxPoints, the
    // smallest count that is too many.
    for (std::size_t i = 0; i <= VPublicTransport_cl::kMaxPoints; ++i) many += "1 2 3\n";
    std::vector<hkvVec3> points;
    EXPECT_FALSE(VPublicTransport_cl::ParsePath(many, "Path0", points));
}

// Four transports share one vehicle and one destination: 1 follows the path forwards, 2 has no
// path, 3 runs the path of 1 backwards, and 4 follows a path 5000 units away.
class PlayerTransportTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        m_path = m_tables / "Ship";
        qmtest::WriteFile(m_tables / "Ship.xml", kPathText);
        qmtest::WriteFile(m_tables / "FarShip.xml", "[Path0]\n5000 0 0\n5000 100 0\n");
        // Only the key, the path and the direction vary between the rows; the vehicle, the
        // destination box, the duration and the rider's animation are common to them all.
        auto transport = [&](std::uint16_t key, const std::wstring& path, std::uint8_t reverse) {
            TB_TRANSPORT_INFO row{};
            row.key = key;
            row.pathName = path;
            row.reverse = reverse;
            row.vehicleMonsterId = 400;
            row.destinationEventBox = 77;
            row.travelTime = 10;
            row.riderAnimation = L"Ride";
            return row;
        };
        const std::wstring path(m_path.begin(), m_path.end());
        const std::string farPath = m_tables / "FarShip";
        // The path name "0" marks a transport without a path, which is why no file is written for
        // it.
        LoadRows<TB_TRANSPORT_INFO>("tb_Transport_Info",
                                    {transport(1, path, 0), transport(2, L"0", 0), transport(3, path, 1),
                                     transport(4, std::wstring(farPath.begin(), farPath.end()), 0)});
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Airship";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        TB_MONSTER_SCRIPT script{};
        script.key = 70;
        script.text = L"Airship";
        LoadRows<TB_MONSTER_SCRIPT>("tb_Monster_script", {script});
        TB_MONSTER monster{};
        monster.key = 400;
        monster.resourceName = L"MOB_Airship";
        monster.scriptId = 70;
        monster.partsId = 7;
        LoadRows<TB_MONSTER>("tb_Monster", {monster});
        // Getting off puts a player at this box, so the tests recognise a finished trip by the
        // position (500, 600) and the yaw of 45.
        VGamePlugInSceneManager::GetInstance().AddEventObject(
            std::make_unique<VEventBox>(6, 77, hkvVec3(500, 600, 10), hkvVec3(45, 0, 0)));
    }
    void TearDown() override {
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        PlayerTest::TearDown();
    }
    std::string m_path;
};

// Without a path there is no vehicle to sit in, so the rider stays visible where it stood, with
// its physics held, until LeaveTransport moves it to the destination box and lets it fall again.
TEST_F(PlayerTransportTest, PathZeroMovesNothingAndLeavesAtTheDestination) {
    CPlayer* player = NewPlayer(1);
    player->SetPosition(hkvVec3(10, 20, 0));
    player->TakeTransport(2, 0.0f);
    EXPECT_TRUE(player->IsRidingTransport());
    EXPECT_FALSE(player->IsStatus(CPlayer::ST_HIDDEN));
    EXPECT_EQ(player->GetTransportVehicle(), nullptr);
    EXPECT_EQ(player->GetPosition().x, 10.0f);
    EXPECT_TRUE(player->IsFlying()) << "the physics stop: the rider does not fall";
    player->LeaveTransport();
    EXPECT_FALSE(player->IsRidingTransport());
    EXPECT_FALSE(player->IsFlying());
    EXPECT_EQ(player->GetPosition().x, 500.0f);
    EXPECT_EQ(player->GetPosition().y, 600.0f);
    EXPECT_FLOAT_EQ(player->GetYaw(), 45.0f);
}

// No get-off reaches this client for another player: one who took a
// transport without a path is off at the destination on its next frame,
// collidable again and free to board the next transport.
TEST_F(PlayerTransportTest, AnotherPlayerOnATransportWithoutAPathGetsOffByItself) {
    PlayScene scene;
    CPlayer* player = NewPlayer(1);
    player->SetPosition(hkvVec3(10, 20, 0));
    XPacket take(5, 22);
    take.Write<std::uint32_t>(player->GetID());
    take.Write<std::uint16_t>(2);
    take.Write<std::uint32_t>(0);
    DeliverToPlayScene(scene, take);
    ASSERT_TRUE(player->IsRidingTransport());
    EXPECT_FALSE(player->IsCollisionEnable());
    // One short frame is enough: with no path to follow there is nothing to wait for, so the
    // update itself ends the ride.
    player->UpdateTransport(0.1f);
    EXPECT_FALSE(player->IsRidingTransport());
    EXPECT_TRUE(player->IsCollisionEnable());
    EXPECT_EQ(player->GetPosition().x, 500.0f);
    EXPECT_EQ(player->GetPosition().y, 600.0f);
    // Boarding again shows that nothing of the first ride is left behind, since a player who still
    // counts as riding has its next boarding ignored.
    player->TakeTransport(1, 0.0f);
    EXPECT_TRUE(player->IsRidingTransport());
    EXPECT_NE(player->GetTransportVehicle(), nullptr);
}

// The server's boarding notice drops a push or knock-back still carrying
// the player, on a trip along a path and on one without.
TEST_F(PlayerTransportTest, BoardingDropsTheExtraMovement) {
    PlayScene scene;
    for (std::uint16_t transport : {1, 2}) {
        CPlayer* player = NewPlayer(10 + transport);
        player->SetExtraMoving(40.0f, 0.0f, 300.0f, 1);
        // Confirms that there is a movement to drop; without it the zero checks after the boarding
        // would hold for a player that was never pushed.
        ASSERT_FALSE(player->GetExtraMoving().isZero());
        XPacket m(5, 22);
        m.Write<std::uint32_t>(player->GetID());
        m.Write<std::uint16_t>(transport);
        m.Write<std::uint32_t>(0);
        DeliverToPlayScene(scene, m);
        ASSERT_TRUE(player->IsRidingTransport()) << transport;
        EXPECT_TRUE(player->GetExtraMoving().isZero()) << transport;
        EXPECT_EQ(player->GetExtraMovingKind(), 0) << transport;
    }
}

// A trip taken from its start holds the rider for half a second, while one joined with time
// already elapsed has no delay and is placed along the path at once.
TEST_F(PlayerTransportTest, AFreshTripWaitsHalfASecondAJoinedTripMovesAtOnce) {
    CPlayer* fresh = NewPlayer(1);
    fresh->TakeTransport(1, 0.0f);
    ASSERT_TRUE(fresh->IsRidingTransport());
    EXPECT_TRUE(fresh->IsStatus(CPlayer::ST_HIDDEN));
    EXPECT_TRUE(fresh->IsFlying());
    ASSERT_NE(fresh->GetTransportVehicle(), nullptr);
    EXPECT_EQ(fresh->GetPosition().x, 0.0f);
    // This leaves 0.1 s of the delay. The next update uses that up and discards the other 0.9 s,
    // so movement begins only with the third update, which covers 1 s at 20 units a second.
    fresh->UpdateTransport(0.4f);
    fresh->UpdateTransport(1.0f);  // still the delay's frame: resumes, does not move
    EXPECT_EQ(fresh->GetPosition().x, 0.0f);
    fresh->UpdateTransport(1.0f);
    EXPECT_NEAR(fresh->GetPosition().x, 20.0f, 1e-3);
    EXPECT_NEAR(fresh->GetTransportVehicle()->GetPosition().x, 20.0f, 1e-3);

    CPlayer* joined = NewPlayer(2);
    // Five seconds in, the rider is at the corner (100, 0); the following 0.1 s takes it 2 units
    // north and turns it to 90 degrees.
    joined->TakeTransport(1, 5.0f);
    EXPECT_EQ(joined->GetTransportDelay(), 0.0f);
    joined->UpdateTransport(0.1f);
    EXPECT_NEAR(joined->GetPosition().x, 100.0f, 1e-3);
    EXPECT_NEAR(joined->GetPosition().y, 2.0f, 1e-3);
    EXPECT_NEAR(joined->GetYaw(), 90.0f, 1e-3);
}

TEST_F(PlayerTransportTest, AReverseTripStartsAtTheEnd) {
    CPlayer* player = NewPlayer(1);
    // Transport 3 uses the same file as transport 1, but its reverse flag makes the last point,
    // (100, 100), the start.
    player->TakeTransport(3, 0.0f);
    EXPECT_EQ(player->GetPosition().x, 100.0f);
    EXPECT_EQ(player->GetPosition().y, 100.0f);
}

TEST_F(PlayerTransportTest, TheEndOfThePathLetsAnotherPlayerOff) {
    CPlayer* player = NewPlayer(1);
    // Half a second is left of the 10 s, so the 1 s update overshoots the end. The rider is let
    // off by the update after that one, which is why two are needed.
    player->TakeTransport(1, 9.5f);
    // Were this accepted, the rider would be back at a start with a fresh delay and would still be
    // riding after the two updates below.
    player->TakeTransport(3, 0.0f);  // already riding: ignored
    player->UpdateTransport(1.0f);   // reaches the end
    player->UpdateTransport(0.1f);
    EXPECT_FALSE(player->IsRidingTransport());
    EXPECT_EQ(player->GetTransportVehicle(), nullptr);
    EXPECT_EQ(player->GetPosition().x, 500.0f);
    EXPECT_FALSE(player->IsStatus(CPlayer::ST_HIDDEN));
    EXPECT_FALSE(player->IsFlying());
}

// The near rider shares the local player's transport and elapsed time, so their two vehicles would
// overlap and the other player's is hidden. The far rider's path lies 5000 units off, so its
// vehicle stays visible.
TEST_F(PlayerTransportTest, RidersCloseTogetherSeeOneVehicle) {
    CMyPlayer* me = AddMyPlayer(50);
    me->TakeTransport(1, 1.0f);
    ASSERT_TRUE(me->IsOnPublicTransport());
    CPlayer* near = NewPlayer(1);
    near->TakeTransport(1, 1.0f);
    CPlayer* far = NewPlayer(2);
    far->TakeTransport(4, 1.0f);
    // Updates of zero length run the visibility check without moving anyone, which keeps the
    // distances as the boarding set them.
    near->UpdateTransport(0.0f);
    far->UpdateTransport(0.0f);
    me->UpdateTransport(0.0f);
    ASSERT_NE(near->GetTransportVehicle(), nullptr);
    ASSERT_NE(far->GetTransportVehicle(), nullptr);
    EXPECT_FALSE(near->GetTransportVehicle()->IsVisible());
    EXPECT_TRUE(far->GetTransportVehicle()->IsVisible());
    me->LeaveTransport();
    EXPECT_FALSE(me->IsOnPublicTransport());
    // Only the local player's ride hides the overhead displays, and its end
    // shows them again.
    EXPECT_EQ(Lines("SetVisibleAll"), (std::vector<std::string>{"SetVisibleAll 0", "SetVisibleAll 1"}));
}

TEST_F(PlayerTransportTest, AVehicleThatCannotBeMadeIsLogged) {
    CPlayer* player = NewPlayer(1);
    // No monster row has the key 9999, so no vehicle can be created: the pointer stays null and
    // exactly one line is logged.
    player->SetTransportVehicle(hkvVec3(), 9999, nullptr);
    EXPECT_EQ(player->GetTransportVehicle(), nullptr);
    EXPECT_EQ(LogLinesWith("Can't create monster>> 9999.").size(), 1u);
}

}  // namespace
}  // namespace regtest
