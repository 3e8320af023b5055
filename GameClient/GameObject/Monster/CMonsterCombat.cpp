// A monster in combat: the hit frames of its own attacks, the damage frames
// it shows, damage intake with the aggro table and the target choice, the
// motion rules under super armour, queued actions and follow-up skills.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "Combat/HitSoundEntry.h"
#include "Combat/AttackJudgment.h"
#include "Combat/CMySkillList.h"
#include "Combat/SkillDamage.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Mover/CombatNotice.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "Network/CPacketParser.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Win32/CrtRandom.h"
#include "Table/Rows/TB_MONSTER.h"

namespace {
// Stands for no mover in three places: the monster's target, its host, and the best candidate
// while the aggro table is searched.
constexpr std::uint32_t kCombatNoId = 0xFFFFFFFFu;
constexpr float kCombatNoticeRangeSq = 3000.0f * 3000.0f;

// A damage frame that hit the local player, or a party member within 3000
// units of it, raises the combat notice.
bool IsCombatNoticeTarget(const CMyPlayer& me, CMoverEx& target) {
    // Other player-type movers count only through the party check, so without a community service
    // just the local player raises the notice. A member exactly 3000 units away still counts.
    if (target.GetType() != CGameObject::TYPE_PLAYER) return false;
    if (&target == &me) return true;
    IPlayerCommunity* community = GetPlayerNeighbours().community;
    if (!community || !community->IsPartyMember(target.GetID())) return false;
    const hkvVec3 d = target.GetPosition() - me.GetPosition();
    return d.x * d.x + d.y * d.y + d.z * d.z <= kCombatNoticeRangeSq;
}
// A neutral monster takes no damage at all, since ApplyDamageHP returns first, and a gimmick at
// zero HP is switched to it. The hostile value is set when a skill's damage threshold fires.
constexpr int kNationNeutral = 3;
constexpr int kNationHostile = 2;

// Skill values the monster reads by skill id; filled by hand until the
// tb_Skill columns of linked skills and thresholds are mapped.
std::map<int, CMonster::MonsterSkillView>& SkillViews() {
    // One map serves all monsters and is built on first use. An entry stays until it is
    // overwritten or ClearMonsterSkillViews runs, so values set for a skill id hold for each
    // monster that uses that skill.
    static std::map<int, CMonster::MonsterSkillView> views;
    return views;
}

// Hit effects a damage frame may show, by the particle-visibility option.

CMoverEx* MoverOf(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr; }

// The grab block of a grab judgment: the holder's bone, the offset from it
// (values 108 to 110) and the rotation as Euler angles in degrees (values
// 116 to 118).
CMoverEx::GrabBlock GrabBlockOf(const AttackJudgmentTrigger& t) {
    CMoverEx::GrabBlock grab;
    // The length is bounded by the array size, so a bone name that fills the whole array without a
    // closing zero is still read correctly.
    grab.bone.assign(t.boneName, strnlen(t.boneName, sizeof(t.boneName)));
    grab.offset = hkvVec3(t.value108, t.value109, t.value110);
    grab.eulerDegrees = hkvVec3(t.value116, t.value117, t.value118);
    return grab;
}
constexpr int kGrabbedMotion = 22;

// A test client's monster resolves its own hits: no server reports what its
// damage frame took from a player, so the frame takes it here, after the hit
// was shown (its log line names the HP before the hit, as for a monster hit
// by the player). The local player's HUD follows its HP.
void TakeMonsterHitFromPlayer(CMoverEx& target, std::int32_t damage) {
    // A player already at zero HP is left alone, so a later hit of the same attack doesn't process
    // the death twice. With 120 HP left, a hit of 150 gives -30, which is raised to 0.
    if (target.GetType() != CGameObject::TYPE_PLAYER || damage <= 0 || target.GetHp() <= 0) return;
    const std::int64_t hp = std::max<std::int64_t>(0, target.GetHp() - damage);
    if (auto* me = dynamic_cast<CMyPlayer*>(&target)) me->SetHp(hp);
    else target.SetHP(hp);
}
}  // namespace

// ---- Skill views -------------------------------------------------------------

void CMonster::SetMonsterSkillView(int skillId, const MonsterSkillView& view) {
    MonsterSkillView v = view;
    v.found = true;
    SkillViews()[skillId] = v;
}

void CMonster::ClearMonsterSkillViews() { SkillViews().clear(); }

// A hand-filled view wins over the table. Without one, the result is a default view whose found
// flag only says whether the skill exists, so its threshold and linked skill keep their default
// values.
CMonster::MonsterSkillView CMonster::LookupMonsterSkill(int skillId) const {
    auto it = SkillViews().find(skillId);
    if (it != SkillViews().end()) return it->second;
    MonsterSkillView view;
    view.found = CTableManager::FindSkill(static_cast<std::uint32_t>(skillId)) != nullptr;
    return view;
}

// ---- Targets and aggro --------------------------------------------------------

void CMonster::ChangeTarget(std::uint32_t id) {
    const std::uint32_t old = GetTargetID();
    // The position this monster had claimed around the old target is released before the stored
    // position is reset. In the other order the number of the claimed place would be lost and its
    // flag would stay set on the old target.
    if (old != kCombatNoId && GetTargetDestPos() != kNoTargetPos) {
        if (CMoverEx* target = MoverOf(old)) target->ClearTargetPosFlag(GetTargetDestPos());
    }
    SetTargetDestPos(kNoTargetPos);
    SetTargetID(id);
}

void CMonster::AddAggro(std::uint32_t attacker, std::int64_t damage) {
    // Negative damage leaves no trace, but zero damage still creates or refreshes the entry. An
    // entry that holds only zero is dropped by the next SelectTargetByAggro.
    if (damage < 0) return;
    AggroEntry& e = m_mapAggro[attacker];
    e.damage += static_cast<float>(damage);
    e.lastTime = Now();
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (me && me->GetID() == attacker) {
        // This return also skips ResetRemainTime below, so for such a monster a hit by the local
        // player records aggro and nothing more.
        if (HasKindEffect(KE_NO_TARGET_BAR)) return;
        if (!IsBoss()) m_fLastHitByMyPlayerTime = Now();
        if (g_pMonsterPresentation) g_pMonsterPresentation->CreateMonsterTarget(GetID());
    }
    ResetRemainTime();
}

// Picks the attacker with the most stored damage, where a limit of zero switches that check off.
// With 500 from an attacker out of range and 300 from one nearby, the 500 is zeroed and the nearby
// attacker becomes the target.
void CMonster::SelectTargetByAggro(float maxDistance, float maxAge) {
    const float now = Now();
    std::uint32_t best = kCombatNoId;
    float most = 0.0f;
    for (auto& [id, entry] : m_mapAggro) {
        if (maxAge > 0.0f && now - entry.lastTime > maxAge) {
            entry.damage = 0.0f;
            continue;
        }
        // Distance is tested only for entries that would take the lead. A weaker attacker that is
        // out of range therefore keeps its damage and may be tested in a later call, while one
        // that is too old is zeroed above in any case.
        if (entry.damage <= most) continue;
        if (maxDistance > 0.0f) {
            const CMoverEx* attacker = MoverOf(id);
            if (!attacker ||
                attacker->GetPosition().getDistanceToSquared(GetPosition()) > maxDistance * maxDistance) {
                entry.damage = 0.0f;
                continue;
            }
        }
        // Strictly greater wins: the first of equal entries (by id) stays.
        if (entry.damage > 0.0f) most = entry.damage, best = id;
    }
    // Zero damage is the mark for removal. Entries are erased only after the loop, because erasing
    // from the map inside the range loop would invalidate its iterator.
    std::erase_if(m_mapAggro, [](const auto& e) { return e.second.damage == 0.0f; });
    if (m_mapAggro.empty()) {
        if (GetTargetID() != kCombatNoId) ChangeTarget(kCombatNoId);
        return;
    }
    // Choosing the current target again changes nothing, so the position already claimed around it
    // is kept.
    if (best != kCombatNoId && best != GetTargetID()) ChangeTarget(best);
}

// Gives up the current target once its last hit is too old or it is too far away. A target with no
// aggro entry is never dropped here, and one whose mover can't be found can be lost only by age.
void CMonster::CheckTargetLost(float maxDistance, float maxAge) {
    if (maxDistance == 0.0f && maxAge == 0.0f) return;
    auto it = m_mapAggro.find(GetTargetID());
    if (it == m_mapAggro.end()) return;
    bool lost = maxAge > 0.0f && Now() > it->second.lastTime + maxAge;
    if (!lost && maxDistance > 0.0f) {
        if (const CMoverEx* target = MoverOf(it->first))
            lost = target->GetPosition().getDistanceToSquared(GetPosition()) > maxDistance * maxDistance;
    }
    if (!lost) return;
    // The entry goes before the new choice is made. Otherwise the lost target could win again on
    // its stored damage whenever the choice itself doesn't rule it out.
    m_mapAggro.erase(it);
    SelectTargetByAggro(maxDistance, maxAge);
}

// ---- Damage intake ------------------------------------------------------------

int CMonster::DamageProcessHP(std::uint32_t attackerId, std::int64_t damage, std::uint8_t flagsA,
                              std::uint8_t flagsB) {
    // The inner call does the real work, and a gimmick that reaches zero is then put back to 1 HP.
    // It reports 0 and its hit isn't counted, although the inner call has already given it the
    // dead status and made it neutral.
    const int r = ApplyDamageHP(attackerId, damage, flagsA, flagsB);
    if (IsGimmickKind() && m_iHp <= 0) {
        SetHP(1);
        return 0;
    }
    ++m_nHitCount;
    return r != 0 ? 1 : 0;
}

int CMonster::ApplyDamageHP(std::uint32_t attackerId, std::int64_t damage, std::uint8_t flagsA,
                            std::uint8_t flagsB) {
    if (GetNation() == kNationNeutral) return 0;
    // Test-client mode keeps the monster's HP here; the server reports it
    // otherwise.
    if (IsTestClientMode() && damage != 0 && !IsInvincibleActor()) SetHP(std::max<std::int64_t>(0, m_iHp - damage));
    // The mover's own processing, called directly: this class overrides it.
    const int r = CMoverEx::DamageProcessHP(attackerId, damage, flagsA, flagsB);
    NotifyObjectStatus();
    // The first attacker becomes the target of a monster that has none. This comes before the
    // check for negative damage, so even such a hit wakes the monster.
    if (GetTargetID() == kCombatNoId) {
        SetTargetID(attackerId);
        ChangeAiStateIfAllowed(3);
    }
    if (damage < 0) return 1;
    if (m_pAi) m_pAi->OnHit(1.0f);
    // Only a survivor collects aggro and checks its breakable parts. At zero HP a gimmick is
    // closed to further damage, and any other monster loses its target display.
    if (m_iHp > 0) {
        AddAggro(attackerId, damage);
        if (IsTestClientMode()) ApplyBrokenPartsRule();
    } else if (IsGimmickKind()) {
        SetStatus(ST_DEAD);
        SetInvincibleActor(1);
        SetNation(kNationNeutral);
        return 0;
    } else if (g_pMonsterPresentation) {
        g_pMonsterPresentation->RemoveMonsterTarget(GetID());
    }
    return r;
}

// Works on a hit that may be rewritten: a skill threshold can force a reaction, then a killing hit
// gets its death type, and only then does the mover apply it. The order matters because the later
// steps read what the earlier ones wrote.
void CMonster::ProcessDamageInfo(HitResult& hit) {
    const MonsterSkillView skill = LookupMonsterSkill(GetCurSkillTableIdx());
    if (skill.found && GetSkillStep() == 1 && skill.threshold >= 1) {
        bool fire = false;
        // The check above ensures at least 1, so the divisions can't be by zero. For action type 6
        // with a threshold of 500, hits of 200 and 300 total 500, which is 100 percent, and it
        // fires. Action type 7 adds nothing here and fires when the remaining share rounds down to
        // zero: at a total of 496, 4 * 100 / 500 is 0.
        const std::int64_t h = skill.threshold;
        if (skill.actionType == 6) {
            m_iThresholdTotal += static_cast<std::int32_t>(hit.damage);
            fire = m_iThresholdTotal >= 1 && m_iThresholdTotal * std::int64_t{100} / h >= 100;
        } else if (skill.actionType == 7) {
            fire = m_iThresholdTotal >= 1 && (h - m_iThresholdTotal) * 100 / h <= 0;
        }
        if (fire) {
            SetNation(kNationHostile);
            hit.reactionKind = 3;
            hit.attackType = 5;
            hit.attackerFlag = 8;
            m_iThresholdTotal = 0;
        }
    }
    // Decided before the damage is applied, while the old HP is still there to compare with. A
    // monster already at zero can't be killed a second time.
    const bool killing = m_iHp > 0 && hit.damage >= m_iHp;
    if (killing) SelectDeathType(hit);
    // The class name in the call is needed: the override in this class leads back to
    // ProcessDamageInfo and would recurse without end.
    CMoverEx::ApplyDamageResult(hit);
    // A destructible one breaks apart away from the killing hit.
    if (killing && IsStatus(ST_DEAD)) (void)ApplyDeathDestruction(hit);
    if (hit.damage > 0 && m_iHp > 0 && m_pAi) m_pAi->OnDamaged();
}

void CMonster::ApplyDamageResult(const HitResult& hit) {
    // The steps below may change the reaction and knock values, so they work on a copy and the
    // caller's hit stays as it was.
    HitResult copy = hit;
    ProcessDamageInfo(copy);
}

// ---- Hit frames of the monster's own attacks --------------------------------------

AttackJudgmentTrigger* CMonster::GetAttackEvent(int attackEventId) {
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    return detector ? detector->GetAttackEvent(attackEventId) : nullptr;
}

void CMonster::ActionProcess(int attackEventId) { ProcessAttackEvent(attackEventId); }

// Runs one hit frame of the current skill: find the trigger, let the skill list fill the shared
// target slots, then apply damage and buffs to them. It returns 1 when the frame was handled and 0
// when a condition stopped it.
int CMonster::ProcessAttackEvent(int attackEventId) {
    m_bAttackProcessing = true;
    if (GetCurSkillTableIdx() == 0) return 0;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillTableIdx()));
    if (IsStatus(ST_NO_HP) || m_bAttackDisabled) return 0;
    AttackJudgmentTrigger* trigger = GetAttackEvent(attackEventId);
    if (!trigger) return 0;
    const bool testClient = IsTestClientMode();
    std::uint8_t count = 0;
    // Outside test-client mode a judgment that isn't valid goes no further than target resolution,
    // and only for kinds other than 0. The targets found there get no damage or buff from this
    // method.
    if (!testClient && !IsAttackJudgmentValid(trigger)) {
        if (GetJudgmentKind(*trigger) != 0) CMySkillList::GetInstance().ResolveSkillTarget(this, trigger, row, count);
        return 1;
    }
    if (!m_bAiActive) return 0;
    ClearAttackTargetBlackboard();
    // The first test client registers a melee judgment with both continuous
    // values set, once, while the action processing allows it.
    if (CGeneral::GetInstance().m_iTestClient == 1 && CMoverEx::s_byContinuousMelee != 0 &&
        !GetContinuousMelee(trigger) && GetJudgmentKind(*trigger) == 0 && trigger->value148 > 0.0f &&
        trigger->value149 > 0.0f)
        AddContinuousMelee(trigger, row);
    if (CMySkillList::GetInstance().ResolveSkillTarget(this, trigger, row, count) != 0) return 0;
    _ApplyFoundTargets(trigger, attackEventId, count);
    return 1;
}

// Applies a trigger's effect around a given point instead of at the monster's current attack.
// Outside test-client mode it only confirms that the skill and trigger exist and returns 1 without
// searching for targets.
int CMonster::ClearBuffProcess(int skillId, AttackJudgmentTrigger* trigger, const hkvVec3& position) {
    if (!m_bAiActive) return 0;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skillId));
    if (!row || !trigger) return 0;
    if (!IsTestClientMode()) return 1;
    ClearAttackTargetBlackboard();
    std::uint8_t count = 0;
    if (CMySkillList::GetInstance().SearchSkillTargets(this, position.x, position.y, position.z, trigger, row,
                                                       count) != 0)
        return 0;
    _ApplyFoundTargets(trigger, trigger->m_wID, count);
    return 1;
}

void CMonster::_ApplyFoundTargets(AttackJudgmentTrigger* trigger, int attackEventId, int count) {
    if (count <= 0) return;
    // The shared target arrays have kAttackTargetSlots places, so a larger count would read past
    // their end.
    count = std::min(count, kAttackTargetSlots);
    const bool testClient = IsTestClientMode();
    // Damage is calculated for each slot before any of it is shown, because the display frame
    // reads the damage and flags of the whole set. A trigger with a factor of zero skips both and
    // can still hand out its buff below.
    if (trigger->damageFactor > 0.0f) {
        bool targetSet = false;
        for (int i = 0; i < count; ++i) {
            CMoverEx* target = MoverOf(g_dwAttackTarget[i]);
            if (!target) continue;
            CalcAttackDamage(target, i, SkillDamageData{}, trigger->damageFactor, 1.0f);
            if (!targetSet) SetTargetID(target->GetID()), targetSet = true;
        }
        if (testClient) {
            const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillTableIdx()));
            if (row)
                _ApplySkillDamageFrame(GetCurSkillTableIdx(), trigger, count, GetPosition(), GetYaw(), 0, false);
            (void)attackEventId;
        }
    }
    if (trigger->buffId > 0) {
        for (int i = 0; i < count; ++i) {
            // Outside test-client mode a slot with zero damage gets no buff. A test client applies
            // it whatever the damage was.
            if (!testClient && g_nAttackTargetDamage[i] == 0) continue;
            if (CMoverEx* target = MoverOf(g_dwAttackTarget[i]))
                TryApplyBuffAction(target, static_cast<std::uint16_t>(trigger->buffId), GetID());
        }
    }
}

void CMonster::ApplySkillDamageFrame(int skillId, int attackEventId, int count, const hkvVec3& hitPoint, float yaw,
                                     std::int32_t extra, bool extraFlag) {
    if (!CTableManager::FindSkill(static_cast<std::uint32_t>(skillId))) {
        CDebugLog::ShowLog(1, "ApplySkillDamageFrame>> Not found skill table. (%d)", skillId);
        return;
    }
    AttackJudgmentTrigger* trigger = GetAttackEvent(attackEventId);
    if (!trigger) {
        CDebugLog::ShowLog(1, "ApplySkillDamageFrame>> Not found action event. (%d)", attackEventId);
        return;
    }
    _ApplySkillDamageFrame(skillId, trigger, count, hitPoint, yaw, extra, extraFlag);
}

void CMonster::_ApplySkillDamageFrame(int skillId, AttackJudgmentTrigger* trigger, int count,
                                      const hkvVec3& hitPoint, float yaw, std::int32_t extra, bool extraFlag) {
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) {
        CDebugLog::ShowLog(1, "ApplySkillDamageFrame>> No Myplayer!!");
        return;
    }
    count = std::clamp(count, 0, kAttackTargetSlots);
    const bool testClient = IsTestClientMode();
    const bool judged = GetJudgmentKind(*trigger) != 0;
    // The effect waits until the judgment's start time in the running animation. With a start at
    // 0.8 and the animation at 0.5 the delay is 0.3, and a start already passed gives 0.
    const float delay = judged ? 0.0f : std::max(0.0f, trigger->m_fStartTime - GetAnimEntity().GetSequenceTime());
    bool critical = false;
    // One critical target is enough to make the shared hit sound critical, so all slots are
    // checked before the first sound is queued.
    for (int i = 0; i < count; ++i) critical = critical || (g_bAttackTargetDamageFlag[i] & 4) != 0;
    const int budget = CHitFXMinimizer::GetHitEffectCount(SystemOption::GetInstance().GetParticleVisibility());
    const float now = Now();
    // Asked once before the loop so that all targets of this frame get the same answer. TryStart
    // after the loop is given the same time.
    const bool ready = IsReady(now);
    bool combatNotice = false;
    for (int i = 0; i < count; ++i) {
        CMoverEx* target = MoverOf(g_dwAttackTarget[i]);
        if (!target) continue;
        // The sound is queued for the first slot only, and not again for another frame at the same
        // time value. For a monster hosted by the local player it goes into that player's queue,
        // otherwise into the target's.
        if (i == 0 && m_fLastDamageFrame != now) {
            CMoverEx* holder = m_dwHostID == me->GetID() ? static_cast<CMoverEx*>(me) : target;
            holder->AddActionBuffer(MakeHitSoundEntry(delay, trigger->value64, m_byCombo, critical));
        }
        float shownYaw = yaw;
        if (m_Form.moveType == 2) {
            const hkvVec3 d = target->GetPosition() - GetPosition();
            shownYaw = CMover::GetYawFromVector(d.x, d.y);
        }
        CMoverEx* attacker = this;
        // With this row setting the hit is shown as the host's. If the host can't be found the
        // whole frame ends here, including the remaining targets and the steps after the loop.
        if (m_pMonsterRow && m_pMonsterRow->ownerDamage == 1 && m_dwHostID != kCombatNoId) {
            CMoverEx* owner = MoverOf(m_dwHostID);
            if (!owner) {
                CDebugLog::ShowLog(1, "ApplySkillDamageFrame>> Not found owner id = %d", static_cast<int>(m_dwHostID));
                return;
            }
            attacker = owner;
        }
        // The slot number is compared with the budget inclusively, so a budget of 2 allows effects
        // on slots 0, 1 and 2. Targets beyond it are still passed on for display, with the effect
        // turned off.
        const bool effect = (ready || judged) && i <= budget;
        ShowSkillDamage(attacker, target, trigger, hitPoint, shownYaw, delay, i, static_cast<std::uint32_t>(extra),
                        static_cast<std::uint32_t>(skillId), extraFlag ? 1 : 0, effect);
        if (testClient) TakeMonsterHitFromPlayer(*target, g_nAttackTargetDamage[i]);
        if (trigger->hitSlowTime > 0.0f && (trigger->damageClass & 0xFF) != 0) OnHitSlow(*target, *trigger);
        // Zero in m_uGrabTarget means nobody is held, so one frame that hits several players grabs
        // only the first of them.
        if (GetJudgmentKind(*trigger) == JUDGE_MELEE_IGNORE_DEF3 && m_uGrabTarget == 0 &&
            target->GetType() == TYPE_PLAYER) {
            // The grab pins the player to the monster's bone.
            const CMoverEx::GrabBlock grab = GrabBlockOf(*trigger);
            target->StartHold(this, trigger, &grab);
            m_uGrabTarget = target->GetID();
            target->SetMotion(kGrabbedMotion, true, 1);
        }
        combatNotice = combatNotice || IsCombatNoticeTarget(*me, *target);
    }
    m_fLastDamageFrame = now;
    TryStart(now);
    if (combatNotice && g_pCombatNotice) g_pCombatNotice->OnCombat(this, 2);
    // A hit that landed holds the monster itself for the judgment's own slow.
    if (count > 0) ApplyOwnHitSlowOf(*trigger);
}

// ---- Motions ------------------------------------------------------------------

bool CMonster::IsMotionChangeBlocked(int motion) const {
    // Under super armour only motions 24 to 26 get through. Without it, a monster in motion 26
    // refuses 15 to 23 and accepts the rest.
    if (IsSuperArmourActive()) return motion < 24 || motion > 26;
    if (GetCurMotion() == 26) return motion >= 15 && motion <= 23;
    return false;
}

void CMonster::ChangeMotion(int motion, int a, int b) {
    // A monster left faded out by a kind-1 fade comes back in with the
    // motion change, unless its alpha is held.
    constexpr int kFadeBackKind = 1;
    if (!IsStatus(ST_DEAD) && (GetRenderFlags() & RF_FADE) != 0 && GetShaderFadeKey() == kFadeBackKind &&
        GetFadeHold() == 0)
        StartAlphaFade(GetAlpha(), 1.0f, 0.1f, 0);
    // The lock and the armour rule bind only a living monster. At zero HP they are skipped, so a
    // death motion can't be refused by either.
    if (m_iHp > 0) {
        if (IsMotionLock()) return;
        if (b == 1 && IsMotionChangeBlocked(motion)) return;
    }
    SetMotion(motion, a != 0, b);
    PlayStareReaction(motion);
    if (GetCurMotion() == MOTION_STAND) SetIdleEntered(true);
}

bool CMonster::IsAimedByLocalPlayer() const {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    return me && me->GetTargetID() == GetID();
}

void CMonster::PlayStareReaction(int motion) {
    constexpr int kEnterBattleStance = 28;
    if (motion != kEnterBattleStance || !m_pMonsterRow) return;
    if (m_pMonsterRow->standStyle != 0 || IsGimmickKind() || IsMonsterKind6()) return;
    const int subType = GetMonsterSubType();
    if (subType == 4 || subType == 5) return;
    if (IsAimedByLocalPlayer()) AttachResVfx(kStareEffectId, 255, 0, -1);
}

// Returning true keeps the present motion. It is more than a question, since a call can also end
// the motion lock and finish a part break, so it shouldn't be used as a plain check.
bool CMonster::RefuseClearMotion() {
    if (IsStatus(ST_DEAD) && m_iDeathType != 1 && m_iDeathType != 2) return true;
    // The lobby's login poses play on as they are.
    const VAnimationEntity_cl& anim = GetAnimEntity();
    std::string sequence = anim.GetAnimName(anim.GetSequenceKey());
    // The cast to unsigned char is needed because tolower has no defined result for negative char
    // values.
    for (char& c : sequence) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (sequence.find("login") != std::string::npos) return true;
    if (IsMotionLock()) {
        // The lock ends with its invincibility.
        SetMotionLock(false);
        SetInvincibleActor(0);
    }
    if (m_bPartBreak) {
        // The part-break transform motion ended: the server replaces the
        // monster; in test-client mode the registry does.
        if (IsTestClientMode() && g_pObjectMng) g_pObjectMng->QueueMonsterTransform(GetID());
        m_bPartBreak = false;
        return true;
    }
    return false;
}

// ---- Queued actions -------------------------------------------------------------

bool CMonster::ActionBufferProcess(tagACTION_BUFFER& entry) {
    // The mover gets the entry first, and only kinds it doesn't handle reach the monster's own
    // cases.
    if (CMoverEx::ActionBufferProcess(entry)) return true;
    if (entry.byKind == kActionSummon) {
        // The two ids must be read in this order, server id first, since each read moves on
        // through the payload.
        const std::uint32_t serverId = entry.ReadDWord();
        const std::uint32_t tableId = entry.ReadDWord();
        // A payload shorter than the two ids summons nothing.
        if (entry.ReadFailed() || !g_pObjectMng) return true;
        if (CMonster* summon = g_pObjectMng->CreateMonster(GetPosition(), serverId, tableId, nullptr, nullptr)) {
            summon->SetTargetID(GetTargetID());
            summon->SetYaw(GetOrientation().x);
        }
        return true;
    }
    if (entry.byKind == kActionHitMove && IsTestClientMode()) {
        // The queued hit move belongs to the mover's movement code.
        OnQueuedHitMove(entry);
        return false;
    }
    return false;
}

// ---- Skill starts ---------------------------------------------------------------

void CMonster::ActionAttack() {
    if (!m_bAiActive) return;
    const int skill = GetCurSkillTableIdx();
    StartSkill(skill, 0);
    const MonsterSkillView view = LookupMonsterSkill(skill);
    // The roll is 0 to 99, so a chance of 30 passes for 0 to 29, which is 30 of 100 values. The
    // linked skill is only noted here and starts when RunPendingLinkedSkill is called.
    if (view.linkedSkill != 0 && QmRand() % 100 <= view.linkedChance - 1) {
        m_uPendingLinkedSkill = view.linkedSkill;
        m_uPendingLinkedSource = static_cast<std::uint32_t>(skill);
    }
    CPacketParser::GetInstance().GetSocket().SendMonsterSkillUse(*this, static_cast<std::uint32_t>(skill),
                                                                 GetTargetID());
    // The skill runs until its motion ends (status 1).
    SetStatus(ST_ACTION);
}

void CMonster::RunPendingLinkedSkill() {
    if (m_uPendingLinkedSkill == 0) return;
    EndSkill();
    SetCurSkillTableIdx(static_cast<int>(m_uPendingLinkedSkill));
    // Cleared before ActionAttack, because the new skill may roll a linked skill of its own.
    // Clearing afterwards would wipe that next link and break the chain.
    m_uPendingLinkedSkill = m_uPendingLinkedSource = 0;
    ActionAttack();
}

void CMonster::QueueFollowUpSkill(int slot, float countdown, std::uint32_t skillId, int chance, bool armed) {
    if (slot < 0 || slot > 1) return;
    m_QueuedSkills[slot] = {countdown, skillId, chance, armed};
}

// Counts both slots down and starts a skill when its time runs out. A slot with no time left or
// skill id 0 counts as empty.
void CMonster::UpdateQueuedSkills(float dt) {
    for (QueuedSkill& q : m_QueuedSkills) {
        if (q.countdown <= 0.0f || q.skillId == 0) continue;
        q.countdown -= dt;
        if (q.countdown > 0.0f) continue;
        // The roll is 1 to 100, so a chance of 30 passes for 1 to 30. A skill that isn't armed or
        // fails the roll is dropped with its slot and not tried again.
        if (q.armed && q.chance >= QmRand() % 100 + 1) {
            SetCurSkillTableIdx(static_cast<int>(q.skillId));
            ActionAttack();
        }
        q = QueuedSkill{};
    }
}
