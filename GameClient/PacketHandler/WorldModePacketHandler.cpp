// The play scene's handlers of the world mode group (main 48): the mode info,
// the mode result and the day's schedule go to the world-mode manager. A body
// that fails to read changes nothing (the record reader logs it).
//
// Which wire value is which of the manager's fields: the fields the manager
// uses come in wire order, the unused ones in between are skipped. The
// mode info's countdown end is the second of its two leading 64-bit values.
#include <cstdint>
#include <vector>

#include "Network/Records/ContentRecordLayouts.h"
#include "Network/XPacket.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/PlayScene.h"

namespace {

WorldModeInfo ToWorldModeInfo(const STWorldModeInfo& record) {
    WorldModeInfo info;
    info.modeId = static_cast<std::uint8_t>(record.value);
    info.state = record.valueByte;
    info.noticeArgument = record.name;
    info.entryId = static_cast<std::int32_t>(record.secondValue);
    info.entryStart = record.times[0];
    info.entryEnd = record.times[1];
    info.countdownEnd = record.values64[1];
    return info;
}

WorldModeResult ToWorldModeResult(const STWorldModeUpdate& record) {
    WorldModeResult result;
    result.modeId = static_cast<std::uint8_t>(record.value);
    result.noticeArgument = record.name;
    result.show = record.valueByte;
    result.entryId = static_cast<std::int32_t>(record.values[0]);
    result.closingValue = static_cast<std::int32_t>(record.values[1]);
    return result;
}

District6ScheduleEntry ToScheduleEntry(const STWorldModeEntry& record) {
    District6ScheduleEntry entry;
    entry.startTime = record.first64;
    entry.state = static_cast<std::int32_t>(record.values[0]);
    entry.dateId = static_cast<std::uint16_t>(record.values[1]);
    entry.id = static_cast<std::int32_t>(record.moreValues[0]);
    entry.value = static_cast<std::int32_t>(record.moreValues[1]);
    entry.windowStart = record.times[0];
    entry.windowEnd = record.times[1];
    return entry;
}

}  // namespace

void PlayScene::receive_WorldModeInfo(XPacket& packet) {
    STWorldModeInfo record;
    if (!Wire::ReadRecord(packet, record)) return;
    CWorldModeManager::GetInstance().SetModeInfo(ToWorldModeInfo(record));
}

void PlayScene::receive_WorldModeResult(XPacket& packet) {
    STWorldModeUpdate record;
    if (!Wire::ReadRecord(packet, record)) return;
    CWorldModeManager::GetInstance().SetModeResult(ToWorldModeResult(record));
}

void PlayScene::receive_WorldModeSchedule(XPacket& packet) {
    STWorldModeEntryList list;
    if (!Wire::ReadRecord(packet, list)) return;
    std::vector<District6ScheduleEntry> entries;
    entries.reserve(list.entries.size());
    for (const STWorldModeEntry& record : list.entries) entries.push_back(ToScheduleEntry(record));
    CWorldModeManager::GetInstance().SetSchedule(entries);
}
