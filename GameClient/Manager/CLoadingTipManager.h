#pragma once
// Loading-screen tips.

class CLoadingTipManager {
public:
    static CLoadingTipManager& GetInstance() {
        static CLoadingTipManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
