/*
 * Gives the field sequence of the friend, block, recruit, recommendation and search records, used
 * by the Wire templates in both directions. Similar rows differ in order and count widths differ
 * between lists, so one layout can't be copied from another. A change here must match the peer's
 * byte order exactly.
 */
#pragma once
// Wire layouts of the friend records, in wire order.
#include "Network/Records/FriendRecords.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STFriendInfo,
          WStr<20>(&R::name), Field(&R::characterId), Field(&R::level), Field(&R::characterClass),
          Field(&R::photoSelector), Field(&R::photoId), Field(&R::rankingPoints), Field(&R::state),
          Field(&R::iconByte), WStr<30>(&R::greeting), Field(&R::channel), Field(&R::locationCode),
          Field(&R::value64), Field(&R::online), Field(&R::secondValue64), Field(&R::expiryTime));
// The only 32-bit count here; the block, recruit and recommendation lists use a signed byte and
// the search results an int16.
QM_RECORD(STFriendList, List<std::int32_t>(&R::friends));
QM_RECORD(STBlockInfo, Field(&R::characterId), WStr<20>(&R::name), Field(&R::valueByte));
QM_RECORD(STBlockList, List<std::int8_t>(&R::blocks));
QM_RECORD(STFriendInvite, WStr<20>(&R::inviterName));
QM_RECORD(STFriendInviteAccept, Field(&R::values), WStr<20>(&R::name), Field(&R::valueByte));
// Unlike STFriendInfo, this row has no state byte, and online comes before value64 instead of
// after it.
QM_RECORD(STFriendRecruitInfo,
          WStr<20>(&R::name), Field(&R::characterId), Field(&R::level), Field(&R::characterClass),
          Field(&R::photoSelector), Field(&R::photoId), Field(&R::rankingPoints), Field(&R::iconByte),
          WStr<30>(&R::greeting), Field(&R::channel), Field(&R::locationCode), Field(&R::online),
          Field(&R::value64), Field(&R::time));
QM_RECORD(STFriendRecruitList, List<std::int8_t>(&R::rows));
QM_RECORD(STFriendRecruitListRequest, Field(&R::value), Field(&R::bytes));
// locationCode and channel take three bytes in either order, so swapping them would leave the row
// size unchanged and a size check would not notice; both values would simply decode wrongly.
QM_RECORD(STFriendRecommendInfo,
          WStr<20>(&R::name), Field(&R::characterId), Field(&R::level), Field(&R::characterClass),
          Field(&R::photoSelector), Field(&R::photoId), Field(&R::rankingPoints), Field(&R::locationCode),
          Field(&R::channel), Field(&R::online));
QM_RECORD(STFriendRecommendList, Field(&R::value), List<std::int8_t>(&R::rows));
QM_RECORD(STFriendFindResult,
          Field(&R::characterId), WStr<20>(&R::name), Field(&R::bytes), Field(&R::value16), Field(&R::lastByte));
QM_RECORD(STFriendFindList, List<std::int16_t>(&R::results), Field(&R::trailer));
QM_RECORD(STFriendCard, Field(&R::characterId), Field(&R::character), Field(&R::values));
