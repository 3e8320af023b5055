#pragma once
// Every character-like object of the client: players, monsters, NPCs and the
// world objects that move or act.
#include "GamePlugin/CMover.h"

class CMoverEx : public CMover {
    V_DECLARE_DYNCREATE(CMoverEx)
};
