// Mover combat leftovers: the charged value and step gauges of the current
// skill, the buff of a skill row, the transformation's collision filter group,
// the event window's end, and the hit result of one damage-result target.
#include <cmath>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

constexpr float kRadToDeg = 57.295776f;
// Resource effect shown on an attacker whose hit meets a buff-hit state.
constexpr int kBuffHitVfx = 106;
// Buff effect kinds: the victim's and the attacker's buff-hit states.
constexpr std::uint8_t kVictimBuffHitKind = 12;
constexpr std::uint8_t kAttackerBuffHitKind = 9;
// Stealth option that keeps a hidden mover's hit display.
constexpr int kStealthShowsHits = 2;
// Attached-info flag of a monster that shows no damage flash.
constexpr std::uint8_t kNoDamageFlash = 0x10;

// Damage-text kinds.
enum TextKind : int {
    kTextNormal = 0, kTextSecond = 1, kTextCritical = 4, kTextGuard = 6, kTextArmourHeld = 7, kTextGuardBroken = 8,
    kTextArmourBroken = 9, kTextPush = 10, kTextImmune = 11, kTextFlying = 12,
};

}  // namespace

// ---- Charge and step gauges ------------------------------------------------

float MoverExCombat::GetChargedValue() {
    SkillRowView row;
    if (GetCurSkillRow() == 0 || !LookupSkillRow(GetCurSkillRow(), row)) return 0.0f;
    if (row.chargeEnd == 0) return 0.0f;
    const float limit = static_cast<float>(row.chargeTimeMs) * 0.001f;
    // A charge without a time has no share to give.
    if (!(limit > 0.0f)) return 0.0f;
    if (!std::isfinite(m_fChargedTime) || m_fChargedTime < 0.0f) m_fChargedTime = 0.0f;
    if (m_fChargedTime > limit) m_fChargedTime = limit;
    const float low = static_cast<float>(row.chargeStart), high = static_cast<float>(row.chargeEnd);
    return low + (high - low) * m_fChargedTime / limit;
}

void MoverExCombat::ContinueStepSkill(bool defaultKey) {
    SkillRowView row;
    if (GetCurSkillRow() == 0 || !LookupSkillRow(GetCurSkillRow(), row)) return;
    const int step = m_iSkillStep < 0 ? 0 : m_iSkillStep > 4 ? 4 : m_iSkillStep;
    const float seconds = static_cast<float>(row.stepTimeMs[step]) * 0.001f;
    if (!(seconds > 0.0f)) return;
    const float amount = static_cast<float>(row.stepValue) / seconds * 0.5f;
    (defaultKey ? m_fStepGaugeA : m_fStepGaugeB) += amount;
}

bool MoverExCombat::HasBuffOfRow(const TB_SKILL* row) const {
    if (!row) return false;
    const int buffId = static_cast<int>(row->buffId);
    if (buffId == 0) return false;
    for (int s = 0; s < CMoverBuff::SLOT_COUNT; ++s) {
        const CMoverBuff& b = const_cast<MoverExCombat*>(this)->GetBuffSlot(s);
        if (!b.IsFree() && b.buffId == buffId) return true;
    }
    return false;
}

// ---- Transformation --------------------------------------------------------

void MoverExCombat::SetTransform(const TransformRecord* record, int skillId) {
    m_bTransform = record != nullptr;
    m_Transform = record ? *record : TransformRecord{};
    m_nTransformSkill = record ? skillId : 0;
}

int MoverExCombat::GetTransformFilterGroup() const {
    if (GetCurSkillRow() == 0 || !m_bTransform) return 0;
    const auto groupOf = [this](int skillId) {
        SkillRowView row;
        if (skillId == 0 || !LookupSkillRow(skillId, row)) return 0;
        if (row.linkedTransform[0] == m_Transform.id) return m_Transform.filterIndex + 100;
        if (row.linkedTransform[1] == m_Transform.id) return m_Transform.filterIndex + 200;
        return 0;
    };
    if (const int group = groupOf(GetCurSkillRow())) return group;
    return groupOf(m_nTransformSkill);
}

// ---- Event window ----------------------------------------------------------

void MoverExBase::ExpireEventWindow() {
    const float end = GetEventMoveLockEnd();
    if (!(end >= 0.0f)) return;
    if (GetAnimEntity().GetSequenceTime() > end) ClearEventMoveLock();
}

// ---- Hit results -----------------------------------------------------------

int MoverExCombat::GetDamageTextKind(int hitKind, int hitFlags, double superArmourDamage) const {
    int kind = (hitFlags & 0x01) ? kTextCritical : (hitFlags & 0x04) ? kTextSecond : kTextNormal;
    const int mode = GetDefenseType();
    if (mode == DEF_INVINCIBLE) {
        if (!(hitFlags & 0x10) || IsImmunityStatus(0xFFFFFFFFu)) kind = kTextImmune;
    }
    if (kind != kTextNormal) return kind;
    switch (mode) {
        case DEF_SUPER_ARMOUR:
            return (hitKind == 3 || hitKind == 4 || (GetCurSuperArmorGage() > 0.0f && superArmourDamage <= 0.0))
                       ? kTextArmourHeld
                       : kTextArmourBroken;
        case DEF_GUARD: return (hitKind == 2 || hitKind == 4) ? kTextGuard : kTextGuardBroken;
        case DEF_PUSH_ONLY: return kTextPush;
        default: break;
    }
    return IsFlying() ? kTextFlying : kind;
}

void MoverExCombat::OnHitResult(const HitResultEntry& entry, bool showReaction) {
    // A hidden mover shows nothing of the hit; the hitter is still known.
    const bool hidden = IsStatus(ST_STEALTH) && !(GetStealthOptions() & kStealthShowsHits);
    CMoverEx* attacker = g_pObjectMng && entry.attackerId ? g_pObjectMng->GetMoverObject(entry.attackerId) : nullptr;
    if (attacker == this) attacker = nullptr;
    if (!hidden) {
        const int textKind = GetDamageTextKind(entry.reactionKind, entry.resultFlags, entry.superArmourGauge);
        m_nLastDamageTextKind = textKind;
        if (IsDamageInfoVisible(entry.attackerId) && entry.textScale > 0.0f && std::isfinite(entry.textScale)) {
            const bool flash = (attacker && attacker->GetType() == TYPE_PLAYER) ||
                               (entry.showAttackerEffect && !(GetAttachedInfoFlag() & kNoDamageFlash));
            if (flash) SetDamageEffect(attacker ? attacker->GetType() : 0);
            const bool mine = IsMyPlayer() || (attacker && attacker->IsMyPlayer());
            ShowDamageNumber(entry.damage, static_cast<std::uint8_t>(textKind), mine, entry.resultFlags);
        }
        if (showReaction) {
            // The effects, placed toward the attacker at its height.
            float angle = 0.0f;
            float height = entry.heightOffset;
            if (attacker) {
                const hkvVec3 d = attacker->GetPosition() - GetPosition();
                angle = std::atan2(d.y, d.x) * kRadToDeg;
                if (angle < 0.0f) angle += 360.0f;
                height += attacker->GetCollisionHeight();
            }
            PlayHitPresentation(entry.resultFlags, entry.reactionKind, entry.superArmourGauge, attacker, entry.effectId,
                                angle, height);
            // The reaction itself: the one hit-reaction path of the mover.
            ApplyDamageResult(entry);
            // A buff-hit state on either side marks the attacker once.
            if (attacker && attacker->m_iBuffHitVfx < 0 &&
                (HasBuffEffectType(kVictimBuffHitKind) || attacker->HasBuffEffectType(kAttackerBuffHitKind)))
                attacker->m_iBuffHitVfx = attacker->AttachResVfx(kBuffHitVfx, 255, 0, -1);
            // Down without a fall: the hit waits in the mover's queue.
            if (IsStatus(ST_NO_HP) && GetFallState() != 1 && GetFallState() != 2) {
                QueueHitResult(entry);
                return;
            }
        }
    }
    if (!IsBattleStance()) {
        if (auto* player = dynamic_cast<CPlayer*>(this)) player->ChangeBattlePose(true, false);
        else SetStanceState(1);
    }
    SetHitID(entry.attackerId);
}

std::uint8_t MoverExCombat::GetAttachedInfoFlag() const {
    const auto* monster = dynamic_cast<const CMonster*>(this);
    const TB_MONSTER* row = monster ? monster->GetMonsterRow() : nullptr;
    return row ? row->flags : 0;
}
