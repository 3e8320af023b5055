#pragma once
// Login backgrounds.

class CLoginBackgroundManager {
public:
    static CLoginBackgroundManager& GetInstance() {
        static CLoginBackgroundManager instance;
        return instance;
    }
    void Init() {}
};
