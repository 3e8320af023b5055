#include "Engine/VKeepSurfaces.h"

VKeepSurfaces& VKeepSurfaces::GetInstance() {
    static VKeepSurfaces instance;
    return instance;
}
