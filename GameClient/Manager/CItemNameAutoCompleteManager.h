#pragma once
// Item name completion.

class CItemNameAutoCompleteManager {
public:
    static CItemNameAutoCompleteManager& GetInstance() {
        static CItemNameAutoCompleteManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
