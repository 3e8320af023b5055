/*
 * Describes the wire order of weekly missions, nested as week, group and mission, and of the
 * reward answers, whose lists also carry int16 counts.
 */
#pragma once
// Wire layouts of the weekly mission records, in wire order.
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WeeklyMissionRecords.h"

QM_RECORD(STWeeklyMission, Field(&R::missionId), Field(&R::missionProgress), Field(&R::missionState), Field(&R::missionValue));
QM_RECORD(STWeeklyMissionGroup, Field(&R::groupValue), List<std::int16_t>(&R::missions));
// Groups arrive as keyed entries. A repeated key does not replace the stored group, yet its bytes
// still have to be read to reach what follows.
QM_RECORD(STWeeklyMissionWeek,
          Field(&R::week), Field(&R::weekByteA), Field(&R::weekByteB), Field(&R::weekValueA), Field(&R::weekValueB),
          MapFirst<std::int16_t>(&R::groups));
QM_RECORD(STWeeklyMissionReward,
          Field(&R::week), Field(&R::groupKey), Field(&R::missionId), Field(&R::result),
          List<std::int16_t>(&R::rewards));
QM_RECORD(STWeeklyMissionWeekReward, Field(&R::week), Field(&R::result), List<std::int16_t>(&R::rewards));
