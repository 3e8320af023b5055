/*
 * Adds a handler to the engine's input callbacks by kind bits and takes it off again, guarded by a
 * flag the caller owns. The flag tells only that a registration was made, not for which kinds, so
 * both calls need the same handler and kinds.
 */
#include "UI/Framework/EngineInputCallbacks.h"

#include "Engine/VInputCallbacks.h"

namespace EngineInputCallbacks {

void Register(IVisCallbackHandler_cl* handler, unsigned kinds, bool& registered) {
    if (registered) return;
    // Kinds combine as bits: 5 is mouse buttons (1) plus keys (4) and skips the wheel.
    if (kinds & kKeys) {
        VInputCallbacks::OnKeyDown.RegisterCallback(handler);
        VInputCallbacks::OnKeyUp.RegisterCallback(handler);
    }
    if (kinds & kMouseButtons) {
        VInputCallbacks::OnMouseButtonUp.RegisterCallback(handler);
        VInputCallbacks::OnMouseButtonDown.RegisterCallback(handler);
    }
    if (kinds & kMouseWheel) VInputCallbacks::OnMouseWheel.RegisterCallback(handler);
    // From here a further Register does nothing, even with other kinds, until Deregister clears
    // the flag.
    registered = true;
}

void Deregister(IVisCallbackHandler_cl* handler, unsigned kinds, bool& registered) {
    if (!registered) return;
    // A kind left out here stays registered, although the flag is cleared below.
    if (kinds & kKeys) {
        VInputCallbacks::OnKeyDown.DeregisterCallback(handler);
        VInputCallbacks::OnKeyUp.DeregisterCallback(handler);
    }
    if (kinds & kMouseButtons) {
        VInputCallbacks::OnMouseButtonUp.DeregisterCallback(handler);
        VInputCallbacks::OnMouseButtonDown.DeregisterCallback(handler);
    }
    if (kinds & kMouseWheel) VInputCallbacks::OnMouseWheel.DeregisterCallback(handler);
    registered = false;
}

}  // namespace EngineInputCallbacks
