#pragma once
// Weekly missions, least form: the groups whose alarm the minimap shows.
#include <cstdint>
#include <set>

class CWeeklyMissionManager {
public:
    static CWeeklyMissionManager& GetInstance() {
        static CWeeklyMissionManager instance;
        return instance;
    }
    void Release() {}

    // ---- The groups the server sent (their alarms stand on the minimap)
    void AddGroup(std::uint8_t groupId) { m_setGroups.insert(groupId); }
    bool HasGroup(std::uint8_t groupId) const { return m_setGroups.count(groupId) != 0; }
    std::size_t GetGroupCount() const { return m_setGroups.size(); }

    // ---- The weekly-mission lists emptied (a character's name change)
    // Hides the minimap's alarm of every group (the alarm and its text), when
    // the minimap exists, then empties the lists; counted.
    void ClearList();
    int GetListClearCount() const { return m_iListClears; }

private:
    std::set<std::uint8_t> m_setGroups;
    int m_iListClears = 0;
};
