/*
 * Lists the wire fields of the matching, battle operation, roguelike and battle room messages. The
 * match entries, quick slots and id-value lists they nest take their layouts from the state, skill
 * and mode headers, so a change there changes these bodies too. One layout serves both reading and
 * writing, as with the friendly-match challenge.
 */
#pragma once
// Wire layouts of the mode group's message bodies, in wire order.
#include "Network/Records/ModeBodyRecords.h"
#include "Network/Records/ModeRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"

QM_RECORD(STMatchingEnterRequest, Field(&R::values16));
QM_RECORD(STPvpMatchingEnterRequest, Field(&R::values16), Field(&R::valueByte));
// The count is unsigned here, unlike the int16 counts of the other lists. Three ids take 4 + 2 +
// 12 = 18 bytes.
QM_RECORD(STPvpSkillExcludeRequest, Field(&R::value), List<std::uint16_t>(&R::skillIds));
QM_RECORD(STFriendlyMatchInfo,
          Field(&R::firstId), Field(&R::secondId), Field(&R::values16), Field(&R::valueByte), Field(&R::values));
QM_RECORD(STMatchMemberInfo,
          Field(&R::id), Field(&R::value), Field(&R::value16), Field(&R::bytes), Field(&R::values),
          Field(&R::value64), WStr<20>(&R::name), Field(&R::lastValues));
QM_RECORD(STMatchResult, Field(&R::values), Field(&R::value16), List<std::int16_t>(&R::members));
QM_RECORD(STMatchTimeWindow, Field(&R::startTime), Field(&R::endTime));
QM_RECORD(STMatchStateInfo, Field(&R::value), Field(&R::windows));
QM_RECORD(STPvpMatchList, Field(&R::values), Field(&R::value16), List<std::int16_t>(&R::entries));
QM_RECORD(STBattleOperationEntry,
          Field(&R::value), Field(&R::characterId), WStr<20>(&R::name), Field(&R::team), Field(&R::points),
          Field(&R::value16), Field(&R::valueByte));
QM_RECORD(STBattleOperationInfo, Field(&R::values), List<std::int16_t>(&R::entries));
QM_RECORD(STBattleOperationRank,
          Field(&R::id), Field(&R::rank), WStr<20>(&R::name), Field(&R::points), Field(&R::rewardItem),
          Field(&R::rewardCount), Field(&R::rankByte), Field(&R::left), Field(&R::level), Field(&R::characterClass),
          Field(&R::lastValues));
// The trailer follows the last rank, so its position depends on the count; with no ranks it is the
// third byte.
QM_RECORD(STBattleOperationRankList, List<std::int16_t>(&R::ranks), Field(&R::trailer));
QM_RECORD(STRoguelikeValue, Field(&R::values));
QM_RECORD(STRoguelikeValueList, List<std::int16_t>(&R::entries));
QM_RECORD(STRoguelikeShopEntry, Field(&R::values));
QM_RECORD(STRoguelikeShopInfo, Field(&R::value), MapFirst<std::int16_t>(&R::entries));
// The whole shop record comes first, with its own count and entries, and then a second count for
// the values.
QM_RECORD(STRoguelikeShopState, Field(&R::shop), List<std::int16_t>(&R::values));
QM_RECORD(STBattleRoomEntry, Field(&R::value), List<std::int8_t>(&R::quickSlots), Field(&R::idValues));
// Group B starts where group A ends, so a miscounted group A spoils group B as well.
QM_RECORD(STBattleRoomInfo,
          Field(&R::value16), Field(&R::bytes), Field(&R::value), Field(&R::moreBytes),
          MapFirst<std::int16_t>(&R::groupA), MapFirst<std::int16_t>(&R::groupB));
QM_RECORD(STBattleRoomResult, Field(&R::bytes), Field(&R::value64), Field(&R::values));
