#include "Engine/VKeepSurfaces.h"

// Never destroyed: surfaces freed during program exit still remove their
// saved settings from it.
VKeepSurfaces& VKeepSurfaces::GetInstance() {
    static VKeepSurfaces& instance = *new VKeepSurfaces();
    return instance;
}
