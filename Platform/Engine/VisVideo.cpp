#include "Engine/VisVideo.h"

#include <algorithm>

namespace {

std::vector<VVideoMode> DefaultModes() {
    return {{800, 600, 32, 60},    {1024, 768, 32, 60},  {1280, 720, 32, 60},  {1280, 1024, 32, 60},
            {1366, 768, 32, 60},   {1600, 900, 32, 60},  {1920, 1080, 32, 60}, {1920, 1080, 32, 144},
            {1920, 1080, 16, 60}};
}

struct VideoState {
    std::vector<VVideoMode> modes = DefaultModes();
    VVideoMode current{1920, 1080, 32, 60};
    std::deque<VisVideo_cl::ResolutionChange> changes;
    int changeResult = 1;
    bool captionDrag = false;
    int frontWidth = 0;
    int frontHeight = 0;
    std::vector<std::uint32_t> front;
    std::vector<std::uint32_t> frontCopy;
    bool failFrontLock = false;
    int lockedCopies = 0;
};

VideoState& TheVideoState() {
    static VideoState s;
    return s;
}

}  // namespace

bool VVideo::GetAdapterMode(int adapter, VVideoMode& mode) {
    if (adapter != 0) return false;
    mode = TheVideoState().current;
    return true;
}

int VVideo::GetAdapterModeCount(int adapter, int bitsPerPixel) {
    if (adapter != 0) return 0;
    const auto& modes = TheVideoState().modes;
    return static_cast<int>(
        std::count_if(modes.begin(), modes.end(), [&](const VVideoMode& m) { return m.m_iBpp == bitsPerPixel; }));
}

bool VVideo::EnumAdapterModes(int adapter, int bitsPerPixel, VVideoMode* modes) {
    if (adapter != 0 || !modes) return false;
    for (const VVideoMode& m : TheVideoState().modes)
        if (m.m_iBpp == bitsPerPixel) *modes++ = m;
    return true;
}

bool VVideo::LockFrontBufferCopy(FrontBufferLock& out) {
    VideoState& s = TheVideoState();
    if (s.failFrontLock) return false;
    s.frontCopy = s.front;
    out.bits = reinterpret_cast<const std::uint8_t*>(s.frontCopy.data());
    out.pitch = s.frontWidth * static_cast<int>(sizeof(std::uint32_t));
    out.width = s.frontWidth;
    out.height = s.frontHeight;
    ++s.lockedCopies;
    return true;
}

void VVideo::UnlockFrontBufferCopy() {
    VideoState& s = TheVideoState();
    if (s.lockedCopies > 0) --s.lockedCopies;
    s.frontCopy.clear();
}

void VVideo::SetFrontBufferSize(int width, int height) {
    VideoState& s = TheVideoState();
    s.frontWidth = std::max(width, 0);
    s.frontHeight = std::max(height, 0);
    s.front.assign(static_cast<std::size_t>(s.frontWidth) * static_cast<std::size_t>(s.frontHeight), 0);
}

void VVideo::SetFrontBufferPixel(int x, int y, std::uint32_t pixel) {
    VideoState& s = TheVideoState();
    if (x < 0 || y < 0 || x >= s.frontWidth || y >= s.frontHeight) return;
    s.front[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.frontWidth) + static_cast<std::size_t>(x)] = pixel;
}

void VVideo::FailFrontBufferLock(bool fail) { TheVideoState().failFrontLock = fail; }
int VVideo::GetLockedFrontBufferCopies() { return TheVideoState().lockedCopies; }

void VVideo::ResetFrontBuffer() {
    VideoState& s = TheVideoState();
    SetFrontBufferSize(0, 0);
    s.frontCopy.clear();
    s.failFrontLock = false;
    s.lockedCopies = 0;
}

void VVideo::SetAdapterModes(std::vector<VVideoMode> modes, const VVideoMode& current) {
    TheVideoState().modes = std::move(modes);
    TheVideoState().current = current;
}

void VVideo::ResetAdapterModes() {
    TheVideoState().modes = DefaultModes();
    TheVideoState().current = VVideoMode{1920, 1080, 32, 60};
}

int VisVideo_cl::ChangeScreenResolution(int width, int height, bool fullScreen, int refreshRate, bool borderless) {
    auto& changes = TheVideoState().changes;
    if (changes.size() >= kJournalLimit) changes.pop_front();
    changes.push_back(ResolutionChange{width, height, fullScreen, refreshRate, borderless});
    const int result = TheVideoState().changeResult;
    if (result != 1) return result;
    // A change that is made tells the engine's listeners before and after,
    // as the device's reset around it does.
    Vision::VideoCallbacks().OnBeforeVideoChanged.TriggerCallbacks();
    TheVideoState().captionDrag = !fullScreen && borderless;
    Vision::VideoCallbacks().OnVideoChanged.TriggerCallbacks();
    return result;
}

bool VisVideo_cl::IsCaptionDragEnabled() { return TheVideoState().captionDrag; }
void VisVideo_cl::SetCaptionDragEnabled(bool enabled) { TheVideoState().captionDrag = enabled; }

const std::deque<VisVideo_cl::ResolutionChange>& VisVideo_cl::GetResolutionChanges() { return TheVideoState().changes; }
void VisVideo_cl::ClearResolutionChanges() { TheVideoState().changes.clear(); }
void VisVideo_cl::SetChangeResult(int result) { TheVideoState().changeResult = result; }
