// The NPC: the pick ladder (wire bytes on the loopback server, window calls
// in the recording world), the position guard, turning, the route's local
// move, windows closed from afar, quest presence and quest marks.
#include <cmath>

#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "NpcWorldFake.h"
#include "RegistryFixture.h"
#include "Scene/WorldFlags.h"
#include "Support/ParserSocket.h"
#include "System/General.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_STATUS.h"

namespace regtest::npc_test {
namespace {

using npctest::RecordingNpcWorld;
using qmloop::Bytes;
using qmloop::LoopbackServer;
using qmloop::Put;

constexpr std::uint32_t kMe = 7;
// The object id, used by the registry, on the wire and in journal lines such as "RemoveDisplay 500
// 0"; the row key below is a separate number.
constexpr std::uint32_t kNpc = 500;
constexpr std::uint32_t kNpcTable = 9001;
constexpr std::uint32_t kEpisode = 70;

// Fields not set here are zero, so the row has no toggle episodes, no status id and kind 0. Tests
// change a copy and load it through LoadNpcRows.
TB_NPC NpcRow(std::uint32_t key) {
    TB_NPC row{};
    row.key = key;
    row.showDefault = 1;    // shown by default
    row.talkId = 44;   // talk id
    row.headHeight = 180;  // head height
    return row;
}

class NpcTest : public RegistryTest {
public:  // the case tables set the fixture up through it
    void SetUp() override {
        RegistryTest::SetUp();
        CGeneral::GetInstance().m_iTestClient = 0;
        // The recorder is installed before the player and the NPC are added, so calls made while
        // they are set up reach it as well.
        SetNpcWorld(&world);
        CDebugLog::ClearAll();
        // With no time passing, a think step does not advance timed work until a test sets a
        // difference itself.
        m_pTimer->SetTimeDifference(0.0f);
        // A listed window exists but is hidden. A window without an entry does not exist at all,
        // which the code under test treats as a case of its own.
        world.dialogs = {{CNpc::DLG_TALK, INpcWorld::kHidden}, {CNpc::DLG_TRADE, INpcWorld::kHidden}};
        me = AddMyPlayer(kMe);
        npc = Add<CNpc>("CNpc", kNpc, {0, 0, 0});
        LoadNpcRows({NpcRow(kNpcTable)});
    }
    void TearDown() override {
        SetNpcWorld(nullptr);
        CGeneral::GetInstance().m_iTestClient = 0;
        // The maze flag and the event objects are global. A failed ASSERT leaves a test before its
        // own reset lines, so they are put back here too.
        g_bInMaze = 0;
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        ResetLoadableResourceManagers();
        RegistryTest::TearDown();
    }
    // Loading and pointing the NPC at the row belong together: the NPC holds a pointer into the
    // table, which has to be fetched again after each load. The first row is the one used, so rows
    // must not be empty.
    void LoadNpcRows(const std::vector<TB_NPC>& rows) {
        LoadRows<TB_NPC>("tb_NPC", rows);
        npc->SetNpcRow(CTableManager::FindNpc(rows.front().key));
    }
    // Returned by reference, so that a test can clear the list before the step it measures.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }

    RecordingNpcWorld world;
    CMyPlayer* me = nullptr;
    CNpc* npc = nullptr;
};

// ---- Picking ---------------------------------------------------------------------------------

TEST_F(NpcTest, ThePickLadderOpensTheTalkWindowOnlyWhenEveryTestPasses) {
    // Each case starts from a state in which a click opens the talk window and then changes what
    // its name says. An empty journal therefore shows that this one change was enough to stop the
    // click.
    struct Case {
        const char* name;
        std::function<void(NpcTest&)> setUp;
        int kind;
        const char* journal;  // what the world saw ("" nothing)
        // When set, exactly one request is expected and no window call, even with the player 5000
        // units away.
        bool switchRequest;
    };
    // The NPC stands at the origin, so the x coordinate is the distance. The limit itself is
    // outside: 299.9 opens the window, 300 does not.
    auto at = [](float distance) { return [distance](NpcTest& t) { t.me->SetPosition({distance, 0, 0}); }; };
    const Case cases[] = {
        {"a click at 299.9", at(299.9f), 100, "Toggle 13 npc", false},
        {"a click at 300", at(300.0f), 100, "", false},
        {"a second pick event", at(10.0f), 102, "", false},
        {"kind 0", at(10.0f), 0, "", false},
        {"no in-game panel", [](NpcTest& t) { t.world.panel = false; }, 100, "", false},
        {"cursor mode locked", [](NpcTest& t) { t.world.cursorLocked = true; }, 100, "", false},
        {"arena matching state 2", [](NpcTest& t) { t.world.arenaState = 2; }, 100, "MessageBox 29114", false},
        {"arena state 2 on a switch NPC",
         [](NpcTest& t) { t.world.arenaState = 2, t.npc->SetSwitchEnable(true); }, 100, "MessageBox 29114", false},
        {"personal trade open", [](NpcTest& t) { t.world.dialogs[CNpc::DLG_TRADE] = INpcWorld::kVisible; }, 100, "",
         false},
        {"motion class 3", [](NpcTest& t) { t.npc->SetMotionClass(3); }, 100, "", false},
        {"a switch NPC's click far away",
         [](NpcTest& t) { t.npc->SetSwitchEnable(true), t.me->SetPosition({5000, 0, 0}); }, 100, "", true},
        {"a switch NPC's second pick event", [](NpcTest& t) { t.npc->SetSwitchEnable(true); }, 102, "", false},
        {"talk id 0",
         [](NpcTest& t) {
             // The talk id is read from the row, so the case loads a changed row instead of
             // setting a field on the NPC.
             TB_NPC row = NpcRow(kNpcTable);
             row.talkId = 0;
             t.LoadNpcRows({row});
         },
         100, "", false},
        {"no row", [](NpcTest& t) { t.npc->SetNpcRow(nullptr); }, 100, "", false},
        {"talk window already open",
         [](NpcTest& t) { t.world.dialogs[CNpc::DLG_TALK] = INpcWorld::kVisible; }, 100, "", false},
        {"no talk window", [](NpcTest& t) { t.world.dialogs.erase(CNpc::DLG_TALK); }, 100, "", false},
        {"an icon dragged", [](NpcTest& t) { t.world.dragging = true; }, 100, "", false},
        {"card match open",
         [](NpcTest& t) { t.world.dialogs[CNpc::DLG_CARD_MATCH] = INpcWorld::kVisible; }, 100, "", false},
        {"regional move open",
         [](NpcTest& t) { t.world.dialogs[CNpc::DLG_REGION_MOVE] = INpcWorld::kVisible; }, 100, "", false},
        {"player status 1", [](NpcTest& t) { t.me->SetStatus(1); }, 100, "", false},
        {"player status 0x8000", [](NpcTest& t) { t.me->SetStatus(0x8000); }, 100, "", false},
        {"production running",
         [](NpcTest& t) {
             // The visible window alone does not block the click, as the idle case below shows; it
             // takes the running production as well.
             t.world.dialogs[CNpc::DLG_PRODUCTION] = INpcWorld::kVisible;
             t.world.productionRunning = true;
         },
         100, "", false},
        {"production window open but idle",
         [](NpcTest& t) { t.world.dialogs[CNpc::DLG_PRODUCTION] = INpcWorld::kVisible; }, 100, "Toggle 13 npc", false},
        {"input lock 0x8", [](NpcTest& t) { t.me->AddInputLock(0x8); }, 100, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so whatever an earlier case may have changed is put back
        // before setUp runs. A new mutable state used by a case needs its reset here too, or it
        // leaks into the cases after it.
        world = RecordingNpcWorld{};
        world.dialogs = {{CNpc::DLG_TALK, INpcWorld::kHidden}, {CNpc::DLG_TRADE, INpcWorld::kHidden}};
        LoadNpcRows({NpcRow(kNpcTable)});
        me->SetPosition({10, 0, 0});
        // Clears every status bit and, below, every input lock, whichever ones the case before had
        // set.
        me->ClearStatus(0xFFFFFFFFu);
        me->RemoveInputLock(0xFFFFFFFFu);
        npc->SetSwitchEnable(false);
        npc->SetMotionClass(1);
        npc->SetOpenUiFlags(0);
        Sent().clear();
        c.setUp(*this);
        npc->OnPicked(c.kind);
        // Only the first entry is compared by text; the size check below makes sure that there is
        // no second one.
        const std::string journal = world.journal.empty() ? "" : world.journal.front();
        EXPECT_EQ(world.journal.size(), journal.empty() ? 0u : 1u);
        EXPECT_EQ(journal, c.journal);
        // The talk flag has to follow the window: a message box or a blocked click leaves it
        // clear, otherwise walking away would later try to close a window this NPC did not open.
        EXPECT_EQ((npc->GetOpenUiFlags() & CNpc::UI_TALK) != 0, journal == "Toggle 13 npc");
        // This has to be an ASSERT, because the next line reads the first element.
        ASSERT_EQ(Sent().size(), c.switchRequest ? 1u : 0u);
        if (c.switchRequest) EXPECT_EQ(Sent()[0], (std::pair<std::uint8_t, std::uint8_t>{17, 124}));
    }
}

TEST_F(NpcTest, ASwitchNpcsClickReachesTheServerWithItsObjectId) {
    LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    npc->SetSwitchEnable(true);
    me->SetPosition({2000, 0, 0});
    // Kind 102 goes first and must send nothing, so the single frame comes from kind 100. The
    // distance of 2000 does not matter for a switch NPC.
    npc->OnPicked(102);
    npc->OnPicked(100);
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    // The two request bytes are followed by the 32-bit object id 500, not by the table key 9001.
    Bytes expected{17, 124};
    Put<std::uint32_t>(expected, kNpc);
    EXPECT_EQ(frames[0].body, expected);
    qmtest::ResetParserSocket();
    server.Stop();
}

TEST_F(NpcTest, HighlightingSetsTheCrossHairByKind) {
    npc->SetHighlightStatus(true);
    npc->SetHighlightStatus(false);
    npc->SetSwitchEnable(true);
    npc->SetHighlightStatus(true);
    npc->SetHighlightStatus(false);
    // Four calls leave three entries: ending the highlight on the switch NPC records no cross hair
    // change.
    EXPECT_EQ(world.journal, (std::vector<std::string>{"CrossHair 2", "CrossHair 0", "CrossHair 3"}));
    EXPECT_FALSE(npc->GetHighlightStatus());
    // The status has to stay false as well, so the check for the display comes before the new
    // value is stored.
    world.hud = false;
    npc->SetHighlightStatus(true);
    EXPECT_FALSE(npc->GetHighlightStatus()) << "nothing happens without a head-up display";
}

// ---- Windows closed from afar ---------------------------------------------------------------

TEST_F(NpcTest, WalkingAwayClosesTheWindowsOnce) {
    world.dialogs[CNpc::DLG_TALK] = INpcWorld::kVisible;
    world.dialogs[40] = INpcWorld::kVisible;
    npc->SetOpenUiFlags(CNpc::UI_TALK);
    npc->SetActiveFunction(40);
    // The limit is exclusive here: at 300 both windows stay open, at 300.5 they close.
    me->SetPosition({300, 0, 0});
    npc->ThinkFunction();
    EXPECT_TRUE(world.journal.empty()) << "300 is not far";
    me->SetPosition({300.5f, 0, 0});
    npc->ThinkFunction();
    // The second think finds the flags already cleared and adds nothing; without that the toggle
    // would be requested again at each step.
    npc->ThinkFunction();
    EXPECT_EQ(world.journal, (std::vector<std::string>{"Toggle 13 close", "Toggle 40 close"}));
    EXPECT_EQ(npc->GetOpenUiFlags(), 0u);
}

TEST_F(NpcTest, AMissingWindowSkipsOnlyItsOwnStep) {
    // No talk window at all: the function window and the HUD component still close.
    world.dialogs.erase(CNpc::DLG_TALK);
    world.dialogs[40] = INpcWorld::kVisible;
    world.dialogs[120] = INpcWorld::kVisible;
    npc->SetOpenUiFlags(CNpc::UI_TALK);
    npc->SetActiveFunction(40);
    // A HUD component is closed through HideHud and not through the toggle, so it has its own line
    // in the journal.
    npc->SetActiveHudComponent(120);
    // The player is not moved in this test; passing this distance is enough to close everything.
    npc->CloseWindowsIfFar(CNpc::kCloseAllDistance);
    EXPECT_EQ(world.journal, (std::vector<std::string>{"Toggle 40 close", "HideHud 120"}));
    EXPECT_EQ(npc->GetOpenUiFlags(), 0u);
}

TEST_F(NpcTest, EveryMarkedFunctionWindowClosesAndEachCloseTakesOnlyItsOwnMark) {
    // Windows 7 and 89 open on the NPC, 54 opened and closed again between:
    // its close leaves the other two marked, and walking away closes both
    // (a hidden one is only unmarked).
    for (int index : {7, 89, 54, 21}) world.dialogs[index] = INpcWorld::kVisible;
    world.dialogs[21] = INpcWorld::kHidden;
    npc->SetActiveFunction(7);
    npc->SetActiveFunction(54);
    npc->SetActiveFunction(89);
    npc->SetActiveFunction(21);
    npc->SetActiveFunction(7);   // marked once
    npc->SetActiveFunction(-1);  // marks nothing
    npc->ClearActiveFunction(54);
    // ClearActiveFunction only drops the mark, so the window's own state is changed by hand to
    // match.
    world.dialogs[54] = INpcWorld::kHidden;
    // Marks keep the order in which they were set. From 7, 54, 89, 21 the second 7 adds nothing
    // and 54 is taken out, which leaves 7, 89, 21; closing follows the same order.
    EXPECT_EQ(npc->GetActiveFunctions(), (std::vector<int>{7, 89, 21}));
    EXPECT_NE(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u) << "54's close leaves the others' marks";
    EXPECT_FALSE(npc->IsActiveFunction(54));
    me->SetPosition({301.0f, 0, 0});
    npc->ThinkFunction();
    EXPECT_EQ(world.journal, (std::vector<std::string>{"Toggle 7 close", "Toggle 89 close"}));
    EXPECT_TRUE(npc->GetActiveFunctions().empty());
    EXPECT_EQ(npc->GetOpenUiFlags(), 0u);
    // Emptied so that the check below sees only what the second think adds.
    world.journal.clear();
    npc->ThinkFunction();
    EXPECT_TRUE(world.journal.empty()) << "closed once";
}

TEST_F(NpcTest, TheLastCloseClearsTheFunctionFlagAndLeavingTheWorldClosesTheRest) {
    world.dialogs[7] = INpcWorld::kVisible;
    world.dialogs[89] = INpcWorld::kVisible;
    npc->SetActiveFunction(7);
    npc->SetActiveFunction(89);
    // The flag stands for at least one mark: with 7 gone it stays because of 89, and it falls when
    // 89 goes too.
    npc->ClearActiveFunction(7);
    npc->ClearActiveFunction(7);  // a second close changes nothing
    EXPECT_NE(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    npc->ClearActiveFunction(89);
    EXPECT_EQ(npc->GetOpenUiFlags() & CNpc::UI_FUNCTION, 0u);
    // Marked again so that the removal below has two windows to close.
    npc->SetActiveFunction(7);
    npc->SetActiveFunction(89);
    // Removed from the registry: both close through its departure.
    EXPECT_TRUE(m_registry->DestroyNpc(kNpc));
    // Setting and clearing marks writes nothing to the journal, so all three lines come from the
    // removal: first the display, then the windows in the order they were marked.
    EXPECT_EQ(world.journal, (std::vector<std::string>{"RemoveDisplay 500 0", "Toggle 7 close", "Toggle 89 close"}));
    EXPECT_EQ(CNpc::Find(kNpc), nullptr);
    // The object is gone with its registry entry, so the fixture's pointer must not be used any
    // more.
    npc = nullptr;
}

TEST_F(NpcTest, TheLocalPlayerForgetsARemovedNpcItPushedOutOf) {
    me->SetupPhysicsAndBound(20.0f, 100.0f, 1.0f);
    npc->SetupPhysicsAndBound(20.0f, 100.0f, 1.0f);
    me->SetPosition({10.0f, 0, 0});
    me->UpdateCollisionPushOut(false);
    // Checked first, since the last line would prove nothing if the player had not remembered this
    // NPC.
    ASSERT_EQ(me->GetPushOutMover(), kNpc);
    EXPECT_FALSE(npc->IsCollisionEnable());
    EXPECT_TRUE(m_registry->DestroyNpc(kNpc));
    npc = nullptr;
    EXPECT_EQ(me->GetPushOutMover(), CPlayer::kNoObject);
}

TEST_F(NpcTest, WithoutALocalPlayerTheFarCheckIsSkipped) {
    // The player object still exists and is only unknown to the registry; it is registered again
    // at the end so that the teardown finds the usual state.
    m_registry->SetMyPlayer(nullptr);
    world.dialogs[CNpc::DLG_TALK] = INpcWorld::kVisible;
    npc->SetOpenUiFlags(CNpc::UI_TALK);
    npc->ThinkFunction();
    EXPECT_TRUE(world.journal.empty());
    // The flag has to survive along with the window, so that the close can still happen once there
    // is a player again.
    EXPECT_EQ(npc->GetOpenUiFlags(), CNpc::UI_TALK);
    m_registry->SetMyPlayer(me);
}

// ---- Position guard, turning, route --------------------------------------------------------

TEST_F(NpcTest, TheGuardPutsADisplacedNpcBackUntilItFirstMoves) {
    // The guard compares with this point. A distance of exactly 100 is tolerated, while (150, 20)
    // is about 151 away and is put back to the spawn with one log line.
    npc->SetSpawnPosition({0, 0, 0});
    npc->SetPosition({100, 0, 0});
    npc->ThinkFunction();
    EXPECT_TRUE(LogLinesWith("Invalid Position").empty()) << "100 is not beyond the guard";
    npc->SetPosition({150, 20, 0});
    npc->ThinkFunction();
    ASSERT_EQ(LogLinesWith("Invalid Position").size(), 1u);
    EXPECT_NE(LogLinesWith("Invalid Position")[0].find("(150.00,20.00)->(0.00,0.00)"), std::string::npos);
    EXPECT_FLOAT_EQ(npc->GetPosition().x, 0.0f);
    // Once seen moving the guard is off for good.
    npc->SetMoving(true);
    npc->ThinkFunction();
    npc->SetMoving(false);
    // Farther off than the position rejected above, yet it is kept and the number of log lines
    // stays at one.
    npc->SetPosition({400, 0, 0});
    npc->ThinkFunction();
    EXPECT_TRUE(npc->HasMoved());
    EXPECT_FLOAT_EQ(npc->GetPosition().x, 400.0f);
    EXPECT_EQ(LogLinesWith("Invalid Position").size(), 1u);
}

TEST_F(NpcTest, TheTurnClearsTheTargetWithinOneDegree) {
    struct Case {
        float target, yaw;
        bool cleared;
    };
    // The difference is taken around the circle: 359.5 against 0.2 is 0.7 degrees and not 359.3,
    // so the target is cleared. 10 against 8.9 is 1.1 and keeps it.
    const Case cases[] = {{359.5f, 0.2f, true}, {0.2f, 359.5f, true}, {10.0f, 8.9f, false}, {90.0f, 89.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " against " + std::to_string(c.yaw));
        // Set again in each case, because a cleared target holds the id -1 from the case before.
        npc->SetTargetID(5);
        npc->SetTurnImmediately(true);  // keeps the base turn from moving the yaw
        npc->SetTargetYaw(c.target);
        npc->SetYaw(c.yaw);
        npc->UpdateTurn(0.0f);
        EXPECT_EQ(npc->GetTargetId() == static_cast<std::uint32_t>(-1), c.cleared);
    }
}

TEST_F(NpcTest, FacingModeThreeOnlySetsTheTarget) {
    npc->SetYaw(0.0f);
    npc->ApplyYaw(90.0f, 3);
    EXPECT_FLOAT_EQ(npc->GetYaw(), 0.0f);
    EXPECT_FLOAT_EQ(npc->GetTargetYaw(), 90.0f);
    // Each mode gets its own angle, 46, 47 and 45, so a mode that did nothing would be caught by
    // the yaw left over from the one before.
    for (int mode : {1, 2, 0}) {
        npc->ApplyYaw(45.0f + static_cast<float>(mode), mode);
        EXPECT_FLOAT_EQ(npc->GetYaw(), 45.0f + static_cast<float>(mode));
    }
}

// A route's waypoint reached by the movement step moves the route on, also
// in a maze where the timed route update does not run.
TEST_F(NpcTest, ReachingTheWaypointMovesTheRouteOn) {
    VWayPoint::Links links;
    // Both waypoints share these links, so point 2 names itself as the next one and the route ends
    // there.
    links.nextId = 2;
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VWayPoint>(1, hkvVec3(2, 0, 0), links));
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VWayPoint>(2, hkvVec3(200, 0, 0), links));
    // In a maze the timed update is off, which leaves the movement step as the only thing that can
    // advance the route.
    g_bInMaze = 1;
    npc->GetWaypointWalker().SetWaypoint(1);
    npc->SetPosition(hkvVec3(10, 0, 0));
    npc->ThinkFunction();
    EXPECT_EQ(npc->GetWaypointWalker().GetCurrentId(), 1) << "8 units away: not there yet";
    // The waypoint is at x = 2, so the distance is now 2, inside the limit of 3.
    npc->SetPosition(hkvVec3(0, 0, 0));
    npc->ThinkFunction();
    EXPECT_EQ(npc->GetWaypointWalker().GetCurrentId(), 2) << "closer than 3: arrived";
    g_bInMaze = 0;
}

// The row's status gives move and turn speed (only when the status row
// exists); the scene's type-11 boxes of kind 3 join the NPC's boxes once.
TEST_F(NpcTest, ObjectInfoTakesSpeedsFromTheStatusRowAndTheKindThreeBoxes) {
    struct Case {
        const char* name;
        bool statusRow;
        float moveSpeed, turnSpeed;
    };
    // The row's 2.5 becomes a speed of 250. The -1 is not compared: without a status row the
    // expected value is the speed the NPC had before.
    const Case cases[] = {{"with a status row", true, 250.0f, 360.0f}, {"without one", false, -1.0f, 720.0f}};
    std::uint32_t id = kNpc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids 501 and 502: each case gets an NPC of its own, with no boxes or speeds from the case
        // before.
        ++id;
        TB_NPC row = NpcRow(kNpcTable);
        row.statusId = 0x00070003;  // status id 3 in the low 16 bits
        row.turnSpeed = 360;
        LoadNpcRows({row});
        TB_STATUS status{};
        // With key 4 the table is loaded but has no row 3, so the lookup fails although the NPC
        // row names a status.
        status.key = c.statusRow ? 3 : 4;
        status.moveSpeed = 2.5f;
        LoadRows<TB_STATUS>("tb_Status", {status});
        VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
        scene.ClearEventObjects();
        auto kindThree = std::make_unique<VEventBox>(11, 41, hkvVec3());
        kindThree->SetEntity(3, 0);
        auto kindTwo = std::make_unique<VEventBox>(11, 42, hkvVec3());
        kindTwo->SetEntity(2, 0);
        // Taken before the move below, after which the unique_ptr is empty and the scene owns the
        // box.
        VEventBox* wanted = kindThree.get();
        scene.AddEventObject(std::move(kindThree));
        scene.AddEventObject(std::move(kindTwo));
        CNpc* fresh = Add<CNpc>("CNpc", id, {0, 0, 0});
        fresh->SetNpcRow(CTableManager::FindNpc(kNpcTable));
        const float defaultSpeed = fresh->GetMoveSpeed();
        // Differs from the 360 in the NPC row, so it shows whether that value was applied. Without
        // a status row even the turn speed stays as it was.
        fresh->SetTurnSpeed(720.0f);
        fresh->InitialObjectInfo(id, kNpcTable, "Guide");
        fresh->InitialObjectInfo(id, kNpcTable, "Guide");  // the box is not added twice
        EXPECT_FLOAT_EQ(fresh->GetMoveSpeed(), c.statusRow ? c.moveSpeed : defaultSpeed);
        EXPECT_FLOAT_EQ(fresh->GetTurnSpeed(), c.turnSpeed);
        EXPECT_EQ(fresh->GetEventBoxes(), std::vector<VEventBox*>{wanted});
    }
}

TEST_F(NpcTest, AWaypointsMoveGoesIntoTheOwnBufferNotToTheServer) {
    VWayPoint::Links links;
    links.nextId = 2;
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VWayPoint>(1, hkvVec3(0, 0, 0), links));
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VWayPoint>(2, hkvVec3(200, 0, 0), links));
    // The parser is shared by all tests, so its buffer and its list of requests are emptied before
    // anything is counted.
    CPacketParser::GetInstance().GetPacketBuffer().Clear();
    Sent().clear();
    npc->GetWaypointWalker().SetWaypoint(1);
    npc->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    // A maze never advances the route.
    g_bInMaze = 1;
    m_pTimer->SetTimeDifference(1.5f);
    npc->ThinkFunction();
    EXPECT_EQ(CPacketParser::GetInstance().GetPacketBuffer().GetCount(), 0u);
    g_bInMaze = 0;
    // Below a second nothing; from a second on the route advances.
    m_pTimer->SetTimeDifference(0.5f);
    // The two half seconds add up: the first think stays below one second, the second reaches 1.0
    // and writes the move. The 1.5 seconds spent in the maze are not counted, or the first half
    // second would already have been enough.
    npc->ThinkFunction();
    EXPECT_EQ(CPacketParser::GetInstance().GetPacketBuffer().GetCount(), 0u);
    npc->ThinkFunction();
    EXPECT_EQ(npc->GetWaypointWalker().GetCurrentId(), 2);
    EXPECT_EQ(CPacketParser::GetInstance().GetPacketBuffer().GetCount(), 1u);
    EXPECT_FLOAT_EQ(npc->GetTargetYaw(), CMover::GetYawFromVector(200.0f, 0.0f)) << "it faces the point";
    EXPECT_TRUE(Sent().empty()) << "the move never reaches the server";
    CPacketParser::GetInstance().GetPacketBuffer().Clear();
}

// ---- Presence ----------------------------------------------------------------------------

TEST_F(NpcTest, PresenceFollowsTheQuestConditions) {
    // Each condition that matches flips the default once. Mode 0 matches a complete episode or an
    // entry in state 5, mode 1 an entry in state 7. With the default hidden, episode 11 shows the
    // NPC and a matching 12 hides it again. An own status of 6 or 7 shows it whatever the
    // conditions give.
    struct Case {
        const char* name;
        std::uint8_t showDefault;
        std::uint32_t episode1;
        std::uint8_t mode1;
        std::uint32_t episode2;
        std::uint8_t mode2;
        std::vector<std::uint32_t> complete;
        std::map<std::uint32_t, int> entries;
        // Zero stands for no entry at all, so the map stays empty for that case.
        int ownStatus;
        bool shown;
    };
    const Case cases[] = {
        {"default hidden, no condition", 0, 0, 0, 0, 0, {}, {}, 0, false},
        {"default shown, no condition", 1, 0, 0, 0, 0, {}, {}, 0, true},
        {"one complete episode flips", 0, 11, 0, 0, 0, {11}, {}, 0, true},
        {"two matching conditions cancel", 0, 11, 0, 12, 1, {11}, {{12, 7}}, 0, false},
        {"mode 0 matches state 5", 1, 11, 0, 0, 0, {}, {{11, 5}}, 0, false},
        {"mode 1 needs state 7", 1, 11, 1, 0, 0, {}, {{11, 5}}, 0, true},
        {"other modes never match", 1, 11, 2, 0, 0, {}, {{11, 7}}, 0, true},
        {"own status 6 shows", 0, 0, 0, 0, 0, {}, {}, 6, true},
        {"own status 7 shows against a condition", 1, 11, 0, 0, 0, {11}, {}, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_NPC row = NpcRow(kNpcTable);
        row.showDefault = c.showDefault;
        row.toggleEpisode1 = c.episode1, row.toggleMode1 = c.mode1, row.toggleEpisode2 = c.episode2, row.toggleMode2 = c.mode2;
        LoadNpcRows({row});
        // Both are replaced as a whole in each pass, so no quest state carries over to the next
        // case.
        world.complete = c.complete;
        world.entries = c.entries;
        world.npcEpisodes.clear();
        if (c.ownStatus) world.npcEpisodes[kNpcTable] = {c.ownStatus, kEpisode};
        npc->RefreshQuestAppearance(4);
        EXPECT_EQ(npc->IsShown(), c.shown);
    }
}

TEST_F(NpcTest, TestClientCutSceneAndDirectingLeaveThePresenceAlone) {
    TB_NPC row = NpcRow(kNpcTable);
    // Hidden by default and without conditions, this row would make a refresh hide the NPC. That
    // it stays shown proves that the refresh left it alone.
    row.showDefault = 0;
    LoadNpcRows({row});
    for (int which = 0; which < 3; ++which) {
        // Exactly one of the three reasons is on in each pass; the others are switched off again,
        // so each has to be enough by itself.
        world.cutScene = which == 0;
        world.directing = which == 1;
        CGeneral::GetInstance().m_iTestClient = which == 2 ? 1 : 0;
        npc->RefreshQuestAppearance(2);
        EXPECT_TRUE(npc->IsShown()) << which;
    }
}

TEST_F(NpcTest, AHiddenNpcFadesOutThenLosesItsEntityAndCollision) {
    TB_NPC row = NpcRow(kNpcTable);
    row.showDefault = 0;
    LoadNpcRows({row});
    // The NPC has to be visible beforehand, so that hiding it is a real change with something to
    // fade.
    npc->SetVisibleBitmask(0xFFFFFFFFu);
    npc->RefreshQuestAppearance(4);
    EXPECT_FALSE(npc->IsShown());
    EXPECT_EQ(npc->GetAlphaFade().to, 0.0f);
    // Searched for in the whole journal, because its place among the other entries does not matter
    // here.
    EXPECT_NE(std::find(world.journal.begin(), world.journal.end(), "RemoveDropTarget 500"), world.journal.end());
    // Collision and picking are checked after a think step, since the refresh above only starts
    // the change.
    npc->ThinkFunction();
    EXPECT_FALSE(npc->IsCollisionEnable());
    EXPECT_FALSE(npc->IsPickable());
}

TEST_F(NpcTest, CollisionFollowsTheRowKindWhileShown) {
    for (std::uint8_t kind : {0, 2, 4}) {
        TB_NPC row = NpcRow(kNpcTable);
        row.npcKind = kind;
        LoadNpcRows({row});
        // Starts as the opposite of the expected result, so the think step has to change it: kind
        // 0 goes from off to on, kind 2 from on to off.
        npc->SetCollisionEnable(kind == 2);
        npc->ThinkFunction();
        EXPECT_EQ(npc->IsCollisionEnable(), kind != 2) << int(kind);
    }
}

TEST_F(NpcTest, AChangeOfPresenceInAMazeIsReportedOnce) {
    LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    TB_NPC row = NpcRow(kNpcTable);
    row.showDefault = 0;
    LoadNpcRows({row});
    world.worldId = 321;
    npc->SetPosition({1, 2, 3});
    // A district never reports.
    npc->SetVisibleBitmask(0xFFFFFFFFu);
    npc->RefreshQuestAppearance(4);
    // A maze: the change (visible -> hidden) once; the same outcome again sends nothing.
    g_bInMaze = 1;
    // The refresh in the district has hidden the NPC, so it is made visible again; otherwise the
    // maze would see no change to report.
    npc->SetShown(true);
    npc->SetVisibleBitmask(0xFFFFFFFFu);
    npc->RefreshQuestAppearance(4);
    // The mask now agrees with the hidden state, so this refresh ends where it began and must stay
    // silent.
    npc->SetVisibleBitmask(0);
    npc->RefreshQuestAppearance(4);
    // Map types 5 and 11 never report.
    world.mapType = 5;
    // Visible once more, which gives this refresh a change to report; only the map type holds it
    // back.
    npc->SetVisibleBitmask(0xFFFFFFFFu);
    npc->RefreshQuestAppearance(4);
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    const Bytes& body = frames[0].body;
    ASSERT_GE(body.size(), 5u);
    EXPECT_EQ(body[0], 1);
    EXPECT_EQ(body[1], 8);
    EXPECT_EQ(body[2], 0) << "kind";
    // The low byte comes first. The text expected below has 33 characters, so the two bytes are 33
    // and 0.
    const std::size_t length = body[3] | (body[4] << 8);  // 16-bit length, then the text
    // Guards the read below, which takes length bytes starting at offset 5.
    ASSERT_GE(body.size(), 5u + length);
    const std::string text(reinterpret_cast<const char*>(body.data()) + 5, length);
    // The text begins with the world id and the row key and ends with the position, written with
    // two decimals.
    EXPECT_EQ(text, "321:9001 4/0/0 1/0 1.00/2.00/3.00");
    qmtest::ResetParserSocket();
    server.Stop();
}

// ---- Quest marks ---------------------------------------------------------------------------

TEST(NpcQuestMark, FilesByStatusAndKind) {
    // The kind picks the word in the name and the status picks the number: 2 gives 01, 3 gives 02,
    // 6 gives 03, 5 gives 04 and 7 gives 05, so the numbers do not follow the order of the
    // statuses. Kind 7 shares the Sub files with kind 1.
    struct Case {
        int status, kind;
        const char* file;
    };
    const Case cases[] = {
        {2, 0, "FXs\\Common\\EF_UI_QuestIcon_Main_01.vpfx"},   {3, 1, "FXs\\Common\\EF_UI_QuestIcon_Sub_02.vpfx"},
        {5, 2, "FXs\\Common\\EF_UI_QuestIcon_Repeat_04.vpfx"}, {6, 3, "FXs\\Common\\EF_UI_QuestIcon_Hidden_03.vpfx"},
        {7, 4, "FXs\\Common\\EF_UI_QuestIcon_Plus_05.vpfx"},   {2, 5, "FXs\\Common\\EF_UI_QuestIcon_Event_01.vpfx"},
        {3, 7, "FXs\\Common\\EF_UI_QuestIcon_Sub_02.vpfx"},    {0, 0, nullptr}, {1, 0, nullptr}, {4, 0, nullptr},
        {8, 0, nullptr},
    };
    for (const Case& c : cases) {
        const char* file = CNpc::GetQuestMarkFile(c.status, c.kind);
        if (!c.file) EXPECT_EQ(file, nullptr) << c.status;
        else EXPECT_STREQ(file, c.file) << c.status << " " << c.kind;
    }
}

TEST(NpcQuestMark, LiftByCameraDistance) {
    // Up to 1000 the lift stays at 50, then it sinks to 45 at the visibility distance. 2000 is
    // halfway between 1000 and 3000 and gives 47.5.
    EXPECT_FLOAT_EQ(CNpc::GetQuestMarkLift(500.0f, 3000.0f), 50.0f);
    EXPECT_FLOAT_EQ(CNpc::GetQuestMarkLift(1000.0f, 3000.0f), 50.0f);
    EXPECT_FLOAT_EQ(CNpc::GetQuestMarkLift(2000.0f, 3000.0f), 47.5f);
    EXPECT_FLOAT_EQ(CNpc::GetQuestMarkLift(3000.0f, 3000.0f), 45.0f);
    EXPECT_LT(CNpc::GetQuestMarkLift(3000.5f, 3000.0f), 0.0f) << "hidden beyond the visibility distance";
    // The visibility distance counts even where it is shorter than 1000: 900 is beyond 800 and
    // gives -1, although the lift would still be flat there.
    EXPECT_FLOAT_EQ(CNpc::GetQuestMarkLift(900.0f, 800.0f), -1.0f);
    EXPECT_FLOAT_EQ(CNpc::GetQuestMarkLift(700.0f, 800.0f), 50.0f);
}

// Adds what a real mark needs: effect files that can be found and a row for the episode. The base
// SetUp runs first, because the tables and the NPC come from there.
class NpcMarkTest : public NpcTest {
protected:
    void SetUp() override {
        NpcTest::SetUp();
        // The directory is registered globally, so TearDown has to take it out again before the
        // temporary folder disappears with the fixture.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_fx.path().c_str()));
        // Six words with five numbers give 30 files, one for each name the mark can ask for; the
        // content is only a placeholder.
        for (const char* word : {"Main", "Sub", "Repeat", "Hidden", "Plus", "Event"})
            for (const char* number : {"01", "02", "03", "04", "05"})
                qmtest::WriteFile(m_fx / (std::string("FXs/Common/EF_UI_QuestIcon_") + word + "_" + number + ".vpfx"),
                                  "fx");
        TB_QUEST_EPISODE episode{};
        episode.key = kEpisode;
        // Every mark made for this episode therefore uses a Main file. Other episode keys have no
        // row here.
        episode.kind = 0;  // main
        LoadRows<TB_QUEST_EPISODE>("tb_Quest_Episode", {episode});
    }
    void TearDown() override {
        VisFile_cl::RemoveDataDirectory(m_fx.path().c_str());
        NpcTest::TearDown();
    }
    qmtest::TempDir m_fx;
};

TEST_F(NpcMarkTest, AMarkIsMadeOverTheHeadAndReplacedAsAWhole) {
    npc->SetPosition({10, 20, 30});
    world.npcEpisodes[kNpcTable] = {2, kEpisode};
    npc->RefreshQuestMark();
    VisParticleEffect_cl* mark = npc->GetQuestMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetSourceFile(), "FXs\\Common\\EF_UI_QuestIcon_Main_01.vpfx");
    // The NPC's height of 30, the head height of 180 from the row and the near lift of 50 make
    // 260.
    EXPECT_FLOAT_EQ(mark->GetPosition().z, 30.0f + 180.0f + 50.0f);
    EXPECT_EQ(mark->GetParent(), static_cast<const void*>(npc));
    EXPECT_TRUE(mark->GetRemoveWhenFinished()) << "status 2";
    EXPECT_EQ(mark->GetObjectFlags(), 0x20u);
    // Counted while the first mark exists, so an equal count after the change means that one
    // effect was made and one released.
    const int live = VisParticleEffect_cl::GetLiveCount();
    // Status 6 changes both the file, from 01 to 03, and the rule for its end: this mark stays
    // after its effect has finished.
    npc->SetQuestMark(6, kEpisode);
    ASSERT_NE(npc->GetQuestMark(), nullptr);
    EXPECT_EQ(npc->GetQuestMark()->GetSourceFile(), "FXs\\Common\\EF_UI_QuestIcon_Main_03.vpfx");
    EXPECT_FALSE(npc->GetQuestMark()->GetRemoveWhenFinished());
    EXPECT_EQ(VisParticleEffect_cl::GetLiveCount(), live) << "the old mark is released";
    for (int status : {0, 1, 4}) {
        npc->SetQuestMark(status, kEpisode);
        EXPECT_EQ(npc->GetQuestMark(), nullptr) << status;
    }
    npc->SetQuestMark(3, kEpisode + 1);
    EXPECT_EQ(npc->GetQuestMark(), nullptr) << "an episode without a row";
    // The status is stored even though no mark could be made for it.
    EXPECT_EQ(npc->GetQuestMarkStatus(), 3);
}

TEST_F(NpcMarkTest, TheMarkFloatsLowerWithDistanceAndHidesFarAway) {
    npc->SetPosition({0, 0, 0});
    npc->SetQuestMark(3, kEpisode);
    ASSERT_NE(npc->GetQuestMark(), nullptr);
    struct Case {
        float camera;
        bool visible;
        float z;
    };
    // The distance is measured to the mark (which sits 230 up at first).
    const Case cases[] = {{1000.0f, true, 230.0f}, {2000.0f, true, 227.5f}, {3500.0f, false, 227.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        // The camera is placed from the mark's current position, because the mark sinks between
        // cases; this keeps the distance exactly at the value in the table.
        const hkvVec3 mark = npc->GetQuestMark()->GetPosition();
        world.camera = mark + hkvVec3(c.camera, 0, 0);
        npc->ThinkFunction();
        EXPECT_EQ(npc->GetQuestMark()->IsVisible(), c.visible);
        EXPECT_FLOAT_EQ(npc->GetQuestMark()->GetPosition().z, c.z);
    }
    npc->SetShown(false);
    // With the camera right at the mark, distance cannot be the reason for hiding it; only the
    // NPC's own state is left.
    world.camera = npc->GetQuestMark()->GetPosition();
    npc->ThinkFunction();
    EXPECT_FALSE(npc->GetQuestMark()->IsVisible()) << "a hidden NPC hides its mark";
}

}  // namespace
}  // namespace regtest::npc_test
