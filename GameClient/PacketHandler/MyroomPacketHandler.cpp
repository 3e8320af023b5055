// The play scene's handlers of the personal room (main 38): the room's load,
// entry, settings and edit mode, its furniture and who uses it, doors, the
// flower pots, and the room board's posts, favourites and ranks. The room's
// state is CMyRoomMgr's and CMyRoomNoticeManager's; the placement layer is
// the active furniture layer (none while no room is built). Each handler
// reads its body whole or applies nothing (one log line).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CMyRoomNoticeManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/MyRoomBoardRecordLayouts.h"
#include "Network/Records/MyRoomRecordLayouts.h"
#include "Network/Records/MyRoomRecords.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_POLLEN.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Room/CultivationDialog_cl.h"
#include "UI/Dialog/Room/MyRoomNoticeDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Turns the server's personal room answers into changes of shared state and then of the windows
// that show it. A handler decodes its body into a local record, hands the values to a manager, the
// furniture layer or the local player, and refreshes a window only if the lookup finds it.
// Building the room takes two answers, counted in the shared room step. What arrives before there
// is a layer or a player to apply it to is parked on the local player. Seating changes of the
// local player run inside a fade callback, which looks up player and layer again.
enum : int {
    kRoomBoxCreated = 22001,
    kRoomBoxLoading = 22015,
    kRoomBoxPlanted = 34007,
    kRoomBoxWaitMinutes = 29093,
    kRoomBoxWriteRefused = 29094,
    kRoomBoxRankReward = 29098,
};
// Chat line for a help answer, written when the shown room is not the player's own.
constexpr std::uint32_t kRoomTextHelped = 34025;
// Result codes in the first value of the write answer. With this one the second value is the wait
// in seconds.
constexpr std::uint32_t kWriteWaitResult = 58244;
constexpr std::uint32_t kWriteRefusedResult = 58245;
// Not a door index: this value sends the state to the local player's own door flag instead of the
// furniture layer.
constexpr std::uint8_t kOwnDoor = 255;
constexpr std::uint8_t kRoomMazeKind = 6;
constexpr float kRoomFadeSeconds = 1.0f;
constexpr int kFadeOutAndIn = 2;
// The other tabs used here are 0 for the posts and 1 and 2 for the two rank lists.
constexpr int kFavouriteTab = 3;

MessageBoxDialog_cl* RoomBoxes() { return UIManager::GetInstance().GetMessageBox(); }

// The id is passed twice and the callback is empty, so closing the box triggers nothing here.
// Without a message box the call does nothing, and a null text means the box gets no extra text.
void RoomBox(int id, const wchar_t* text = nullptr) {
    if (MessageBoxDialog_cl* box = RoomBoxes()) box->ShowMessageBox(id, id, [](int) {}, text);
}

// May return null, so callers test the result before they refresh anything.
CultivationDialog_cl* Cultivation() { return InGameWindows::Dialog<CultivationDialog_cl>(CultivationDialog_cl::kWindowIndex); }

// The board window while it is open on a tab (any tab for -1).
MyRoomNoticeDialog_cl* BoardOn(int tab) {
    // Null covers three cases: no window, a closed window, or another tab in front. Handlers
    // therefore store their data in the manager first and treat the redraw as optional.
    auto* board = InGameWindows::Dialog<MyRoomNoticeDialog_cl>(MyRoomNoticeDialog_cl::kWindowIndex);
    return board && board->IsOpen() && (tab < 0 || board->GetTab() == tab) ? board : nullptr;
}

// In a world that is a personal room.
bool InRoomWorld() { return g_bWorldActive && g_bInMaze && g_nCurrentMazeKind == kRoomMazeKind; }

// The two halves of a serial, for the furniture calls that take it as two 32-bit values. For
// 0x0000000500000007 the low half is 7 and the high half is 5.
std::uint32_t SerialLow(std::int64_t serial) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(serial)); }
std::uint32_t SerialHigh(std::int64_t serial) {
    // The cast to unsigned comes before the shift, so no sign bits are drawn in: a serial of -1
    // gives 0xFFFFFFFF in both halves.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(serial) >> 32);
}

// Packs an item into the flat byte record the player keeps: serial from byte 0, item id from byte
// 8, placement byte at 12, placement value from 13. The offsets are a fixed layout, so whatever
// reads the record must use the same ones. The record starts zeroed, so bytes not written here are
// 0.
CMyPlayer::RoomRecord RoomItemRecord(const STFurniture& item) {
    CMyPlayer::RoomRecord record{};
    std::memcpy(record.data(), &item.serial, sizeof(item.serial));
    std::memcpy(record.data() + 8, &item.itemId, sizeof(item.itemId));
    record[12] = item.placementByte;
    // Offset 13 is not aligned for a wider value, so the bytes are copied instead of being
    // assigned through a pointer.
    std::memcpy(record.data() + 13, &item.placementValue, sizeof(item.placementValue));
    return record;
}

// The trailing post the board list closes with and the write answer's post
// may update the room menu's counters when they describe the shown room.
void ShowOwnPostCounters(const STRoomBoardPost& post) {
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    // The post counts as the shown room's when its first value equals the owner's account id.
    // Outside a room world the menu is left alone even if the ids match.
    if (post.values[0] != rooms.GetOwnerAccountId() || !InRoomWorld()) return;
    // The update takes both counters and both toggles together, so the second toggle is read back
    // and passed in again to keep it.
    rooms.UpdateBoardInfo(static_cast<int>(post.values[2]), static_cast<int>(post.values[3]), true,
                          rooms.GetBoardToggle(1));
}

}  // namespace

// The room-loading step: the enter answer and the load answer each advance
// it; the second of them (step 3) builds the room while its wait box shows.
void PlayScene::CheckMyRoomLoadComplete() {
    // The step is shared state and moves only from 1 or 2: starting at 1, the first answer makes
    // it 2 and the second makes it 3. At 0 no load is being counted and the call leaves it at 0.
    // The two answers may come in either order.
    int& step = PlaySceneServices::Get().roomStep;
    if (step == 1 || step == 2) ++step;
    MessageBoxDialog_cl* box = RoomBoxes();
    // At step 3 the build still needs the loading box to be the current one. If it is not, the
    // step stays at 3, so a later call can pass this test without counting again.
    if (!box || step != 3 || box->GetCurrentBoxId() != kRoomBoxLoading) return;
    // The room is built before the box is removed, so the wait box covers the work.
    InitMyRoomData();
    box->RemoveIfOpen(kRoomBoxLoading);
}

// Keeps the furniture as packed records on the local player instead of placing it here. Without a
// local player the list is dropped and the loading step does not advance.
void PlayScene::receive_eSUB_CMD_MYROOM_LOAD(XPacket& packet) {
    STFurnitureList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_MYROOM_LOAD")) return;
    if (CMyPlayer* me = GetMyPlayer()) {
        std::vector<CMyPlayer::RoomRecord> records;
        for (const STFurniture& item : list.furniture) records.push_back(RoomItemRecord(item));
        // The records must be stored before the step is checked, because this answer may be the
        // second one and the check then builds the room at once.
        me->AddRoomObjects(records);
        CheckMyRoomLoadComplete();
    }
    CDebugLog::ShowLog(2, "eSUB_CMD_MYROOM_LOAD");
}

// Switches the client into edit mode; the packet's body is not read. The edit end handler undoes
// the input lock, camera and cursor changes made here, so a change to one side needs its
// counterpart in the other.
void PlayScene::receive_eSUB_CMD_MYROOM_EDIT_START(XPacket& packet) {
    (void)packet;
    IFurnitureLayer* layer = GetActiveFurnitureLayer();
    // Leaving here comes before input, camera or cursor are touched, so a client without a built
    // room does not end up half in edit mode.
    if (!layer) {
        CDebugLog::ShowLog(2, "Can't Edit Batch Layer. Didn't make BatchLayer!!");
        return;
    }
    if (CMyPlayer* me = GetMyPlayer()) {
        me->SetUIInputLock(false);
        // An object id of -1 means the player uses no furniture. Otherwise the piece is released
        // first, so that it is not edited with the player still on it.
        if (me->GetFurnitureObjectID() != -1) me->ReleaseRoomItem();
    }
    layer->SetEditFlag(true);
    float centre[3], boxMin[3], boxMax[3], yaw = 0.0f;
    // The layer fills in the centre, the box corners and the yaw, and the batch camera is started
    // from these values.
    layer->GetEditCamera(centre, boxMin, boxMax, yaw);
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr())
        camera->StartBatchCamera(hkvVec3(centre[0], centre[1], centre[2]), hkvVec3(boxMin[0], boxMin[1], boxMin[2]),
                                 hkvVec3(boxMax[0], boxMax[1], boxMax[2]), yaw);
    UIManager::GetInstance().ShowMouseCursor(true);
    CDebugLog::ShowLog(2, "eSUB_CMD_MYROOM_EDIT_START");
}

// Leaves edit mode. The camera, cursor and input lock are restored even when no layer is active,
// so the player gets normal control back if the room is already gone.
void PlayScene::receive_eSUB_CMD_MYROOM_EDIT_END(XPacket& packet) {
    (void)packet;
    if (IFurnitureLayer* layer = GetActiveFurnitureLayer()) {
        // The layer reapplies its objects while the edit flag is still set; the flag and then the
        // held state are cleared afterwards.
        layer->ReapplyAll();
        layer->SetEditFlag(false);
        layer->ResetHeldState();
    }
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->ResetToFollowCamera(true);
    UIManager::GetInstance().ShowMouseCursor(false);
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(true);
    CDebugLog::ShowLog(2, "eSUB_CMD_MYROOM_EDIT_END");
}

// Stores the index and settings of a created room. The settings are written even if the manager
// then reports no room; only the message depends on that.
void PlayScene::receive_eSUB_CMD_MYROOM_CREATE_REQ(XPacket& packet) {
    STMyRoomInfo room;
    if (!HandlerBody::Read(packet, room, "receive_eSUB_CMD_MYROOM_CREATE_REQ")) return;
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    // The first index is the low 16 bits of the value, so 0x00010005 gives 5. Both parts become
    // signed, so 0xFFFF is stored as -1.
    rooms.SetRoomIndex(static_cast<std::int16_t>(room.value & 0xFFFF), static_cast<std::int16_t>(room.values16[1]));
    rooms.SetRoomSetting(room.setupValue, room.setupText);
    // Asked after the index is set, so the answer reflects the room just received.
    if (rooms.HasRoom()) RoomBox(kRoomBoxCreated);
    CDebugLog::ShowLog(2, "eSUB_CMD_MYROOM_CREATE_REQ");
}

// One of the two answers that complete a room load. Without a local player nothing is stored and
// the step is not advanced, so the build cannot start from this answer.
void PlayScene::receive_eSUB_CMD_MYROOM_ENTER_REQ(XPacket& packet) {
    STMyRoomInfo room;
    if (!HandlerBody::Read(packet, room, "receive_eSUB_CMD_MYROOM_ENTER_REQ")) return;
    if (CMyPlayer* me = GetMyPlayer()) {
        me->SetMyRoomId(static_cast<std::int16_t>(room.values16[1]));
        CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
        rooms.OnEnterMyRoom(true, room);
        rooms.SetRoomSetting(room.setupValue, room.setupText);
        // Comes last because it may build the room at once, and by then the room id, the entry
        // data and the settings have to be in place.
        CheckMyRoomLoadComplete();
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_ENTER_REQ");
}

// Refreshes what the player knows of the own room, which does not require being inside it. The
// pots go to the manager's list of own pots, not to the list of the shown room that the pollen
// load handler fills.
void PlayScene::receive_eSUB_CMD_MYROOM_LOAD_INDEX(XPacket& packet) {
    STMyRoomIndex index;
    if (!HandlerBody::Read(packet, index, "receive_eSUB_CMD_MYROOM_LOAD_INDEX")) return;
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    rooms.SetRoomIndex(static_cast<std::int16_t>(index.room.value & 0xFFFF),
                       static_cast<std::int16_t>(index.room.values16[1]));
    rooms.SetRoomSetting(index.room.setupValue, index.room.setupText);
    // The announced count goes back to 0 together with the list, so it does not carry over from
    // the pots that are replaced.
    rooms.SetRipeCountAnnounced(0);
    // Cleared before the loop, so the answer replaces the list; an answer without pots leaves it
    // empty.
    rooms.ClearMyPollenInfo();
    for (const STPollenInfo& pollen : index.pollens) {
        rooms.AddMyPollenInfo(MyRoomPollenInfo::From(pollen));
        CDebugLog::ShowLog(2,
                           "receive_eSUB_CMD_MYROOM_LOAD_INDEX - AddMyPollenInfo : Index - %d, CultivationItem : %d, "
                           "StateData %lld",
                           static_cast<int>(pollen.values[0]), static_cast<int>(pollen.values[1]),
                           static_cast<long long>(pollen.times[0]));
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_LOAD_INDEX");
}

// The setup text goes to two places, the stored setting and the menu's name, and both must be set
// for them to agree.
void PlayScene::receive_eSUB_CMD_MYROOM_SETUP(XPacket& packet) {
    STMyRoomSetup setup;
    if (!HandlerBody::Read(packet, setup, "receive_eSUB_CMD_MYROOM_SETUP")) return;
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    rooms.SetRoomSetting(setup.setupValue, setup.setupText);
    rooms.SetMenuName(setup.setupText);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_SETUP");
}

// Places one item in the active layer. An item id the layer does not know as furniture changes
// nothing there, but the cube window is refreshed in any case.
void PlayScene::receive_eSUB_CMD_MYROOM_ITEM_ADD(XPacket& packet) {
    STFurniture item;
    if (!HandlerBody::Read(packet, item, "receive_eSUB_CMD_MYROOM_ITEM_ADD")) return;
    if (IFurnitureLayer* layer = GetActiveFurnitureLayer()) {
        const std::uint8_t kind = layer->GetFurnitureKind(item.itemId);
        if (kind != IFurnitureLayer::kNoFurniture) {
            // Grid kinds go through the selection: the selected piece is put down with the
            // server's values and then the held state is dropped. Other kinds are added directly
            // as a new object.
            if (layer->IsGridKind(kind)) {
                layer->MoveSelected(item.serial, item.itemId, item.placementByte, item.placementValue);
                layer->CancelHeld();
                layer->ResetHeldState();
            } else {
                // The last two arguments are in the opposite order to the move call above: here
                // the placement value comes before the placement byte.
                layer->AddObject(item.serial, item.itemId, item.placementValue, item.placementByte);
            }
        }
    }
    if (auto* cube = InGameWindows::Dialog<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex))
        cube->RefreshPlacedItems();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_ITEM_ADD");
}

// Removes one item by its serial, then sends the add request that was waiting for this removal, if
// there is one.
void PlayScene::receive_eSUB_CMD_MYROOM_ITEM_DEL(XPacket& packet) {
    STValueBody<std::int64_t> serial;
    if (!HandlerBody::Read(packet, serial, "receive_eSUB_CMD_MYROOM_ITEM_DEL")) return;
    if (IFurnitureLayer* layer = GetActiveFurnitureLayer()) {
        // After the removal nothing may stay held, since it could be the piece just removed. The
        // default surfaces are restored last, once the old object is out of the layer.
        layer->RemoveObject(serial.value);
        layer->CancelHeld();
        layer->ResetHeldState();
        layer->RestoreDefaultSurfaces();
    }
    // A room surface is replaced: the new one goes once the old one is gone.
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    // A serial of 0 or less means no add is waiting. This runs without an active layer too, so a
    // waiting add is not lost when the room is not built.
    if (rooms.GetPendingItemAdd().serial > 0)
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MYROOM_ITEM_ADD(rooms.GetPendingItemAdd());
    // Cleared after the send has read it. Without this the next delete answer would send the same
    // add again.
    rooms.ClearPendingItemAdd();
    if (auto* cube = InGameWindows::Dialog<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex))
        cube->RefreshPlacedItems();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_ITEM_DEL");
}

// Seats a user in one of three ways: the local player behind a fade, another player at once, and a
// user with no player object as a waiting entry on the local player.
void PlayScene::receive_eSUB_CMD_MYROOM_ITEM_USE(XPacket& packet) {
    STFurnitureUse use;
    if (!HandlerBody::Read(packet, use, "receive_eSUB_CMD_MYROOM_ITEM_USE")) return;
    CMyPlayer* me = GetMyPlayer();
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(use.userId) : nullptr;
    auto* player = dynamic_cast<CPlayer*>(mover);
    if (player && me && player == me) {
        // The local player sits down behind a fade.
        const STFurnitureUse held = use;
        // The flag spans the time from this answer until the callback has seated the player, so it
        // must be set before the fade starts.
        me->SetFurnitureTransition(true);
        // The callback runs after this handler may have returned, so it holds its own copy of the
        // record. It fetches the player and the layer anew, because either may have changed or
        // gone during the fade.
        DoScreenFadeInOut(kRoomFadeSeconds, kFadeOutAndIn, V_RGBA_BLACK, false, [held] {
            CMyPlayer* self = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
            if (!self) return;
            self->UseFurniture(GetActiveFurnitureLayer(), SerialLow(held.serial), SerialHigh(held.serial),
                               held.bytes[0], held.bytes[1]);
            self->SetFurnitureTransition(false);
        }, false);
    } else if (player) {
        // Another player is first moved to the position in the answer and then seated. The local
        // path does not use that position.
        player->SetPosition_ForLua(hkvVec3(use.position[0], use.position[1], use.position[2]));
        player->UseFurniture(GetActiveFurnitureLayer(), SerialLow(use.serial), SerialHigh(use.serial), use.bytes[0],
                             use.bytes[1]);
    } else if (me) {
        // A mover that is not a player ends up here too, since the cast gives null for it just as
        // for a missing one.
        me->AddRoomItemUser(CMyPlayer::MakeRoomItemUser(use.userId, use.serial, use.bytes[0], use.bytes[1]));
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_ITEM_USE");
}

// Gets a player up from furniture at the given position and facing. If the user has no player
// object here, nothing is changed.
void PlayScene::receive_eSUB_CMD_MYROOM_ITEM_RELEASE_USED(XPacket& packet) {
    STFurnitureRelease release;
    if (!HandlerBody::Read(packet, release, "receive_eSUB_CMD_MYROOM_ITEM_RELEASE_USED")) return;
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(release.userId) : nullptr;
    auto* player = dynamic_cast<CPlayer*>(mover);
    if (player) {
        const hkvVec3 at(release.position[0], release.position[1], release.position[2]);
        const float facing = static_cast<float>(release.facing);
        // The fade is used only when the local player really sits on something. With an object id
        // of -1 there is nothing to hide, and the release runs at once as for other players.
        if (player == GetMyPlayer() && player->GetFurnitureObjectID() != -1) {
            const std::int64_t serial = release.serial;
            // The needed values are captured by copy, since the decoded record is gone when the
            // fade calls back.
            DoScreenFadeInOut(kRoomFadeSeconds, kFadeOutAndIn, V_RGBA_BLACK, false, [serial, at, facing] {
                if (CMyPlayer* self = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr)
                    self->ReleaseUsedFurniture(GetActiveFurnitureLayer(), SerialLow(serial), SerialHigh(serial), at,
                                               facing);
            }, false);
        } else {
            player->ReleaseUsedFurniture(GetActiveFurnitureLayer(), SerialLow(release.serial),
                                         SerialHigh(release.serial), at, facing);
        }
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_ITEM_RELEASE_USED");
}

// Stores why the local player leaves the room. Without a local player the manager is not told
// either.
void PlayScene::receive_eSUB_CMD_MYROOM_OUT_REASON(XPacket& packet) {
    STValueBody<std::uint32_t> reason;
    if (!HandlerBody::Read(packet, reason, "receive_eSUB_CMD_MYROOM_OUT_REASON")) return;
    if (CMyPlayer* me = GetMyPlayer()) {
        // Read as unsigned but judged as signed: 0xFFFFFFFF becomes -1, which is recorded without
        // leaving the room. A reason of 1 or more leaves it.
        const auto value = static_cast<std::int32_t>(reason.value);
        if (value > 0) CMyRoomMgr::GetInstance().OnLeaveMyRoom();
        me->SetRoomExitReason(value);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_OUT_REASON");
}

// Needs both a layer and the named character, even where the state ends up on the player and not
// in the layer.
void PlayScene::receive_eSUB_CMD_MYROOM_DOOR_STATE(XPacket& packet) {
    STIdTwoBytes door;  // character, door, state
    if (!HandlerBody::Read(packet, door, "receive_eSUB_CMD_MYROOM_DOOR_STATE")) return;
    IFurnitureLayer* layer = GetActiveFurnitureLayer();
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(door.id) : nullptr;
    if (layer && mover) {
        if (door.first != kOwnDoor) {
            layer->SetDoorState(door.first, door.second);
        } else if (CMyPlayer* me = GetMyPlayer(); me && mover == me) {
            me->SetRoomDoorFlag(door.second);
        }
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_DOOR_STATE");
}

// Despite the field's name the list holds door indices, and being listed means state 1. A list of
// 2 and 5 sets those two doors; doors that are not listed keep their state.
void PlayScene::receive_eSUB_CMD_MYROOM_DOOR_STATE_LIST(XPacket& packet) {
    STDoorStates doors;
    if (!HandlerBody::Read(packet, doors, "receive_eSUB_CMD_MYROOM_DOOR_STATE_LIST")) return;
    if (IFurnitureLayer* layer = GetActiveFurnitureLayer()) {
        for (std::uint8_t door : doors.states) layer->SetDoorState(door, 1);
    } else if (CMyPlayer* me = GetMyPlayer()) {
        // No room is built yet, so the list is kept on the local player instead of being lost.
        me->AddRoomDoorStates(doors.states);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_DOOR_STATE_LIST");
}

// Replaces the pots of the shown room. The clear comes after the successful read, so an unreadable
// body leaves the old pots in place.
void PlayScene::receive_eSUB_CMD_MYROOM_POLLEN_LOAD(XPacket& packet) {
    STPollenList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_MYROOM_POLLEN_LOAD")) return;
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    rooms.ClearRoomObjects();
    for (const STPollenInfo& pollen : list.pollens) rooms.AddPollenInfo(MyRoomPollenInfo::From(pollen));
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_POLLEN_LOAD");
}

// Records a newly planted pot. The message box appears only in the player's own room; visitors get
// the data without it.
void PlayScene::receive_eSUB_CMD_MYROOM_POLLEN_ADD(XPacket& packet) {
    STPollenInfo pollen;
    if (!HandlerBody::Read(packet, pollen, "receive_eSUB_CMD_MYROOM_POLLEN_ADD")) return;
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    rooms.AddPollenInfo(MyRoomPollenInfo::From(pollen));
    if (rooms.IsMyRoom()) {
        const TB_POLLEN* plant = CTableManager::FindPollen(pollen.values[0]);
        // A missing plant row or text row gives an empty name, and the box is still shown.
        const TB_UI_STRING* text = plant ? CTableManager::FindUIString(plant->nameTextId) : nullptr;
        const std::wstring name = text ? text->text : std::wstring();
        RoomBox(kRoomBoxPlanted, name.c_str());
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_POLLEN_ADD");
}

// Passes only growth data to the manager and then redraws, in that order, so that the window reads
// the new values.
void PlayScene::receive_eSUB_CMD_MYROOM_POLLEN_CULTIVATION(XPacket& packet) {
    STPollenCultivation growth;
    if (!HandlerBody::Read(packet, growth, "receive_eSUB_CMD_MYROOM_POLLEN_CULTIVATION")) return;
    CMyRoomMgr::GetInstance().UpdateRoomObjectGrowth(growth);
    if (CultivationDialog_cl* window = Cultivation()) window->RefreshAll();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_POLLEN_CULTIVATION");
}

// The pot is reset in the manager before the window is emptied. This and the cancel handler clear
// the window, while the growth, help, item and update handlers refresh it.
void PlayScene::receive_eSUB_CMD_MYROOM_POLLEN_HARVEST(XPacket& packet) {
    STOneU32 pot;
    if (!HandlerBody::Read(packet, pot, "receive_eSUB_CMD_MYROOM_POLLEN_HARVEST")) return;
    CMyRoomMgr::GetInstance().ResetRoomObject(pot.value);
    if (CultivationDialog_cl* window = Cultivation()) window->ClearAll();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_POLLEN_HARVEST");
}

// Stores the pot as it is after the help. The chat line is for someone in another's room, so the
// owner at home gets the data and the redraw but no line.
void PlayScene::receive_eSUB_CMD_MYROOM_POLLEN_HELP(XPacket& packet) {
    STPollenHelpAnswer help;
    if (!HandlerBody::Read(packet, help, "receive_eSUB_CMD_MYROOM_POLLEN_HELP")) return;
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    rooms.AddPollenInfo(MyRoomPollenInfo::From(help.pollen));
    if (!rooms.IsMyRoom())
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->AddSystemMessageArgs(kRoomTextHelped, {});
    if (CultivationDialog_cl* window = Cultivation()) window->RefreshAll();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_POLLEN_HELP");
}

void PlayScene::receive_eSUB_CMD_MYROOM_POLLEN_ITEM_USE(XPacket& packet) {
    STPollenInfo pollen;
    if (!HandlerBody::Read(packet, pollen, "receive_eSUB_CMD_MYROOM_POLLEN_ITEM_USE")) return;
    CMyRoomMgr::GetInstance().AddPollenInfo(MyRoomPollenInfo::From(pollen));
    if (CultivationDialog_cl* window = Cultivation()) window->RefreshAll();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_POLLEN_ITEM_USE");
}

// The same record goes to both lists, the shown room's pots and the player's own pots, so that the
// two stay in step.
void PlayScene::receive_eSUB_CMD_MYROOM_POLLEN_UPDATE(XPacket& packet) {
    STPollenInfo pollen;
    if (!HandlerBody::Read(packet, pollen, "receive_eSUB_CMD_MYROOM_POLLEN_UPDATE")) return;
    const MyRoomPollenInfo record = MyRoomPollenInfo::From(pollen);
    CMyRoomMgr::GetInstance().AddPollenInfo(record);
    CMyRoomMgr::GetInstance().AddMyPollenInfo(record);
    if (CultivationDialog_cl* window = Cultivation()) window->RefreshAll();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_POLLEN_UPDATE");
}

void PlayScene::receive_eSUB_CMD_MYROOM_POLLEN_CANCEL(XPacket& packet) {
    STOneU32 pot;
    if (!HandlerBody::Read(packet, pot, "receive_eSUB_CMD_MYROOM_POLLEN_CANCEL")) return;
    CMyRoomMgr::GetInstance().ResetRoomObject(pot.value);
    if (CultivationDialog_cl* window = Cultivation()) window->ClearAll();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_POLLEN_CANCEL");
}

// The result is only handed to the cultivation window and not stored, so it is not shown if that
// window does not exist.
void PlayScene::receive_eSUB_CMD_MYROOM_POLLEN_HARVEST_RESULT(XPacket& packet) {
    STHarvestResult result;
    if (!HandlerBody::Read(packet, result, "receive_eSUB_CMD_MYROOM_POLLEN_HARVEST_RESULT")) return;
    if (CultivationDialog_cl* window = Cultivation()) window->OnHarvestResult(result.itemId, result.count, result.kind);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_POLLEN_HARVEST_RESULT");
}

// The name is logged before the body is read, so it appears in the log for a rejected body too.
// The later board handlers do the same.
void PlayScene::receive_eSUB_CMD_MYROOM_RECOMMEND(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_RECOMMEND");
    STTwoU32 answer;  // result, counter A
    if (!HandlerBody::Read(packet, answer, "receive_eSUB_CMD_MYROOM_RECOMMEND")) return;
    // A result other than 0 is a refusal: the counters stay as they are and no message is shown
    // from here.
    if (answer.first != 0) return;
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    // Only the first counter is new. The second counter and the second toggle are read back and
    // passed in again so that the update keeps them.
    rooms.UpdateBoardInfo(static_cast<int>(answer.second), static_cast<int>(rooms.GetBoardCounter(1)), true,
                          rooms.GetBoardToggle(1));
}

void PlayScene::receive_eSUB_CMD_MYROOM_FAVORITE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_FAVORITE");
    STRoomFavoriteInfo favorite;
    if (!HandlerBody::Read(packet, favorite, "receive_eSUB_CMD_MYROOM_FAVORITE")) return;
    CMyRoomNoticeManager& notices = CMyRoomNoticeManager::GetInstance();
    // Exactly 1 adds the room; any other value removes it, and for that the room id is enough.
    if (favorite.favorite == 1)
        notices.SetFavorite(favorite);
    else
        notices.RemoveFavorite(favorite.roomId);
    if (InRoomWorld()) {
        CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
        // The first counter and first toggle are passed back unchanged; the second toggle tells
        // the menu whether the room is now a favourite.
        rooms.UpdateBoardInfo(static_cast<int>(rooms.GetBoardCounter(0)), 0, rooms.GetBoardToggle(0),
                              favorite.favorite == 1);
    }
    if (MyRoomNoticeDialog_cl* board = BoardOn(kFavouriteTab)) board->SetBoardFavoriteList();
}

// Handles three known results; for any other code no message is shown. In each of these cases the
// write popup is closed at the end if the post tab is open.
void PlayScene::receive_eSUB_CMD_MYROOM_WRITE_BOARD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_WRITE_BOARD");
    STRoomBoardWriteResult answer;  // post, result, seconds
    if (!HandlerBody::Read(packet, answer, "receive_eSUB_CMD_MYROOM_WRITE_BOARD")) return;
    const std::uint32_t result = answer.values[0];
    if (result == kWriteWaitResult) {
        // Whole minutes, rounded down but at least 1: 150 seconds show as 2, and 45 seconds, which
        // divide to 0, show as 1.
        const std::wstring minutes = std::to_wstring(std::max<std::uint32_t>(1, answer.values[1] / 60));
        RoomBox(kRoomBoxWaitMinutes, minutes.c_str());
    } else if (result == kWriteRefusedResult) {
        RoomBox(kRoomBoxWriteRefused);
    } else if (result == 0) {
        // The post is stored before the window is filled, so that the redraw includes it.
        CMyRoomNoticeManager::GetInstance().UpdateBoardPost(answer.post);
        ShowOwnPostCounters(answer.post);
        if (MyRoomNoticeDialog_cl* board = BoardOn(0)) board->FillBoardPosts();
    }
    if (MyRoomNoticeDialog_cl* board = BoardOn(0)) board->CloseMyroomBoardWritePopup();
}

void PlayScene::receive_eSUB_CMD_MYROOM_WRITE_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_WRITE_INFO");
    STRoomWriteItems items;
    if (!HandlerBody::Read(packet, items, "receive_eSUB_CMD_MYROOM_WRITE_INFO")) return;
    // The item list is not stored anywhere else, so it is dropped unless the board is open on its
    // post tab.
    if (MyRoomNoticeDialog_cl* board = BoardOn(0)) board->SetMyroomboardWriteItemList(items.itemIds);
}

void PlayScene::receive_eSUB_CMD_MYROOM_BOARD_LIST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_BOARD_LIST");
    STRoomBoardListAnswer answer;  // the list, then the room's own post
    if (!HandlerBody::Read(packet, answer, "receive_eSUB_CMD_MYROOM_BOARD_LIST")) return;
    CMyRoomNoticeManager& notices = CMyRoomNoticeManager::GetInstance();
    // The manager holds one answer's posts at a time: the old ones are cleared, then the list is
    // added and the room's own post is updated after it.
    notices.ClearBoardPosts();
    for (const STRoomBoardPost& post : answer.list.posts) notices.AddBoardPost(post);
    notices.UpdateBoardPost(answer.ownPost);
    ShowOwnPostCounters(answer.ownPost);
    if (MyRoomNoticeDialog_cl* board = BoardOn(0)) {
        // The page count is taken from the answer only while page 1 is shown; on later pages the
        // window keeps the count it has.
        if (board->GetPage() == 1) board->SetPageCount(static_cast<int>(answer.list.value));
        board->OnBoardList();
    }
}

// Replaces both rank lists and the player's own entries in one go, so the two lists come from the
// same answer.
void PlayScene::receive_eSUB_CMD_MYROOM_RANK_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_RANK_INFO");
    STRoomRankAnswer answer;
    if (!HandlerBody::Read(packet, answer, "receive_eSUB_CMD_MYROOM_RANK_INFO")) return;
    CMyRoomNoticeManager& notices = CMyRoomNoticeManager::GetInstance();
    notices.ClearRankListA();
    notices.ClearRankListB();
    for (const STRoomRankInfo& row : answer.listA.rows) notices.AddRankEntryA(row);
    for (const STRoomRankInfo& row : answer.listB.rows) notices.AddRankEntryB(row);
    // These pointers refer to the local answer, which ends with this handler.
    notices.SetMyRankEntries(&answer.myA, &answer.myB);
    if (MyRoomNoticeDialog_cl* board = BoardOn(-1)) {
        // The tab picks the list to draw. With the board on another tab the data is only stored.
        if (board->GetTab() == 1) board->ShowRankList();
        if (board->GetTab() == 2) board->ShowLastRankList();
    }
    // Set after the lists are filled and whether or not the board is open, so it marks data that
    // is complete.
    notices.SetRankInfoReceived();
}

void PlayScene::receive_eSUB_CMD_MYROOM_FAVORITE_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_FAVORITE_INFO");
    STRoomFavoriteList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_MYROOM_FAVORITE_INFO")) return;
    CMyRoomNoticeManager& notices = CMyRoomNoticeManager::GetInstance();
    // The answer is the whole list, so favourites missing from it disappear. The single favourite
    // handler changes one entry instead.
    notices.ClearFavorites();
    for (const STRoomFavoriteInfo& favorite : list.rooms) notices.SetFavorite(favorite);
    if (MyRoomNoticeDialog_cl* board = BoardOn(kFavouriteTab)) board->SetBoardFavoriteList();
}

void PlayScene::receive_eSUB_CMD_MYROOM_RANK_REWARD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_RANK_REWARD");
    STOneU32 result;
    if (!HandlerBody::Read(packet, result, "receive_eSUB_CMD_MYROOM_RANK_REWARD")) return;
    // A value of 0 shows the reward box, and other values up to 0x7FFFFFFF are used as the box id
    // themselves. Larger values would turn negative as an int and are ignored.
    if (result.value == 0)
        RoomBox(kRoomBoxRankReward);
    else if (result.value <= 0x7FFFFFFFu)
        RoomBox(static_cast<int>(result.value));
}

// Every user whose player and furniture are there sits down at once; the
// others wait as the local player's pending furniture uses (all of them
// while no room is built).
void PlayScene::receive_eSUB_CMD_MYROOM_ITEM_USED_USERS(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MYROOM_ITEM_USED_USERS");
    std::vector<STFurnitureUser> users;
    // This body has its own reader and its own failure log line, in place of the shared body
    // helper.
    if (!ReadFurnitureUsers(packet, users)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_MYROOM_ITEM_USED_USERS : unreadable body");
        return;
    }
    CMyPlayer* me = GetMyPlayer();
    if (!me || !g_pObjectMng) return;
    IFurnitureLayer* layer = GetActiveFurnitureLayer();
    std::vector<CMyPlayer::RoomRecord> waiting;
    for (const STFurnitureUser& user : users) {
        // Without a layer the player is left null on purpose, which sends each user to the waiting
        // list below.
        CPlayer* player = layer ? g_pObjectMng->GetPlayer(user.userId) : nullptr;
        // Both sides must exist: seating a player needs the furniture object, and the object may
        // not be in the layer yet.
        if (player && layer->FindBatchObject(user.furnitureSerial)) {
            const auto serial = static_cast<std::uint64_t>(user.furnitureSerial);
            player->UseFurniture(layer, static_cast<std::uint32_t>(serial), static_cast<std::uint32_t>(serial >> 32),
                                 user.bytes[0], user.bytes[1]);
            continue;
        }
        waiting.push_back(CMyPlayer::MakeRoomItemUser(user.userId, user.furnitureSerial, user.bytes[0], user.bytes[1]));
    }
    // Entries that could not be seated are handed over in one call after the loop; the vector is
    // empty if everyone sat down.
    me->AddRoomItemUsers(waiting);
}
