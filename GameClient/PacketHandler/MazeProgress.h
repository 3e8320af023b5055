#pragma once
// The rules of the maze progress messages that stand apart from the
// handlers: the maze notice by kind, the split of a clear time and the state
// of a portal the server enables.
#include <cstdint>

namespace MazeProgress {

enum class NoticeStep : std::uint8_t {
    Nothing,
    ChatLine,             // the text as a chat line (and the script value, when set)
    DefenceMode,          // value 1: text 1352 and value 2, else text 1353 and value 3
    RaidTimerStart,       // the raid timer for the seconds; the text as tutorial notice
    RaidTimerHide,        // the text as tutorial notice; the raid timer hidden
    UnityStart,           // value 1 resets the unity points; the start value stored
    UnityEnd,             // end flag, the unity notice removed, window 33 toggled
    WarlordEnd,           // value 0 or 1: the warlord-end notice
    RaidTimerByValue,     // seconds > 0 start, < 0 remove; text of the value as tutorial notice
    SkillGaugeByValue,    // the monster gauge (kind 0); a negative value removes it
    SkillGaugeBySeconds,  // the monster gauge (kind 1); negative seconds remove it
};

// One kind of maze notice. A kind without a row does nothing but the notice
// line.
struct NoticeRow {
    std::uint32_t kind;
    std::uint32_t textId;
    int scriptValue;  // "OnDefenceMode" value; 0: none
    NoticeStep step;
    bool endsWithNotice;  // the panel's notice line with the text (empty when none)
};
const NoticeRow* FindNoticeRow(std::uint32_t kind);

// Seconds as whole milliseconds (truncated); false, logged for `handler`,
// for seconds that give none (NaN, an infinity, past the int range): the
// message is then refused.
[[nodiscard]] bool ReadMilliseconds(float seconds, int& milliseconds, const char* handler);

struct ClearTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int tenths = 0;
};
// A clear time in tenths of a second as hours, minutes, seconds and tenths.
ClearTime SplitClearTime(std::uint32_t tenths);

// The effect type of an enabled portal (0 usable, 1 closed) from its
// opening and completing episodes: none -> 0; the opening episode done -> 0,
// else 1; a completing episode decides alone: done -> 1, else 0.
int PortalState(std::uint32_t opening, std::uint32_t completing);

}  // namespace MazeProgress
