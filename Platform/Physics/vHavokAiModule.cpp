#include "Physics/vHavokAiModule.h"

vHavokAiModule* vHavokAiModule::GetInstance() {
    static vHavokAiModule module;
    return &module;
}

void vHavokAiModule::SetConnectToPhysicsWorld(bool connect) {
    m_bConnected = connect;
    ++(connect ? m_iConnects : m_iDisconnects);
}
