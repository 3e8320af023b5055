#pragma once
// The feralogue collection.

class CFeralogueMgr {
public:
    static CFeralogueMgr& GetInstance() {
        static CFeralogueMgr instance;
        return instance;
    }
    void Init() {}
};
