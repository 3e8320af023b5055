// The mover's sound-effect handler: one per mover between its engine start
// and its engine end (or destruction).
#include "Combat/CMoverEffectHandler_cl.h"
#include "GameObject/Mover/CMoverEx.h"

void CMoverEx::CreateEffectHandler() {
    if (m_pEffectHandler) return;
    m_pEffectHandler = new CMoverEffectHandler_cl(this);
    m_pEffectHandler->RegisterCallbacks();
}

void CMoverEx::DestroyEffectHandler() {
    CMoverEffectHandler_cl* handler = m_pEffectHandler;
    if (!handler) return;
    m_pEffectHandler = nullptr;
    handler->UnregisterCallbacks();
    // Its destructor stops the events it still keeps.
    delete handler;
}

void CMoverEx::UpdateEffectHandler(float dt) {
    if (m_pEffectHandler) m_pEffectHandler->Update(dt);
}
