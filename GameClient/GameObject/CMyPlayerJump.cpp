// The local player's jump, evade and dash step.
#include "GameObject/CMyPlayer.h"

void CMyPlayer::ActionJump() { Record("ActionJump"); }

bool CMyPlayer::ActionEvade(int moveDirType) {
    Record("ActionEvade", moveDirType);
    return m_bEvadeHookStarts;
}

void CMyPlayer::ActionDashStep(int key, bool flag) { Record("ActionDashStep", key, flag ? 1 : 0); }
