#pragma once
// Wire layouts of the event records, in wire order.
#include "Network/Records/EventRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STWorldEventReward, Field(&R::rewardId), Field(&R::rewardKind), Field(&R::rewardState));
QM_RECORD(STWorldEventInfo,
          Field(&R::worldEventId), Field(&R::worldAmount), Field(&R::myAmount), Field(&R::eventByte),
          List<std::int16_t>(&R::rewards));
QM_RECORD(STWorldEventRewardInfo, Field(&R::worldEventId), Field(&R::rewardKind), Field(&R::rewardId));
QM_RECORD(STAttendanceInfo,
          Field(&R::attendanceId), Field(&R::dayValues), Field(&R::checkedDays), Field(&R::attendByte),
          Field(&R::attendValue));
QM_RECORD(STAttendanceContinueInfo,
          Field(&R::continueState), Field(&R::continueTime), Field(&R::continueByte), Field(&R::continueValue));
QM_RECORD(STAttendancePlayTimeInfo,
          Field(&R::playTimeStage), Field(&R::playTimeA), Field(&R::playTimeB), Field(&R::playTimeByte),
          Field(&R::playTimeValue));
QM_RECORD(STAttendanceLoad, Field(&R::attendance), Field(&R::continueInfo), Field(&R::playTime));
QM_RECORD(STCouponResult, Field(&R::result), Field(&R::textId));
QM_RECORD(STNetCafeMission,
          Field(&R::missionId), Field(&R::missionValueA), Field(&R::missionValueB), Field(&R::missionValueC),
          Field(&R::missionValueD));
QM_RECORD(STNetCafeMissionInfo, Field(&R::value), List<std::int16_t>(&R::missions));
QM_RECORD(STBattlePassMission,
          Field(&R::missionId), Field(&R::missionByteA), Field(&R::missionValueA), Field(&R::missionValueB),
          Field(&R::missionCount), Field(&R::missionByteB), Field(&R::missionValueC), Field(&R::missionValueD),
          Field(&R::missionByteC));
QM_RECORD(STBattlePassInfo,
          Field(&R::passId), Field(&R::passByte), Field(&R::passTimeA), Field(&R::passTimeB), Field(&R::passExp),
          Field(&R::passUpgraded), List<std::int16_t>(&R::missions));
QM_RECORD(STBattlePassRewardHead,
          Field(&R::accountValue), Field(&R::characterId), Field(&R::rewardLevel), Field(&R::rewardByteA),
          Field(&R::rewardByteB), Field(&R::rewardTail));
QM_RECORD(STPassRewardItem, Field(&R::rewardItemId), Field(&R::rewardItemValue), Field(&R::rewardItemCount));
QM_RECORD(STBattlePassRewardResult,
          Field(&R::result), Field(&R::head), List<std::int16_t>(&R::firstItems),
          List<std::int16_t>(&R::secondItems));
QM_RECORD(STEventLuaValue, NStr<STEventLuaValue::kMaxTextBytes>(&R::text));
QM_RECORD(STEventLuaValues, List<std::int8_t>(&R::values));
