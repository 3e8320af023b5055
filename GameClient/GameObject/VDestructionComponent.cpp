/*
 * Registers the component's type with the engine module's run-time type system.
 */
#include "GameObject/VDestructionComponent.h"

V_IMPLEMENT_DYNAMIC(VDestructionComponent, IVObjectComponent, &GetEngineModule())
