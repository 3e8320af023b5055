#pragma once
// The rules the client applies to rows of the title, event, mission,
// transport and presentation tables, as pure functions of the rows (their
// callers hold the tables and the server's values).
#include <cstdint>
#include <span>
#include <string>

#include "Table/Rows/TB_TITLE_REWARD.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"
#include "Table/Rows/TB_VFX_BATTLEMATERIAL.h"
#include "Table/Rows/TB_VFX_GROUNDMATERIAL.h"
#include "Table/Rows/TB_WEEK_DAY.h"
#include "Table/Rows/TB_WEEK_GROUP.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "Table/Rows/TB_WORLD_EVENT.h"
#include "Table/Rows/TB_WORLD_EVENT_REWARD.h"

// --- Titles --------------------------------------------------------------------
// The title a reward grants to a character class (1 to 9); any other class
// gets the title of class 1.
std::uint32_t QmTitleForClass(const TB_TITLE_REWARD& reward, int characterClass);

// --- World events --------------------------------------------------------------
// The world event a reward belongs to: reward id / 1000. (The progress in
// percent and the reward states are the world event window's rules.)
constexpr std::uint32_t QmWorldEventOfReward(std::uint32_t rewardId) { return rewardId / 1000; }
constexpr std::uint32_t QmWorldEventOfReward(const TB_WORLD_EVENT_REWARD& reward) {
    return QmWorldEventOfReward(reward.key);
}

// A date and time of a world event row, "%d-%d-%d %d:%d:%d".
struct QmEventDate {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const QmEventDate&) const = default;
};
// Read as the format reads it, from the defaults 2000-01-01 00:00:00: the
// fields are read in order up to the first that does not read (a field left
// out keeps its default: "2030-2-3" is 2030-02-03 00:00:00); a text whose
// fields do not lie within year 2000 to 2040, month 1 to 12, day 1 to 31,
// hour 0 to 24, minute 0 to 60 and second 0 to 60 reads as the defaults.
QmEventDate QmParseEventDate(const std::wstring& text);
// The date as local time (seconds since 1970), daylight saving as the system
// has it: what the play scene's world-event request and the quick menu's
// world-event button compare with the server's time.
std::int64_t QmEventDateLocalTime(const QmEventDate& date);
inline std::int64_t QmEventDateLocalTime(const std::wstring& text) { return QmEventDateLocalTime(QmParseEventDate(text)); }

// --- Weekly missions -------------------------------------------------------------
// The days of a week group: field 9, where 0 and 1 give one day and values
// above 7 count as 7.
int QmWeekGroupDayCount(const TB_WEEK_GROUP& group);
// The group's first day: its day row with the smallest id (days in key
// order, as the table holds them); null when the group has none.
const TB_WEEK_DAY* QmFirstDayOfWeekGroup(std::span<const TB_WEEK_DAY> days, std::uint8_t groupId);
// Today's day id: the first day id plus the whole days (86,400 s) since the
// group's start (none before it), kept within the group's days.
std::uint32_t QmWeekGroupCurrentDay(std::uint32_t firstDayId, int dayCount, std::int64_t startTime,
                                    std::int64_t now);

// --- Presentation ------------------------------------------------------------------
// Size classes 1 to 7 (0 or less counts as 1, above 7 as 7) and ground
// materials 1 to 9, and the effect file of each: a struck mover's hit effect
// by its size class (fields 3 to 9 of the battle-material row), the
// player's ground effect by the material under it.
constexpr int QmClampSizeClass(int sizeClass) { return sizeClass < 1 ? 1 : sizeClass > 7 ? 7 : sizeClass; }
constexpr int QmClampGroundMaterial(int material) { return material < 1 ? 1 : material > 9 ? 9 : material; }
const std::wstring& QmHitEffectFile(const TB_VFX_BATTLEMATERIAL& row, int sizeClass);
const std::wstring& QmGroundEffectFile(const TB_VFX_GROUNDMATERIAL& row, int groundMaterial);

// The text "0" in a name field means none.
inline bool QmIsNoneText(const std::wstring& text) { return text == L"0"; }
// The path file a ride plays ("<path name>.xml"), empty when it has none.
std::wstring QmTransportPathFile(const TB_TRANSPORT_INFO& row);
// The preview movie of a win pose ("<name>.avi"), empty when it has none.
std::wstring QmWinPosePreviewMovie(const TB_WIN_POSE& row);
