// The condition kinds the monster AI measures: one row per kind with its
// evaluator (integer or float). Kinds without a row (0, 7, 18, 19, 20, 43,
// 44) have none; 7, 43 and 44 are the transition timers.
#include <cmath>

#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CAiInternal.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "Win32/CrtRandom.h"

using namespace AiWorld;

namespace {

// Evaluators reach the monster through here, and a missing one is answered with a neutral value
// where they test for it, such as 0 from K9 and K14.
CMonster* Me(CAi* ai) { return ai->GetOwner(); }

float Distance(const CMoverEx* a, const CMoverEx* b) { return a->GetPosition().getDistanceTo(b->GetPosition()); }
// Compares squares to save the root; a point exactly at r counts as within. The product is taken
// in float because an int would overflow for large radii (50000 squared is 2.5e9). A negative r
// would square into a valid radius, so the evaluators that pass one on return 0 for anything below
// 1 first.
bool Within(const hkvVec3& a, const hkvVec3& b, int r) {
    const float f = static_cast<float>(r);
    return a.getDistanceToSquared(b) <= f * f;
}

// The facing error of a mover towards a point: |target yaw - yaw(v)| in [0, 180].
float FacingError(const CMoverEx* m, const hkvVec3& v) { return std::fabs(WrapAngle(m->GetTargetYaw() - YawOf(v))); }

// Every enemy of the monster (other monsters, players, the local player)
// that stands within r of a point.
int CountEnemiesNear(CMonster* me, const hkvVec3& at, int r) {
    int n = 0;
    if (!g_pObjectMng) return 0;
    g_pObjectMng->ForEachMonster([&](CMonster* m) {
        if (m != me && me->IsEnemyOf(m) && Within(m->GetPosition(), at, r)) ++n;
    });
    for (CPlayer* p : g_pObjectMng->GetPlayers())
        if (p && me->IsEnemyOf(p) && Within(p->GetPosition(), at, r)) ++n;
    if (CMyPlayer* mine = g_pObjectMng->GetMyPlayer())
        if (me->IsEnemyOf(mine) && Within(mine->GetPosition(), at, r)) ++n;
    return n;
}

// The monster itself is never among its allies here, and unlike the enemy count this one walks
// monsters only, not players.
int CountAlliesNear(CMonster* me, const hkvVec3& at, int r) {
    int n = 0;
    if (!g_pObjectMng) return 0;
    g_pObjectMng->ForEachMonster([&](CMonster* m) {
        if (m != me && me->IsAllyOf(m) && Within(m->GetPosition(), at, r)) ++n;
    });
    return n;
}

int MonsterCount() { return g_pObjectMng ? g_pObjectMng->GetMonsterCount() : 0; }

// ---- the evaluators ----
int K1(CAi* ai, int) { return Me(ai) && Me(ai)->GetTargetID() != kNoId ? 1 : 0; }
// Without a target the result is -1, which a plain "<" 300 test passes as well; "<>" with 0 and
// 300 holds only for a real distance from 0 up to, but not including, 300.
float K2(CAi* ai, int) {
    const CMoverEx* t = ai->GetTarget();
    return t ? Distance(Me(ai), t) : -1.0f;
}
// Measures from the monster's position to the edge of the target: 250 away with a radius of 40
// gives 210. Inside the radius the result drops below 0, so a negative value alone does not tell
// that there is no target.
float K3(CAi* ai, int) {
    const CMoverEx* t = ai->GetTarget();
    return t ? Distance(Me(ai), t) - t->GetCollisionRadius() : -1.0f;
}
// Counts the monsters that share this one's target id. The monster itself is not left out of the
// walk, so a test for company needs more than 1.
int K4(CAi* ai, int) {
    if (!ai->GetTarget() || !g_pObjectMng) return 0;
    const std::uint32_t id = Me(ai)->GetTargetID();
    int n = 0;
    g_pObjectMng->ForEachMonster([&](CMonster* m) { n += m->GetTargetID() == id ? 1 : 0; });
    return n;
}
// How far the monster is turned away from its target: 0 when it looks straight at it, 180 when its
// back is to it. No target also gives 0.
float K5(CAi* ai, int) {
    const CMoverEx* t = ai->GetTarget();
    return t ? FacingError(Me(ai), t->GetPosition() - Me(ai)->GetPosition()) : 0.0f;
}
float K6(CAi* ai, int) { return Me(ai) ? Me(ai)->GetCreatePos().getDistanceTo(Me(ai)->GetPosition()) : 0.0f; }
float K8(CAi* ai, int) { return ai->m_fStateElapsed; }
int K9(CAi* ai, int) { return Me(ai) && Me(ai)->IsStatus(1) ? 1 : 0; }
int K10(CAi* ai, int) { return HpPercent(Me(ai)); }
// Any difference from the HP stored in m_nHpAtStateEntry counts, so healing sets this off just as
// damage does.
int K11(CAi* ai, int) { return Me(ai) && Me(ai)->GetHp() != ai->m_nHpAtStateEntry ? 1 : 0; }
// Each evaluation draws a new number below 10000 and keeps it in m_nSeed, where K13 reads it
// without drawing again. This lets transitions tested one after the other split a single draw:
// 4500 fails kind 12 "<" 3000 and then passes kind 13 "<" 6000. Testing kind 12 twice would roll
// twice.
int K12(CAi* ai, int) { return ai->m_nSeed = QmRand() % 10000; }
int K13(CAi* ai, int) { return ai->m_nSeed; }
int K14(CAi* ai, int) { return Me(ai) && !IsStopped(Me(ai)) ? 1 : 0; }
// No target gives -1, which keeps it apart from a target whose HP percentage is 0.
int K15(CAi* ai, int) {
    const CMoverEx* t = ai->GetTarget();
    return t ? HpPercent(t) : -1;
}
int K16(CAi* ai, int) { return ai->m_nHelpCount; }
int K17(CAi* ai, int) { return ai->m_nRunawayCount; }
// Also serves kind 23 in the table below.
int K21(CAi*, int) { return MonsterCount(); }
// Counts the monsters whose host id is this monster's own id.
int K22(CAi* ai, int) {
    if (!g_pObjectMng || !Me(ai)) return 0;
    int n = 0;
    const std::uint32_t id = Me(ai)->GetID();
    g_pObjectMng->ForEachMonster([&](CMonster* m) { n += m->m_dwHostID == id ? 1 : 0; });
    return n;
}
int K24(CAi* ai, int) { return ai->m_nHitCount; }
int K25(CAi* ai, int) {
    // The target's skill-range test with the monster.
    const CMoverEx* t = ai->GetTarget();
    return t && Me(ai) ? t->IsInSkillRange(Me(ai)) : 0;
}
int K26(CAi* ai, int) {
    const CMoverEx* t = ai->GetTarget();
    if (!t) return 0;
    // Flying, else lying on the ground (not while it still falls).
    return t->IsFlying() ? 1 : (t->IsHitDown() ? 2 : 0);
}
int K27(CAi* ai, int) {
    const CMoverEx* t = ai->GetTarget();
    if (!t) return 0;
    // A flinch, a hit in the air, knocked down.
    if (t->IsGeneralHit()) return 1;
    if (t->IsFlyHit()) return 2;
    return t->IsKnockDown() ? 3 : 0;
}
// 0 covers both no target and one that stands still; a moving target gives 1, or 2 while it has
// status 256.
int K28(CAi* ai, int) {
    const CMoverEx* t = ai->GetTarget();
    if (!t || !t->IsMoving()) return 0;
    return t->IsStatus(256) ? 2 : 1;
}
// The parameter is handed to the target's buff lookup, where -1 means nothing was found.
int K29(CAi* ai, int param) {
    const CMoverEx* t = ai->GetTarget();
    return t && t->FindBuffStatus(param, 0) != -1 ? 1 : 0;
}
// Like K4, but a monster counts only while its AI is in one of the states 9 to 13. A monster
// without an AI is taken as state 0 and so drops out.
int K30(CAi* ai, int) {
    if (!ai->GetTarget() || !g_pObjectMng) return 0;
    const std::uint32_t id = Me(ai)->GetTargetID();
    int n = 0;
    g_pObjectMng->ForEachMonster([&](CMonster* m) {
        const int s = m->GetAi() ? m->GetAi()->GetState() : 0;
        n += m->GetTargetID() == id && s >= 9 && s <= 13 ? 1 : 0;
    });
    return n;
}
// A target that is not a CPlayer fails the cast and gives 0, the same as no target.
int K31(CAi* ai, int) {
    const auto* p = dynamic_cast<const CPlayer*>(ai->GetTarget());
    return p ? p->GetComboCount() : 0;
}
// The mirror of K5: it takes the target's yaw against the direction to the monster, so 0 means the
// target faces the monster and 180 that it has turned its back.
float K32(CAi* ai, int) {
    const CMoverEx* t = ai->GetTarget();
    return t ? FacingError(t, Me(ai)->GetPosition() - t->GetPosition()) : 0.0f;
}
// The waypoint route's state: 0 none, 1 moving, 2 waiting at a waypoint.
int K33(CAi* ai, int) { return Me(ai) ? Me(ai)->GetWaypointWalker().GetState() : 0; }
float K34(CAi* ai, int) { return ai->m_fSinceSkill; }
float K35(CAi* ai, int) { return ai->m_fSinceDamage; }
float K36(CAi* ai, int) { return Me(ai) ? Me(ai)->GetTimeSinceSpawn() : 0.0f; }
float K37(CAi* ai, int) { return ai->m_fAge; }
float K38(CAi* ai, int) {
    const CMoverEx* r = ai->GetReference(true);
    return r ? Distance(Me(ai), r) : -1.0f;
}
float K39(CAi* ai, int) {
    const CMoverEx* r = ai->GetReference(true);
    return r ? Distance(Me(ai), r) - r->GetCollisionRadius() : -1.0f;
}
// With no reference object the answer is 100, so a test for low HP does not pass by mistake.
int K40(CAi* ai, int) {
    const CMoverEx* r = ai->GetReference(false);
    return r ? HpPercent(r) : 100;
}
// The parameter is the radius, and the circle lies around the target, not around the monster as in
// K51.
int K41(CAi* ai, int param) {
    const CMoverEx* t = ai->GetTarget();
    return param > 0 && t ? CountAlliesNear(Me(ai), t->GetPosition(), param) : 0;
}
// The target stands at the centre of the circle, so it counts itself whenever it is an enemy found
// in the walk.
int K42(CAi* ai, int param) {
    const CMoverEx* t = ai->GetTarget();
    return param > 0 && t ? CountEnemiesNear(Me(ai), t->GetPosition(), param) : 0;
}
// m_fSkillLockUntil is a point in engine time; this turns it into the seconds left, held at 0 once
// it has passed.
float K45(CAi* ai, int) {
    const float left = ai->m_fSkillLockUntil - Now();
    return left > 0.0f ? left : 0.0f;
}
// The parameter is a skill group and indexes m_anSkillGroupSlot, hence the range check. One
// cooling skill among the group's three slots is enough for 1; slots without a skill row are
// skipped.
float K46(CAi* ai, int param) {
    if (param < 0 || param >= CAi::kSkillGroups) return 0.0f;
    for (int n : ai->m_anSkillGroupSlot[param]) {
        const AiSkillRow* row = ai->GetSlotSkill(n);
        if (row && ai->GetCoolDown(static_cast<int>(row->coolDownGroup)) > 0.0f) return 1.0f;
    }
    return 0.0f;
}
// The parameter is a skill id, but the cool-down belongs to the skill's cool-down group, so using
// another skill of that group also gives 1.
float K47(CAi* ai, int param) {
    const AiSkillRow* row = AiSkillTable::Find(static_cast<std::uint32_t>(param));
    return row && ai->GetCoolDown(static_cast<int>(row->coolDownGroup)) > 0.0f ? 1.0f : 0.0f;
}
float K48(CAi* ai, int param) { return ai->GetFuzzyScore(param); }
float K49(CAi*, int) { return -1.0f; }
int K50(CAi*, int) { return 0; }
int K51(CAi* ai, int param) { return param > 0 && Me(ai) ? CountAlliesNear(Me(ai), Me(ai)->GetPosition(), param) : 0; }
int K52(CAi* ai, int param) { return param >= 1 && Me(ai) ? CountEnemiesNear(Me(ai), Me(ai)->GetPosition(), param) : 0; }
int K53(CAi* ai, int) { return Me(ai) ? static_cast<int>(Me(ai)->m_mapAggro.size()) : 0; }
// This is the monster's own hit counter; K24 reads the separate one kept in the AI.
int K54(CAi* ai, int) { return Me(ai) ? Me(ai)->m_nHitCount : 0; }
float K55(CAi*, int) { return 0.0f; }
// Counts players around the monster whether or not they are its enemies, which is the difference
// from K52.
int K56(CAi* ai, int param) {
    if (param <= 0 || !g_pObjectMng || !Me(ai)) return 0;
    const hkvVec3 at = Me(ai)->GetPosition();
    int n = 0;
    for (CPlayer* p : g_pObjectMng->GetPlayers())
        if (p && Within(p->GetPosition(), at, param)) ++n;
    if (CMyPlayer* mine = g_pObjectMng->GetMyPlayer())
        if (Within(mine->GetPosition(), at, param)) ++n;
    return n;
}

// A row fills exactly one of the two function pointers; the null one tells that the kind has no
// value of that type.
struct KindRow {
    int kind;
    int (*intEval)(CAi*, int);
    float (*floatEval)(CAi*, int);
};
// The 50 evaluators by kind.
constexpr KindRow kKinds[] = {
    {1, K1, nullptr},   {2, nullptr, K2},   {3, nullptr, K3},   {4, K4, nullptr},   {5, nullptr, K5},
    {6, nullptr, K6},   {8, nullptr, K8},   {9, K9, nullptr},   {10, K10, nullptr}, {11, K11, nullptr},
    {12, K12, nullptr}, {13, K13, nullptr}, {14, K14, nullptr}, {15, K15, nullptr}, {16, K16, nullptr},
    {17, K17, nullptr}, {21, K21, nullptr}, {22, K22, nullptr}, {23, K21, nullptr}, {24, K24, nullptr},
    {25, K25, nullptr}, {26, K26, nullptr}, {27, K27, nullptr}, {28, K28, nullptr}, {29, K29, nullptr},
    {30, K30, nullptr}, {31, K31, nullptr}, {32, nullptr, K32}, {33, K33, nullptr}, {34, nullptr, K34},
    {35, nullptr, K35}, {36, nullptr, K36}, {37, nullptr, K37}, {38, nullptr, K38}, {39, nullptr, K39},
    {40, K40, nullptr}, {41, K41, nullptr}, {42, K42, nullptr}, {45, nullptr, K45}, {46, nullptr, K46},
    {47, nullptr, K47}, {48, nullptr, K48}, {49, nullptr, K49}, {50, K50, nullptr}, {51, K51, nullptr},
    {52, K52, nullptr}, {53, K53, nullptr}, {54, K54, nullptr}, {55, nullptr, K55}, {56, K56, nullptr},
};
// Catches a row dropped or added by accident, so the number must change with the table. It does
// not notice a kind listed twice.
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == 50);

}  // namespace

const CAi::ConditionTable& AiConditionTable() {
    // Built once, on the first call, and shared from then on. The table starts out zeroed, so a
    // kind without a row has two null evaluators. Row kinds are used as indexes unchecked and must
    // stay below kKindCount; the highest is 56 of 57.
    static const CAi::ConditionTable table = [] {
        CAi::ConditionTable t{};
        for (const KindRow& row : kKinds) t[row.kind] = {row.intEval, row.floatEval};
        return t;
    }();
    return table;
}
