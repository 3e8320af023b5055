#include "GamePlugin/VOutlineThickController.h"

#include "Engine/VType.h"

V_IMPLEMENT_DYNAMIC(VOutlineThickController, IVObjectComponent, &GetEngineModule())
