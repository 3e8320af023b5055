#pragma once
// Raid opening times: for each raid group of tb_Maze_OpenControl, whether
// its entry window is open by the server's clock and the minutes until it
// opens or closes, shown on the minimap's raid alarm. Also the server
// clock's weekday (1 Sunday to 7 Saturday), hour and minute in local time.
#include <cstdint>
#include <map>

class CRaidOpenTimeManager {
public:
    static CRaidOpenTimeManager& GetInstance() {
        static CRaidOpenTimeManager instance;
        return instance;
    }
    virtual ~CRaidOpenTimeManager() = default;

    struct GroupState {
        bool bOpen = false;
        std::int32_t nMinutesLeft = 0;
        std::uint16_t nTextId = 0;
    };
    static constexpr int kWindowsPerDay = 20;

    // One closed state per distinct group of tb_Maze_OpenControl.
    void Init();
    bool HasGroup(std::uint16_t group) const { return m_Groups.count(group) != 0; }
    void Release() { m_Groups.clear(); }
    // The server clock's minute change (false) and the play scene's
    // activation (true).
    void Update(bool force);
    const GroupState* FindGroup(std::uint16_t group) const {
        auto found = m_Groups.find(group);
        return found == m_Groups.end() ? nullptr : &found->second;
    }

    static int GetServerDayOfWeek();
    static int GetServerHour();
    static int GetServerMinute();

    // Unforced updates seen (the clock's minute changes).
    int m_iMinuteChanges = 0;

private:
    std::map<std::uint16_t, GroupState> m_Groups;
};
