// The option manager's screen modes: the adapter-mode and supported-window
// resolution lists, matching a size to them, and the switch between window,
// borderless window and full screen.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Engine/VisVideo.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "Scene/SceneManager.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/OutGame/OutGameOption.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "Win32/Profile.h"
#include "Win32/Window.h"

namespace {

constexpr int kAdapter = 0;
// A mode count outside 1 to this limit is not used, and the adapter list then stays empty.
constexpr int kMaxAdapterModes = 2047;
constexpr int kModeBitsPerPixel = 32;
constexpr int kModeRefreshRate = 60;
constexpr int kMinModeWidth = 1024;
constexpr int kMinModeHeight = 768;
// How far a size may be from a list entry and still select it.
constexpr int kWidthTolerance = 8;
constexpr int kHeightTolerance = 30;
// The chat window's place after the screen changed.
constexpr float kChatWindowX = 0.0f;
constexpr float kChatWindowY = 580.0f;

// Gives null when there is no application or it is of another type, so the result must be tested
// before the configuration is reached through it.
VisionApp_cl* EngineApplication() { return dynamic_cast<VisionApp_cl*>(Vision::GetApplication()); }

// Exact match only: the position of the first equal entry, or -1, also for an empty list.
int IndexOf(const std::vector<COptionManager::SResolution>& list, int width, int height) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].width == width && list[i].height == height) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Rebuilds both lists from scratch. An index taken from an earlier build may name another size
// afterwards, since the contents depend on the adapter and the desktop.
void COptionManager::BuildResolutionLists() {
    // The adapter's 32-bit, 60 Hz modes of at least 1024 x 768 and a ratio
    // of at most 2.3, each size once, by width.
    m_AdapterModes.clear();
    VVideoMode current;
    // If the adapter does not answer, its list stays empty, and ApplyWindowMode then returns at
    // once in every mode.
    if (VVideo::GetAdapterMode(kAdapter, current)) {
        const int count = VVideo::GetAdapterModeCount(kAdapter, current.m_iBpp);
        if (count >= 1 && count <= kMaxAdapterModes) {
            std::vector<VVideoMode> modes(static_cast<std::size_t>(count));
            if (VVideo::EnumAdapterModes(kAdapter, current.m_iBpp, modes.data())) {
                for (const VVideoMode& m : modes) {
                    if (m.m_iBpp != kModeBitsPerPixel || m.m_iRefreshRate != kModeRefreshRate) continue;
                    if (m.m_iXRes < kMinModeWidth || m.m_iYRes < kMinModeHeight) continue;
                    if (!IsAspectRatioSupported(m.m_iXRes, m.m_iYRes)) continue;
                    // FindAdapterMode searches the very list being filled here, which is what
                    // keeps a size reported twice from going in twice.
                    if (FindAdapterMode(m.m_iXRes, m.m_iYRes) < 0) m_AdapterModes.push_back({m.m_iXRes, m.m_iYRes});
                }
            }
        }
        // The stable sort keeps the adapter's order among equal widths: 1280 x 1024 reported
        // before 1280 x 800 stays before it.
        std::stable_sort(m_AdapterModes.begin(), m_AdapterModes.end(),
                         [](const SResolution& a, const SResolution& b) { return a.width < b.width; });
    }

    // The supported-window file: sections "0", "1", ... up to "51", those
    // that fit the desktop, until a section is missing or negative.
    ClearResolutionList();
    // The path follows the process's current directory at the moment of the call.
    const std::string path = GetCurrentDirectory() + "\\GameEtc\\" + kSupportedResolutionFile;
    const int desktopWidth = GetSystemMetrics(SM_CXSCREEN);
    const int desktopHeight = GetSystemMetrics(SM_CYSCREEN);
    for (int i = 0; i < kMaxSupportedSections; ++i) {
        const std::string section = std::to_string(i);
        const int width = OptionTable::ReadNumber(section.c_str(), "Width", "-1", path.c_str());
        const int height = OptionTable::ReadNumber(section.c_str(), "Height", "-1", path.c_str());
        // A missing section or key reads -1 and ends the list.
        if (width < 0 || height < 0) break;
        // A zero or too large size is skipped without ending the list, so section numbers and list
        // positions can differ: if section 0 does not fit, section 1 becomes entry 0.
        if (width > 0 && height > 0 && width <= desktopWidth && height <= desktopHeight)
            m_SupportedResolutions.push_back({width, height});
    }
}

// Full screen, mode 2, takes its sizes from the adapter; the window modes use the file's list and
// fall back to the adapter's when that is empty. A resolution index therefore has a meaning only
// together with its mode.
const std::vector<COptionManager::SResolution>& COptionManager::GetResolutionList(int mode) const {
    return mode == 2 || m_SupportedResolutions.empty() ? m_AdapterModes : m_SupportedResolutions;
}

// Stores the size as given, then finds an index for it: the exact entry, else the first within
// both tolerances, else the last one. With 1920 x 1080 as the only entry near it, 1912 x 1050 is
// off by 8 and 30 and still selects it. The screen mode must be set before the call because it
// decides which list is searched.
void COptionManager::SelectResolution(int width, int height) {
    m_Graphic.width = width;
    m_Graphic.height = height;
    const std::vector<SResolution>& list = GetResolutionList(m_Graphic.screenMode);
    int index = IndexOf(list, width, height);
    // The test on index skips this loop after an exact match and ends it at the first near one.
    for (std::size_t i = 0; index < 0 && i < list.size(); ++i)
        if (std::abs(list[i].width - width) <= kWidthTolerance && std::abs(list[i].height - height) <= kHeightTolerance)
            index = static_cast<int>(i);
    if (index < 0 && !list.empty()) index = static_cast<int>(list.size()) - 1;
    // With an empty list the former index stays.
    if (index >= 0) m_Graphic.resolutionIndex = index;
}

// Looks only in the supported-window list, so -1 also comes back when that list is empty, even if
// adapter modes exist.
int COptionManager::FindResolutionIndex(int width, int height) const {
    const std::vector<SResolution>& list = m_SupportedResolutions;
    const int exact = IndexOf(list, width, height);
    if (exact >= 0) return exact;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::abs(list[i].width - width) <= kWidthTolerance || std::abs(list[i].height - height) <= kHeightTolerance)
            return static_cast<int>(i);
    return -1;
}

// An unknown size falls back to the last entry of the window list. The result is 0 when both lists
// are empty, so it does not prove that an entry exists.
int COptionManager::FindResetResolutionIndex(int width, int height) const {
    const int index = FindResolutionIndex(width, height);
    if (index >= 0) return index;
    const std::vector<SResolution>& list = GetResolutionList(0);
    return list.empty() ? 0 : static_cast<int>(list.size()) - 1;
}

int COptionManager::FindAdapterMode(int width, int height) const { return IndexOf(m_AdapterModes, width, height); }

// Once both values are positive they are kept. A later change of the display mode alters the
// screen metrics but not the size ApplyWindowMode measures against.
void COptionManager::_EnsureDesktopSize() {
    if (m_iDesktopWidth > 0 && m_iDesktopHeight > 0) return;
    m_iDesktopWidth = GetSystemMetrics(SM_CXSCREEN);
    m_iDesktopHeight = GetSystemMetrics(SM_CYSCREEN);
}

int COptionManager::FindDesktopResolutionIndex() {
    _EnsureDesktopSize();
    const std::vector<SResolution>& list = m_SupportedResolutions.empty() ? m_AdapterModes : m_SupportedResolutions;
    return IndexOf(list, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// Mode 0 is a window with a frame, 1 a borderless window, 2 full screen. The index belongs to the
// list of the requested mode, not of the current one. The neighbours at the end are told only
// after the engine has accepted a change.
void COptionManager::ApplyWindowMode(int mode, int index, bool vsync) {
    if (m_AdapterModes.empty()) return;
    const std::vector<SResolution>& list = GetResolutionList(mode);
    if (index < 0 || index >= static_cast<int>(list.size())) {
        CDebugLog::ShowLog(2, "COptionManager::ApplyWindowMode>> resolution index %d is not in the list of %zu", index,
                           list.size());
        return;
    }
    const SResolution entry = list[static_cast<std::size_t>(index)];
    _EnsureDesktopSize();
    int width = entry.width;
    int height = entry.height;

    // A window as large as the desktop gives up the room of its frame.
    if (mode == 0 && (entry.height >= m_iDesktopHeight || entry.width >= m_iDesktopWidth)) {
        int frameWidth = 0;
        int frameHeight = 0;
        RECT window{}, client{};
        const HWND handle = Vision::Video::GetWindow();
        if (GetWindowRect(handle, &window) && GetClientRect(handle, &client)) {
            // The frame is the outer size less the client size: an outer 1936 x 1119 around a
            // client area of 1920 x 1080 gives 16 and 39.
            frameWidth = (window.right - window.left) - (client.right - client.left);
            frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
        }
        // Both are zero when the rectangles could not be read or the present window has no frame,
        // so the default sizes stand in.
        if (frameWidth == 0 && frameHeight == 0) {
            frameWidth = kDefaultFrameWidth;
            frameHeight = kDefaultFrameHeight;
        }
        // A direction with room left for its frame gives nothing up. On a 1920 x 1080 desktop with
        // a 16 x 39 frame, an entry of 1600 x 1080 keeps its width, as 1616 is below 1920, but its
        // height becomes 1041.
        if (entry.width + frameWidth < m_iDesktopWidth) frameWidth = 0;
        if (entry.height + frameHeight < m_iDesktopHeight) frameHeight = 0;
        width = entry.width - frameWidth;
        height = entry.height - frameHeight;
    }

    // These comparisons must come before m_Graphic is written below. The size compared is the
    // reduced one, because that is also what SelectResolution stores after a switch.
    const bool modeChanged = mode != m_Graphic.screenMode;
    const bool sizeChanged = width != m_Graphic.width || height != m_Graphic.height;
    const bool vsyncChanged = vsync != m_Graphic.vsync;

    // Tested after the frame was taken off, so a window entry as large as the desktop can pass. A
    // refusal returns before any setting is changed, with or without a message box to show it.
    if (width > m_iDesktopWidth || height > m_iDesktopHeight) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
            MessageBoxRequest request;
            request.m_sTitle = GetUITextW(kTooLargeTitleText);
            request.m_sBody = GetUITextW(kTooLargeText);
            request.m_iBoxId = -1;
            request.m_sButton[0] = GetUITextW(kOkButtonText);
            box->OpenMessageBox(std::move(request));
        }
        return;
    }

    bool changed = false;
    if (VisionApp_cl* app = EngineApplication()) {
        const bool vsyncWasOn = m_Graphic.vsync;
        m_Graphic.vsync = vsync;
        SystemOption::GetInstance().SetVSync(vsync);
        VVideoConfig& video = app->GetAppConfig().m_videoConfig;
        const int refreshRate = vsyncWasOn ? video.m_iRefreshRate : 0;
        // The window modes leave the engine alone when nothing differs; the full screen branch
        // asks it each time.
        if ((mode == 0 || mode == 1) && (modeChanged || sizeChanged || vsyncChanged)) {
            // The stored mode and size follow only when the engine reports success; otherwise they
            // stay and the neighbours are not told.
            if (VisVideo_cl::ChangeScreenResolution(width, height, false, refreshRate, mode == 1) == 1) {
                video.m_windowConfig.SetBorderlessWindow(mode == 1);
                // On the way into a framed window the size is set a second time, now that the
                // window configuration no longer says borderless.
                if (modeChanged && mode == 0) VisVideo_cl::ChangeScreenResolution(width, height, false, refreshRate, false);
                // Must precede SelectResolution, which picks its list by this mode.
                m_Graphic.screenMode = mode;
                SelectResolution(width, height);
                UIManager::GetInstance().ResizePanels();
                changed = true;
            }
        } else if (mode == 2) {
            if (VisVideo_cl::ChangeScreenResolution(entry.width, entry.height, true, refreshRate, false) == 1) {
                video.m_windowConfig.SetBorderlessWindow(true);
                m_Graphic.screenMode = mode;
                SelectResolution(entry.width, entry.height);
                UIManager::GetInstance().ResizePanels();
                changed = true;
            }
        }
    }

    // Reached also when the engine refused or nothing had to change, so the login scene's option
    // panel closes in those cases too.
    if (SceneManager::GetInstance().IsCurrentScene("LoginScene"))
        if (OutGameOption* panel = GetOutGameOption(OutGameOption::kClassName); panel) panel->ShowPanel(false);

    if (!changed) return;
    OptionNeighbours& neighbours = GetOptionNeighbours();
    if (neighbours.camera) neighbours.camera->OnVideoChanged();
    if (neighbours.chatWindow) {
        // The new place is stored and saved before the chat window is asked to restore its
        // position.
        m_Chat.windowX = kChatWindowX;
        m_Chat.windowY = kChatWindowY;
        m_Chat.Save();
        neighbours.chatWindow->RestoreWindowPosition(true);
    }
}
