/*
 * Sets the wire order of the maze result and event bodies, which need not match the order in the
 * structs. The offer and bonus item are laid out ahead of the reward that embeds them.
 */
#pragma once
// Wire layouts of the maze result and maze event bodies, in wire order.
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MazeResultRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STMazeRewardOffer,
          Field(&R::costItemId), Field(&R::costCount), Field(&R::alignment), Field(&R::rewardItemId),
          Field(&R::rewardCount), Field(&R::flag));
QM_RECORD(STMazeBonusItem, Field(&R::itemId), Field(&R::count), Field(&R::flag));
// 17 bytes through scoreC, 28 of points, 7 for item X, 15 for offerA, 8 through hiddenQuestKind,
// 15 for offerB and 7 * 7 of bonus items make 139.
QM_RECORD(STMazeReward,
          Field(&R::grade), Field(&R::scoreA), Field(&R::scoreB), Field(&R::clearTime), Field(&R::scoreC),
          Field(&R::points), Field(&R::itemXId), Field(&R::itemXCount), Field(&R::itemXFlag), Field(&R::offerA),
          Field(&R::hiddenQuestItemId), Field(&R::extraValue), Field(&R::extraByte), Field(&R::hiddenQuestKind),
          Field(&R::offerB), Field(&R::bonusItems));
QM_RECORD(STMazeRankRow, Field(&R::kind), Field(&R::grade), Field(&R::objectId), WStr<20>(&R::name),
          Field(&R::score));
QM_RECORD(STMazeRankEntry, List<std::int8_t>(&R::members));
// 6 bytes with no values, 12 with three.
QM_RECORD(STMazePartyConfirm, Field(&R::value), Field(&R::valueByte), List<std::int8_t>(&R::values));
QM_RECORD(STMazeExit, Field(&R::first), Field(&R::value64), Field(&R::values));
QM_RECORD(STMazePlayEvent, Field(&R::value), NStr<STMazePlayEvent::kMaxTextBytes>(&R::text));
// firstCount goes ahead of second here, though the struct declares it after; following the
// struct's order would misread both.
QM_RECORD(STInfiniteTowerReward,
          Field(&R::first), Field(&R::firstCount), Field(&R::second), Field(&R::third), Field(&R::secondCount),
          Field(&R::fourth));
