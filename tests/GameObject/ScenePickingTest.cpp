// The game scene's picking: what the mouse-over highlights and marks as
// picked (NPCs, players, shops) by distance and state, and what a click on
// an interactive object sends.
#include <algorithm>
#include <utility>

#include "Combat/InterActionManager.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GamePlugin/VEventObject.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "RegistryFixture.h"
#include "Scene/GameCommonScene.h"
#include "Scene/WorldFlags.h"
#include "System/General.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"
#include "Table/Rows/TB_NPC.h"

namespace regtest::scene_picking_test {
namespace {

// The local player's id, which also marks a shop stand as the own one when the stand carries it.
constexpr std::uint32_t kMe = 7;
constexpr std::uint32_t kNpcRow = 500;
constexpr std::uint32_t kSwitchRow = 501;
constexpr std::uint32_t kSilentRow = 502;

// The scene with the object under the cursor set by the test.
class PickScene : public GameCommonScene {
public:
    PickScene() : GameCommonScene("PickScene") {}
    // Not owned. Null stands for a cursor with nothing under it.
    VTypedObject* hover = nullptr;
    using GameCommonScene::_GatherPlayersAtMyPlayer;

protected:
    // Takes the place of the real search under the cursor, so the tests need no camera or mouse
    // position. The rest of the picking runs as in the game scene.
    VTypedObject* TracePickObject() override { return hover; }
};

class ScenePicking : public RegistryTest {
protected:
    // The table must be loaded before AddNpc looks up a row in it, and the local player must exist
    // before the first picking frame.
    void SetUp() override {
        RegistryTest::SetUp();
        TB_NPC talk{};
        talk.key = kNpcRow;
        talk.npcKind = 0;   // row type: talk
        talk.talkId = 9;   // talk entry
        // The other two rows are copies of the talking one with one change each, kind 1 or no talk
        // entry, so a different result can be put down to that field.
        TB_NPC interactive = talk;
        interactive.key = kSwitchRow;
        interactive.npcKind = 1;
        TB_NPC silent = talk;
        silent.key = kSilentRow;
        silent.talkId = 0;
        LoadRows<TB_NPC>("tb_NPC", {talk, interactive, silent});
        me = AddMyPlayer(kMe);
        g_bInMaze = 0;
    }
    void TearDown() override {
        // The maze flag is a global that one of the tests sets, so it is cleared on the way out as
        // well as on the way in.
        g_bInMaze = 0;
        RegistryTest::TearDown();
    }
    // NPCs are placed on the x axis, so their x is also their distance from a local player at the
    // origin.
    CNpc* AddNpc(std::uint32_t id, std::uint32_t row, float distance) {
        auto* npc = Add<CNpc>("CNpc", id, hkvVec3(distance, 0.0f, 0.0f));
        npc->SetNpcRow(CTableManager::FindNpc(row));
        return npc;
    }
    // One frame of mouse-over with the object under the cursor.
    void Hover(VTypedObject* object) {
        // The object must be in place before the update, because the update asks TracePickObject
        // for it.
        scene.hover = object;
        scene.UpdatePicking();
    }

    PickScene scene;
    CMyPlayer* me = nullptr;
};

TEST_F(ScenePicking, NpcsArePickedByDistanceRowAndState) {
    struct Case {
        const char* name;
        std::uint32_t row;
        float distance;
        int motionClass;
        std::uint16_t noPick;
        bool switchNpc;
        bool picked;
    };
    // The distances 299 and 301 lie on both sides of the reach of 300. The last two cases use the
    // same row and distance and differ in the switch flag, so the interactive type alone does not
    // make an NPC pickable.
    const Case cases[] = {
        {"a talking NPC 299 away", kNpcRow, 299.0f, 0, 0, false, true},
        {"a talking NPC 301 away", kNpcRow, 301.0f, 0, 0, false, false},
        {"a busy NPC (motion class 3)", kNpcRow, 100.0f, 3, 0, false, false},
        {"while the player may not pick", kNpcRow, 100.0f, 0, 1, false, false},
        {"an NPC without a talk entry", kSilentRow, 100.0f, 0, 0, false, false},
        {"an interactive NPC", kSwitchRow, 100.0f, 0, 0, true, true},
        {"a row of the interactive type that is no switch", kSwitchRow, 100.0f, 0, 0, false, false},
    };
    std::uint32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the pick of the case before. A picked object is kept by later frames, and that
        // must not reach into the next case.
        Hover(nullptr);
        // Earlier NPCs stay in the registry, so each case takes a new id. They do not disturb the
        // result, since the hovered object is named directly.
        CNpc* npc = AddNpc(++id, c.row, c.distance);
        npc->SetMotionClass(static_cast<short>(c.motionClass));
        npc->SetSwitchEnable(c.switchNpc);
        me->SetNoPickState(c.noPick);
        Hover(npc);
        // Compares two truth values: where no pick is expected, this checks that the picked id is
        // not this NPC's.
        EXPECT_EQ(scene.GetPickedId() == static_cast<int>(id), c.picked);
        EXPECT_EQ(scene.GetPickedKind(), c.picked ? GameCommonScene::ePick_Npc : GameCommonScene::ePick_None);
        EXPECT_EQ(npc->IsPickHighlighted(), c.picked);
        // The local player holds the opposite of the pick: 1 while nothing is picked and 0 while
        // something is.
        EXPECT_EQ(me->GetNothingPicked(), c.picked ? 0u : 1u);
        // The local player is shared by the cases, so its state is put back before the next one.
        me->SetNoPickState(0);
    }
}

TEST_F(ScenePicking, APickedNpcStaysPickedWithinReachAndIsDroppedBeyond) {
    CNpc* npc = AddNpc(100, kNpcRow, 250.0f);
    Hover(npc);
    ASSERT_EQ(scene.GetPickedId(), 100);
    // The limit itself still counts: 300 keeps the pick, and 301 below drops it although the NPC
    // is still under the cursor.
    npc->SetPosition(hkvVec3(300.0f, 0.0f, 0.0f));
    Hover(npc);
    EXPECT_EQ(scene.GetPickedId(), 100) << "300 is still within reach";
    EXPECT_TRUE(npc->IsPickHighlighted());
    npc->SetPosition(hkvVec3(301.0f, 0.0f, 0.0f));
    Hover(npc);
    EXPECT_EQ(scene.GetPickedId(), -1);
    EXPECT_FALSE(npc->IsPickHighlighted());
}

TEST_F(ScenePicking, NothingUnderTheCursorDropsThePickAndItsHighlight) {
    CNpc* npc = AddNpc(100, kNpcRow, 50.0f);
    Hover(npc);
    ASSERT_TRUE(npc->IsPickHighlighted());
    // Losing the object must clear the id, the kind, the NPC's highlight and the local player's
    // mark together. A highlight left on would show a pick that no longer exists.
    Hover(nullptr);
    EXPECT_EQ(scene.GetPickedId(), -1);
    EXPECT_EQ(scene.GetPickedKind(), GameCommonScene::ePick_None);
    EXPECT_FALSE(npc->IsPickHighlighted());
    EXPECT_EQ(me->GetNothingPicked(), 1u);
}

TEST_F(ScenePicking, PlayersArePickedWhereInteractionIsAllowed) {
    struct Case {
        const char* name;
        float distance;
        bool inMaze;
        std::int64_t furniture;
        bool picked;
    };
    // A furniture id of -1 means that the player is not seated. Apart from the far player, the
    // cases share the distance of 200, so the maze or the furniture is what refuses the pick.
    const Case cases[] = {
        {"a player 200 away in a town", 200.0f, false, -1, true},
        {"a player 301 away", 301.0f, false, -1, false},
        {"a player in a battle maze", 200.0f, true, -1, false},
        {"a player seated on furniture", 200.0f, false, 55, false},
    };
    std::uint32_t id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hover(nullptr);
        g_bInMaze = c.inMaze ? 1 : 0;
        // The kind is 3 in the town case too, where the player is picked, so the kind without the
        // maze flag does not block picking.
        g_nCurrentMazeKind = 3;
        auto* player = Add<CPlayer>("CPlayer", ++id, hkvVec3(c.distance, 0.0f, 0.0f));
        player->SetFurnitureObjectID(c.furniture);
        Hover(player);
        EXPECT_EQ(scene.GetPickedKind(), c.picked ? GameCommonScene::ePick_Player : GameCommonScene::ePick_None);
        EXPECT_EQ(player->IsPickHighlighted(), c.picked);
    }
}

TEST_F(ScenePicking, ShopsAreHighlightedWithinReachExceptTheOwnStand) {
    auto* shop = Add<CPersonalShopObject>("CPersonalShopObject", 300, hkvVec3(120.0f, 0.0f, 0.0f));
    Hover(shop);
    EXPECT_EQ(scene.GetPickedKind(), GameCommonScene::ePick_ShopOrWeapon);
    EXPECT_TRUE(shop->GetHighlightStatus());
    // The stand is already picked when it moves to 400, so this checks that an existing highlight
    // is taken away and not merely withheld.
    shop->SetPosition(hkvVec3(400.0f, 0.0f, 0.0f));
    Hover(shop);
    EXPECT_FALSE(shop->GetHighlightStatus()) << "the picked stand loses its highlight beyond reach";

    // The stand has the local player's id, which makes it the own one. It is created with Make
    // instead of Add and is removed by hand at the end. At 50 it is well within reach, so distance
    // is not what refuses it.
    auto* own = Make<CPersonalShopObject>("CPersonalShopObject", kMe, hkvVec3(50.0f, 0.0f, 0.0f));
    // Lets go of the first stand, so the empty kind below cannot be confused with its pick.
    Hover(nullptr);
    Hover(own);
    EXPECT_FALSE(own->GetHighlightStatus());
    EXPECT_EQ(scene.GetPickedKind(), GameCommonScene::ePick_None);
    VisGame_cl::RemoveEntity(own);
}

TEST_F(ScenePicking, AWarpsZoneGathersTheOtherPlayersAtTheLocalPlayer) {
    // Far from the (5, 5) where the others stand, so being gathered is clearly different from
    // staying.
    me->SetPosition(hkvVec3(1000.0f, 2000.0f, 0.0f));
    auto* seated = Add<CPlayer>("CPlayer", 20, hkvVec3(5.0f, 5.0f, 0.0f));
    // Seated and hidden at the start, so the gathering has to free the player from the furniture
    // and show it again as well as move it.
    seated->SetFurnitureObjectID(31);
    seated->SetVisible(false);
    auto* preview = Add<CPlayer>("CPlayer", 21, hkvVec3(5.0f, 5.0f, 0.0f));
    preview->SetPreviewModel(true);
    scene._GatherPlayersAtMyPlayer();
    // The move may wait until ground is found, so a player with a pending target counts as
    // gathered just like one already standing there.
    EXPECT_TRUE(seated->HasLocationTarget() || seated->GetPosition() == me->GetPosition());
    EXPECT_EQ(seated->GetLocationTarget(), me->GetPosition()) << "placed at the local player once ground is found";
    EXPECT_EQ(seated->GetFurnitureObjectID(), -1) << "the warp left the furniture";
    EXPECT_TRUE(seated->IsVisible());
    EXPECT_FALSE(preview->HasLocationTarget()) << "window previews stay";
}

class InteractionClick : public ScenePicking {
protected:
    void SetUp() override {
        ScenePicking::SetUp();
        // The manager is a singleton shared by all tests. The list of sent requests is emptied
        // last, so nothing sent during the setup is counted.
        InterActionManager::GetInstance().Init();
        sent().clear();
    }
    void TearDown() override {
        // The manager is shut down before the base TearDown, as it was given objects that belong
        // to the registry. The test client flag is global and goes back to 0 too.
        InterActionManager::GetInstance().DeInit();
        CGeneral::GetInstance().m_iTestClient = 0;
        ScenePicking::TearDown();
    }
    using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;
    // A reference to the socket's own list, so clearing it here clears what the socket recorded.
    // Each entry is a main and a sub command.
    static Sent& sent() { return CPacketParser::GetInstance().GetSocket().m_SentRequests; }
    // An interactive object on box 900 of a row of the kind and time.
    CInteractiveObject* AddObject(std::uint8_t kind, std::uint32_t timeMs, std::int16_t runLimit = 0) {
        // The number 77 ties three things together: this row, the object's interaction id and the
        // box. All three must agree for the object to find its settings.
        TB_INTERACTION_OBJECT row{};
        row.key = 77;
        row.type = kind;
        row.runLimit = runLimit;
        row.timeMs = timeMs;
        row.motionByte = 1;
        LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {row});
        auto* object = Add<CInteractiveObject>("CInteractiveObject", 400);
        object->SetInteractionId(77);
        // The object gets a plain pointer while the fixture owns the box. A further call frees the
        // earlier box, so the earlier object must be gone by then.
        m_box = std::make_unique<VInterActionBox>(900, hkvVec3(), hkvVec3(), 77);
        object->SetInterActionBox(m_box.get());
        InterActionManager::GetInstance().AddObject(object, InterActionManager::KIND_INTERACTIVE);
        return object;
    }
    int Count(int main, int sub) const {
        const std::pair<std::uint8_t, std::uint8_t> key(static_cast<std::uint8_t>(main), static_cast<std::uint8_t>(sub));
        return static_cast<int>(std::count(sent().begin(), sent().end(), key));
    }
    void Click(VTypedObject* pressOn, VTypedObject* releaseOn) {
        // A click is a press followed by a release. Passing the two objects separately lets a test
        // let go over something else.
        scene.SetPickedObject(pressOn, true, 100);
        scene.SetPickedObject(releaseOn, false, 100);
    }
    std::unique_ptr<VInterActionBox> m_box;
};

TEST_F(InteractionClick, APressAndReleaseOnTheSameObjectClicksOnce) {
    CInteractiveObject* object = AddObject(0, 0);
    Click(object, object);
    EXPECT_EQ(Count(17, 119), 1);
    auto* other = Add<CNpc>("CNpc", 401);
    // The sent list is not cleared in between, so the count staying at 1 means that neither mixed
    // click, in either order, added a request.
    Click(object, other);
    Click(other, object);
    EXPECT_EQ(Count(17, 119), 1) << "press and release on different objects do nothing";
}

TEST_F(InteractionClick, TheObjectsKindAndTimeChooseTheRequest) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::uint32_t timeMs;
        int testClient;
        std::pair<int, int> request;
        float eventTime;
    };
    // For kind 0 the time decides: 1500 ms asks for 17/121 and 0 ms for 17/119. Kind 2 asks for
    // 37/1, except in the test client, where nothing is sent and the local player gets an event
    // instead. The pair 0/0 stands for no request.
    const Case cases[] = {
        {"a collected object", 2, 3000, 0, {37, 1}, 0.0f},
        {"a collected object in the test client", 2, 3000, 1, {0, 0}, 3.0f},
        {"a timed interaction", 0, 1500, 0, {17, 121}, 1.5f},
        {"an instant interaction", 0, 0, 0, {17, 119}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGeneral::GetInstance().m_iTestClient = c.testClient;
        sent().clear();
        // Clears the event object left by the case before, so a 900 found later was set by this
        // click.
        me->SetEventObject(0.0f, 0, false);
        CInteractiveObject* object = AddObject(c.kind, c.timeMs);
        Click(object, object);
        if (c.request.first != 0)
            EXPECT_EQ(Count(c.request.first, c.request.second), 1);
        else
            EXPECT_TRUE(sent().empty());
        // The local player remembers the id of the box, 900, and not that of the object, 400.
        if (c.eventTime > 0.0f) EXPECT_EQ(me->GetEventObjectID(), 900u);
        // Removing all entities takes the local player as well, so a new one is created and the
        // pointer renewed. The manager is reset for the same reason: its objects from this case
        // are gone.
        m_registry->RemoveAllEntity();
        me = AddMyPlayer(kMe);
        InterActionManager::GetInstance().Reset();
    }
}

TEST_F(InteractionClick, AnObjectOutOfRunsIsNotClickedAndAPlayerBlockedMayNotClick) {
    // The row allows two runs, and a current count of 0 is refused, so the count tells how many
    // are left and not how many were made.
    CInteractiveObject* object = AddObject(0, 0, 2);
    m_box->SetCurrentRunCount(0);
    Click(object, object);
    EXPECT_EQ(Count(17, 119), 0) << "refused: the box of a refused click opens instead";
    // One run is available again, so the refusal that follows comes from the player's status bit
    // and not from the object.
    m_box->SetCurrentRunCount(1);
    me->SetStatus(0x1u);
    scene.SetPickedObject(object, true, 100);
    EXPECT_FALSE(scene.SetPickedObject(object, false, 100));
    EXPECT_EQ(Count(17, 119), 0);
}

}  // namespace
}  // namespace regtest::scene_picking_test
