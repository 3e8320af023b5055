/*
 * Refuses a null entity or an empty name, then leaves the picture to SaveScreenShot.
 */
#include "Engine/VRenderTargetObjectManager.h"

#include "Engine/VisGame.h"

bool VRenderTargetObjectManager::SavePNGMover(VisBaseEntity_cl* entity, const char* fileName) {
    if (!entity || !fileName || !*fileName) return false;
    return VisGame_cl::SaveScreenShot(fileName, false, false, entity);
}
