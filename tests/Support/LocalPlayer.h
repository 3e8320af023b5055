#pragma once
// A local player for a test: made in an object registry of its own (the
// registry holds the local player) and given to that registry unless
// `registered` is false. The registry is g_pObjectMng while the object
// lives; both go with it.
#include <memory>

class CMyPlayer;
class CObjectMng;

namespace qmtest {

class ScopedLocalPlayer {
public:
    explicit ScopedLocalPlayer(bool registered = true);
    ~ScopedLocalPlayer();
    ScopedLocalPlayer(const ScopedLocalPlayer&) = delete;
    ScopedLocalPlayer& operator=(const ScopedLocalPlayer&) = delete;
    CMyPlayer* operator->() const { return m_pPlayer; }
    CMyPlayer& operator*() const { return *m_pPlayer; }
    CMyPlayer* get() const { return m_pPlayer; }

private:
    std::unique_ptr<CObjectMng> m_pRegistry;
    CMyPlayer* m_pPlayer;
};

}  // namespace qmtest
