#pragma once
// Notice pop-ups.

class CNoticePopupManager {
public:
    static CNoticePopupManager& GetInstance() {
        static CNoticePopupManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
