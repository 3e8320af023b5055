#pragma once
// Item cool-downs by item cool-down group: the total and the remaining time
// (milliseconds) the server gave, with the server time (seconds) of the
// update; the remaining time counts down with the server clock.
#include <cstdint>
#include <map>

class CItemCoolTimeManager {
public:
    static CItemCoolTimeManager& GetInstance() {
        static CItemCoolTimeManager instance;
        return instance;
    }
    void Clear() { m_Entries.clear(); }
    void UpdateByServerTime() { ++m_iSecondSteps; }

    // Stores the group's cool-down stamped with the current server time; a
    // total or remaining time not above 0 is ignored.
    void SetCoolTime(std::uint16_t group, std::int64_t total, std::int64_t remain);
    // The time left now (0: none or over) and the group's total (0: none).
    std::int64_t GetCoolTimeRemain(std::uint16_t group) const;
    std::int64_t GetCoolTimeTotal(std::uint16_t group) const;

    int m_iSecondSteps = 0;

private:
    struct Entry {
        std::int64_t total = 0;
        std::int64_t remain = 0;
        std::int64_t serverTime = 0;
    };
    std::map<std::uint16_t, Entry> m_Entries;
};
