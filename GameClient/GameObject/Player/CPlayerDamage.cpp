// A player's skill damage frames: the judgment's targets on the blackboard
// turn into damage display, hit slows, one hit-sound entry per frame time
// and throttled hit effects; akashic skills hand the frame to the slot's
// akashic object.
#include <algorithm>
#include <cstring>

#include "Camera/CutSceneManager_cl.h"
#include "Combat/HitSoundEntry.h"
#include "Combat/SkillDamage.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/CParty.h"
#include "Scene/CircumstancesHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

// Applies one damage frame of a skill to the targets listed in g_dwAttackTarget and
// g_bAttackTargetDamageFlag, which must be filled before the call. ApplySkillDamageFrame either
// forwards the whole frame to an akashic object or walks the targets itself, then reports combat
// to the circumstances handler once per kind of opponent. m_fLastDamageFrame and m_fLastHitEffect
// carry the timing from one frame to the next, so they are updated only after the loop has used
// the old values. The remaining methods deal with buffered actions, a skill id check and the
// damage render flag.
constexpr int kSkillTypeAkashic = 2;
constexpr int kSkillTypePassiveAkashic = 4;
constexpr float kHitEffectGap = 0.1f;
// Kept squared so that distances can be compared without a square root: 3000 units become
// 9,000,000.
constexpr float kNearSquared = 3000.0f * 3000.0f;
constexpr std::uint8_t kSpecialReactionFlag = 0x4;
constexpr std::uint32_t kControlStateGrabbed = 5;

// Skill kinds that deal no damage.
bool IsDamageSkillKind(int kind) {
    // The list names the exceptions, so a kind that is not in it counts as damaging. A new
    // harmless kind has to be added here.
    constexpr int kNoDamage[] = {4, 5, 6, 8, 10, 13, 14, 17};
    return std::find(std::begin(kNoDamage), std::end(kNoDamage), kind) == std::end(kNoDamage);
}

// Height is left out: two movers 300 and 400 apart on the ground give 250,000 however far one
// stands above the other.
float GroundDistanceSquared(const CMoverEx& a, const CMoverEx& b) {
    const hkvVec3 d = a.GetPosition() - b.GetPosition();
    return d.x * d.x + d.y * d.y;
}

bool IsPartyMemberOfMine(std::uint32_t id) {
    for (const SPartyInfo& member : CParty::GetInstance().GetMemberList())
        if (member.dwMemberID == id) return true;
    return false;
}

}  // namespace

void CPlayer::ApplySkillDamageFrame(std::uint32_t skillId, int attackId, int count, const hkvVec3& origin, float yaw,
                                    int comboCount, int comboValue) {
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    if (!row) return;
    const int type = GetSkillType(row);
    if (type == kSkillTypeAkashic || type == kSkillTypePassiveAkashic) {
        const bool passive = type == kSkillTypePassiveAkashic;
        CMoverEx* akashic = g_pObjectMng ? g_pObjectMng->GetMoverObject(GetAkashicObject(passive)) : nullptr;
        // The comparison with this stops the method from calling itself without end should the
        // lookup return the same object.
        if (akashic && akashic != this) {
            akashic->ApplySkillDamageFrame(skillId, attackId, count, origin, yaw, comboCount, comboValue);
            return;
        }
        const AkashicRecord* record = GetAkashicRecord(passive);
        CDebugLog::ShowLog(0, passive ? "Not found passive akashic object! (%d / %d)" : "Not found akashic object! (%d / %d)",
                           static_cast<int>(skillId), record ? record->akashicId : 0);
        return;
    }
    const AttackJudgmentTrigger* trigger = GetAttackEvent(attackId);
    if (!trigger) {
        CDebugLog::ShowLog(0, "ApplySkillDamageFrame>> ActionEvent not found. (%d)", attackId);
        return;
    }
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    // This flag stands for both pointers being set. The later uses of me for distances and of the
    // handler rely on it, so it must stay part of those conditions.
    const bool musicOn = g_pCircumstancesHandler != nullptr && me != nullptr;
    // The frame concerns the local player when it is their own, or when it comes from a party
    // member within 3000 units on the ground.
    const bool frameNearMe =
        musicOn && (me == static_cast<CMoverEx*>(this) ||
                    (IsPartyMemberOfMine(GetID()) && GroundDistanceSquared(*this, *me) <= kNearSquared));
    const float now = Now();
    // The clamp keeps the loops inside the target arrays. A negative count becomes 0: no target is
    // handled, but the frame time is still recorded.
    const int n = std::clamp(count, 0, kAttackTargetSlots);
    bool special = false;
    // The flags of all targets are gathered before the main loop, because the one sound entry is
    // made at slot 0 and must already know about a special reaction in a later slot.
    for (int i = 0; i < n; ++i) special = special || (g_bAttackTargetDamageFlag[i] & kSpecialReactionFlag) != 0;
    // An override of 0 or more replaces the limit from the particle option; a negative one means
    // that no override is set.
    const int effectLimit = s_iHitEffectLimitOverride >= 0
                                ? s_iHitEffectLimitOverride
                                : CHitFXMinimizer::GetHitEffectCount(
                                      SystemOption::GetInstance().GetParticleVisibility());
    const bool damaging = IsDamageSkillKind(row->kind);
    // Decided once, so every target of the frame gets the same answer. With the last effect at
    // 10.0, a frame at 10.05 is too early and one at 10.2 is ready.
    const bool throttleReady = now >= m_fLastHitEffect + kHitEffectGap;
    bool playerCombat = false, monsterCombat = false;
    for (int i = 0; i < n; ++i) {
        CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(g_dwAttackTarget[i]) : nullptr;
        if (!target) continue;
        // The sound entry and the choice of target depend on slot 0 alone and on the first frame
        // at this time. A second skill frame at the same moment adds neither, and nor does a frame
        // whose slot 0 target no longer exists.
        if (i == 0 && m_fLastDamageFrame != now) {
            const tagACTION_BUFFER entry =
                MakeHitSoundEntry(0.0f, trigger->value64, static_cast<std::uint32_t>(GetSkillStep()), special);
            (me == static_cast<CMoverEx*>(this) ? static_cast<CMoverEx*>(this) : target)->AddActionBuffer(entry);
            // The control state is read from the upper bits of the status word. When the field
            // holds 5, the grabbed state, the player's target is not changed.
            const std::uint32_t control = (GetStatus() & ST_CONTROL_MASK) >> 24;
            if (damaging && target != this && target->GetDefenseType() != DEF_INVINCIBLE &&
                control != kControlStateGrabbed)
                SetTargetID(target->GetID());
        }
        if (damaging) {
            // A non-zero value37 gets past the time gap but not past the limit. The limit is
            // compared with the slot index, so a limit of 2 lets slots 0, 1 and 2 show effects;
            // slots whose target is gone still use up their index.
            const bool effects = (throttleReady || trigger->value37 != 0) && i <= effectLimit;
            ShowSkillDamage(this, target, trigger, origin, yaw, 0.0f, i, static_cast<std::uint32_t>(comboCount),
                            skillId, static_cast<std::uint8_t>(comboValue), effects);
        }
        // This is outside the damaging test, so skills that deal no damage slow their targets too.
        ApplyHitSlowOf(*target, *trigger);
        if (musicOn) {
            // A player as target counts when the frame is near the local player, when the target
            // is the local player, or when a party member is hit by an attacker in range. Any
            // other target counts only through frameNearMe.
            if (target->GetType() == TYPE_PLAYER) {
                if (!playerCombat)
                    playerCombat = frameNearMe || target == me ||
                                   (IsPartyMemberOfMine(target->GetID()) && GroundDistanceSquared(*this, *me) <= kNearSquared);
            } else if (frameNearMe) {
                monsterCombat = true;
            }
        }
    }
    // Written after the loop, because the test at slot 0 compares against the previous frame's
    // time.
    m_fLastDamageFrame = now;
    // Either flag can be true only when musicOn was, so the handler exists here. One frame may
    // report both kinds.
    if (playerCombat) g_pCircumstancesHandler->OnCombat(this, 1);
    if (monsterCombat) g_pCircumstancesHandler->OnCombat(this, 2);
    // The attacker is slowed once per frame, however many targets were hit.
    if (n > 0) ApplyOwnHitSlowOf(*trigger);
    // The time moves on only when the gap had passed. Updating it on each frame would let hits
    // 0.05 apart push it forward forever, and no later effect would become ready.
    if (throttleReady) m_fLastHitEffect = now;
}

int CPlayer::ClearBuffProcess(int skillId, const AttackJudgmentTrigger* trigger, const hkvVec3& position) {
    (void)trigger, (void)position;
    // Tested before the cast so that a negative id can't wrap into a large unsigned one. The
    // result only tells whether the skill has a row.
    if (skillId < 1) return 0;
    return CTableManager::FindSkill(static_cast<std::uint32_t>(skillId)) ? 1 : 0;
}

bool CPlayer::ActionBufferProcess(tagACTION_BUFFER& entry) {
    // The base class has the first say; the kinds below are reached only when it did not return
    // true.
    if (CMoverEx::ActionBufferProcess(entry)) return true;
    switch (entry.byKind) {
    case 15: {
        // During a cutscene the entry returns true without starting a blur. In every other case
        // this kind returns false, whether or not its trigger was found.
        if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) return true;
        const QueuedActionTrigger* trigger = ActionTriggerTable::GetInstance().Find(entry.dwTrigger);
        VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
        if (trigger && trigger->iKind == 1) {
            // Radial blur of the whole screen for the event's duration.
            scene.SetRadialBlurMaxTime(trigger->fDuration);
            scene.ShowRadialBlur(true);
        } else if (trigger && trigger->iKind == 2) {
            // The motion blur is registered for this mover alone, unlike the radial blur, which
            // covers the screen.
            scene.AddMotionBlurMover(GetID(), trigger->fDuration, 0.5f);
        }
        return false;
    }
    case 16:
        return true;
    default:
        return false;
    }
}

void CPlayer::SetDamageEffect(int kind) {
    CMoverEx::SetDamageEffect(kind);
    // Runs after the base class, so the damage flag ends up cleared for every kind but 1, whatever
    // the base call left in it.
    if (kind != 1) SetRenderFlags(GetRenderFlags() & ~static_cast<std::uint32_t>(RF_DAMAGE));
}
