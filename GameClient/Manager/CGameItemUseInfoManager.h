#pragma once
// Item-use information.

class CGameItemUseInfoManager {
public:
    static CGameItemUseInfoManager& GetInstance() {
        static CGameItemUseInfoManager instance;
        return instance;
    }
    void ClearManagerMap() {}
    void ClearManagerMaps() {}
};
