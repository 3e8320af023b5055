#pragma once
// The fields of a tb_Daily_Mission row the windows read, by role.
#include <array>
#include <cstdint>

#include "Table/Rows/TB_DAILY_MISSION.h"

namespace DailyMissionColumns {

// 1 daily, 2 district, 3 event.
inline std::uint8_t Kind(const TB_DAILY_MISSION& r) { return r.f2; }
inline std::uint32_t ScriptId(const TB_DAILY_MISSION& r) { return r.f3; }
inline std::uint8_t TargetCount(const TB_DAILY_MISSION& r) { return r.f15; }
// The three reward items (18 to 20) with their counts (22 to 24), and the
// event-pass points (27; 0 none).
inline std::array<std::uint32_t, 3> RewardItems(const TB_DAILY_MISSION& r) { return {r.f18, r.f19, r.f20}; }
inline std::array<std::uint8_t, 3> RewardCounts(const TB_DAILY_MISSION& r) { return {r.f22, r.f23, r.f24}; }
inline std::uint32_t EventPassPoints(const TB_DAILY_MISSION& r) { return r.f27; }

}  // namespace DailyMissionColumns
