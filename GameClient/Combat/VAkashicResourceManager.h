#pragma once
// The resource manager of the akashic trigger files: creates and caches one
// VAkashicResourceLump per file name.
#include "GamePlugin/VActionResourceLump.h"

class VAkashicResourceManager : public VBaseResourceManager {
public:
    VAkashicResourceManager() : VBaseResourceManager(kAkashicResourceManagerName) {}
    VBaseResourceLump* LoadLump(const char* filename) override {
        return FindOrCreate(filename, [](VisResourceManager_cl* owner) -> VBaseResourceLump* {
            return new VAkashicResourceLump(owner);
        });
    }
};
