#include "GamePlugin/CMover.h"

V_IMPLEMENT_DYNCREATE(CMover, VisBaseEntity_cl, &GetEngineModule())
