#include "GameObject/CMyPlayer.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CMyPlayer, CPlayer, &GetEngineModule(), "CMyPlayer Class")

namespace {
CMyPlayer* g_pMyPlayer = nullptr;
}

CMyPlayer* GetMyPlayer() { return g_pMyPlayer; }
void SetMyPlayer(CMyPlayer* player) { g_pMyPlayer = player; }
