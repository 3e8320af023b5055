// Furniture of a personal room: sitting or lying on a placed piece (its loop
// motion on a seat bone, start-then-loop sounds, the class's outfit) and
// getting up again where the server says.
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/AppearanceJournal.h"
#include "Physics/vHavokCharacterController.h"
#include "Physics/vHavokRigidBody.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"

namespace {

constexpr int kLocationSeated = 8;
constexpr int kLocationPlaced = 4;
constexpr float kStartSoundRecheck = 0.1f;
constexpr int kHeadSlot = 3;
// The in-game panel's item-select mode while the local player is seated.
constexpr int kFurnitureItemMode = 26;

// Looks a piece up by its split 64-bit serial. A null layer, an unknown serial and an object
// without a furniture row all give null, so callers can dereference GetFurnitureRow() after one
// null check.
CBatchObject* FindFurniture(IFurnitureLayer* layer, std::uint32_t low, std::uint32_t high) {
    if (!layer) return nullptr;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // high 1 and low 2 give 4294967298.
    const std::int64_t serial = static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
    CBatchObject* object = layer->FindBatchObject(serial);
    return object && object->GetFurnitureRow() ? object : nullptr;
}

// Not owned: whoever sets a layer must set null or another one before destroying it, or
// GetActiveFurnitureLayer hands out a dangling pointer.
IFurnitureLayer* g_pActiveFurnitureLayer = nullptr;

}  // namespace

IFurnitureLayer* GetActiveFurnitureLayer() { return g_pActiveFurnitureLayer; }
void SetActiveFurnitureLayer(IFurnitureLayer* layer) { g_pActiveFurnitureLayer = layer; }

// Shared by UseFurniture and ApplySocialItemPose. Motion delta, collision and the controller's
// owner update are switched off here and on again in StandPlayerFromPose, so a switch added on one
// side needs its partner on the other. Callers measure the head offset before this call and snap
// the player to the bone after it.
void SeatPlayerForPose(CPlayer& player, const char* loop, const char* idle) {
    player.SetLoopMotion(nullptr, loop, nullptr, idle);
    player.StopMoving();
    player.ReleaseExtraMoving();
    player.ResetMotionDelta();
    player.SetMotionDeltaEnabled(false);
    if (vHavokCharacterController* controller = player.GetPhysicsControl()) {
        controller->SetFlyState(true);
        controller->SetFlyValue(0.0f);
    }
    player.SetCollisionEnable(false);
    if (vHavokCharacterController* controller = player.GetPhysicsControl()) controller->SetUpdateOwner(false);
    player.SetLocationFlag(kLocationSeated);
}

// Callers set the leave position, where there is one, before this call, so collision comes back on
// there and not at the seat.
void StandPlayerFromPose(CPlayer& player, float yaw) {
    player.SendMoverMsg(0, 1.0f);
    player.SetCollisionEnable(true);
    if (vHavokCharacterController* controller = player.GetPhysicsControl()) controller->SetUpdateOwner(true);
    player.SetMotionDeltaEnabled(true);
    player.ClearLocationFlag(kLocationSeated);
    player.ApplyYaw(yaw, 2);
    player.SetLocationFlag(kLocationPlaced);
}

void CPlayer::UseFurniture(IFurnitureLayer* layer, std::uint32_t low, std::uint32_t high, int seat, int variant) {
    CBatchObject* object = FindFurniture(layer, low, high);
    if (!object) return;
    const TB_MYROOM_FURNITURE& row = *object->GetFurnitureRow();
    if (row.outfitFlag == 1 && GetEquip()) SwapFurnitureOutfit(true);
    ChangeBattlePose(false, false);
    RefreshWeaponVisibility();
    if (IsMyPlayer()) MyPlayerWindows().SetFurnitureItemMode(kFurnitureItemMode);
    const PlayerColumns::FurniturePose pose = PlayerColumns::PickFurniturePose(row, variant);
    // Taken before the seated loop starts, from the pose the player is in now. With a class height
    // of 160 and the head bone 150 above the position it stores 10, which GetHeadTopPosition adds
    // to the bone's height; that method measures for itself only while this is 0.
    m_fPoseHeadHeight = MeasureHeadTopOffset();
    SeatPlayerForPose(*this, pose.loop.c_str(), pose.idle.c_str());
    // Sounds: the loop sound waits for the start sound to end; without a
    // start sound (or one that did not start) it plays at once.
    m_hWaitSound = 0;
    const hkvVec3 at = object->GetPosition();
    if (PlayerColumns::Present(row.startSound))
        _PlayFurnitureSound(row.startSound, at, &m_hWaitSound);
    if (!PlayerColumns::Present(row.loopSound)) {
        m_hWaitSound = 0;
    } else if (m_hWaitSound != 0) {
        m_fSoundWaitTime = kStartSoundRecheck;
        m_strQueuedSound = TextConvert::WideToUtf8(row.loopSound);
    } else {
        _PlayFurnitureSound(row.loopSound, at, &m_hQueuedSound);
    }
    const std::string bone =
        MakeSeatBoneName(m_pCharacterInfoRow, TextConvert::Utf8ToWide(pose.seatSuffix), seat);
    AppearanceJournal::Add("AttachMoverToBone %u %s", GetID(), bone.c_str());
    object->SnapMoverToBone(this, bone.c_str());
    m_nFurnitureObjectID = static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
    m_byFurnitureSeat = static_cast<std::uint8_t>(seat);
}

void CPlayer::ReleaseUsedFurniture(IFurnitureLayer* layer, std::uint32_t low, std::uint32_t high,
                                   const hkvVec3& leavePos, float leaveYaw) {
    CBatchObject* object = FindFurniture(layer, low, high);
    if (!object) return;
    const TB_MYROOM_FURNITURE& row = *object->GetFurnitureRow();
    // Where the server put the player, not at the furniture.
    SetPosition_ForLua(leavePos);
    if (vHavokRigidBody* body = object->GetRigidBody()) body->SetActive(true);
    StandPlayerFromPose(*this, leaveYaw);
    // Only a positive handle is stopped: -1 is the value left by the last release, and 0 means the
    // sound did not start.
    if (m_hQueuedSound > 0)
        if (IPlayerSound* sound = GetPlayerNeighbours().sound) sound->StopSound(m_hQueuedSound);
    m_hQueuedSound = -1;
    // Dropping the wait handle and the queued name leaves no loop sound pending for a player who
    // has stood up.
    m_hWaitSound = 0;
    m_strQueuedSound.clear();
    m_nFurnitureObjectID = -1;
    m_byFurnitureSeat = 255;
    if (row.outfitFlag == 1 && GetEquip()) SwapFurnitureOutfit(false);
    SetMotion(MOTION_STAND, true, 1);
    ResetToIdlePose();
    if (PlayerColumns::Present(row.endSound))
        _PlayFurnitureSound(row.endSound, object->GetPosition(), nullptr);
    if (IsMyPlayer()) MyPlayerWindows().SetFurnitureItemMode(0);
}

void CPlayer::SwapFurnitureOutfit(bool wear) {
    if (!wear) {
        // The hide flag is lifted before the pieces go back on, the reverse of wearing, where it
        // is set last.
        SetFurnitureHidesEquipment(false);
        _RestoreStashedEquip();
        return;
    }
    CEquipItem* equip = GetEquip();
    if (!equip) return;
    // A piece in slot 7 is not unequipped below; its look is replaced here by the class's two
    // underwear parts, which needs the character row.
    if (equip->IsEquip(7) && m_pCharacterInfoRow) {
        ChangePartsBaseEquip(m_pCharacterInfoRow->underwearUpperPart, 3, 8);
        ChangePartsBaseEquip(m_pCharacterInfoRow->underwearLowerPart, 6, 15);
        RefreshDyeMaterials();
        RefreshSocksTextures();
        RefreshUnderwearTextures();
    }
    bool hairRestored = false;
    for (int slot = 0; slot < 18; ++slot) {
        // These two slots are neither stashed nor removed, so they stay as worn.
        if (slot == 12 || slot == 13) continue;
        CItem* item = equip->GetEquipItem(slot);
        if (!item || !item->IsValid() || item->HasFakeID()) continue;
        const std::uint32_t id = item->GetID();
        // The values _RestoreStashedEquip needs to build a new CItem are saved before the piece is
        // removed.
        m_StashedEquip[slot] = {item->GetServerID(), id, static_cast<std::uint8_t>(item->GetUpgrade()),
                                item->GetDyeID()};
        if (slot == 7) continue;  // stashed, but the underwear stays on
        const TB_ITEM* row = CTableManager::FindItem(id);
        GetDynamicLoadingSet().UnequipItem(slot);
        // An item that covered the head (and hid the hair) gives the hair
        // style back once.
        if (row && !hairRestored && (row->hidesHair == 1) && ItemRules::CoversPosition(*row, kHeadSlot)) {
            // Only the low 16 bits of the value are passed on: 0x00020005 gives 5.
            ChangeCustomizePart(static_cast<int>(m_nAppearance[2] & 0xFFFF), 0, false);
            hairRestored = true;
        }
    }
    SetFurnitureHidesEquipment(true);
}
