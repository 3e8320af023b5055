#include "GameObject/CMyPlayer.h"

#include "GameObject/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CMyPlayer, CPlayer, &GetEngineModule(), "CMyPlayer Class")

CMyPlayer* GetMyPlayer() { return g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr; }

void SetMyPlayer(CMyPlayer* player) {
    if (g_pObjectMng) g_pObjectMng->SetMyPlayer(player);
}

// ---- play-scene entry (least form the play scene needs) ----
void CMyPlayer::OnEnterWorld() {
    CDebugLog::ShowLog(0, "GetMyPlayer()->SetEnableInputProcess(TRUE) => from 'PlayScene::ActivateScene()' ");
    SetUIInputLock(true);
    m_byWorldReady = 1;
    m_bySocialHold = 0;
}
// ---- end of the play-scene entry block ----
