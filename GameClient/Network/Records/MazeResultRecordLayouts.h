#pragma once
// Wire layouts of the maze result and maze event bodies, in wire order.
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MazeResultRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STMazeRewardPair,
          Field(&R::first), Field(&R::firstCount), Field(&R::alignment), Field(&R::second), Field(&R::secondCount),
          Field(&R::kind));
QM_RECORD(STMazeResult,
          Field(&R::resultByte), Field(&R::times), Field(&R::values), Field(&R::value16), Field(&R::valueByte),
          Field(&R::firstPair), Field(&R::value), Field(&R::secondValue16), Field(&R::bytes), Field(&R::secondPair),
          Field(&R::rewards));
QM_RECORD(STMazeMemberResult, Field(&R::bytes), Field(&R::value), WStr<20>(&R::name), Field(&R::lastValue));
QM_RECORD(STMazeMemberResultList, List<std::int8_t>(&R::members));
QM_RECORD(STMazePartyConfirm, Field(&R::value), Field(&R::valueByte), List<std::int8_t>(&R::values));
QM_RECORD(STMazeExit, Field(&R::first), Field(&R::value64), Field(&R::values));
QM_RECORD(STMazePlayEvent, Field(&R::value), NStr<STMazePlayEvent::kMaxTextBytes>(&R::text));
QM_RECORD(STInfiniteTowerReward,
          Field(&R::first), Field(&R::firstCount), Field(&R::second), Field(&R::third), Field(&R::secondCount),
          Field(&R::fourth));
