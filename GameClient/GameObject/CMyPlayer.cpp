#include "GameObject/CMyPlayer.h"

#include "GameObject/CObjectMng.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CMyPlayer, CPlayer, &GetEngineModule(), "CMyPlayer Class")

CMyPlayer* GetMyPlayer() { return g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr; }

void SetMyPlayer(CMyPlayer* player) {
    if (g_pObjectMng) g_pObjectMng->SetMyPlayer(player);
}
