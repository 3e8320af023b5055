// The personal room as the player, the server and the placement layer see
// it: the room menu on the in-game panel's movie, the Escape chain, flower
// pot growth on the server's clock, the enter cool time, the load completed
// by whichever of the enter and load answers comes second, furniture uses,
// the kept item add, and the board's boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "LoopbackServer.h"
#include "ScriptedRoom.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CMyRoomNoticeManager.h"
#include "Network/Records/MyRoomBoardRecordLayouts.h"
#include "Network/Records/MyRoomRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PlayMessagesFixture.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "System/CGameServerTimeManager.h"
#include "System/NetworkServicesSetup.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Room/CultivationDialog_cl.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Camera/CLogicCamera_cl.h"
#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "Scene/GameCommonScene.h"
#include "UI/Framework/VScaleformGamePadManager.h"

namespace my_room_messages_test {
namespace {

// SetUp gives the socket kAccount, so a room whose owner field holds it counts as the player's
// own, and one holding kVisitorAccount as somebody else's.
constexpr std::uint32_t kAccount = 70001, kVisitorAccount = 70002;
// No character with this id stands in the scene until a test adds one, which makes a furniture use
// by it an early one.
constexpr std::uint32_t kGuest = 0x00100030;
constexpr std::int64_t kChairSerial = 0x51;

// The placement layer: the calls the answers make, and placed pieces.
class RecordingLayer : public IFurnitureLayer {
public:
    // The pointer is borrowed: the map keeps the piece. A serial that no test placed gives null.
    CBatchObject* FindBatchObject(std::int64_t serial) override {
        auto it = objects.find(serial);
        return it == objects.end() ? nullptr : it->second.get();
    }
    // Item ids stand in for table rows here: below 500 is kind 1, 500 to 899 kind 2, and 900 or
    // more has no furniture. So 401 is a grid piece, 601 a surface and 901 nothing.
    std::uint8_t GetFurnitureKind(std::uint32_t itemId) override { return itemId >= 900 ? kNoFurniture : itemId < 500 ? 1 : 2; }
    bool IsGridKind(std::uint8_t kind) override { return kind == 1; }
    // Only the serial is recorded, so the tests can't tell a wrong item, cell or rotation from a
    // right one here.
    void MoveSelected(std::int64_t serial, std::uint32_t, std::uint8_t, std::uint32_t) override {
        calls.push_back("MoveSelected(" + std::to_string(serial) + ")");
    }
    void CancelHeld() override { calls.push_back("CancelHeld"); }
    void ResetHeldState() override { calls.push_back("ResetHeldState"); }
    void AddObject(std::int64_t serial, std::uint32_t itemId, std::uint32_t, std::uint8_t) override {
        calls.push_back("AddObject(" + std::to_string(serial) + ", " + std::to_string(itemId) + ")");
    }
    void RemoveObject(std::int64_t serial) override { calls.push_back("RemoveObject(" + std::to_string(serial) + ")"); }
    void RestoreDefaultSurfaces() override { calls.push_back("RestoreDefaultSurfaces"); }
    void CollectLayout() override { calls.push_back("CollectLayout"); }
    void ReapplyAll() override { calls.push_back("ReapplyAll"); }
    void SetEditFlag(bool on) override { calls.push_back(on ? "SetEditFlag(true)" : "SetEditFlag(false)"); }
    void SetDoorState(int door, int state) override {
        calls.push_back("SetDoorState(" + std::to_string(door) + ", " + std::to_string(state) + ")");
    }
    // Owns the placed pieces for the length of one test. Tests fill it directly; AddObject and
    // RemoveObject only record their call and leave the map alone.
    std::map<std::int64_t, std::unique_ptr<CBatchObject>> objects;
    std::vector<std::string> calls;
};

// Builds an enter answer whose fields can be told apart in the results: 3 comes back as the room
// id, 12 and 4 as the two board numbers, and Nook as the name. The owner is compared with the
// socket's account to decide whose room it is.
STMyRoomInfo Room(std::uint32_t owner) {
    STMyRoomInfo room;
    room.roomValue = owner;
    room.values16[1] = 3;
    room.value = 7;
    room.setupValue = 1;
    room.setupText = L"Nook";
    room.values[0] = 12;
    room.values[1] = 4;
    // The two toggles are stored in the opposite order to the movie call: a visitor's
    // SetMyRoomMenuBoardInfo ends in "false, true", which is bytes[1] and then bytes[0].
    room.bytes[0] = 1;  // toggle B
    room.bytes[1] = 0;  // toggle A
    return room;
}

class MyRoomMessages : public playmsgtest::PlayMessagesTest {
public:
    // The room manager, notice manager, scene services and tables are shared by all tests of the
    // process, so each test starts by putting them back to a known state before it loads rows and
    // connects.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        rooms.Reset();
        rooms.ClearAll();
        rooms.ClearPendingItemAdd();
        rooms.SetOwnerAccountId(0);
        CMyRoomNoticeManager::GetInstance().InitData();
        PlaySceneServices::Get().roomStep = 0;
        // Every box shares the body text "{0} minutes", so a box given a number shows it in words
        // a test can search for in the journal.
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"{0} minutes"),
                                           uitest::TextRow(10, L"Yes"), uitest::TextRow(11, L"No")};
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            // The key has 16 bits; the largest box id, 49008, still fits below 65535.
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 11;
            row.buttonCount = 2;
            popups.push_back(row);
        }
        // Keeps the rows in ascending key order whatever order kBoxes is written in.
        std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The account must be set before any enter answer arrives, since the own room is
        // recognised by it.
        socket().SetAccountNumber(kAccount);
        // The server's frames and the socket's list of sent requests are emptied together, because
        // Frames waits until the first has as many entries as the second. Emptying only one would
        // leave it waiting for frames that never come, or returning too early.
        server.ClearFrames();
        socket().m_SentRequests.clear();
        // The recorder becomes the active layer for every test; those that need the scene's own
        // layer, or none, replace it in their first lines or midway.
        SetActiveFurnitureLayer(&layer);
    }
    void TearDown() override {
        // The room's windows a test showed are shut (the manager's reset
        // leaves what the windows show).
        if (rooms.IsSettingVisible()) rooms.SetSettingVisible(false);
        // The active layer is a plain pointer to a member of this fixture, so it has to be cleared
        // before the fixture goes, or the next user of it would reach a destroyed object.
        SetActiveFurnitureLayer(nullptr);
        // Runs after every test, although only the cool time test installs the services.
        RemoveNetworkServices();
        qmtest::ResetParserSocket();
        server.Stop();
        for (int id : kBoxes) box->RemoveIfOpen(id);
        rooms.Reset();
        rooms.ClearAll();
        rooms.ClearPendingItemAdd();
        rooms.SetOwnerAccountId(0);
        // Growth and ripeness read this clock, so a time left valid here would change the pots of
        // a later test.
        CGameServerTimeManager::GetInstance().m_bValid = false;
        CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
        PlaySceneServices::Get().roomStep = 0;
        // The load test switches these globals to the room world; other tests expect to start
        // outside it.
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        PlayMessagesTest::TearDown();
    }
    static CQMSocket& socket() { return CPacketParser::GetInstance().GetSocket(); }
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        // All room messages share main command 38, so tests name only the sub command. A record
        // that fails to write ends Send alone: the test is marked failed but carries on with its
        // next line.
        XPacket built(38, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // Gives the panel's movie calls in journal order without their common prefix: "Invoke
    // GameContainer.SetMyroomMenuVisible(true)" becomes "SetMyroomMenuVisible(true)". Calls on
    // other clips are left out. The list grows until the journal is cleared, so a test clears it
    // before the step it wants to look at.
    static std::vector<std::string> PanelCalls() {
        std::vector<std::string> out;
        // The panel's root and its "InGamePanel" value are the movie's root clip.
        const std::string root = "Invoke GameContainer.";
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.rfind(root, 0) == 0) out.push_back(line.substr(root.size()));
        return out;
    }
    std::vector<std::pair<int, int>> Frames() {
        // Frames arrive on the server some time after the send, so this waits for as many as the
        // socket recorded. With nothing recorded there is nothing to wait for, and an empty result
        // means that no request was made.
        EXPECT_TRUE(server.WaitForFrames(socket().m_SentRequests.size(), 3000));
        std::vector<std::pair<int, int>> out;
        // The list holds everything since SetUp, not just what is new since the last call; a
        // second look at it contains the earlier frames again.
        for (const auto& frame : server.GetFrames()) out.emplace_back(frame.Main(), frame.Sub());
        return out;
    }
    // Makes a pot with the four times that bound its three growth stages, in the server clock's
    // units, and without helpers.
    MyRoomPollenInfo Pot(std::uint32_t index, std::int64_t t0, std::int64_t t1, std::int64_t t2, std::int64_t t3) {
        MyRoomPollenInfo pot;
        pot.pollenIndex = index;
        pot.stageTimes[0] = t0, pot.stageTimes[1] = t1, pot.stageTimes[2] = t2, pot.stageTimes[3] = t3;
        return pot;
    }

    // SetUp gives each of these ids a popup row and TearDown closes each one. An id a test wants
    // to see opened must be listed here.
    static constexpr int kBoxes[] = {22001, 22013, 22015, 29093, 29094, 29098, 29110, 34007, 49008};
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    RecordingLayer layer;
    InGamePanel_cl* panel = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    qmloop::LoopbackServer server;
};

TEST_F(MyRoomMessages, TheOwnRoomEnablesItsButtonsAndAVisitorSeesTheToggles) {
    struct Case {
        const char* name;
        std::uint32_t owner;
        bool mine;
        std::string boardInfo;
    };
    // The owner's board call carries only the two numbers; a visitor's has a leading true and the
    // two toggles behind them.
    const std::vector<Case> cases = {
        {"own room", kAccount, true, "SetMyRoomMenuBoardInfo(false, 12, 4)"},
        {"a visitor", kVisitorAccount, false, "SetMyRoomMenuBoardInfo(true, 12, 4, false, true)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the second case would enter from inside the first room and could pass
        // on what that room left behind.
        rooms.Reset();
        UiMovie::ClearJournal();
        Send(17, Room(c.owner));
        EXPECT_TRUE(rooms.IsInRoom());
        EXPECT_EQ(rooms.IsMyRoom(), c.mine);
        const std::string on = c.mine ? "true" : "false";
        // The whole list is compared, so an added, missing or reordered movie call fails the test.
        // The room HUD call has to come last, after the menu is filled.
        const std::vector<std::string> calls = PanelCalls();
        const std::vector<std::string> expected = {"SetMyRoomMenuBtnEnable(0, " + on + ")",
                                                   "SetMyRoomMenuBtnEnable(1, " + on + ")",
                                                   "SetMyRoomMenuBtnEnable(2, " + on + ")",
                                                   "SetMyroomMenuVisible(true)",
                                                   "SetMyroomArrangeVisible(false)",
                                                   "SetMyroomSettingVisible(false)",
                                                   "SetMyroomKeyVisible(false)",
                                                   "SetMyroomMenuName(L\"Nook\")",
                                                   c.boardInfo,
                                                   "ShowMyRoomHudUI(0, false)"};
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(rooms.GetRoomName(), L"Nook");
        // The id comes from values16[1] of the enter answer, not from the owner's account.
        EXPECT_EQ(me().GetMyRoomId(), 3);
    }
    // Leaving hides the menu and the room HUD.
    UiMovie::ClearJournal();
    // Sub command 37 is the leave answer. Only the first and last movie calls are pinned, so the
    // ones between may change freely.
    Send(37, STValueBody<std::uint32_t>{1});
    EXPECT_FALSE(rooms.IsInRoom());
    const std::vector<std::string> calls = PanelCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "SetMyroomMenuVisible(false)");
    EXPECT_EQ(calls.back(), "ShowMyRoomHudUI(0, true)");
}

TEST_F(MyRoomMessages, EscapeClosesTheSettingThenEndsPlacementThenAsksToEndArranging) {
    // Sets up three things for Escape to undo at once: the setting window, the placement mode and
    // the arrange mode. Each press must take exactly one of them, in that order.
    Send(17, Room(kAccount));
    rooms.SetSettingVisible(true);
    rooms.SetMode(true);
    rooms.SetArrangeMode(true);
    rooms.SetSettingVisible(true);  // arranging hid it; shown again
    ASSERT_TRUE(rooms.IsSettingVisible());
    EXPECT_TRUE(rooms.OnEscapeKey());
    EXPECT_FALSE(rooms.IsSettingVisible());
    // The first press closed the window only; placement goes on until the second.
    EXPECT_TRUE(rooms.IsPlacementMode());
    EXPECT_TRUE(rooms.OnEscapeKey());
    EXPECT_FALSE(rooms.IsPlacementMode());
    EXPECT_TRUE(rooms.IsArrangeMode());
    EXPECT_FALSE(box->IsMessageBoxOpen(CMyRoomMgr::kArrangeEndBox));
    // The third press does not end the arranging itself. It opens the question box, and arrange
    // mode lasts until the box is answered.
    EXPECT_TRUE(rooms.OnEscapeKey());
    EXPECT_TRUE(box->IsMessageBoxOpen(CMyRoomMgr::kArrangeEndBox));
    // Its first button ends the arranging here; with no room layer built
    // there is no layout and nothing goes to the server.
    SetActiveFurnitureLayer(nullptr);
    EXPECT_TRUE(uitest::AnswerBox(CMyRoomMgr::kArrangeEndBox, 0));
    EXPECT_FALSE(rooms.IsArrangeMode());
    EXPECT_TRUE(Frames().empty());
    // With nothing left to close, the key is reported as not handled, so that others may use it.
    EXPECT_FALSE(rooms.OnEscapeKey());
    // Enter confirms the setting window only while its movie shows it.
    EXPECT_FALSE(rooms.OnEnterKey());
}

TEST_F(MyRoomMessages, GrowthFollowsTheStagesOnTheServerClock) {
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    struct Case {
        const char* name;
        bool known;
        std::int64_t now;
        float growth;
    };
    // Each stage adds 100, by the share of it that has passed. With times 1000, 1100, 1200 and
    // 1300, the clock at 1025 gives 25, and 1150 gives 100 for the first stage plus 50 for half
    // the second. Past the last time the value is 400, not 300, so a finished pot stands apart
    // from one about to finish.
    const std::vector<Case> cases = {
        {"before T1", true, 1000, 0.0f},     {"a quarter to T1", true, 1025, 25.0f},
        {"mid T1-T2", true, 1150, 150.0f},   {"after T3", true, 1500, 400.0f},
        {"no server time", false, 1150, 0.0f},
    };
    rooms.AddPollenInfo(Pot(4, 1000, 1100, 1200, 1300));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case sets 1150 too, which would give 150; an invalid clock must win over
        // whatever time it still holds.
        clock.m_bValid = c.known;
        clock.m_i64ServerTime = c.now;
        EXPECT_FLOAT_EQ(rooms.GetObjectRemainTime(4), c.growth);
    }
    EXPECT_FLOAT_EQ(rooms.GetObjectRemainTime(99), 0.0f);  // no such pot
    // A stage of no length counts as complete rather than dividing by zero.
    rooms.AddPollenInfo(Pot(5, 1000, 1000, 1200, 1300));
    clock.m_bValid = true;
    clock.m_i64ServerTime = 999;
    // The clock stands one before the start of the pot, yet the empty first stage already counts
    // in full.
    EXPECT_FLOAT_EQ(rooms.GetObjectRemainTime(5), 100.0f);
    // The same index replaces the pot and its helpers.
    MyRoomPollenInfo helped = Pot(4, 1, 2, 3, 4);
    // 55 is the account HasObjectHelper looks for; the pot's own times don't matter to that check.
    helped.helpers.push_back({{0, 0}, 0, 55, L"Mio"});
    rooms.AddPollenInfo(helped);
    EXPECT_TRUE(rooms.HasObjectHelper(4, 55));
    rooms.AddPollenInfo(Pot(4, 1, 2, 3, 4));
    EXPECT_FALSE(rooms.HasObjectHelper(4, 55));
    // Index 4 was added three times and 5 once, so there are two pots, at positions 0 and 1. A
    // third would mean that replacing had appended.
    EXPECT_EQ(rooms.GetRoomObjectAt(2), nullptr);
}

TEST_F(MyRoomMessages, TheEnterRequestWaitsAMinuteOrThreeSecondsAfterARefusal) {
    qmtest::ScopedManualTimer timer;
    InstallNetworkServices();
    timer.Set(100.0f);
    // Sent at 100 s, this starts the one minute wait, which would run to 160 s.
    EXPECT_TRUE(socket().send_eSUB_CMD_MYROOM_ENTER_REQ(kAccount, 0));
    EXPECT_EQ(PlaySceneServices::Get().roomStep, 1);
    timer.Set(159.0f);
    EXPECT_FALSE(socket().send_eSUB_CMD_MYROOM_ENTER_REQ(kAccount, 0));
    // The refusal of the entry: a new request 3 s later.
    rooms.SetEnterCoolTime(false);
    timer.Set(161.0f);
    EXPECT_FALSE(socket().send_eSUB_CMD_MYROOM_ENTER_REQ(kAccount, 0));
    timer.Set(162.5f);
    EXPECT_TRUE(socket().send_eSUB_CMD_MYROOM_ENTER_REQ(kAccount, 0));
    // Four attempts but two frames: a refused request never reaches the server.
    EXPECT_EQ(Frames(), (std::vector<std::pair<int, int>>{{38, 17}, {38, 17}}));
}

TEST_F(MyRoomMessages, EnterAndLoadCompleteTheLoadInEitherOrder) {
    // Two rooms one after the other, in the room world: each build takes
    // its own pieces and doors, and nothing of them stays for the next.
    g_bInMaze = 1;
    g_nCurrentMazeKind = 6;
    // With the recorder out of the way, the pieces and doors go to the layer the scene builds
    // itself.
    SetActiveFurnitureLayer(nullptr);
    for (bool loadFirst : {false, true}) {
        SCOPED_TRACE(loadFirst ? "load first" : "enter first");
        // Step 1 is what a sent enter request leaves behind. The first answer, whichever it is,
        // moves it to 2 and the second to 3.
        PlaySceneServices::Get().roomStep = 1;
        // This box stands for the wait: it must outlast the first answer and be closed by the
        // second.
        box->ShowMessageBox(22015, 22015, nullptr);
        ASSERT_EQ(box->GetCurrentBoxId(), 22015);
        STFurnitureList items;
        items.furniture = {STFurniture{kChairSerial, 401, 0, 0}};
        // Only the first pass gets door states, so the check at the end of the second pass also
        // shows that no door was carried over.
        if (!loadFirst) {
            STDoorStates doors;
            doors.states = {1};
            Send(39, doors);
        }
        if (loadFirst)
            Send(1, items);
        else
            Send(17, Room(kAccount));
        EXPECT_EQ(PlaySceneServices::Get().roomStep, 2);
        EXPECT_TRUE(box->IsMessageBoxOpen(22015));
        if (loadFirst)
            Send(17, Room(kAccount));
        else
            Send(1, items);
        EXPECT_EQ(PlaySceneServices::Get().roomStep, 3);
        EXPECT_FALSE(box->IsMessageBoxOpen(22015));
        ASSERT_NE(scene.GetBatchLayer(), nullptr);
        // Both lists are emptied by the build; entries left in them would be built into the next
        // room as well.
        EXPECT_TRUE(me().GetRoomObjects().empty());
        EXPECT_TRUE(me().GetRoomDoorStates().empty());
    }
}

TEST_F(MyRoomMessages, AFurnitureUseByAnAbsentCharacterWaitsUntilItAppears) {
    TB_MYROOM_FURNITURE chair{};
    chair.key = 401;
    // The row has to be in the table before the piece is made, because the piece's row is looked
    // up there by key.
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({chair});
    layer.objects[kChairSerial] = std::make_unique<CBatchObject>();
    layer.objects[kChairSerial]->SetFurnitureRow(CTableManager::FindMyroomFurniture(401));
    STFurnitureUse use;
    use.userId = kGuest;
    use.serial = kChairSerial;
    Send(34, use);
    // The user isn't in the scene, so the use is kept with the own player until the character
    // appears.
    ASSERT_EQ(me().GetRoomItemUsers().size(), 1u);
    CPlayer* guest = AddPlayer(kGuest, L"Guest", hkvVec3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(guest, nullptr);
    // Seats the newcomer from the kept entry and takes the entry out, so it can't be applied
    // twice.
    EXPECT_TRUE(me().UsePendingFurniture(*guest, layer));
    EXPECT_TRUE(me().GetRoomItemUsers().empty());
    EXPECT_EQ(guest->GetFurnitureObjectID(), kChairSerial);
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({});
}

TEST_F(MyRoomMessages, TheKeptItemAddGoesOnceAfterTheDeleteAndASerialOfZeroIsDropped) {
    // An add that has to wait for a delete is kept in the manager; the delete answer is what sends
    // it.
    rooms.SetPendingItemAdd(STFurniture{0x77, 402, 1, 2});
    Send(33, STValueBody<std::int64_t>{0x66});
    // The same delete answer again finds nothing kept, so there is still one add request, while
    // the layer cleans up both times. 0x66 appears as 102 in the recorded calls.
    Send(33, STValueBody<std::int64_t>{0x66});
    EXPECT_EQ(Frames(), (std::vector<std::pair<int, int>>{{38, 32}}));
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"RemoveObject(102)", "CancelHeld", "ResetHeldState",
                                                     "RestoreDefaultSurfaces", "RemoveObject(102)", "CancelHeld",
                                                     "ResetHeldState", "RestoreDefaultSurfaces"}));
    // An item without a serial can't be placed. The kept entry is thrown away without a request:
    // the frame count stays at 1 and the entry reads as empty.
    rooms.SetPendingItemAdd(STFurniture{0, 402, 1, 2});
    Send(33, STValueBody<std::int64_t>{0x66});
    EXPECT_EQ(Frames().size(), 1u);
    EXPECT_EQ(rooms.GetPendingItemAdd().itemId, 0u);
    // Placed items: grid kinds move the held piece, surfaces are added, no row nothing.
    layer.calls.clear();
    // The answer for 401, a grid kind, moves the held piece and then lets go of it. 601 is added
    // as a surface under serial 0x11, which is 17. 901 has no furniture and causes no call.
    Send(32, STFurniture{0x10, 401, 0, 0});
    Send(32, STFurniture{0x11, 601, 0, 0});
    Send(32, STFurniture{0x12, 901, 0, 0});
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"MoveSelected(16)", "CancelHeld", "ResetHeldState",
                                                     "AddObject(17, 601)"}));
}

TEST_F(MyRoomMessages, TheBoardAnswersShowTheirBoxes) {
    struct Case {
        const char* name;
        std::uint8_t sub;
        std::uint32_t result;
        std::uint32_t seconds;
        int box;
        const wchar_t* text;
    };
    // A wait is shown in whole minutes and never as 0: 59 s gives 1, and 150 s gives 2. Result 0
    // of a reward opens 29098, while 29110 opens the box of that same number.
    const std::vector<Case> cases = {
        {"write wait of 59 s", 66, 58244, 59, 29093, L"1 minutes"},
        {"write wait of 150 s", 66, 58244, 150, 29093, L"2 minutes"},
        {"write refused", 66, 58245, 0, 29094, nullptr},
        {"reward 0", 72, 0, 0, 29098, nullptr},
        {"reward 29110", 72, 29110, 0, 29110, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes of the case before must be shut, since the check below wants one open box and no
        // other.
        for (int id : kBoxes) box->RemoveIfOpen(id);
        UiMovie::ClearJournal();
        if (c.sub == 66) {
            STRoomBoardWriteResult answer;
            answer.values[0] = c.result;
            answer.values[1] = c.seconds;
            Send(66, answer);
        } else {
            Send(72, STOneU32{c.result});
        }
        // Runs over every known box, so an answer that opens a second one fails as well.
        for (int id : kBoxes) EXPECT_EQ(box->IsMessageBoxOpen(id), id == c.box) << id;
        if (c.text) {
            bool shown = false;
            for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
                if (line.find("OpenMessageBox(") != std::string::npos &&
                    line.find(std::string(c.text, c.text + std::wcslen(c.text))) != std::string::npos)
                    shown = true;
            EXPECT_TRUE(shown);
        }
    }
}

TEST_F(MyRoomMessages, APlantingInAnotherRoomIsStoredWithoutABox) {
    STPollenInfo pollen;
    // values[0] is the pot's index, under which FindRoomObject later finds it.
    pollen.values[0] = 8;
    pollen.times[1] = 50;
    Send(17, Room(kVisitorAccount));
    Send(49, pollen);
    EXPECT_NE(rooms.FindRoomObject(8), nullptr);
    EXPECT_FALSE(box->IsMessageBoxOpen(34007));
    // The same message in the own room also opens box 34007, so the box depends on whose room the
    // player stands in.
    Send(17, Room(kAccount));
    pollen.values[0] = 9;
    Send(49, pollen);
    EXPECT_TRUE(box->IsMessageBoxOpen(34007));
    // The own pots: one ripe before the server's now.
    CGameServerTimeManager::GetInstance().m_bValid = true;
    CGameServerTimeManager::GetInstance().m_i64ServerTime = 100;
    STMyRoomIndex index;
    index.room = Room(kAccount);
    index.pollens = {pollen};
    index.pollens[0].times[1] = 0;  // no stage time: never ripe
    // The second entry keeps time 50, which lies before the clock's 100, so it alone is ripe. Pot
    // 8 has the same time but belongs to the other player's room and is not counted.
    index.pollens.push_back(pollen);
    index.pollens[1].values[0] = 10;
    Send(18, index);
    EXPECT_EQ(rooms.CountRipeMyPollen(), 1);
    EXPECT_TRUE(rooms.HasRoom());
}

// The loopback server's room (--myroom): its index and both orders of its
// enter answers, as the play scene takes them.
TEST_F(MyRoomMessages, TheScriptedRoomLoadsInEitherOrderWithItsRipePot) {
    for (bool loadFirst : {false, true}) {
        SCOPED_TRACE(loadFirst ? "load first" : "enter first");
        qmloop::ScriptedRoom::Script setup;
        setup.accountNumber = kAccount;
        setup.loadFirst = loadFirst;
        qmloop::ScriptedRoom scripted(server, setup);
        CGameServerTimeManager::GetInstance().m_bValid = true;
        // The clock takes the script's own time, against which its pot is ripe.
        CGameServerTimeManager::GetInstance().m_i64ServerTime = static_cast<std::int64_t>(setup.serverTime);
        // The server's frame as the client's own frames carry its fields.
        const auto deliver = [this](qmloop::Bytes sent) {
            ASSERT_GT(sent.size(), XPacket::kHeaderSize + 2);
            ASSERT_TRUE(XPacket::UnscrambleFrame(sent.data(), sent.size()));
            const std::uint8_t main = sent[XPacket::kHeaderSize], sub = sent[XPacket::kHeaderSize + 1];
            // The header and the two command bytes are cut off and the fields framed anew under
            // the same commands.
            const nettest::Bytes frame = nettest::FrameWithFields(
                nettest::Bytes(sent.begin() + XPacket::kHeaderSize + 2, sent.end()), main, sub);
            XPacket view{std::span<const std::uint8_t>(frame)};
            const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
            ASSERT_NE(handler, nullptr);
            (scene.*handler)(view);
        };
        deliver(scripted.IndexFrame());
        EXPECT_TRUE(rooms.HasRoom());
        EXPECT_EQ(rooms.CountRipeMyPollen(), 1);
        // No enter request is sent here, so the step and the waiting box it would leave are set by
        // hand.
        PlaySceneServices::Get().roomStep = 1;
        box->ShowMessageBox(22015, 22015, nullptr);
        const std::vector<qmloop::Bytes> frames = scripted.EnterFrames();
        ASSERT_EQ(frames.size(), 2u);
        deliver(frames[0]);
        EXPECT_EQ(PlaySceneServices::Get().roomStep, 2);
        deliver(frames[1]);
        EXPECT_EQ(PlaySceneServices::Get().roomStep, 3);
        EXPECT_FALSE(box->IsMessageBoxOpen(22015));
        EXPECT_TRUE(rooms.IsMyRoom());
    }
}

TEST_F(MyRoomMessages, ABodyThatDoesNotReadChangesNothing) {
    XPacket cut(38, 17);
    // The owner alone is far shorter than an enter answer. The read fails, so the handler logs one
    // line and the player does not count as being in a room.
    cut.Write<std::uint32_t>(kAccount);
    Deliver(cut);
    EXPECT_FALSE(rooms.IsInRoom());
    EXPECT_EQ(LogCount("receive_eSUB_CMD_MYROOM_ENTER_REQ : unreadable body"), 1);
}

// The room menu's edit button and the box that ends the arranging speak to
// the server through the play scene, only while its placement layer is
// there (another layer answering as the active one does not count); the
// room enters and leaves its arrange mode either way.
TEST_F(MyRoomMessages, TheEditStartAndEndGoOutOnlyWithThePlaySceneLayer) {
    // Registers a play scene with the scene manager and shuts the manager down when the test ends,
    // also when an ASSERT leaves early. The member is initialised before the constructor's body
    // runs, so AddScene gets a finished scene.
    struct ScopedPlayScene {
        ScopedPlayScene() { SceneManager::GetInstance().AddScene("PlayScene", scene); }
        ~ScopedPlayScene() { SceneManager::GetInstance().DeInit(); }
        PlayScene* scene = new PlayScene();
    } registered;
    PlayScene* play = registered.scene;
    rooms.SetRoomSetting(1, L"Den");
    // One full round: the edit button starts the arranging, Escape asks, and the box's first
    // button ends it. It runs once without the scene's layer and once with it, and the modes must
    // change the same way both times.
    const auto arrangeAndEnd = [&] {
        rooms.OnMenuButton(1);
        EXPECT_TRUE(rooms.IsArrangeMode());
        EXPECT_TRUE(rooms.OnEscapeKey());
        EXPECT_TRUE(uitest::AnswerBox(CMyRoomMgr::kArrangeEndBox, 0));
        EXPECT_FALSE(rooms.IsArrangeMode());
    };
    arrangeAndEnd();
    EXPECT_TRUE(Frames().empty()) << "no placement layer: no request";
    // The recorder is the active layer in the first round, yet it is neither called nor taken as a
    // reason to send.
    EXPECT_TRUE(layer.calls.empty());
    play->SetUpRoomLayer();
    ASSERT_NE(play->GetBatchLayer(), nullptr);
    arrangeAndEnd();
    EXPECT_EQ(Frames(), (std::vector<std::pair<int, int>>{{38, 5}, {38, 6}}));
    // Guards the index below, since the second frame must exist before its body is read.
    ASSERT_EQ(server.GetFrames().size(), 2u);
    const qmloop::Bytes end = server.GetFrames()[1].body;
    // The two command bytes are skipped; what is left of the end request is two zero bytes, as no
    // piece changed place.
    EXPECT_EQ(std::vector<std::uint8_t>(end.begin() + 2, end.end()), (std::vector<std::uint8_t>{0, 0}))
        << "nothing moved";
}

// Door 255 of the own character is the server's door flag, not a room door;
// the room menu's leave button asks only while the flag is set.
TEST_F(MyRoomMessages, TheOwnDoorFlagLetsTheLeaveButtonAsk) {
    // The flag starts at 0, so the leave button does nothing yet.
    rooms.OnMenuButton(3);
    EXPECT_FALSE(box->IsMessageBoxOpen(CMyRoomMgr::kLeaveRoomBox));
    // Door number 255 goes to the player's flag and leaves the layer untouched, where door 2
    // further down reaches SetDoorState.
    Send(38, STIdTwoBytes{playmsgtest::kMe, 255, 1});
    EXPECT_EQ(me().GetRoomDoorFlag(), 1);
    EXPECT_TRUE(layer.calls.empty()) << "no room door changes";
    rooms.OnMenuButton(3);
    EXPECT_TRUE(box->IsMessageBoxOpen(CMyRoomMgr::kLeaveRoomBox));
    EXPECT_TRUE(uitest::AnswerBox(CMyRoomMgr::kLeaveRoomBox, 0));
    EXPECT_EQ(Frames(), (std::vector<std::pair<int, int>>{{38, 19}}));
    // Another door of the same character is a room door.
    Send(38, STIdTwoBytes{playmsgtest::kMe, 2, 1});
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"SetDoorState(2, 1)"}));
    // A state of 0 takes the flag back, so the message works in both directions.
    Send(38, STIdTwoBytes{playmsgtest::kMe, 255, 0});
    EXPECT_EQ(me().GetRoomDoorFlag(), 0);
}

// The own character sits down behind a fade; until the fade turns it is in
// transition and not yet seated.
TEST_F(MyRoomMessages, TheOwnFurnitureUseIsInTransitionUntilTheFadeTurns) {
    TB_MYROOM_FURNITURE chair{};
    chair.key = 401;
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({chair});
    layer.objects[kChairSerial] = std::make_unique<CBatchObject>();
    layer.objects[kChairSerial]->SetFurnitureRow(CTableManager::FindMyroomFurniture(401));
    // The fade is a modifier of the main camera, so a camera that has it must exist before the use
    // arrives.
    g_spMainCamera = new CLogicCamera_cl();
    if (!g_spMainCamera->GetModifier(GameCommonScene::kFadeModifierType)) g_spMainCamera->CreateModifiers();
    STFurnitureUse use;
    use.userId = playmsgtest::kMe;
    use.serial = kChairSerial;
    Send(34, use);
    EXPECT_TRUE(me().IsFurnitureTransition());
    // -1 means no furniture. The serial is set only when the fade turns, so code that asks in
    // between must look at the transition flag.
    EXPECT_EQ(me().GetFurnitureObjectID(), -1);
    scene.WarpFunction(0.6f);  // past the fade's midpoint
    EXPECT_FALSE(me().IsFurnitureTransition());
    EXPECT_EQ(me().GetFurnitureObjectID(), kChairSerial);
    // The global camera is given up here, so a later test doesn't start with this one's fade.
    g_spMainCamera = nullptr;
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({});
}

// Seated, the own windows show the furniture's item mode: the panel's mode
// 26, the bag's slots and the equipment's slot modes redrawn, the equipment
// window set up once by opening and closing it; standing up puts mode 0.
TEST_F(MyRoomMessages, TheOwnFurnitureUseSetsTheWindowsItemMode) {
    TB_MYROOM_FURNITURE chair{};
    chair.key = 401;
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({chair});
    layer.objects[kChairSerial] = std::make_unique<CBatchObject>();
    layer.objects[kChairSerial]->SetFurnitureRow(CTableManager::FindMyroomFurniture(401));
    g_spMainCamera = new CLogicCamera_cl();
    if (!g_spMainCamera->GetModifier(GameCommonScene::kFadeModifierType)) g_spMainCamera->CreateModifiers();
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    ASSERT_TRUE(inventory && equipment);
    // The equipment window's movie, as the panel's load gives it.
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    if (!movie) movie = UiMovie::CreateMovie(panel->GetMovieFileName());
    ASSERT_NE(movie, nullptr);
    const char* root = equipment->GetRootValueName();
    ASSERT_NE(root, nullptr);
    // The window's root value is bound only if it is missing, so a panel that already loaded its
    // movie keeps its own clip.
    if (!equipment->FindMovieValue(root))
        ScaleformListener_cl::BindMovieValue(equipment, root, UiMovie::AddClip(UiMovie::Root(movie), root));
    // The window must not be set up yet, or the later check couldn't show that sitting down did
    // it.
    ASSERT_FALSE(equipment->GetState() & eDialogState_Initialized);
    const auto slotModeCalls = [] {
        int n = 0;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find("RefreshSlotModes") != std::string::npos) ++n;
        return n;
    };
    UiMovie::ClearJournal();
    // The request counter isn't reset with the journal, so the checks compare against the count
    // taken here.
    const int refreshes = inventory->GetRefreshRequestCount();
    STFurnitureUse use;
    use.userId = playmsgtest::kMe;
    use.serial = kChairSerial;
    Send(34, use);
    // The windows change along with the seat at the turn of the fade, so the fade has to be run
    // past its middle first.
    scene.WarpFunction(0.6f);
    ASSERT_EQ(me().GetFurnitureObjectID(), kChairSerial);
    EXPECT_EQ(panel->GetItemActionMode(), 26);
    EXPECT_EQ(inventory->GetRefreshRequestCount(), refreshes + 1);
    EXPECT_TRUE(equipment->GetState() & eDialogState_Initialized) << "opened once to set it up";
    // The window was opened only to set it up and must not stay on the screen.
    EXPECT_FALSE(equipment->IsOpen());
    EXPECT_EQ(slotModeCalls(), 1);

    STFurnitureRelease release;
    release.userId = playmsgtest::kMe;
    release.serial = kChairSerial;
    Send(35, release);
    // Standing up goes through the same fade, so the serial and the windows change only after this
    // call.
    scene.WarpFunction(0.6f);
    ASSERT_EQ(me().GetFurnitureObjectID(), -1);
    EXPECT_EQ(panel->GetItemActionMode(), 0);
    EXPECT_EQ(inventory->GetRefreshRequestCount(), refreshes + 2);
    // The journal was not cleared in between: one redraw came from sitting down and one from
    // standing up.
    EXPECT_EQ(slotModeCalls(), 2);
    g_spMainCamera = nullptr;
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({});
}

// Leaving the room stands a seated player up before the HUD returns.
TEST_F(MyRoomMessages, LeavingTheRoomReleasesTheFurnitureInUse) {
    TB_MYROOM_FURNITURE chair{};
    chair.key = 401;
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({chair});
    layer.objects[kChairSerial] = std::make_unique<CBatchObject>();
    layer.objects[kChairSerial]->SetFurnitureRow(CTableManager::FindMyroomFurniture(401));
    Send(17, Room(kAccount));
    // Seats the player at once, without the server's message and the fade, so that leaving is all
    // the test has to drive.
    me().UseFurniture(&layer, static_cast<std::uint32_t>(kChairSerial), 0, 0, 0);
    ASSERT_EQ(me().GetFurnitureObjectID(), kChairSerial);
    UiMovie::ClearJournal();
    rooms.OnLeaveMyRoom();
    // The seat must be given up by leaving itself; no release message arrives in this test.
    EXPECT_EQ(me().GetFurnitureObjectID(), -1);
    EXPECT_FALSE(rooms.IsInRoom());
    const std::vector<std::string> calls = PanelCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "ShowMyRoomHudUI(0, true)");
    qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({});
}

// With the cursor shown, opening the setting window hands it the pad and
// puts the cursor on its focused button; in game mode the cursor stays.
TEST_F(MyRoomMessages, TheSettingWindowTakesThePadFocusInCursorMode) {
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    pad.Clear();
    // A panel of 400 by 200 whose one button lies at (100, 50) and measures 40 by 20, so the
    // button's centre is at (120, 60).
    pad.AddPanel(CMyRoomMgr::kSettingPadPanel, 0.0f, 0.0f, 400.0f, 200.0f, -1, -1);
    pad.AddButton(CMyRoomMgr::kSettingPadPanel, 0, 0, 100.0f, 50.0f, 40.0f, 20.0f);
    // A 1920 x 1080 screen.
    const bool started = !Vision::Video::IsInitialized();
    Vision::Video::SetVideoMode(1920, 1080);
    if (started) Vision::NoteEngineStarted("Quillmarch");
    auto& mouse = VInputManagerPC::GetMouse();
    mouse.SetPosition(5.0f, 5.0f);
    COptionManager& options = COptionManager::GetInstance();
    // The options are shared with the other tests, so the old value is put back at the end.
    const int savedPad = options.m_Control.useGamePad;
    // UseGamePad 1 (no pad in use): the pad takes nothing in either mode.
    options.m_Control.useGamePad = 1;
    for (bool cursor : {false, true}) {
        SCOPED_TRACE(cursor ? "no pad, cursor mode" : "no pad, game mode");
        if (panel->IsUIMode() != cursor) panel->ToggleCursorMode(cursor);
        mouse.SetPosition(5.0f, 5.0f);  // game mode puts it in the middle
        // Hidden first, so that showing it is a real opening and the focus code runs in every
        // pass.
        rooms.SetSettingVisible(false);
        // The pass before may have made a panel active; with none active, any focus seen below
        // comes from this opening.
        pad.SetActivePanel("");
        rooms.SetSettingVisible(true);
        EXPECT_EQ(pad.GetActivePanel(), "");
        EXPECT_FLOAT_EQ(mouse.GetX(), 5.0f);
    }
    // With 0 the pad is in use, and now the mode decides: the window takes the focus only while
    // the cursor is shown.
    options.m_Control.useGamePad = 0;
    for (bool cursor : {false, true}) {
        SCOPED_TRACE(cursor ? "cursor mode" : "game mode");
        if (panel->IsUIMode() != cursor) panel->ToggleCursorMode(cursor);
        mouse.SetPosition(5.0f, 5.0f);  // game mode puts it in the middle
        rooms.SetSettingVisible(false);
        pad.SetActivePanel("");
        rooms.SetSettingVisible(true);
        if (!cursor) {
            EXPECT_EQ(pad.GetActivePanel(), "");
            EXPECT_FLOAT_EQ(mouse.GetX(), 5.0f);
            continue;
        }
        EXPECT_EQ(pad.GetActivePanel(), CMyRoomMgr::kSettingPadPanel);
        // Centred: (760, 440); the button's centre (120, 60) inside.
        EXPECT_FLOAT_EQ(mouse.GetX(), 880.0f);
        EXPECT_FLOAT_EQ(mouse.GetY(), 500.0f);
    }
    options.m_Control.useGamePad = savedPad;
    pad.Clear();
    if (started) Vision::NoteEngineEnded();
}

}  // namespace
}  // namespace my_room_messages_test
