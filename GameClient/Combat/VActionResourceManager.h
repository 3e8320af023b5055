#pragma once
// The engine resource manager of the action resource files.
#include "Engine/VisResourceSystem.h"

class VActionResourceManager : public VisResourceManager_cl {
public:
    VActionResourceManager() : VisResourceManager_cl("ActionResourceManager") {}
};
