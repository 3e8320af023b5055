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
    if (g_pObjectMng == m_pRegistry.get()) g_pObjectMng = nullptr;
    m_pRegistry.reset();
    m_pPlayer->Release();
}

}  // namespace qmtest
