#include "System/VisionAppAccess.h"

#include "Engine/VRefCounter.h"
#include "Engine/VisionApp.h"
#include "Engine/Vision.h"

IVisApp_cl* GetOrCreateVisionApp() {
    // Holds the default application for the rest of the process.
    static VSmartPtr<IVisApp_cl> s_spDefaultApp;
    if (IVisApp_cl* app = Vision::GetApplication()) return app;
    s_spDefaultApp = new VisionApp_cl();
    Vision::SetApplication(s_spDefaultApp.GetPtr());
    return s_spDefaultApp.GetPtr();
}
