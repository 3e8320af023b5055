// The akashic object's hits, dealt on its owner's behalf: the attack event's
// frame, the buff-clearing judgment and the damage frame.
#include <algorithm>

#include "Combat/HitSoundEntry.h"
#include "Combat/AttackJudgment.h"
#include "Combat/CMySkillList.h"
#include "Combat/SkillDamage.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/SystemOption.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

// The skill row's hit byte value of a hit that shows no damage.
constexpr std::uint8_t kNoDamageHit = 4;

// Yields null while there is no registry, so a result has to be checked before it is dereferenced.
CMoverEx* MoverOf(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr; }

float EngineNow() {
    return EngineClock::Now();
}

}  // namespace

void CAkashicObject::ActionProcess(int attackEventId) { ProcessAttackEvent(attackEventId); }

// A playing animation, a skill row, an owner and the event are all required before either mode
// does anything. The search reports success as 0, so the two return conventions are opposite: a
// nonzero search result becomes 0 here.
int CAkashicObject::ProcessAttackEvent(int attackEventId) {
    const int skillId = GetCurSkillTableIdx();
    const TB_SKILL* row = skillId > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skillId)) : nullptr;
    if (!GetAnimEntity().IsPlaying() || !row || !GetOwner()) return 0;
    AttackJudgmentTrigger* trigger = GetAttackEvent(attackEventId);
    if (!trigger) return 0;
    std::uint8_t count = 0;
    if (!IsTestClientMode()) {
        // The server reports the hits; a judged attack still finds its
        // targets (projectiles, traps and the like are made there).
        if (GetJudgmentKind(*trigger) != 0) CMySkillList::GetInstance().ResolveSkillTarget(this, trigger, row, count);
        // The search result and the count are ignored on this path, and no damage, combo or buff
        // is applied locally.
        return 1;
    }
    // The found targets travel through shared global arrays that the later steps read back by
    // index. The clear therefore comes before the search, and the search before
    // _ApplyFoundTargets.
    ClearAttackTargetBlackboard();
    if (CMySkillList::GetInstance().ResolveSkillTarget(this, trigger, row, count) != 0) return 0;
    _ApplyFoundTargets(row, trigger, attackEventId, count, GetPosition());
    return 1;
}

int CAkashicObject::ClearBuffProcess(int skillId, AttackJudgmentTrigger* trigger, const hkvVec3& position) {
    if (skillId <= 0) return 0;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skillId));
    if (!row) return 0;
    // The owner and the trigger are checked only after this line, so server mode answers 1 even
    // with a null trigger.
    if (!IsTestClientMode()) return 1;
    if (!GetOwner() || !trigger) return 0;
    ClearAttackTargetBlackboard();
    std::uint8_t count = 0;
    if (CMySkillList::GetInstance().SearchSkillTargets(this, position.x, position.y, position.z, trigger, row,
                                                       count) != 0)
        return 0;
    // The damage frame looks the event up again by number, so the trigger's own id is handed on.
    // The hit point is the given position, not the object's own.
    _ApplyFoundTargets(row, trigger, trigger->m_wID, count, position);
    return 1;
}

void CAkashicObject::_ApplyFoundTargets(const TB_SKILL* row, AttackJudgmentTrigger* trigger, int attackIndex,
                                        int count, const hkvVec3& hitPoint) {
    // The count later indexes the global target arrays, so it is capped at their slot number
    // first.
    count = std::min(count, kAttackTargetSlots);
    if (count <= 0) return;
    CMoverEx* owner = GetOwner();
    if (!owner) return;
    // a. The owner's dealt damage per target; the first target is aimed at.
    if (trigger->damageFactor > 0.0f) {
        // A factor of zero or less skips both the dealt damage and the aiming at the first target;
        // combo, damage frame and buff still follow.
        for (int i = 0; i < count; ++i) {
            CMoverEx* target = MoverOf(g_dwAttackTarget[i]);
            owner->ShowDealtDamage(target, i, row, trigger->damageFactor, 1.0f);
            if (i == 0 && target) SetTargetID(target->GetID());
        }
    }
    // b. The local player's combo grows by the targets hit.
    CMyPlayer* me = GetMyPlayer();
    // The combo is raised before it is read back below, so the damage frame gets the new value: a
    // combo of 7 with 3 targets passes on 10. For an owner other than the local player it passes
    // 0.
    if (me && static_cast<CMoverEx*>(me) == owner && AddsToOwnerCombo()) me->SetComboCount(me->GetComboCount() + count);
    const int ownerCombo = me && static_cast<CMoverEx*>(me) == owner ? me->GetComboCount() : 0;
    // c.
    ApplySkillDamageFrame(static_cast<std::uint32_t>(row->key), attackIndex, count, hitPoint, GetTargetYaw(),
                          ownerCombo, 0);
    // d.
    const auto buffId = static_cast<std::uint16_t>(trigger->buffId & 0xFFFF);
    // Only the low 16 bits of the buff id count: 0x00010005 applies buff 5, and a zero low half
    // applies nothing.
    if (buffId > 0) {
        for (int i = 0; i < count; ++i)
            if (CMoverEx* target = MoverOf(g_dwAttackTarget[i])) TryApplyBuffAction(target, buffId, GetID());
    }
}

// A missing skill row does not stop the frame: the hit entry and the slow-down are still applied,
// and only the damage display is left out.
void CAkashicObject::ApplySkillDamageFrame(std::uint32_t skillId, int attackId, int count, const hkvVec3& origin,
                                           float yaw, int extra, int flag) {
    CMoverEx* owner = GetOwner();
    if (!GetAnimEntity().IsPlaying() || !owner) return;
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    AttackJudgmentTrigger* trigger = GetAttackEvent(attackId);
    if (!trigger) {
        CDebugLog::ShowLog(0, "ApplySkillDamageFrame>> Not found action event. (%d)", attackId);
        return;
    }
    const bool judged = GetJudgmentKind(*trigger) != 0;
    // A melee hit waits for the rest of the time until its event: start 0.8 at sequence time 0.5
    // gives 0.3, and a start already passed gives 0. Judged attacks have no wait.
    const float delay = judged ? 0.0f : std::max(0.0f, trigger->m_fStartTime - GetAnimEntity().GetSequenceTime());
    count = std::clamp(count, 0, kAttackTargetSlots);
    bool critical = false;
    // The frame has a single hit entry, so bit 4 on any one target makes that entry critical.
    for (int i = 0; i < count; ++i) critical = critical || (g_bAttackTargetDamageFlag[i] & 4) != 0;
    const float now = EngineNow();
    const int budget =
        CHitFXMinimizer::GetHitEffectCount(SystemOption::GetInstance().GetParticleVisibility());
    // Asked once before the loop, with TryStart after it, so all targets of this frame share the
    // same answer.
    const bool ready = IsReady(now);
    const bool minimumEffect = CGeneral::GetInstance().m_iMinimumEffect != 0;
    for (int i = 0; i < count; ++i) {
        CMoverEx* target = MoverOf(g_dwAttackTarget[i]);
        if (!target) continue;
        // A second call at the same clock reading finds its own time stored and adds no further
        // entry. If the first slot has no mover, the entry is dropped rather than passed to the
        // next target.
        if (i == 0 && m_fLastDamageFrame != now) {
            // The mover keeps no combo byte of its own.
            target->AddActionBuffer(MakeHitSoundEntry(delay, trigger->value64, 0, critical));
        }
        if (row && row->knockedDown != kNoDamageHit) {
            // This decides only the effect flag; the damage is shown either way. With a budget of
            // 2, indexes 0 to 2 qualify, while the minimum-effect option leaves index 0 alone.
            const bool effect = (ready || judged) && (!minimumEffect || i == 0) && i <= budget;
            ShowSkillDamage(owner, target, trigger, origin, yaw, delay, i, static_cast<std::uint32_t>(extra),
                            skillId, static_cast<std::uint8_t>(flag), effect);
        }
        ApplyHitSlowOf(*target, *trigger);
    }
    // Stored even when no target was found; the object's own slow-down below needs a count above
    // zero.
    m_fLastDamageFrame = now;
    TryStart(now);
    if (count > 0) ApplyOwnHitSlowOf(*trigger);
}
