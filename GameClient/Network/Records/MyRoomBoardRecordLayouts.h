/*
 * Describes how the favourite, board and ranking bodies map to bytes, for the codec to walk in
 * either direction. Entries come first, then the lists and answers that nest them, so a change to
 * one entry reaches every body built on it.
 */
#pragma once
// Wire layouts of the personal-room favourite, board and ranking records, in wire order.
#include "Network/Records/MyRoomBoardRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STRoomFavoriteInfo, Field(&R::roomId), Field(&R::secondId), WStr<19>(&R::ownerName), Field(&R::favorite));
QM_RECORD(STRoomFavoriteList, List<std::int8_t>(&R::rooms));
// Each pair is a 32-bit value followed by its 64-bit partner, 12 bytes, so six pairs take 72.
QM_RECORD(STRoomBoardPost,
          Field(&R::values), Field(&R::valueByte), WStr<30>(&R::text), WStr<19>(&R::writerName), Field(&R::slots),
          Pairs(&R::pairValues, &R::pairValues64), Field(&R::value64), Field(&R::lastValue));
QM_RECORD(STRoomBoardList, Field(&R::value), List<std::int8_t>(&R::posts));
QM_RECORD(STRoomBoardWriteResult, Field(&R::post), Field(&R::values));
// The text limit here is 31 units, one more than a post's 30.
QM_RECORD(STRoomBoardWriteRequest,
          Field(&R::id), WStr<STRoomBoardWriteRequest::kMaxTextUnits>(&R::text), Field(&R::slots),
          Pairs(&R::pairValues, &R::pairValues64));
QM_RECORD(STRoomRankInfo, Field(&R::values), WStr<19>(&R::ownerName), Field(&R::valueByte));
QM_RECORD(STRoomRankList, List<std::int8_t>(&R::rows));
QM_RECORD(STRoomBoardListAnswer, Field(&R::list), Field(&R::ownPost));
QM_RECORD(STRoomRankAnswer, Field(&R::listA), Field(&R::listB), Field(&R::myA), Field(&R::myB));
QM_RECORD(STRoomWriteItems, List<std::int16_t>(&R::itemIds));
