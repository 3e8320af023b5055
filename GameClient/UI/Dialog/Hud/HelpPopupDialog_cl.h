#pragma once
// The help pop-up (in-game window 60): a one-time hint with a picture or a
// short video, a title and a text, shown for the row's display time and then
// closed by itself. The help manager asks for it (CHelperManager::
// ShowHelpPopup), which also remembers that it was shown.
#include <memory>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class VUserInterfaceMovie;

class HelpPopupDialog_cl : public InGameWindow_cl<HelpPopupDialog_cl, 60> {
public:
    static constexpr const char* kClassName = "HelpPopupDialog_cl";
    static constexpr int kNoPopup = 503;
    static constexpr int kModePicture = 0;
    static constexpr int kModeVideo = 1;
    // The bitmap the video plays into, registered on the in-game panel.
    static constexpr const char* kVideoBitmap = "tutorial_video";
    static constexpr int kVideoWidth = 320;
    static constexpr int kVideoHeight = 200;
    // Below this many seconds left the disappear animation starts.
    static constexpr float kFadeSeconds = 3.0f;
    static std::span<const UICallbackEntry> CallbackTable();

    HelpPopupDialog_cl();
    ~HelpPopupDialog_cl() override;

    // Fills the window from the pop-up's tb_Help_PopUp row and opens it; a
    // number without a row, a row without picture and video, or one without
    // its texts opens nothing.
    void ShowPopup(int number);
    void PlayVideo(const char* file);

    void Create() override;
    void Update(float seconds) override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;
    // The in-game panel's Escape pass: closes an open pop-up (true).
    bool CloseOnEscape();
    bool OnEscKey() override { return CloseOnEscape(); }

    int GetMode() const { return m_iMode; }
    int GetCurrentPopup() const { return m_iCurrentPopup; }
    float GetRemaining() const { return m_fRemaining; }
    bool IsFading() const { return m_bFading; }
    const VUserInterfaceMovie* GetVideo() const { return m_pVideo.get(); }

private:
    void ReleaseVideo();

    int m_iMode = kModePicture;
    int m_iCurrentPopup = kNoPopup;
    float m_fRemaining = 0.0f;
    bool m_bFading = false;
    std::unique_ptr<VUserInterfaceMovie> m_pVideo;
};
