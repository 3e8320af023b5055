// The local player's furniture, loop motions and room records: what every
// player shows (CPlayerFurniture.cpp, CPlayerAnim.cpp) plus the requests to
// the server, and the rule that a movement key ends what the player uses.
#include <cmath>
#include <cstring>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Records/MovementRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace {

using MyPlayerLocal::Socket;

// In this camera mode CheckLeaveByMovement returns at once, so held movement keys end nothing.
constexpr int kAnimationCamera = 3;
constexpr int kSocialUseFurniture = 2;
constexpr int kPlantingItemMissingText = 34008;
const std::wstring kUnknownName = L"Unkwnon";

// tb_Social_Item's use kind (2: a furniture pose that movement keys keep).

}  // namespace

void CMyPlayer::UseFurniture(IFurnitureLayer* layer, std::uint32_t low, std::uint32_t high, int seat, int variant) {
    CPlayer::UseFurniture(layer, low, high, seat, variant);
    m_bFurnitureInUse = false;
    CDebugLog::ShowLog(2, "UseFurniture");
}

void CMyPlayer::ReleaseUsedFurniture(IFurnitureLayer* layer, std::uint32_t low, std::uint32_t high,
                                     const hkvVec3& leavePos, float leaveYaw) {
    CPlayer::ReleaseUsedFurniture(layer, low, high, leavePos, leaveYaw);
    // ThinkFunction raises this same flag once the zone under the player has loaded; with it
    // already up, that placement step is skipped.
    m_bMoveSent = true;
    m_bFurnitureInUse = false;
    CDebugLog::ShowLog(2, "ReleaseUsedFurniture");
}

// The base class sets the motion for the local display first; with send false it stays local,
// otherwise the server gets the position, yaw and animation indices.
void CMyPlayer::SetLoopMotion(const char* start, const char* loop, const char* end, const char* idle, bool send) {
    CPlayer::SetLoopMotion(start, loop, end, idle);
    if (!send) return;
    STLoopMotionInfo info;
    info.objectId = GetID();
    const hkvVec3 p = GetPosition();
    info.position[0] = p.x, info.position[1] = p.y, info.position[2] = p.z;
    // fmod keeps the sign of its input, so a negative rest is turned up by one circle: -450 gives
    // -90, then 270, while 725 gives 5.
    float yaw = std::fmod(GetYaw(), 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    info.yaw = yaw;
    const char* names[4] = {start, loop, end, idle};
    // The four slots keep the order start, loop, end, idle; a null or empty name is sent as -1
    // instead of being looked up.
    for (int i = 0; i < 4; ++i)
        info.loopValues[i] =
            static_cast<float>(names[i] && *names[i] ? GetAnimEntity().GetAnimIndex(names[i]) : -1);
    Socket().SendLoopMotionStart(info);
}

bool CMyPlayer::AdvanceLoopMotion() {
    // Read before the base call, which may change the loop state; a call made with no loop running
    // reports no end, whatever the phase says.
    const bool wasRunning = IsLoopMotion();
    const bool advanced = CPlayer::AdvanceLoopMotion();
    if (wasRunning && GetLoopMotionPhase() >= 2) {
        Socket().SendLoopMotionEnd(GetID());
        SetCollisionEnable(true);
        SendMoverMsg(0, 1.0f);
        // When the base call returns false the player is put back to standing here and turned to
        // the target yaw; otherwise the motion is left as the base set it.
        if (!advanced) {
            ResetActionState();
            SetMotion(MOTION_STAND, true, 1);
            SetOrientation(hkvVec3(GetTargetYaw(), 0.0f, 0.0f));
        }
    }
    return advanced;
}

void CMyPlayer::SetPollenMotion(int pollenId, bool on) {
    CPlayer::SetPollenMotion(pollenId, on);
    // The tending motion ended: the server counts the help.
    if (!on) Socket().send_eSUB_CMD_MYROOM_POLLEN_HELP(static_cast<std::uint32_t>(pollenId));
}

// Expects furniture in use: an id of -1 would go out as a serial with all bits set, so
// CheckLeaveByMovement tests for it first.
void CMyPlayer::ReleaseRoomItem() {
    const std::uint64_t serial = static_cast<std::uint64_t>(GetFurnitureObjectID());
    Socket().send_eSUB_CMD_MYROOM_ITEM_RELEASE_USED(GetID(), serial);
    ResetActionState();
}

void CMyPlayer::StopSocialItem() { Socket().send_eSUB_CMD_SOCIAL_ITEM_STOP(GetSocialObjectID()); }

// Runs every think. The cases are tried in order: room furniture, then a social item on furniture,
// then a plain loop motion; the first two return so that the loop is not advanced as well.
void CMyPlayer::CheckLeaveByMovement() {
    if (!IsLoopMotion() || MyPlayerWorld().GetCameraMode() == kAnimationCamera) return;
    // The flags are also non-zero during a dash-jump motion, even with no key held.
    if (GetMoveKeyFlags() == 0) return;
    if (GetFurnitureObjectID() != -1) {
        ReleaseRoomItem();
        return;
    }
    if (GetSocialFurnitureID() != 0 && GetSocialObjectID() != 0) {
        const TB_SOCIAL_ITEM* item = CTableManager::FindSocialItem(GetSocialItemID());
        // Both rows must exist and the kind must match for the pose to stay; a missing row means
        // the item is stopped.
        const bool keeps = CTableManager::FindMyroomFurniture(GetSocialFurnitureID()) && item &&
                           item->kind == kSocialUseFurniture;
        if (!keeps) StopSocialItem();
        return;
    }
    // Only phase 1 is advanced, so a key held down does not push a loop that is already in a later
    // phase.
    if (GetLoopMotionPhase() == 1 && GetSocialItemID() == 0) AdvanceLoopMotion();
}

void CMyPlayer::OnPlantingAnswer(int pollenId, int button) {
    // Button 0 is the answer that plants; any other leaves everything as it was.
    if (button != 0) return;
    const TB_POLLEN* pollen = CTableManager::FindPollen(static_cast<std::uint32_t>(pollenId));
    if (!pollen) return;
    // The inventory window answers which bag slot holds the plant's item;
    // without one the player is told the item is missing.
    int slot = 0, bagPosition = 0;
    if (MyPlayerWindows().FindInventoryItem(pollen->requiredItem, slot, bagPosition)) {
        (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MYROOM_POLLEN_ADD(
            static_cast<std::uint32_t>(pollenId), static_cast<std::uint8_t>(slot), static_cast<std::uint16_t>(bagPosition));
        return;
    }
    // Each lookup may fail on its own: without the item or its script the first text is the
    // placeholder, and without the name row the second is.
    const TB_ITEM* item = CTableManager::FindItem(pollen->requiredItem);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    const TB_UI_STRING* text = CTableManager::FindUIString(pollen->nameTextId);
    MyPlayerWorld().ShowMessageBoxWithTexts(kPlantingItemMissingText,
                                            {script ? script->markedText : kUnknownName, text ? text->text : kUnknownName},
                                            [] {});
}

void CMyPlayer::AddRoomObjects(const std::vector<RoomRecord>& records) {
    m_vecRoomObjects.insert(m_vecRoomObjects.end(), records.begin(), records.end());
}

void CMyPlayer::AddRoomItemUser(const RoomRecord& record) { m_vecRoomItemUsers.push_back(record); }

void CMyPlayer::AddRoomItemUsers(const std::vector<RoomRecord>& records) {
    m_vecRoomItemUsers.insert(m_vecRoomItemUsers.end(), records.begin(), records.end());
}

// Layout: bytes 0-3 user id, 4-11 serial, 12 seat, 13 variant, the rest zero. UsePendingFurniture
// reads the same offsets, so change both together. The serial is copied with memcpy because offset
// 4 need not be aligned for a 64-bit value.
CMyPlayer::RoomRecord CMyPlayer::MakeRoomItemUser(std::uint32_t userId, std::int64_t serial, std::uint8_t seat,
                                                  std::uint8_t variant) {
    RoomRecord record{};
    std::memcpy(record.data(), &userId, sizeof(userId));
    std::memcpy(record.data() + 4, &serial, sizeof(serial));
    record[12] = seat;
    record[13] = variant;
    return record;
}

// Applies the first stored record of this user, and at most one per call; true means it was used
// and removed.
bool CMyPlayer::UsePendingFurniture(CPlayer& user, IFurnitureLayer& layer) {
    for (auto it = m_vecRoomItemUsers.begin(); it != m_vecRoomItemUsers.end(); ++it) {
        std::uint32_t userId = 0;
        std::int64_t serial = 0;
        std::memcpy(&userId, it->data(), sizeof(userId));
        if (userId != user.GetID()) continue;
        std::memcpy(&serial, it->data() + 4, sizeof(serial));
        // The object is not in the layer yet: the record stays stored, so a later call can try it
        // again.
        if (!layer.FindBatchObject(serial)) return false;
        const auto bits = static_cast<std::uint64_t>(serial);
        // Seat and variant are copied out, like the serial, because the erase below invalidates
        // the iterator.
        const int seat = (*it)[12], variant = (*it)[13];
        m_vecRoomItemUsers.erase(it);
        // The serial travels as two halves, low first: 0x0000000500000007 becomes low 7 and high
        // 5.
        user.UseFurniture(&layer, static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), seat,
                          variant);
        return true;
    }
    return false;
}

void CMyPlayer::AddRoomDoorStates(const std::vector<std::uint8_t>& states) {
    m_vecDoorStates.insert(m_vecDoorStates.end(), states.begin(), states.end());
}

// The item users are not cleared here; in this code their records leave the list one at a time
// through UsePendingFurniture.
void CMyPlayer::ClearRoomRecords() {
    m_vecRoomObjects.clear();
    m_vecDoorStates.clear();
}
