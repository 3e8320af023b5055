/*
 * Puts the shared combat state into a known condition before a test and restores the process-wide
 * switches afterwards. The skill list, held traps, target blackboard and game settings outlive a
 * single test, so SetUp clears them before it adds the local player and fills the judgment and
 * skill row. The helpers then place movers through the registry and read back the ids that a
 * target search wrote.
 */
#include "JudgmentFixture.h"

#include <algorithm>
#include <iterator>

#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "System/General.h"

namespace judgetest {

void JudgmentTest::SetUp() {
    RegistryTest::SetUp();
    CDebugLog::SetNormalLogLv(0);
    list.Clear();
    list.SetDelayedProjectileFlag(1);
    ClearHeldTraps();
    ClearAttackTargetBlackboard();
    // The ids too: tests count the targets a search wrote up to the first 0.
    std::fill(std::begin(g_dwAttackTarget), std::end(g_dwAttackTarget), 0u);
    VSkillObject_cl::SetFlightEnabled(false);
    CGeneral::GetInstance().m_iTestClient = 1;
    CMover::m_sCreateChainID = 0;
    me = AddMyPlayer(kMe);
    me->SetLocalControl(true);
    skill.key = 5000;
    skill.maxTargets = 100;  // maximum target count
    trigger.radius = 500.0f;
    trigger.areaAngle = 360.0f;
    trigger.areaHeight = 400.0f;
    trigger.areaOffsetZ = -200.0f;
}

void JudgmentTest::TearDown() {
    list.Clear();
    ClearHeldTraps();
    CGeneral::GetInstance().m_iTestClient = 0;
    VSkillObject_cl::SetFlightEnabled(true);
    RegistryTest::TearDown();
}

CMonster* JudgmentTest::AddMonster(std::uint32_t id, hkvVec3 at) {
    auto* m = Add<CMonster>("CMonster", id, at);
    m->SetPosition(at);
    m->SetHitCylinder(0.0f, 100.0f);
    return m;
}

CPlayer* JudgmentTest::AddPlayer(std::uint32_t id, hkvVec3 at) {
    auto* p = Add<CPlayer>("CPlayer", id, at);
    p->SetPosition(at);
    p->SetHitCylinder(0.0f, 100.0f);
    return p;
}

std::vector<std::uint32_t> JudgmentTest::Targets(int n) const {
    // Copies n entries as they are, including zeros after the last target; n must not exceed the
    // array's length.
    return std::vector<std::uint32_t>(g_dwAttackTarget, g_dwAttackTarget + n);
}

}  // namespace judgetest
