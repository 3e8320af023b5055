#pragma once
// Community state: the helper companions' data (the friend, block and
// recommendation lists come with their features).
#include "Manager/CHelperDatacontroller.h"

class CCommunityManager {
public:
    static CCommunityManager& GetInstance() {
        static CCommunityManager instance;
        return instance;
    }
    void Update() {}
    // The played character's community lists go (none are kept yet).
    void Clear() {}
    CHelperDatacontroller& GetHelperDatacontroller() { return m_HelperData; }

private:
    CHelperDatacontroller m_HelperData;
};
