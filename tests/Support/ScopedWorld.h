#pragma once
// A world of a given type (0 district, 1 maze, 2 none) with an object
// registry, installed as the client's globals for the life of the object.
#include <memory>

class CObjectMng;
class WorldResourceHandler;

namespace qmtest {

class ScopedWorld {
public:
    explicit ScopedWorld(int worldType);
    ~ScopedWorld();
    ScopedWorld(const ScopedWorld&) = delete;
    ScopedWorld& operator=(const ScopedWorld&) = delete;
    CObjectMng& Registry() { return *m_pRegistry; }
    WorldResourceHandler& World() { return *m_pWorld; }

private:
    std::unique_ptr<WorldResourceHandler> m_pWorld;
    std::unique_ptr<CObjectMng> m_pRegistry;
    WorldResourceHandler* m_pPreviousWorld = nullptr;
    CObjectMng* m_pPreviousRegistry = nullptr;
};

}  // namespace qmtest
