#pragma once
// A window's registration with the engine's input callbacks (mouse buttons,
// mouse wheel, keys): made once, remembered by the window's flag, and taken
// back once, so a window that is created, destroyed and deleted registers
// and deregisters exactly once.
class IVisCallbackHandler_cl;

namespace EngineInputCallbacks {

enum Kind : unsigned {
    kMouseButtons = 1,  // OnMouseButtonUp and OnMouseButtonDown
    kMouseWheel = 2,    // OnMouseWheel
    kKeys = 4,          // OnKeyDown and OnKeyUp
};

// Registers `handler` with the callbacks of `kinds` unless `registered` is
// set; sets it.
void Register(IVisCallbackHandler_cl* handler, unsigned kinds, bool& registered);
// Deregisters `handler` from the callbacks of `kinds` when `registered` is
// set; clears it.
void Deregister(IVisCallbackHandler_cl* handler, unsigned kinds, bool& registered);

}  // namespace EngineInputCallbacks
