#pragma once
// Item-use records by use kind: how often items of a kind were used in the
// current period, with two values the server keeps along; and the hours
// until the daily reset at 09:00 local time of the server clock.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// One use record as the server keeps it (16 bytes).
struct STItemUseCountRecord {
    std::uint32_t useKind = 0;
    std::uint8_t useCount = 0;
    std::uint8_t padding[3] = {0, 0, 0};
    std::uint32_t value1 = 0;
    std::uint32_t value2 = 0;

    bool operator==(const STItemUseCountRecord&) const = default;
};
static_assert(sizeof(STItemUseCountRecord) == 16);

class CGameItemUseInfoManager {
public:
    static constexpr std::size_t kResetTextUnits = 128;

    static CGameItemUseInfoManager& GetInstance() {
        static CGameItemUseInfoManager instance;
        return instance;
    }
    void Clear() { m_Infos.clear(); }
    // Copies the record under its use kind, or overwrites the stored one's
    // count and values; nothing for null.
    void SetUseInfo(const STItemUseCountRecord* record);
    const STItemUseCountRecord* FindUseInfo(std::uint32_t useKind) const;
    std::size_t GetCount() const { return m_Infos.size(); }

    // Whole hours until the next 09:00 local time; 0 while the server clock
    // is unknown.
    static std::int64_t GetHoursUntilReset();
    // Writes the reset text (the hours into text 49603, or "1" into 49602
    // when no whole hour is left) into the buffer, cut to its capacity and
    // terminated; false and nothing written while the clock is unknown, for a
    // null buffer or no room.
    static bool FormatResetTimeText(wchar_t* buffer, std::size_t capacity = kResetTextUnits);
    // The reset text of a number of hours: 49603 with the hours above 0,
    // else 49602 with "1".
    static std::wstring ResetTextOfHours(std::int64_t hours);

private:
    std::map<std::uint32_t, STItemUseCountRecord> m_Infos;
};
