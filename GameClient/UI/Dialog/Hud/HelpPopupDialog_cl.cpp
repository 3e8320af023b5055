/*
 * Shows a timed hint from a table row, with a picture or a video, and closes it when its time is
 * up. ShowPopup fills the movie, sets mode and time and toggles the window open; Open then acts on
 * that mode, so the mode must be set first. Update counts the time down, starts the fade once and
 * toggles the window closed, and Close frees the video. The number last shown is kept so that
 * ProcessToggleReservation can run ShowPopup again.
 */
#include "UI/Dialog/Hud/HelpPopupDialog_cl.h"

#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_HELP_POPUP.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceMovie.h"

QM_REGISTER_INGAME_UI(HelpPopupDialog_cl);

namespace {
// The label beside the pop-up's title.
constexpr std::uint32_t kHelpPopupLabelText = 720;
// The video file name in the narrow code page, at most this many bytes.
constexpr std::size_t kHelpPopupVideoBytes = 510;
constexpr int kHelpPopupRepeat = 1;

const TB_HELP_POPUP* FindHelpPopupRow(int number) {
    // Must come before the cast below: -1 would turn into 4294967295 and be compared with the keys
    // as a valid number.
    if (number < 0) return nullptr;
    for (const TB_HELP_POPUP& row : CTableManager::GetTable<TB_HELP_POPUP>())
        if (row.key == static_cast<std::uint32_t>(number)) return &row;
    return nullptr;
}
}  // namespace

std::span<const UICallbackEntry> HelpPopupDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadHelpPopup"),
    };
    return kTable;
}

// Constructor and destructor are defined here because the header only declares
// VUserInterfaceMovie, and the unique_ptr member needs the full type to delete it.
HelpPopupDialog_cl::HelpPopupDialog_cl() = default;
HelpPopupDialog_cl::~HelpPopupDialog_cl() = default;

void HelpPopupDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName("HelpPopupDialog");
}

void HelpPopupDialog_cl::ShowPopup(int number) {
    const TB_HELP_POPUP* row = FindHelpPopupRow(number);
    if (!row) return;
    m_iCurrentPopup = number;
    // The text "0" in a column means none. A row with both a picture and a movie shows the
    // picture.
    if (row->image != L"0") {
        InvokeRoot("SetContentsImage", {row->image.c_str()});
        m_iMode = kModePicture;
    } else if (row->movie != L"0") {
        InvokeRoot("SetContentsImage", {L""});
        std::string file = UIManager::WideToString(row->movie.c_str());
        if (file.size() > kHelpPopupVideoBytes) file.resize(kHelpPopupVideoBytes);
        PlayVideo(file.c_str());
        m_iMode = kModeVideo;
    } else {
        return;
    }
    // The table holds milliseconds: 8000 becomes 8.0 seconds. A row with 0 still fills the window
    // but does not open it.
    m_fRemaining = static_cast<float>(row->durationMs) / 1000.0f;
    const TB_TOOLTIP_STRING* texts = CTableManager::FindTooltipString(row->tooltipStringId);
    const std::wstring label = GetUITextW(kHelpPopupLabelText);
    if (!texts || label.empty()) {
        CDebugLog::ShowLog(1, "HelpPopupDialog_cl::ShowPopup>> pop-up %d has no texts", number);
        return;
    }
    InvokeRoot("SetText", {texts->title.c_str(), label.c_str()});
    InvokeRoot("SetContentsText", {texts->body.c_str(), true});
    // Toggle would close a window that is already open, so an open pop-up only gets the new
    // content and time.
    if (!IsOpen() && m_fRemaining > 0.0f)
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

void HelpPopupDialog_cl::PlayVideo(const char* file) {
    if (!GetRootValue()) return;
    m_pVideo.reset();  // a stopped widget takes no other video
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    if (!movie) return;
    m_pVideo = std::make_unique<VUserInterfaceMovie>(movie);
    // A video that does not start is only logged; the pop-up goes on with its texts.
    if (!m_pVideo->Play(kVideoBitmap, file, kVideoWidth, kVideoHeight, kHelpPopupRepeat, 0, 0))
        CDebugLog::ShowLog(1, "HelpPopupDialog_cl::PlayVideo>> %s did not start", file);
}

void HelpPopupDialog_cl::ReleaseVideo() {
    if (!m_pVideo) return;
    m_pVideo->Stop();
    m_pVideo.reset();
}

void HelpPopupDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (m_iMode == kModeVideo) {
        if (InGamePanel_cl* panel = GetInGamePanel())
            panel->InvokeRoot("RegisterBitmapResToDialog", {static_cast<double>(kWindowIndex), kVideoBitmap,
                                                            static_cast<double>(kVideoWidth),
                                                            static_cast<double>(kVideoHeight)});
    } else {
        // In picture mode a video left from an earlier ShowPopup is stopped and freed.
        ReleaseVideo();
    }
    // Cleared at each opening, so the next pop-up gets its own fade.
    m_bFading = false;
}

void HelpPopupDialog_cl::Close() {
    InGameWindow_cl::Close();
    ReleaseVideo();
}

void HelpPopupDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // Counted before the open check, so the time also runs down in updates made while the window
    // is closed.
    m_fRemaining -= seconds;
    if (!IsOpen()) return;
    // The flag makes this a single call. An 8-second pop-up starts to fade after about 5 seconds;
    // one of 2 seconds does so at its first update while open.
    if (m_fRemaining < kFadeSeconds && !m_bFading) {
        m_bFading = true;
        InvokeRoot("SetDisappear", {static_cast<double>(m_fRemaining)});
    }
    if (m_fRemaining < 0.0f)
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

void HelpPopupDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    // Runs the whole of ShowPopup again, which also sets the display time back to its full length.
    if (m_iCurrentPopup != kNoPopup) ShowPopup(m_iCurrentPopup);
}

bool HelpPopupDialog_cl::CloseOnEscape() {
    if (!IsOpen()) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return false;
    panel->Toggle(kWindowIndex, nullptr);
    return true;
}
