/*
 * Describes how the league information block, the member data and the update notices lie on the
 * wire, for use by the record codec. Small records are nested in larger ones: the full answer
 * holds the information block, four lists, the raid and the attendance state. A change to a nested
 * layout therefore moves every later byte of the records that contain it.
 */
#pragma once
// Wire layouts of the league information and member records, in wire order.
#include "Network/Records/LeagueRecords.h"
#include "Network/Records/RecordCodec.h"

// Packing puts the experience at byte 12 and the league name at byte 20. The mark and the notice
// come between the authority pairs and the position names, and noticeByte follows those names
// although the struct declares it before the notice.
QM_RECORD(STLeagueInfo,
          Field(&R::leagueId), Field(&R::value), Field(&R::valueByte), Field(&R::leagueLevel), Field(&R::memberCount),
          Field(&R::experience), WStr<9>(&R::leagueName), Field(&R::fund), Field(&R::values64), Field(&R::masterId),
          WStr<20>(&R::masterName), WStr<20>(&R::secondName), Pairs(&R::authorityBits, &R::authorityValues),
          Field(&R::leagueMark), WStr<800>(&R::notice), WStr<10>(&R::positionName1),
          WStr<10>(&R::positionName2), WStr<10>(&R::positionName3), Field(&R::noticeByte),
          WStr<50>(&R::recruitNotice), Field(&R::secondValue64), Field(&R::secondByte), Field(&R::skillLevels),
          Field(&R::lastValue), Field(&R::lastValue64));
// The 64-bit values start at byte 5, directly behind the position byte, which puts online at byte
// 29 and the name at byte 37. Struct offsets differ because of alignment.
QM_RECORD(LeagueMemberInfo,
          Field(&R::id), Field(&R::position), Field(&R::values64), Field(&R::online), Field(&R::zoneId),
          Field(&R::valueByte), Field(&R::characterId), WStr<20>(&R::name), Field(&R::level), Field(&R::joinTime),
          Field(&R::characterClass), Field(&R::photoSelector), Field(&R::photoId), Field(&R::value),
          Field(&R::logoutTime), Field(&R::attendanceTime));
QM_RECORD(STLeagueApplicant,
          Field(&R::leagueId), Field(&R::characterId), WStr<20>(&R::name), Field(&R::level),
          Field(&R::applicationTime), Field(&R::characterClass), Field(&R::photoSelector), Field(&R::values));
QM_RECORD(STLeagueBoardPost,
          Field(&R::postId), Field(&R::secondId), WStr<20>(&R::writerName), WStr<60>(&R::text), Field(&R::value64),
          Field(&R::value));
QM_RECORD(STLeagueHistory,
          Field(&R::value), Field(&R::kind), Field(&R::value64), WStr<20>(&R::firstName), WStr<20>(&R::secondName),
          Field(&R::templateValues));
QM_RECORD(STLeagueRaidEntry, Field(&R::values), Field(&R::value16), Field(&R::value64));
// 43 bytes come before the 16-bit count, and each entry adds 18. With two entries the record takes
// 43 + 2 + 36 = 81 bytes.
QM_RECORD(STLeagueRaidInfo,
          Field(&R::values), Field(&R::value16), Field(&R::values64), Field(&R::valueByte),
          List<std::int16_t>(&R::entries));
QM_RECORD(STLeagueAttendanceInfo, Field(&R::value), Field(&R::value64), Field(&R::secondValue));
QM_RECORD(STLeagueAttendanceCheck, Field(&R::value), Field(&R::value64), Field(&R::values));
QM_RECORD(STLeagueMemberUpdate,
          Field(&R::values), Field(&R::bytes), Field(&R::value16), Field(&R::value64), WStr<20>(&R::name),
          Field(&R::moreBytes), Field(&R::lastValues));
QM_RECORD(STLeagueInfoUpdate,
          Field(&R::values), Field(&R::value64), Field(&R::value16), Field(&R::value), Field(&R::lastValue64));
// The third value goes ahead of the name, so the name starts at byte 12.
QM_RECORD(STLeagueInfoAlert, Field(&R::values), Field(&R::thirdValue), WStr<9>(&R::leagueName));
// The lists vary in length, so the raid part has no fixed offset and is found only by reading
// everything before it in order.
QM_RECORD(STLeagueInfoAnswer,
          Field(&R::info), List<std::int32_t>(&R::members), List<std::int32_t>(&R::applicants),
          List<std::int32_t>(&R::board), List<std::int32_t>(&R::history), Field(&R::raid), Field(&R::attendance),
          Field(&R::lastByte));
QM_RECORD(STLeagueCreateAnswer, Field(&R::info), Field(&R::member));
