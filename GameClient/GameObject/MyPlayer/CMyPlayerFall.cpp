// The local player's fall recovery (walking off a ledge starts a fall), the
// stashed equipment put on again after a scene change, and its damage flash.
#include <memory>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"

namespace {

// How far under the feet the recovery looks for ground.
constexpr float kFallSearch = 7200.0f;
// Ground closer than this under the feet is left to the controller.
constexpr float kNearGround = 100.0f;
// The recovery waits this long after the controller left the ground.
constexpr float kFallDelay = 0.6f;

}  // namespace

bool MyPlayerCombat::IsControllerStanding() const {
    if (IsFlying()) return false;
    hkvVec3 probe = GetPosition();
    return FindGround(probe, kStandTolerance);
}

void MyPlayerCombat::RecoverFromFall() {
    if (m_bOnPublicTransport || m_byUsingDoor != -1 || IsLoopMotion() || m_fFallStartTime <= 0.0f ||
        Now() <= m_fFallStartTime + kFallDelay)
        return;
    // 1. Ground from the top of the body down to far under the feet.
    const hkvVec3 position = GetPosition();
    const float height = GetCollisionHeight();
    hkvVec3 probe = position;
    probe.z += height;
    const bool landed = FindGround(probe, height + kFallSearch);
    // 2. Standing, or ground near under the feet: nothing to recover; ground
    // inside the body lifts the player onto it.
    bool recover = true;
    if (IsControllerStanding()) {
        recover = false;
    } else if (landed && probe.z + kNearGround > position.z) {
        recover = false;
        if (probe.z > position.z + 2.0f && probe.z < position.z + height) SetPosition_ForLua(probe);
    }
    // 3. Above the ground with a landing owed: the player is in the air.
    if (landed && position.z > probe.z + 5.0f && m_bLandingPending) {
        m_bLandingPending = false;
        m_bInTheAir = true;
    }
    // 4. In the air and free to fall: the fall starts as a jump without
    // height, reported to the server.
    const int state = GetCurMotion();
    const bool excluded =
        state == 30 || state == 23 || state == 9 || state == 10 || state == 35 || state == 36;
    // A running air skill (status 0x20, set from its row) holds the player up.
    const bool airSkill = GetCurSkillRow() != 0 && IsStatus(ST_AIR_SKILL);
    if (m_bInTheAir && recover && !IsKnockDown() && !excluded && !airSkill && !m_bOnPublicTransport) {
        m_bInTheAir = false;
        SetJumpVelocity(0.0f, 1);
        SetMovingJump(IsMoving() != 0);
        m_fFallStartTime = -1.0f;
        SetMotion(MOTION_JUMP_LOOP, true, 1);
        CPacketParser::GetInstance().GetSocket().SendJump(*this, IsMovingJump() ? 1 : 0, 1, 0);
        return;
    }
    // 5.
    if (!IsFlying()) m_fFallStartTime = -1.0f;
}

void MyPlayerCombat::ReequipStashedRecords() {
    // A record whose item has no row is skipped; the rest still go on.
    bool any = false;
    for (int slot = 0; slot < SEquipSlot::SLOT_COUNT; ++slot) {
        const StashedEquip record = GetStashedEquip(slot);
        if (record.itemId == 0) continue;
        const TB_ITEM* row = CTableManager::FindItem(record.itemId);
        if (!row) continue;
        auto item = std::make_unique<CItem>(record.itemId, slot);
        item->SetUpgrade(record.upgrade);
        item->SetServerID(record.serverId);
        item->SetDyeID(record.dyeId);
        EquipChange(std::move(item), 0, slot);
        if (const std::uint32_t set = row->subModelId)
            ApplyEquipSetCompanions(static_cast<int>(set), record.itemId, record.serverId, 0);
        any = true;
    }
    if (any) ResumePostEffects();
    ClearStashedEquip();
}

void MyPlayerCombat::SetDamageEffect(int kind) {
    CPlayer::SetDamageEffect(kind);
    std::uint32_t flags = GetRenderFlags() & ~static_cast<std::uint32_t>(RF_DAMAGE);
    if (kind == 1) flags |= RF_MY_DAMAGE;
    SetRenderFlags(flags);
}
