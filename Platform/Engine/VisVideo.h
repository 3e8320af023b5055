#pragma once
// The engine's video-mode callbacks and its console, apart from Vision.h so
// that the many users of the engine globals do not depend on them.
#include "Engine/VCallback.h"

struct VisVideoCallbacks_cl {
    // The video mode is about to change / has changed (the window's size or
    // full-screen state).
    VCallback OnBeforeVideoChanged;
    VCallback OnVideoChanged;
};

// The engine console: shown or hidden by its key; the scenes suspend the
// player's input while it is shown.
class VisConsoleManager_cl {
public:
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }

private:
    bool m_bVisible = false;
};

namespace Vision {
VisVideoCallbacks_cl& VideoCallbacks();
VisConsoleManager_cl& GetConsoleManager();
}  // namespace Vision
