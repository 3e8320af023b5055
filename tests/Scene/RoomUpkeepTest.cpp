// The local player's per-frame upkeep in its personal room: walking more
// than 200 units away from the flowerpot the cultivation window shows
// closes the window, at the player's next pre-think (which the engine runs
// every frame before its think pass).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_MYROOM_GREED.h"
#include "Table/Rows/TB_POLLEN.h"
#include "UI/Dialog/Room/CultivationDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace room_upkeep_test {
namespace {

constexpr std::uint32_t kGrid = 7;  // the room's grid row, the world's id
constexpr std::uint32_t kDoorItem = 808;
constexpr std::uint32_t kAnchorId = 100;
constexpr std::uint32_t kAccount = 70001;
constexpr std::uint32_t kSeedItem = 9100;
constexpr std::uint32_t kPollenItem = 831;
constexpr std::uint32_t kPollenText = 34100;
// The room's grid anchor sits at the origin. The door is 120 units from it and the pot about 127,
// so a player at the origin starts within 200 units of both.
const hkvVec3 kDoorAt(0.0f, 120.0f, 0.0f);
const hkvVec3 kPotAt(-90.0f, -90.0f, 0.0f);

// Fixture for one player in one room. SetUp loads the tables, the anchor and a loopback connection
// but builds no scene; a test calls EnterRoom first, then UsePot or UseDoor. Much of the state is
// global or held in singletons, so whatever a test or helper changes there has to be put back in
// TearDown.
class RoomUpkeep : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // Saved before the overwrite so that TearDown can restore it. The world id must equal the
        // key of the grid row loaded below.
        savedWorld = g_nCurrentWorldID;
        g_nCurrentWorldID = static_cast<int>(kGrid);
        CMyRoomMgr::GetInstance().Reset();
        CMyRoomMgr::GetInstance().ClearAll();
        TB_MYROOM_FURNITURE door{};
        // The door is reached through three rows: grid row 7 names item 808 as its default for
        // kind 6, item 808 has furnitureId 1808, and this row has key 1808 and kind 6. Changing
        // one of these numbers alone breaks the chain.
        door.key = kDoorItem + 1000;
        door.modelName = L"Furniture/Door";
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
        // The popup takes its texts from the string rows above: 1 for the title, 34006 for the
        // body with its two placeholders, and 10 for the single button.
        TB_UI_POPUP popup{};
        popup.key = 34006;
        popup.titleTextId = 1;
        popup.bodyTextId = 34006;
        popup.buttonTextId[0] = 10;
        popup.buttonCount = 1;
        qmtest::LoadTableRows<TB_UI_POPUP>({popup});
        // The id must match grid.anchorId. Ownership passes to the scene manager, so TearDown
        // clears it there.
        auto anchor = std::make_unique<VEventBox>(6, kAnchorId, hkvVec3(0, 0, 0), hkvVec3(0, 0, 0));
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(anchor));
        // The server has to be listening before the socket connects. A failed assertion leaves
        // SetUp at once, so the steps below it do not run.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        socket().SetAccountNumber(kAccount);
        // Frames and recorded requests are cleared together, because Sent() waits for as many
        // frames as there are recorded requests; traffic from connecting would upset that count.
        server.ClearFrames();
        socket().m_SentRequests.clear();
        // Parks the player over 1500 units from the pot, well out of reach, until EnterRoom moves
        // it.
        me().SetPosition(hkvVec3(1000.0f, 1000.0f, 0.0f));
    }
    void TearDown() override {
        if (CultivationDialog_cl* window = Cultivation(); window && window->IsOpen()) window->Close();
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : box->GetOpenBoxIds()) box->RemoveMessageBox(id);
        // The interaction is detached before the scene is destroyed, so the player is not left
        // pointing at something the scene installed.
        SetMyPlayerInteraction(nullptr);
        room.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        // The scene goes first and its entities after it. RemoveEntity is followed by
        // FreeRemovedEntities, and the vector is emptied so that no stale pointers stay in it.
        for (VisBaseEntity_cl* entity : entities) VisGame_cl::RemoveEntity(entity);
        entities.clear();
        VisGame_cl::FreeRemovedEntities();
        CMyRoomMgr::GetInstance().Reset();
        CMyRoomMgr::GetInstance().ClearAll();
        // Plant() counts on there being no valid clock for its growing stage, so a time set by one
        // test must not reach the next.
        CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
        CGameServerTimeManager::GetInstance().m_bValid = false;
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
    // Loads a single row with key 1, the same index Plant() gives its pot.
    static void Pollen(std::uint32_t textId, std::uint32_t itemId) {
        TB_POLLEN row{};
        row.key = 1;
        row.nameTextId = textId;
        row.requiredItem = itemId;
        qmtest::LoadTableRows<TB_POLLEN>({row});
    }
    // Gives null when there is no in-game panel, so callers check the result before using it.
    static CultivationDialog_cl* Cultivation() {
        InGamePanel_cl* panel = GetInGamePanel();
        return panel ? panel->GetDialogAs<CultivationDialog_cl>(PlaySceneRoomInteraction::kCultivationWindow)
                     : nullptr;
    }
    // Returns void because ASSERT_NE needs it. The assertion leaves only this helper, not its
    // caller. Each entity is recorded so that TearDown can remove it.
    void SceneEntity(const char* key, const hkvVec3& at) {
        VisBaseEntity_cl* entity = VisGame_cl::CreateEntity("VisBaseEntity_cl", at);
        ASSERT_NE(entity, nullptr);
        entity->SetObjectKey(key);
        entities.push_back(entity);
    }
    // The room's scene (door 0, pot A) and the play scene's room set-up,
    // which builds the layer and installs the room's answers.
    void EnterRoom() {
        SceneEntity("FrontDoor_A", kDoorAt);
        SceneEntity("Flowerpot_Normal_A", kPotAt);
        g_bInMaze = 1;
        g_nCurrentMazeKind = 6;
        room = std::make_unique<PlayScene>();
        // The entities, the maze flags, this step and the player's position are all in place
        // before InitMyRoomData runs.
        PlaySceneServices::Get().roomStep = 3;
        me().SetPosition(hkvVec3(0, 0, 0));
        room->InitMyRoomData();
        ASSERT_NE(room->GetBatchLayer(), nullptr);
    }
    // The room manager's record of pot 1.
    static MyRoomPollenInfo Plant(int visitors, bool growing, bool tendedByMe = false) {
        MyRoomPollenInfo pot;
        pot.pollenIndex = 1;
        pot.cultivationItemId = kSeedItem;
        // Growing: the first stage runs (progress 0 with no valid clock);
        // otherwise every stage has ended.
        if (growing) pot.stageTimes[1] = 1000, pot.stageTimes[2] = 2000, pot.stageTimes[3] = 3000;
        // Helpers get ids 500, 501 and so on; tendedByMe replaces only the first. Three visitors
        // with the flag set give kMe, 501, 502, while zero visitors give no helpers, whatever the
        // flag says.
        for (int i = 0; i < visitors; ++i) {
            MyRoomPollenHelper helper;
            helper.helperId = tendedByMe && i == 0 ? playmsgtest::kMe : 500u + static_cast<std::uint32_t>(i);
            pot.helpers.push_back(helper);
        }
        return pot;
    }
    // Walks to pot A and presses the PickupItem key's action.
    int UsePot() {
        me().SetPosition(kPotAt + hkvVec3(20.0f, 0.0f, 0.0f));
        // The target is refreshed after the move, since ActionPickup is meant to act on the pot
        // now in reach. EXPECT_EQ is used because this function returns a value, which ASSERT_EQ
        // does not allow.
        me().UpdateTargetMarkers(false);
        EXPECT_EQ(me().GetTargetFlowerpot(), 0);
        return me().ActionPickup();
    }
    int UseDoor() {
        // Stands 30 units from the door, at (0, 90, 0).
        me().SetPosition(kDoorAt + hkvVec3(0.0f, -30.0f, 0.0f));
        me().UpdateTargetMarkers(false);
        EXPECT_EQ(me().GetTargetDoor(), 0);
        return me().ActionPickup();
    }
    std::vector<qmloop::ReceivedFrame> Sent() {
        // Waits for one frame per recorded request, then clears both lists, so each call returns
        // only what was sent since the last one.
        EXPECT_TRUE(server.WaitForFrames(socket().m_SentRequests.size(), 3000));
        std::vector<qmloop::ReceivedFrame> frames = server.GetFrames();
        server.ClearFrames();
        socket().m_SentRequests.clear();
        return frames;
    }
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
    // Non-owning pointers; the engine frees the entities.
    std::vector<VisBaseEntity_cl*> entities;
    int savedWorld = 0;
};

TEST_F(RoomUpkeep, WalkingAwayFromThePotClosesItsCultivationWindow) {
    EnterRoom();
    // The owner is the account the socket was given in SetUp, which makes this the player's own
    // room.
    CMyRoomMgr::GetInstance().SetOwnerAccountId(kAccount);
    VScaleformMovieInstance* movie = GetInGamePanel()->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    Scaleform::GFx::Value clip = UiMovie::AddClip(UiMovie::Root(movie), "cultivation");
    // The load callback is fired by hand to hand over the clip before the pot is used.
    UiMovie::FireExternalInterface(movie, "onLoadCultivation", {clip});
    CMyRoomMgr::GetInstance().AddPollenInfo(Plant(0, true));
    ASSERT_EQ(UsePot(), 1);
    CultivationDialog_cl* window = Cultivation();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpen());
    // Still near the pot (190 units): the window stays.
    me().SetPosition(kPotAt + hkvVec3(190.0f, 0.0f, 0.0f));
    // Pre-think is called directly because no engine loop runs here.
    me().PreThinkFunction();
    EXPECT_TRUE(window->IsOpen());
    // Past 200 units it closes.
    me().SetPosition(kPotAt + hkvVec3(150.0f, 150.0f, 0.0f));
    // The offset of 150 on both axes is about 212 units in a straight line, though neither axis
    // alone passes 200. The test would therefore fail if the distance were checked per axis.
    me().PreThinkFunction();
    EXPECT_FALSE(window->IsOpen());
}

}  // namespace
}  // namespace room_upkeep_test
