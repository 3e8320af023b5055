#pragma once
// Item cool-downs by item cool-down group: the total the setter gave (the
// item table's milliseconds for cool-downs the client starts), the seconds
// left and the game server time (seconds) of the last update. The server
// clock's one-second step counts the entries down and drops the finished.
#include <cstdint>
#include <map>

class CItemCoolTimeManager {
public:
    struct Entry {
        std::int32_t group = 0;
        std::int64_t total = 0;
        std::int64_t remain = 0;  // seconds
        std::int64_t stamp = 0;   // server seconds of the last update; 0: clock unknown then
    };

    static CItemCoolTimeManager& GetInstance() {
        static CItemCoolTimeManager instance;
        return instance;
    }
    void Clear() { m_Entries.clear(); }
    void Reset() { Clear(); }

    // Stores the group's cool-down stamped with the current server time (0
    // while the clock is unknown); nothing unless both values are above 0,
    // so an existing entry stays as it is.
    void SetCoolTime(std::int32_t group, std::int64_t total, std::int64_t remain);
    // The server clock's step: counts every entry down by the seconds since
    // its stamp and removes the entries that ran out. An entry stamped while
    // the clock was unknown takes the first known time as its stamp.
    void UpdateByServerTime();
    // The seconds left (0: no entry) and the group's total (0: no entry).
    std::int64_t GetCoolTimeRemain(std::int32_t group) const;
    std::int64_t GetCoolTimeTotal(std::int32_t group) const;
    const Entry* FindCoolTime(std::int32_t group) const;
    void Remove(std::int32_t group) { m_Entries.erase(group); }
    std::size_t GetCount() const { return m_Entries.size(); }

    int m_iSecondSteps = 0;  // server clock steps seen (diagnostics)

private:
    std::map<std::int32_t, Entry> m_Entries;
};
