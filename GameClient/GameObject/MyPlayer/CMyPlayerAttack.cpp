// The local player's attacks and skills: which skill an attack key means
// (attack kind, combo step, class, kind level, combo branch), the checks
// before a start, the turn, the local start and the skill-use request the
// server answers.
#include <cmath>
#include <cstdio>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DEF_ATTACK.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_ACTION.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillNaviUI_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// The chat line naming a used skill: a system line of this kind and colour.
constexpr int kSkillNameLineKind = 5;
constexpr int kSkillNameLineColour = 8;
// The trigger kind of an action's extra-input (combo press) window.
constexpr int kExtraInputTrigger = 2;
// The hit-reaction kind of a reload the basic attack uses by itself.
constexpr int kAutoReloadHitReaction = 6;
// The skill-type byte of a break skill.
constexpr std::uint8_t kBreakSkillKind = 5;
// How long a skill used from a hit in the air holds the player there.
constexpr float kSkillAirHangSeconds = 0.001f;
// How far below a jumping player the ground is searched, and the height
// above it within which the jump counts as landing.
constexpr float kLandSearchRange = 7000.0f;
constexpr float kNearGroundHeight = 75.0f;

using MyPlayerLocal::Keys;
using MyPlayerLocal::Control;
using MyPlayerLocal::Socket;

using MyPlayerLocal::InRange;

using MyPlayerLocal::HeldAction;

// Step `step` (0..7) of the normal or the air set of a tb_Def_Attack row.
std::uint32_t DefAttackStep(const TB_DEF_ATTACK& row, int step, bool air) {
    const std::uint32_t normal[8] = {row.normalSteps[0], row.normalSteps[1], row.normalSteps[2], row.normalSteps[3], row.normalSteps[4], row.normalSteps[5], row.normalSteps[6], row.normalSteps[7]};
    const std::uint32_t airSet[8] = {row.airSteps[0], row.airSteps[1], row.airSteps[2], row.airSteps[3], row.airSteps[4], row.airSteps[5], row.airSteps[6], row.airSteps[7]};
    if (step < 0 || step > 7) return 0;
    return air ? airSet[step] : normal[step];
}

// The id of class 1..9 in a tb_Skill_Action row (0 outside).
std::uint32_t SkillActionForClass(const TB_SKILL_ACTION& row, int classByte) {
    const std::uint32_t ids[9] = {row.classSkillIds[0], row.classSkillIds[1], row.classSkillIds[2], row.classSkillIds[3], row.classSkillIds[4], row.classSkillIds[5], row.classSkillIds[6], row.classSkillIds[7], row.classSkillIds[8]};
    return classByte >= 1 && classByte <= 9 ? ids[classByte - 1] : 0;
}

// The yaw of a look vector, as the mover's facing counts it ((0, -1, 0) at 0).
float YawOfLook(const hkvVec3& look) { return CMover::GetYawFromVector(look.x, look.y); }

}  // namespace

// ===== The pending skill =============================================
std::uint32_t MyPlayerCombat::GetPendingSkill() { return CQMSocket::s_dwPendingSkill; }

void MyPlayerCombat::SetPendingSkill(std::uint32_t skillId) { CQMSocket::s_dwPendingSkill = skillId; }

// ===== Attack kinds and their skills =================================
std::uint8_t MyPlayerCombat::GetAttackKind(int key) const {
    const CKeyOption& keys = Keys();
    if (!keys.IsAttackKey(key)) return keys.IsKey(CKeyOption::Evade, key) ? eAttack_Evade : eAttack_None;
    const bool isDefault = keys.IsKey(CKeyOption::DefaultAttack, key);
    std::uint8_t kind = isDefault ? eAttack_Default : eAttack_Special;
    if (keys.IsKey(CKeyOption::SpecialAttack, key) && m_nJunctionMode == 4 && m_nComboBranch != 0)
        kind = eAttack_Default;
    if (IsDashing()) kind = isDefault ? eAttack_DashDefault : eAttack_DashSpecial;
    else if (GetMotionClass() == 2 && !IsFlying()) kind = eAttack_FromGround;
    if (keys.IsKey(CKeyOption::SubWeaponAttack, key))
        return kind == eAttack_Special && GetEquip()->IsEquip(1) && GetKindLevel(eAttack_SubWeapon) > 0
                   ? eAttack_SubWeapon
                   : eAttack_None;
    return kind;
}

bool MyPlayerCombat::IsAirAttackSet(std::uint8_t kind) const {
    if (!IsFlying() || kind < 1 || kind > 4) return false;
    const int motion = GetCurMotion();
    if (motion == 9 || motion == 10 || motion == 35 || motion == 36) return true;
    const TB_SKILL* running = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    return running && running->hitReactionKind == 1;
}

int MyPlayerCombat::GetKindLevel(int kind) const {
    const CMySkillList& list = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = list.GetSkillSet(list.GetCurrentSkillSet());
    if (!set || kind < 1 || kind > 12 || kind >= ClassFormSkillSet::kTypeCount) return 0;
    return set->typeLevel[kind];
}

namespace {

// The tb_Def_Attack row of a key: the form row first while the player has a
// form, then the plain key.
const TB_DEF_ATTACK* FindDefAttackRow(int key, int form) {
    if (form != 0)
        if (const TB_DEF_ATTACK* row = CTableManager::FindDefAttack(static_cast<std::uint16_t>(key + form * 1000)))
            return row;
    return CTableManager::FindDefAttack(static_cast<std::uint16_t>(key));
}

}  // namespace

int MyPlayerCombat::GetKindSkillId(std::uint8_t kind, std::uint8_t variant, std::uint8_t step) const {
    const int level = GetKindLevel(kind);
    if (level == 0) return 0;
    if (kind > 3) {
        const int key = kind * 100 + level;
        const TB_SKILL_ACTION* row =
            variant ? CTableManager::FindSkillAction(static_cast<std::uint16_t>(key + 50)) : nullptr;
        if (!row) row = CTableManager::FindSkillAction(static_cast<std::uint16_t>(key));
        if (!row) {
            CDebugLog::ShowLog(0, "TB_SKILL_ACTION Not found!! (%d)", key);
            return 0;
        }
        return static_cast<int>(SkillActionForClass(*row, GetClass()));
    }
    const int key = m_nComboBranch > 0 ? GetClass() + level * 10 + m_nComboBranch * 100
                                       : GetClass() + level * 10 + (kind - 1) * 100;
    const TB_DEF_ATTACK* row = FindDefAttackRow(key, GetFormState());
    if (!row) {
        CDebugLog::ShowLog(0, "TB_DEF_ATTACK Not found!! (%d)", key);
        return 0;
    }
    return static_cast<int>(DefAttackStep(*row, step, variant != 0));
}

int MyPlayerCombat::GetAttackSkillId(int key, std::uint8_t& step, std::uint8_t& kind, bool air) {
    const CKeyOption& keys = Keys();
    CMySkillList& list = CMySkillList::GetInstance();
    if (!keys.IsAttackKey(key)) {
        if (const int slot = keys.GetSkillSlotOfKey(key); slot >= 0) return list.GetQuickSlotSkill(slot);
        if (keys.IsBreakSkillKey(key))
            return list.CheckBasicAttackUsable(false) ? static_cast<int>(list.CheckBasicAttackCost(false)) : 0;
        if (keys.IsKey(CKeyOption::Evade, key)) return GetKindSkillId(kind, air ? 1 : 0, 0);
        return 0;
    }
    const int level = GetKindLevel(kind);
    if (level == 0) return 0;
    if (kind > 3) {
        const int rowKey = kind * 100 + level;
        const TB_SKILL_ACTION* row = CTableManager::FindSkillAction(static_cast<std::uint16_t>(rowKey));
        if (!row) {
            CDebugLog::ShowLog(0, "TB_SKILL_ACTION Not found!! (%d)", rowKey);
            return 0;
        }
        const int skill = static_cast<int>(SkillActionForClass(*row, GetClass()));
        if (kind != eAttack_DashDefault && kind != eAttack_DashSpecial) return skill;
        const TB_SKILL* dash = CTableManager::FindSkill(static_cast<std::uint32_t>(skill));
        if (!dash || list.GetRemainCoolTime(0, dash->coolGroup, dash->globalCoolTimeMs) <= 0.0f) return skill;
        // The dash attack cools down: the step-0 attack of the plain key.
        const bool isDefault = keys.IsKey(CKeyOption::DefaultAttack, key);
        kind = isDefault ? eAttack_Default : eAttack_Special;
        step = 0;
        const int fallbackKey = GetClass() + level * 10 + (isDefault ? 0 : 100);
        const TB_DEF_ATTACK* fallback = FindDefAttackRow(fallbackKey, GetFormState());
        return fallback ? static_cast<int>(DefAttackStep(*fallback, 0, air)) : 0;
    }
    const int rowKey = m_nComboBranch > 0 ? GetClass() + level * 10 + m_nComboBranch * 100
                                          : GetClass() + level * 10 + (kind - 1) * 100;
    const TB_DEF_ATTACK* row = FindDefAttackRow(rowKey, GetFormState());
    if (!row) {
        CDebugLog::ShowLog(0, "TB_DEF_ATTACK Not found!! (%d)", rowKey);
        return 0;
    }
    if (DefAttackStep(*row, step, air) == 0 && step > 0) step = 0;
    return static_cast<int>(DefAttackStep(*row, step, air));
}

bool MyPlayerCombat::IsDirectActionSkill(const TB_SKILL* row) const {
    if (!row) return false;
    switch (row->directActionKind) {
        case 3: return true;
        case 1: return IsStatus(ST_ACTION) != 0;
        case 2: {
            const int motion = GetCurMotion();
            return motion == 1 || InRange(motion, 3, 6);
        }
        default: return false;
    }
}

int MyPlayerCombat::GetSkillMotion(int skillId) {
    SkillRowView row;
    if (!LookupSkillRow(skillId, row)) return -1;
    UpdateMoveDirType(nullptr);
    const std::string name = FindSkillAnimationName(row, 0);
    const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
    const int key = set ? set->GetAnimIndex(name) : -1;
    const VAnimationInfo* info = key >= 0 ? set->GetInfo(key) : nullptr;
    return info ? info->motion : -1;
}

// ===== Facing ========================================================
void MyPlayerCombat::UpdateSkillFacing(int cameraMode, const TB_SKILL* row, bool forced) {
    const float lookYaw = YawOfLook(MyPlayerWorld().GetCameraLookDirection());
    float yaw = lookYaw;
    if (cameraMode == 0) {
        if (!row) row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
        if ((row && !forced && (row->keyFacing & 0x10)) || IsStatus(0x400) || m_bSkipFacing) yaw = GetYaw();
    }
    SetTargetYaw(yaw);
    if (forced) ApplyYaw(lookYaw, 1);
}

void MyPlayerCombat::FaceHeldMoveKeys() {
    float yaw = YawOfLook(MyPlayerWorld().GetCameraLookDirection());
    const bool up = HeldAction(CKeyOption::Up), down = HeldAction(CKeyOption::Down);
    const bool left = HeldAction(CKeyOption::Left), right = HeldAction(CKeyOption::Right);
    if (!(up || down || left || right)) return;
    if (down) yaw += 180.0f;
    if (left) {
        if (down) yaw -= 90.0f;
        yaw += (up || down) ? 45.0f : 90.0f;
    } else if (right) {
        if (down) yaw += 90.0f;
        yaw -= (up || down) ? 45.0f : 90.0f;
    }
    SetTargetYaw(yaw);
    ApplyYaw(yaw, 1);
}

void MyPlayerCombat::AutoTargetNearest() {
    if (GetClass() != 2 || !g_pObjectMng) return;
    constexpr float kRange = 2000.0f;
    const hkvVec3 me = GetPosition();
    std::uint32_t best = kNoObject;
    float bestDistance = kRange * kRange;
    for (CMonster* monster : g_pObjectMng->GetMonsters()) {
        if (!monster || !IsEnemy(monster)) continue;
        const hkvVec3 p = monster->GetPosition();
        const float dx = p.x - me.x, dy = p.y - me.y;
        const float d = dx * dx + dy * dy;
        if (d <= bestDistance) bestDistance = d, best = monster->GetID();
    }
    if (best != kNoObject && best != GetTargetID()) SetTargetID(best);
}

// ===== ActionAttack ==================================================
bool MyPlayerCombat::_IsAttackRefused(int key) {
    (void)key;
    // The refusals before any attack, in the order they are tried.
    struct Refusal {
        const char* name;
        bool (*holds)(const CMyPlayer&);
    };
    static const Refusal kRefusals[] = {
        {"outside a maze", [](const CMyPlayer&) { return !g_bInMaze || MyPlayerWorld().GetMapType() == 6; }},
        {"skill request pending", [](const CMyPlayer&) { return IsSkillRequestPending(); }},
        {"input disabled", [](const CMyPlayer& p) { return !p.m_bEnableInputProcess; }},
        {"after a double jump", [](const CMyPlayer& p) { return p.IsFlying() && p.IsAirActionUsed(); }},
        {"near the ground",
         [](const CMyPlayer& p) {
             // A jump about to land (within 75 of the ground below it), or
             // the landing itself, attacks nothing.
             const int motion = p.GetCurMotion();
             if (motion == 11) return true;
             if (!InRange(motion, 9, 10) && !InRange(motion, 35, 37)) return false;
             hkvVec3 land = p.GetPosition();
             return CMoverEx::FindGround(land, kLandSearchRange) && land.z + kNearGroundHeight > p.GetPosition().z;
         }},
    };
    for (const Refusal& refusal : kRefusals) {
        if (refusal.holds(Self())) {
            m_szLastAttackRefusal = refusal.name;
            return true;
        }
    }
    return false;
}

void MyPlayerCombat::_SetComboWindow(int skillId) {
    const float speed = static_cast<float>(GetMoveSpeedPercent()) * 0.01f;
    // The press window of the next combo step: the ExtraInput window of the
    // running skill's animation, its start at the mover's speed.
    if (GetCurSkillRow() == skillId) {
        SkillRowView view;
        const std::string name = LookupSkillRow(skillId, view) ? FindSkillAnimationName(view, GetSkillPhase()) : "";
        const VAnimationInfo* action = name.size() < 2 ? nullptr : GetActionDesc(name.c_str());
        auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
            GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
        if (const ActionTrigger* window =
                detector && action ? detector->GetFilteredEvent(kExtraInputTrigger, 0, action) : nullptr) {
            const float start = window->m_fStartTime, end = window->m_fEndTime;
            if (std::isfinite(start) && std::isfinite(end)) {
                m_fComboInputDeadline = Now() + (end - start) + (speed > 0.0f ? start / speed : start);
                return;
            }
        }
    }
    // Without one: the skill's length at the mover's speed.
    const float length = GetSkillDuration(skillId);
    if (length <= 0.0f) return;
    m_fComboInputDeadline = Now() + (speed > 0.0f ? length / speed : length);
}

// A direct-action skill acts only on the server's answer: the request goes
// out with the facing the action will take (the camera's look while the
// free camera does not turn the player to attack).
void MyPlayerCombat::_SendDirectAction(int skillId, std::uint32_t slot, std::uint16_t motion, bool variant, bool forced) {
    float yaw = GetYaw();
    if (Control().cameraMode != 0 && !Control().cameraLookAtToAttack)
        yaw = YawOfLook(MyPlayerWorld().GetCameraLookDirection());
    const float saved = GetTargetYaw();
    SetTargetYaw(yaw);
    Socket().SendSkillUse(*this, static_cast<std::uint32_t>(skillId), m_dwLastSkillId, slot, motion, variant ? 1 : 0,
                          forced ? 1 : 0);
    SetTargetYaw(saved);
}

void MyPlayerCombat::ActionAttack(int key, int combo, int forced) {
    Record("ActionAttack", key, combo, forced);
    m_szLastAttackRefusal = "";
    if (_IsAttackRefused(key)) return;
    auto refuse = [this](const char* why) { m_szLastAttackRefusal = why; };
    const CKeyOption& keys = Keys();
    // Driving a monster form: its attack goes to the server.
    if (GetMonsterForm()) {
        const std::uint8_t notDefault = keys.IsKey(CKeyOption::DefaultAttack, key) ? 0 : 1;
        Record("MonsterFormAttack", static_cast<int>(GetMonsterFormObjectID()), notDefault);
        Socket().SendLinkedObjectAttack(GetMonsterFormObjectID(), notDefault);
        return;
    }
    if (!IsCanAttack() || !GetEquip()->IsEquip(0)) return refuse("cannot attack");
    std::uint8_t kind = GetAttackKind(key);
    const bool air = IsAirAttackSet(kind);
    const TB_SKILL* running = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    if (kind == eAttack_Special && !air && m_nQueuedBranch == 0 && IsStatus(ST_ACTION) && running &&
        running->cancelPriority == 1 && !(m_nInputFlags & 4))
        return refuse("special attack while busy");
    // Class 2's special attack puts an object down: not while both places
    // are taken (in the air it may).
    const int state = GetCurMotion();
    if (GetClass() == 2 && kind == eAttack_Special && !CanPlaceObject() && !InRange(state, 9, 11) &&
        !InRange(state, 35, 37))
        return refuse("no place left");
    std::uint8_t step = m_byComboStep;
    if (!combo || kind != m_byLastAttackKind || (air ? 1 : 0) != m_bLastAirAttack) step = 0;
    if (step == 0) m_nComboBranch = 0;
    if (m_nQueuedBranch > 0) {
        m_nComboBranch = m_nQueuedBranch;
        step = m_byComboStep;
        m_nQueuedBranch = 0;
    }
    int skill = GetAttackSkillId(key, step, kind, air);
    if (skill == 0) return refuse("no skill");
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skill));
    bool variant = false;
    if (row && IsInSecondForm() && row->formVariantId != 0) {
        skill = static_cast<int>(row->formVariantId);
        variant = true;
        row = CTableManager::FindSkill(static_cast<std::uint32_t>(skill));
    }
    AutoTargetNearest();
    if (!row) return refuse("no skill row");
    const int type = GetSkillType(row);
    if (type == 14 && !InRange(GetCurMotion(), 1, 6)) return refuse("type 14 outside a stand or move");
    if (!forced && !CanApplyHitReaction(row->hitReactionKind, row->hitReactionFlags, skill))
        return refuse("hit reaction");
    if (!IsTutorialActionAllowed(static_cast<std::uint8_t>(type))) return refuse("tutorial");
    if (skill == GetCurSkillRow() && IsDirectActionSkill(row)) return refuse("direct action running");

    SkillBranch branch;
    const int msg = _CheckUseWithBranch(*row, static_cast<std::uint32_t>(skill), variant, false, branch);
    if (msg != 0) {
        refuse("use check");
        if (kind == eAttack_Default) {
            if (Now() - m_fLastAttackFailTime < 1.0f) return;
            m_fLastAttackFailTime = Now();
        }
        MyPlayerWorld().ChatSystemMessage(msg);
        if (GetClass() == 9 && msg == CMySkillList::kUseNoValue2) _ApplyReloadRule(*row, msg);
        return;
    }
    m_byLastAttackKind = kind;
    m_bLastAirAttack = air ? 1 : 0;
    m_bSkipFacing = false;
    m_nPendingBranch = 0;
    m_nJunctionMode = 0;
    if (IsDashing()) OnActionEnd(-1);

    const std::uint16_t motion = static_cast<std::uint16_t>(GetSkillMotion(skill));
    if (IsDirectActionSkill(row)) return _SendDirectAction(skill, 0, motion, variant, forced != 0);
    if (IsStatus(0x400)) ClearActionStatus();
    ChooseSkillFacing(row, 1);
    if (IsStatus(ST_ACTION) && GetCurSkillRow() != 0) {
        EndSkill();
        if (step == 0) ClearMotion();
    }
    _StoreCurrentDivergence(branch);
    Socket().SendSkillUse(*this, static_cast<std::uint32_t>(skill), m_dwLastSkillId, 0, motion, variant ? 1 : 0,
                          forced ? 1 : 0);
    if (kind != eAttack_FromGround) StartSkill(skill, 1);

    const TB_SKILL* current = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    if (!current) current = row;
    const int currentType = GetSkillType(current);
    if (currentType == 2 || currentType == 5) m_nChargeKey = key;

    _SetComboWindow(skill);
    if (kind <= 3) {
        step = static_cast<std::uint8_t>((step + 1) % 8);
        GetAttackSkillId(key, step, kind, air);
    } else {
        step = 0;
    }
    m_byComboStep = step;
    m_fLastAttackTime = Now();
    m_bAutoRun = false;
}

// The skill's chosen divergence, else (with `fallBack`) the last skill's,
// names the event skill whose cost and cool-down the check weighs: none
// when that event skill is the last skill itself.
int MyPlayerCombat::_CheckUseWithBranch(const TB_SKILL& row, std::uint32_t skillId, bool variant, bool fallBack,
                                        SkillBranch& branch) {
    branch = {GetSkillDivergence(skillId), skillId};
    if (!branch.divergence && fallBack) branch = {GetSkillDivergence(m_dwLastSkillId), m_dwLastSkillId};
    const TB_SKILL* eventSkill = GetActionEventSkill(branch.divergence, m_dwLastSkillId, variant);
    return CMySkillList::GetInstance().CheckUseSkill(this, &row, eventSkill, true, true);
}

// ===== ActionSkill, UseSkill, UseBuffSkill ===========================
int MyPlayerCombat::ActionSkill(int slot) {
    Record("ActionSkill", slot);
    // The key leaves the cursor mode; with the skill window open it starts
    // nothing.
    if (MyPlayerWindows().EndCursorModeForSkillKey()) return 0;
    // Before the world is entered, or in a town, the slot's key plays the
    // slot's gesture.
    if (!IsWorldEnteredNotType6()) return Self().UseGestureSlot(slot);
    CMySkillList& list = CMySkillList::GetInstance();
    // Skills go only while the action lets them, a deck skill of type 18
    // always.
    if (!(m_nInputFlags & 8) && !Self().IsDeckSkillType18(slot)) return 0;
    if (!IsStatusActive() || GetMonsterForm() || m_bTutorialLock) return 0;
    // A key while an interaction runs ends the interaction instead.
    if (GetEventObjectID() > 0) {
        Self().CancelInteraction(true);
        return 0;
    }
    if (!IsBattleStance() || IsSkillRequestPending()) return 0;
    // The slot's key fires its group's chain: the next skill of an open
    // navigation, else the group's first usable skill; none fires nothing.
    const std::int32_t chainSkill = list.GetUsableSkillOfGroup(slot, true);
    int skill = chainSkill;
    if (skill == 0) return 0;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skill));
    if (!row) return 0;
    if (row->learningKind == 2 && !IsLearn(static_cast<std::uint32_t>(skill))) return 0;
    bool variant = false;
    if (IsInSecondForm() && row->formVariantId != 0) {
        skill = static_cast<int>(row->formVariantId);
        variant = true;
    }
    if (InRange(GetCurMotion(), 35, 37)) {
        const TB_SKILL* variantRow = CTableManager::FindSkill(static_cast<std::uint32_t>(skill));
        if (!variantRow || !CanApplyHitReaction(variantRow->hitReactionKind, variantRow->hitReactionFlags, skill))
            return 0;
    }
    AutoTargetNearest();
    if (Control().cameraMode == 0 || Control().cameraLookAtToAttack || row->cameraFacing == 1) {
        m_bSkipFacing = false;
        m_bFaceCamera = true;
        UpdateSkillFacing(1, nullptr, false);
    }
    if (const int err = UseSkill(skill, variant, slot, true); err != 0) return err;
    const TB_SKILL* used = CTableManager::FindSkill(static_cast<std::uint32_t>(skill));
    if (used) ShowSkillNameLine(*used);
    // The chain: an open navigation of the group moves on to its next
    // entry, else one opens listing the group's later usable skills; while
    // it is open the navigation key stands for the group's key until the
    // fired skill's length and two seconds more have passed.
    const float naviKeyTime = GetSkillDuration(chainSkill) + 2.0f;
    if (list.IsSkillNaviGroup(slot)) {
        if (list.AdvanceSkillNavi() && list.GetSkillNaviGroup() >= 0) m_fSkillNaviKeyTime = naviKeyTime;
    } else if (list.ShowSkillNavi(slot, chainSkill) && list.GetSkillNaviGroup() >= 0) {
        m_fSkillNaviKeyTime = naviKeyTime;
    }
    m_byComboStep = 0;
    if (!used) return 0;
    const int type = GetSkillType(used);
    m_nChargeKey = (type == 2 || type == 5) ? Keys().GetSkillSlotKey(slot) : 0;
    // A marking skill opens its marking window with the skill gauge.
    if (type == 6) {
        m_fMarkingTime = static_cast<float>(used->markingDurationMs) * 0.001f;
        StartLockOn(m_fMarkingTime, m_nLockOnMaxTargets);
    }
    return 0;
}

int MyPlayerCombat::UseSkill(int skillId, bool formVariant, int slot, bool verify) {
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skillId));
    if (!row) return -1;
    const int type = GetSkillType(row);
    if (!IsTutorialActionAllowed(static_cast<std::uint8_t>(type))) return -1;
    if (type == 0 && row->cancelPriority > 1 && !IsStatusActive()) return -1;
    if (verify && !IsCanAttack()) return -1;
    if (!CanApplyHitReaction(row->hitReactionKind, row->hitReactionFlags, skillId) || !GetEquip()->IsEquip(0))
        return -1;
    // The skill must have an animation to play.
    SkillRowView view;
    if (!LookupSkillRow(skillId, view)) return -1;
    const std::string anim = FindSkillAnimationName(view, 0);
    const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
    if (anim.size() < 2 || (set && set->GetAnimIndex(anim) < 0)) return -1;

    CMySkillList& list = CMySkillList::GetInstance();
    const int highlighted = list.GetSkillNaviPosition();
    const std::uint32_t navSlot = slot >= 0 && highlighted >= 0 && slot == highlighted ? static_cast<std::uint32_t>(slot)
                                                                                     : 255u;
    SkillBranch branch;
    const int msg = _CheckUseWithBranch(*row, static_cast<std::uint32_t>(skillId), formVariant, true, branch);
    if (verify && msg != 0) {
        MyPlayerWorld().ChatSystemMessage(msg);
        return msg;
    }
    // A break skill in use takes the bar's unlock hint away.
    if (row->kind == kBreakSkillKind)
        if (auto* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->HideBreakUnlock();
    const std::uint16_t motion = static_cast<std::uint16_t>(GetSkillMotion(skillId));
    if (IsDirectActionSkill(row)) {
        _SendDirectAction(skillId, navSlot, motion, formVariant, false);
        return -1;
    }
    if ((Control().cameraMode != 0 && Control().cameraLookAtToAttack) || row->cameraFacing == 1) {
        m_bFaceCamera = true;
        UpdateSkillFacing(0, row, false);
        ApplyYaw(GetTargetYaw(), 1);
    } else if (Control().cameraMode != 0) {
        FaceHeldMoveKeys();
    }
    if (IsStatus(ST_ACTION) && GetCurSkillRow() != 0) {
        EndSkill();
        ClearMotion();
    }
    _StoreCurrentDivergence(branch);
    // An open chain gives its later skills the page's deck bonuses (none
    // for its first skill, none without a chain); the cost and cool-down
    // rules read the bonus of the skill being used.
    SetUsingDeckBonus(GetDeckBonusForSkill(static_cast<std::uint32_t>(skillId)));
    Socket().SendSkillUse(*this, static_cast<std::uint32_t>(skillId), m_dwLastSkillId, navSlot, motion,
                          formVariant ? 1 : 0, 0);
    StartSkill(skillId, 0);
    // A type-5 skill shows its state on the bar; a skill used from a hit in
    // the air hangs there for a moment.
    if (type == 5)
        if (auto* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->RefreshSlotStates();
    if (row->hitReactionKind == 1) SetHangTime(kSkillAirHangSeconds);
    return msg;
}

int MyPlayerCombat::UseBuffSkill(int skillId) {
    if (!IsStatusActive() || GetMonsterForm() || IsSkillRequestPending() || skillId == 0) return 0;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skillId));
    if (!row) return 0;
    if (InRange(GetCurMotion(), 35, 37) &&
        !CanApplyHitReaction(row->hitReactionKind, row->hitReactionFlags, skillId))
        return 0;
    AutoTargetNearest();
    if (Control().cameraMode == 0 || Control().cameraLookAtToAttack || row->cameraFacing == 1) {
        m_bSkipFacing = false;
        m_bFaceCamera = true;
        UpdateSkillFacing(1, nullptr, false);
    }
    const int type = GetSkillType(row);
    if (!IsTutorialActionAllowed(static_cast<std::uint8_t>(type))) return 0;
    if (!IsCanAttack() || !GetEquip()->IsEquip(0)) return 0;
    if (!CanApplyHitReaction(row->hitReactionKind, row->hitReactionFlags, skillId)) return 0;
    const int msg = CMySkillList::GetInstance().CheckUseSkill(this, row, nullptr, true, true);
    if (msg != 0) {
        MyPlayerWorld().ChatSystemMessage(msg);
        return msg;
    }
    if (IsStatus(ST_ACTION) && GetCurSkillRow() != 0) {
        EndSkill();
        ClearMotion();
    }
    Socket().SendSkillUseAt(*this, static_cast<std::uint32_t>(skillId), m_dwLastSkillId,
                            static_cast<std::uint16_t>(GetSkillMotion(skillId)));
    StartSkill(skillId, 0);
    ShowSkillNameLine(*row);
    m_byComboStep = 0;
    return 0;
}

void MyPlayerCombat::ShowSkillNameLine(const TB_SKILL& row) {
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    if (!chat) return;
    const std::wstring name = GetSkillNameText(row.key);
    if (!name.empty()) chat->ReceiveSystemMessage(kSkillNameLineKind, kSkillNameLineColour, name, L"", 0);
}

// ===== Reload rule of class 9 ========================================
void MyPlayerCombat::_ApplyReloadRule(const TB_SKILL& row, int msg) {
    if (GetClass() != 9 || msg != CMySkillList::kUseNoValue2) return;
    // The empty magazine's dry fire on the cross-hair.
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetClassNotEnoughSG();
    // A skill without a reload item starts the count again.
    if (row.reloadItemId == 0) {
        m_nReloadPressCount = 0;
        return;
    }
    // The reload is counted while its learned entry is in the skill list;
    // from the second dry press on, a reload that lets itself be used from a
    // hit reaction of kind 6 is used for the player, and the navigation
    // shows it with its remaining cool-down.
    CMySkillList& list = CMySkillList::GetInstance();
    const SkillSlotRecord* entry = list.FindSlotBySkill(list.GetCurrentSkillSet(), row.reloadItemId);
    if (!entry || entry->level == 0) return;
    ++m_nReloadPressCount;
    const TB_SKILL* reload = CTableManager::FindSkill(entry->skillId);
    if (m_nReloadPressCount <= 1 || !reload || reload->hitReactionKind != kAutoReloadHitReaction) return;
    (void)UseSkill(static_cast<int>(entry->skillId), IsInSecondForm(), -1, true);
    if (auto* navi = FindInGameDialog<SkillNaviUI_cl>()) {
        const VString icon = MakeSkillIconPath(entry->skillId);
        navi->UseAutoSkill(GetSkillNameText(entry->skillId), icon.AsChar(),
                           list.GetRemainCoolTime(0, reload->coolGroup, reload->globalCoolTimeMs));
    }
}
