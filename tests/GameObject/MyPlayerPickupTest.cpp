// The local player's targets around it: interaction markers on the head-up
// display, the battle target change, the PickupItem key's choice, the room,
// flowerpot and interaction-box uses and the interaction gauge, observed on
// the head-up display, in a recording room/window service and on the wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "Combat/InterActionManager.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "Network/Records/SocialItemRecords.h"
#include "GameObject/Objects/DropObjectHandler.h"
#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"
#include "GamePlugin/VEventObject.h"
#include "MyPlayerFixture.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/ContentsSnapshot.h"
#include "Physics/vHavokCharacterController.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIManager.h"
#include "Support/ScopedWorldType.h"
#include "UI/Framework/UIPanelLookup.h"

namespace regtest::my_player_pickup_test {

// What the player asks of the room layer, the room manager and the windows;
// the answers are set by the tests, the calls go to the journal.
class RecordingInteraction : public IMyPlayerInteraction {
public:
    // The journal is held by reference, so calls noted here appear in order with whatever else the
    // fixture writes to the same list, and the journal must outlive this object.
    explicit RecordingInteraction(Journal& journal) : m_journal(journal) {}
    bool HasRoomLayer() override { return roomLayer; }
    bool IsRoomEditMode() override { return editMode; }
    // The position and reach passed in are ignored: the picks return whatever index the test has
    // set. The tests thus control the choice between candidates, not the room layer's own distance
    // check.
    int PickDoor(const hkvVec3&, float) override { return door; }
    int PickFlowerpot(const hkvVec3&, float) override { return flowerpot; }
    hkvVec3 GetDoorPosition(int) override { return doorPosition; }
    hkvVec3 GetFlowerpotPosition(int) override { return flowerpotPosition; }
    float GetDoorAnimLength(int) override { return doorAnimation; }
    int GetDoorState(int) override { return doorState; }
    // Returns the live vector, so a test that replaces its contents changes what the next marker
    // pass sees without installing anything again.
    const std::vector<RoomObject>& GetRoomObjects() override { return roomObjects; }
    bool CanUseRoomObject(const RoomObject&) override { return canUse; }
    bool IsPlayerInOwnRoom(std::uint32_t) override { return ownRoom; }
    Plant FindPlant(int) override { return plant; }
    float GetWateringWait() override { return wateringWait; }
    // From here on the void calls leave one journal line each, the call's word followed by its id
    // or name. Tests compare these lines literally, so a change in wording or spacing breaks their
    // expectations.
    void OpenCultivation(int id) override { Note("OpenCultivation " + std::to_string(id)); }
    void ShowEmptyPotMessage(int id) override { Note("EmptyPotMessage " + std::to_string(id)); }
    void ShowQuestSubAlarm(int id) override { Note("QuestSubAlarm " + std::to_string(id)); }
    void ChatMessage(int id) override { Note("Chat " + std::to_string(id)); }
    bool IsDialogOpen(int index) override { return openDialogs.count(index) != 0; }
    void CloseDialog(int index) override { Note("CloseDialog " + std::to_string(index)); }
    bool IsCutScenePlaying() override { return cutScene; }
    void PlaySound3D(const char* name, const hkvVec3&) override { Note(std::string("Sound ") + name); }
    void StartInteraction(std::uint32_t id) override { Note("StartInteraction " + std::to_string(id)); }
    bool IsGestureBannedHere() override { return gestureBanned; }
    InventoryEntry FindInventoryItem(std::uint32_t) override { return inventory; }

    bool roomLayer = false, editMode = false, canUse = true, ownRoom = false, cutScene = false;
    bool gestureBanned = false;
    // -1 means that nothing was picked. 0 would be a valid index, so a test that wants no door or
    // pot must leave these at -1 rather than zero them.
    int door = -1, flowerpot = -1, doorState = 0;
    float doorAnimation = 0.0f, wateringWait = 0.0f;
    // Both lie on the +y axis ahead of the origin, the door nearer than the pot. A test that
    // depends on distance sets its own position.
    hkvVec3 doorPosition{0, 60, 0}, flowerpotPosition{0, 90, 0};
    std::vector<RoomObject> roomObjects;
    Plant plant;
    std::set<int> openDialogs;
    InventoryEntry inventory;

private:
    void Note(const std::string& line) { m_journal.push_back(line); }
    Journal& m_journal;
};

// Runs the player against the real UI and interaction managers and replaces just the room and
// window service. Tests set the answers in m_room, run a marker pass or a use, then read the
// display, the journal or the sent requests.
class PickupFixture : public MyPlayerWireTest {
protected:
    // Under world type 3 a marker pass leaves interactive objects alone and can pick a door.
    // ObjectInFront switches to type 1, where the object in front is picked first.
    qmtest::ScopedWorldType m_world{3};
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        InterActionManager::GetInstance().Init();
        InterActionManager::GetInstance().Reset();
        // The player code reaches the service through this global pointer, which refers to a
        // member of the fixture. TearDown has to reset it before the fixture is destroyed.
        SetMyPlayerInteraction(&m_room);
        // The camera stands behind the origin looking along +y.
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3(0, -1000, 0));
    }
    // The service pointer goes first, so nothing torn down afterwards can call into m_room. The
    // camera and world type are put back because they are global and would carry over into the
    // next test.
    void TearDown() override {
        SetMyPlayerInteraction(nullptr);
        InterActionManager::GetInstance().DeInit();
        m_world.Set(3);
        UIManager::GetInstance().Shutdown();
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3());
        MyPlayerWireTest::TearDown();
    }
    // Looked up afresh on each call rather than cached, because one test shuts the UI down and
    // builds it again. The result is null while no display exists.
    HeadUpDisplay_cl* Hud() { return FindInGameDialog<HeadUpDisplay_cl>(); }
    // Marker id -> kind of every marker shown.
    std::map<std::int64_t, int> Markers() {
        // Without a display the map stays empty, which looks the same as a display with no
        // markers. Where that difference matters, assert Hud() first.
        std::map<std::int64_t, int> out;
        if (HeadUpDisplay_cl* hud = Hud())
            for (const auto& [id, marker] : hud->GetDropTargets()) out[id] = marker.kind;
        return out;
    }
    // Notes the requests the socket sent so far (no frame runs).
    void Sync() {
        // m_sentSeen is a cursor into the socket's list: each entry is copied once and stamped
        // with the time at which it is noticed. Calling this again with nothing new adds nothing.
        const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        for (; m_sentSeen < sent.size(); ++m_sentSeen)
            m_sent.push_back({m_fNow, sent[m_sentSeen].first, sent[m_sentSeen].second});
    }
    // The result covers the whole test so far, not the time since the last call. Tests that send
    // in several steps therefore take the size beforehand and look at the entries after it.
    std::vector<Request> Sent(std::uint8_t main, std::uint8_t sub) {
        Sync();
        std::vector<Request> out;
        for (Request& r : Requests())
            if (r.main == main && r.sub == sub) out.push_back(std::move(r));
        return out;
    }
    CNpc* TalkableNpc(std::uint32_t id, hkvVec3 position, std::uint32_t talkId = 9) {
        // The NPC is given a pointer to this row. A std::map keeps its elements in place when
        // others are inserted, so adding a second NPC does not move the first one's row; a vector
        // could.
        TB_NPC& row = m_npcRows[id];
        row.key = 100, row.talkId = talkId, row.height = 150;
        CNpc* npc = Add<CNpc>("CNpc", id, position);
        npc->SetNpcRow(&row);
        return npc;
    }
    // Supplies all that a facing pick needs: a table row with a range of 100, world type 1, the
    // object itself and its entry in the interaction manager. The type argument goes into the
    // shared row 20, so a second call loads that row again with its own type.
    CInteractiveObject* ObjectInFront(std::uint32_t id, hkvVec3 position = {50, 0, 0}, std::uint8_t type = 0) {
        TB_INTERACTION_OBJECT row{};
        row.key = 20, row.type = type, row.range = 100;
        LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {row});
        m_world.Set(1);
        auto* object = Add<CInteractiveObject>("CInteractiveObject", id, position);
        object->SetInteractionId(20);
        InterActionManager::GetInstance().AddObject(object, InterActionManager::KIND_INTERACTIVE);
        return object;
    }
    // The box reaches 20 to each side and 100 up from the position. For {0, 60, 0} it spans (-20,
    // 40, 0) to (20, 80, 100). Of the four motion slots two hold names; "0" marks a slot without a
    // motion.
    static IMyPlayerInteraction::RoomObject Furniture(std::uint64_t id, hkvVec3 position) {
        IMyPlayerInteraction::RoomObject object;
        object.id = id, object.tableId = 7001, object.position = position, object.yaw = 90.0f;
        object.boxMin = position - hkvVec3(20, 20, 0), object.boxMax = position + hkvVec3(20, 20, 100);
        object.usableRow = object.validPosition = true;
        object.motions = {L"Sit", L"0", L"Lie", L"0"};
        return object;
    }

    // m_journal belongs to the base class and is therefore constructed before this member and
    // destroyed after it, which the stored reference relies on.
    RecordingInteraction m_room{m_journal};
    std::map<std::uint32_t, TB_NPC> m_npcRows;
};

namespace {

// Doors and pots have small indexes and no object id, so their markers get negative ids: door 3
// becomes -997 and pot 1 becomes -1999. For indexes below 1000 the two ranges stay apart from each
// other and from the positive ids of NPCs and objects.
constexpr std::int64_t kDoorMarker(int door) { return door - 1000; }
constexpr std::int64_t kPotMarker(int pot) { return pot - 2000; }

// ---- Markers -------------------------------------------------------------------

TEST_F(PickupFixture, AnNpcInReachSuppressesEveryOtherMarkerEvenAnObjectInFront) {
    ASSERT_NE(Hud(), nullptr);
    ObjectInFront(30);
    // A door and a pot are on offer as well as the object in front, so the single marker expected
    // below shows precedence and not a lack of candidates.
    m_room.roomLayer = true, m_room.door = 3, m_room.flowerpot = 1;
    TalkableNpc(40, {0, 200, 0});
    me->UpdateTargetMarkers(false);
    EXPECT_EQ(Markers(), (std::map<std::int64_t, int>{{40, 0}}));
    EXPECT_EQ(me->GetTargetNpcID(), 40u);
    // The losing candidates must be absent as targets too, not just unmarked, since the use
    // methods act on the stored target.
    EXPECT_EQ(me->GetTargetDoor(), -1);
    EXPECT_EQ(me->GetTargetFlowerpot(), -1);
    EXPECT_EQ(me->GetTargetDropObjectID(), CPlayer::kNoObject);
}

TEST_F(PickupFixture, AnNpcWithoutTalkIdOrBeyond300IsNoTarget) {
    // Each NPC fails exactly one condition: the first is well within reach but has talk id 0, the
    // second can talk but stands one unit past 300.
    TalkableNpc(40, {0, 200, 0}, 0);
    TalkableNpc(41, {0, 301, 0});
    me->UpdateTargetMarkers(false);
    // An absent NPC target reads as 0, while drop objects and furniture use kNoObject.
    EXPECT_EQ(me->GetTargetNpcID(), 0u);
    EXPECT_TRUE(Markers().empty());
}

struct DoorPotCase {
    const char* name;
    bool ownRoom;
    // The marker kind expected for the pot: 4 in the player's own room, 5 when visiting. The
    // door's kind is 2 in both cases.
    int potKind;
};
class DoorAndFlowerpot : public PickupFixture, public ::testing::WithParamInterface<DoorPotCase> {};

TEST_P(DoorAndFlowerpot, BothGetMarkersAndFurnitureNone) {
    m_room.roomLayer = true, m_room.door = 3, m_room.flowerpot = 1, m_room.ownRoom = GetParam().ownRoom;
    // The furniture is at 30, nearer than the door at 60 and the pot at 90, so its missing marker
    // comes from the order of precedence and not from distance.
    m_room.roomObjects = {Furniture(77, {0, 30, 0})};
    // A door newly picked in a pass holds the flowerpot back until the next.
    me->UpdateTargetMarkers(false);
    EXPECT_EQ(Markers(), (std::map<std::int64_t, int>{{kDoorMarker(3), 2}}));
    me->UpdateTargetMarkers(false);
    EXPECT_EQ(Markers(), (std::map<std::int64_t, int>{{kDoorMarker(3), 2}, {kPotMarker(1), GetParam().potKind}}));
    // Furniture ids are 64 bits wide, so the "none" value is widened before the comparison.
    EXPECT_EQ(me->GetTargetFurnitureID(), static_cast<std::uint64_t>(CPlayer::kNoObject));
}

INSTANTIATE_TEST_SUITE_P(Rooms, DoorAndFlowerpot,
                         ::testing::Values(DoorPotCase{"OwnRoom", true, 4}, DoorPotCase{"Visiting", false, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupFixture, AnObjectPickedInThisCallSuppressesDoorFlowerpotFurnitureAndSocialItem) {
    ObjectInFront(30);
    m_room.roomLayer = true, m_room.door = 3, m_room.flowerpot = 1;
    m_room.roomObjects = {Furniture(77, {0, 30, 0})};
    me->UpdateTargetMarkers(false);
    // The object's marker carries its own id and kind 2, the same kind as a door, so the id alone
    // tells which of them won.
    EXPECT_EQ(Markers(), (std::map<std::int64_t, int>{{30, 2}}));
    EXPECT_EQ(me->GetTargetDropObjectID(), 30u);
    EXPECT_EQ(me->GetTargetDoor(), -1);
}

TEST_F(PickupFixture, FurnitureAloneIsMarkedAboveItsHalfDiagonalAndLeavesWhenOutOfReach) {
    m_room.roomLayer = true;
    m_room.roomObjects = {Furniture(77, {0, 60, 0})};
    me->UpdateTargetMarkers(false);
    EXPECT_EQ(Markers(), (std::map<std::int64_t, int>{{77, 2}}));
    EXPECT_EQ(me->GetTargetFurnitureID(), 77u);
    // The same furniture id is kept and just its place changes, so the pass has to notice that a
    // current target went out of reach and take its marker away.
    m_room.roomObjects = {Furniture(77, {0, 500, 0})};
    me->UpdateTargetMarkers(false);
    EXPECT_TRUE(Markers().empty());
    // In edit mode nothing of the room is offered.
    m_room.roomObjects = {Furniture(77, {0, 60, 0})};
    m_room.editMode = true;
    me->UpdateTargetMarkers(false);
    EXPECT_TRUE(Markers().empty());
}

TEST_F(PickupFixture, ForceAddsTheSameNpcMarkerAgain) {
    TalkableNpc(40, {0, 200, 0});
    me->UpdateTargetMarkers(false);
    ASSERT_EQ(Markers().count(40), 1u);
    // Removes the marker from the display alone; the player still holds NPC 40 as its target. The
    // next pass sees an unchanged target and adds nothing, and the forced one adds the marker
    // regardless.
    Hud()->RemoveDropTarget(40);  // lost on the display
    me->UpdateTargetMarkers(false);
    EXPECT_EQ(Markers().count(40), 0u) << "the same NPC without force keeps what is shown";
    me->UpdateTargetMarkers(true);
    EXPECT_EQ(Markers().count(40), 1u);
}

TEST_F(PickupFixture, TheTalkWindowOrABusyNpcShowsNoMarkerAndACutSceneAddsNone) {
    CNpc* npc = TalkableNpc(40, {0, 200, 0});
    // Motion class 3 makes the NPC busy. It remains the target, as the id check below shows, and
    // just the marker is held back.
    npc->SetMotionClass(3);
    me->UpdateTargetMarkers(false);
    EXPECT_TRUE(Markers().empty());
    EXPECT_EQ(me->GetTargetNpcID(), 40u);
    // The NPC is free again, so the cut scene alone must hold the marker back. Force is needed
    // here: the target has not changed, and an unforced pass would add nothing even without a cut
    // scene.
    npc->SetMotionClass(1);
    m_room.cutScene = true;
    me->UpdateTargetMarkers(true);
    EXPECT_TRUE(Markers().empty());
}

TEST_F(PickupFixture, WithoutAHeadUpDisplayEveryTargetIsClearedAndNothingIsShown) {
    m_room.roomLayer = true, m_room.door = 3;
    me->UpdateTargetMarkers(false);
    ASSERT_EQ(me->GetTargetDoor(), 3);
    // With the display gone the pass must drop the door it had picked, although the service still
    // offers door 3.
    UIManager::GetInstance().Shutdown();
    me->UpdateTargetMarkers(false);
    EXPECT_EQ(me->GetTargetDoor(), -1);
    // The UI is built again because TearDown shuts it down once more and expects an initialised
    // manager.
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
}

TEST_F(PickupFixture, TurningWithAFurnitureTargetDoesNotLookAtTheFacingObject) {
    m_room.roomLayer = true;
    m_room.roomObjects = {Furniture(77, {0, 60, 0})};
    me->UpdateTargetMarkers(false);
    ASSERT_EQ(me->GetTargetFurnitureID(), 77u);
    ObjectInFront(30);
    // The object stands in front and the world type allows the pick, so the furniture target is
    // what keeps this recheck from taking it.
    me->RecheckFacingTarget();
    EXPECT_EQ(me->GetTargetDropObjectID(), CPlayer::kNoObject);
    // With a door targeted it does.
    m_room.roomObjects.clear();
    m_room.door = 3;
    // Object 30 is still registered in front of the player and would win over the door in a full
    // pass. Type 3 keeps it out while the door is picked; type 1 is set again before the recheck.
    m_world.Set(3);
    me->UpdateTargetMarkers(false);
    ASSERT_EQ(me->GetTargetDoor(), 3);
    m_world.Set(1);
    me->RecheckFacingTarget();
    EXPECT_EQ(me->GetTargetDropObjectID(), 30u);
    EXPECT_EQ(Markers().count(30), 1u);
}

TEST_F(PickupFixture, ShownMarkersFollowTheirTargetsEveryFrame) {
    m_room.roomLayer = true, m_room.door = 3;
    me->UpdateTargetMarkers(false);
    const float before = Hud()->GetDropTargets().at(kDoorMarker(3)).x;
    // The camera looks along +y, so a door moved toward +x shifts to the right on the display. No
    // marker pass is called here: the frame itself has to refresh the position.
    m_room.doorPosition = hkvVec3(100, 60, 0);
    Frame();
    EXPECT_GT(Hud()->GetDropTargets().at(kDoorMarker(3)).x, before);
}

// As in the engine, the character controller moves the walking player after
// the pre-think pass and before the think: the walk still asks for a pick.
TEST_F(PickupFixture, APlayerWalkedByItsControllerPicksItsTargetsAgain) {
    vHavokCharacterController* controller = me->GetPhysicsControl();
    // Stays null when the player already has a controller. The last line of the test uses this to
    // remove just the controller that was added here.
    VSmartPtr<vHavokCharacterController> added;
    if (!controller) {
        added = new vHavokCharacterController(30.0f, 180.0f);
        me->AddComponent(added.GetPtr());
        controller = added.GetPtr();
    }
    controller->SetEnabled(true);
    controller->StepEnable();
    // Starts the controller where the player stands, so that the distance measured later comes
    // from the walk alone.
    controller->SetPosition(me->GetPosition());
    // Lets a pick still due from the start run out while no door is on offer. The door set
    // afterwards can then be found only through a new pick.
    RunUntil(0.2f);
    m_room.roomLayer = true, m_room.door = 3;
    RunUntil(0.5f);
    EXPECT_EQ(me->GetTargetDoor(), -1) << "standing: no new pick";
    const hkvVec3 start = me->GetPosition();
    for (int i = 0; i < 30; ++i) {
        // Thirty frames ask for one unit each, 30 in all. The check below requires more than 20,
        // which leaves room for the controller to lose part of the way.
        me->IncMotionDeltaWorldSpace(hkvVec3(1.0f, 0.0f, 0.0f));
        Frame();
    }
    EXPECT_GT(me->GetPosition().x, start.x + 20.0f) << "the controller moved the player";
    EXPECT_EQ(me->GetTargetDoor(), 3);
    EXPECT_EQ(Markers().count(kDoorMarker(3)), 1u);
    if (added) me->RemoveComponent(added.GetPtr());
}

TEST_F(PickupFixture, AMovedPlayerPicksItsTargetsAgainWhenTheWindowEnds) {
    m_room.roomLayer = true, m_room.door = 3;
    me->SetPosition(hkvVec3(5, 0, 0));  // moved: the pre-think asks for a new pick
    // No test code calls the marker pass here; the frames up to 0.15 s must run it because of the
    // move.
    RunUntil(0.15f);
    EXPECT_EQ(me->GetTargetDoor(), 3);
    EXPECT_EQ(Markers().count(kDoorMarker(3)), 1u);
}

// ---- Battle target -------------------------------------------------------------

TEST_F(PickupFixture, TargetChangeTakesTheNearestMonsterAndSendsOnlyOnAChange) {
    auto* far = Add<CMonster>("CMonster", 51, {1500, 0, 0});
    auto* nearM = Add<CMonster>("CMonster", 52, {500, 0, 0});
    me->ActionTargetChange();
    EXPECT_EQ(me->GetTargetID(), 52u);
    EXPECT_EQ(me->GetPickTargetID(), 52u);
    me->ActionTargetChange();  // same target: nothing new on the wire
    // The nearer monster moves from 500 to 2500, out of range, which leaves the one at 1500 as the
    // sole candidate.
    nearM->SetPosition(hkvVec3(2500, 0, 0));
    me->ActionTargetChange();
    EXPECT_EQ(me->GetTargetID(), 51u);
    EXPECT_EQ(me->GetPickTargetID(), 51u);
    far->SetPosition(hkvVec3(2000, 0, 0));  // 2000 is out of range
    me->ActionTargetChange();
    EXPECT_EQ(me->GetTargetID(), CPlayer::kNoObject);
    me->ActionTargetChange();  // no target before, none now: nothing sent
    const auto sent = Sent(6, 67);
    ASSERT_EQ(sent.size(), 3u);
    // Five calls give three requests: monster 52, then 51, then none. Losing the target is a
    // change and is sent as kNoObject, while the two calls that find the same state send nothing.
    const std::uint32_t expected[] = {52u, 51u, CPlayer::kNoObject};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        XPacket view = sent[i].frame.View();
        EXPECT_EQ(view.Read<std::uint32_t>(), expected[i]) << i;
    }
}

// ---- Pick-up -------------------------------------------------------------------

struct DropCase {
    const char* name;
    float dropDistance;
    int door;  // -1: none; else a door 100 away
    // The pair also sets the expected return value: ActionPickup gives 1 whenever a request goes
    // out, be it for the drop (20, 2) or for the door (38, 38), and 0 otherwise.
    std::uint8_t main, sub;  // what goes out (0: nothing)
};
class DropPickup : public PickupFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropPickup, TheNearerOfDropAndCandidateIsUsed) {
    const DropCase& c = GetParam();
    auto* drop = Make<CDropObject>("CDropObject", 30001, {0, c.dropDistance, 0});
    // The key does not fit into 32 bits, so the drop is registered and found under a full 64-bit
    // id.
    m_registry->AddDropObject(0x100000002ull, drop);
    if (c.door >= 0) {
        // With the door at 100, a drop at 150 loses to it and a drop at 50 wins. The marker pass
        // must come first, because the pick-up considers the door already stored as a target.
        m_room.roomLayer = true, m_room.door = c.door, m_room.doorPosition = hkvVec3(0, 100, 0);
        me->UpdateTargetMarkers(false);
    }
    EXPECT_EQ(me->ActionPickup(nullptr), c.main ? 1 : 0);
    // ActionPickup runs without a frame, so the socket's list has to be copied before Requests()
    // is read. All requests are counted, not just one kind, so a drop and a door going out
    // together would fail the test.
    Sync();
    const auto sent = Requests();
    if (!c.main) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, c.main);
    EXPECT_EQ(sent[0].sub, c.sub);
}

INSTANTIATE_TEST_SUITE_P(Distances, DropPickup,
                         ::testing::Values(DropCase{"At150Picked", 150, -1, 20, 2},
                                           DropCase{"At250NotPicked", 250, -1, 0, 0},
                                           DropCase{"ANearerDoorIsUsedInstead", 150, 3, 38, 38},
                                           DropCase{"AFartherDoorLeavesTheDrop", 50, 3, 20, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupFixture, APendingPickupIsNotOfferedAgainAndBusyRefusesAll) {
    auto* drop = Make<CDropObject>("CDropObject", 30001, {0, 100, 0});
    m_registry->AddDropObject(7, drop);
    EXPECT_EQ(me->ActionPickup(nullptr), 1);
    // The first request marked the drop as pending, so the search no longer finds it and returns
    // 0.
    EXPECT_EQ(me->ActionPickup(nullptr), 0);
    me->SetStatus(CMoverEx::ST_ACTION);
    // The drop is passed directly here, and the action status refuses it all the same. The single
    // request counted at the end belongs to the first call.
    EXPECT_EQ(me->ActionPickup(drop), 0);
    EXPECT_EQ(Sent(20, 2).size(), 1u);
}

TEST_F(PickupFixture, TheNextDropWaitsASecondUnlessTheServerAnswered) {
    auto* first = Make<CDropObject>("CDropObject", 30001, {0, 100, 0});
    auto* second = Make<CDropObject>("CDropObject", 30001, {0, 120, 0});
    m_registry->AddDropObject(7, first);
    m_registry->AddDropObject(8, second);
    DropObjectHandler& drops = ContentsSnapshot::GetInstance().GetDropObjectHandler();
    EXPECT_EQ(me->ActionPickup(nullptr), 1);
    // The lock is stored as a point in time, not as a duration: a pick-up at time t blocks the
    // next until t + 1.
    EXPECT_FLOAT_EQ(drops.GetSendLockTime(), Time() + 1.0f);
    EXPECT_EQ(me->ActionPickup(second), 0);  // within the second
    // Runs a little past the full second so that the lock has certainly ended.
    RunUntil(Time() + 1.05f);
    EXPECT_EQ(me->ActionPickup(second), 1);
    EXPECT_EQ(Sent(20, 2).size(), 2u);
    // The server's answer lifts the lock at once.
    drops.SetSendLockTime(0.0f);
    // The second drop was already asked for above and is still pending. Without this call it would
    // be refused for that reason, and the lifted lock could not be seen.
    second->ClearPickupPending();
    EXPECT_EQ(me->ActionPickup(second), 1);
}

// ---- Room uses -----------------------------------------------------------------

TEST_F(PickupFixture, UsingFurnitureSendsOnceAndStopsMovementReports) {
    m_room.roomLayer = true;
    m_room.roomObjects = {Furniture(77, {0, 60, 0})};
    me->UpdateTargetMarkers(false);
    me->UseRoomObject();
    me->UseRoomObject();  // the first request is on its way
    EXPECT_TRUE(me->IsFurnitureInUse());
    EXPECT_TRUE(me->IsRoomObjectInUse());
    EXPECT_FALSE(me->IsMoveSent());
    // The sound is also counted once, so the repeated use stops before it plays anything, not just
    // before it sends.
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "Sound /PC/MyRoom/Interaction"), 1);
    const auto sent = Sent(38, 34);
    ASSERT_EQ(sent.size(), 1u);
    // The body holds the 32-bit table id first and the 64-bit object id after it. Reads advance
    // through the packet, so their order and widths have to match.
    XPacket view = sent[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), 7001u);
    EXPECT_EQ(view.Read<std::uint64_t>(), 77u);
}

TEST_F(PickupFixture, ADoorTogglesOnlyAtRest) {
    // The door is open (state 1) with its animation still running. The first use must send
    // nothing; once the length reads 0 the same call goes through.
    m_room.roomLayer = true, m_room.door = 3, m_room.doorState = 1, m_room.doorAnimation = 0.5f;
    me->UpdateTargetMarkers(false);
    me->UseRoomDoor();
    EXPECT_TRUE(Sent(38, 38).empty());
    m_room.doorAnimation = 0.0f;
    me->UseRoomDoor();
    const auto sent = Sent(38, 38);
    ASSERT_EQ(sent.size(), 1u);
    XPacket view = sent[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), kMe);
    EXPECT_EQ(view.Read<std::uint8_t>(), 3u);
    EXPECT_EQ(view.Read<std::uint8_t>(), 0u);  // open -> closed
}

struct FlowerpotCase {
    const char* name;
    bool owner;
    // Judged by the cases below, the four values are: a plant is there, the time it stays busy,
    // the number of entries by visitors, and whether this player has tended it already. An empty
    // initialiser stands for a pot without a plant.
    IMyPlayerInteraction::Plant plant;
    float wateringWait;
    const char* line;  // what the player sees ("" nothing)
};
class Flowerpot : public PickupFixture, public ::testing::WithParamInterface<FlowerpotCase> {};

TEST_P(Flowerpot, Use) {
    const FlowerpotCase& c = GetParam();
    m_room.roomLayer = true, m_room.flowerpot = 1, m_room.ownRoom = c.owner, m_room.plant = c.plant;
    m_room.wateringWait = c.wateringWait;
    me->UpdateTargetMarkers(false);
    // Drops what the marker pass may have noted, so that front() is the first thing the use itself
    // causes.
    m_journal.clear();
    me->UseRoomFlowerpot();
    if (*c.line == '\0') {
        EXPECT_TRUE(m_journal.empty());
    } else {
        ASSERT_FALSE(m_journal.empty());
        EXPECT_EQ(m_journal.front(), c.line);
    }
}

// Pot index 1 appears as 2 in the owner's lines, because the windows are given a number that
// counts from one. The visitor's cases end in a chat line, a quest alarm or silence, and a
// watering wait of 2 holds the visitor back without a message.
INSTANTIATE_TEST_SUITE_P(
    Plants, Flowerpot,
    ::testing::Values(FlowerpotCase{"OwnerWithPlant", true, {true, 0, 0, false}, 0, "OpenCultivation 2"},
                      FlowerpotCase{"OwnerEmptyPot", true, {}, 0, "EmptyPotMessage 2"},
                      FlowerpotCase{"VisitorFiveEntries", false, {true, 0, 5, false}, 0, "Chat 34026"},
                      FlowerpotCase{"VisitorTends", false, {true, 0, 3, false}, 0, "QuestSubAlarm 34025"},
                      FlowerpotCase{"VisitorTendedBefore", false, {true, 0, 3, true}, 0, "Chat 34027"},
                      FlowerpotCase{"PlantBusy", false, {true, 150, 0, false}, 0, "Chat 34028"},
                      FlowerpotCase{"VisitorWaits", false, {true, 0, 0, false}, 2, ""},
                      FlowerpotCase{"VisitorNoPlant", false, {}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupFixture, InteractionBoxStartsOnlyWhenTheBoxStillRuns) {
    CInteractiveObject* object = ObjectInFront(30);
    VInterActionBox box(1, hkvVec3(50, 0, 0), {}, 20);
    // The object keeps a pointer to a box on this test's stack, which is why the pointer is
    // cleared on the last line, before the box goes out of scope.
    object->SetInterActionBox(&box);
    object->SetVisible(true);
    me->UpdateTargetMarkers(false);
    ASSERT_EQ(me->GetTargetDropObjectID(), 30u);
    // The target was stored while the box ran, and it remains stored. The use therefore has to
    // look at the box's state again; state 2 refuses and state 1 starts the interaction.
    box.SetState(2);
    me->UseInteractionBox();
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "StartInteraction 30"), 0);
    box.SetState(1);
    me->UseInteractionBox();
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "StartInteraction 30"), 1);
    object->SetInterActionBox(nullptr);
}

TEST_F(PickupFixture, RandomMotionIndexCountsOnlyNamedMotions) {
    EXPECT_EQ(CMyPlayer::PickRandomMotionIndex(nullptr), 0);
    // None of these counts as a motion: not "0", not an empty string, and not a text that merely
    // begins with 0. With nothing to choose from the result is 0.
    const std::array<std::wstring, 4> none = {L"0", L"0a", L"", L"0"};
    EXPECT_EQ(CMyPlayer::PickRandomMotionIndex(&none), 0);
    // The result counts among the named motions and is not a slot number: "Lie" sits in slot 2 but
    // is drawn as 1.
    const std::array<std::wstring, 4> two = {L"Sit", L"0", L"Lie", L"0"};
    std::set<int> seen;
    // With two equally likely results, the chance of missing one of them in 64 draws is 2 in 2^64.
    for (int i = 0; i < 64; ++i) seen.insert(CMyPlayer::PickRandomMotionIndex(&two));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

// A social item in reach is asked for (45, 2) with a use motion drawn from
// the item row's four motion names; in battle pose, or with the item full,
// nothing goes out (a full item says so).
TEST_F(PickupFixture, ASocialItemIsAskedForWithAMotionOfItsRow) {
    struct Case {
        const char* name;
        std::array<const wchar_t*, 4> motions;
        bool battle;
        std::uint8_t maxUsers;
        std::set<int> motionsSent;  // empty: nothing sent
    };
    const Case cases[] = {
        {"two named motions", {L"Sit", L"0", L"Lie", L"0"}, false, 2, {0, 1}},
        {"no named motion", {L"0", L"0", L"0", L"0"}, false, 2, {0}},
        {"battle pose", {L"Sit", L"Lie", L"0", L"0"}, true, 2, {}},
        {"no place left", {L"Sit", L"Lie", L"0", L"0"}, false, 0, {}},
    };
    // Raised at the end of each round, so the cases use objects 900 to 903 and no state kept under
    // one id can reach the next case.
    std::uint32_t id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_SOCIAL_ITEM row{};
        row.key = 3, row.footprint = 80, row.maxUsers = c.maxUsers, row.resourceName = L"Bench", row.modelName = L"Props/Bench.model";
        // These four text fields are where the item's motion names are read from, in this order.
        // "Lie" in the third field is therefore the second named motion and goes out as 1.
        row.idleEffect = c.motions[0], row.idleSound = c.motions[1], row.endEffect = c.motions[2], row.endSound = c.motions[3];
        LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {row});
        STSocialItemInInfo record;
        record.info.objectId = id, record.info.socialItemId = 3;
        record.x = 50;
        CSocialItemObject* item = m_registry->CreateSocialItemObject(record);
        ASSERT_NE(item, nullptr);
        item->SetInfo(record.info);
        me->SetStanceState(c.battle ? 1 : 0);
        me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        // Sent() also returns the requests of the earlier cases, so just the entries from this
        // position on belong to the current one.
        const std::size_t before = Sent(45, 2).size();
        m_journal.clear();
        // Sixteen draws make it unlikely that one of two motions is missed: with even chances, 2
        // in 65536. The target and the ready flag are set again each round so that an earlier
        // request cannot hold back the next.
        for (int i = 0; i < 16; ++i) {
            me->SetDropTarget(id);
            me->SetSocialItemReady(true);  // no request of the group is on its way
            me->UseSocialItem();
        }
        const std::vector<Request> sent = Sent(45, 2);
        std::set<int> seen;
        // The motion index is the last byte of the request's body.
        for (std::size_t i = before; i < sent.size(); ++i) seen.insert(sent[i].frame.body.back());
        EXPECT_EQ(seen, c.motionsSent);
        const bool refused = std::any_of(m_journal.begin(), m_journal.end(),
                                         [](const std::string& line) { return line.find("23004") != std::string::npos; });
        // Battle pose refuses silently; message 23004 belongs to the full item alone. Both cases
        // send nothing, so this check is what tells them apart.
        EXPECT_EQ(refused, c.maxUsers == 0);
        m_registry->DestroySocialItemObject(id++);
    }
}

// A click on a usable social item runs the local player's use request, on
// the item the player has in reach; other pick kinds and an item no longer
// usable ask for nothing.
TEST_F(PickupFixture, ClickingASocialItemAsksToUseTheItemInReach) {
    TB_SOCIAL_ITEM row{};
    row.key = 3, row.footprint = 80, row.maxUsers = 2, row.resourceName = L"Bench", row.modelName = L"Props/Bench.model";
    row.idleEffect = L"Sit";
    LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {row});
    STSocialItemInInfo record;
    record.info.objectId = 900, record.info.socialItemId = 3;
    record.x = 50;
    CSocialItemObject* item = m_registry->CreateSocialItemObject(record);
    ASSERT_NE(item, nullptr);
    item->SetInfo(record.info);
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    // No marker pass runs in this test, so the item in reach is set by hand. The click leads to
    // the player's use method, which works on this stored target.
    me->SetDropTarget(900);
    me->SetSocialItemReady(true);
    const std::size_t before = Sent(45, 2).size();
    // Pick kind 101 is not a click and must be ignored, although the item is usable and the player
    // is ready. Kind 100 is the click.
    item->OnPicked(101);
    EXPECT_EQ(Sent(45, 2).size(), before) << "a pick other than the click";
    item->SetUsable(false);
    item->OnPicked(100);
    EXPECT_EQ(Sent(45, 2).size(), before) << "no longer usable";
    item->SetUsable(true);
    item->OnPicked(100);
    ASSERT_EQ(Sent(45, 2).size(), before + 1);
    m_registry->DestroySocialItemObject(900);
}

TEST_F(PickupFixture, SteppingAwayWalks150BehindTheUsedObject) {
    // A monster serves as the used object, since the step needs just its position and yaw. From x
    // = 100 with yaw 90 the goal lies 150 further along +x, at 250.
    auto* seat = Add<CMonster>("CMonster", 60, {100, 0, 0});
    seat->SetYaw(90.0f);
    me->SetUsedObject(60);
    me->StepAwayFromUsedObject();
    EXPECT_TRUE(me->IsSteppingAway());
    EXPECT_NEAR(me->GetMovePosition().x, 250.0f, 0.01f);
    EXPECT_NEAR(me->GetMovePosition().y, 0.0f, 0.01f);
    // The flag is cleared by hand so that a second step would show by setting it again. The first
    // call has forgotten the used object, so it stays clear.
    me->SetSteppingAway(false);
    me->StepAwayFromUsedObject();  // forgotten: nothing
    EXPECT_FALSE(me->IsSteppingAway());
}

// ---- Interaction gauge ---------------------------------------------------------

TEST_F(PickupFixture, ASkillsCrossHairIsTheRowsKindOrTheOneThePlayersFormGives) {
    TB_SKILL row{};
    row.key = 4070;
    row.phaseAnims[0] = L"Attack";
    row.facingTolerance = 3;  // the row's cross-hair kind
    LoadRows<TB_SKILL>("tb_Skill", {row});
    ASSERT_NE(Hud(), nullptr);
    me->StartSkill(4070, 0);
    EXPECT_EQ(Hud()->GetSkillDisplay().crossHairKind, 3);
    me->EndSkill();
    // The override must win over the row's kind 3 for the same skill, which the value 9 shows. The
    // form is a local of this test, so the player is released from it on the last line.
    CMoverEx::TransformRecord form;
    form.overrideKind = 2;  // the form overrides the skill's kind
    form.overrideValue = 9;
    me->SetTransform(&form, 4070);
    me->StartSkill(4070, 0);
    EXPECT_EQ(Hud()->GetSkillDisplay().crossHairKind, 9);
    me->EndSkill();
    me->SetTransform(nullptr, 0);
}

TEST_F(PickupFixture, TheGaugeShowsTheTimeAndCancelTellsTheServerOnce) {
    me->CancelInteraction(true);  // nothing runs: nothing sent
    ObjectInFront(30);
    me->BeginInteraction(2.0f, 30, false);
    EXPECT_EQ(Hud()->GetCrossHairType(), 4);
    // Two seconds become 2000 milliseconds plus a margin of 100.
    EXPECT_EQ(Hud()->GetProgressCircleTime(), 2100);
    EXPECT_TRUE(Hud()->IsProgressCircleVisible());
    me->CancelInteraction(true);
    // The first cancel resets the event id to 0, and the second finds nothing running. Together
    // with the call at the top of the test, three cancels yield one request.
    me->CancelInteraction(true);
    EXPECT_EQ(me->GetInteractionEventID(), 0u);
    EXPECT_EQ(Hud()->GetCrossHairType(), 0);
    EXPECT_FALSE(Hud()->IsProgressCircleVisible());
    const auto sent = Sent(17, 121);
    ASSERT_EQ(sent.size(), 1u);
    XPacket view = sent[0].frame.View();
    EXPECT_EQ(view.Read<std::uint8_t>(), 1u);
    EXPECT_EQ(view.Read<std::uint32_t>(), 30u);
}

TEST_F(PickupFixture, AVacuumObjectCancelsWithItsOwnRequestAndCompletionClicks) {
    // Type 2 in the row is what turns the cancel into request (37, 2) in place of the usual (17,
    // 121).
    ObjectInFront(30, {50, 0, 0}, 2);
    me->BeginInteraction(1.0f, 30, false);
    me->CancelInteraction(true);
    EXPECT_EQ(Sent(37, 2).size(), 1u);
    // Loads row 20 again with type 0 and puts a second object nearer than the first, 40 against
    // 50, so that the marker pass settles on 31.
    ObjectInFront(31, {40, 0, 0}, 0);
    me->UpdateTargetMarkers(false);
    ASSERT_EQ(me->GetTargetDropObjectID(), 31u);
    me->BeginInteraction(1.0f, 31, false);
    // Completion differs from a cancel: it sends the click with the object's id and also drops the
    // target and its marker.
    me->CompleteInteraction();
    EXPECT_EQ(me->GetTargetDropObjectID(), CPlayer::kNoObject);
    EXPECT_EQ(Markers().count(31), 0u);
    const auto clicks = Sent(17, 119);
    ASSERT_EQ(clicks.size(), 1u);
    XPacket view = clicks[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), 31u);
    EXPECT_EQ(me->GetInteractionEventID(), 0u);
}

// The mover ends its bound event object when a move motion starts: on the
// local player that is the interaction's completion (the click goes out once,
// the gauge goes, the marker of the interaction box goes).
TEST_F(PickupFixture, AMoveStartingDuringTheGaugeCompletesTheInteraction) {
    ObjectInFront(31, {40, 0, 0}, 0);
    me->UpdateTargetMarkers(false);
    ASSERT_EQ(me->GetTargetDropObjectID(), 31u);
    me->BeginInteraction(2.0f, 31, false);
    ASSERT_TRUE(Hud()->IsProgressCircleVisible());
    // All of this is needed for a real move start: the walk motion, the run status and a goal to
    // head for. MoveTick then begins the move and thereby ends the bound event object.
    me->SetMotion(CMyPlayer::MOTION_WALK, true, 1);
    me->SetStatus(CMyPlayer::ST_RUN);
    me->SetMovePosition(0.0f, 500.0f);
    me->MoveTick();
    EXPECT_EQ(me->GetInteractionEventID(), 0u);
    EXPECT_FALSE(Hud()->IsProgressCircleVisible());
    EXPECT_EQ(Hud()->GetCrossHairType(), 0);
    EXPECT_EQ(me->GetTargetDropObjectID(), CPlayer::kNoObject);
    const auto clicks = Sent(17, 119);
    ASSERT_EQ(clicks.size(), 1u);
    XPacket view = clicks[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), 31u);
    me->ClearStatus(CMyPlayer::ST_RUN);
    me->MoveTick();  // nothing bound any more: nothing more sent
    EXPECT_EQ(Sent(17, 119).size(), 1u);
}

TEST_F(PickupFixture, ABeginWithoutTimeOrEventDoesNothing) {
    // Compared with the value from before instead of a fixed one, since the test is about the
    // calls changing nothing. Each call lacks one thing: the first has no time, the second has
    // event id 0, which means no event.
    const int typeBefore = Hud()->GetCrossHairType();
    me->BeginInteraction(0.0f, 30, false);
    me->BeginInteraction(1.0f, 0, false);
    EXPECT_EQ(me->GetInteractionEventID(), 0u);
    EXPECT_EQ(Hud()->GetCrossHairType(), typeBefore);
}

}  // namespace
}  // namespace regtest::my_player_pickup_test
