#pragma once
// Notice pop-ups: the notices the character selection panel can show.
#include <cstdint>
#include <string>
#include <vector>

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
    void Init() {}
    void Release() { m_Notices.clear(); }
    const std::vector<Notice>& GetNotices() const { return m_Notices; }
    void SetNotices(std::vector<Notice> notices) { m_Notices = std::move(notices); }

private:
    std::vector<Notice> m_Notices;
};
