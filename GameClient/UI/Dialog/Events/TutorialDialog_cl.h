#pragma once
// The tutorial window (in-game window 14): the scripted tutorials' small
// pop-up (a title, a text and an optional looping video, closed by itself
// seven seconds after it opened), the control tutorial (an overlay of the
// in-game panel that shows the movement, jump, evade and attack keys and
// lights each up while it is held) and the one-line notices that also go to
// the chat window. Key tracking runs on the engine's key and mouse-button
// callbacks from Create to Destroy.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "Engine/VCallback.h"
#include "UI/Framework/InGameWindow_cl.h"

class VUserInterfaceMovie;

class TutorialDialog_cl : public InGameWindow_cl<TutorialDialog_cl, 14>, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "TutorialDialog_cl";
    static constexpr const char* kValueName = "tutorial";
    static constexpr const char* kVideoBitmap = "tutorial_video";
    static constexpr int kVideoWidth = 312, kVideoHeight = 192;
    static constexpr float kPopupSeconds = 7.0f;
    static constexpr float kDisappearSeconds = 3.0f;
    // The longest text "SetNameTutorial" takes, in UTF-16 units.
    static constexpr std::size_t kNameTextUnits = 127;

    TutorialDialog_cl();
    ~TutorialDialog_cl() override;

    static std::span<const UICallbackEntry> CallbackTable();

    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    // Replays the last requested small pop-up.
    void ProcessToggleReservation() override;
    bool OnEscKey() override;
    void Open(void* openData) override;
    void Close() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    void ShowTutorialSmallPopup(int type, int titleId, int textId, const char* video = nullptr);
    void HideTutorialSmallPopup();
    void ShowControlTutorial(int addType);
    void HideControlTutorial();
    void SetTutorial(int) {}
    void ShowTutorialFlash(int) {}
    void SetTutorialNotics(int textId);
    void DeleteTutorialNotics();
    void SetCasualRaidNotice(int textId, float seconds);
    void SetCasualRaidNoticeEx(int textId, float seconds, int kind, const char* portraitId, int value);
    // "SetNameTutorial" on the value of that name with texts 40010-40018,
    // each cut at 127 UTF-16 units; nothing when one is missing.
    void SetNameTutorial(const char* valueName);

    bool IsControlTutorialShown() const { return m_bControlTutorial; }
    const std::map<int, bool>& GetKeyStates() const { return m_mapKeyState; }
    const VUserInterfaceMovie* GetVideo() const { return m_pVideo.get(); }
    float GetRemainTime() const { return m_fRemainTime; }

private:
    void _PlayTutorialVideo(const char* name);
    // The notice's text; false when it is missing.
    bool _NoticeText(int textId, std::wstring& text) const;
    void _AddChatLine(const std::wstring& text) const;

    bool m_bControlTutorial = false;
    std::map<int, bool> m_mapKeyState;
    std::unique_ptr<VUserInterfaceMovie> m_pVideo;
    int m_nPopupType = 0;
    int m_nPopupTitle = -1;
    int m_nPopupText = -1;
    std::string m_strPopupVideo;
    float m_fRemainTime = 0.0f;
    bool m_bDisappear = false;
    bool m_bRegistered = false;
};
