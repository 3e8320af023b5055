// Other characters on the client: players entering and leaving the view,
// their relayed moves and stops, and their creation over several frames by
// the deferred character loader.
#include <gtest/gtest.h>

#include <cmath>

#include "PlaySceneDelivery.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CAsyncLoadManager.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/XPacket.h"
#include "PlayerFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Network/CPacketParser.h"
#include "Support/ManualTimer.h"
#include "System/General.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Win32/Time.h"

namespace regtest {
namespace {

class RemoteCharacters : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Win32Clock::SetManual(true);
        g_pAsyncLoadManager = &m_loader;
        GetObjectMngNeighbours().characterLoads = &m_loader;
        m_world.SetWorldType(0);
        g_pWorldResourceHandler = &m_world;
        m_pMe = AddMyPlayer(1);
        EnterWorld(true);
    }
    void TearDown() override {
        g_pWorldResourceHandler = nullptr;
        GetObjectMngNeighbours().characterLoads = nullptr;
        g_pAsyncLoadManager = nullptr;
        Win32Clock::SetManual(false);
        PlayerTest::TearDown();
    }
    // Hands a built message to the play scene's handler of its key.
    void Deliver(XPacket& built) {
        DeliverToPlayScene(m_scene, built);
    }
    void Move(std::uint32_t id, hkvVec3 start, float targetX, float targetY, float yaw = 0.0f, float speed = 100.0f,
              std::uint8_t snap = 0) {
        XPacket m(5, 2);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint64_t>(0);
        for (float v : {start.x, start.y, start.z, yaw, targetX, targetY}) m.Write<float>(v);
        m.Write<std::uint8_t>(0);  // kind
        m.Write<float>(0.0f);      // pitch
        m.Write<float>(speed);
        m.Write<std::uint8_t>(0);  // motion refresh
        m.Write<std::uint8_t>(snap);
        Deliver(m);
    }
    void Stop(std::uint32_t id, hkvVec3 at, float yaw) {
        XPacket m(5, 4);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint64_t>(0);
        for (float v : {at.x, at.y, at.z, yaw, 0.0f}) m.Write<float>(v);
        m.Write<std::uint8_t>(0);
        Deliver(m);
    }
    void Leave(std::uint32_t id) {
        XPacket m(4, 18);
        m.Write<std::int8_t>(1);
        m.Write<std::uint32_t>(id);
        Deliver(m);
    }
    void Enter(std::uint32_t id, hkvVec3 at) {
        STCharInfoEx info;
        info.objectId = id;
        info.base.name = L"Other";
        info.base.charClass = kClass;
        info.header.x = at.x, info.header.y = at.y, info.header.z = at.z;
        XPacket m(4, 17);
        ASSERT_TRUE(Wire::WriteRecord(m, info));
        Deliver(m);
        // The entering player waits in the queue for the registry's pass.
        m_registry->UpdatePendingPlayers(CObjectMng::kPendingPlayerPace);
    }

    CAsyncLoadManager m_loader;
    WorldResourceHandler m_world;
    PlayScene m_scene;
    CMyPlayer* m_pMe = nullptr;
};

// ------------------------------------------------------------------ movement

TEST_F(RemoteCharacters, YawsAtTheLimitAreAppliedBeyondItLoggedAndDropped) {
    CPlayer* other = NewPlayer(20);
    Move(20, other->GetPosition(), 100.0f, 0.0f, 360.0f);
    EXPECT_TRUE(other->HasMoveTarget());
    other->MoveingValueClear();
    other->ClearMoveTarget();
    Move(20, other->GetPosition(), 100.0f, 0.0f, 360.5f);
    EXPECT_FALSE(other->HasMoveTarget());
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MOVE_BT : (10.00,20.00) -> (100.00,0.00) 360.5").size(), 1u);
    Stop(20, hkvVec3(0, 0, 0), -360.5f);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_MOVE_STOP_BT : (0.00,0.00) -360.5").size(), 1u);
}

TEST_F(RemoteCharacters, AStartFartherThanThreeHundredUnitsSnaps) {
    struct Case {
        float startX;
        bool snaps;
    };
    for (Case c : {Case{300.0f, false}, Case{300.5f, true}}) {
        CPlayer* other = NewPlayer(21);
        other->SetPosition(hkvVec3(0, 0, 0));
        Move(21, hkvVec3(c.startX, 0, 0), c.startX + 500.0f, 0.0f);
        EXPECT_EQ(other->GetPosition().x == c.startX, c.snaps) << c.startX;
        m_registry->DestroyPlayer(21);
    }
}

// A relayed move far from where another player stands puts it on the move's
// start only once the client is in a world that is not a town; before the
// world is entered, or in a town, the player stays and walks from there.
TEST_F(RemoteCharacters, AFarStartSnapsOnlyInAnEnteredWorldThatIsNoTown) {
    struct Case {
        const char* name;
        bool entered;
        bool maze;
        bool snaps;
    };
    for (Case c : {Case{"not entered", false, true, false}, Case{"town", true, false, false},
                   Case{"maze", true, true, true}}) {
        SCOPED_TRACE(c.name);
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        if (c.entered) EnterWorld(c.maze);
        CPlayer* other = NewPlayer(23);
        other->SetPosition(hkvVec3(0, 0, 0));
        Move(23, hkvVec3(800.0f, 0, 0), 1300.0f, 0.0f);
        EXPECT_EQ(other->GetPosition().x == 800.0f, c.snaps);
        m_registry->DestroyPlayer(23);
    }
}

TEST_F(RemoteCharacters, ATargetCloserThanThreeUnitsStopsAndSnapsOnlyBeyondOne) {
    struct Case {
        float targetX;
        float expectedX;
    };
    for (Case c : {Case{2.0f, 2.0f}, Case{0.5f, 0.0f}}) {
        CPlayer* other = NewPlayer(22);
        other->SetPosition(hkvVec3(0, 0, 0));
        Move(22, hkvVec3(0, 0, 0), c.targetX, 0.0f);
        EXPECT_FALSE(other->HasMoveTarget()) << c.targetX;
        EXPECT_FLOAT_EQ(other->GetPosition().x, c.expectedX);
        m_registry->DestroyPlayer(22);
    }
}

TEST_F(RemoteCharacters, TheOwnIdIsIgnoredAndAnAbsentMoverIsRecordedPending) {
    m_pMe->SetPosition(hkvVec3(0, 0, 0));
    Move(1, hkvVec3(0, 0, 0), 100.0f, 0.0f);
    EXPECT_FALSE(m_pMe->HasMoveTarget());
    m_registry->AddPendingPlayer(30);
    Move(30, hkvVec3(5, 6, 7), 100.0f, 0.0f);
    ASSERT_NE(m_registry->FindPendingPlayer(30), nullptr);
}

TEST(MoveDirType, FollowsTheAngleBetweenHeadingAndFacing) {
    struct Case {
        float direction, yaw;
        int type;
    };
    const Case cases[] = {{0, 0, 0},       {30, 0, 0},     {-30, 0, 0},    {31, 0, 1},    {-31, 0, 2},
                          {150, 0, 1},     {-150, 0, 2},   {151, 0, 3},    {-151, 0, 3},  {180, 0, 3},
                          {10, 350, 0},    {-170, 170, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlayScene::GetMoveDirType(c.direction, c.yaw), c.type) << c.direction << " " << c.yaw;
    }
}

// ------------------------------------------------------- entering and leaving

TEST_F(RemoteCharacters, APlayerThatLeavesBeforeItExistsIsRecordedOnceUntilItEnters) {
    Leave(40);
    Leave(40);
    EXPECT_TRUE(m_pMe->IsDepartedPlayer(40));
    CGeneral::GetInstance().m_bAsyncLoading = false;
    Enter(40, hkvVec3(10, 20, 0));
    CGeneral::GetInstance().m_bAsyncLoading = true;
    EXPECT_FALSE(m_pMe->IsDepartedPlayer(40));
    ASSERT_NE(m_registry->GetPlayer(40), nullptr);
    Leave(40);
    EXPECT_EQ(m_registry->GetPlayer(40, true), nullptr);
    EXPECT_FALSE(m_pMe->IsDepartedPlayer(40));  // it existed: destroyed, not recorded
}

// ---------------------------------------------------- deferred character loading

TEST_F(RemoteCharacters, AnEnteringPlayerIsBuiltOverStepsAndAParkedMoveAppliesAtTheEnd) {
    struct Case {
        float targetX;
        bool placed;  // more than 300 units away: placed there at once
    };
    for (Case c : {Case{1000.0f, true}, Case{200.0f, false}}) {
        Enter(50, hkvVec3(0, 0, 0));
        CPlayer* player = m_registry->GetPlayer(50, true);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetLoadStep(), 1);
        CAsyncLoadManager::LoadEntry* entry = m_loader.FindEntry(50);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->step, 2);
        m_loader.Step(*entry);
        m_loader.Step(*entry);
        EXPECT_EQ(entry->step, 4);
        Move(50, hkvVec3(0, 0, 0), c.targetX, 0.0f);  // still loading: parked
        EXPECT_FALSE(player->HasMoveTarget());
        m_loader.Update(0.016f);  // the clock stands still: all steps in this frame
        EXPECT_EQ(m_loader.GetQueuedCount(), 0);
        EXPECT_EQ(player->GetLoadStep(), CPlayer::kLoadStepDone);
        EXPECT_TRUE(player->HasMoveTarget());
        EXPECT_EQ(player->GetPosition().x == c.targetX, c.placed) << c.targetX;
        m_registry->DestroyPlayer(50);
    }
}

// A buff the server adds while the entering player still waits in the queue
// is kept on its record and is on the player once it is built.
TEST_F(RemoteCharacters, ABuffAddedWhileThePlayerWaitsIsOnItOnceBuilt) {
    TB_BUFF buff{};
    buff.key = 601, buff.effectKind = 2, buff.level = 1, buff.effectValueMs = 30000, buff.animName = L"0", buff.soundName = L"0";
    qmtest::LoadTableRows<TB_BUFF>({buff});
    STCharInfoEx info;
    info.objectId = 52;
    info.base.name = L"Other";
    info.base.charClass = kClass;
    info.header.x = 40.0f, info.header.y = -30.0f;
    XPacket enter(4, 17);
    ASSERT_TRUE(Wire::WriteRecord(enter, info));
    Deliver(enter);
    ASSERT_TRUE(m_registry->IsPendingPlayer(52));
    XPacket add(6, 20);
    add.Write<std::uint32_t>(52);
    add.Write<std::uint16_t>(601);
    add.Write<float>(12.5f);
    add.Write<std::uint8_t>(2);
    add.Write<std::uint32_t>(9);  // caster
    add.Write<std::uint8_t>(1);
    Deliver(add);
    m_registry->UpdatePendingPlayers(CObjectMng::kPendingPlayerPace);
    m_loader.FinishAll();
    CPlayer* player = m_registry->GetPlayer(52, true);
    ASSERT_NE(player, nullptr);
    const int slot = player->FindBuffStatus(601, 9);
    ASSERT_GE(slot, 0);
    EXPECT_FLOAT_EQ(player->GetBuffSlot(slot).remaining, 12.5f);
    EXPECT_EQ(player->GetBuffSlot(slot).stackCount, 2);
    qmtest::LoadTableRows<TB_BUFF>({});
}

// A town crowd through the play scene: 60 players enter, each waits in the
// queue, and once a second the best one inside the budget of 15 is handed
// to the deferred loader (party member, then friend-less league-less
// strangers by distance); each finished build logs its line once. Outside
// a district, or with deferred loading off, the build is done in one go.
TEST_F(RemoteCharacters, SixtyPlayersEnteringATownAreBuiltOnePerSecondBestFifteenFirst) {
    m_pMe->SetPosition(hkvVec3(0, 0, 0));
    m_players.party = {120};
    auto enterOnly = [&](std::uint32_t id, float x) {
        STCharInfoEx info;
        info.objectId = id;
        info.base.name = L"C" + std::to_wstring(id);
        info.base.charClass = kClass;
        info.header.x = x;
        XPacket m(4, 17);
        ASSERT_TRUE(Wire::WriteRecord(m, info));
        Deliver(m);
    };
    // Nearest last: 159 stands closest, 100 farthest.
    for (std::uint32_t id = 100; id < 160; ++id) enterOnly(id, 5000.0f - static_cast<float>(id - 100) * 10.0f);
    EXPECT_EQ(m_registry->GetPendingPlayerCount(), 60);
    EXPECT_EQ(m_registry->GetPlayer(159, true), nullptr);
    auto frame = [&](float dt) {
        m_registry->UpdatePendingPlayers(dt);
        m_loader.Update(dt);  // the clock stands still: a whole build per frame
    };
    auto created = [&] { return static_cast<int>(LogLinesWith("CreatePlayer(Created Count").size()); };
    frame(0.5f);
    EXPECT_EQ(m_loader.GetQueuedCount(), 0);
    EXPECT_EQ(created(), 0);  // not a second yet
    frame(0.5f);
    ASSERT_NE(m_registry->GetPlayer(120), nullptr);  // the party member first
    EXPECT_EQ(created(), 1);
    for (int second = 0; second < 20; ++second) frame(1.0f);
    int built = 0;
    for (std::uint32_t id = 100; id < 160; ++id) built += m_registry->GetPlayer(id) != nullptr;
    EXPECT_EQ(built, 15);
    EXPECT_EQ(created(), 15);
    EXPECT_EQ(m_registry->GetPendingPlayerCount(), 45);
    for (std::uint32_t id = 146; id < 160; ++id) EXPECT_NE(m_registry->GetPlayer(id), nullptr) << id;
    EXPECT_EQ(m_registry->GetPlayer(145), nullptr);
    m_registry->DestroyAllPlayer(true);

    struct Case {
        int worldType;
        bool deferred;
        bool throughLoader;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}}) {
        SCOPED_TRACE(c.worldType);
        m_world.SetWorldType(c.worldType);
        CGeneral::GetInstance().m_bAsyncLoading = c.deferred;
        enterOnly(300, 10.0f);
        m_registry->UpdatePendingPlayers(1.0f);
        EXPECT_EQ(m_loader.GetQueuedCount() > 0, c.throughLoader);
        ASSERT_NE(m_registry->GetPlayer(300), nullptr);  // complete at once
        m_registry->DestroyPlayer(300);
    }
    CGeneral::GetInstance().m_bAsyncLoading = true;
    m_world.SetWorldType(0);
}

// Add for a player that exists already keeps that player and parks the
// record's place as a move: the entry (or the entry still building the
// player) applies it when the frame or a finishing operation reaches it:
// farther than 300 units the player is placed there, nearer it walks there.
// No step fails on the way.
struct ExistingCase {
    const char* name;
    bool stillLoading;  // the player is still being built by an earlier entry
    float recordX;
    bool finishAll;     // finished by FinishAll instead of the frames
    bool placed;
};

void PrintTo(const ExistingCase& c, std::ostream* os) { *os << c.name; }

class ExistingPlayerLoads : public RemoteCharacters, public ::testing::WithParamInterface<ExistingCase> {};

TEST_P(ExistingPlayerLoads, TheEntryFollowsThePlayerToTheRecordsPlace) {
    const ExistingCase& c = GetParam();
    CPlayer* existing = nullptr;
    if (c.stillLoading) {
        Enter(51, hkvVec3(0, 0, 0));
        existing = m_registry->GetPlayer(51, true);
    } else {
        existing = NewPlayer(51);
    }
    ASSERT_NE(existing, nullptr);
    existing->SetPosition(hkvVec3(0, 0, 0));
    STCharInfoEx info;
    info.objectId = 51;
    info.base.charClass = kClass;
    info.header.x = c.recordX;
    info.header.y = 0.0f;
    EXPECT_EQ(m_loader.Add(info), existing);
    EXPECT_EQ(m_registry->GetPlayer(51, true), existing);  // no second player
    EXPECT_EQ(m_loader.GetQueuedCount(), c.stillLoading ? 2 : 1);
    ASSERT_NE(m_loader.FindEntry(51), nullptr);
    EXPECT_TRUE(m_loader.FindEntry(51)->pendingMove);  // the first entry of the player parks it
    EXPECT_FLOAT_EQ(m_loader.FindEntry(51)->pendingX, c.recordX);
    EXPECT_FALSE(existing->HasMoveTarget());
    if (c.finishAll) {
        m_loader.FinishAll();
    } else {
        for (int frame = 0; frame < 4 && m_loader.GetQueuedCount() > 0; ++frame) m_loader.Update(0.016f);
    }
    EXPECT_EQ(m_loader.GetQueuedCount(), 0);
    EXPECT_EQ(m_registry->GetPlayer(51, true), existing);
    EXPECT_EQ(existing->GetLoadStep(), CPlayer::kLoadStepDone);
    EXPECT_TRUE(existing->HasMoveTarget());
    EXPECT_FLOAT_EQ(existing->GetPosition().x, c.placed ? c.recordX : 0.0f);
    EXPECT_TRUE(LogLinesWith("failed").empty());
    const std::string parked = "CAsyncLoadManager - entry 51 loaded, parked move to (" +
                               std::to_string(static_cast<int>(c.recordX)) + ".0,0.0) " +
                               (c.placed ? "placed" : "walked");
    EXPECT_GE(LogLinesWith(parked).size(), 1u) << parked;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExistingPlayerLoads,
    ::testing::Values(ExistingCase{"BuiltFar", false, 900.0f, false, true},
                      ExistingCase{"BuiltNear", false, 200.0f, false, false},
                      ExistingCase{"BuiltFinishAll", false, 900.0f, true, true},
                      ExistingCase{"StillLoadingFar", true, 900.0f, false, true},
                      ExistingCase{"StillLoadingFinishAll", true, 900.0f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteCharacters, ADestroyedPlayerIsDroppedAndFinishingAnEmptyQueueDoesNothing) {
    m_loader.FinishAll();
    EXPECT_EQ(m_loader.GetQueuedCount(), 0);
    Enter(52, hkvVec3(0, 0, 0));
    ASSERT_EQ(m_loader.GetQueuedCount(), 1);
    m_registry->DestroyPlayer(52);  // the registry cancels its load
    EXPECT_EQ(m_loader.GetQueuedCount(), 0);
    Enter(53, hkvVec3(0, 0, 0));
    m_loader.FinishAll();
    EXPECT_EQ(m_loader.GetQueuedCount(), 0);
    EXPECT_EQ(m_registry->GetPlayer(53)->GetLoadStep(), CPlayer::kLoadStepDone);
}

TEST_F(RemoteCharacters, AnEntryWhoseFirstStepFailedIsDroppedWithALine) {
    STCharInfoEx info;
    info.objectId = 54;
    info.base.charClass = 12;  // no such class
    EXPECT_EQ(m_loader.Add(info), nullptr);
    EXPECT_EQ(LogLinesWith("Wrong class info.(12)").size(), 1u);
    m_loader.FinishAll();  // must not loop on it
    EXPECT_EQ(m_loader.GetQueuedCount(), 0);
    EXPECT_EQ(LogLinesWith("step 1 failed, entry 54 dropped").size(), 1u);
}

// Hidden players count only in the maze kinds that keep them (5, 11, 12):
// elsewhere both messages change nothing; there the infos queue each player
// once and the out message removes it.
TEST_F(RemoteCharacters, HiddenPlayerMessagesActOnlyInTheMazeKindsThatKeepThem) {
    TB_MAZE_INFO maze{};
    maze.key = 20005;
    maze.mazeKind = 5;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    auto infos = [&](std::uint32_t id) {
        STCharInfoEx info;
        info.objectId = id;
        info.base.charClass = kClass;
        XPacket m(4, 81);
        m.Write<std::int16_t>(1);
        ASSERT_TRUE(Wire::WriteRecord(m, info));
        Deliver(m);
    };
    auto out = [&](std::uint32_t id) {
        XPacket m(4, 82);
        m.Write<std::uint32_t>(id);
        Deliver(m);
    };
    NewPlayer(60);
    for (bool hiddenKind : {false, true}) {
        SCOPED_TRACE(hiddenKind);
        m_world.SetCurrentWorldId(hiddenKind ? 20005 : 10001);
        m_world.SetWorldType(hiddenKind ? 1 : 0);
        infos(61);
        EXPECT_EQ(m_registry->FindPendingPlayer(61) != nullptr, hiddenKind);
        infos(61);  // a pending creation is not queued again
        out(60);
        EXPECT_EQ(m_registry->GetPlayer(60, true) == nullptr, hiddenKind);
    }
    // The maze row alone is not enough: with the maze-mode switch off (the
    // maze not entered yet) hidden players are not taken.
    g_bInMaze = 0;
    infos(62);
    EXPECT_EQ(m_registry->FindPendingPlayer(62), nullptr);
    g_bInMaze = 1;
    XPacket cut(4, 82);
    cut.Write<std::uint16_t>(1);
    Deliver(cut);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_WORLD_HIDDEN_PC_OUT : unreadable body").size(), 1u);
    m_registry->ClearPendingPlayers();
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// Another player's movement step goes at the player's own speed: in a maze,
// running in battle pose in motion class 3 its class row's battle factor
// applies, and a server speed, when the move gives one, takes the place of
// the class's run speed before it (the mover's own speed would stay at the
// default run speed or at the bare server speed).
TEST_F(RemoteCharacters, AnotherPlayersMovementStepGoesAtThePlayersSpeed) {
    qmtest::ScopedManualTimer timer;
    timer.SetStep(0.1f);
    TB_CHARACTER_INFO row{};
    row.battleSpeedFactor = 1.5f;
    g_bInMaze = 1;
    g_nCurrentMazeKind = 1;
    struct Case {
        float serverSpeed, step;
    };
    for (const Case c : {Case{0.0f, 45.0f}, Case{200.0f, 30.0f}}) {
        SCOPED_TRACE(c.serverSpeed);
        CPlayer* other = NewPlayer(21);
        ASSERT_NE(other, nullptr);
        other->ApplyCharacterInfoRow(&row);
        other->SetMotionClass(static_cast<short>(3));
        other->SetStanceState(1);
        other->SetStatus(CMoverEx::ST_RUN);
        other->SetPosition(hkvVec3(0, 0, 0));
        other->SetMovePosition(5000.0f, 0.0f);
        other->SetMoving(true);
        other->SetForcedSpeed(c.serverSpeed);
        other->SetMotion(CMoverEx::MOTION_RUN, true, 1);
        other->ResetMotionDelta();
        other->MoveTick();
        EXPECT_NEAR(other->GetMotionDeltaWorldSpace().x, c.step, 1e-3f);
        other->ApplyCharacterInfoRow(nullptr);
        m_registry->DestroyPlayer(21);
    }
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
}

}  // namespace
}  // namespace regtest
