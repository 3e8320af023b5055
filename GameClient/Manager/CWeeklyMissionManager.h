#pragma once
// Weekly missions.

class CWeeklyMissionManager {
public:
    static CWeeklyMissionManager& GetInstance() {
        static CWeeklyMissionManager instance;
        return instance;
    }
    void Release() {}

    // ---- The weekly-mission lists emptied (a character's name change)
    // Empties the weekly-mission lists; counted.
    void ClearList() { ++m_iListClears; }
    int GetListClearCount() const { return m_iListClears; }

private:
    int m_iListClears = 0;
};
