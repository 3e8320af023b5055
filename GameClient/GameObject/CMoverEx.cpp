/*
 * Ties a mover to the object registry: skill objects that end are struck from it by session ID,
 * and teardown takes out the mover's chain lightnings, then its summons. DeInitFunction does this
 * before the base class's own teardown.
 */
#include "GameObject/CMoverEx.h"

#include "GameObject/CObjectMng.h"
#include "GamePlugin/GameProjectile.h"
#include "Win32/Time.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CMoverEx, CMover, &GetEngineModule(), "CMoverEx Class")

void CMoverEx::MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) {
    CMover::MessageFunction(id, paramA, paramB);
    // The base class has already handled the message, so returning here skips only the registry
    // update.
    if (!g_pObjectMng || (id != VIS_MSG_PROJECTILE_ENDED && id != VIS_MSG_CHAIN_ENDED) || paramA == 0) return;
    const auto* object = reinterpret_cast<const VSkillObject_cl*>(paramA);
    if (id == VIS_MSG_PROJECTILE_ENDED)
        g_pObjectMng->RemoveProjectile(object->GetSessionID());
    else
        g_pObjectMng->RemoveChainLightning(object->GetSessionID());
}

CMoverEx::CMoverEx() : VLocationSnapshot_cl(this) {}

CMoverEx::~CMoverEx() = default;

void CMoverEx::DeInitFunction() {
    Destroy();
    CMover::DeInitFunction();
}

void CMoverEx::Destroy() {
    if (g_pObjectMng) g_pObjectMng->RemoveChainLightningsOfOwner(this);
    // The summons go with the mover whether or not a local player exists.
    DestroyAllSummons();
}

void CMoverEx::DestroyAllSummons() {
    // A summon's own teardown may reach back here; work on a copy.
    const std::set<std::uint32_t> summons = std::move(m_Summons);
    // A moved-from set need not be empty, so it is cleared explicitly; a nested call then finds no
    // summons left.
    m_Summons.clear();
    if (!g_pObjectMng) return;
    for (std::uint32_t id : summons) g_pObjectMng->DestroyMonster(id);
}

void CMoverEx::BeginLocationWait() {
    if (IsMyPlayer() || GetType() == 3) return;
    SetWait(GetTickCount(), MOVER_WAIT_MS);
}
