#pragma once
// The engine resource manager of the Akashic record (card) resources.
#include "Engine/VisResourceSystem.h"

class VAkashicResourceManager : public VisResourceManager_cl {
public:
    VAkashicResourceManager() : VisResourceManager_cl("AkashicResourceManager") {}
};
