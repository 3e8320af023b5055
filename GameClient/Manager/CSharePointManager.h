#pragma once
// Share points.

class CSharePointManager {
public:
    static CSharePointManager& GetInstance() {
        static CSharePointManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
