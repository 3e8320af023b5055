#pragma once
// Own brooches.

class CMyBroachManager {
public:
    static CMyBroachManager& GetInstance() {
        static CMyBroachManager instance;
        return instance;
    }
    void ClearOwnItemMap() {}
    void Release() {}
};
