#pragma once
// The engine's video device: the display modes of the adapters and the
// screen resolution change. Headless: the adapter modes are a list that tests
// install (a small default set otherwise), and each resolution change is
// recorded and answers a result that tests can set.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "Engine/VCallback.h"

struct VVideoMode {
    int m_iXRes = 0;
    int m_iYRes = 0;
    int m_iBpp = 32;
    int m_iRefreshRate = 60;
    bool operator==(const VVideoMode&) const = default;
};

class VVideo {
public:
    // The current display mode of the adapter; false for an unknown adapter.
    static bool GetAdapterMode(int adapter, VVideoMode& mode);
    // The number of the adapter's modes at that bit depth.
    static int GetAdapterModeCount(int adapter, int bitsPerPixel);
    // Writes those modes, in the adapter's order, into `modes`, which holds
    // GetAdapterModeCount entries.
    static bool EnumAdapterModes(int adapter, int bitsPerPixel, VVideoMode* modes);

    // ---- Stand-in: adapter 0's modes and its current mode.
    static void SetAdapterModes(std::vector<VVideoMode> modes, const VVideoMode& current);
    static void ResetAdapterModes();

    // ---- The front buffer (what the screen shows), read through a scratch
    // copy that is locked read-only: 32-bit pixels 0x00RRGGBB, rows `pitch`
    // bytes apart. Stand-in: a grid that tests fill (0 x 0 at start) and a
    // lock that can be made to fail.
    struct FrontBufferLock {
        const std::uint8_t* bits = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
    };
    // Copies the front buffer and locks the copy; false (nothing locked)
    // when the lock fails.
    static bool LockFrontBufferCopy(FrontBufferLock& out);
    // Unlocks and releases the copy.
    static void UnlockFrontBufferCopy();
    static void SetFrontBufferSize(int width, int height);
    static void SetFrontBufferPixel(int x, int y, std::uint32_t pixel);
    static void FailFrontBufferLock(bool fail = true);
    // Copies locked and not unlocked.
    static int GetLockedFrontBufferCopies();
    static void ResetFrontBuffer();
};

class VisVideo_cl {
public:
    // Switches the screen; 1 when it was done. A change made raises the
    // video callbacks' OnBeforeVideoChanged before and OnVideoChanged after.
    static int ChangeScreenResolution(int width, int height, bool fullScreen, int refreshRate, bool borderless);

    // The window's top strip drags it like a caption: on in borderless
    // windowed mode (the window then has no caption of its own), which
    // ChangeScreenResolution sets; off at start.
    static bool IsCaptionDragEnabled();
    static void SetCaptionDragEnabled(bool enabled);

    // ---- Stand-in
    struct ResolutionChange {
        int width;
        int height;
        bool fullScreen;
        int refreshRate;
        bool borderless;
        bool operator==(const ResolutionChange&) const = default;
    };
    static constexpr std::size_t kJournalLimit = 256;
    static const std::deque<ResolutionChange>& GetResolutionChanges();
    static void ClearResolutionChanges();
    // What ChangeScreenResolution answers (1 unless set).
    static void SetChangeResult(int result);
};

// The video-mode callbacks and the engine console, apart from Vision.h so that
// the many users of the engine globals do not depend on them.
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
