#pragma once
// Overhead displays of characters and monsters.

class EntityHeadUpDisplayMgr {
public:
    static EntityHeadUpDisplayMgr& GetInstance() {
        static EntityHeadUpDisplayMgr instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
