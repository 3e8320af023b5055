/*
 * Ties the members of each party record to their place in the byte stream, so one field list
 * serves both reading and writing; a reordered, added or dropped field shifts whatever follows it.
 */
#pragma once
// Wire layouts of the party, force and party-recruit records, in wire order.
#include "Network/Records/PartyRecords.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/RecordCodec.h"

// The struct declares nameB before nameA, so this list, not the declaration order, settles the
// order on the wire.
QM_RECORD(STPartyInviteInfo,
          WStr<20>(&R::nameA), WStr<20>(&R::nameB), Field(&R::inviterId), Field(&R::secondId), Field(&R::value),
          Field(&R::resultTextId));
QM_RECORD(STPartyCancelInfo, Field(&R::characterId), Field(&R::secondId), WStr<20>(&R::name), Field(&R::textId));
// The four slots carry no count, so changing kSlots moves lastValue.
QM_RECORD(STPartyMatchingEnterInfo, Field(&R::firstValue), Field(&R::members), Field(&R::lastValue));
QM_RECORD(STPartyRecruitInfo,
          Field(&R::groupId), WStr<20>(&R::title), Field(&R::minLevel), Field(&R::maxLevel), Field(&R::valueByte),
          WStr<20>(&R::leaderName), Field(&R::memberCount), Field(&R::value), Field(&R::portalId),
          Field(&R::recruitId), Field(&R::lastValue), Field(&R::groupKind));
QM_RECORD(STPartyRecruitAddAnswer, Field(&R::result), Field(&R::waitSeconds), Field(&R::recruit));
// An empty board is three bytes: a zero int16 count, then the flag.
QM_RECORD(STPartyRecruitList, List<std::int16_t>(&R::entries), Field(&R::flag));
QM_RECORD(STPartyRecruitApplyNotice, Field(&R::applicant), Field(&R::value));
// Without members the body is 21 bytes: 4 + 12 + 1 + the 4-byte count.
QM_RECORD(STPartyRecruitApplyInfo,
          Field(&R::result), Field(&R::values), Field(&R::valueByte), List<std::int32_t>(&R::members));
QM_RECORD(STPartyRecruitApplicant, Field(&R::applicant), Field(&R::value));
QM_RECORD(STPartyRecruitApplyList, Field(&R::applicants));
QM_RECORD(STPartyRecruitApplyUpdate, Field(&R::first), Field(&R::value16), Field(&R::second));
