// The local player's uses of the personal room as the play scene answers
// them: a small room layer with door 0 and flowerpot A built by the scene's
// room set-up, the room manager's plant of pot 1, and what the PickupItem
// key then does: the owner's cultivation window or empty-pot box, the
// visitor's rules on the chat and the quest alarm, the door's request on
// the wire, and nothing at all without a room layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GameObject/CBatchLayer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "LoopbackServer.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "PlayMessagesFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneRoomInteraction.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldFlags.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_MYROOM_GREED.h"
#include "Table/Rows/TB_POLLEN.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Room/CultivationDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace room_interaction_test {
namespace {

constexpr std::uint32_t kGrid = 7;  // the room's grid row, the world's id
// The grid row names this item as its default for kind 6, and the item in turn names furniture row
// 808 + 1000 = 1808, so all three rows must agree for the door to be built.
constexpr std::uint32_t kDoorItem = 808;
constexpr std::uint32_t kAnchorId = 100;
constexpr std::uint32_t kAccount = 70001;
constexpr std::uint32_t kSeedItem = 9100;
// One number serves three rows: the item, its script and the pot's requiredItem. Item 832 has no
// row at all, which is what the missing-row cases count on.
constexpr std::uint32_t kPollenItem = 831;
constexpr std::uint32_t kPollenText = 34100;
// Door and pot stand about 228 units apart. That keeps them out of each other's way: the player is
// 221 units from the door when using the pot, and 201 from the pot when using the door.
const hkvVec3 kDoorAt(0.0f, 120.0f, 0.0f);
const hkvVec3 kPotAt(-90.0f, -90.0f, 0.0f);

// Set-up fills the tables, the globals and the loopback connection but builds no room. A test
// calls EnterRoom itself, after it has loaded any further rows, because the layer is built from
// what the tables hold at that moment. Tests that need no room leave `room` null.
class RoomInteraction : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The world id is a global shared with other tests, so the old value is kept and put back
        // in TearDown.
        savedWorld = g_nCurrentWorldID;
        g_nCurrentWorldID = static_cast<int>(kGrid);
        CMyRoomMgr::GetInstance().Reset();
        CMyRoomMgr::GetInstance().ClearAll();
        TB_MYROOM_FURNITURE door{};
        door.key = kDoorItem + 1000;
        door.modelName = L"Furniture/Door";
        // Kind 6 matches the defaultItemKind6 column of the grid row below.
        door.kind = 6;
        door.openSound = L"0", door.closeSound = L"0", door.collisionMesh = L"0", door.blockerName = L"0";
        door.closedIdle = L"Closed_Idle", door.openAnimation = L"Open", door.openedIdle = L"Opened_Idle", door.closeAnimation = L"Close";
        qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({door});
        TB_ITEM doorItem{};
        doorItem.key = kDoorItem;
        doorItem.furnitureId = kDoorItem + 1000;
        TB_ITEM pollenItem{};
        pollenItem.key = kPollenItem;
        pollenItem.scriptId = kPollenItem;
        qmtest::LoadTableRows<TB_ITEM>({doorItem, pollenItem});
        TB_ITEM_SCRIPT pollenScript{};
        pollenScript.key = kPollenItem;
        // This text, not the item's number, is what the boxes print for item 831.
        pollenScript.markedText = L"Seed Pouch";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({pollenScript});
        TB_MYROOM_GREED grid{};
        grid.key = kGrid;
        grid.gridX = 4, grid.gridY = 4, grid.gridZ = 2;
        grid.defaultItemKind6 = kDoorItem;
        grid.anchorId = kAnchorId;
        qmtest::LoadTableRows<TB_MYROOM_GREED>({grid});
        Pollen(kPollenText, kPollenItem);
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Title"), uitest::TextRow(10, L"OK"),
                                             uitest::TextRow(34006, L"{0} asks for {1}."),
                                             uitest::TextRow(kPollenText, L"The moon pot"),
                                             uitest::TextRow(34025, L"You water the plant."),
                                             uitest::TextRow(34026, L"Enough helpers."),
                                             uitest::TextRow(34027, L"Already tended."),
                                             uitest::TextRow(34028, L"Not yet.")});
        // The body is string row 34006, where {0} becomes the pot's text and {1} the item's: "The
        // moon pot asks for Seed Pouch."
        TB_UI_POPUP popup{};
        popup.key = 34006;
        popup.titleTextId = 1;
        popup.bodyTextId = 34006;
        popup.buttonTextId[0] = 10;
        popup.buttonCount = 1;
        qmtest::LoadTableRows<TB_UI_POPUP>({popup});
        // The grid row refers to this event box through anchorId, so it has to be registered
        // before any test enters the room. It sits at the origin, where EnterRoom also puts the
        // player.
        auto anchor = std::make_unique<VEventBox>(6, kAnchorId, hkvVec3(0, 0, 0), hkvVec3(0, 0, 0));
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(anchor));
        // A failed assertion here makes GoogleTest skip the test body, while TearDown still runs
        // and must cope with a half-finished set-up.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Ownership is decided against this number: a test passes it to SetOwnerAccountId to play
        // the owner, or another number to play a visitor.
        socket().SetAccountNumber(kAccount);
        // Frames and request records are emptied together because Sent() waits for as many frames
        // as there are records. A record left over from connecting would make it wait for a frame
        // that is already gone.
        server.ClearFrames();
        socket().m_SentRequests.clear();
        // Parks the player far from both pot and door, so that nothing is in reach until a test
        // moves the player.
        me().SetPosition(hkvVec3(1000.0f, 1000.0f, 0.0f));
    }
    void TearDown() override {
        if (CultivationDialog_cl* window = Cultivation(); window && window->IsOpen()) window->Close();
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : box->GetOpenBoxIds()) box->RemoveMessageBox(id);
        // One test installs an answers object that lives on its own stack and is gone by now, so
        // the pointer is dropped before the scene is taken down.
        SetMyPlayerInteraction(nullptr);
        room.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        // Removal and freeing are two steps. The raw pointers are cleared in between, so the list
        // never holds an entity that has been freed.
        for (VisBaseEntity_cl* entity : entities) VisGame_cl::RemoveEntity(entity);
        entities.clear();
        VisGame_cl::FreeRemovedEntities();
        CMyRoomMgr::GetInstance().Reset();
        CMyRoomMgr::GetInstance().ClearAll();
        // Plant() builds its growing pot on the clock being invalid, so no test may leave a valid
        // server time behind for the next.
        CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
        CGameServerTimeManager::GetInstance().m_bValid = false;
        // Loading an empty list takes the test's rows out again, since the tables outlive the
        // fixture.
        qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_MYROOM_GREED>({});
        qmtest::LoadTableRows<TB_POLLEN>({});
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        g_nCurrentWorldID = savedWorld;
        PlaySceneServices::Get().roomStep = 0;
        PlayMessagesTest::TearDown();
    }
    static CQMSocket& socket() { return CPacketParser::GetInstance().GetSocket(); }
    // Makes row 1, the one for pot 1, the pollen table's content. Passing a text or item number
    // without a row of its own produces the missing-row cases.
    static void Pollen(std::uint32_t textId, std::uint32_t itemId) {
        TB_POLLEN row{};
        row.key = 1;
        row.nameTextId = textId;
        row.requiredItem = itemId;
        qmtest::LoadTableRows<TB_POLLEN>({row});
    }
    // Gives null while there is no in-game panel, so callers check the result before using it when
    // the panel is in doubt.
    static CultivationDialog_cl* Cultivation() {
        InGamePanel_cl* panel = GetInGamePanel();
        return panel ? panel->GetDialogAs<CultivationDialog_cl>(PlaySceneRoomInteraction::kCultivationWindow)
                     : nullptr;
    }
    // GoogleTest's ASSERT macros return from the function they stand in, so this helper has to
    // return void, and a failure ends the helper but not the calling test. The entity is
    // remembered for removal in TearDown.
    void SceneEntity(const char* key, const hkvVec3& at) {
        VisBaseEntity_cl* entity = VisGame_cl::CreateEntity("VisBaseEntity_cl", at);
        ASSERT_NE(entity, nullptr);
        entity->SetObjectKey(key);
        entities.push_back(entity);
    }
    // The room's scene (door 0, pot A) and the play scene's room set-up,
    // which builds the layer and installs the room's answers.
    void EnterRoom() {
        // Both entities exist before InitMyRoomData runs, so the layer can take them up as door 0
        // and pot 0. The maze globals and roomStep are likewise set ahead of that call, and
        // TearDown sets them back to zero.
        SceneEntity("FrontDoor_A", kDoorAt);
        SceneEntity("Flowerpot_Normal_A", kPotAt);
        g_bInMaze = 1;
        g_nCurrentMazeKind = 6;
        room = std::make_unique<PlayScene>();
        PlaySceneServices::Get().roomStep = 3;
        me().SetPosition(hkvVec3(0, 0, 0));
        room->InitMyRoomData();
        // A missing layer ends only this helper, but the failure is recorded against the test.
        ASSERT_NE(room->GetBatchLayer(), nullptr);
    }
    // The room manager's record of pot 1.
    static MyRoomPollenInfo Plant(int visitors, bool growing, bool tendedByMe = false) {
        // For example, Plant(5, true) has helpers 500 to 504, none of them the local player, while
        // Plant(1, true, true) has the local player as its one helper. With no visitors tendedByMe
        // has no effect, because the loop that reads it never runs.
        MyRoomPollenInfo pot;
        pot.pollenIndex = 1;
        pot.cultivationItemId = kSeedItem;
        // Growing: the first stage runs (progress 0 with no valid clock);
        // otherwise every stage has ended.
        if (growing) pot.stageTimes[1] = 1000, pot.stageTimes[2] = 2000, pot.stageTimes[3] = 3000;
        for (int i = 0; i < visitors; ++i) {
            MyRoomPollenHelper helper;
            helper.helperId = tendedByMe && i == 0 ? playmsgtest::kMe : 500u + static_cast<std::uint32_t>(i);
            pot.helpers.push_back(helper);
        }
        return pot;
    }
    // Walks to pot A and presses the PickupItem key's action.
    int UsePot() {
        // Stands 20 units beside the pot. The markers must be updated before the key acts, since
        // ActionPickup works on the target they chose. Targets count from 0 while pollen ids count
        // from 1, so target 0 here is pot 1 elsewhere.
        me().SetPosition(kPotAt + hkvVec3(20.0f, 0.0f, 0.0f));
        me().UpdateTargetMarkers(false);
        // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that yields a
        // value.
        EXPECT_EQ(me().GetTargetFlowerpot(), 0);
        return me().ActionPickup();
    }
    // Works like UsePot, from 30 units in front of the door. The result is ActionPickup's: 1 when
    // the press was taken up, 0 when there was nothing to use.
    int UseDoor() {
        me().SetPosition(kDoorAt + hkvVec3(0.0f, -30.0f, 0.0f));
        me().UpdateTargetMarkers(false);
        EXPECT_EQ(me().GetTargetDoor(), 0);
        return me().ActionPickup();
    }
    std::vector<qmloop::ReceivedFrame> Sent() {
        // Waits up to 3000 ms for one frame per recorded request. If nothing was requested it
        // waits for zero frames, so a check that nothing was sent rests on the request records as
        // well as on the wire.
        EXPECT_TRUE(server.WaitForFrames(socket().m_SentRequests.size(), 3000));
        std::vector<qmloop::ReceivedFrame> frames = server.GetFrames();
        // Both sides are emptied so that the next call reports only what was sent after this one.
        server.ClearFrames();
        socket().m_SentRequests.clear();
        return frames;
    }
    // Matches any part of a journal line, so callers clear the journal before the step they check,
    // or text from an earlier step would satisfy them.
    static bool JournalHas(const std::string& text) {
        const std::vector<std::string> lines = UiMovie::JournalLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::vector<std::wstring> ChatTexts() {
        std::vector<std::wstring> out;
        for (const auto& line : Lines()) out.push_back(line.text);
        return out;
    }

    qmloop::LoopbackServer server;
    std::unique_ptr<PlayScene> room;
    // Plain pointers to entities the engine created; they are given back through VisGame_cl in
    // TearDown and never deleted here.
    std::vector<VisBaseEntity_cl*> entities;
    int savedWorld = 0;
};

// Compares the addresses of the answers objects before, during and after the scene's life. Going
// back to the first object matters because the scene's own answers read a layer that dies with the
// scene.
TEST_F(RoomInteraction, TheRoomSetUpInstallsTheRoomsAnswersAndTheirLayerGoesWithTheScene) {
    IMyPlayerInteraction& before = MyPlayerInteraction();
    EXPECT_FALSE(before.HasRoomLayer());
    EnterRoom();
    IMyPlayerInteraction& installed = MyPlayerInteraction();
    EXPECT_NE(&installed, &before);
    EXPECT_TRUE(installed.HasRoomLayer());
    EXPECT_EQ(installed.PickDoor(kDoorAt, 80.0f), 0);
    EXPECT_EQ(installed.PickFlowerpot(kPotAt, 100.0f), 0);
    EXPECT_EQ(installed.GetFlowerpotPosition(0), kPotAt);
    room.reset();
    EXPECT_EQ(&MyPlayerInteraction(), &before) << "the scene's answers go with it";
    EXPECT_FALSE(MyPlayerInteraction().HasRoomLayer());
}

// The room's answers keep their list of placed pieces: it is drawn again
// when a piece is placed, moved or removed, and stands as it was otherwise.
TEST_F(RoomInteraction, TheRoomsPieceListFollowsPlacingMovingAndRemoving) {
    constexpr std::uint32_t kStool = 809;
    TB_MYROOM_FURNITURE stool{};
    stool.key = kStool + 1000;
    stool.modelName = L"Furniture/Stool";
    stool.kind = 1;
    stool.width = 1, stool.depth = 1;
    stool.collisionMesh = L"0", stool.blockerName = L"0";
    stool.loopAnimations[0] = L"Sit_Loop";
    // The door's row is copied out first, because the table is then loaded anew and must hold the
    // door as well as the stool when the room is built.
    TB_MYROOM_FURNITURE door = *CTableManager::FindMyroomFurniture(kDoorItem + 1000);
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({door, stool});
    TB_ITEM stoolItem{};
    stoolItem.key = kStool;
    stoolItem.furnitureId = kStool + 1000;
    TB_ITEM doorItem = *CTableManager::FindItem(kDoorItem);
    qmtest::LoadTableRows<TB_ITEM>({doorItem, stoolItem});
    EnterRoom();
    CBatchLayer* layer = room->GetBatchLayer();
    IMyPlayerInteraction& answers = MyPlayerInteraction();
    // The room already has its door and pot at this point, yet the list is empty: it holds placed
    // pieces only.
    EXPECT_TRUE(answers.GetRoomObjects().empty());

    // The test uses cells 0, 5, 10 and 15, so no two one-cell stools ever compete for a place.
    layer->AddOrUpdateObject(0x51, kStool, 0, 0);
    layer->AddOrUpdateObject(0x52, kStool, 5, 0);
    const std::vector<IMyPlayerInteraction::RoomObject>& listed = answers.GetRoomObjects();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].id, 0x51u);
    EXPECT_EQ(listed[0].tableId, kStool);
    EXPECT_EQ(listed[0].motions[0], L"Sit_Loop");
    EXPECT_TRUE(listed[0].validPosition);
    // Taken by value, since the old position is compared with the new one after the piece has
    // moved.
    const hkvVec3 first = layer->FindBatchObject(0x51)->GetPosition();
    EXPECT_EQ(listed[0].position, first);
    EXPECT_EQ(listed[1].position, layer->FindBatchObject(0x52)->GetPosition());
    // Asked again with nothing changed: the same list.
    EXPECT_EQ(&answers.GetRoomObjects(), &listed);
    // The same vector address alone could hide a refill; the same data address shows that the
    // elements were not moved to new storage either.
    EXPECT_EQ(answers.GetRoomObjects().data(), listed.data());

    // Moved by the server to another cell.
    layer->AddObject(0x51, kStool, 10, 0);
    // The count stays at 2: an id that is already placed is moved, not added a second time.
    ASSERT_EQ(answers.GetRoomObjects().size(), 2u);
    EXPECT_EQ(answers.GetRoomObjects()[0].position, layer->FindBatchObject(0x51)->GetPosition());
    EXPECT_NE(answers.GetRoomObjects()[0].position, first);
    // Removed, then a third placed.
    layer->RemoveObject(0x52);
    // With 0x52 gone the list closes up, so 0x51 remains at index 0 and the next piece appears at
    // index 1.
    ASSERT_EQ(answers.GetRoomObjects().size(), 1u);
    EXPECT_EQ(answers.GetRoomObjects()[0].id, 0x51u);
    layer->AddOrUpdateObject(0x53, kStool, 15, 0);
    ASSERT_EQ(answers.GetRoomObjects().size(), 2u);
    EXPECT_EQ(answers.GetRoomObjects()[1].id, 0x53u);
    EXPECT_EQ(answers.GetRoomObjects()[1].position, layer->FindBatchObject(0x53)->GetPosition());
}

// The layer lets the player use a placed piece only from inside the room's
// grid: near a stool but outside the grid nothing is offered; inside, the
// PickupItem key asks for the stool (38, 34).
TEST_F(RoomInteraction, FurnitureIsUsableOnlyFromInsideTheRoomsGrid) {
    constexpr std::uint32_t kStool = 809;
    TB_MYROOM_FURNITURE stool{};
    stool.key = kStool + 1000;
    stool.modelName = L"Furniture/Stool";
    stool.kind = 1;
    stool.width = 1, stool.depth = 1;
    stool.collisionMesh = L"0", stool.blockerName = L"0";
    stool.loopAnimations[0] = L"Sit_Loop";
    TB_MYROOM_FURNITURE door = *CTableManager::FindMyroomFurniture(kDoorItem + 1000);
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({door, stool});
    TB_ITEM stoolItem{};
    stoolItem.key = kStool;
    stoolItem.furnitureId = kStool + 1000;
    TB_ITEM doorItem = *CTableManager::FindItem(kDoorItem);
    qmtest::LoadTableRows<TB_ITEM>({doorItem, stoolItem});
    EnterRoom();
    CBatchLayer* layer = room->GetBatchLayer();
    layer->AddOrUpdateObject(0x51, kStool, 3, 0);  // the low edge's far cell, away from pot A and the door
    const hkvVec3 at = layer->FindBatchObject(0x51)->GetPosition();
    const hkvVec3 low = layer->GetGridMin();
    // These two checks guard the geometry the rest of the test assumes. With the stool less than
    // 40 units from the edge, a player 10 units outside is still less than 58.3 from it, and pot A
    // is too far away to be picked instead.
    ASSERT_LT(at.y - low.y, 40.0f) << "the stool stands at the grid's low edge";
    ASSERT_GT((at - kPotAt).getLength(), 150.0f);

    me().SetPosition(hkvVec3(at.x - 30.0f, low.y - 10.0f, 0.0f));  // just outside, 30 or so from the stool
    me().UpdateTargetMarkers(false);
    EXPECT_EQ(me().GetTargetFurnitureID(), static_cast<std::uint64_t>(CPlayer::kNoObject));
    EXPECT_EQ(me().ActionPickup(), 0);
    // This call also empties the records, so the single frame counted below can only come from the
    // second press.
    EXPECT_TRUE(Sent().empty());

    // 30 units off on both axes, about 42.4 from the stool.
    me().SetPosition(hkvVec3(at.x - 30.0f, at.y + 30.0f, 0.0f));  // inside, by the stool
    me().UpdateTargetMarkers(false);
    EXPECT_EQ(me().GetTargetFurnitureID(), 0x51u);
    EXPECT_EQ(me().ActionPickup(), 1);
    const std::vector<qmloop::ReceivedFrame> frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 38);
    EXPECT_EQ(frames[0].Sub(), 34);
}

// While the room's furniture is edited the room bans gestures: the gesture
// slot asks for nothing; once editing ends the same slot asks for the gesture
// (35, 1).
TEST_F(RoomInteraction, NoGestureWhileTheRoomIsEdited) {
    constexpr std::uint32_t kGesture = 9001;
    TB_GESTURE gesture{};
    gesture.key = kGesture;
    gesture.classNumber = 1;
    gesture.coolTimeMs = 5000;
    qmtest::LoadTableRows<TB_GESTURE>({gesture});
    CMySkillList& skills = CMySkillList::GetInstance();
    // The skill list is a singleton, so the slot's old content is saved here and restored at the
    // end.
    const std::int32_t savedSlot = skills.m_SocialSlots[2];
    skills.m_SocialSlots[2] = static_cast<std::int32_t>(kGesture);
    me().AddOwnedGesture(kGesture);
    EnterRoom();
    room->GetBatchLayer()->SetEditMode(true);
    // The refused try must leave no cooldown behind: the same slot is expected to work straight
    // afterwards, although the gesture row has a cooldown of 5000 ms.
    EXPECT_EQ(me().UseGestureSlot(2), 0);
    EXPECT_TRUE(Sent().empty());
    room->GetBatchLayer()->SetEditMode(false);
    EXPECT_EQ(me().UseGestureSlot(2), 1);
    const std::vector<qmloop::ReceivedFrame> frames = Sent();
    // Only the last frame is checked, which allows other requests to go out before the gesture's.
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().Main(), 35);
    EXPECT_EQ(frames.back().Sub(), 1);
    skills.m_SocialSlots[2] = savedSlot;
    qmtest::LoadTableRows<TB_GESTURE>({});
}

TEST_F(RoomInteraction, TheOwnersPotOpensTheCultivationWindowOrTheEmptyPotBox) {
    EnterRoom();
    CMyRoomMgr::GetInstance().SetOwnerAccountId(kAccount);
    // The cultivation window's part of the container is loaded.
    VScaleformMovieInstance* movie = GetInGamePanel()->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    Scaleform::GFx::Value clip = UiMovie::AddClip(UiMovie::Root(movie), "cultivation");
    // Hands the dialog its clip as the movie would on loading. The clip's name is what the journal
    // line checked below begins with.
    UiMovie::FireExternalInterface(movie, "onLoadCultivation", {clip});
    struct Case {
        const char* name;
        bool planted;
        std::uint32_t pollenText, pollenItem;
        const char* box;  // the box text, null: the window opens
    };
    // Text 34999 and item 832 have no rows, so the box falls back to "Unkwnon" for that part alone
    // and still opens. The spelling is compared letter by letter.
    const std::vector<Case> cases = {
        {"a plant: window 75 on pot 1", true, kPollenText, kPollenItem, nullptr},
        {"empty: box 34006 with the pot's text and item", false, kPollenText, kPollenItem,
         "The moon pot asks for Seed Pouch."},
        {"empty, no text row", false, 34999, kPollenItem, "Unkwnon asks for Seed Pouch."},
        {"empty, no item row", false, kPollenText, 832, "The moon pot asks for Unkwnon."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pollen(c.pollenText, c.pollenItem);
        // Drops the plant of the previous case; without this the empty-pot cases would still find
        // the one from the first case.
        CMyRoomMgr::GetInstance().ClearRoomObjects();
        if (c.planted) CMyRoomMgr::GetInstance().AddPollenInfo(Plant(0, true));
        UiMovie::ClearJournal();
        EXPECT_EQ(UsePot(), 1);
        CultivationDialog_cl* window = Cultivation();
        ASSERT_NE(window, nullptr);
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        if (!c.box) {
            EXPECT_TRUE(window->IsOpen());
            EXPECT_EQ(window->GetPotNumber(), 1);
            EXPECT_TRUE(JournalHas("cultivation.ClearCultivation()"));
            EXPECT_FALSE(box->IsMessageBoxOpen(PlaySceneRoomInteraction::kEmptyPotBox));
            // Each branch closes what it opened, because the next case checks that the other one
            // is not showing.
            window->Close();
        } else {
            EXPECT_FALSE(window->IsOpen());
            EXPECT_TRUE(box->IsMessageBoxOpen(PlaySceneRoomInteraction::kEmptyPotBox));
            EXPECT_TRUE(JournalHas(c.box)) << c.box;
            box->RemoveMessageBox(PlaySceneRoomInteraction::kEmptyPotBox);
        }
    }
    EXPECT_TRUE(Sent().empty());
}

// The owner's empty pot offers the planting: the first button of box 34006
// plants the pot's seed from the inventory (38, 49: the pot's pollen id, the
// seed's bag and slot); without the seed box 34008 says what is missing.
TEST_F(RoomInteraction, TheEmptyPotsBoxPlantsTheSeedFromTheInventory) {
    EnterRoom();
    CMyRoomMgr::GetInstance().SetOwnerAccountId(kAccount);
    TB_ITEM doorItem = *CTableManager::FindItem(kDoorItem);
    TB_ITEM seedRow = *CTableManager::FindItem(kPollenItem);
    seedRow.stackLimit = 1;
    qmtest::LoadTableRows<TB_ITEM>({doorItem, seedRow});
    // Only the opening of box 34008 is checked in this test; its wording is covered by
    // ThePlantingAnswerWithoutTheItemNamesItAndThePot.
    TB_UI_POPUP missing{};
    missing.key = 34008;
    missing.titleTextId = 1;
    missing.bodyTextId = 34008;
    missing.buttonTextId[0] = 10;
    missing.buttonCount = 1;
    TB_UI_POPUP offer = *CTableManager::FindUIPopUp(34006);
    qmtest::LoadTableRows<TB_UI_POPUP>({offer, missing});
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    ASSERT_NE(inventory, nullptr);
    // Bag 2 is opened before the seed is put into slot 5 of it.
    inventory->SetOpenSlots(2, 2, 16);

    EXPECT_EQ(UsePot(), 1);
    ASSERT_TRUE(box->IsMessageBoxOpen(PlaySceneRoomInteraction::kEmptyPotBox));
    // Button 0 is the planting answer. The box is opened anew for the second round by using the
    // pot again.
    EXPECT_TRUE(uitest::AnswerBox(PlaySceneRoomInteraction::kEmptyPotBox, 0));
    EXPECT_TRUE(Sent().empty()) << "no seed in the bag";
    EXPECT_TRUE(box->IsMessageBoxOpen(34008));
    box->RemoveMessageBox(34008);
    STItemInfo seed;
    seed.itemId = kPollenItem;
    seed.serial = 4100;
    seed.count = 1;
    ASSERT_TRUE(inventory->AddItem(2, 5, seed, false));
    EXPECT_EQ(UsePot(), 1);
    ASSERT_TRUE(box->IsMessageBoxOpen(PlaySceneRoomInteraction::kEmptyPotBox));
    EXPECT_TRUE(uitest::AnswerBox(PlaySceneRoomInteraction::kEmptyPotBox, 0));
    const std::vector<qmloop::ReceivedFrame> frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 38);
    EXPECT_EQ(frames[0].Sub(), 49);
    // After the first two body bytes come the fields: 1, 0, 0, 0 is pollen id 1 with its low byte
    // first, 2 is the bag, and 5, 0 is the slot, the same bag and slot AddItem was given above.
    EXPECT_EQ(std::vector<std::uint8_t>(frames[0].body.begin() + 2, frames[0].body.end()),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 2, 5, 0}));
    inventory->ClearBag(2);
}

TEST_F(RoomInteraction, AVisitorTendsAPlantByItsRules) {
    EnterRoom();
    // Owner 70006 against the player's account 70001 makes the player a visitor.
    CMyRoomMgr::GetInstance().SetOwnerAccountId(kAccount + 5);  // another's room
    struct Case {
        const char* name;
        bool planted;
        int visitors;
        bool growing, tended;
        float wateringWait;
        std::vector<std::wstring> chat;
        bool alarm;  // the quest sub-alarm and the tending motion
    };
    // "already tended" has one helper, the player, while "five visitors" has helpers 500 to 504,
    // so the second is refused for the number of helpers and not for the player's own earlier
    // visit. "grown past 100" leaves the stage times unset, which counts as every stage having
    // ended.
    const std::vector<Case> cases = {
        {"no plant", false, 0, true, false, 0.0f, {}, false},
        {"watering wait", true, 0, true, false, 2.0f, {}, false},
        {"grown past 100", true, 0, false, false, 0.0f, {L"Not yet."}, false},
        {"tends it", true, 0, true, false, 0.0f, {}, true},
        {"already tended", true, 1, true, true, 0.0f, {L"Already tended."}, false},
        {"five visitors", true, 5, true, false, 0.0f, {L"Enough helpers."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMyRoomMgr::GetInstance().ClearRoomObjects();
        if (c.planted) CMyRoomMgr::GetInstance().AddPollenInfo(Plant(c.visitors, c.growing, c.tended));
        // The "tends it" case starts the tending motion. If it were still running, the next case
        // would be stopped by the watering wait and not by its own rule.
        me().SetPollenMotion(0, false);
        // Brings about the wait by really starting a motion: 2.0 seconds become a row of 2000 ms,
        // which leaves the player with pollen time still to run. That row takes the place of the
        // pot's own, so the end of the loop loads the usual one again.
        if (c.wateringWait > 0.0f) {
            TB_POLLEN tending{};
            tending.key = 1;
            tending.animationName = L"Watering";
            tending.durationMs = static_cast<std::uint32_t>(c.wateringWait * 1000.0f);
            qmtest::LoadTableRows<TB_POLLEN>({tending});
            me().SetPollenMotion(1, true);
            ASSERT_GT(me().GetPollenTime(), 0.0f);
        }
        chat()->ClearLines();
        UiMovie::ClearJournal();
        // The press counts as used in every case, even when there is no plant or the visit is
        // refused; the difference lies in the chat line and the alarm.
        EXPECT_EQ(UsePot(), 1);
        EXPECT_EQ(ChatTexts(), c.chat);
        EXPECT_EQ(JournalHas("SetQuestSubAlram(L\"You water the plant.\")"), c.alarm);
        // The window and the empty-pot box belong to the owner, so a visitor must see neither, not
        // even at an unplanted pot.
        EXPECT_FALSE(Cultivation()->IsOpen());
        EXPECT_FALSE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(
            PlaySceneRoomInteraction::kEmptyPotBox));
        Pollen(kPollenText, kPollenItem);
    }
}

TEST_F(RoomInteraction, ADoorAtRestSendsItsInverseStateAndAnAnimatingOneNothing) {
    EnterRoom();
    CBatchLayer& layer = *room->GetBatchLayer();
    struct Case {
        const char* name;
        int state;
        bool settle;
        std::vector<std::uint8_t> sent;  // (38, 38) fields, empty: nothing sent
    };
    // The request carries the player, the door and the state asked for.
    const std::uint32_t id = playmsgtest::kMe;
    const std::vector<std::uint8_t> player = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8),
                                              static_cast<std::uint8_t>(id >> 16), static_cast<std::uint8_t>(id >> 24)};
    // For example, fields(0, 1) is the player's id in four bytes, low byte first, followed by door
    // 0 and state 1, open.
    auto fields = [&](std::uint8_t door, std::uint8_t state) {
        std::vector<std::uint8_t> out = player;
        out.push_back(door);
        out.push_back(state);
        return out;
    };
    // The order matters, as each case starts from the door the last one left: closed at rest, then
    // set to open and still moving, then the same opening run to its end, then set to closed and
    // moving again.
    const std::vector<Case> cases = {
        {"closed at rest: open it", 0, true, fields(0, 1)},
        {"opening: nothing", 1, false, {}},
        {"open at rest: close it", 1, true, fields(0, 0)},
        {"closing: nothing", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer.SetDoorState(0, c.state);
        // Two seconds of updates let the animation finish. The unsettled cases skip this so that
        // the key is pressed while the door is still moving.
        if (c.settle) layer.UpdateDoors(2.0f);
        ASSERT_EQ(layer.GetDoorState(0), c.state);
        ASSERT_EQ(layer.GetDoorAnimLength(0) > 0.0f, !c.settle);
        // A moving door is still a valid target and takes the press, hence 1 in all four cases;
        // only the request is held back.
        EXPECT_EQ(UseDoor(), 1);
        const std::vector<qmloop::ReceivedFrame> frames = Sent();
        if (c.sent.empty()) {
            EXPECT_TRUE(frames.empty());
            continue;
        }
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Main(), 38);
        EXPECT_EQ(frames[0].Sub(), 38);
        EXPECT_EQ(std::vector<std::uint8_t>(frames[0].body.begin() + 2, frames[0].body.end()), c.sent);
    }
}

// The owner's planting answer without the pot's item in the inventory: box
// 34008 names the item and the pot (each "Unkwnon" without its row).
TEST_F(RoomInteraction, ThePlantingAnswerWithoutTheItemNamesItAndThePot) {
    std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Title"), uitest::TextRow(10, L"OK"),
                                       uitest::TextRow(34008, L"{0} is needed for {1}."),
                                       uitest::TextRow(kPollenText, L"The moon pot")};
    qmtest::LoadTableRows<TB_UI_STRING>(texts);
    TB_UI_POPUP popup{};
    popup.key = 34008;
    popup.titleTextId = 1;
    popup.bodyTextId = 34008;
    popup.buttonTextId[0] = 10;
    popup.buttonCount = 1;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    struct Case {
        const char* name;
        std::uint32_t pollenText, pollenItem;
        const char* body;
    };
    // The placeholders are the other way round from box 34006: here {0} is the item and {1} the
    // pot.
    const std::vector<Case> cases = {
        {"both rows", kPollenText, kPollenItem, "Seed Pouch is needed for The moon pot."},
        {"no item row", kPollenText, 832, "Unkwnon is needed for The moon pot."},
        {"no text row", 34999, kPollenItem, "Seed Pouch is needed for Unkwnon."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pollen(c.pollenText, c.pollenItem);
        UiMovie::ClearJournal();
        // Called directly with pot 1 and button 0, so neither a room nor an open box is needed to
        // reach the answer.
        me().OnPlantingAnswer(1, 0);
        EXPECT_TRUE(box->IsMessageBoxOpen(34008));
        EXPECT_TRUE(JournalHas(c.body)) << c.body;
        box->RemoveMessageBox(34008);
    }
    UiMovie::ClearJournal();
    me().OnPlantingAnswer(1, 1);
    EXPECT_FALSE(box->IsMessageBoxOpen(34008)) << "another button does nothing";
    EXPECT_TRUE(Sent().empty());
}

// Everything but the layer is in place: both entities, the player as owner and a growing plant.
// Whatever is refused below is therefore refused for want of the layer.
TEST_F(RoomInteraction, WithoutARoomLayerNothingIsOfferedOrUsed) {
    SceneEntity("FrontDoor_A", kDoorAt);
    SceneEntity("Flowerpot_Normal_A", kPotAt);
    CMyRoomMgr::GetInstance().SetOwnerAccountId(kAccount);
    CMyRoomMgr::GetInstance().AddPollenInfo(Plant(0, true));
    PlaySceneRoomInteraction answers([] { return static_cast<CBatchLayer*>(nullptr); });
    SetMyPlayerInteraction(&answers);
    EXPECT_FALSE(answers.HasRoomLayer());
    // No match is -1, since 0 is a valid door or pot.
    EXPECT_EQ(answers.PickDoor(kDoorAt, 80.0f), -1);
    EXPECT_EQ(answers.PickFlowerpot(kPotAt, 100.0f), -1);
    EXPECT_FALSE(answers.FindPlant(1).present);
    EXPECT_FALSE(answers.IsPlayerInOwnRoom(playmsgtest::kMe));
    EXPECT_TRUE(answers.GetRoomObjects().empty());
    // The player stands exactly on each spot, so distance cannot be why nothing is targeted.
    for (const hkvVec3& at : {kPotAt, kDoorAt}) {
        me().SetPosition(at);
        me().UpdateTargetMarkers(false);
        EXPECT_EQ(me().GetTargetFlowerpot(), -1);
        EXPECT_EQ(me().GetTargetDoor(), -1);
        EXPECT_EQ(me().ActionPickup(), 0);
    }
    // The two owner actions are also called directly, past the targeting, and must still open
    // nothing.
    answers.OpenCultivation(1);
    answers.ShowEmptyPotMessage(1);
    EXPECT_FALSE(Cultivation()->IsOpen());
    EXPECT_FALSE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(PlaySceneRoomInteraction::kEmptyPotBox));
    EXPECT_TRUE(Sent().empty());
}

// The local player's per-frame upkeep in the room: walking more than 200
// units away from the flowerpot the cultivation window shows closes the
// window at the player's next pre-think (the engine runs it every frame).
TEST_F(RoomInteraction, WalkingAwayFromThePotClosesItsCultivationWindow) {
    EnterRoom();
    CMyRoomMgr::GetInstance().SetOwnerAccountId(kAccount);
    VScaleformMovieInstance* movie = GetInGamePanel()->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    Scaleform::GFx::Value clip = UiMovie::AddClip(UiMovie::Root(movie), "cultivation");
    UiMovie::FireExternalInterface(movie, "onLoadCultivation", {clip});
    // The plant is needed for UsePot to open the window; an empty pot would bring up the box.
    CMyRoomMgr::GetInstance().AddPollenInfo(Plant(0, true));
    ASSERT_EQ(UsePot(), 1);
    CultivationDialog_cl* window = Cultivation();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpen());
    // Still near the pot (190 units): the window stays.
    me().SetPosition(kPotAt + hkvVec3(190.0f, 0.0f, 0.0f));
    // No engine loop runs in the test, so the pre-think is called by hand after each move.
    me().PreThinkFunction();
    EXPECT_TRUE(window->IsOpen());
    // Past 200 units it closes.
    me().SetPosition(kPotAt + hkvVec3(150.0f, 150.0f, 0.0f));
    me().PreThinkFunction();
    EXPECT_FALSE(window->IsOpen());
}

}  // namespace
}  // namespace room_interaction_test
