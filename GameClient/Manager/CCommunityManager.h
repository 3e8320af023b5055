#pragma once
// Community state.

class CCommunityManager {
public:
    static CCommunityManager& GetInstance() {
        static CCommunityManager instance;
        return instance;
    }
    void Update() {}
};
