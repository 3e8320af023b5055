#pragma once
// The game-pad navigation layout of the windows.

class VScaleformGamePadManager {
public:
    static VScaleformGamePadManager& GetInstance() {
        static VScaleformGamePadManager instance;
        return instance;
    }
    bool LoadLayout(const char* xmlPath) { (void)xmlPath; return true; }
    void Release() {}
};
