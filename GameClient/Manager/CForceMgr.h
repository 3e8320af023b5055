#pragma once
// Forces.

class CForceMgr {
public:
    static CForceMgr& GetInstance() {
        static CForceMgr instance;
        return instance;
    }
    void Init() {}
    void Clear() {}
};
