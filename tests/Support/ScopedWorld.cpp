/*
 * Points the two globals at objects owned here, then restores the earlier pointers; scopes must
 * nest.
 */
#include "Support/ScopedWorld.h"

#include "GameObject/Registry/CObjectMng.h"
#include "Scene/WorldResourceHandler.h"

namespace qmtest {

ScopedWorld::ScopedWorld(int worldType)
    : m_pWorld(std::make_unique<WorldResourceHandler>()),
      m_pRegistry(std::make_unique<CObjectMng>()),
      m_pPreviousWorld(g_pWorldResourceHandler),
      m_pPreviousRegistry(g_pObjectMng) {
    m_pWorld->SetWorldType(worldType);
    g_pWorldResourceHandler = m_pWorld.get();
    g_pObjectMng = m_pRegistry.get();
}

ScopedWorld::~ScopedWorld() {
    // The owned objects are destroyed only after this body, when neither global points at them.
    g_pWorldResourceHandler = m_pPreviousWorld;
    g_pObjectMng = m_pPreviousRegistry;
}

}  // namespace qmtest
