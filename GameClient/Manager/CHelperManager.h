#pragma once
// Help pop-ups and helper records.

class CHelperManager {
public:
    static CHelperManager& GetInstance() {
        static CHelperManager instance;
        return instance;
    }
    void Init() {}
};
