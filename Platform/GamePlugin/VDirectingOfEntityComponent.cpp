/*
 * Registers the component's run-time type, derived from IVObjectComponent, with the engine module.
 */
#include "GamePlugin/VDirectingOfEntityComponent.h"

#include "Engine/VType.h"

V_IMPLEMENT_DYNAMIC(VDirectingOfEntityComponent, IVObjectComponent, &GetEngineModule())
