/*
 * Keeps one use record per use kind in an ordered map, and turns the server clock into the hours
 * left until 09:00 and the text that shows them. SetUseInfo fills the map and FindUseInfo reads
 * it; the time functions are static and don't touch it. FormatResetTimeText chains
 * GetHoursUntilReset and ResetTextOfHours and copies the result into the caller's buffer.
 */
#include "Manager/CGameItemUseInfoManager.h"

#include <ctime>

#include "System/CGameServerTimeManager.h"
#include "UI/Framework/UIText.h"

void CGameItemUseInfoManager::SetUseInfo(const STItemUseCountRecord* record) {
    if (!record) return;
    const auto found = m_Infos.find(record->useKind);
    if (found == m_Infos.end()) {
        m_Infos.emplace(record->useKind, *record);
        return;
    }
    found->second.useCount = record->useCount;
    found->second.value1 = record->value1;
    found->second.value2 = record->value2;
}

// The pointer leads into the map: a later SetUseInfo of the same kind changes the record behind
// it, and Clear ends its life.
const STItemUseCountRecord* CGameItemUseInfoManager::FindUseInfo(std::uint32_t useKind) const {
    const auto found = m_Infos.find(useKind);
    return found == m_Infos.end() ? nullptr : &found->second;
}

std::int64_t CGameItemUseInfoManager::GetHoursUntilReset() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    if (!clock.IsValid()) return 0;
    const std::int64_t now = clock.GetServerTime();
    const auto seconds = static_cast<std::time_t>(now);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    // The next 09:00 on the calendar (today's before nine, else tomorrow's),
    // so a day with a daylight-saving change counts its real hours.
    const bool beforeReset = local.tm_hour <= 8;
    // At 07:20 the count from 07:00 gives 2 hours, where a count from now would give 1.
    const std::int64_t hourStart = now - (local.tm_min * 60 + local.tm_sec);
    std::tm reset = local;
    // mktime carries a day past the month's end over, so the 31st plus one becomes the 1st.
    if (!beforeReset) reset.tm_mday += 1;
    reset.tm_hour = 9;
    reset.tm_min = 0;
    reset.tm_sec = 0;
    reset.tm_isdst = -1;  // the zone's rule decides
    const std::time_t next = std::mktime(&reset);
    if (next == static_cast<std::time_t>(-1)) return 0;
    // Before nine the hour under way counts whole; after it, whole hours left.
    return (static_cast<std::int64_t>(next) - (beforeReset ? hourStart : now)) / 3600;
}

bool CGameItemUseInfoManager::FormatResetTimeText(wchar_t* buffer, std::size_t capacity) {
    // Without the clock check an unknown time, for which GetHoursUntilReset gives 0, would be
    // shown as text 49602.
    if (!buffer || capacity == 0 || !CGameServerTimeManager::GetInstance().IsValid()) return false;
    const std::wstring text = ResetTextOfHours(GetHoursUntilReset());
    // One unit stays free for the terminator: 128 units of text in a buffer of 128 are cut to 127.
    const std::size_t units = text.size() < capacity ? text.size() : capacity - 1;
    text.copy(buffer, units);
    buffer[units] = L'\0';
    return true;
}

std::wstring CGameItemUseInfoManager::ResetTextOfHours(std::int64_t hours) {
    return hours > 0 ? FormatUITextW(49603, {std::to_wstring(hours).c_str()}) : FormatUITextW(49602, {L"1"});
}
