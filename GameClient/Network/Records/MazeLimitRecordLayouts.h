/*
 * Fixes the byte order in which the codec reads and writes each maze limit record, so moving a
 * field here changes the wire form even when the struct stays as it is.
 */
#pragma once
// Wire layouts of the maze entry and reward limit bodies, in wire order.
#include "Network/Records/MazeLimitRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STMazeLimitEntry, Field(&R::key), Field(&R::first), Field(&R::second));
QM_RECORD(STMazeLimitCount, Field(&R::value), Field(&R::valueByte), List<std::int8_t>(&R::entries));
QM_RECORD(STMazeLimitGroup,
          Field(&R::groupKey), Field(&R::bytes), Field(&R::value64), Field(&R::lastByte),
          List<std::int16_t>(&R::entries));
// The map key travels ahead of each group, whose own layout then starts with groupKey as a
// separate value.
QM_RECORD(STMazeLimitGroupList, Field(&R::values), Field(&R::valueByte), MapFirst<std::int16_t>(&R::groups));
// 8 + 1 + 8 and a 2-byte count make 19 bytes before the first key; two keys bring it to 23.
QM_RECORD(STMazeLimitGroupReset,
          Field(&R::values), Field(&R::valueByte), Field(&R::value64), List<std::int16_t>(&R::groupKeys));
QM_RECORD(STMazeRewardLimit,
          Field(&R::values), Field(&R::valueByte), Field(&R::first), Field(&R::second), Field(&R::value64));
QM_RECORD(STMazeRewardLimitList, List<std::int16_t>(&R::limits));
QM_RECORD(STMazeRewardLimitDecrease, Field(&R::values), Field(&R::values16));
