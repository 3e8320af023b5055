#pragma once
// Quests and quest navigation.

class CQuestMgr {
public:
    static CQuestMgr& GetInstance() {
        static CQuestMgr instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
