// What the server's relayed movement and the characters coming into view may
// not bring: positions, targets and speeds that are no numbers; and the
// local player's departed list, which keeps only what its stale checks use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/XPacket.h"
#include "PlaySceneDelivery.h"
#include "PlayerFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"

namespace regtest {
namespace {

// A NaN compares unequal to everything, itself included, and every ordering test with it is false,
// so a distance or range check can let it through. An infinity does compare, but arithmetic on it
// gives more infinities or NaN. The cases below use both kinds.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each test starts inside an entered world of type 0 with the local player under id 1. Other
// objects therefore take different ids, since a move for the local player's own id is ignored.
class RelayedInput : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        m_world.SetWorldType(0);
        // The global points at a member of the fixture, so TearDown has to reset it before the
        // fixture is destroyed, or it would dangle into the next test.
        g_pWorldResourceHandler = &m_world;
        m_pMe = AddMyPlayer(1);
        EnterWorld(true);
    }
    void TearDown() override {
        g_pWorldResourceHandler = nullptr;
        PlayerTest::TearDown();
    }
    void Deliver(XPacket& built) { DeliverToPlayScene(m_scene, built); }
    // A relayed move (5, 2) as the server sends it.
    void Move(std::uint32_t id, hkvVec3 start, float targetX, float targetY, float speed = 100.0f,
              float pitch = 0.0f) {
        XPacket m(5, 2);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint64_t>(0);
        // The fourth float is the yaw. It stays at 0 because a yaw beyond 360 is a separate reason
        // for the handler to drop a move, which would blur what these tests check.
        for (float v : {start.x, start.y, start.z, 0.0f, targetX, targetY}) m.Write<float>(v);
        m.Write<std::uint8_t>(0);  // kind
        m.Write<float>(pitch);
        m.Write<float>(speed);
        m.Write<std::uint8_t>(0);  // motion refresh
        m.Write<std::uint8_t>(0);  // snap
        Deliver(m);
    }
    // A relayed stop (5, 4).
    void Stop(std::uint32_t id, hkvVec3 at, float pitch = 0.0f) {
        XPacket m(5, 4);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint64_t>(0);
        // After the place come yaw and pitch. A stop carries no target and no speed, so these five
        // floats are what can be broken here.
        for (float v : {at.x, at.y, at.z, 0.0f, pitch}) m.Write<float>(v);
        m.Write<std::uint8_t>(0);
        Deliver(m);
    }
    // Fills in id, name, class and place and leaves the other fields at the record's defaults. A
    // test that needs a bad direction sets it on the returned copy.
    static STCharInfoEx Character(std::uint32_t id, hkvVec3 at) {
        STCharInfoEx info;
        info.objectId = id;
        info.base.name = L"Other";
        info.base.charClass = kClass;
        info.header.x = at.x, info.header.y = at.y, info.header.z = at.z;
        return info;
    }

    WorldResourceHandler m_world;
    PlayScene m_scene;
    CMyPlayer* m_pMe = nullptr;
};

// ------------------------------------------------------------ relayed moves

TEST_F(RelayedInput, AMoveWithAValueThatIsNoNumberMovesNothing) {
    struct Case {
        const char* name;
        hkvVec3 start;
        float targetX, targetY, speed, pitch;
    };
    // Each row breaks a single value and keeps the rest usable, so a refusal can be traced to that
    // value. The target x of 500 lies 490 units from the player at 10, far above the three units
    // below which a move is treated as a stop.
    const Case cases[] = {
        {"target x NaN", {10, 20, 0}, kNaN, 0.0f, 100.0f, 0.0f},
        {"target y infinite", {10, 20, 0}, 500.0f, kInf, 100.0f, 0.0f},
        {"start x NaN", {kNaN, 20, 0}, 500.0f, 0.0f, 100.0f, 0.0f},
        {"start z below every number", {10, 20, -kInf}, 500.0f, 0.0f, 100.0f, 0.0f},
        {"speed NaN", {10, 20, 0}, 500.0f, 0.0f, kNaN, 0.0f},
        {"pitch infinite", {10, 20, 0}, 500.0f, 0.0f, 100.0f, kInf},
    };
    CPlayer* other = NewPlayer(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log would otherwise add up over the cases, and the check for exactly one line would
        // fail from the second case on.
        CDebugLog::ClearAll();
        // Place and target are reset for each case, so that a move wrongly accepted in one row
        // does not make the following rows fail as well.
        other->SetPosition(hkvVec3(10, 20, 0));
        other->MoveingValueClear();
        other->ClearMoveTarget();
        Move(20, c.start, c.targetX, c.targetY, c.speed, c.pitch);
        EXPECT_FALSE(other->HasMoveTarget());
        EXPECT_EQ(other->GetPosition(), hkvVec3(10, 20, 0));
        EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MOVE_BT : a position, target, speed or pitch that is not finite").size(),
                  1u);
    }
    // The same move with numbers goes.
    Move(20, hkvVec3(10, 20, 0), 500.0f, 0.0f);
    // Shows that the refusals came from the bad values: if the message were laid out wrongly or
    // the player not found, the checks in the loop would pass too.
    EXPECT_TRUE(other->HasMoveTarget());
}

TEST_F(RelayedInput, AMoveOfAnAbsentPlayerWithAStartThatIsNoNumberLeavesItsPendingPosition) {
    // No player 30 is created, there is just its pending record, so the move's start is written to
    // that record.
    m_registry->AddPendingPlayer(30);
    Move(30, hkvVec3(5, 6, 7), 100.0f, 0.0f);
    ASSERT_NE(m_registry->FindPendingPlayer(30), nullptr);
    EXPECT_EQ(m_registry->FindPendingPlayer(30)->position, hkvVec3(5, 6, 7));
    // Just x is broken while y and z repeat the stored values. Had the start been written, x would
    // be NaN and the comparison with (5, 6, 7) would fail.
    Move(30, hkvVec3(kNaN, 6, 7), 100.0f, 0.0f);
    EXPECT_EQ(m_registry->FindPendingPlayer(30)->position, hkvVec3(5, 6, 7));
}

TEST_F(RelayedInput, AStopAtAPlaceThatIsNoNumberStopsNothing) {
    CPlayer* other = NewPlayer(21);
    other->SetPosition(hkvVec3(10, 20, 0));
    for (const hkvVec3& at : {hkvVec3(kNaN, 0, 0), hkvVec3(0, kInf, 0), hkvVec3(0, 0, kNaN)}) {
        Stop(21, at);
        EXPECT_EQ(other->GetPosition(), hkvVec3(10, 20, 0));
    }
    // The place itself is valid and 30 units away, so an unchanged position shows that the pitch
    // alone refuses the stop.
    Stop(21, hkvVec3(40, 20, 0), kNaN);  // a pitch that is no number
    EXPECT_EQ(other->GetPosition(), hkvVec3(10, 20, 0));
    // The log is not cleared in this test: three bad places and one bad pitch make four lines.
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MOVE_STOP_BT : a position, target, speed or pitch that is not finite").size(),
              4u);
    Stop(21, hkvVec3(40, 20, 0));
    EXPECT_FLOAT_EQ(other->GetPosition().x, 40.0f);
}

// An entry of a stop list that is no number stops nothing; the others stop.
TEST_F(RelayedInput, AStopListSkipsTheEntryThatIsNoNumber) {
    CPlayer* first = NewPlayer(22);
    CPlayer* second = NewPlayer(23);
    first->SetPosition(hkvVec3(0, 0, 0));
    second->SetPosition(hkvVec3(0, 0, 0));
    STObjectMoveSyncList list;
    // The bad entry comes first, so the second player stops only if the handler goes on after it
    // instead of leaving the loop. Its y of 50 is a good number and must not be applied on its own
    // either.
    list.moves.push_back({22, kNaN, 50.0f, 0.0f, 0.0f, 0, 0.0f});
    list.moves.push_back({23, 2.0f, 2.0f, 0.0f, 0.0f, 0, 0.0f});
    XPacket m(GetMainCmd(eSUB_CMD_MOVE_STOP_LIST), GetSubCmd(eSUB_CMD_MOVE_STOP_LIST));
    ASSERT_TRUE(Wire::WriteRecord(m, list));
    Deliver(m);
    EXPECT_EQ(first->GetPosition(), hkvVec3(0, 0, 0));
    EXPECT_FLOAT_EQ(second->GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(second->GetPosition().y, 2.0f);
}

// ------------------------------------------------- characters coming into view

TEST_F(RelayedInput, ACharacterPlacedWhereNoNumberIsNeverEntersAndAListWithOneIsRefusedWhole) {
    struct Case {
        const char* name;
        hkvVec3 at;
        float direction;
    };
    const Case cases[] = {
        {"x NaN", {kNaN, 0, 0}, 0.0f},
        {"y infinite", {0, kInf, 0}, 0.0f},
        {"direction NaN", {0, 0, 0}, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDebugLog::ClearAll();
        STCharInfoEx info = Character(40, c.at);
        info.header.direction = c.direction;
        XPacket one(4, 17);
        ASSERT_TRUE(Wire::WriteRecord(one, info));
        Deliver(one);
        // An entering player first waits as a pending record and becomes a player later, so both
        // places are checked. GetPlayer with true also returns a player that is still loading.
        EXPECT_EQ(m_registry->FindPendingPlayer(40), nullptr);
        EXPECT_EQ(m_registry->GetPlayer(40, true), nullptr);
        EXPECT_EQ(LogLinesWith("ReadCharInfoEx>> character 40 placed where no number is; dropped").size(), 1u);

        // The view's list (4, 33): one such character refuses every one of it.
        XPacket list(GetMainCmd(eSUB_CMD_OTHER_PC_INFOS), GetSubCmd(eSUB_CMD_OTHER_PC_INFOS));
        list.Write<std::int16_t>(2);
        // The good character stands before the bad one. A handler that queued characters while
        // reading would already have taken in 41 when it reached 40, so the list has to be checked
        // to its end before anything is queued.
        ASSERT_TRUE(Wire::WriteRecord(list, Character(41, hkvVec3(5, 5, 0))));
        ASSERT_TRUE(Wire::WriteRecord(list, info));
        Deliver(list);
        EXPECT_EQ(m_registry->FindPendingPlayer(41), nullptr);
        EXPECT_EQ(m_registry->GetPlayer(41, true), nullptr);
    }
    // A character at numbers enters.
    XPacket good(4, 17);
    ASSERT_TRUE(Wire::WriteRecord(good, Character(42, hkvVec3(5, 5, 0))));
    Deliver(good);
    // Either state counts as entered, since how soon a pending record becomes a player is not the
    // subject here.
    EXPECT_TRUE(m_registry->FindPendingPlayer(42) || m_registry->GetPlayer(42, true));
}

TEST_F(RelayedInput, MonstersAndNpcsPlacedWhereNoNumberIsRefuseTheirWholeMessage) {
    LoadSpawnRows();
    STMonsterInfo good;
    good.objectId = 55;
    good.tableId = 300;
    good.header.x = 10;
    good.ownerId = 0xFFFFFFFFu;
    good.monsterHp = good.monsterMaxHp = 100;
    // Copied from the good monster and changed in id and y alone, so nothing but the NaN can be
    // the reason for the refusal.
    STMonsterInfo bad = good;
    bad.objectId = 56;
    bad.header.y = kNaN;
    STMonsterInList monsters;
    monsters.monsters = {good, bad};
    XPacket m(GetMainCmd(eSUB_CMD_IN_INFO_MONSTER), GetSubCmd(eSUB_CMD_IN_INFO_MONSTER));
    ASSERT_TRUE(Wire::WriteRecord(m, monsters));
    Deliver(m);
    // Zero, not one: monster 55 is listed first and is valid, yet it must not be created either.
    EXPECT_EQ(m_registry->GetMonsterCount(), 0);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_IN_INFO_MONSTER>> object 56 placed where no number is; dropped").size(), 1u);

    STNpcInfo npc;
    npc.objectId = 70;
    npc.tableId = 400;
    // Here the place is valid and the direction is infinite, which covers the other half of the
    // check.
    npc.header.direction = kInf;
    STNpcInList npcs;
    npcs.npcs = {npc};
    XPacket n(GetMainCmd(eSUB_CMD_IN_INFO_NPC), GetSubCmd(eSUB_CMD_IN_INFO_NPC));
    ASSERT_TRUE(Wire::WriteRecord(n, npcs));
    Deliver(n);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_IN_INFO_NPC>> object 70 placed where no number is; dropped").size(), 1u);

    // The good monster alone comes in.
    monsters.monsters = {good};
    XPacket again(GetMainCmd(eSUB_CMD_IN_INFO_MONSTER), GetSubCmd(eSUB_CMD_IN_INFO_MONSTER));
    ASSERT_TRUE(Wire::WriteRecord(again, monsters));
    Deliver(again);
    // The same record for 55 was refused above beside 56, so that refusal came from its neighbour
    // and not from its own values.
    EXPECT_NE(m_registry->GetMonster(55u), nullptr);
}

// --------------------------------------------------------------- departed list

TEST_F(RelayedInput, ADeadMonstersIdLeavesTheDepartedListWhenTheMonsterGoes) {
    Add<CMonster>("CMonster", 300);
    XPacket death(GetMainCmd(eSUB_CMD_MONSTER_DIE), GetSubCmd(eSUB_CMD_MONSTER_DIE));
    death.Write<std::uint32_t>(300);
    death.Write<std::uint16_t>(12);
    death.Write<std::uint8_t>(1);  // no death motion: the id is still noted
    Deliver(death);
    // Despite the method's name the list holds monster ids too: the death message notes the id
    // with the local player while the monster object still exists.
    EXPECT_TRUE(m_pMe->IsDepartedPlayer(300));
    ASSERT_TRUE(m_registry->DestroyMonster(300));
    // Destroying the monster takes its id out again, so a later object under the same id is not
    // mistaken for the dead one.
    EXPECT_FALSE(m_pMe->IsDepartedPlayer(300));
}

TEST_F(RelayedInput, TheDepartedListKeepsTheNewestIdsAndAWorldChangeEmptiesIt) {
    // Ten more ids than the list holds. They run from 1000 to 1000 + count - 1, so the ten oldest,
    // 1000 to 1009, are pushed out and 1010 is the oldest one left.
    const std::uint32_t count = static_cast<std::uint32_t>(CMyPlayer::kMaxOutOfViewIds) + 10;
    for (std::uint32_t id = 1000; id < 1000 + count; ++id) m_pMe->AddDepartedPlayer(id);
    for (std::uint32_t id = 1000; id < 1010; ++id) EXPECT_FALSE(m_pMe->IsDepartedPlayer(id)) << id;
    EXPECT_TRUE(m_pMe->IsDepartedPlayer(1010));
    EXPECT_TRUE(m_pMe->IsDepartedPlayer(1000 + count - 1));
    // m_pMe is read after this call, so the test relies on the local player outliving the world
    // change while its list is emptied. Both ends of the kept range are checked again.
    m_registry->DestroyAllForWorldChange();
    EXPECT_FALSE(m_pMe->IsDepartedPlayer(1010));
    EXPECT_FALSE(m_pMe->IsDepartedPlayer(1000 + count - 1));
}

}  // namespace
}  // namespace regtest
