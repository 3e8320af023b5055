#pragma once
// Web pages shown inside windows.

class GameWebViewManager {
public:
    static GameWebViewManager& GetInstance() {
        static GameWebViewManager instance;
        return instance;
    }
    bool IsCoreStarted() const { return false; }
    void RemoveAllWebViews() {}
};
