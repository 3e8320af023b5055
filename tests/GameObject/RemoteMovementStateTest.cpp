// Relayed movement states of other characters as the play scene applies
// them: message bytes in, mover state, registry, loader and log lines out.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "PlaySceneDelivery.h"
#include "Camera/CutSceneManager_cl.h"
#include "Combat/CMySkillList.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CAsyncLoadManager.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/XPacket.h"
#include "PlayerFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"
#include "Win32/Time.h"
#include "GamePlugin/AppearanceJournal.h"
#include "Scene/ClientMonsterWorld.h"
#include "Support/TestSupport.h"
#include "Engine/VisFile.h"

namespace regtest {
namespace {

// A world that journals the spawn-box effects the registry asks for.
class SpawnEffectWorld : public IRegistryMonsterWorld {
public:
    // The journal is borrowed, not copied, so it must outlive this world. The other overrides
    // return fixed neutral values or do nothing, which leaves the spawn-box line as the one thing
    // this class can write.
    explicit SpawnEffectWorld(Journal& journal) : m_journal(journal) {}
    int GetOtherPartyMemberCount() override { return 0; }
    int GetCurrentMazeKind() override { return 22; }
    bool IsQuestTargetMonster(std::uint32_t) override { return false; }
    void OnBossCreated(std::uint32_t, float, float, float) override {}
    void AddRimLight(std::uint32_t, float, float, std::uint32_t) override {}
    void PlaySpawnBoxEffect(int boxId, float x, float y, float z) override {
        char line[96];
        // Coordinates are rounded to whole numbers, so box 31 at (10, 20, 30) gives
        // "PlaySpawnBoxEffect 31 10 20 30". The tests compare that text exactly, so a change of
        // format here changes their expected lines too.
        std::snprintf(line, sizeof(line), "PlaySpawnBoxEffect %d %.0f %.0f %.0f", boxId, x, y, z);
        m_journal.push_back(line);
    }
    bool FindHelper(std::uint32_t, std::wstring&, int&) override { return false; }

private:
    Journal& m_journal;
};

class RemoteMovementStates : public PlayerTest {
protected:
    // The globals are pointed at the fixture's own loader and world before the local player is
    // added and the world is entered. The loader is published twice, once as the global and once
    // in the registry's neighbour table, and both must name the same object so that a parked state
    // and the build that applies it meet in one entry.
    void SetUp() override {
        PlayerTest::SetUp();
        // The manual mode belongs to the whole process and not to the fixture, so TearDown has to
        // switch it off again or it would carry over into later tests.
        Win32Clock::SetManual(true);
        g_pAsyncLoadManager = &m_loader;
        GetObjectMngNeighbours().characterLoads = &m_loader;
        m_world.SetWorldType(0);
        g_pWorldResourceHandler = &m_world;
        // The local player has id 1. Tests that send a message to id 1 mean the own player, and
        // the other objects take ids from 20 upward.
        m_pMe = AddMyPlayer(1);
        EnterWorld(true);
    }
    // Undoes both SetUp and what single tests install. The cut scene manager and some monster
    // worlds are locals of a test body and are already destroyed when this runs, so their pointers
    // are just set to null. The event objects sit in a singleton and would otherwise be found by
    // the next test.
    void TearDown() override {
        g_pCutSceneManager = nullptr;
        GetObjectMngNeighbours().monsterWorld = nullptr;
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        g_pWorldResourceHandler = nullptr;
        GetObjectMngNeighbours().characterLoads = nullptr;
        g_pAsyncLoadManager = nullptr;
        Win32Clock::SetManual(false);
        PlayerTest::TearDown();
    }
    void Deliver(XPacket& built) {
        DeliverToPlayScene(m_scene, built);
    }
    // A body of 32-bit words (ids, counts and floats as given).
    template <class... T>
    void Send(std::uint8_t sub, T... values) {
        // The main command is fixed at 5, so messages of command 4 are built by hand. The comma
        // fold writes the values from left to right, and the explicit template arguments at the
        // call fix the type of each field; without them a plain 0 would go out as an int.
        XPacket m(5, sub);
        (m.Write(values), ...);
        Deliver(m);
    }
    // Builds a move body in the order the handler reads it: id, a 64-bit zero, six floats, the
    // kind byte, a zero float, the speed and two zero bytes. Changing the order or a type here
    // shifts all the fields behind it.
    void Move(std::uint32_t id, hkvVec3 start, float targetX, float targetY, std::uint8_t kind, float speed = 100.0f) {
        XPacket m(5, 2);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint64_t>(0);
        // The start takes three floats, a zero follows, and the target has x and y but no z. A
        // move from the origin to (0, 400) is sent as 0 0 0 0 0 400.
        for (float v : {start.x, start.y, start.z, 0.0f, targetX, targetY}) m.Write<float>(v);
        m.Write<std::uint8_t>(kind);
        m.Write<float>(0.0f);
        m.Write<float>(speed);
        m.Write<std::uint8_t>(0);
        m.Write<std::uint8_t>(0);
        Deliver(m);
    }
    // A stop has the same head as a move, an id and a 64-bit zero, but its fourth float carries
    // the yaw and there is no target.
    void Stop(std::uint32_t id, hkvVec3 at, float yaw) {
        XPacket m(5, 4);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint64_t>(0);
        for (float v : {at.x, at.y, at.z, yaw, 0.0f}) m.Write<float>(v);
        m.Write<std::uint8_t>(0);
        Deliver(m);
    }
    // Brings in a player by message, so that it passes through the registry's queue and is still
    // unbuilt afterwards. A failed ASSERT in this helper leaves the helper and not the test, so
    // the caller has to check the player it gets.
    void Enter(std::uint32_t id) {
        STCharInfoEx info;
        info.objectId = id;
        info.base.name = L"Other";
        info.base.charClass = kClass;
        XPacket m(4, 17);
        ASSERT_TRUE(Wire::WriteRecord(m, info));
        Deliver(m);
        // The entering player waits in the queue for the registry's pass.
        m_registry->UpdatePendingPlayers(CObjectMng::kPendingPlayerPace);
    }

    // The globals set in SetUp point at these members. They exist before SetUp runs and are
    // destroyed after TearDown, so the pointers are valid for the whole test body.
    CAsyncLoadManager m_loader;
    WorldResourceHandler m_world;
    PlayScene m_scene;
    CMyPlayer* m_pMe = nullptr;
};

// ------------------------------------------------------------- yaw range

TEST_F(RemoteMovementStates, YawsOutsideTheRangeAreLoggedAndDropped) {
    CPlayer* other = NewPlayer(20);
    // Ten is the mark: a message that is dropped must leave the target yaw at this value.
    other->ApplyYaw(10.0f, 1);
    struct Case {
        const char* line;
        // The sending is wrapped in a function so that the messages go out one at a time inside
        // the loop, each followed by its own checks, and not while the table is being built.
        std::function<void()> send;
    };
    // One yaw lies above the range, one below it, and the third comes with a forced stop. The log
    // line of the forced stop prints x and y in front of the yaw; its z of 6 does not appear.
    const Case cases[] = {
        {"receive_eSUB_CMD_MOVE_UPDATE_DIR : 360.5", [&] { Send<std::uint32_t, float, float, std::uint8_t>(20, 20u, 360.5f, 0.0f, 1); }},
        {"receive_eSUB_CMD_MOVE_ROTATION : -361.0", [&] { Send<std::uint32_t, float>(33, 20u, -361.0f); }},
        {"receive_eSUB_CMD_MOVE_IGNORE_MOTION_DELTA : (4.00,5.00) 400.0",
         [&] { Send<std::uint32_t, float, float, float, float, float, std::uint32_t, std::uint32_t>(19, 20u, 4.0f, 5.0f, 6.0f, 400.0f, 0.0f, 0u, 0u); }},
    };
    for (const Case& c : cases) {
        c.send();
        // Each text names its own message, so the lines of earlier cases are not counted and
        // exactly one is expected.
        EXPECT_EQ(LogLinesWith(c.line).size(), 1u) << c.line;
        EXPECT_FLOAT_EQ(other->GetTargetYaw(), 10.0f) << c.line;
    }
    Send<std::uint32_t, float>(33, 20u, 360.0f);  // the limit itself applies
    EXPECT_FLOAT_EQ(other->GetTargetYaw(), 360.0f);
}

// Rotation stores the target yaw without turning; UPDATE_DIR turns a player
// at once (mode 2) and only stores it for a non-player when its byte is 0;
// the own id is ignored by both.
TEST_F(RemoteMovementStates, RotationAndFacingUpdatesTurnByTheirModes) {
    CPlayer* other = NewPlayer(21);
    other->ApplyYaw(0.0f, 1);
    Send<std::uint32_t, float>(33, 21u, 90.0f);
    EXPECT_FLOAT_EQ(other->GetTargetYaw(), 90.0f);
    EXPECT_FLOAT_EQ(other->GetYaw(), 0.0f);
    // The byte is 0 here and the player still turns to 45 at once, because the byte matters for
    // non-players. The second float ends up as the y of the orientation.
    Send<std::uint32_t, float, float, std::uint8_t>(20, 21u, 45.0f, 12.0f, 0);
    EXPECT_FLOAT_EQ(other->GetYaw(), 45.0f);
    EXPECT_FLOAT_EQ(other->GetOrientation().y, 12.0f);

    auto* monster = Add<CMonster>("CMonster", 22);
    // With immediate turning on, a yaw that is still 0 after the first message is the work of the
    // byte 0 and not of a turn in progress. The second message, with byte 1, takes the yaw
    // straight to 60.
    monster->SetTurnImmediately(true);
    monster->ApplyYaw(0.0f, 1);
    Send<std::uint32_t, float, float, std::uint8_t>(20, 22u, 30.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ(monster->GetYaw(), 0.0f);
    EXPECT_FLOAT_EQ(monster->GetTargetYaw(), 30.0f);
    Send<std::uint32_t, float, float, std::uint8_t>(20, 22u, 60.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(monster->GetYaw(), 60.0f);

    // Both messages carry 90 for the own id, so a target yaw still at 5 shows that neither was
    // applied.
    m_pMe->ApplyYaw(5.0f, 1);
    Send<std::uint32_t, float>(33, 1u, 90.0f);
    Send<std::uint32_t, float, float, std::uint8_t>(20, 1u, 90.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(m_pMe->GetTargetYaw(), 5.0f);
}

// ------------------------------------------------------------- move kinds

TEST_F(RemoteMovementStates, MoveKindsTwoAndAboveEnterDashesAndSpecialStates) {
    struct Case {
        std::uint8_t kind;
        std::uint32_t status;
        int stateIndex;  // -1: no special state
    };
    // No single offset leads from the kind to the index: 2 gives 0 and 9 gives 7, but 12 gives 2
    // and 25 gives 5. Kind 100 is a dash and leaves the index at -1.
    const Case cases[] = {{100, CMoverEx::ST_DASH, -1}, {2, CMoverEx::ST_STATUS_1024, 0},
                          {9, CMoverEx::ST_STATUS_1024, 7}, {12, CMoverEx::ST_STATUS_1024, 2},
                          {25, CMoverEx::ST_STATUS_1024, 5}};
    for (const Case& c : cases) {
        // Each case starts with a fresh player under the same id, and the loop destroys it at the
        // end. A reused player would still carry the status set by the case before.
        CPlayer* other = NewPlayer(30);
        other->SetPosition(hkvVec3(0, 0, 0));
        Move(30, hkvVec3(50, 0, 0), 500.0f, 0.0f, c.kind, 250.0f);
        EXPECT_TRUE(other->IsStatus(c.status)) << int(c.kind);
        EXPECT_EQ(other->GetMoveStateIndex(), c.stateIndex) << int(c.kind);
        // A special state puts the player at the start of the move at once: it stood at 0 and is
        // now at 50, not at the target of 500.
        if (c.stateIndex >= 0) EXPECT_FLOAT_EQ(other->GetPosition().x, 50.0f) << int(c.kind);
        if (c.kind == 100) EXPECT_TRUE(other->IsDashing());
        m_registry->DestroyPlayer(30);
    }
}

// A move stamps the engine time and the observer (start, unit direction);
// a stop of a dashing player ends the dash, stamps the stop and zeroes the
// observer direction.
TEST_F(RemoteMovementStates, MovesAndStopsLeaveStampsObserverAndEndDashes) {
    CPlayer* other = NewPlayer(31);
    other->SetPosition(hkvVec3(0, 0, 0));
    // The move and the stop happen at different times, 12.5 and 13.0, so that the two stamps
    // cannot be mistaken for each other.
    Clock(12.5f);
    Move(31, hkvVec3(0, 0, 0), 0.0f, 400.0f, 100);
    EXPECT_FLOAT_EQ(other->GetLastMoveTime(), 12.5f);
    // The way from (0, 0) to (0, 400) divided by its length of 400 gives a y of 1.
    EXPECT_FLOAT_EQ(other->GetMoveObserverDir().y, 1.0f);
    EXPECT_TRUE(other->IsRemoteMoved());
    // The stop below proves nothing about ending a dash unless one is running, so the test ends
    // here if it is not.
    ASSERT_TRUE(other->IsDashing());
    Clock(13.0f);
    Stop(31, hkvVec3(0, 10, 0), 90.0f);
    EXPECT_FALSE(other->IsDashing());
    EXPECT_FALSE(other->IsStatus(CMoverEx::ST_DASH));
    EXPECT_FLOAT_EQ(other->GetLastStopTime(), 13.0f);
    EXPECT_TRUE(other->GetMoveObserverDir().isZero());
    // The observer takes its position from the stop message itself, hence y is 10.
    EXPECT_FLOAT_EQ(other->GetMoveObserverPos().y, 10.0f);
}

// The same move is sent twice to the same player, once under the user lock and once without it, so
// the lock is the one difference between the two results. Under the lock neither the target nor
// the position changes.
TEST_F(RemoteMovementStates, TheUserLockHoldsEveryRelayedMove) {
    CutSceneManager_cl cutscenes;
    // The manager is a local of this test, and TearDown clears the global pointer to it.
    g_pCutSceneManager = &cutscenes;
    cutscenes.SetUserLock(true);
    CPlayer* other = NewPlayer(32);
    other->SetPosition(hkvVec3(0, 0, 0));
    Move(32, hkvVec3(1000, 0, 0), 1500.0f, 0.0f, 0);
    EXPECT_FALSE(other->HasMoveTarget());
    EXPECT_FLOAT_EQ(other->GetPosition().x, 0.0f);
    cutscenes.SetUserLock(false);
    Move(32, hkvVec3(1000, 0, 0), 1500.0f, 0.0f, 0);
    EXPECT_TRUE(other->HasMoveTarget());
    // The player is set down at the start named in the message, 1000 away from where it stood, and
    // keeps 1500 as its target.
    EXPECT_FLOAT_EQ(other->GetPosition().x, 1000.0f);
}

// ----------------------------------------------------------- loading players

TEST_F(RemoteMovementStates, AStanceForALoadingPlayerIsParkedAndAppliedWhenItIsBuilt) {
    // After this the registry knows player 40, but the loader has not built it yet. That gap is
    // what the test needs, and a player from NewPlayer would not show it.
    Enter(40);
    CPlayer* player = m_registry->GetPlayer(40, true);
    ASSERT_NE(player, nullptr);
    // The first of the two last words is the stance: 1 here, and 0 in the later message, where the
    // second word is 1 instead.
    Send<std::uint32_t, float, float, float, float, std::uint32_t, std::uint32_t>(8, 40u, 0.f, 0.f, 0.f, 0.f, 1u, 0u);
    ASSERT_NE(m_loader.FindEntry(40), nullptr);
    EXPECT_TRUE(m_loader.FindEntry(40)->pendingState);
    // The stance waits in the loader's entry and has not touched the player, which still reports
    // 0.
    EXPECT_EQ(player->GetStance(), 0u);
    // One loader step finishes the build and then hands over the parked stance, so both the load
    // step and the stance have changed when it returns.
    m_loader.Update(0.016f);
    EXPECT_EQ(player->GetLoadStep(), CPlayer::kLoadStepDone);
    EXPECT_EQ(player->GetStance(), 1u);
    EXPECT_TRUE(player->IsBattleStance());
    // Built now: a stance applies at once.
    Send<std::uint32_t, float, float, float, float, std::uint32_t, std::uint32_t>(8, 40u, 0.f, 0.f, 0.f, 0.f, 0u, 1u);
    EXPECT_EQ(player->GetStance(), 0u);
    EXPECT_FALSE(player->IsBattleStance());
}

// ---------------------------------------------------------- object states

// Kind 1 is the server's free-skill switch of the local player: while it is
// on, a skill starts no cool-down.
TEST_F(RemoteMovementStates, ActorStatesSetInvincibilityTheFreeSkillSwitchAndStealth) {
    CPlayer* other = NewPlayer(41);
    // The skill list is a singleton that outlives the test, so the switch is put to 0 before use
    // and the cool-downs are cleared at the end.
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.SetFreeSkill(0);
    TB_SKILL row{};
    row.key = 7001;
    row.coolGroup = 7001;
    row.coolTimeMs = 5000;
    Send<std::uint32_t, std::uint32_t, std::uint32_t>(13, 41u, 0u, 1u);
    EXPECT_TRUE(other->IsInvincibleActor());
    Send<std::uint32_t, std::uint32_t, std::uint32_t>(13, 41u, 1u, 7u);  // not the local player
    // The switch message named player 41, so the local player's skills still follow the rules and
    // this start leaves a running cool-down.
    skills.StartCoolTime(&row, 0, true);
    EXPECT_GT(skills.GetRemainCoolTime(0, row.coolGroup, 0), 0.0f);
    // Removes the cool-down just started. Otherwise the later check for zero would see this one.
    skills.Clear();
    Send<std::uint32_t, std::uint32_t, std::uint32_t>(13, 1u, 1u, 7u);
    skills.StartCoolTime(&row, 0, true);
    // The switch goes off before the time is read. A zero then means that no cool-down was
    // started, and not that the switch hid a running one.
    skills.SetFreeSkill(0);
    EXPECT_FLOAT_EQ(skills.GetRemainCoolTime(0, row.coolGroup, 0), 0.0f);  // none was started
    Send<std::uint32_t, std::uint32_t, std::uint32_t>(13, 41u, 2u, 1u);
    // The sent value 1 is not stored as it is: kind 2 turns it into the stealth option 4.
    EXPECT_EQ(other->GetStealthOptions(), 4);
    Send<std::uint32_t, std::uint32_t, std::uint32_t>(13, 41u, 9u, 1u);  // unknown kind: nothing
    skills.Clear();
}

// Attached to a present carrier the object stops moving; detached, collision
// comes back unless it is dead.
TEST_F(RemoteMovementStates, AttachmentsFollowTheCarrierAndDetachingRestoresCollision) {
    CPlayer* carrier = NewPlayer(42);
    CPlayer* rider = NewPlayer(43);
    rider->SetPosition(hkvVec3(0, 0, 0));
    // The rider gets a target and loses its collision first, so that both effects can be seen:
    // attaching must clear the target, and detaching must turn collision on again.
    rider->SetMovePosition(500.0f, 0.0f);
    rider->SetCollisionEnable(false);
    // The carrier's id comes first and the rider's second, followed by the offset. Swapped ids
    // would attach the carrier to its rider.
    Send<std::uint32_t, std::uint32_t, float, float, float, std::uint32_t>(52, carrier->GetID(), 43u, 1.f, 2.f, 3.f, 0u);
    EXPECT_EQ(rider->GetAttachedTo(), 42u);
    EXPECT_FLOAT_EQ(rider->GetAttachOffset().z, 3.0f);
    EXPECT_FALSE(rider->HasMoveTarget());
    Send<std::uint32_t>(53, 43u);
    EXPECT_EQ(rider->GetAttachedTo(), CMoverEx::kNoCarrier);
    EXPECT_TRUE(rider->IsCollisionEnable());
    // Neither text is contained in the other, since END stands in front of BT in the second, so
    // each search counts its own message alone.
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MOVE_ATTACED_BT").size(), 1u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MOVE_ATTACED_END_BT").size(), 1u);
}

TEST_F(RemoteMovementStates, AnchorsTurnStatesAndFlightEnds) {
    CPlayer* other = NewPlayer(44);
    Send<std::uint32_t, float, float, float>(32, 44u, 7.f, 8.f, 9.f);
    EXPECT_EQ(other->GetHoldDestination(), hkvVec3(7.f, 8.f, 9.f)) << "where a hold throws it";

    // Both turn messages carry the yaw 75 and differ in the last word alone. State 3 is stored
    // without turning the player, and state 0 then sets the target yaw.
    Send<std::uint32_t, float, float, float, float, std::uint32_t>(10, 44u, 0.f, 0.f, 0.f, 75.f, 3u);
    EXPECT_EQ(other->GetTurnState(), 3u);
    EXPECT_NE(other->GetTargetYaw(), 75.0f);  // only state 0 turns
    Send<std::uint32_t, float, float, float, float, std::uint32_t>(10, 44u, 0.f, 0.f, 0.f, 75.f, 0u);
    EXPECT_FLOAT_EQ(other->GetTargetYaw(), 75.0f);

    other->SetFlying(true);
    Send<std::uint32_t>(80, 44u);
    EXPECT_FALSE(other->IsFlying());
    m_pMe->SetFlying(true);
    Send<std::uint32_t>(80, 1u);  // the local player ends its own flight
    EXPECT_TRUE(m_pMe->IsFlying());
}

// A trace message replaces the points; a count past the body applies nothing.
TEST_F(RemoteMovementStates, TraceInfoReplacesThePointsOrAppliesNothing) {
    CPlayer* other = NewPlayer(45);
    // The count is written apart from the points really sent, so a body can claim more than it
    // holds. The first float serves as a mark that tells which message was applied.
    auto trace = [&](std::uint8_t count, int pointsSent, float first) {
        XPacket m(5, 11);
        m.Write<std::uint32_t>(45);
        m.Write<float>(first);
        for (int i = 1; i < 6; ++i) m.Write<float>(0.0f);
        m.Write<std::uint8_t>(1);
        m.Write<std::uint8_t>(2);
        // Each of the thirteen floats holds its own index, so finding 12 in the last field shows
        // that the reader kept its place up to there.
        for (int i = 0; i < 13; ++i) m.Write<float>(static_cast<float>(i));
        m.Write<std::uint16_t>(0x1234);
        m.Write<std::uint8_t>(count);
        for (int i = 0; i < pointsSent; ++i) {
            m.Write<std::uint32_t>(100 + i);
            m.Write<float>(0.5f);
        }
        Deliver(m);
    };
    trace(2, 2, 3.0f);
    // This is a reference to the player's own trace, so the checks after the second message read
    // the current state and not a copy from before it.
    const CMoverEx::RemoteTrace& t = other->GetRemoteTrace();
    EXPECT_FLOAT_EQ(t.values[0], 3.0f);
    EXPECT_EQ(t.flags[1], 2);
    EXPECT_FLOAT_EQ(t.fields[12], 12.0f);
    EXPECT_EQ(t.word, 0x1234);
    ASSERT_EQ(t.points.size(), 2u);
    EXPECT_EQ(t.points[1].first, 101u);
    // The bad count comes behind the first float, so the handler must read the whole body before
    // it stores anything. Otherwise the 9 would already have replaced the 3.
    trace(3, 1, 9.0f);  // says three, carries one
    EXPECT_FLOAT_EQ(t.values[0], 3.0f);
    EXPECT_EQ(t.points.size(), 2u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MOVE_TRACE_INFO : unreadable body").size(), 1u);
}

// A forced stop reaches the own player only with its self flag, and skips an
// object in a special state when its state flag is set.
TEST_F(RemoteMovementStates, ForcedStopsFollowTheSelfAndStateFlags) {
    // The two flags are the last words of the body: self comes first, then state. The yaw is
    // always 30, and x tells whether the stop was applied.
    auto forced = [&](std::uint32_t id, float x, std::uint32_t self, std::uint32_t state) {
        Send<std::uint32_t, float, float, float, float, float, std::uint32_t, std::uint32_t>(19, id, x, 0.f, 0.f, 30.f,
                                                                                            0.f, self, state);
    };
    m_pMe->SetPosition(hkvVec3(0, 0, 0));
    forced(1u, 2.0f, 0u, 0u);
    EXPECT_FLOAT_EQ(m_pMe->GetPosition().x, 0.0f);
    forced(1u, 2.0f, 1u, 0u);
    EXPECT_FLOAT_EQ(m_pMe->GetPosition().x, 2.0f);

    CPlayer* other = NewPlayer(49);
    other->SetPosition(hkvVec3(0, 0, 0));
    // The special status is set by hand, with no move behind it, so the position and the stop time
    // are still untouched when the forced stop arrives.
    other->SetStatus(CMoverEx::ST_STATUS_1024);
    Clock(4.0f);
    forced(49u, 1.0f, 0u, 1u);
    EXPECT_FLOAT_EQ(other->GetPosition().x, 0.0f);
    // The skipped stop leaves no stamp either. The clock already stands at 4, so a stamp would
    // show here, as it does once the state flag is 0.
    EXPECT_FLOAT_EQ(other->GetLastStopTime(), 0.0f);
    forced(49u, 1.0f, 0u, 0u);
    EXPECT_FLOAT_EQ(other->GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(other->GetTargetYaw(), 30.0f);
    EXPECT_FLOAT_EQ(other->GetLastStopTime(), 4.0f);
}

// A stop with the value -2 is a revive: the object is invincible for the
// revive time; other values are stored and leave it as it was.
TEST_F(RemoteMovementStates, AStopWithTheReviveValueMakesTheObjectInvincible) {
    CPlayer* other = NewPlayer(50);
    // Starting from zero makes sure that time found after the revive value comes from that
    // message.
    other->SetSpawnInvincible(0.0f);
    auto stop = [&](float value) {
        XPacket m(5, 12);
        m.Write<std::uint32_t>(50);
        for (float v : {0.0f, 0.0f, 0.0f, 10.0f}) m.Write<float>(v);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint8_t>(6);
        m.Write<float>(value);
        Deliver(m);
    };
    stop(-1.0f);
    EXPECT_EQ(other->GetStopMotionByte(), 6);
    EXPECT_FLOAT_EQ(other->GetStopMotionValue(), -1.0f);
    EXPECT_FLOAT_EQ(other->GetSpawnInvincible(), 0.0f);
    // The stop with -1 leaves collision off, although it grants no invincibility.
    EXPECT_FALSE(other->IsCollisionEnable());
    stop(-2.0f);
    EXPECT_GT(other->GetSpawnInvincible(), 0.0f);
}

// Present objects stop with their value; absent ones wait in the registry
// with the position.
TEST_F(RemoteMovementStates, StopListStopsPresentObjectsAndParksAbsentOnes) {
    CPlayer* other = NewPlayer(46);
    other->SetPosition(hkvVec3(0, 0, 0));
    // Id 47 is in the registry's waiting list without an object behind it, which makes it the
    // absent one of the two.
    m_registry->AddPendingPlayer(47);
    XPacket m(5, 15);
    // The count is a signed byte in front of the records and must match the number of ids in the
    // loop.
    m.Write<std::int8_t>(2);
    // Both records have the same contents, so presence is the one thing that separates stopping an
    // object from parking the data.
    for (std::uint32_t id : {46u, 47u}) {
        m.Write<std::uint32_t>(id);
        for (float v : {2.0f, 1.0f, 0.0f, 90.0f}) m.Write<float>(v);
        m.Write<std::uint32_t>(0);
        m.Write<float>(-1.0f);
    }
    Deliver(m);
    EXPECT_FLOAT_EQ(other->GetStopMotionValue(), -1.0f);
    EXPECT_FLOAT_EQ(other->GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(other->GetTargetYaw(), 90.0f);
    // The waiting entry must still be there after the message, since the position is kept in it
    // until the player can be created.
    const auto* pending = m_registry->FindPendingPlayer(47);
    ASSERT_NE(pending, nullptr);
    EXPECT_FLOAT_EQ(pending->position.x, 2.0f);
}

// Another player boards at once when the route has no effect ("0"); a route
// missing from the table ends the handler without its line.
TEST_F(RemoteMovementStates, TransportsBoardOtherPlayersAtOnce) {
    TB_TRANSPORT_INFO route{};
    route.key = 7;
    route.pathName = L"0";
    // Route 7 is the one row loaded here, so transport 8 is the unknown route.
    qmtest::LoadTableRows<TB_TRANSPORT_INFO>({route});
    CPlayer* other = NewPlayer(48);
    // The last word, 5, is kept by the player as the boarded value and read back below.
    auto take = [&](std::uint16_t transport) {
        XPacket m(5, 22);
        m.Write<std::uint32_t>(48);
        m.Write<std::uint16_t>(transport);
        m.Write<std::uint32_t>(5);
        Deliver(m);
    };
    // The missing route is tried first, while nothing has been boarded yet, so a 0 afterwards
    // shows that the player was left alone.
    take(8);
    EXPECT_EQ(other->GetBoardedTransport(), 0);
    EXPECT_TRUE(LogLinesWith("receive_eSUB_CMD_MOVE_TRANSPORT_TAKE : 8").empty());
    take(7);
    EXPECT_EQ(other->GetBoardedTransport(), 7);
    EXPECT_EQ(other->GetBoardedTransportValue(), 5u);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MOVE_TRANSPORT_TAKE : 7").size(), 1u);
}

// Four ids are sent and one effect is expected: 31 is a spawn box, 32 is a box of another type,
// and 0 and 99 name no event object.
TEST_F(RemoteMovementStates, SpawnBoxEffectsPlayAtSpawnBoxesOnly) {
    SpawnEffectWorld world(m_journal);
    GetObjectMngNeighbours().monsterWorld = &world;
    // The scene manager takes ownership of the boxes, and TearDown removes them through
    // ClearEventObjects.
    VGamePlugInSceneManager::GetInstance().AddEventObject(
        std::make_unique<VMonsterSpawnBox>(31, hkvVec3(10, 20, 30), hkvVec3(), VMonsterSpawnBox::Spawn{}));
    VGamePlugInSceneManager::GetInstance().AddEventObject(
        std::make_unique<VInterActionBox>(32, hkvVec3(1, 2, 3)));
    // Cleared after the setup, so the exact comparison below sees nothing but what the message
    // caused.
    m_journal.clear();
    XPacket m(4, 24);
    m.Write<std::int8_t>(4);
    for (std::uint32_t id : {31u, 32u, 0u, 99u}) m.Write<std::uint32_t>(id);
    Deliver(m);
    EXPECT_EQ(m_journal, (Journal{"PlaySpawnBoxEffect 31 10 20 30"}));
}

// The running client's world plays the box's own creation effect at the box,
// unturned; a box without one plays nothing.
TEST_F(RemoteMovementStates, TheClientsWorldPlaysTheBoxsCreationEffect) {
    qmtest::TempDir files;
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(files.path().c_str()));
    // The effect file needs to exist under the added directory, but its contents do not matter
    // here: a single letter will do.
    qmtest::WriteFile(files / "FX/Spawn_Smoke.vpfx", "x");
    // The real world is a singleton, so nothing is freed when TearDown drops this pointer.
    GetObjectMngNeighbours().monsterWorld = &ClientMonsterWorld::GetInstance();
    VMonsterSpawnBox::Spawn withEffect;
    withEffect.creationEffect = "FX/Spawn_Smoke.vpfx";
    VGamePlugInSceneManager::GetInstance().AddEventObject(
        std::make_unique<VMonsterSpawnBox>(31, hkvVec3(10, 20, 30), hkvVec3(0, 0, 90), withEffect));
    VGamePlugInSceneManager::GetInstance().AddEventObject(
        std::make_unique<VMonsterSpawnBox>(33, hkvVec3(1, 2, 3), hkvVec3(), VMonsterSpawnBox::Spawn{}));
    AppearanceJournal::Clear();
    XPacket m(4, 24);
    m.Write<std::int8_t>(2);
    for (std::uint32_t id : {31u, 33u}) m.Write<std::uint32_t>(id);
    Deliver(m);
    // The first box is turned by 90, yet its line ends in 0. Comparing the whole list also shows
    // that box 33, which names no effect, added no line.
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("HudParticle"),
              std::vector<std::string>{"HudParticle FX/Spawn_Smoke.vpfx (10,20,30) 0"});
    // The list of data directories is shared by the process, so the temporary one is taken out
    // before the test ends.
    VisFile_cl::RemoveDataDirectory(files.path().c_str());
}

}  // namespace
}  // namespace regtest
