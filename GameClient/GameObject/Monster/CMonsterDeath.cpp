// A monster's staged death: the death type of the killing hit, the final
// death with its motion, destruction and fade, the boss clean-up, linked
// stealth, and the part-break transform of breakable monsters.
#include <cmath>
#include <cstdio>

#include "Combat/AttackJudgment.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Table/Rows/TB_MONSTER_BROKEN_PARTS.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GameObject/Monster/VDestructionComponent.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "Table/CTableManager.h"
#include "Physics/vHavokRigidBody.h"
#include "Win32/CrtRandom.h"
#include "Table/Rows/TB_MONSTER.h"

namespace {
// The kind of overhead display a dying monster takes away.
constexpr int kDeathOverheadDisplayKind = 5;

// Row death type -> the mover's death type: the first group holds for every
// monster, bosses included; the second only for monsters that are not
// bosses and were not launched (heavy: reaction 4 or 5, light: see
// CMonster::SelectDeathType).
struct DeathTypeRule {
    // Compared with the monster row's death type, while deathType below uses the mover's own
    // numbering. The two differ: row type 4 becomes mover type 3.
    int rowType;
    bool beforeBoss;
    bool needsHeavy;
    bool needsLight;
    int deathType;
    bool reactionTo4;
};
// The first rule that fits wins, so the order counts. Row type 1 needs a hit that is both heavy
// and light and then launches the monster, while row type 2 needs only a heavy one.
constexpr DeathTypeRule kDeathTypeRules[] = {
    {4, true, false, false, 3, false},  {5, true, false, false, 4, false},  {6, true, false, false, 5, false},
    {7, true, false, false, 6, false},  {0, false, false, false, 1, false}, {1, false, true, true, 2, true},
    {2, false, true, false, 3, false},
};
// The same death has two numbers, 7 in the row and 6 in the mover. RealDie accepts either of them.
constexpr int kRowRemovedAtOnce = 7;
constexpr int kDeathRemovedAtOnce = 6;
constexpr int kDeathDestroy = 3;
constexpr int kDeathLaunched = 2;
constexpr int kDeathNormal = 1;
constexpr int kStatusStealth = 0x2000;
constexpr float kLaunchPushHeight = 80.0f;

VDestructionComponent* DestructionOf(CMonster& m) {
    return static_cast<VDestructionComponent*>(m.GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)));
}
}  // namespace

int CMonster::GetWeightValue() const { return m_pMonsterRow ? m_pMonsterRow->weightRank : 0; }

// Stores how the monster will die and may turn the killing hit into a launch. It has to run before
// the hit is applied. When no rule fits, the death type set earlier stays in place.
void CMonster::SelectDeathType(HitResult& hit) {
    if (HasKindEffect(KE_DESTRUCTIBLE) || !m_pMonsterRow) return;
    const int rowType = m_pMonsterRow->deathType;
    const int r = hit.reactionKind;
    const bool light = m_pMonsterRow->grade <= 2 && GetWeightValue() <= 8 && GetMotionClass() != 2;
    const bool heavy = r == 4 || r == 5;
    auto launch = [&] {
        m_iDeathType = kDeathLaunched;
        hit.reactionKind = 4;
        // Only a test client works out the launch itself. Heavier monsters fly more slowly: weight
        // 6 gives 850 - 300 = 550.
        if (IsTestClientMode()) {
            hit.knockHeight = kLaunchPushHeight;
            hit.flySpeed = 850.0f - 50.0f * static_cast<float>(GetWeightValue());
        }
    };
    for (const DeathTypeRule& rule : kDeathTypeRules)
        if (rule.beforeBoss && rule.rowType == rowType) {
            m_iDeathType = rule.deathType;
            return;
        }
    if (IsBoss()) return;
    // A light monster killed by reaction 2 or 3 is launched whatever its row type says, as long as
    // no rule of the first group applied.
    if ((r == 2 || r == 3) && light) {
        launch();
        return;
    }
    for (const DeathTypeRule& rule : kDeathTypeRules) {
        if (rule.beforeBoss || rule.rowType != rowType) continue;
        if ((rule.needsHeavy && !heavy) || (rule.needsLight && !light)) continue;
        if (rule.reactionTo4) launch();
        else m_iDeathType = rule.deathType;
        return;
    }
}

void CMonster::Die(int motion, bool forced) {
    if (IsGimmickKind() && !forced) return;
    OnDeathReset(RemapMotion(static_cast<std::int16_t>(motion)));
}

// Carries out the death once, since a monster already dead returns at the top. The immediate
// removal below skips the death motion, the display clean-up and _FinishDeath, while the other
// paths go through all of them.
int CMonster::RealDie(int motion) {
    if (IsStatus(ST_DEAD)) return 0;
    const int rowType = m_pMonsterRow ? m_pMonsterRow->deathType : 0;
    if (rowType == kRowRemovedAtOnce || m_iDeathType == kDeathRemovedAtOnce) {
        m_iDeathType = kDeathRemovedAtOnce;
        SetStatus(ST_DEAD);
        SetDieFade(0.01f, 0.0f);
        return 0;
    }
    const int result = CMoverEx::RealDie(motion);
    RemoveRimLight();
    if (g_pMonsterPresentation) {
        g_pMonsterPresentation->RemovePanelEntries(GetID());
        g_pMonsterPresentation->RemoveOverheadDisplay(GetID(), kDeathOverheadDisplayKind);
        g_pMonsterPresentation->OnTargetRemoved(GetID());
    }
    if (m_iDeathType == kDeathDestroy) {
        const std::uint32_t deathParts = m_pMonsterRow ? m_pMonsterRow->deathPartsId : 0;
        if (SystemOption::GetInstance().GetDestructionPhysics() && deathParts != 0) {
            // The old equipment and part entities are cleared before the death parts go on, so
            // that the two sets don't show together.
            for (int slot = 0; slot < SEquipSlot::SLOT_COUNT; ++slot) GetEquip()->ClearEquipItem(slot);
            // The further parts go with the body they hung on.
            _RemovePartEntities();
            for (int part : {3, 4, 5})
                if (CItem* item = GetEquip()->GetBaseEquipItem(part)) item->Clear();
            ChangeMonsterParts(deathParts);
            const std::wstring& rowMotion = m_pMonsterRow->deathMotion;
            std::string name;
            // An empty name or one starting with 0 means the row names no motion. The loop then
            // counts B_Death_01, B_Death_02 and so on, and stops at the first number that is
            // absent.
            if (rowMotion.empty() || rowMotion[0] == L'0') {
                int n = 0;
                char probe[32];
                for (;;) {
                    std::snprintf(probe, sizeof probe, "B_Death_%02d", n + 1);
                    if (GetAnimEntity().GetAnimIndex(probe) < 0) break;
                    ++n;
                }
                if (n == 0) {
                    CDebugLog::ShowLog(0,
                                       "Can't find any death motion even die type is DIE_TYPE_DESTROY. - MobTable "
                                       "ID : %d",
                                       static_cast<int>(GetObjectIndex()));
                    SetDieFade(1.0f, 0.0f);
                    m_strDeathSequence.clear();
                    _FinishDeath();
                    return result;
                }
                // One registered death motion still gives a valid range.
                std::snprintf(probe, sizeof probe, "B_Death_%02d", QmRand() % std::max(n / 2, 1) + 1);
                // The pick comes from the first half of the motions found: with 6 it is one of 01
                // to 03, and with 1 it is 01.
                name = probe;
            } else {
                name.assign(rowMotion.begin(), rowMotion.end());
            }
            m_strDeathSequence = name;
            ChangeSequence(name.c_str(), 1);
        } else {
            // The type is normal only while the motion changes, so that the ordinary death motion
            // is chosen by what reads it, and is put back right after.
            m_iDeathType = kDeathNormal;
            ChangeMotion(motion, 1, 1);
            m_iDeathType = kDeathDestroy;
        }
        // The body stays until the destruction has played out plus 0.1, or without that component
        // until the animation has ended plus 1.
        if (const VDestructionComponent* destruction = DestructionOf(*this))
            SetDieFade(destruction->GetDuration() + 0.1f, 0.0f);
        else
            SetDieFade(GetAnimEntity().GetSequenceLength() + 1.0f, 0.0f);
    }
    _FinishDeath();
    return result;
}

// When the last living boss dies, the monsters it hosts die with it. Whether boss or not, a
// monster with a host then reports its own death to it.
void CMonster::_FinishDeath() {
    if (IsBoss() && g_pObjectMng) {
        bool otherBoss = false;
        g_pObjectMng->ForEachMonster([&](CMonster* m) {
            if (m != this && m->IsBoss() && !m->IsStatus(ST_DEAD | ST_NO_HP)) otherBoss = true;
        });
        if (!otherBoss) {
            // The linked monsters are gathered first and killed after the walk, so that their
            // deaths can't disturb the registry while it is being iterated.
            std::vector<CMonster*> linked;
            g_pObjectMng->ForEachMonster([&](CMonster* m) {
                if (m != this && m->m_dwHostID == GetID()) linked.push_back(m);
            });
            for (CMonster* m : linked) m->Die(MOTION_DEATH_STAND, false);
            if (g_pMonsterPresentation) g_pMonsterPresentation->RaiseMonsterDeath(GetID());
        }
    }
    if (m_dwHostID != 0xFFFFFFFFu && g_pObjectMng) {
        if (CMoverEx* host = g_pObjectMng->GetMoverObject(m_dwHostID))
            if (auto* hostMonster = dynamic_cast<CMonster*>(host)) hostMonster->OnLinkedObjectDied(GetID());
    }
}

void CMonster::OnLinkedObjectDied(std::uint32_t id) {
    (void)id;
    if (!IsStatus(kStatusStealth) || m_iLinkedStealthMode != 1) return;
    // The count has to fall below zero: starting at 2, the first two deaths leave 1 and 0, and the
    // third ends the stealth.
    if (--m_iLinkedStealthCount < 0) SetStealth(0, 0, 0, 0);
}

bool CMonster::ApplyDeathDestruction(const HitResult& hit) {
    // A second call does nothing and returns true, even if the first found nothing to destroy and
    // returned false.
    if (m_bDestructionApplied) return true;
    m_bDestructionApplied = true;
    if (!HasKindEffect(KE_DESTRUCTIBLE)) return false;
    VDestructionComponent* destruction = DestructionOf(*this);
    if (!destruction) return false;
    if (!SystemOption::GetInstance().GetDestructionPhysics()) {
        SetDieFade(0.1f, 0.0f);
        RemoveComponent(destruction);
        return true;
    }
    // Away from the attacker: minus the turned forward axis.
    const float rad = hit.yaw * 0.017453292f;
    // A yaw of 0 gives the direction (0, -1, 0).
    hkvVec3 direction(std::sin(rad), -std::cos(rad), 0.0f);
    direction.normalize();
    // The strength varies around 15: a roll of 0 gives 13 and a roll of 32767 gives 17.
    float strength = 15.0f + (static_cast<float>(QmRand()) * 2.0f / 32767.0f - 1.0f) * 2.0f;
    // The message carries the addresses of two local variables, so they are valid only while this
    // call runs and a handler must not keep them.
    MessageFunction(kMsgDestruction, reinterpret_cast<std::intptr_t>(&direction),
                    reinterpret_cast<std::intptr_t>(&strength));
    return true;
}

void CMonster::MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) {
    CMoverEx::MessageFunction(id, paramA, paramB);
    if (id != kMsgDestruction || !paramA || !paramB) return;
    VDestructionComponent* destruction = DestructionOf(*this);
    if (!destruction) return;
    if (auto* triggers = static_cast<AnimationTriggerDetectorComponent*>(
            GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent))))
        triggers->SendNamedEvent("Destruction", GetVisibleBitmask() != 0);
    destruction->ApplyForce(*reinterpret_cast<const hkvVec3*>(paramA), *reinterpret_cast<const float*>(paramB));
    if (vHavokRigidBody* body = GetRigidBody()) body->SetActive(false);
}

// ---- Breakable parts ------------------------------------------------------------

void CMonster::SetBreakablePartHp(int index, std::int64_t hp, std::int64_t maxHp) {
    if (index < 0 || index > 1) return;
    m_Breakable[index].hp = hp;
    m_Breakable[index].maxHp = maxHp;
}

void CMonster::ApplyBrokenPartsRule() {
    // A part counts as broken only if it was given a maximum, so one that was never set, with 0 of
    // 0 HP, doesn't trigger the rule.
    auto broken = [](const BreakablePart& p) { return p.maxHp > 0 && p.hp <= 0; };
    int index = -1;
    if (broken(m_Breakable[0])) index = 0;
    else if (broken(m_Breakable[1])) index = 1;
    if (index < 0 || m_bPartBreak) return;
    const TB_MONSTER_BROKEN_PARTS* row = CTableManager::FindMonsterBrokenParts(m_Breakable[index].partId);
    if (!row) return;
    // The other part decides the transform. With HP 0 and 50 the first one is used, with 0 and 0
    // the second. If both are broken, the row comes from part 0.
    const int pair = m_Breakable[1 - index].hp > 0 ? 0 : 1;
    const std::uint32_t tableId = (pair == 0 ? row->transformId1 : row->transformId2);
    if (tableId == 0) return;
    m_uPendingTransform = tableId;
    const std::wstring& motion = (pair == 0 ? row->transformMotion1 : row->transformMotion2);
    const std::string name(motion.begin(), motion.end());
    // Set only after the row and transform id were found, so a failed lookup leaves the rule open
    // for the next hit. RefuseClearMotion clears the flag when the motion ends and, on a test
    // client, queues the replacement.
    m_bPartBreak = true;
    CMoverEx::ChangeMotion(name.c_str(), true);
    SetInvincibleActor(1);
}
