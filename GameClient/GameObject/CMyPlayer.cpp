#include "GameObject/CMyPlayer.h"

namespace {
CMyPlayer* g_pMyPlayer = nullptr;
}

CMyPlayer* GetMyPlayer() { return g_pMyPlayer; }
void SetMyPlayer(CMyPlayer* player) { g_pMyPlayer = player; }
