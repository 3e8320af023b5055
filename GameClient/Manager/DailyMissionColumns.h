#pragma once
// The fields of a tb_Daily_Mission row the windows read, by role.
#include <array>
#include <cstdint>

#include "Table/Rows/TB_DAILY_MISSION.h"

namespace DailyMissionColumns {

// 1 daily, 2 district, 3 event.
inline std::uint8_t Kind(const TB_DAILY_MISSION& r) { return r.kind; }
inline std::uint32_t ScriptId(const TB_DAILY_MISSION& r) { return r.scriptId; }
inline std::uint8_t TargetCount(const TB_DAILY_MISSION& r) { return r.targetCount; }
// The three reward items (18 to 20) with their counts (22 to 24), and the
// event-pass points (27; 0 none).
inline std::array<std::uint32_t, 3> RewardItems(const TB_DAILY_MISSION& r) { return {r.rewardItems[0], r.rewardItems[1], r.rewardItems[2]}; }
inline std::array<std::uint8_t, 3> RewardCounts(const TB_DAILY_MISSION& r) { return {r.rewardCounts[0], r.rewardCounts[1], r.rewardCounts[2]}; }
inline std::uint32_t EventPassPoints(const TB_DAILY_MISSION& r) { return r.eventPassPoints; }

}  // namespace DailyMissionColumns
