// Skill motions of a mover: the start and end of a skill, the animation of a
// phase, instant skills that only queue their timeline, charge steps and the
// multi-target queue.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Combat/MeshAttachmentManager.h"
#include "Engine/TextConvert.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Win32/Time.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

// The upper-body skill's next step comes this long after its animation.
constexpr float kUpperBodyNextStepMargin = 0.1f;
// The animations of the battle stance.
constexpr int kBattleStance = 1;
// How long a jump skill's mover may wait to be placed again (ms).
constexpr std::uint32_t kJumpSkillLocationSpanMs = 10000;

}  // namespace

bool MoverExCombat::LookupSkillRow(int skillId, SkillRowView& out) const {
    const TB_SKILL* row = skillId > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skillId)) : nullptr;
    if (!row) return false;
    out = SkillRowView{};
    out.id = skillId;
    // The four phase animations and the three optional phase actions; the
    // numbered byte fields stay at their defaults until they are named.
    const std::wstring* anims[4] = {&row->phaseAnims[0], &row->phaseAnims[1], &row->phaseAnims[2], &row->phaseAnims[3]};
    for (int i = 0; i < 4; ++i) out.phaseAnim[i] = TextConvert::WideToUtf8(*anims[i]);
    const std::wstring* actions[3] = {&row->phaseActions[0], &row->phaseActions[1], &row->phaseActions[2]};
    for (int i = 0; i < 3; ++i) out.phaseAction[i] = TextConvert::WideToUtf8(*actions[i]);
    // The skill type as the skill code reads it (a transformation may
    // override it), the charge time, and the step gauges' value and per-step
    // times (the charge level times). The charged value's range has no
    // column of the row format: fields 15 and 16 are the divergence keys
    // (divergenceKeyA and divergenceKeyB), never a charge range, so the
    // range stays 0 (no charged value) until the table names its columns.
    out.skillType = GetSkillType(row);
    out.chargeTimeMs = row->chargeTimeMs;
    out.stepValue = row->stepValue;
    const std::uint32_t stepTimes[5] = {row->chargeLevelTimesMs[0], row->chargeLevelTimesMs[1],
                                        row->chargeLevelTimesMs[2], row->chargeLevelTimesMs[3],
                                        row->chargeLevelTimesMs[4]};
    for (int i = 0; i < 5; ++i) out.stepTimeMs[i] = static_cast<int>(std::min<std::uint32_t>(stepTimes[i], 3600000u));
    return true;
}

std::string MoverExCombat::FindSkillAnimationName(const SkillRowView& row, int phase) const {
    const std::string& base = row.phaseAnim[phase < 0 ? 0 : phase > 3 ? 3 : phase];
    const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
    const auto exists = [set](const std::string& name) { return set && set->GetAnimIndex(name) >= 0; };
    char name[300];
    if ((row.skillType == 2 || row.skillType == 5) && phase == 3) {
        std::snprintf(name, sizeof name, "%s_%02d", base.c_str(), m_iSkillStep + 1);
        return exists(name) ? std::string(name) : base;
    }
    if (row.skillType == 8 && phase == 3) {
        const float threshold = static_cast<float>(row.stepTimeMs[4]) * 0.001f;
        if (m_fChargeInput[0] >= threshold) std::snprintf(name, sizeof name, "%s_Attack01", base.c_str());
        else if (m_fChargeInput[1] >= threshold) std::snprintf(name, sizeof name, "%s_Attack02", base.c_str());
        else return base;
        return exists(name) ? std::string(name) : base;
    }
    if (row.directionByMove == 1) {
        static constexpr const char* kSuffix[4] = {"_F", "_L", "_R", "_B"};
        const int dir = GetMoveDirType();
        return base + kSuffix[dir >= 0 && dir < 4 ? dir : 0];
    }
    return base;
}

// Plays the key's motion, on the key itself when the motion rules would
// choose another variant; without restart a motion already playing goes on.
void MoverExCombat::_PlaySkillKey(int key, bool restart) {
    const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
    const VAnimationInfo* info = set && key >= 0 ? set->GetInfo(key) : nullptr;
    if (!info) return;
    SetMotion(info->motion, restart, 1);
    if (GetCurAnimKey() != key) ChangeMotionSequence(key, true);
}

void MoverExCombat::StartSkill(int skillId, int flag) {
    (void)flag;
    SkillRowView row;
    if (!LookupSkillRow(skillId, row)) return;
    // The skill's target sees who turns a skill on it.
    if (CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(GetTargetID()) : nullptr;
        target && target != &Self())
        target->CheckTargetedFromBehind(&Self());
    // A skill option of kind 4 plays its own skill in place of any other; a
    // class that follows linked skills plays the row's linked one.
    if (m_bTransform && m_Transform.overrideKind == 4 && m_Transform.overrideValue != skillId) {
        SkillRowView other;
        if (LookupSkillRow(m_Transform.overrideValue, other)) {
            skillId = m_Transform.overrideValue;
            row = other;
        }
    }
    if (FollowsLinkedSkill() && row.linkedSkill != 0) {
        SkillRowView linked;
        if (LookupSkillRow(row.linkedSkill, linked)) {
            skillId = row.linkedSkill;
            row = linked;
        }
    }
    const int turnFlag = m_bTransform && m_Transform.overrideKind == 3 ? m_Transform.overrideValue : row.turnFlag;
    m_bSkillFreeTurn = (turnFlag & 1) != 0;
    // Phase kind: 4 fourth action set, 1 no second (start in phase 3), 2 no third, else 3.
    int phase = 0;
    if (row.phaseAction[2].size() > 0 && row.phaseAction[2] != "0") m_Skill.phaseKind = 4;
    else if (row.phaseAction[0] == "0") m_Skill.phaseKind = 1, phase = 3;
    else if (row.phaseAction[1] == "0") m_Skill.phaseKind = 2;
    else m_Skill.phaseKind = 3;
    const std::string anim = FindSkillAnimationName(row, phase);
    VAnimationEntity_cl& entity = GetAnimEntity();
    const VAnimationSet* set = entity.GetAnimationSet();
    const int key = set ? set->GetAnimIndex(anim) : -1;
    m_Skill.holdTime = 0.0f;
    m_Skill.nextStepTime = 0.0f;
    m_fInstantSkillTime = 0.0f;
    FadeOutSummons(false);
    m_byUpperBodyState = 0;
    if (key < 0) return;

    // The full-body key and, for an action played on the upper body, the
    // upper-body animation by the mover's stance and class.
    int fullKey = key;
    int upperKey = -1;
    const VAnimationInfo* startAction = GetActionDesc(anim.c_str());
    if (startAction && startAction->actionType == 1) {
        if (IsMyPlayer()) SetUpperBodyFlag(true);
        const float factor = GetAttackSpeedFactor() != 0.0f ? GetAttackSpeedFactor() : 1.0f;
        m_Skill.nextStepTime = Now() + set->GetSequenceLength(key) / factor + kUpperBodyNextStepMargin;
        const int direction = GetMoveDirType();
        const int upperMotion = set->GetAnimIndex(
            VAnimationEntity_cl::GetUpperMotionName(anim, direction, entity.GetUpperVariantCount()));
        const bool classThree = GetClass() == 3;
        const bool severalParts = row.partCount > 1;
        const hkvVec2& move = GetMoveVector();
        if (move.x == 0.0f && move.y == 0.0f) {
            upperKey = classThree ? upperMotion : key;
            m_byUpperBodyState = severalParts ? 3 : classThree ? 2 : 1;
        } else if (severalParts) {
            upperKey = upperMotion;
            fullKey = set->GetAnimIndex(MOTION_RUN, direction, kBattleStance);
            m_byUpperBodyState = 3;
        } else if (classThree) {
            upperKey = upperMotion;
            fullKey = set->GetAnimIndex(MOTION_LOWER_WALK, direction == 3 ? 3 : 0, kBattleStance);
            m_byUpperBodyState = 2;
        } else {
            upperKey = upperMotion;
            fullKey = set->GetAnimIndex(MOTION_LOWER_WALK, direction, kBattleStance);
            m_byUpperBodyState = 1;
        }
        SetUpperBodyKey(classThree || (move.x == 0.0f && move.y == 0.0f) ? upperKey : key);
    }
    if (fullKey < 0) return;

    // Playing the current animation again resumes it at its extra-input
    // trigger's resume time.
    float resume = 0.0f;
    if (fullKey == GetCurAnimKey())
        if (const auto* window = TriggerAs<ExtraInputTrigger>(GetFirstExtraInputTrigger(anim.c_str())))
            resume = std::isfinite(window->value2) && window->value2 > 0.0f ? window->value2 : 0.0f;
    if (m_byUpperBodyState == 0) BlendOutUpperBodyAnimation();
    m_Skill.type = row.skillType;
    m_Skill.actionKind = row.actionKind;
    m_Skill.jumpKind = row.jumpKind;
    m_iSkillPartCount = row.partCount;
    SetCurSkillRow(skillId);
    SetSkillPhase(phase);
    SetStatus(ST_TURN_LOCK);
    ClearStatus(ST_ACTION);
    m_bKeepMotionAfterLanding = row.keepMotionAfterLanding != 0;
    SetCurSkillTableIdx(skillId);
    if (row.collisionOff == 1) {
        SetCollisionEnable(false);
        m_bHeightJumpCollisionOff = false;
    }
    _PlaySkillKey(fullKey, resume <= 0.0f);
    if (row.skillType == 2 || row.skillType == 5 || row.skillType == 8) StartSkillCharge();
    if (upperKey < 0) {
        if (resume > 0.0f) entity.SetSequenceTime(resume);
    } else {
        const float length = set->GetSequenceLength(upperKey);
        if (length > 0.0f) {
            BlendInUpperBodyAnimation(length - resume, upperKey, 0, GetAttackSpeedFactor(), resume / length);
            SetStatus(ST_ACTION);
            // The upper-body control plays the animation's timeline in place
            // of what the queue held.
            if (m_iUpperActionCtrl >= 0) {
                GetActionBuffer().Clear();
                ChangeActionTrigger(upperKey);
            }
            SetStoredMoveSpeed(CalcMoveSpeed());
        }
    }
    // A resumed animation's timeline moves on by the time skipped: what
    // would have fired already is dropped.
    if (resume > 0.0f) {
        m_Skill.nextStepTime -= resume;
        CActionBufferQueue& queue = GetActionBuffer();
        queue.AdvanceTime(resume);
        for (int i = queue.GetCount() - 1; i >= 0; --i)
            if (const tagACTION_BUFFER* entry = queue.At(i); entry && entry->fDelay < 0.0f) queue.RemoveAt(i);
    }
    if (row.jumpKind == 1) {
        SendMoverMsg(1, 0.0f);
        SetOnGround(false);
        const std::uint32_t tick = GetTickCount();
        SetWait(tick, kJumpSkillLocationSpanMs);
        CDebugLog::ShowLog(1, "SetLocatime-JumpSkill : %d", static_cast<int>(tick));
        if (m_bSkillAirStatus) Self().SnapToRightFoot();
    }
    // The movers aiming at this one hear that it started a skill. The list
    // keeps its room between skill starts (a start is a frame step of every
    // fighting monster); a start heard inside that loop takes a list of its
    // own.
    if (g_pObjectMng) {
        static std::vector<CMoverEx*> s_movers;
        static bool s_moversInUse = false;
        std::vector<CMoverEx*> nested;
        const bool outer = !s_moversInUse;
        std::vector<CMoverEx*>& movers = outer ? s_movers : nested;
        s_moversInUse = true;
        movers.clear();
        g_pObjectMng->CollectMovers(movers, &Self());
        for (CMoverEx* other : movers)
            if (other && !other->IsStatus(ST_DEAD | ST_NO_HP) && other->GetTargetID() == GetID())
                other->OnTargetSkillStarted(Self());
        if (outer) {
            movers.clear();
            s_moversInUse = false;
        }
    }
}

void MoverExCombat::EndSkill() {
    ClearStatus(ST_AIR_SKILL | ST_TURN_LOCK);
    SetStoredMoveSpeed(CalcMoveSpeed());
    if (m_Skill.charging) EndSkillCharge(true);
    SkillRowView row;
    if ((LookupSkillRow(GetCurSkillRow(), row) && row.collisionOff == 1) || m_bSkillCollisionChanged)
        SetCollisionEnable(true);
    m_bSkillCollisionChanged = false;
    SetCurSkillTableIdx(0);
    m_iSkillStep = 0;
    m_Skill.charging = false;
    m_fInstantSkillTime = 0.0f;
    m_byUpperBodyState = 0;
    BlendOutUpperBodyAnimation();
    m_Skill.holdTime = 0.0f;
    m_Skill.nextStepTime = 0.0f;
    m_Skill.comboPending = false;
    if (GetSlowTime() > 0.0f) SetSlowTime(0.0f, GetNormalAnimationSpeed());
    ResetCharge();
    // A counter stance and the counter it answered end with their skill.
    m_bCounterStance = 0;
    m_fCounterTime = 0.0f;
    SetCounterAttackHit(false);
    m_bSkillFreeTurn = true;
    // The meshes the skill's timeline attached go with it.
    MeshAttachmentManager::GetInstance().DetachByKey(this, true);
}

bool MoverExCombat::CanUseSkillInMotion(int skillId) const {
    SkillRowView row;
    if (!LookupSkillRow(skillId, row)) return false;
    switch (row.useInMotion) {
        case 1: return IsStatus(ST_ACTION) != 0;
        case 2: {
            const int m = GetCurMotion();
            return m == MOTION_STAND || (m >= MOTION_WALK && m <= MOTION_RUN_END);
        }
        case 3: return true;
        default: return false;
    }
}

namespace {

// The trigger kinds an instant skill plays, and the action kind each is
// queued as.
struct InstantTriggerKind {
    std::uint8_t trigger;
    std::uint8_t action;
};
constexpr InstantTriggerKind kInstantTriggerKinds[] = {
    {1, 7},    // sound play: ACT_PLAY_SOUND
    {3, 1},    // attack judgment: ACT_DAMAGE_FRAME
    {8, 16},   // moving input: ACT_MOVING_INPUT
    {11, 20},  // create effect: ACT_CREATE_EFFECT
    {25, 36},  // defence type: ACT_DEFENSE_TYPE
};

std::uint8_t InstantActionKindOf(std::uint8_t triggerKind) {
    for (const InstantTriggerKind& k : kInstantTriggerKinds)
        if (k.trigger == triggerKind) return k.action;
    return 0;
}

// One bit of a 32-bit mask, none for a position outside it.
std::uint32_t MaskBit(int position) { return position >= 0 && position < 32 ? 1u << position : 0u; }

}  // namespace

void MoverExCombat::PlayInstantSkill(int skillId, float yaw) {
    if (m_fInstantSkillTime > 0.0f) return;
    SkillRowView row;
    if (!LookupSkillRow(skillId, row)) return;
    const std::string anim = FindSkillAnimationName(row, 3);
    const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
    const int key = set ? set->GetAnimIndex(anim) : -1;
    if (key < 0 || !set->HasSequence(key)) return;
    m_fInstantSkillTime = set->GetSequenceLength(key);
    // The mover's masks against the triggers' filters: the row's weapon and
    // the mover's class, then its two flag sets.
    const std::uint32_t maskA = (row.weaponMask > 0 ? MaskBit(row.weaponMask - 1) : 0u) |
                                (GetClass() >= 0 ? MaskBit(GetClass() + 16) : 0u);
    const std::uint32_t maskB = 0;
    const std::uint32_t maskC = (GetFlagSet1() > 0 ? 1u : 0u) | (GetFlagSet2() > 0 ? MaskBit(GetFlagSet2() + 7) : 0u);
    // The finishing animation's timeline, queued by its start times: its
    // sounds, hit frames, moving input, effects and defence types.
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    if (const VAnimationInfo* action = GetActionDesc(anim.c_str())) {
        for (ActionTrigger* trigger : action->triggers) {
            if (!trigger) break;
            const std::uint8_t kind = InstantActionKindOf(trigger->m_byKind);
            if (kind == 0 || IsTriggerMaskFiltered(maskA, maskB, maskC, trigger->m_dwFilterMask1,
                                                   trigger->m_dwFilterMask2, trigger->m_dwFilterMask3))
                continue;
            tagACTION_BUFFER entry;
            entry.Reset();
            entry.byKind = kind;
            entry.fDelay = trigger->m_fStartTime;
            entry.dwTrigger = detector ? detector->HandleOfTrigger(trigger) : 0;
            switch (kind) {
                case 7: entry.PushInt(skillId); break;
                case 1:
                    entry.PushShort(static_cast<std::int16_t>(trigger->m_wID));
                    entry.PushInt(skillId);
                    entry.PushByte(1);
                    entry.PushByte(1);
                    entry.PushFloat(yaw);
                    break;
                case 20:
                    entry.PushInt(skillId);
                    entry.PushFloat(yaw);
                    break;
                default: break;
            }
            entry.wCursor = 0;
            (void)AddActionBuffer(entry);
        }
    }
    if (auto* particles = static_cast<VCharacterParticleComponent*>(
            GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent))))
        particles->ReloadEventList(anim.c_str());
    if (detector) detector->RearmSequence(anim.c_str(), GetServerNotice().weaponDrawn);
}

bool MoverExCombat::IsTriggerMaskFiltered(std::uint32_t moverA, std::uint32_t moverB, std::uint32_t moverC,
                                     std::uint32_t trigA, std::uint32_t trigB, std::uint32_t trigC) {
    if ((trigA | trigB | trigC) == 0 || (moverA | moverB | moverC) == 0) return false;
    if ((trigA & 0xFFFFu) && !(trigA & moverA & 0xFFFFu)) return true;
    if (trigA >= 0x1000000u && moverA >= 0x1000000u && !((trigA >> 24) & (moverA >> 24))) return true;
    if ((trigA & 0xFF0000u) && (moverA & 0xFF0000u) && !(trigA & moverA & 0xFF0000u)) return true;
    const bool bPasses = trigB == 0 ||
                         ((!(trigB & 0x40000000u) || moverB == 0) && (!(trigB & 0xFFFFu) || (trigB & moverB & 0xFFFFu)) &&
                          (!(trigB & 0x3FFF0000u) || (trigB & moverB & 0x3FFF0000u)));
    const bool cPasses = trigC == 0 || ((!(trigC & 0xFFu) || (trigC & moverC & 0xFFu)) &&
                                        (!(trigC & 0xFF00u) || (trigC & moverC & 0xFF00u)));
    return !(bPasses && cPasses);
}

void MoverExCombat::StartSkillCharge() {
    SkillRowView row;
    if (!LookupSkillRow(GetCurSkillRow(), row)) return;
    if (row.skillType != 2 && row.skillType != 5 && row.skillType != 8) return;
    m_Skill.charging = true;
    m_iSkillStep = 0;
    m_iSkillStepCount = row.stepCount;
    m_fChargeTime = static_cast<float>(row.stepTimeMs[0]) * 0.001f;
    m_fChargeInput[0] = m_fChargeInput[1] = 0.0f;
}

void MoverExCombat::NextSkillChargeStep() {
    SkillRowView row;
    if (!LookupSkillRow(GetCurSkillRow(), row) || !m_Skill.charging) return;
    if (m_iSkillStep + 1 >= m_iSkillStepCount) {
        EndSkillCharge(false);
        return;
    }
    ++m_iSkillStep;
    m_fChargeTime = static_cast<float>(row.stepTimeMs[m_iSkillStep < 5 ? m_iSkillStep : 4]) * 0.001f;
    SetSkillPhase(2);
    const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
    const int key = set ? set->GetAnimIndex(FindSkillAnimationName(row, 2)) : -1;
    _PlaySkillKey(key);
}

void MoverExCombat::EndSkillCharge(bool immediate) {
    SkillRowView row;
    if (!LookupSkillRow(GetCurSkillRow(), row) || !m_Skill.charging) return;
    m_Skill.charging = false;
    if (immediate) {
        m_fChargeTime = 0.0f;
        SetSkillPhase(3);
        return;
    }
    if (GetSkillPhase() != 0) {
        m_fChargeTime = 0.0f;
        SetSkillPhase(3);
        const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
        const int key = set ? set->GetAnimIndex(FindSkillAnimationName(row, 3)) : -1;
        _PlaySkillKey(key);
    } else {
        m_iSkillStepCount = 1;
        m_fChargeTime = 0.05f;
    }
}

void MoverExCombat::StartQueuedTargets() {
    if (m_TargetQueue.empty()) SetSkillPhase(1);
    else m_Skill.charging = true;
    ReturnToDefaultMotion();
}

void MoverExCombat::NextTarget() {
    if (m_TargetQueue.empty()) return;
    SetTargetID(m_TargetQueue.front());
    if (CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(m_TargetQueue.front()) : nullptr)
        target->SetLockOnMarked(false);
    m_TargetQueue.erase(m_TargetQueue.begin());
}
