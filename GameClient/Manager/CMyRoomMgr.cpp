#include "Manager/CMyRoomMgr.h"

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"

namespace {

// The game timer's time; 0 before a timer is installed.
float GameTime() {
    const IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTime() : 0.0f;
}

}  // namespace

bool CMyRoomMgr::IsEnterCoolTime() const { return GameTime() < m_fEnterTime; }

void CMyRoomMgr::SetEnterCoolTime(bool sent) {
    m_fEnterTime = GameTime() + (sent ? kEnterCoolTimeSent : kEnterCoolTimeNotSent);
}
