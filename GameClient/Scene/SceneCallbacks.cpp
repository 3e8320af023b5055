#include "Scene/SceneCallbacks.h"

#include "Engine/VInputCallbacks.h"

namespace {
// Built at load time, destroyed at exit (last member first).
SceneCallbackSet g_SceneCallbacks;
}  // namespace

SceneCallbackSet& GetSceneCallbacks() { return g_SceneCallbacks; }

bool InvokeMouseButtonCallback(IVisCallbackHandler_cl* handler, VCallback* sender, int button) {
    if (!handler) return false;
    VInputMouseButtonDataObject data(sender, button);
    handler->OnHandleCallback(&data);
    return true;
}
