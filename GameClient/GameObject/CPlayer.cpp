#include "GameObject/CPlayer.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CPlayer, CMoverEx, &GetEngineModule(), "CPlayer Class")
