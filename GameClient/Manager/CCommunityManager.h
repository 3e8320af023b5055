#pragma once
// Community state.

class CCommunityManager {
public:
    static CCommunityManager& GetInstance() {
        static CCommunityManager instance;
        return instance;
    }
    void Update() {}
    // The played character's community lists go (none are kept yet).
    void Clear() {}
};
