#pragma once
// The game plug-in's moving object: the base of the client's players,
// monsters and NPCs.
#include "Engine/VisBaseEntity.h"

class CMover : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(CMover)
};
