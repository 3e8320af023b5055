#pragma once
// The resource manager of the action files: creates and caches one
// VActionResourceLump per file name. Its per-frame tick does nothing.
#include "GamePlugin/VActionResourceLump.h"

class VActionResourceManager : public VBaseResourceManager {
public:
    VActionResourceManager() : VBaseResourceManager(kActionResourceManagerName) {}
    VBaseResourceLump* LoadLump(const char* filename) override {
        return FindOrCreate(filename, [](VisResourceManager_cl* owner) -> VBaseResourceLump* {
            return new VActionResourceLump(owner);
        });
    }
    void OnTickFunction(float) override {}
};
