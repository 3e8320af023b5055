#pragma once
// A current world of a given type (0 district, 1 maze, 3 none) installed as the
// client's world handler for the life of the object; the registry is left
// as it is.
#include "Scene/WorldResourceHandler.h"

namespace qmtest {

class ScopedWorldType {
public:
    explicit ScopedWorldType(int worldType) : m_pPrevious(g_pWorldResourceHandler) {
        m_World.SetWorldType(worldType);
        g_pWorldResourceHandler = &m_World;
    }
    ~ScopedWorldType() { g_pWorldResourceHandler = m_pPrevious; }
    // Another type (3: no world loaded).
    void Set(int worldType) { m_World.SetWorldType(worldType); }
    ScopedWorldType(const ScopedWorldType&) = delete;
    ScopedWorldType& operator=(const ScopedWorldType&) = delete;

private:
    WorldResourceHandler m_World;
    WorldResourceHandler* m_pPrevious;
};

}  // namespace qmtest
