/*
 * Implements the dynamic-creation entries of both entity classes in the engine's module.
 */
#include "GamePlugin/PlanarWater.h"

V_IMPLEMENT_DYNCREATE(PlanarWater_cl, VisBaseEntity_cl, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(VisMirror_cl, VisBaseEntity_cl, &GetEngineModule())
