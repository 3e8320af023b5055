// Faction relations, mover collection, blocking, ground snapping and the
// spawn-box objects.
#include <gtest/gtest.h>

#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "Physics/vHavokCharacterController.h"
#include "RegistryFixture.h"
#include "Scene/GameWorldManager.h"
#include "Table/Rows/TB_FACTION.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_PARTS.h"

namespace regtest {
namespace {

// Looks up loaded rows through GetFactionRelation. The pair is directional: (1, 2) answers 1 while
// (2, 1) answers 2, each from its own row.
TEST_F(RegistryTest, FactionRelationsAreOrderedPairsAndAFactionIsItsOwnFriend) {
    auto row = [](std::uint32_t key, std::uint8_t a, std::uint8_t b, std::uint8_t relation) {
        TB_FACTION r{};
        r.key = key;
        r.factionA = a;
        r.factionB = b;
        r.relation = relation;
        return r;
    };
    LoadRows<TB_FACTION>("tb_Faction", {row(1, 3, 3, 1), row(2, 1, 2, 1), row(3, 2, 1, 2), row(4, 1, 2, 2)});
    m_registry->InitStartUp();
    // Row 1 gives the pair (3, 3) relation 1, yet the answer is 2, so a faction's relation to
    // itself does not come from the table.
    EXPECT_EQ(m_registry->GetFactionRelation(3, 3), 2);
    EXPECT_EQ(m_registry->GetFactionRelation(1, 2), 1);  // the first row of the pair stays
    EXPECT_EQ(m_registry->GetFactionRelation(2, 1), 2);
    // A pair without a row answers 0, a value none of the loaded rows uses.
    EXPECT_EQ(m_registry->GetFactionRelation(4, 5), 0);
}

// The expected order is part of the contract: the local player, then the other players by
// ascending ID, then the monsters. Player 9 is added before player 2 and still comes after it, and
// NPC 6 is left out.
TEST_F(RegistryTest, CollectMoversListsTheLocalPlayerPlayersAndMonsters) {
    CMyPlayer* me = AddMyPlayer(1);
    CPlayer* p9 = Add<CPlayer>("CPlayer", 9);
    CPlayer* p2 = Add<CPlayer>("CPlayer", 2);
    CMonster* m5 = Add<CMonster>("CMonster", 5);
    Add<CNpc>("CNpc", 6);
    std::vector<CMoverEx*> list{nullptr};  // appended to, not cleared
    m_registry->CollectMovers(list, nullptr);
    EXPECT_EQ(list, (std::vector<CMoverEx*>{nullptr, me, p2, p9, m5}));
    list.clear();
    // The second argument is the mover to leave out. It works for the local player as well as for
    // any other player, as the p9 call below shows; null leaves nobody out.
    m_registry->CollectMovers(list, me);
    EXPECT_EQ(list, (std::vector<CMoverEx*>{p2, p9, m5}));
    list.clear();
    m_registry->CollectMovers(list, p9);
    EXPECT_EQ(list, (std::vector<CMoverEx*>{me, p2, m5}));
}

struct BlockCase {
    const char* name;
    const char* moverClass;  // "CMyPlayer" is the local player
    const char* otherClass;
    bool otherLocal;   // the other is the local player
    std::uint32_t otherStatus;
    bool otherBlocks;  // a monster's blocking flag
    bool otherMoves;
    float expected;
};

class Blocking : public RegistryTest, public ::testing::WithParamInterface<BlockCase> {};

// Both bounds 30 wide, 50 apart: overlap 10 + margin.
TEST_P(Blocking, ByTypeAndStatus) {
    const BlockCase& c = GetParam();
    auto* mover = Make<CMoverEx>(c.moverClass, 100, hkvVec3(0, 0, 0));
    mover->SetupPhysicsAndBound(30, 180, 1);
    CMoverEx* other = nullptr;
    // The local-player row has a null otherClass, so that name must not reach Add.
    if (c.otherLocal) {
        other = AddMyPlayer(2);
    } else {
        other = Add<CMoverEx>(c.otherClass, 2);
    }
    other->SetPosition(50, 0, 40);  // height does not count
    other->SetupPhysicsAndBound(30, 180, 1);
    other->SetStatus(c.otherStatus);
    other->SetMoving(c.otherMoves);
    // Only monsters carry the flag. For NPCs and players the cast gives null and the row's
    // otherBlocks has no effect.
    if (auto* monster = dynamic_cast<CMonster*>(other)) monster->m_bBlockMovers = c.otherBlocks;
    EXPECT_FLOAT_EQ(m_registry->GetBlockingOverlap(mover), c.expected);
}

// The bare overlap is 30 + 30 - 50 = 10. Against a monster or for a monster mover the expected
// margin is -5, which gives 5; with an NPC in the pair it is +10, which gives 20. A row with 0
// means the other object is passed over. Status 0x2 has that effect on monsters, NPCs and other
// players, but not on the local player, who still yields 5.
INSTANTIATE_TEST_SUITE_P(
    Overlap, Blocking,
    ::testing::Values(BlockCase{"PlayerAgainstBlockingMonster", "CPlayer", "CMonster", false, 0, true, false, 5},
                      BlockCase{"PlayerAgainstDeadMonster", "CPlayer", "CMonster", false, 0x2, true, false, 0},
                      BlockCase{"PlayerAgainstOpenMonster", "CPlayer", "CMonster", false, 0, false, false, 0},
                      BlockCase{"PlayerAgainstStandingNpc", "CPlayer", "CNpc", false, 0, false, false, 20},
                      BlockCase{"PlayerAgainstMovingNpc", "CPlayer", "CNpc", false, 0, false, true, 0},
                      BlockCase{"PlayerAgainstDeadNpc", "CPlayer", "CNpc", false, 0x2, false, false, 0},
                      BlockCase{"MonsterAgainstDeadLocalPlayer", "CMonster", nullptr, true, 0x2, false, false, 5},
                      BlockCase{"NpcAgainstPlayer", "CNpc", "CPlayer", false, 0, false, false, 20},
                      BlockCase{"MonsterAgainstDeadPlayer", "CMonster", "CPlayer", false, 0x2, false, false, 0},
                      BlockCase{"AkashicObjectIsNeverBlocked", "CAkashicObject", "CMonster", false, 0, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// At a distance of 56 the bare bounds still overlap by 60 - 56 = 4, so it is the margin of -5 that
// turns this into no contact. The result is then 0, not -1, and a null mover gives 0 too.
TEST_F(RegistryTest, BlockingNeedsOverlapOnTheGround) {
    auto* player = Make<CPlayer>("CPlayer", 1);
    player->SetupPhysicsAndBound(30, 180, 1);
    auto* monster = Add<CMonster>("CMonster", 2, hkvVec3(56, 0, 0));
    monster->SetupPhysicsAndBound(30, 180, 1);
    monster->m_bBlockMovers = true;
    EXPECT_EQ(m_registry->GetBlockingOverlap(player), 0.0f);  // 60 - 5 - 56 < 0
    EXPECT_EQ(m_registry->GetBlockingOverlap(nullptr), 0.0f);
}

// Covers both conditions for each kind of object. Movers need a physics controller and ground no
// more than 200 below; the drop, interactive and social objects are given no controller here and
// depend on the distance alone.
TEST_F(RegistryTest, SnappingPutsObjectsWithGroundWithin200OntoIt) {
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    CMyPlayer* me = AddMyPlayer(1);
    me->SetPosition(5, 5, 100);
    me->SetupPhysicsAndBound(30, 180, 1);
    auto* high = Add<CMonster>("CMonster", 2, hkvVec3(0, 0, 300));
    high->SetupPhysicsAndBound(30, 180, 1);
    auto* loose = Add<CNpc>("CNpc", 3, hkvVec3(0, 0, 50));  // no controller
    auto* drop = Make<CDropObject>("CDropObject", 0, hkvVec3(0, 0, 150));
    m_registry->AddDropObject(1, drop);
    auto* interactive = Add<CInteractiveObject>("CInteractiveObject", 4, hkvVec3(0, 0, 50));
    auto* social = Add<CSocialItemObject>("CSocialItemObject", 5, hkvVec3(0, 0, 500));

    m_registry->SnapAllObjectsToGround();
    // The controller and the creation position have to follow the object. If one stayed at height
    // 100, the three positions would disagree after the snap.
    EXPECT_EQ(me->GetPosition(), hkvVec3(5, 5, 0));
    EXPECT_EQ(me->GetPhysicsControl()->GetPosition(), hkvVec3(5, 5, 0));
    EXPECT_EQ(me->GetCreatePos(), hkvVec3(5, 5, 0));
    EXPECT_EQ(high->GetPosition(), hkvVec3(0, 0, 300));
    EXPECT_EQ(loose->GetPosition(), hkvVec3(0, 0, 50));
    EXPECT_EQ(drop->GetPosition(), hkvVec3(0, 0, 0));
    EXPECT_EQ(interactive->GetPosition(), hkvVec3(0, 0, 0));
    EXPECT_EQ(social->GetPosition(), hkvVec3(0, 0, 500));
    // The ground height lives in a singleton and would outlast this test, so it is removed here.
    // The call after it checks that a null mover is accepted.
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
    m_registry->SnapMoverToGround(nullptr);
}

// Loads the smallest tables from which a monster (300) and an NPC (400) can be created, and puts
// the ID counter at a known value.
class SpawnBoxes : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        auto monster = std::make_unique<TB_MONSTER>();
        monster->key = 300;
        LoadRows<TB_MONSTER>("tb_Monster", {*monster});
        auto npc = std::make_unique<TB_NPC>();
        npc->key = 400;
        LoadRows<TB_NPC>("tb_NPC", {*npc});
        // Both rows name parts 0, which must exist.
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {TB_MONSTER_PARTS{}});
        LoadRows<TB_NPC_PARTS>("tb_NPC_Parts", {TB_NPC_PARTS{}});
        // The counter is static and moves on with the tests, so each test sets it again. The value
        // lies above 2^31, where an ID handled as a signed 32-bit number would come out negative.
        CMover::m_sCreateMonsterID = 4200000000u;
    }
};

// Kind 0 makes a monster. The object takes the counter's present value and the counter then moves
// up by one, so 4200000000 is used and 4200000001 is next.
TEST_F(SpawnBoxes, AMonsterBoxTakesTheNextIdAndFacesItsYaw) {
    CMoverEx* object = m_registry->CreateSpawnBoxObject(0, 300, hkvVec3(1, 2, 3), 90.0f, 7, 12);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->IsOfType(V_RUNTIME_CLASS(CMonster)));
    EXPECT_EQ(object->GetID(), 4200000000u);
    EXPECT_EQ(CMover::m_sCreateMonsterID, 4200000001u);
    EXPECT_EQ(object->GetPosition(), hkvVec3(1, 2, 3));
    EXPECT_FLOAT_EQ(object->GetTargetYaw(), 90.0f);
    EXPECT_EQ(object->GetCurrentWaypoint(), 7);
    EXPECT_EQ(object->GetSectorID(), 12);
    EXPECT_EQ(m_registry->GetMoverObject(4200000000u), object);
    // Scripts get object IDs exactly, above 2^31 too.
    EXPECT_EQ(ScriptCalls(), Journal{"OnSpawnMonster 4200000000 CMonster *"});
}

TEST_F(SpawnBoxes, AnNpcBoxTakesTheNextIdToo) {
    CMoverEx* object = m_registry->CreateSpawnBoxObject(1, 400, hkvVec3(), 45.0f, 7, 3);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsOfType(V_RUNTIME_CLASS(CNpc)));
    // The waypoint 7 passed in is not taken over for an NPC, unlike for a monster; the sector is.
    EXPECT_EQ(object->GetCurrentWaypoint(), 0);
    EXPECT_EQ(object->GetSectorID(), 3);
    EXPECT_EQ(CMover::m_sCreateMonsterID, 4200000001u);
}

// An unknown kind and a table ID of zero or below are turned down before the counter is touched. A
// positive ID without a row is found out only later, and that attempt uses up an ID.
TEST_F(SpawnBoxes, NoObjectForAnUnknownKindOrTableId) {
    EXPECT_EQ(m_registry->CreateSpawnBoxObject(2, 300, hkvVec3(), 0, 0, 0), nullptr);
    EXPECT_EQ(m_registry->CreateSpawnBoxObject(0, 0, hkvVec3(), 0, 0, 0), nullptr);
    EXPECT_EQ(m_registry->CreateSpawnBoxObject(1, -4, hkvVec3(), 0, 0, 0), nullptr);
    EXPECT_EQ(CMover::m_sCreateMonsterID, 4200000000u);  // no ID taken
    // A missing row fails after the ID is taken.
    EXPECT_EQ(m_registry->CreateSpawnBoxObject(0, 301, hkvVec3(), 0, 0, 0), nullptr);
    EXPECT_EQ(CMover::m_sCreateMonsterID, 4200000001u);
    EXPECT_EQ(LogLinesWith("CreateMonster>> Wrong table ID(301)").size(), 1u);
    EXPECT_EQ(m_registry->CreateSpawnBoxObject(1, 401, hkvVec3(), 0, 0, 0), nullptr);
    EXPECT_EQ(LogLinesWith("CreateNpc>> Wrong NPC table ID(401)").size(), 1u);
}

// A second CreateMonster for ID 55 returns the same pointer and leaves the entity count alone.
// Null for name and key is accepted on this path.
TEST_F(SpawnBoxes, CreatingARegisteredIdMovesTheObjectInstead) {
    CMonster* monster = m_registry->CreateMonster(hkvVec3(), 55, 300, "Wolf", "wolf-1");
    ASSERT_NE(monster, nullptr);
    EXPECT_STREQ(monster->GetName(), "Wolf");
    EXPECT_STREQ(monster->GetObjectKey(), "wolf-1");
    // The controller has to exist before the second call, because the move is checked on the
    // controller's position.
    monster->SetupPhysicsAndBound(30, 180, 1);
    const int entities = VisGame_cl::GetEntityCount();
    EXPECT_EQ(m_registry->CreateMonster(hkvVec3(9, 9, 9), 55, 300, nullptr, nullptr), monster);
    EXPECT_EQ(monster->GetPhysicsControl()->GetPosition(), hkvVec3(9, 9, 9));
    EXPECT_EQ(VisGame_cl::GetEntityCount(), entities);
}

}  // namespace
}  // namespace regtest
