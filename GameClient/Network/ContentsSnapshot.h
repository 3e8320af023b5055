#pragma once
// Contents notifications shared by the scenes.

class ContentsSnapshot {
public:
    static ContentsSnapshot& GetInstance() {
        static ContentsSnapshot instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
