/*
 * Keeps one process-wide manager, built at the first GlobalManager call.
 */
#include "Engine/VScriptResourceManager.h"

VScriptResourceManager& VScriptResourceManager::GlobalManager() {
    static VScriptResourceManager manager;
    return manager;
}
