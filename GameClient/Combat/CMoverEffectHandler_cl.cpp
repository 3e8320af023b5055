#include "Combat/CMoverEffectHandler_cl.h"

CMoverEffectHandler_cl::CMoverEffectHandler_cl(CMoverEx* owner) : m_pOwner(owner) {}
CMoverEffectHandler_cl::~CMoverEffectHandler_cl() = default;
void CMoverEffectHandler_cl::RegisterCallbacks() {}
void CMoverEffectHandler_cl::UnregisterCallbacks() {}
void CMoverEffectHandler_cl::PlayMoverSound(const MoverSoundRecord&) {}
void CMoverEffectHandler_cl::Update(float) {}
void CMoverEffectHandler_cl::OnHandleCallback(IVisCallbackDataObject_cl*) {}
bool CMoverEffectHandler_cl::StopRuleHolds(const MoverSoundRecord&) const { return false; }
std::string CMoverEffectHandler_cl::CurrentAnimation() const { return {}; }
