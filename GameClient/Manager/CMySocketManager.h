#pragma once
// Own socket items.

class CMySocketManager {
public:
    static CMySocketManager& GetInstance() {
        static CMySocketManager instance;
        return instance;
    }
    void ClearOwnItemMap() {}
    void Release() {}
};
