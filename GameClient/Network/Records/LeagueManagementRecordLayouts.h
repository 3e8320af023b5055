/*
 * Lists the wire fields of the league management records once, so that Wire::WriteRecord and
 * Wire::ReadRecord work from the same description. The order of the arguments decides the order of
 * the bytes, not the order of the struct members, so moving an entry changes the protocol. Numbers
 * are packed without padding, and the number in WStr is the most units that text may hold. Records
 * used inside lists have their own layout, which the list entries follow.
 */
#pragma once
// Wire layouts of the league management records, in wire order.
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/LeagueManagementRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STLeagueInvite, WStr<9>(&R::leagueName), WStr<20>(&R::firstName), WStr<20>(&R::secondName), Field(&R::values));
QM_RECORD(STLeagueInviteAccept, Field(&R::values), WStr<20>(&R::name), Field(&R::moreValues));
QM_RECORD(STLeagueInviteReject, WStr<20>(&R::name), Field(&R::values));
QM_RECORD(STLeagueNotice, Field(&R::value), WStr<800>(&R::notice), Field(&R::value64), Field(&R::lastValue));
// Same field sequence as STLeagueNotice, but the text has room for 801 units instead of 800, so
// the two layouts are not interchangeable.
QM_RECORD(STLeagueNoticeRequest, Field(&R::leagueId), WStr<801>(&R::notice), Field(&R::value64), Field(&R::lastValue));
QM_RECORD(STLeagueBoardRequest, Field(&R::postId), Field(&R::leagueId), WStr<20>(&R::writerName), WStr<62>(&R::text),
          Field(&R::value64), Field(&R::value));
// Mirrors STLeaguePositionNames with 11 units per name instead of 10. The unused text still has
// its place at the end of the body.
QM_RECORD(STLeaguePositionNameRequest, Field(&R::position), WStr<11>(&R::name), Field(&R::value), WStr<11>(&R::unused));
QM_RECORD(STLeagueRecruitRequest, Field(&R::leagueId), WStr<53>(&R::recruitNotice), Field(&R::value64),
          Field(&R::lastValue));
// Pairs puts bits and value of grade i side by side: bits at byte 8 * i, value at 8 * i + 4. The
// nine grades fill 72 bytes, so the single value starts at byte 72.
QM_RECORD(STLeagueAuthTable, Pairs(&R::authorityBits, &R::authorityValues), Field(&R::value));
QM_RECORD(STLeaguePositionNames,
          Field(&R::firstValue), WStr<10>(&R::firstName), Field(&R::secondValue), WStr<10>(&R::secondName));
QM_RECORD(STLeagueRecruitNotice,
          Field(&R::value), WStr<50>(&R::recruitNotice), Field(&R::value64), Field(&R::lastValue));
QM_RECORD(STLeagueCardChange, Field(&R::firstValue), Field(&R::leagueMark), Field(&R::value16), Field(&R::fourthValue));
QM_RECORD(STLeagueCreateRequest, WStr<9>(&R::leagueName), Field(&R::value), Field(&R::zeros));
// Both names are part of the body whichever kind of search is chosen.
QM_RECORD(STLeagueSearchRequest, Field(&R::searchKind), WStr<9>(&R::leagueName), WStr<20>(&R::characterName));
QM_RECORD(STLeagueApplicantAccept,
          Field(&R::characterId), WStr<21>(&R::name), Field(&R::value), Field(&R::value64), Field(&R::lastValue));
QM_RECORD(STLeagueInventoryRequest, Field(&R::values), Field(&R::values16));
QM_RECORD(STLeagueNameChange, Field(&R::value), Field(&R::valueByte), Field(&R::value16), WStr<9>(&R::leagueName));
QM_RECORD(STLeagueRaidOpenRequest, Field(&R::value), Field(&R::value16), Field(&R::lastValue));
QM_RECORD(STLeagueDelegate, Field(&R::value), WStr<20>(&R::firstName), WStr<20>(&R::secondName), Field(&R::lastValue));
QM_RECORD(STLeagueSkillLearn, Field(&R::values), Field(&R::bytes), Field(&R::value64), Field(&R::lastValue));
QM_RECORD(STLeagueLevelUp, Field(&R::values));
// 29 bytes precede the slots, so slot i has its byte at 29 + 5 * i and its value right behind it.
// Slot 7 starts at byte 64.
QM_RECORD(STLeagueSkillReset,
          Field(&R::values), Field(&R::valueByte), Field(&R::values64), Pairs(&R::slotBytes, &R::slotValues));
QM_RECORD(STLeagueNameResult, Field(&R::value), WStr<9>(&R::leagueName), Field(&R::lastValue));
QM_RECORD(STLeagueRaidOpen, Field(&R::values), Field(&R::value16), Field(&R::values64));
QM_RECORD(STLeagueInventoryInfo, List<std::int32_t>(&R::items), List<std::uint16_t>(&R::brooches),
          List<std::uint16_t>(&R::sockets), List<std::int32_t>(&R::packages));
// Sockets come before brooches here, while STLeagueInventoryInfo has the brooches first. Both
// lists have 16-bit counts, so a mix-up would not show in the count width.
QM_RECORD(STLeagueInventoryMoveCast,
          Field(&R::values), Field(&R::values16), Field(&R::valueByte), Field(&R::item),
          List<std::uint16_t>(&R::sockets), List<std::uint16_t>(&R::brooches), List<std::int32_t>(&R::packages));
QM_RECORD(STLeagueListEntry,
          Field(&R::leagueId), Field(&R::memberCount), Field(&R::leagueLevel), Field(&R::leagueMark),
          WStr<9>(&R::leagueName), WStr<20>(&R::masterName), WStr<20>(&R::secondName), WStr<50>(&R::recruitNotice));
// The signed count byte limits both lists to 127 entries. An entry of the second list is a bare
// 32-bit league id.
QM_RECORD(STLeagueList, List<std::int8_t>(&R::leagues), List<std::int8_t>(&R::appliedLeagues));
QM_RECORD(STLeagueRaidRank,
          Field(&R::id), Field(&R::ranking), Field(&R::leagueMark), Field(&R::score), WStr<9>(&R::leagueName),
          WStr<20>(&R::masterName));
QM_RECORD(STLeagueRaidRanking, Field(&R::values), Field(&R::value64), List<std::int16_t>(&R::ranks));
