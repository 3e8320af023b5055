#pragma once
// Every character-like object of the client: players, monsters, NPCs and the
// world objects that move or act.
#include "GamePlugin/CMover.h"

class CMoverEx : public CMover {
    V_DECLARE_DYNCREATE(CMoverEx)

public:
    // Shows or hides the weapon, costume weapon and slot-1 item and their
    // upgrade effects by the mover's state (the object model fills it in).
    virtual void RefreshWeaponVisibility() {}
};
