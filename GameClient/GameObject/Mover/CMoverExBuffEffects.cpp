// What a player sees and hears of a mover's buffs: the particle effects of
// each slot (brooch buffs share one set), the buff's sound and motion, the
// chat text of its script, the effects again when the mover is shown again,
// auras, and holding the mover still.
#include <map>
#include <utility>

#include "Engine/TextConvert.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CMyBroachManager.h"
#include "Sound/VFmodManager.h"
#include "System/General.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

const TB_BUFF* FindRow(int buffId) {
    return buffId > 0 && buffId <= 0xFFFF ? CTableManager::FindBuff(static_cast<std::uint16_t>(buffId)) : nullptr;
}

// The sound event of a buff slot, by mover and slot; held referenced so
// that stopping it later never touches a freed event.
std::map<std::pair<std::uint32_t, int>, VSmartPtr<VFmodEvent>>& BuffSounds() {
    static std::map<std::pair<std::uint32_t, int>, VSmartPtr<VFmodEvent>> sounds;
    return sounds;
}

constexpr const char* kSoundProject = "Sounds/QM_Project";
constexpr int kBuffScriptLineKind = 6;
constexpr int kBuffScriptLineColour = 8;

// tb_Aura: targetMode (1: the owner itself), radius, lifetimeMs (0
// endless) and buffId.
constexpr std::uint8_t kAuraOnOwner = 1;

// While skills play locally (no server to apply it) an aura's buff reaches
// its owner, or for the other modes the local player standing within its
// radius; the buff comes from the owner. Without a local player in reach,
// nothing.
MoverExCombat* LocalAuraTarget(MoverExCombat& owner, const TB_AURA& row) {
    if (row.targetMode == kAuraOnOwner) return &owner;
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return nullptr;
    const hkvVec3 d = static_cast<const CMoverEx*>(me)->GetPosition() - owner.GetPosition();
    const float radius = static_cast<float>(row.radius);
    return d.x * d.x + d.y * d.y + d.z * d.z <= radius * radius ? me : nullptr;
}

bool IsLocalAuraPlay() { return CGeneral::GetInstance().m_iTestClient != 0; }

}  // namespace

bool MoverExCombat::IsBroochBuff(int buffId) { return CMyBroachManager::GetInstance().IsBroachBuff(buffId); }

void MoverExCombat::CreateBuffEffects(int slot) {
    if (slot == -1) {
        // The brooch buffs share one set of effects: the first shown one owns
        // them, the others lose theirs.
        bool owned = false;
        for (int s = 0; s < CMoverBuff::SLOT_COUNT; ++s) {
            CMoverBuff& b = GetBuffSlot(s);
            if (b.IsFree() || !IsBroochBuff(b.buffId)) continue;
            const TB_BUFF* row = FindRow(b.buffId);
            if (!owned && b.effectShow && row) {
                owned = true;
                for (int i = 0; i < 3; ++i)
                    if (b.effectHandles[i] == -1) b.effectHandles[i] = CreateResVFX(QmBuffActiveEffect(*row, i), 255, false, b.ownerId);
                continue;
            }
            for (int& handle : b.effectHandles) {
                if (handle != -1) RemoveLinkEffect(handle);
                handle = -1;
            }
        }
        return;
    }
    if (slot < 0 || slot >= CMoverBuff::SLOT_COUNT) return;
    CMoverBuff& b = GetBuffSlot(slot);
    if (b.IsFree() || IsBroochBuff(b.buffId)) return;
    const TB_BUFF* row = FindRow(b.buffId);
    if (!row) return;
    for (int i = 0; i < 3; ++i)
        if (b.effectHandles[i] == -1) b.effectHandles[i] = CreateResVFX(QmBuffActiveEffect(*row, i), 255, false, b.ownerId);
}

void MoverExCombat::RecreateAllBuffEffects() {
    for (int s = 0; s < CMoverBuff::SLOT_COUNT; ++s) {
        CMoverBuff& b = GetBuffSlot(s);
        if (b.IsFree()) continue;
        if (!(b.remaining > 0.0f || (IsBroochBuff(b.buffId) && b.effectShow))) continue;
        for (int& handle : b.effectHandles) {
            if (handle != -1) RemoveLinkEffect(handle);
            handle = -1;
        }
        CreateBuffEffects(s);
    }
    CreateBuffEffects(-1);
}

void MoverExCombat::SetBuffEffectShow(int slot, bool show) {
    if (slot < 0 || slot >= CMoverBuff::SLOT_COUNT) return;
    CMoverBuff& b = GetBuffSlot(slot);
    if ((b.effectShow != 0) == show) return;
    b.effectShow = show ? 1 : 0;
}

void MoverExCombat::StartBuffPresentation(int slot) {
    CMoverBuff& b = GetBuffSlot(slot);
    const TB_BUFF* row = FindRow(b.buffId);
    if (!row) return;
    CreateBuffEffects(slot);
    const std::string sound = TextConvert::WideToUtf8(row->soundName);
    if (sound != "0" && !sound.empty()) {
        VFmodEvent* event =
            GameSoundSystem::GetInstance().PlaySound3D(kSoundProject, sound.c_str(), GetPosition(), nullptr, 0.0f, -1.0f, false);
        if (event) BuffSounds()[{GetID(), slot}] = event;
    }
    const std::string anim = TextConvert::WideToUtf8(row->animName);
    if (anim != "0" && !anim.empty() && !IsStatus(ST_DEAD) && !IsStatus(4)) {
        m_iBuffMotion = GetAnimEntity().GetAnimIndex(anim.c_str());
        if (m_byHitReactionState == 0 && m_iBuffMotion != -1) {
            ChangeMotion(anim.c_str(), true);
            FadeOutSummons(true);
        }
    }
}

void MoverExCombat::ShowBuffScriptText(int buffId) {
    const TB_BUFF* row = FindRow(buffId);
    if (!row || !row->scriptId || !IsMyPlayer()) return;
    const TB_BUFF_SCRIPT* script = CTableManager::FindBuffScript(row->scriptId);
    if (!script) return;
    if (auto* chat = FindInGameDialog<ChattingDialog_cl>())
        chat->ReceiveSystemMessage(kBuffScriptLineKind, kBuffScriptLineColour, script->markedText, L"", 0);
}

void MoverExCombat::EndBuffPresentation(int slot) {
    CMoverBuff& b = GetBuffSlot(slot);
    for (int& handle : b.effectHandles) {
        if (handle != -1) RemoveLinkEffect(handle);
        handle = -1;
    }
    auto& sounds = BuffSounds();
    if (auto it = sounds.find({GetID(), slot}); it != sounds.end()) {
        if (VFmodEvent* event = it->second.GetPtr(); event && (event->IsPlaying() || event->IsReady())) event->Stop();
        sounds.erase(it);
    }
    const TB_BUFF* row = FindRow(b.buffId);
    if (!row) return;
    for (int i = 0; i < 3; ++i) CreateResVFX(QmBuffEndEffect(*row, i), 255, false, 0xFFFFFFFFu);
    const std::string anim = TextConvert::WideToUtf8(row->animName);
    if (anim != "0" && !anim.empty() && !IsStatus(ST_DEAD) && !IsStatus(4)) {
        const int motion = GetAnimEntity().GetAnimIndex(anim.c_str());
        if (motion != -1 && motion == m_iBuffMotion) {
            m_iBuffMotion = -1;
            if (GetCurAnimKey() == motion) ClearMotion();
        }
    }
}

void MoverExCombat::ReplayBuffEffects(int slot) {
    CMoverBuff& b = GetBuffSlot(slot);
    if (const TB_BUFF* row = FindRow(b.buffId))
        for (int i = 0; i < 3; ++i) CreateResVFX(QmBuffActiveEffect(*row, i), 0, false, b.ownerId);
}

int MoverExCombat::StartAura(int id) {
    const TB_AURA* row = id > 0 && id <= 0xFFFF ? CTableManager::FindAura(static_cast<std::uint16_t>(id)) : nullptr;
    EndAura();
    if (!row) return 0;
    m_iAuraId = id;
    // The row's start effect runs with the aura.
    if (row->startEffect) m_iAuraEffect = CreateResVFX(row->startEffect, 255, false, 0xFFFFFFFFu);
    return 1;
}

void MoverExCombat::EndAura() {
    if (m_iAuraId == 0) return;
    const TB_AURA* row = CTableManager::FindAura(static_cast<std::uint16_t>(m_iAuraId));
    if (m_iAuraEffect != -1) RemoveLinkEffect(m_iAuraEffect);
    m_iAuraEffect = -1;
    // The row's end effect plays once the aura ends.
    if (row && row->endEffect) CreateResVFX(row->endEffect, 255, false, 0xFFFFFFFFu);
    m_iAuraId = 0;
    // The buff a local aura gave lasts only as long as the aura (the local
    // player loses it also when it has left the radius since).
    if (row && row->buffId && IsLocalAuraPlay()) {
        MoverExCombat* target = row->targetMode == kAuraOnOwner ? this : g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
        if (target && target->FindBuffStatus(row->buffId, GetID()) >= 0) target->ClearBuffStatus(row->buffId, 0, GetID());
    }
}

// tb_Aura: intervalMs the tick interval and lifetimeMs the duration (0
// endless).
void MoverExCombat::SetAura(int id) {
    m_fAuraInterval = 0.0f;
    m_fAuraEndTime = 0.0f;
    if (StartAura(id) == 0) return;
    const TB_AURA* row = CTableManager::FindAura(static_cast<std::uint16_t>(id));
    if (!row) return;
    m_fAuraInterval = static_cast<float>(row->intervalMs) * 0.001f;
    m_fAuraEndTime = row->lifetimeMs == 0 ? 0.0f : Now() + static_cast<float>(row->lifetimeMs) * 0.001f;
    if (row->buffId == 0 || !IsLocalAuraPlay()) return;
    MoverExCombat* target = LocalAuraTarget(*this, *row);
    if (!target) return;
    target->SetBuffStatus(row->buffId, GetID(), 1);
    // An aura with a lifetime gives its buff that long; an endless one
    // leaves the buff's own time.
    const int slot = target->FindBuffStatus(row->buffId, GetID());
    if (slot >= 0 && row->lifetimeMs != 0) target->SetBuffTime(slot, static_cast<float>(row->lifetimeMs) * 0.001f, 1);
}

void MoverExCombat::SetHold(bool on) {
    const bool held = IsStatus(ST_PAUSED) != 0;
    if (held == on) return;
    StopMoving();
    if (on) {
        AppearanceJournal::Add("AnimPause %u", GetID());
        SetStatus(ST_PAUSED);
        m_fVerticalSpeed = 0.0f;
    } else {
        RunRemainingMeshAttachments();
        RunRemainingAlphaBlending();
        ClearStatus(ST_PAUSED);
        AppearanceJournal::Add("AnimPlay %u", GetID());
        EndSkill();
        SetMotion(MOTION_STAND, true, 1);
    }
}

void MoverExCombat::RemoveFromTargetQueue(std::uint32_t id) {
    std::erase(m_TargetQueue, id);
}
