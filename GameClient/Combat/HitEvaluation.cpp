// Hit evaluation of the own skill list: the plug-in's hit reports turned into
// blackboard entries, dealt damage, buff rolls and (test client) damage
// frames; pending hits with their follow-up judgments; the queued trap and
// summon events and their frame update.
#include <algorithm>
#include <utility>

#include "Combat/AttackJudgment.h"
#include "Combat/CMySkillList.h"
#include "Combat/SkillDamage.h"
#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/MoverLookup.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "System/FrameStageClock.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

// Follow-up judgments share a block of 50 attack ids.
constexpr int kFollowUpBlock = 50;


// The kind byte is tested before the static_cast, so a trigger of another kind gives null instead
// of a wrongly typed pointer. Null passes through, which lets Update hand over a resolved handle
// unchecked.
AttackJudgmentTrigger* AsJudgment(ActionTrigger* trigger) {
    return trigger && trigger->m_byKind == 3 ? static_cast<AttackJudgmentTrigger*>(trigger) : nullptr;
}

SummonMonsterTrigger* AsSummon(ActionTrigger* trigger) {
    return trigger && trigger->m_byKind == 16 ? static_cast<SummonMonsterTrigger*>(trigger) : nullptr;
}

// A skill without a table row counts as knocked-down value 0.
std::uint8_t HitByte(const TB_SKILL* row) { return row ? row->knockedDown : 0; }

// The null test comes first because MoverCanBeHit takes a reference, so callers may pass a target
// that was not found.
bool TargetTakes(const CMoverEx* target, const AttackJudgmentTrigger& t, const TB_SKILL* row) {
    return target && MoverCanBeHit(*target, static_cast<int>(t.hitType), HitByte(row));
}

hkvVec3 HitCameraOrientation() { return g_spMainCamera ? g_spMainCamera->GetOrientation() : hkvVec3(); }

// The registry's hook: every object it lets go is forgotten here.
class RegistryHook final : public IRegistrySkillList {
public:
    // The object must still be alive at this call, because OnObjectRemoved reads its id.
    void RemoveTargetObject(CMoverEx* object) override { CMySkillList::GetInstance().OnObjectRemoved(object); }
};

// Advances one timed record; true when it fires this frame (its remaining
// count is then one less; the caller removes it at 0).
template <class Record>
bool Tick(Record& record, float dt) {
    // With interval 0.5, elapsed 0.4 and dt 0.2 the sum is 0.6: the record fires, remaining drops
    // from 3 to 2 and 0.1 carries over. A call fires at most once, so after a long frame the
    // surplus is worked off in later frames.
    record.elapsed += dt;
    if (record.elapsed < record.interval) return false;
    --record.remaining;
    if (record.remaining > 0) record.elapsed -= record.interval;
    return true;
}

}  // namespace

IRegistrySkillList& CMySkillList::GetRegistryHook() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the registry.
    static RegistryHook hook;
    return hook;
}

// ---- Hits ---------------------------------------------------------------------------

void CMySkillList::OnProjectileHit(CMoverEx* target, CMoverEx* owner, const SAttackEvent& event,
                                   const hkvVec3& position, std::uint8_t hitPart) {
    // The reaction filter is checked here, before the shared path, because that path does not test
    // targetFilter itself. Scale switch, combo value and follow-up go in as 0, so the damage scale
    // is 1.
    if (!owner || !event.trigger) return;
    if (owner->CheckReactionTarget(static_cast<int>(event.trigger->targetFilter), target, false) == 0) return;
    const hkvVec3 direction = position - owner->GetPosition();
    OnAttackJudgmentHit(owner, position, direction, event, target, 0, 0, hitPart, true, 0);
}

// Judges one reported hit in a fixed order: collect targets into the blackboard, work out damage,
// send the test client's damage frame, roll buffs, queue the follow-ups. Damage and buffs use the
// same target indices, so the order of the entries must not change in between.
void CMySkillList::OnAttackJudgmentHit(CMoverEx* mover, const hkvVec3& origin, const hkvVec3& direction,
                                       const SAttackEvent& event, CMoverEx* target, std::uint32_t scaleSwitch,
                                       std::uint8_t comboValue, std::uint8_t hitPart, bool projectile,
                                       std::uint8_t followUp) {
    const FrameStageClock::Scope stageScope(FrameStageClock::Stage::Combat);
    // 1.
    const AttackJudgmentTrigger* t = event.trigger;
    if (!mover || !t) return;
    const TB_SKILL* row = CTableManager::FindSkill(event.skillId);
    const bool testClient = IsTestClientMode();
    const std::uint32_t buffAction = static_cast<std::uint32_t>(t->buffId);
    // The buff id is the low 16 bits of the action value: 0x00010005 gives 5. The tests for a buff
    // below still look at the whole value.
    const auto buffId = static_cast<std::uint16_t>(buffAction & 0xFFFFu);
    // Shared by the plain path and the full path. Projectile hits are not queued, nor is a
    // follow-up whose value132 is 3.
    const auto pendingHitRule = [&] {
        if ((!mover->IsLocalControl() || testClient) && !projectile && !(followUp && t->value132 == 3))
            QueuePendingHit(mover, origin, event, target);
    };
    // 2. A plain hit: follow-ups and the buff only.
    if (t->damageFactor <= 0.0f && t->reactionKind == 0) {
        // This path returns before the blackboard is cleared, so the entries of the previous
        // judgment stay in place.
        pendingHitRule();
        if (t->buffId > 0 && target) TryApplyBuffAction(target, buffId, mover->GetID());
        return;
    }
    // 3. The area at the hit.
    tagATTACK_AREA area{};
    ComputeSkillDirection(mover, origin, mover->GetYaw(), t->areaShape, *t, area);
    if (AnimationTriggerDetectorComponent::IsScopeVisualizerEnabled()) {
        if (auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
                mover->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent))))
            detector->BuildExtraScopeObject(origin, mover->GetTargetYaw(), t, mover);
    }
    // Must precede the first push: the entries are filled from slot 0 again, and count starts at 0
    // with them.
    ClearAttackTargetBlackboard();
    std::uint8_t count = 0;
    // 4. The targets.
    const auto reaction = static_cast<std::uint8_t>(t->reactionKind & 0xFFu);
    if (projectile) {
        // A projectile judges just the target it struck, without an area search; the height test
        // must return 0 for it to count.
        if (TargetTakes(target, *t, row) && mover->IsAttackHeight(area, target->GetPosition()) == 0)
            PushAttackTarget(count, target->GetID(), reaction, hitPart);
    } else if (t->value36 && TargetTakes(target, *t, row)) {
        // With value36 set, a reported target that can be hit is the sole entry. If it cannot be
        // hit, control falls to the area search below instead.
        PushAttackTarget(count, target->GetID(), reaction, hitPart);
    } else {
        // A chain judgment skips the search, which leaves the reported target as its one
        // candidate.
        if (GetJudgmentKind(*t) != JUDGE_CHAIN) SearchAreaTargets(mover, area, t, count, row);
        // Without a skill row, the number of blackboard slots is the limit, so the extra push
        // below cannot run past the arrays.
        const int maxTargets = row ? row->maxTargets : kAttackTargetSlots;
        // Adds the reported target when the search missed it. With ids 7 and 9 found, a reported 9
        // is a duplicate and is left out, while 12 becomes the third entry if maxTargets is at
        // least 3.
        if (count < maxTargets && TargetTakes(target, *t, row) &&
            std::find(g_dwAttackTarget, g_dwAttackTarget + count, target->GetID()) == g_dwAttackTarget + count)
            PushAttackTarget(count, target->GetID(), reaction, area.hitPart);
    }
    // 5. The hit's consequences where this client answers for the mover.
    if (count > 0 && (mover->IsMyPlayer() || mover->IsLocalControl())) {
        // Runs parallel to the blackboard: found[i] belongs to g_dwAttackTarget[i] and stays null
        // when the id no longer resolves.
        std::vector<CMoverEx*> found(count, nullptr);
        if (t->damageFactor > 0.0f) {
            for (int i = 0; i < count; ++i) {
                found[static_cast<std::size_t>(i)] = MoverLookup::Find(g_dwAttackTarget[i]);
                if (CMoverEx* hit = found[static_cast<std::size_t>(i)]) {
                    const TB_SKILL* damageRow = row;
                    // A judgment of kind JUDGE_NONE takes its damage from the skill named in
                    // value60 if that row exists, otherwise from the hit's own skill.
                    if (GetJudgmentKind(*t) == JUDGE_NONE)
                        if (const TB_SKILL* other = CTableManager::FindSkill(t->value60)) damageRow = other;
                    // The trigger's damage scale applies just when the caller set the switch;
                    // projectile hits pass 0 and get 1.
                    const float scale = scaleSwitch > 0 ? t->damageScale : 1.0f;
                    mover->ShowDealtDamage(hit, i, damageRow, t->damageFactor, scale);
                } else {
                    // The slot is zeroed, not removed, so the later entries keep their index and
                    // the count passed on still matches.
                    g_bAttackTargetReactionType[i] = 0;
                    g_nAttackTargetDamage[i] = 0;
                    g_nAttackTargetAttrDamage[i] = 0;
                    g_byAttackTargetHitPart[i] = 0;
                }
            }
        } else {
            // No damage is worked out here, but the buff loop below still needs the resolved
            // movers.
            for (int i = 0; i < count; ++i) found[static_cast<std::size_t>(i)] = MoverLookup::Find(g_dwAttackTarget[i]);
        }
        if (testClient) {
            if (mover->IsMyPlayer()) {
                // Runs before the combo count is read for the damage frame. With a count of 4 and
                // 3 targets hit, 7 is passed on.
                if (auto* me = dynamic_cast<CMyPlayer*>(mover)) me->ShowComboCount(me->GetComboCount() + count);
            }
            // The yaw comes from the horizontal part of the hit direction, not from where the
            // mover faces.
            const float yaw = CMover::GetYawFromVector(direction.x, direction.y);
            const int comboCount = mover->IsMyPlayer() && dynamic_cast<CPlayer*>(mover)
                                       ? static_cast<CPlayer*>(mover)->GetComboCount()
                                       : 0;
            mover->ApplySkillDamageFrame(event.skillId, t->m_wID, count, origin, yaw, comboCount, comboValue);
        }
        // Every resolved target gets its own buff attempt; entries that did not resolve are
        // skipped.
        if (t->buffId > 0)
            for (CMoverEx* hit : found)
                if (hit) TryApplyBuffAction(hit, buffId, mover->GetID());
    } else if (t->buffId > 0 && target) {
        // Reached when no target was entered or this client does not answer for the mover; then
        // the reported target alone gets the buff attempt.
        TryApplyBuffAction(target, buffId, mover->GetID());
    }
    // 6.
    pendingHitRule();
}

// ---- Pending hits -----------------------------------------------------------------------

void CMySkillList::QueuePendingHit(CMoverEx* mover, const hkvVec3& position, const SAttackEvent& event,
                                   CMoverEx* target) {
    // No record is made in test client mode, or without a mover or trigger.
    if (IsTestClientMode() || !mover || !event.trigger) return;
    // The list owns the record through a raw pointer; Update or OnObjectRemoved deletes it. It
    // holds ids and a trigger handle instead of pointers, because mover and target may be gone
    // before the next Update.
    auto* record = new PendingHitEvent;
    record->casterId = mover->GetID();
    record->position = position;
    record->skillId = event.skillId;
    record->trigger = HandleOf(mover, event.trigger);
    record->targetId = target ? target->GetID() : 0;
    m_PendingHits.push_back(record);
}

// Starts the follow-up judgments of one earlier hit. Called from Update with freshly looked-up
// movers, so target may be null.
void CMySkillList::ProcessPendingHit(CMoverEx* mover, const hkvVec3& position, const SAttackEvent& event,
                                     CMoverEx* target) {
    // 1.
    const AttackJudgmentTrigger* hitTrigger = event.trigger;
    if (!mover || !hitTrigger || hitTrigger->value34 == 0) return;
    // 2.
    const std::uint32_t masks[3] = {mover->GetFilterMask(0), mover->GetFilterMask(1), mover->GetFilterMask(2)};
    const TB_SKILL* row = CTableManager::FindSkill(event.skillId);
    const bool testClient = IsTestClientMode();
    // 3. The follow-ups: the ids of the hit's block of 50, up to the first id
    // without a judgment.
    const int own = hitTrigger->m_wID;
    // For id 123 this is 123 - 23 + 1 = 101, so ids 101 to 150 are visited. A multiple of 50 opens
    // the range after it: 150 gives 151 to 200.
    const int first = own - own % kFollowUpBlock + 1;
    for (int id = first; id < first + kFollowUpBlock; ++id) {
        // Skipped before the lookup, so the hit does not start itself again.
        if (id == own) continue;
        AttackJudgmentTrigger* follow = mover->GetAttackEvent(id);
        // A gap ends the search, so follow-up ids must be numbered without holes; ids behind a
        // hole are not reached.
        if (!follow) break;
        // 4.
        if (GetJudgmentKind(*follow) != JUDGE_NONE) continue;
        // A follow-up whose filter masks are rejected by the mover's masks is passed over, and the
        // search goes on.
        if (CMoverEx::IsTriggerMaskFiltered(masks[0], masks[1], masks[2], follow->m_dwFilterMask1,
                                            follow->m_dwFilterMask2, follow->m_dwFilterMask3))
            continue;
        // With value132 at 0 the follow-ups depend on the original target: if it is missing or
        // cannot be hit, none is carried out. Other values start them regardless of the target.
        if (hitTrigger->value132 == 0 && !TargetTakes(target, *hitTrigger, row)) continue;
        // The pair keeps the skill of the hit but the handle and id of the follow-up.
        const SkillInfoPair pair{event.skillId, HandleOf(mover, follow), follow->m_wID};
        // 5. Carried out here, or 6. reported to the server.
        if (testClient || !mover->IsAttackJudgmentValid(follow)) {
            // Patterns 1 and 2 are laid out from where the mover stands now; the rest appear at
            // the stored hit position.
            if (follow->trapPattern == 1 || follow->trapPattern == 2)
                PlaceTraps(mover, follow, pair, mover->GetPosition());
            else
                CreateSkillTrap(mover, follow, pair, position);
        } else if (mover->IsLocalControl()) {
            (void)CPacketParser::GetInstance().GetSocket().SendSkillTargetInfo(
                *mover, event.skillId, follow->m_wID, mover->GetPosition(), HitCameraOrientation(),
                mover->GetFacingVector(), mover->GetYaw(), mover->GetTargetPitch(), 0, 0);
        }
    }
}

// ---- Queued events --------------------------------------------------------------------

void CMySkillList::QueueLinkedAttack(CMoverEx* mover, const SummonMonsterTrigger* trigger) {
    // The first summon comes from Update, not from here. A count of 0 or less in value22 is
    // dropped there without a summon.
    if (!mover || !trigger) return;
    auto* record = new LinkedAttackEvent;
    record->casterId = mover->GetID();
    record->trigger = HandleOf(mover, trigger);
    record->interval = trigger->value21;
    record->remaining = trigger->value22;
    m_LinkedEvents.push_back(record);
}

// Deferred and linked records just lose their caster id and keep their place, so a loop of Update
// that is running over them stays valid. Pending hits are deleted when either their caster or
// their target goes.
void CMySkillList::OnObjectRemoved(const CMoverEx* object) {
    if (!object) return;
    const std::uint32_t id = object->GetID();
    for (DeferredAttackEvent* e : m_RepeatedEvents)
        if (e->casterId == id) e->casterId = 0;
    for (LinkedAttackEvent* e : m_LinkedEvents)
        if (e->casterId == id) e->casterId = 0;
    std::erase_if(m_PendingHits, [id](PendingHitEvent* e) {
        if (e->casterId != id && e->targetId != id) return false;
        delete e;
        return true;
    });
}

// Runs the timed events first and the pending hits after them, so a hit queued by a trap or summon
// above is still processed in this call.
void CMySkillList::Update(float dt) {
    const FrameStageClock::Scope stageScope(FrameStageClock::Stage::Combat);
    // 1. Deferred trap shots.
    for (std::size_t i = 0; i < m_RepeatedEvents.size();) {
        // The reference is to the record itself, not to the vector's slot, so it survives growth
        // of the vector until the record is deleted below.
        DeferredAttackEvent& e = *m_RepeatedEvents[i];
        if (e.remaining > 0 && Tick(e, dt)) {
            const AttackJudgmentTrigger* t = AsJudgment(e.skill.trigger.Get());
            if (CMoverEx* mover = MoverLookup::Find(e.casterId); mover && t) {
                // Tick has already lowered remaining, so adding 1 restores the count before this
                // shot. For a line of 5 shots, a drop from 4 to 3 gives index 5 - 4 = 1, and the
                // last shot gives 5 - 1 = 4.
                if (t->trapPattern == 1)
                    CreateRandomTrap(t, mover, e.origin, e.yaw, e.skill, e.remaining + 1);
                else if (t->trapPattern == 2)
                    PlaceLineTrap(mover, t, e.skill, e.origin, e.yaw, t->shotCount - (e.remaining + 1));
            }
        }
        if (e.remaining <= 0) {
            // Also clears records queued with a count of 0 or less. The index is not advanced
            // afterwards, because the erase moves the next record into this place.
            delete m_RepeatedEvents[i];
            m_RepeatedEvents.erase(m_RepeatedEvents.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // 2. Linked summons.
    for (std::size_t i = 0; i < m_LinkedEvents.size();) {
        LinkedAttackEvent& e = *m_LinkedEvents[i];
        if (e.remaining > 0 && Tick(e, dt)) {
            CMoverEx* mover = MoverLookup::Find(e.casterId);
            // If caster or trigger no longer resolves, the summon is skipped but still counted, so
            // the record runs out.
            if (SummonMonsterTrigger* t = AsSummon(e.trigger.Get()); mover && t) SpawnTriggerMonster(mover, t);
        }
        if (e.remaining <= 0) {
            delete m_LinkedEvents[i];
            m_LinkedEvents.erase(m_LinkedEvents.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // 3. Pending hits: each processed once, then the list is empty.
    std::vector<PendingHitEvent*> pending = std::exchange(m_PendingHits, {});
    // The member list was emptied beforehand: hits queued during this loop wait for the next
    // Update, and OnObjectRemoved cannot delete a record that is in use here.
    for (PendingHitEvent* e : pending) {
        if (CMoverEx* mover = MoverLookup::Find(e->casterId)) {
            // The trigger may resolve to null; ProcessPendingHit then returns without doing
            // anything.
            const SAttackEvent event{e->skillId, AsJudgment(e->trigger.Get()), 0};
            ProcessPendingHit(mover, e->position, event, MoverLookup::Find(e->targetId));
        }
        delete e;
    }
    // 4, 5.
    UpdateCardTimers(dt);
    UpdateQuickSlotDisplay();
}

// ---- The reaction yaw -------------------------------------------------------------------

float GetDamageReactionYaw(CMoverEx* attacker, CMoverEx* target, const AttackJudgmentTrigger* trigger, float yaw) {
    // Chooses the yaw for the target's reaction; with a missing argument the given yaw comes back
    // unchanged.
    if (!attacker || !target || !trigger) return yaw;
    // 1, 2. Targets that take no push keep the yaw.
    if ((target->GetReactionImmunity() & 3) == 3 || target->GetDefenseType() > CMoverEx::DEF_GUARD) return yaw;
    if (target->GetOwner() == attacker) return yaw;
    // 3. A monster's all-round judgment throws away from the monster (object
    // type 2 is a monster, as in the push of the damage frame).
    if (attacker->GetType() == CGameObject::TYPE_MONSTER && trigger->areaAngle > 180.0f)
        return CMover::GetYawFromVector(target->GetPosition().x - attacker->GetPosition().x,
                                        target->GetPosition().y - attacker->GetPosition().y);
    // The sum is not wrapped: 350 plus an offset of 20 returns 370.
    return yaw + trigger->reactionYawOffset;
}
