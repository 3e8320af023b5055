// The mover's side of a hit: its defence type from its sources, whether a
// hit may land, the reaction it plays, the damage formulas and the death.
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "Engine/TextConvert.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/WorldFlags.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "Win32/CrtRandom.h"

namespace {

// The chat's damage lines: their type and filter channel.
constexpr int kDamageLineType = 1;
constexpr int kDamageLineChannel = 6;

// Combat-log tags of the result flags, in bit order.
struct ResultTag {
    // A mask tested against the result flags, not a bit position.
    std::uint8_t bit;
    const char* tag;
};
constexpr ResultTag kResultTags[] = {
    {1, "[공격실패]"}, {2, "[감쇄]"}, {4, "[치명타]"}, {8, "[카운터]"},
};
constexpr const char* kPlainHitTag = "[평타]";

// Reaction on the ground by kind (15/16 flinch alternate, -1 none).
constexpr int kGroundReaction[] = {-1, 15, 19, 21, 18, 17, 22};

// Picks the entry in the paired combat stats: kind 2 reads entry 1 and any other value reads entry
// 0, so an unexpected kind cannot index elsewhere.
int KindIndex(int kind) { return kind == 2 ? 1 : 0; }

}  // namespace

// ---- Defence sources -------------------------------------------------------

void MoverExCombat::AddDefenseSource(int source, int type, std::uint32_t id, float time) {
    // The type is used as a shift count on a 32-bit word, so a value outside 0 to 31 is refused
    // before anything is stored.
    if (type < 0 || type > 31) return;
    switch (source) {
        case DEFSRC_ACTION:
            // The action and the server each have a single slot that a new source overwrites,
            // while buffs collect in a list.
            m_ActionDefense = {id, type, time, true};
            break;
        case DEFSRC_BUFF:
            m_BuffDefense.push_back({id, type, time, true});
            break;
        case DEFSRC_SERVER:
            m_ServerDefense = {id, type, time, true};
            // Tied to the server source alone. RemoveDefenseSource and ClearDefenseSources undo it
            // by reading the stored type before they empty the slot.
            if (type == DEF_INVINCIBLE) SetInvincibleActor(1);
            break;
        default:
            return;
    }
    // Adding only sets a bit. Bits go away when RemoveDefenseSource rebuilds the word or
    // ClearDefenseSources zeroes it. Type 3, for example, sets 0x8, the bit RecomputeDefenseType
    // tests first.
    m_uDefenseBits |= 1u << type;
    RecomputeDefenseType();
}

// The id matters for buffs alone: the action and server slots are emptied whatever id is passed.
// An unknown source returns before the rebuild and changes nothing.
void MoverExCombat::RemoveDefenseSource(int source, std::uint32_t id) {
    switch (source) {
        case DEFSRC_ACTION:
            m_ActionDefense = {};
            // Takes back the immunity and the hit effect that ApplyDefenseTypeEvent sets along
            // with an action source.
            ClearImmunityStatus(2);
            SetHitEffectStatus(1, 0);
            break;
        case DEFSRC_BUFF:
            for (auto it = m_BuffDefense.begin(); it != m_BuffDefense.end(); ++it) {
                if (it->id == id) {
                    // The erase invalidates the iterator, so the loop has to end here. One call
                    // removes one entry, even when the same id was added twice.
                    m_BuffDefense.erase(it);
                    break;
                }
            }
            break;
        case DEFSRC_SERVER:
            if (m_ServerDefense.set && m_ServerDefense.type == DEF_INVINCIBLE) SetInvincibleActor(0);
            m_ServerDefense = {};
            break;
        default:
            return;
    }
    // The word is rebuilt from what still holds: a source of time 0 loses its bit.
    m_uDefenseBits = 0;
    if (m_ActionDefense.set && m_ActionDefense.time > 0.0f) m_uDefenseBits |= 1u << m_ActionDefense.type;
    // A buff's time is not looked at, so its bit holds until the entry is removed by id or the
    // list is cleared.
    for (const TimedDefense& d : m_BuffDefense) m_uDefenseBits |= 1u << d.type;
    if (m_ServerDefense.set && m_ServerDefense.time > 0.0f) m_uDefenseBits |= 1u << m_ServerDefense.type;
    RecomputeDefenseType();
}

// Does not recompute the defence type, unlike RemoveDefenseSource. The old type stays in force
// until the caller sets or recomputes one, as ResetDefenseType does straight after.
void MoverExCombat::ClearDefenseSources() {
    m_ActionDefense = {};
    m_BuffDefense.clear();
    if (m_ServerDefense.set && m_ServerDefense.type == DEF_INVINCIBLE) SetInvincibleActor(0);
    m_ServerDefense = {};
    ClearImmunityStatus(2);
    m_uDefenseBits = 0;
}

// Runs down the action source alone; the times of buffs and of the server source are untouched. A
// source added with time 0 skips the subtraction and is removed at the next call.
void MoverExCombat::CountDownDefense(float dt) {
    if (!m_ActionDefense.set) return;
    if (m_ActionDefense.time > 0.0f) m_ActionDefense.time -= dt;
    if (m_ActionDefense.time <= 0.0f) RemoveDefenseSource(DEFSRC_ACTION, m_ActionDefense.id);
}

// The order of the tests is the priority, and the result tells whether the type changed. With
// types 0 and 2 both held the word is 5, and super armour wins because bit 2 is tested before bit
// 0. Without a deciding bit the action's own value counts, where 4 stands for the restore type and
// a dead mover gets none.
bool MoverExCombat::RecomputeDefenseType() {
    const int a = m_iActionDescDefense;
    int type;
    if ((m_uDefenseBits & (1u << 3)) || a == 3) type = DEF_INVINCIBLE;
    else if ((m_uDefenseBits & (1u << 2)) || a == 2) type = DEF_SUPER_ARMOUR;
    else if (m_uDefenseBits & 1u) type = DEF_NONE;
    else if (a == 4) type = GetRestoreDefenseType();
    else if (IsStatus(ST_DEAD | ST_NO_HP)) type = DEF_NONE;
    else type = a;
    const bool changed = type != GetDefenseType();
    SetDefenseType(static_cast<std::uint8_t>(type));
    return changed;
}

// Puts further rules on top of RecomputeDefenseType, so its outcome can differ from what the
// sources alone give. Forced invincibility skips the recompute, and an invincible result passes
// through unchanged.
void MoverExCombat::UpdateDefenseType() {
    if (IsForcedInvincible()) {
        SetDefenseType(DEF_INVINCIBLE);
        return;
    }
    RecomputeDefenseType();
    int type = GetDefenseType();
    if (type == DEF_INVINCIBLE) return;
    const std::uint8_t disabled = GetDisabledDefenseTypes();
    // Bit n-1 of the mask switches off type n: type 1 answers to 1, type 2 to 2 and type 5 to 16.
    if ((type == 1 && (disabled & 1)) || (type == 2 && (disabled & 2)) || (type == 5 && (disabled & 16))) {
        type = DEF_NONE;
    } else if (!(m_ActionDefense.set && m_ActionDefense.time > 0.0f) && GetType() != TYPE_MONSTER && m_bAuxStance) {
        // Reached without a running action source on a mover that is no monster. A type just
        // disabled above does not come here, so it stays at none.
        type = DEF_RESTORE;
    }
    // Super armour needs something left in its gauge. A maximum of 0 means there is no gauge to
    // run out, and the type then stays.
    if (type == DEF_SUPER_ARMOUR && GetMaxSuperArmorGage() > 0.0f && GetCurSuperArmorGage() <= 0.0f) type = DEF_NONE;
    SetDefenseType(static_cast<std::uint8_t>(type));
}

// With the sources gone nothing backs the given type, so it lasts only until the next recompute.
void MoverExCombat::ResetDefenseType(int type) {
    ClearDefenseSources();
    SetDefenseType(static_cast<std::uint8_t>(type));
}

// Wipes buffs and the server source too, leaving the action as the single source. The time arrives
// by value, so a caller can pass m_ActionDefense.time although the slot is emptied first.
void MoverExCombat::SetActionDefense(int type, float time) {
    ClearDefenseSources();
    AddDefenseSource(DEFSRC_ACTION, type, 0, time);
}

// ---- Hit rules -------------------------------------------------------------

bool MoverExCombat::IsCanHit(int kind) const {
    // A mover without HP can still be hit while its reaction state is 1 or 2.
    if (IsStatus(ST_NO_HP) && m_byHitReactionState != 1 && m_byHitReactionState != 2) return false;
    if (IsStatus(ST_STATUS_1024 | ST_PAUSED)) return false;
    // Bit 1 of the stealth flags lets hits through the stealth.
    if (IsStatus(ST_STEALTH) && !(m_iStealthFlags & 1)) return false;
    // A mover that is down is reached by kinds 2 and 3 alone. On any other mover kind 3 is the one
    // that cannot land.
    if (IsHitDown()) return kind == 2 || kind == 3;
    return kind != 3;
}

bool MoverExCombat::CanApplyHitReaction(int kind, int flags, int skillRow) const {
    (void)skillRow;  // the marked-skill list belongs to the monster data
    // A knocked-down mover refuses kind 1, and any kind at all when flag 1 is set.
    if (IsKnockDown() && (kind == 1 || (flags & 1))) return false;
    const bool airborne = IsAirborneMotion(GetCurMotion()) || IsFlying();
    switch (kind) {
        case 1: return airborne;
        case 2: return GetCurMotion() >= MOTION_DASH_START && GetCurMotion() <= MOTION_DASH_END;
        case 3: return IsHitDown();
        case 4: return IsCounterAttackHit();
        case 5: return false;
        default:
            // Flags 1, 4 and 8 each lift one bar: being airborne, being down and
            // IsCounterAttackHit. Flag 16 refuses outright. A grounded mover that is down accepts
            // flags 4 but not flags 0 or 20.
            return ((flags & 1) || !airborne) && ((flags & 4) || !IsHitDown()) &&
                   ((flags & 8) || !IsCounterAttackHit()) && !(flags & 16);
    }
}

// Stores the motion of one of two configured animations. The result is true once a pick was made,
// even if the animation was not found; without a pick it tells whether the stored motion is
// playing now.
bool MoverExCombat::SelectSpecialDamageMotion(int attackType) {
    SpecialDamageMotion& sd = m_SpecialDamage;
    // A name of "0" means no animation, just as an empty one does.
    const auto usable = [](const std::string& name) { return !name.empty() && name != "0"; };
    int pick = 0;  // 1 first, 2 second
    if (sd.shieldMode) {
        pick = m_iShield >= 1 ? 1 : 2;
    } else if (sd.mode == 1) {
        const int maxHp = GetMaxHp();
        // HP is compared in ten-thousandths of the maximum: 300 of 1000 gives 3000, which meets a
        // threshold of 3000. Widening to 64 bits first keeps the product from overflowing, and the
        // test on maxHp guards the division.
        if (maxHp > 0 && static_cast<std::int64_t>(GetHp()) * 10000 / maxHp <= sd.threshold) pick = 2;
        else if (usable(sd.firstAnim)) pick = 1;
    } else if (sd.mode == 4 || sd.mode == 6) {
        // In modes 4 and 6 the threshold is a count of hits, which DamageProcessHP lowers; at 0
        // the second animation takes over.
        if (sd.threshold == 0) pick = 2;
        else if (usable(sd.firstAnim)) pick = 1;
    } else if (IsDamageMotionDisplay(static_cast<std::uint8_t>(attackType)) && usable(sd.firstAnim)) {
        pick = 1;
    }
    if (pick == 0) return sd.motion >= 0 && GetCurMotion() == sd.motion;
    const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
    const std::string& name = pick == 1 ? sd.firstAnim : sd.secondAnim;
    const int key = set ? set->GetAnimIndex(name) : -1;
    const VAnimationInfo* info = set && key >= 0 ? set->GetInfo(key) : nullptr;
    // A missing animation stores -1, which the test for a stored motion above rejects next time.
    sd.motion = info ? info->motion : -1;
    return true;
}

// Returns the motion to play and sets the knock step that goes with it. The mover is handled as
// down, as on the ground or as flying, in that order. The current motion comes back when the hit
// should not start a new one.
int MoverExCombat::ChooseHitReaction(int kind, float yaw, int attackType, int attackerFlag) {
    (void)yaw;
    const int immunity = BypassReactionImmunity(attackerFlag) ? 0 : GetReactionImmunity();
    if ((immunity & 2) && kind == 5) kind = 1;
    // Immunity bit 1 turns kinds 2 to 4 into the plain flinch, and bit 2 does so for kind 5. This
    // comes before the kind is used, so all branches below see the reduced kind.
    if ((immunity & 1) && kind >= 2 && kind <= 4) kind = 1;
    const int cur = GetCurMotion();
    const int keepStep = (immunity & 1) ? 0 : 3;
    int result;
    if (IsHitDown()) {
        if (kind == 2) {
            if (cur == 20 || cur == 21) {
                SetKnockStep(keepStep);
                return cur;
            }
            result = 19;
        } else if (kind == 3) {
            m_bHammer = true;
            // The first such hit on a mover lying in another motion gives 20. From 18, 20 or 21 it
            // gives 21, so repeated hits stay on 21.
            result = (cur == 18 || cur == 20 || cur == 21) ? 21 : 20;
        } else if (kind == 4) {
            result = 18;
        } else {
            SetKnockStep(keepStep);
            return cur;
        }
        // The step restarts only with a new motion; a repeated one goes on from the step it had.
        if (result != cur) SetKnockStep(0);
        return result;
    }
    if (!IsFlying()) {
        // Called for the motion it stores in m_SpecialDamage. Its result is not used, and the
        // choice below does not depend on it.
        SelectSpecialDamageMotion(attackType);
        // Motion 15 is followed by 16 and 16 by 15, so two flinches in a row differ. From any
        // other motion one of the two is drawn at random.
        if (kind == 1) result = cur == 15 ? 16 : cur == 16 ? 15 : 15 + QmRand() % 2;
        else if (kind >= 0 && kind <= 6) result = kGroundReaction[kind];
        else result = 15;
        // A knocked-down mover at step 0 has to get a motion from 18 to 21, so a flinch of 15
        // becomes 19 here.
        if (IsKnockDown() && GetKnockStep() == 0 && (result < 18 || result > 21)) result = 19;
        if (result >= 17 && result <= 21) SetKnockStep(0);
        return result;
    }
    if (kind == 3) {
        m_bHammer = IsKnockDown();
        return (cur == 20 || cur == 21) ? 21 : 20;
    }
    if (kind == 2) return 19;
    if (kind == 4) return 18;
    if (IsPlayerClass()) {
        if (IsKnockDown() || kind == 5) return 18;
        SetKnockStep(4);
        return MOTION_AIR_HIT;
    }
    if (!IsKnockDown()) {
        // Step 4 goes with a fresh airborne hit, unless immunity bit 1 asks for 0.
        SetKnockStep((immunity & 1) ? 0 : 4);
        return 18;
    }
    if (GetKnockKind() != 2) SetKnockStep((immunity & 1) ? 0 : 4);
    return cur;
}

void MoverExCombat::BeginDamageMotion() {
    CActionBufferQueue& queue = GetActionBuffer();
    // Kinds 1, 6 and 8 leave the queue only under local control, whereas kind 7 below is removed
    // for every mover.
    if (IsLocalControl()) {
        queue.RemoveKind(1);
        queue.RemoveKind(6);
        queue.RemoveKind(8);
    }
    m_Skill.holdTime = 0.0f;
    m_Skill.nextStepTime = 0.0f;
    if (m_byUpperBodyState != 0) {
        m_byUpperBodyState = 0;
        m_iUpperBodyKey = -1;
    }
    queue.RemoveKind(7);
    ClearExtraParticles();
    FadeOutSummons(true);
}

// Returns 1 for a death and 0 otherwise. The damage is not taken off the HP here: GetHp is read as
// it stands, and what goes down is the shield and the hit count of the special damage.
int MoverExCombat::DamageProcessHP(std::uint32_t attackerId, std::int64_t damage, std::uint8_t resultFlags,
                              std::uint8_t kind) {
    (void)attackerId, (void)kind;
    // For a player the dead status alone decides, and the shield, the chat line and the hit count
    // below are skipped.
    if (GetType() == TYPE_PLAYER) return IsStatus(ST_DEAD) ? 1 : 0;
    if (GetHp() == 0) return 1;
    if (m_iShield >= 1 && damage > 0) {
        // Compared in 64 bits before narrowing, so the rest is never negative: a shield of 100
        // keeps 70 after 30 damage and 0 after 150.
        m_iShield = damage >= m_iShield ? 0 : static_cast<int>(m_iShield - damage);
        if (CItem* shield = GetEquip()->GetEquipItem(0)) {
            shield->UpdateHealth(m_iShield);
            if (m_iShield == 0) shield->ShowEntity(false, 0);
        }
    }
    // A traced mover writes each hit it takes to the chat.
    if (IsTraceUser()) {
        std::string line;
        // Several tags can join: flags 6 give the second and the third tag, in that order.
        for (const ResultTag& t : kResultTags)
            if (resultFlags & t.bit) line += t.tag;
        if (line.empty()) line = kPlainHitTag;
        char text[96];
        std::snprintf(text, sizeof text, " 공격 [%" PRId64 "] 데미지 받음", damage);
        if (auto* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->AddMessage(TextConvert::Utf8ToWide(line + text), 0, nullptr, kDamageLineType, kDamageLineChannel,
                             nullptr, L"", 0, L"");
    }
    // A heal (negative damage) is never a death.
    if (damage < 0) return 0;
    // Stops at 0, the value on which SelectSpecialDamageMotion changes to the second animation.
    if ((m_SpecialDamage.mode == 4 || m_SpecialDamage.mode == 6) && m_SpecialDamage.threshold > 0)
        --m_SpecialDamage.threshold;
    return GetHp() <= 0 ? 1 : 0;
}

void MoverExCombat::OnDeathReset(int motion) {
    // ST_NO_HP is set further down, so a second call ends here and the buffs and movement are
    // cleared once.
    if (IsStatus(ST_NO_HP | ST_DEAD)) return;
    SetHP(0);
    MoveingValueClear();
    AllBuffClear(1);
    SetStatus(ST_NO_HP);
    SetStanceState(1);
    // A mover that is down dies in the down motion. One that is knocked down at a step other than
    // 5 leaves with ST_NO_HP but without ST_DEAD, since RealDie has not run for it.
    if (IsHitDown()) RealDie(MOTION_DEATH_DOWN);
    else if (IsKnockDown() && GetKnockStep() != 5) return;
    else RealDie(motion);
}

void MoverExCombat::ShowVersusDamageLines(const HitResult& hit, bool dead) {
    if (!g_pObjectMng) return;
    CMyPlayer* me = g_pObjectMng->GetMyPlayer();
    const std::uint32_t myId = me ? static_cast<const CMoverEx*>(me)->GetID() : 0;
    CMoverEx* attacker = hit.attackerId ? g_pObjectMng->GetMoverObject(hit.attackerId) : nullptr;
    const bool attackerPlayer = attacker && attacker->GetType() == TYPE_PLAYER;
    const auto* summon = dynamic_cast<const CMonster*>(attacker);
    const CMoverEx* summoner = summon ? g_pObjectMng->GetMoverObject(summon->m_dwOwnerID) : nullptr;
    const bool victimPlayer = GetType() == TYPE_PLAYER;
    // An id of 0 means there is no local player, so it must not match a mover.
    const bool iHit = attacker && attacker->GetID() == myId && myId != 0;
    const bool hitMe = GetID() == myId && myId != 0;
    // Names other than the local player's are masked in maze kind 12.
    const bool masked = g_bInMaze && g_nCurrentMazeKind == 12;
    const auto nameOf = [&](const MoverExCombat* mover) {
        std::wstring name = mover ? TextConvert::Utf8ToWide(mover->GetName()) : L"Unkwown";
        if (name.empty()) name = L"Unkwown";
        if (masked && (!mover || mover->GetID() != myId)) name = MaskNameW(name.c_str(), false);
        return name;
    };
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    const std::wstring damage = std::to_wstring(hit.damage);
    if (chat && hit.damage > 0) {
        // The name strings are temporaries that live until the call ends, long enough for these
        // pointers but no longer.
        if (iHit && victimPlayer) chat->AddSystemMessageArgs(35116, {nameOf(this).c_str(), damage.c_str()});
        if (hitMe && attackerPlayer) chat->AddSystemMessageArgs(35117, {nameOf(attacker).c_str(), damage.c_str()});
    }
    // A kill by a monster counts when its owner is a player, and the line then carries the name of
    // the monster itself.
    if (chat && dead && victimPlayer && (attackerPlayer || (summoner && summoner->GetType() == TYPE_PLAYER)))
        chat->AddSystemMessageArgs(679, {nameOf(attacker).c_str(), nameOf(this).c_str()});
    if (me && ((iHit && victimPlayer) || (hitMe && attackerPlayer))) me->SetCombatTime(7.0f);
}

// The order matters: the gauge and the defence type are settled first, then DamageProcessHP
// decides about death, and _ReactToHit gets both outcomes.
void MoverExCombat::ApplyDamageResult(const HitResult& hit) {
    m_fLastHitTime = Now();
    m_iLastHitDamage = hit.damage;
    SetCurSuperArmorGage(static_cast<float>(hit.superArmourGauge));
    bool broke = false;
    if (hit.defenseType != DEF_RESTORE) {
        if (GetType() == TYPE_MONSTER && GetMaxSuperArmorGage() > 0.0f && GetRestoreDefenseType() == DEF_RESTORE &&
            hit.superArmourGauge <= 0.0) {
            SetCurSuperArmorGage(0.0f);
            // Taking the restore type away makes the break a single event, because the condition
            // above asks for DEF_RESTORE.
            SetRestoreDefenseType(DEF_NONE);
            broke = true;
            if (m_bBreakMotion) m_fBreakTime = m_fBreakDuration;
            SetActionDefense(DEF_NONE, m_fBreakDuration);
        } else {
            // Replaces all sources with the type the hit reports, keeping the time the action
            // source had left.
            SetActionDefense(hit.defenseType, m_ActionDefense.time);
        }
    }
    UpdateDefenseType();
    if (g_pObjectMng && hit.attackerId) {
        if (CMoverEx* attacker = g_pObjectMng->GetMoverObject(hit.attackerId))
            if (attacker->m_fHitCheckTime > 0.0f) attacker->m_bHitMark = true;
    }
    const bool dead = DamageProcessHP(hit.attackerId, hit.damage, hit.resultFlags, hit.hpKind) != 0;
    if (CObjectMng::IsVersusMaze()) ShowVersusDamageLines(hit, dead);
    if (_ReactToHit(hit, dead, broke)) EndEventObject();
}

// ---- Damage numbers ----------------------------------------------------------

int MoverExCombat::GetDamageCalc(int damage, int kind, float rate) const {
    // The one case that yields 0; every other path returns at least 1.
    if (GetDefenseType() == DEF_INVINCIBLE) return 0;
    int value = damage - static_cast<int>(m_CombatStats.defence[KindIndex(kind)]);
    if (value < 1) value = 1;
    value = static_cast<int>(static_cast<float>(value) * rate);
    // Damage 100 against defence 30 leaves 70, a rate of 2 makes it 140, and guarding cuts that to
    // 28. The last clamp is needed because a small rate or the guard can truncate the value to 0.
    if (GetDefenseType() == DEF_GUARD) value = static_cast<int>(static_cast<float>(value) * 0.2f);
    return value <= 0 ? 1 : value;
}

int MoverExCombat::RollAttackPower(int kind) const {
    const int i = KindIndex(kind);
    const int lo = m_CombatStats.attackMin[i];
    const int hi = m_CombatStats.attackMax[i];
    if (m_CombatStats.maxDamage) return hi;
    // The +1 makes the upper bound reachable: 10 to 14 draws 10 plus 0 to 4. Equal or reversed
    // bounds return the lower one and avoid a modulo by zero.
    return hi - lo > 0 ? lo + QmRand() % (hi - lo + 1) : lo;
}

namespace {

// Steps 2-6 shared by both damage formulas; flags 1 critical, 4 bonus hit.
float RollHit(const MoverExCombat& attacker, const MoverExCombat& target, const CMoverEx::SkillDamageData& skill, float flat,
              int& flags) {
    const CMoverEx::CombatStats& a = attacker.GetCombatStats();
    const CMoverEx::CombatStats& t = target.GetCombatStats();
    const int k = KindIndex(skill.damageKind);
    float p = static_cast<float>(attacker.RollAttackPower(skill.damageKind));
    if (a.transformBonusOn) p += p * a.transformBonus;
    // The percentage comes on top of the full roll: a roll of 200, a flat bonus of 50 and 150
    // percent give 200 + 50 + 300 = 550.
    float h = p + flat + p * skill.percentage * 0.01f;
    // The rate is in percent and the roll in hundredths of it, so 12.5 becomes 1250 out of 10000.
    float chance = a.criticalRate[k] * 100.0f;
    if (chance < 0.0f) chance = 0.0f;
    flags = 0;
    if (static_cast<float>(QmRand() % 10000) < chance) {
        // Level 60 against 55 with a critical damage of 100 gives 5 + 50 + 100 = 155, so the hit
        // is multiplied by 1.55.
        h = static_cast<float>(attacker.GetLevel() - target.GetLevel() + 50 + a.criticalDamage) * 0.01f * h;
        flags = 1;
    }
    h -= (t.resistance[k] + a.defence[k] / 400.0f) * p * 0.01f;
    // The bonus hit is rolled only without a critical, so the flags end as 0, 1 or 4 and never
    // combine.
    if (flags == 0) {
        const float bonus = (a.bonusHitRate[k] - t.bonusHitResist[k] + a.extraBonusHitRate[k]) * 100.0f;
        if (static_cast<float>(QmRand() % 10000) < bonus) {
            h += a.bonusHitDamage[k];
            flags = 4;
        }
    }
    return h;
}

std::int64_t ApplyDamageOption(const CMoverEx::CombatStats& a, std::int64_t value) {
    if (!a.damageOption) return value;
    // With a value of 1.5, mode 0 turns 100 into 150. Any other mode adds the truncated value and
    // gives 101.
    return a.damageOptionMode == 0 ? static_cast<std::int64_t>(static_cast<float>(value) * a.damageOptionValue)
                                   : value + static_cast<std::int64_t>(a.damageOptionValue);
}

}  // namespace

void MoverExCombat::CalcAttackDamage(CMoverEx* target, int index, const SkillDamageData& skill, float rate,
                                float multiplier) {
    std::int32_t* damage = AttackTargetSlot(g_nAttackTargetDamage, index);
    std::uint8_t* flagSlot = AttackTargetSlot(g_bAttackTargetDamageFlag, index);
    // Checked before the auras are applied, so this return leaves nothing to take back.
    if (!target || !damage || !flagSlot) return;
    // The auras have to be on the target while the hit is rolled and its defence is applied, and
    // RemoveOwnerAuras at the end must pair with this call. A return added in between would leave
    // them on.
    target->ApplyOwnerAuras(GetID());
    int flags = 0;
    const float h = RollHit(*this, *target, skill, skill.flatBonus1 + skill.flatBonus2, flags);
    const int value = target->GetDamageCalc(static_cast<int>(h), skill.damageKind, rate);
    std::int64_t total = static_cast<std::int64_t>(static_cast<float>(value) * multiplier);
    total = ApplyDamageOption(m_CombatStats, total);
    // A multiplier of 0 or less means none is set, so the total stays as it is.
    if (m_CombatStats.finalMultiplier > 0) total *= m_CombatStats.finalMultiplier;
    *damage = static_cast<std::int32_t>(total);
    *flagSlot |= static_cast<std::uint8_t>(flags);
    target->RemoveOwnerAuras(GetID());
}

// Runs the same chain as CalcAttackDamage but returns the number instead of filling the target
// slots. The caller supplies the flat bonus, the hit flags are dropped and the final multiplier is
// not applied.
float MoverExCombat::CalcDamageValue(CMoverEx* target, float flatBonus, const SkillDamageData& skill, float rate,
                                float multiplier) {
    // A target with any shield left yields 0 before a roll is made.
    if (!target || target->GetShield() > 0) return 0.0f;
    target->ApplyOwnerAuras(GetID());
    int flags = 0;
    const float h = RollHit(*this, *target, skill, flatBonus, flags);
    const int value = target->GetDamageCalc(static_cast<int>(h), skill.damageKind, rate);
    std::int64_t total = static_cast<std::int64_t>(static_cast<float>(value) * multiplier);
    total = ApplyDamageOption(m_CombatStats, total);
    target->RemoveOwnerAuras(GetID());
    return static_cast<float>(total);
}
