/*
 * Gives the ranking, reward and party records their wire order, which readers and writers both
 * follow. STPartyMemberInfo is nested in the party, update and force matching records, so a change
 * to its fields alters all of those messages.
 */
#pragma once
// Wire layouts of the ranking and party member records, in wire order.
#include "Network/Records/RankingRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STRankingEntry,
          Field(&R::entryValueA), Field(&R::entryValueB), Field(&R::rankingType), Field(&R::rank),
          Field(&R::entryValueC), Field(&R::characterClass), Field(&R::entryByteA), Field(&R::record),
          Field(&R::point), Field(&R::entryByteB), Field(&R::photoItemId), Field(&R::entryValueD),
          WStr<20>(&R::nickName), WStr<9>(&R::leagueName), Field(&R::entryValueE));
// myEntry is on the wire even when hasMyEntry is 0, and that flag arrives only after the whole
// list.
QM_RECORD(STRankingList,
          Field(&R::rankingType), Field(&R::rankingScope), Field(&R::listValue), Field(&R::myEntry),
          List<std::int16_t>(&R::entries), Field(&R::hasMyEntry));
QM_RECORD(STRankingListRequest,
          Field(&R::zero), Field(&R::characterId), Field(&R::rankingType), Field(&R::listPage),
          Field(&R::characterValue));
QM_RECORD(STRankingRewardRequest,
          Field(&R::zero), Field(&R::characterId), Field(&R::rankingType), Field(&R::rewardValue));
QM_RECORD(STRankingRewardResult,
          Field(&R::rewardValueA), Field(&R::rewardKind), Field(&R::rewardValueB), Field(&R::rewardValueC),
          Field(&R::rewardValueD));
// The name has a varying length, so this record has a smallest size but no fixed one.
QM_RECORD(STPartyMemberInfo,
          Field(&R::characterId), WStr<20>(&R::name), Field(&R::byLevel), Field(&R::byClass),
          Field(&R::photoVariant), Field(&R::photoItemId), Field(&R::rankingPoint), Field(&R::mazeKey),
          Field(&R::memberChannel), Field(&R::maxHp), Field(&R::hp), Field(&R::bLogin), Field(&R::location));
// The count is a signed byte: 200 on the wire reads as -56 and means no members.
QM_RECORD(STPartyInfo,
          Field(&R::partyValueA), Field(&R::partyValueB), Field(&R::partyValue64), Field(&R::partyByteA),
          Field(&R::partyByteB), List<std::int8_t>(&R::members));
QM_RECORD(STPartyMemberUpdate, Field(&R::value), Field(&R::member));
// No count is sent; unused slots still take at least 42 bytes each, so the smallest message is 4 +
// 8 x 42 + 4 = 344 bytes.
QM_RECORD(STForceMatchingEnter, Field(&R::firstValue), Field(&R::members), Field(&R::lastValue));
