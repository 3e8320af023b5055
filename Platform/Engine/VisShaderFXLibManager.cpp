/*
 * Creates the one shared manager on the first GetInstance call.
 */
#include "Engine/VisShaderFXLibManager.h"

VisShaderFXLibManager_cl& VisShaderFXLibManager_cl::GetInstance() {
    static VisShaderFXLibManager_cl manager;
    return manager;
}
