#pragma once
// The application's physics module as the camera's ray casts reach it.
#include "Engine/VisionApp.h"
#include "Physics/VisPhysicsRaycast.h"
#include "System/VisionAppAccess.h"

namespace CameraPhysics {

// The module when the application has one that casts rays, else null.
inline VisPhysicsModule_cl* Module() {
    IVisApp_cl* app = GetOrCreateVisionApp();
    return app ? dynamic_cast<VisPhysicsModule_cl*>(app->GetPhysicsModule()) : nullptr;
}

}  // namespace CameraPhysics
