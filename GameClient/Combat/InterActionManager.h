#pragma once
// The interactive objects of the world.

class InterActionManager {
public:
    static InterActionManager& GetInstance() {
        static InterActionManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
