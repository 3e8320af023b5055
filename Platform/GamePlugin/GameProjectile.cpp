#include "GamePlugin/GameProjectile.h"

#include "Engine/VisGame.h"
#include "GamePlugin/CMover.h"

V_IMPLEMENT_DYNAMIC(VSkillObject_cl, VisBaseEntity_cl, &GetEngineModule())
V_IMPLEMENT_DYNAMIC(GameProjectile, VSkillObject_cl, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(Bullet, GameProjectile, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(Missile, GameProjectile, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(GuidedMissile, Missile, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(CurveMissile, Missile, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(GroundMissile, Missile, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(ChainLightning, VSkillObject_cl, &GetEngineModule())

VSkillObject_cl::VSkillObject_cl() = default;
VSkillObject_cl::~VSkillObject_cl() = default;

CMover* VSkillObject_cl::GetCaster() const {
    CMover* caster = m_spCaster.GetPtr();
    return caster && !caster->IsRemoved() ? caster : nullptr;
}

void VSkillObject_cl::SetCaster(CMover* caster) { m_spCaster = caster; }

void VSkillObject_cl::End() {
    if (IsRemoved()) return;
    VisGame_cl::SendMsg(GetCaster(), GetEndMessage(), reinterpret_cast<std::intptr_t>(this), 0);
    VisGame_cl::RemoveEntity(this);
}

void ChainLightning::DeInitFunction() {
    if (!IsRemoved()) VisGame_cl::RemoveEntity(this);
}
