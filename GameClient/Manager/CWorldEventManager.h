#pragma once
// World events.

class CWorldEventManager {
public:
    static CWorldEventManager& GetInstance() {
        static CWorldEventManager instance;
        return instance;
    }
    void Release() {}
};
