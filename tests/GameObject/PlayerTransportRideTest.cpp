// Another player the server boards onto a public transport (5, 22): its
// vehicle, a monster whose row gives it a client AI, runs without that AI;
// while the frames run, the rider and its vehicle turn with the path (along
// the first leg, then north along the second).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "PlayerFixture.h"
#include "PlaySceneDelivery.h"
#include "Scene/PlayScene.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"

namespace regtest::player_transport_ride_test {
namespace {

// Transport 1: east 100 units, then north 100, in 10 s; its vehicle is
// monster 400, an airship of kind 9 with the client AI "Airship".
class TransportRide : public PlayerTest {
protected:
    // Everything the boarding looks up has to exist before the packet is delivered: the path file,
    // the table rows, the AI script and its data directory, and the event box. The last assertion
    // stops each test early if the player did not get on.
    void SetUp() override {
        PlayerTest::SetUp();
        const std::string path = m_tables / "RideShip";
        // The row names the path without its extension, while the file on disk ends in .xml.
        qmtest::WriteFile(m_tables / "RideShip.xml", "[Path0]\n0 0 0\n100 0 0\n100 100 0\n");
        TB_TRANSPORT_INFO row{};
        row.key = 1;
        row.pathName = std::wstring(path.begin(), path.end());
        row.vehicleMonsterId = 400;
        // This number ties the transport to the event box with id 77 added further down.
        row.destinationEventBox = 77;
        row.travelTime = 10;
        row.riderAnimation = L"Ride";
        LoadRows<TB_TRANSPORT_INFO>("tb_Transport_Info", {row});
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
        monster.kind = 9;
        // The AI name matches Airship.lua, written below under Scripts/Ai_Client. Without this
        // name or that file the plain monster would have no AI either, and the comparison between
        // the two would prove nothing.
        monster.aiScript = L"Airship";
        monster.scale = 1.0f;
        LoadRows<TB_MONSTER>("tb_Monster", {monster});
        const std::filesystem::path ai = std::filesystem::path(m_tables.path()) / "Scripts" / "Ai_Client";
        std::filesystem::create_directories(ai);
        qmtest::WriteFile((ai / "Airship.lua").string(), "function Initial_Normal(o) return 1 end\n");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_tables.path().c_str()));
        VGamePlugInSceneManager::GetInstance().AddEventObject(
            std::make_unique<VEventBox>(6, 77, hkvVec3(500, 600, 10), hkvVec3(45, 0, 0)));
        rider = NewPlayer(21);
        ASSERT_NE(rider, nullptr);
        // The handler reads the fields by width and order: the rider's id in 32 bits, the
        // transport key in 16, then another 32-bit word, zero here.
        XPacket board(5, 22);
        board.Write<std::uint32_t>(rider->GetID());
        board.Write<std::uint16_t>(1);
        board.Write<std::uint32_t>(0);
        DeliverToPlayScene(scene, board);
        ASSERT_TRUE(rider->IsRidingTransport());
    }
    // The data directory and the event objects are registered globally, so they are taken out
    // again before the base fixture goes down.
    void TearDown() override {
        VisFile_cl::RemoveDataDirectory(m_tables.path().c_str());
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        PlayerTest::TearDown();
    }
    // Steps the clock and the entity pass together in frames of 0.05 s. The time is kept between
    // calls, so RunUntil(3) runs 60 frames and a following RunUntil(8) runs 100 more, not 160.
    void RunUntil(float until) {
        const float dt = 0.05f;
        // The small margin absorbs the rounding of the repeated additions, which could otherwise
        // add one frame past the wanted time.
        while (m_fNow + 1e-4f < until) {
            m_fNow += dt;
            Clock(m_fNow, dt);
            VisGame_cl::RunEntityPass(dt);
        }
    }
    PlayScene scene;
    CPlayer* rider = nullptr;
    float m_fNow = 0.0f;
};

TEST_F(TransportRide, TheVehicleRunsWithoutItsClientAi) {
    // The same monster made as any other runs its AI.
    CMonster* plain = m_registry->CreateMonster(hkvVec3(900, 0, 0), 9001, 400, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    // This is the control: it shows that the row and the script do produce an AI, so the null AI
    // of the vehicle comes from its being a vehicle and not from a script that failed to load.
    ASSERT_NE(plain->GetAi(), nullptr);
    auto* vehicle = dynamic_cast<CMonster*>(rider->GetTransportVehicle());
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->GetAi(), nullptr);
}

// The path is 200 units long and takes 10 s, so the rider covers 20 units a second and needs 5 s
// for the first leg. At 3 s it is still heading east with y at 0, and at 8 s it is well up the
// second leg.
TEST_F(TransportRide, TheRiderAndItsVehicleTurnWithThePath) {
    CMoverEx* vehicle = rider->GetTransportVehicle();
    ASSERT_NE(vehicle, nullptr);
    RunUntil(3.0f);
    const float firstLeg = rider->GetYaw();
    EXPECT_NEAR(rider->GetPosition().y, 0.0f, 1e-3f) << "on the first leg";
    EXPECT_NEAR(vehicle->GetYaw(), firstLeg, 1e-3f);
    EXPECT_NEAR(rider->GetTargetYaw(), firstLeg, 1e-3f);
    RunUntil(8.0f);
    EXPECT_GT(rider->GetPosition().y, 0.0f) << "on the second leg";
    EXPECT_NEAR(rider->GetYaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(vehicle->GetYaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(rider->GetTargetYaw(), 90.0f, 1e-3f);
    // Without this check a rider that faced 90 degrees for the whole trip would pass all the
    // comparisons above.
    EXPECT_GT(std::abs(firstLeg - 90.0f), 45.0f) << "the first leg faces another way";
}

}  // namespace
}  // namespace regtest::player_transport_ride_test
