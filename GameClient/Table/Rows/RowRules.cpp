/*
 * Works out titles, event dates, week days and effect or media file names from table rows, without
 * keeping state. Event dates go through two steps: QmParseEventDate turns the text into checked
 * fields with the two small readers, and QmEventDateLocalTime turns those into seconds. Numbers
 * used as array positions are first brought into range.
 */
#include "Table/Rows/RowRules.h"

#include <algorithm>
#include <ctime>
#include <cwctype>

std::uint32_t QmTitleForClass(const TB_TITLE_REWARD& reward, int characterClass) {
    const int index = characterClass >= 1 && characterClass <= 9 ? characterClass : 1;
    return reward.classTitleId[index - 1];
}

namespace {

// Reads a decimal number as "%d" would (blanks, a sign, digits); false when
// there are no digits or the number has more than nine.
bool ReadNumber(const std::wstring& text, std::size_t& pos, int& out) {
    while (pos < text.size() && std::iswspace(static_cast<wint_t>(text[pos]))) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == L'-' || text[pos] == L'+')) negative = text[pos++] == L'-';
    int value = 0, digits = 0;
    while (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9') {
        // Nine digits reach at most 999,999,999, so value cannot overflow an int; a tenth digit
        // fails the whole number.
        if (++digits > 9) return false;
        value = value * 10 + (text[pos++] - L'0');
    }
    out = negative ? -value : value;
    return digits > 0;
}

bool ReadLiteral(const std::wstring& text, std::size_t& pos, wchar_t literal) {
    // Since no blank is needed, a text that ends after the day passes here and stops at the hour
    // instead.
    if (literal == L' ') {  // a blank matches any run of blanks, or none
        while (pos < text.size() && std::iswspace(static_cast<wint_t>(text[pos]))) ++pos;
        return true;
    }
    if (pos >= text.size() || text[pos] != literal) return false;
    ++pos;
    return true;
}

}  // namespace

QmEventDate QmParseEventDate(const std::wstring& text) {
    QmEventDate d;
    std::size_t pos = 0;
    int* fields[] = {&d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second};
    const wchar_t separators[] = {L'-', L'-', L' ', L':', L':'};
    for (int i = 0; i < 6; ++i) {
        // A field that does not read ends the reading; it and those after it
        // keep their defaults.
        int value = 0;
        if (!ReadNumber(text, pos, value)) break;
        *fields[i] = value;
        // The field before a wrong separator is already stored: "2030/5" gives year 2030 and
        // leaves the month at 1.
        if (i < 5 && !ReadLiteral(text, pos, separators[i])) break;
    }
    const bool valid = d.year >= 2000 && d.year <= 2040 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
                       d.day <= 31 && d.hour >= 0 && d.hour <= 24 && d.minute >= 0 && d.minute <= 60 &&
                       d.second >= 0 && d.second <= 60;
    // One field out of range drops them all: "2030-13-5" reads as 2000-01-01, not as 2030 with a
    // default month.
    return valid ? d : QmEventDate{};
}

std::int64_t QmEventDateLocalTime(const QmEventDate& date) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0. mktime also carries over values past their
    // unit, so hour 24 becomes hour 0 of the next day.
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_hour = date.hour;
    local.tm_min = date.minute;
    local.tm_sec = date.second;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

int QmWeekGroupDayCount(const TB_WEEK_GROUP& group) { return std::clamp<int>(group.dayCount, 1, 7); }

const TB_WEEK_DAY* QmFirstDayOfWeekGroup(std::span<const TB_WEEK_DAY> days, std::uint8_t groupId) {
    // The first match has the smallest id only because the days come in key order.
    for (const TB_WEEK_DAY& day : days)
        if (day.weekGroupId == groupId) return &day;
    return nullptr;
}

std::uint32_t QmWeekGroupCurrentDay(std::uint32_t firstDayId, int dayCount, std::int64_t startTime,
                                    std::int64_t now) {
    constexpr std::uint64_t kDay = 86400;
    // The difference as an unsigned number: no overflow for any two times.
    const std::uint64_t elapsed =
        now > startTime ? (static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(startTime)) / kDay : 0;
    // Clamped again, so a dayCount of 0 gives last 0 rather than a wrapped, huge limit. With first
    // day 101 and 3 days, 200,000 s after the start is 2 whole days, so 103; later times stay at
    // 103.
    const std::uint64_t last = static_cast<std::uint64_t>(std::clamp(dayCount, 1, 7) - 1);
    return firstDayId + static_cast<std::uint32_t>(std::min(elapsed, last));
}

const std::wstring& QmHitEffectFile(const TB_VFX_BATTLEMATERIAL& row, int sizeClass) {
    // The clamp gives 1 to 7 and the array starts at 0, so size class 12 reads entry 6. The
    // reference points into the row and must not outlive it.
    return row.effectFile[QmClampSizeClass(sizeClass) - 1];
}

const std::wstring& QmGroundEffectFile(const TB_VFX_GROUNDMATERIAL& row, int groundMaterial) {
    return row.effectFile[QmClampGroundMaterial(groundMaterial) - 1];
}

std::wstring QmTransportPathFile(const TB_TRANSPORT_INFO& row) {
    // Both "0" and an empty name return empty, so callers never get "0.xml" or a bare ".xml".
    return QmIsNoneText(row.pathName) || row.pathName.empty() ? std::wstring() : row.pathName + L".xml";
}

std::wstring QmWinPosePreviewMovie(const TB_WIN_POSE& row) {
    return QmIsNoneText(row.previewMovie) || row.previewMovie.empty() ? std::wstring() : row.previewMovie + L".avi";
}
