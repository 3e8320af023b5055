#pragma once
// Own repackaged costumes.

class CMyRePackageCostumeItemManager {
public:
    static CMyRePackageCostumeItemManager& GetInstance() {
        static CMyRePackageCostumeItemManager instance;
        return instance;
    }
    void ClearOwnItemMap() {}
    void Release() {}
};
