#pragma once
// Notice pop-ups: the notice images of tb_Notice (kinds 2 and 3) offered
// once per run of the client in the in-game panel's notice pop-up, and the
// notices the character selection panel shows.
#include <cstdint>
#include <string>
#include <vector>

struct TB_NOTICE;

class CNoticePopupManager {
public:
    struct Notice {
        int kind = 0;  // 1 and 3 are shown in the selection panel's pop-up
        std::uint32_t titleTextId = 0;
        std::wstring imageName;  // empty or "0": no image
    };

    static CNoticePopupManager& GetInstance() {
        static CNoticePopupManager instance;
        return instance;
    }
    // Start-up: the flags cleared, then whether a notice image exists.
    void Init();
    // Shutdown: the flags cleared (and the selection panel's notices).
    void Release();
    const std::vector<Notice>& GetNotices() const { return m_Notices; }
    void SetNotices(std::vector<Notice> notices) { m_Notices = std::move(notices); }

    // A tb_Notice row of kind 2 or 3 names an image file that exists
    // ("../Assets/GUI/" followed by its image path, through the engine's
    // file system).
    static bool HasNoticeImage();
    // The image path of a row ("LocalizeImage\Notice\<name>"); empty when
    // the row offers none (another kind, no name, "0", or a name with path
    // parts, which is logged).
    static std::string NoticeImagePath(const TB_NOTICE& row);
    // Opens or closes the in-game panel's notice pop-up. The first opening
    // adds the notices (once per run) and, while the play scene waits on its
    // notice step, holds it and marks the notices done there. Every call
    // leaves the panel in game cursor mode.
    void ShowNoticePopup(bool open, bool updateWindow);

    bool IsAvailable() const { return m_bAvailable; }
    bool IsHeld() const { return m_bHeld; }
    bool IsOpen() const { return m_bOpen; }
    bool IsOffered() const { return m_bOffered; }

private:
    void ClearFlags();

    std::vector<Notice> m_Notices;
    bool m_bAvailable = false;
    bool m_bHeld = false;
    bool m_bOpen = false;
    bool m_bOffered = false;
    bool m_bAvailableAtInit = false;
};
