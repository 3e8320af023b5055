#pragma once
// What the dungeon entrances share: the party's whereabouts before an entry,
// the prompt while a maze matching runs, the reward of a share step, the
// local player's point sum and the way an entrance piece is opened.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QuillmarchUIBase_cl;

namespace MazeEntranceRules {

// The owner of the local player's input hold while an entrance is open; the
// entrances share it, so the hold goes only when the last of them closes.
inline constexpr char kInputHold = 0;

// The prompt while a maze matching runs. Kind 1 (maze PvP matching): box
// 1493, whose button 0 sends (51, 50); kind 2 (maze matching): box 29102,
// whose button 0 sends (51, 3). Any other button runs the given close.
// Other kinds show nothing.
void ShowMatchingPrompt(int matchingKind, std::function<void()> closeOnOtherButton);
// The prompt of the matching running now, if any (an entrance opening).
void PromptRunningMatching(std::function<void()> closeOnOtherButton);

// The refusal body: every name joined by ", ", then the text.
std::wstring PartyRefusalBody(const std::vector<std::wstring>& names, const std::wstring& text);
// The box of a refusal an entrance gives itself: title "ERROR", id -1, one
// button of text 1 ("Ok" without it), an answer that does nothing.
void ShowErrorBox(const std::wstring& body);
// True when every other party member is online, in the current zone and
// channel. Otherwise the first non-empty group (offline 55040, another zone
// 55041, another channel 55047) is named in an error box and it answers false.
bool CheckPartyLocation();

// The sum of the local player's three point values (0 without a player).
int PointSum();

// The reward of a share group's step 0..4 (tb_DS_Point): kind 1 names the
// item, kind 2 a tb_Quest_Reward row read for the local player's class.
struct StepReward {
    std::uint32_t itemId = 0;
    std::wstring icon;       // icon name + ".png"
    std::wstring gradeMask;  // the slot mask of the item's grade
    int value = 1;           // the item row's grade byte
    int count = 0;
};
// False (out left as it was) without a row, an item or its script.
bool FindStepReward(std::uint16_t shareGroup, int step, StepReward& out);

// Opens an entrance piece: `open` at once when its movie is loaded, else a
// reserved toggle of kind 2 and the in-game panel loads the piece.
void OpenOrReserve(QuillmarchUIBase_cl& piece, int hudIndex, const std::function<void()>& open);

}  // namespace MazeEntranceRules
