#include "Camera/CutSceneManager_cl.h"

V_IMPLEMENT_DYNAMIC(CutSceneManager_cl, VisTypedEngineObject_cl, &GetEngineModule())

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"

void CutSceneManager_cl::SetUserLock(bool enable) {
    m_bUserLock = enable;
    CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    if (enable) {
        CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(FALSE) => from 'CutSceneManager_cl::SetUserLock( bool bEnable )' bEnable == true ");
        player->AddInputLock(CMyPlayer::eInputLock_CutScene);
    } else {
        CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(TRUE) => from 'CutSceneManager_cl::SetUserLock( bool bEnable )' bEnable == false ");
        player->RemoveInputLock(CMyPlayer::eInputLock_CutScene);
    }
}
