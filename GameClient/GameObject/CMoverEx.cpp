#include "GameObject/CMoverEx.h"

#include "GameObject/CObjectMng.h"
#include "GamePlugin/GameProjectile.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CMoverEx, CMover, &GetEngineModule(), "CMoverEx Class")

void CMoverEx::MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) {
    CMover::MessageFunction(id, paramA, paramB);
    if (!g_pObjectMng || (id != VIS_MSG_PROJECTILE_ENDED && id != VIS_MSG_CHAIN_ENDED) || paramA == 0) return;
    const auto* object = reinterpret_cast<const VSkillObject_cl*>(paramA);
    if (id == VIS_MSG_PROJECTILE_ENDED)
        g_pObjectMng->RemoveProjectile(object->GetSessionID());
    else
        g_pObjectMng->RemoveChainLightning(object->GetSessionID());
}
