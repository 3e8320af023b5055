// The rideable defensive weapon: which picks ask for the ride (bytes on the
// loopback server), the get-off request, the test client's local ride, the
// rider dropped when the weapon loses its status, the arm's aim and turn,
// and the ride bones.
#include <cmath>

#include "GameObject/Objects/CDefensiveWeaponObject.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "RegistryFixture.h"
#include "Support/ParserSocket.h"
#include "System/General.h"
#include "Table/Rows/TB_DEFENSIVE_WEAPON.h"

namespace regtest::defensive_weapon_test {
namespace {

using qmloop::Bytes;
using qmloop::LoopbackServer;
using qmloop::Put;

constexpr std::uint32_t kMe = 7;
constexpr std::uint32_t kWeapon = 40;
constexpr std::uint32_t kWeaponTable = 3100;

class DefensiveWeaponTest : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        CGeneral::GetInstance().m_iTestClient = 0;
        // The order matters: the server has to be up before the parser's socket connects, and the
        // request log is emptied after that so nothing noted while connecting counts for the test.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        Sent().clear();
        me = AddMyPlayer(kMe);
        weapon = Add<CDefensiveWeaponObject>("CDefensiveWeaponObject", kWeapon, {0, 0, 0});
    }
    void TearDown() override {
        CGeneral::GetInstance().m_iTestClient = 0;
        qmtest::ResetParserSocket();
        server.Stop();
        RegistryTest::TearDown();
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Builds the expected body of a request: command 23, the sub-command, then the weapon id as a
    // 32-bit value. The ride (65) and the get-off (67) share this layout.
    static Bytes Request(std::uint8_t sub, std::uint32_t id) {
        Bytes b{23, sub};
        Put<std::uint32_t>(b, id);
        return b;
    }

    LoopbackServer server;
    CMyPlayer* me = nullptr;
    CDefensiveWeaponObject* weapon = nullptr;
};

TEST_F(DefensiveWeaponTest, OnlyAClickWithinReachOfAFreeWeaponAsksForTheRide) {
    struct Case {
        const char* name;
        int kind;
        float distance;
        std::uint32_t rider;
        bool dead;
        bool asks;
    };
    // The weapon stands at the origin, so the distance is simply the player's x. Reach includes
    // its bound: 300.0 asks and 300.1 does not. The other refusals stay at 10.0, well in reach,
    // and break one condition each.
    const Case cases[] = {
        {"a click at 300.0", 100, 300.0f, 0, false, true},
        {"a click at 300.1", 100, 300.1f, 0, false, false},
        {"a second pick event", 102, 10.0f, 0, false, false},
        {"kind 0", 0, 10.0f, 0, false, false},
        {"a weapon already ridden", 100, 10.0f, 99, false, false},
        {"a dead player", 100, 10.0f, 0, true, false},
    };
    int asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sent().clear();
        // The player and the weapon are shared by the cases, so position, rider and dead status
        // are all written anew each time; a status left from an earlier case would change the next
        // answer.
        me->SetPosition({c.distance, 0, 0});
        weapon->SetRider(c.rider);
        if (c.dead) me->SetStatus(CMoverEx::ST_DEAD); else me->ClearStatus(CMoverEx::ST_DEAD);
        weapon->OnPicked(c.kind);
        const std::size_t expected = c.asks ? 1 : 0;
        ASSERT_EQ(Sent().size(), expected);
        if (c.asks) EXPECT_EQ(Sent()[0], (std::pair<std::uint8_t, std::uint8_t>{23, 65}));
        asked += c.asks ? 1 : 0;
        EXPECT_EQ(weapon->GetRiderID(), c.rider) << "the server grants the ride";
    }
    // The request log fills during the call, but the bytes arrive at the server on their own time,
    // hence the wait. One case asks, so asked is 1 and exactly one frame must have come.
    ASSERT_TRUE(server.WaitForFrames(static_cast<std::size_t>(asked), 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].body, Request(65, kWeapon));
}

// The free weapon drops the request before anything is sent. A ridden one sends 23, 67 and keeps
// its rider, since clearing it is left to the server's answer.
TEST_F(DefensiveWeaponTest, GettingOffAsksTheServerWhileRidden) {
    weapon->RequestGetOff();
    EXPECT_TRUE(Sent().empty());
    weapon->SetRider(kMe);
    weapon->RequestGetOff();
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    EXPECT_EQ(server.GetFrames()[0].body, Request(67, kWeapon));
    EXPECT_EQ(weapon->GetRiderID(), kMe) << "the ride-end packet clears the rider";
}

// Getting off has two local outcomes. With the ridable status the rider stays and the ride time
// goes from 12 to 0; without it the rider is cleared within the call. Neither path sends a
// request, so the log is empty at the end.
TEST_F(DefensiveWeaponTest, TheTestClientRidesAndGetsOffAtOnce) {
    CGeneral::GetInstance().m_iTestClient = 1;
    me->SetPosition({100, 0, 0});
    weapon->OnPicked(100);
    EXPECT_EQ(weapon->GetRiderID(), kMe);
    EXPECT_EQ(weapon->GetRideModeValue(), 0);
    // Riding status: the ride time runs out instead.
    weapon->SetStatus(CDefensiveWeaponObject::kStatusRidable);
    weapon->SetRideTimeLeft(12.0f);
    weapon->RequestGetOff();
    EXPECT_EQ(weapon->GetRiderID(), kMe);
    EXPECT_FLOAT_EQ(weapon->GetRideTimeLeft(), 0.0f);
    weapon->ClearStatus(CDefensiveWeaponObject::kStatusRidable);
    weapon->RequestGetOff();
    EXPECT_EQ(weapon->GetRiderID(), 0u);
    EXPECT_TRUE(Sent().empty());
}

// Each ThinkFunction call stands for one frame. The first aims the arm (look count 1), the second
// finds the status gone, clears the rider and turns the arm back (restore count 1), and the third
// leaves both counts alone.
TEST_F(DefensiveWeaponTest, LosingTheRidingStatusDropsTheRiderNextFrame) {
    weapon->SetRider(kMe);
    weapon->SetStatus(CDefensiveWeaponObject::kStatusRidable);
    weapon->ThinkFunction();
    EXPECT_EQ(weapon->GetRiderID(), kMe);
    EXPECT_EQ(weapon->GetArmLookCount(), 1) << "a ridden weapon aims its arm";
    weapon->ClearStatus(CDefensiveWeaponObject::kStatusRidable);
    weapon->ThinkFunction();
    EXPECT_EQ(weapon->GetRiderID(), 0u);
    EXPECT_EQ(weapon->GetArmRestoreCount(), 1) << "without a rider the arm turns back";
    // A free weapon does nothing more.
    weapon->ThinkFunction();
    EXPECT_EQ(weapon->GetArmLookCount(), 1);
    EXPECT_EQ(weapon->GetArmRestoreCount(), 1);
}

TEST_F(DefensiveWeaponTest, TheArmAimsWhereTheRiderAims) {
    TB_DEFENSIVE_WEAPON row{};
    row.key = kWeaponTable;
    row.aimHeight = 50;
    LoadRows<TB_DEFENSIVE_WEAPON>("tb_Defensive_Weapon", {row});
    weapon->InitialObjectInfo(kWeapon, kWeaponTable, "Ballista");
    ASSERT_NE(weapon->GetDefensiveWeaponRow(), nullptr);
    hkvVec3 point;
    EXPECT_FALSE(weapon->GetArmLookTarget(point)) << "no rider";
    weapon->SetRider(kMe);
    struct Case {
        float yaw, pitch;
        hkvVec3 point;
    };
    // The target lies 1000 units from the weapon along the aim, raised by the row's aimHeight of
    // 50. Yaw 90 points along +x and yaw 180 along +y. With pitch 30 the reach on the ground is
    // 1000 * cos 30 = 866.0254 and the height 1000 * sin 30 + 50 = 550.
    const Case cases[] = {
        {90.0f, 0.0f, {1000, 0, 50}},
        {180.0f, 0.0f, {0, 1000, 50}},
        {90.0f, 30.0f, {866.0254f, 0, 550}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yaw << " / " << c.pitch);
        me->SetAim(c.yaw, c.pitch);
        // UpdateTurn takes over the rider's aim and has to run before the target is read. The body
        // turns the whole way in one step: 0.1 is enough to go from 90 to 180 between the first
        // two cases.
        weapon->UpdateTurn(0.1f);
        EXPECT_FLOAT_EQ(weapon->GetAimYaw(), c.yaw);
        EXPECT_FLOAT_EQ(weapon->GetAimPitch(), c.pitch);
        EXPECT_FLOAT_EQ(weapon->GetYaw(), c.yaw);
        ASSERT_TRUE(weapon->GetArmLookTarget(point));
        EXPECT_NEAR(point.x, c.point.x, 0.01f);
        EXPECT_NEAR(point.y, c.point.y, 0.01f);
        EXPECT_NEAR(point.z, c.point.z, 0.01f);
    }
    // Without its row the aim starts at the weapon's own height.
    weapon->InitialObjectInfo(kWeapon, kWeaponTable + 1, "Ballista");
    me->SetAim(90.0f, 0.0f);
    weapon->UpdateTurn(0.1f);
    ASSERT_TRUE(weapon->GetArmLookTarget(point));
    EXPECT_NEAR(point.z, 0.0f, 0.01f);
}

TEST_F(DefensiveWeaponTest, TheRiderSitsOnTheRideBone) {
    hkvVec3 position;
    hkvMat3 rotation;
    weapon->RegisterStandardAnimations();
    EXPECT_EQ(weapon->GetRideBoneIndex(), -1);
    EXPECT_FALSE(weapon->GetRideTransform(position, rotation));

    weapon->SetPosition({10, 20, 30});
    weapon->GetSkeleton().AddBone("Root", {});
    weapon->GetSkeleton().AddBone("Body_Bone", {0, 0, 80});
    hkvMat3 seat;
    seat.setRotationMatrixZ(90.0f);
    weapon->GetSkeleton().AddBone("Ride_Unit_Character", {0, 0, 120}, seat);
    // Registration runs again now that the bones exist; the -1 above came from a skeleton without
    // them.
    weapon->RegisterStandardAnimations();
    EXPECT_EQ(weapon->GetRideBoneIndex(), 1);
    ASSERT_TRUE(weapon->GetRideTransform(position, rotation));
    // The weapon's height 30 plus the bone's 120. Body_Bone at 80 would give 110, so the seat
    // comes from Ride_Unit_Character, as the rotation check below confirms.
    EXPECT_FLOAT_EQ(position.z, 150.0f);
    EXPECT_TRUE(rotation.isEqual(seat, 1e-6f));
    // Three quarter turns about x and y.
    const hkvVec3 up = weapon->GetRideRotation() * hkvVec3(0, 0, 1);
    // The turn about x acts first: 270 degrees about x carry +z to +y, and the turn about y leaves
    // +y where it is. In the other order the vector would end on -x.
    EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    EXPECT_NEAR(up.z, 0.0f, 1e-5f);
}

TEST_F(DefensiveWeaponTest, AWeaponIsInvincibleFromItsStart) { EXPECT_TRUE(weapon->IsInvincibleActor()); }

}  // namespace
}  // namespace regtest::defensive_weapon_test
