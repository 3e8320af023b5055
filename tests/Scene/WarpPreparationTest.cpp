// Every road that puts a player somewhere else first prepares it for the
// warp: the world entry into a district or a maze, the revival at another
// place (kinds 2 and 6) and the warp inside the sector, for the local player
// and for the others the road moves. A player that ran a skill, was carried
// or held by a monster, moved, dashed and sat on furniture arrives with the
// skill ended, free of the monster, standing still and off the furniture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "PlayMessagesFixture.h"

namespace warp_preparation_test {
namespace {

using playmsgtest::kMe;
using playmsgtest::kOther;

constexpr std::uint32_t kMonster = 0x00E00051;
constexpr int kRunningSkill = 9001;
constexpr std::int64_t kFurniture = 4242;
constexpr const char* kHolderBone = "Bip01 R Hand";

enum class Link { kCarried, kHeld };

class WarpPreparation : public playmsgtest::PlayMessagesTest {
protected:
    void TearDown() override {
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        PlayMessagesTest::TearDown();
    }
    // A monster of the registry next to the player, with a hand to hold by.
    CMonster* AddMonster(std::uint32_t id) {
        auto* monster = static_cast<CMonster*>(VisGame_cl::CreateEntity("CMonster", hkvVec3(40.0f, 0.0f, 0.0f)));
        EXPECT_NE(monster, nullptr);
        if (!monster) return nullptr;
        monster->SetID(id);
        monster->GetSkeleton().AddBone(kHolderBone, hkvVec3(0.0f, 0.0f, 80.0f));
        g_pObjectMng->AppendEntity(id, monster);
        return monster;
    }
    // The player in the middle of everything a warp must end.
    void Entangle(CPlayer& player, CMonster& monster, Link link) {
        player.SetCurSkillRow(kRunningSkill);
        player.SetStatus(CMoverEx::ST_ACTION);
        if (link == Link::kCarried) {
            player.AttachToMover(&monster, hkvVec3(1.0f, 0.0f, 0.0f), 20.0f);
            ASSERT_TRUE(player.IsCarried());
        } else {
            player.GetSkeleton().AddBone("Bip01", hkvVec3());
            const CMoverEx::GrabBlock grab{kHolderBone, hkvVec3(), hkvVec3()};
            ASSERT_TRUE(player.StartHold(&monster, nullptr, &grab));
            ASSERT_EQ(monster.GetHeldPassengerID(), player.GetID());
        }
        player.SetMoving(true);
        player.SetDashing(true);
        player.SetMovingJump(true);
        player.SetExtraMoving(30.0f, 0.0f, 0.1f, 1);
        player.SetStatus(CMoverEx::ST_DASH | CMoverEx::ST_TURN_LOCK | CMoverEx::ST_STATUS_1024);
        player.SetFurnitureObjectID(kFurniture);
    }
    static XPacket WorldEnter(int worldId) {
        STWorldEnterAnswer answer;
        answer.head.enterKey = static_cast<std::int64_t>(static_cast<std::uint64_t>(worldId) << 32 | 3u << 24 | 0x77);
        answer.head.serverAddress = "127.0.0.1";
        answer.head.serverPort = 15002;
        answer.head.position.mapId = static_cast<std::int16_t>(worldId);
        answer.head.position.x = 10.0f;
        answer.head.position.y = 20.0f;
        answer.head.position.z = 30.0f;
        XPacket m(4, 2);
        EXPECT_TRUE(Wire::WriteRecord(m, answer));
        m.Write<std::uint8_t>(0);  // challenge
        m.Write<std::uint8_t>(0);  // versus mode
        return m;
    }
    static XPacket Revival(std::uint32_t id, std::uint8_t kind) {
        XPacket m(3, 68);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint8_t>(kind);
        for (float v : {-410.0f, 95.0f, 12.0f, 45.0f}) m.Write<float>(v);
        return m;
    }
    static XPacket WarpInSector() {
        XPacket m(17, 99);
        EXPECT_TRUE(Wire::WriteRecord(m, STMazeWarpInSector{600.0f, -200.0f, 0.0f, 90.0f}));
        return m;
    }
};

struct Road {
    const char* name;
    bool local;  // the local player, else another player the road moves
    std::function<XPacket()> message;
};

TEST_F(WarpPreparation, EveryRoadEndsTheSkillReleasesTheMonsterAndStopsThePlayer) {
    const Road roads[] = {
        {"world entry into a district", true, [] { return WorldEnter(10002); }},
        {"world entry into a maze", true, [] { return WorldEnter(20001); }},
        {"own revival of kind 2", true, [] { return Revival(kMe, 2); }},
        {"own revival of kind 6", true, [] { return Revival(kMe, 6); }},
        {"another player's revival of kind 6", false, [] { return Revival(kOther, 6); }},
        {"own warp in the sector", true, [] { return WarpInSector(); }},
        {"another player's warp in the sector", false, [] { return WarpInSector(); }},
    };
    for (const Road& road : roads) {
        for (const Link link : {Link::kCarried, Link::kHeld}) {
            SCOPED_TRACE(std::string(road.name) + (link == Link::kCarried ? ", carried" : ", held"));
            CPlayer* player = road.local ? &me() : AddPlayer(kOther, L"Rival", hkvVec3(-80.0f, 240.0f, 0.0f));
            ASSERT_NE(player, nullptr);
            CMonster* monster = AddMonster(kMonster);
            ASSERT_NE(monster, nullptr);
            Entangle(*player, *monster, link);
            me().ClearActionJournal();

            Deliver(road.message());

            EXPECT_EQ(player->GetCurSkillRow(), 0);
            EXPECT_FALSE(player->IsStatus(CMoverEx::ST_ACTION));
            if (road.local) {
                // The own skill is cancelled, not merely ended.
                std::vector<std::string> calls;
                for (const auto& call : me().GetActionJournal()) calls.push_back(call.name);
                EXPECT_NE(std::find(calls.begin(), calls.end(), "CancelSkill"), calls.end());
            }
            EXPECT_FALSE(player->IsCarried());
            EXPECT_EQ(player->GetHoldState(), CMoverEx::HOLD_FREE);
            EXPECT_EQ(player->GetHolderID(), 0u);
            if (CMoverEx* holder = g_pObjectMng->GetMoverObject(kMonster)) {
                EXPECT_EQ(holder->GetHeldPassengerID(), 0u);
            }
            EXPECT_FALSE(player->IsMoving());
            EXPECT_FALSE(player->IsDashing());
            EXPECT_FALSE(player->IsMovingJump());
            EXPECT_TRUE(player->GetExtraMoving().isZero());
            EXPECT_FALSE(player->IsStatus(CMoverEx::ST_DASH | CMoverEx::ST_TURN_LOCK | CMoverEx::ST_STATUS_1024));
            EXPECT_EQ(player->GetFurnitureObjectID(), -1);

            // Nothing is left for the registry of the next road.
            if (g_pObjectMng->GetMoverObject(kMonster)) g_pObjectMng->DestroyMonster(kMonster);
            if (!road.local && g_pObjectMng->GetPlayer(kOther)) g_pObjectMng->DestroyPlayer(kOther);
            me().SetFurnitureObjectID(-1);
            me().ClearStatus(0xFFFFFFFFu);
        }
    }
}

}  // namespace
}  // namespace warp_preparation_test
