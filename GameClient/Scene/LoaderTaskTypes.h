#pragma once
// The two threaded loader task types the engine's type system knows by name:
// an animation-data load and a texture load, both threaded tasks. They are
// registered at load and created by no name; this client's background loads
// run as the loader scheduler's jobs (Scene/VLoaderTaskScheduler.h).
#include "Engine/VResourceSnapshot.h"
#include "Engine/VType.h"

class LoadAnimDataTask_cl : public VThreadedTask {
public:
    static VType classLoadAnimDataTask_cl;
};

class LoadTextureTask_cl : public VThreadedTask {
public:
    static VType classLoadTextureTask_cl;
};
