#pragma once
// Weekly missions.

class CWeeklyMissionManager {
public:
    static CWeeklyMissionManager& GetInstance() {
        static CWeeklyMissionManager instance;
        return instance;
    }
    void Release() {}
};
