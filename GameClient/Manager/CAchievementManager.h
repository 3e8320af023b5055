#pragma once
// Achievements.

class CAchievementManager {
public:
    static CAchievementManager& GetInstance() {
        static CAchievementManager instance;
        return instance;
    }
    void Init() {}
    // Drops what an earlier visit to the game left.
    void Reset() {}
};
