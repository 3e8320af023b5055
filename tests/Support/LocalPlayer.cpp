#include "Support/LocalPlayer.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"

namespace qmtest {

ScopedLocalPlayer::ScopedLocalPlayer(bool registered)
    : m_pRegistry(std::make_unique<CObjectMng>()), m_pPlayer(new CMyPlayer()) {
    m_pPlayer->AddRef();  // the test's own reference
    g_pObjectMng = m_pRegistry.get();
    if (registered) SetMyPlayer(m_pPlayer);
}

ScopedLocalPlayer::~ScopedLocalPlayer() {
    // The player class keeps for all its players whether a scene load is
    // under way (its messages wait until the load has ended): a load the
    // test began and never ended (a scene change cut short by the scenes'
    // shutdown) must not reach the next test's player.
    CMyPlayer::s_bWorldLoading = false;
    if (g_pObjectMng == m_pRegistry.get()) g_pObjectMng = nullptr;
    m_pRegistry.reset();
    m_pPlayer->Release();
}

}  // namespace qmtest
