// The option window's movie interface: one operation per movie function, the
// texts sent once, and the label, tooltip and entry tables of the tabs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Manager/COptionManager.h"
#include "System/General.h"
#include "UI/Dialog/System/OptionDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/System/OptionGraphicTab.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformValue.h"

namespace {

using Scaleform::GFx::Value;

// A GFx value keeps the type it is built from, so the cast makes the movie get a Number and not an
// Int. The parameter is a signed int: 32-bit colours do not go through here, as values from
// 0x80000000 up would turn negative.
double OptionNumber(int value) { return static_cast<double>(value); }

// Calls a function of the window's root with prepared arguments; nothing
// while the root is not bound.
void OptionInvoke(const QuillmarchUIBase_cl& window, const char* function, const std::vector<Value>& args) {
    // A call made while the root is missing is dropped and not queued, so its texts or settings
    // have to be sent again once the root is bound. The value is copied first, so the call below
    // does not run through the returned pointer.
    const Value* found = window.FindMovieValue(window.GetRootValueName());
    if (!found) return;
    const Value root = *found;
    // The result pointer is null and the return value is ignored, so a movie without this function
    // gives the caller no sign of it.
    root.Invoke(function, nullptr, args.data(), static_cast<unsigned>(args.size()));
}

// The movie arrays and objects are made in: the in-game panel's.
VScaleformMovieInstance* OptionPanelMovie() {
    // Null without an in-game panel; OptionDropdownHead hands the result on to MakeEntryArray as
    // it is.
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetMovieInstance() : nullptr;
}

// ---- The texts sent once, in the order they are sent. Plain rows send
// their texts; a leading index goes first; the title adds the pad flag; the
// step texts put the three font sizes into their second id.
enum class OptionTextRowKind { Texts, Indexed, Title, StepTexts };
// One call to the movie. The index is sent as an argument for Indexed rows alone, but
// OptionSendTextRow also uses it to tell rows of the same function apart. A StepTexts row needs at
// least two ids, because both are read without a check.
struct OptionTextRow {
    const char* function;
    OptionTextRowKind kind;
    int index;
    std::vector<std::uint32_t> ids;
};
// The table is built at the first call and shared from then on. Rows are looked up by function
// name, so the sending order comes from _SendStaticTexts; the order here counts just between rows
// with the same name, such as the two of "SetModeSettingButton".
const std::vector<OptionTextRow>& OptionStaticTexts() {
    using K = OptionTextRowKind;
    static const std::vector<OptionTextRow> rows = {
        {"SetTitle", K::Title, 0, {61}},
        {"SetTabButton", K::Texts, 0, {22100, 22200, 22300, 22400, 22500, 22600}},
        {"SetButton", K::Texts, 0, {2241, 1, 2, 3}},
        {"SetPageResetButton", K::Texts, 0, {22235, 22321, 22573, 22658}},
        {"SetModeSettingTitle", K::Texts, 0, {22101, 22001, 22000, 22108, 22109, 22112}},
        {"SetModeSettingButton", K::Indexed, 0, {22102, 22103, 22104}},
        {"SetModeSettingButton", K::Indexed, 1, {22105, 22106, 22107}},
        {"SetGameSettingTitle", K::Texts, 0, {22201, 22212, 22216, 22224, 22231, 22242}},
        {"SetGraphicSettingTitle", K::Texts, 0, {22301, 22304}},
        {"SetGraphicOptionDescText", K::Texts, 0, {22670}},
        {"SetSoundSettingTitle", K::Texts, 0, {22401}},
        {"SetKeySettingTitle", K::Texts, 0, {22501, 22515, 22529, 22212, 22542, 22555, 22572, 49622, 22110}},
        {"SetKeySettingDis", K::Texts, 0, {22020}},
        {"SetChattingSettingTitle", K::Texts, 0, {22601, 22613, 22625, 22637, 22652, 22695}},
        {"SetChattingSettingDefaultMacro", K::Texts, 0, {22021}},
        {"SetChattingSettingStepSlider", K::StepTexts, 0, {22654, 22032}},
    };
    return rows;
}

// The arguments of a row of the texts sent once.
std::vector<Value> OptionTextArguments(const OptionTextRow& row, bool padFlag) {
    // Examples: the second "SetModeSettingButton" row gives 1 and the texts 22105, 22106 and
    // 22107; the title row gives text 61 and the pad flag.
    std::vector<Value> args;
    if (row.kind == OptionTextRowKind::Indexed) args.emplace_back(OptionNumber(row.index));
    if (row.kind == OptionTextRowKind::StepTexts) {
        // Four arguments from two ids: text 22654, then text 22032 filled with "8", with "10" and
        // with "12". The early return keeps the plain loop below from adding both ids again.
        args.emplace_back(GetUITextW(row.ids[0]));
        for (const wchar_t* size : {L"8", L"10", L"12"}) args.emplace_back(FormatUITextW(row.ids[1], {size}));
        return args;
    }
    // The movie reads its arguments by position. An id whose text is empty still takes its place,
    // so the texts after it do not shift.
    for (std::uint32_t id : row.ids) args.emplace_back(GetUITextW(id));
    if (row.kind == OptionTextRowKind::Title) args.emplace_back(padFlag);
    return args;
}

bool OptionPadFlag() {
    // Without a configuration the flag is false, so the title can be sent before one exists.
    const CGeneral* general = COptionManager::GetConfiguration();
    return general && general->IsFeatureEnabled(4);
}

// ---- Labels (text ids by item).
constexpr std::uint32_t kOptionCameraLabels[] = {22110, 22111, 22104, 22107, 22113, 22244};
// The position is the item number, so entries cannot be sorted or removed without renaming the
// items after them: item 13 is 22219 and item 21 is 641. There are 33 entries for items 0 to 32,
// and OptionEntryRows lists the same items for tab 2; a new item needs both.
constexpr std::uint32_t kOptionGameLabels[] = {
    22202, 22203, 22204, 22205, 22206, 22207, 22208, 22209, 22236, 22210, 22237, 22213, 22214, 22219, 22220, 22221,
    22222, 35003, 22226, 645,   646,   641,   640,   22677, 22678, 22238, 22688, 22692, 22239, 22240, 22241, 23006,
    22245};
// Items 0 to 12, matching the items that OptionEntryRows lists for tab 3.
constexpr std::uint32_t kOptionGraphicLabels[] = {22302, 22303, 22306, 22316, 22317, 22318, 22319,
                                                  22320, 22305, 22667, 22315, 22691, 22693};
constexpr std::uint32_t kOptionSoundLabels[] = {22246};
// Items 0 to 3; OptionEntryRows lists the same four for tab 6.
constexpr std::uint32_t kOptionChatLabels[] = {22602, 22603, 22694, 22243};
constexpr std::uint32_t kOptionGameSliderLabels[] = {22215, 22217, 22223, 53303};
constexpr std::uint32_t kOptionGraphicSliderLabels[] = {22311, 22312, 22313};
// The position is the channel number and the ids are not in numeric order: channel 2 shows text
// 22406 and channel 3 shows 22404.
constexpr std::uint32_t kOptionSoundSliderLabels[] = {22402, 22403, 22406, 22404, 22405};
constexpr std::uint32_t kOptionChatSliderLabels[] = {22655, 22656, 22654};
// The array starts at 0 while the step items start at 1; GetStepSliderLabel takes the difference
// off.
constexpr std::uint32_t kOptionStepLabels[] = {22307, 22309, 22310, 22676, 22681};  // graphic steps 1-5
// Twelve colour entries, 0 to 11, read through GetColorLabel.
constexpr std::uint32_t kOptionColorLabels[] = {22626, 22628, 22629, 542,   35005, 487,
                                                22634, 22638, 22639, 22640, 22641, 22645};

// The text of id `ids[item]` into `out` when the item is listed and the row
// exists; `out` is left as it is otherwise.
template <std::size_t N>
void OptionLabel(const std::uint32_t (&ids)[N], int item, std::wstring& out) {
    // N comes from the array's own type, so a longer table widens the range by itself. With the
    // four game sliders, item 3 gives text 53303 and item 4 returns here. The setters below pass a
    // fresh string, so an unlisted item is sent with an empty label.
    if (item < 0 || static_cast<std::size_t>(item) >= N) return;
    const std::wstring text = GetUITextW(ids[item]);
    if (!text.empty()) out = text;
}

// ---- Drop-down entries: fixed ids, then a choice list of the option
// manager (kind 0: none). Resolutions and languages are filled apart.
constexpr int kOptionResolutionEntries = -1;
// The markers are negative because positive kinds go to COptionManager::GetChoiceTexts as list
// numbers and 0 means no list.
constexpr int kOptionLanguageEntries = -2;
// One row serves several items that offer the same entries. The fixed texts come first and the
// list chosen by the kind is appended after them.
struct OptionEntryRow {
    int tab;
    std::vector<int> items;
    std::vector<std::uint32_t> ids;
    int kind;
};
// The tab numbers are compared directly with the tab constants passed by the drop-down setters, so
// both must agree. An item should stand in one row per tab, since the search in GetDropdownEntries
// ends at the first match.
const std::vector<OptionEntryRow>& OptionEntryRows() {
    static const std::vector<OptionEntryRow> rows = {
        {1, {0, 1, 2, 3, 4, 5}, {}, 9},
        {2, {0, 2, 6, 25}, {}, 1},
        {2, {1}, {}, 2},
        {2, {3, 4}, {}, 3},
        {2, {5, 7, 8, 9, 10, 23, 27}, {22009, 22010}, 0},
        {2, {11, 12, 15, 24, 31}, {22011, 22012}, 0},
        {2, {13}, {}, 5},
        {2, {14, 29, 30, 32}, {}, 6},
        {2, {16}, {}, 8},
        {2, {17, 18, 19, 20, 22, 28}, {}, 7},
        {2, {21}, {22016, 22018}, 0},
        {2, {26}, {}, kOptionLanguageEntries},
        {3, {0}, {22022, 22023, 22024}, 0},
        {3, {1}, {}, kOptionResolutionEntries},
        {3, {2}, {22031, 22030}, 0},
        {3, {8}, {22026, 22027, 22028, 22666}, 0},
        {3, {3, 4, 5, 6, 7, 9, 10, 11, 12}, {22011, 22012}, 0},
        {4, {0}, {}, 9},
        {6, {0, 2, 3}, {}, 9},
        {6, {1}, {}, 10},
    };
    return rows;
}

}  // namespace

// ---- Labels, tooltips and entries

void OptionDialog_cl::GetDropdownLabel(int tab, int item, std::wstring& out) {
    // Tabs that are not listed here, and items outside a table, leave the caller's string
    // untouched.
    switch (tab) {
        case kModeTab: OptionLabel(kOptionCameraLabels, item, out); break;
        case kGameTab: OptionLabel(kOptionGameLabels, item, out); break;
        case kGraphicTab: OptionLabel(kOptionGraphicLabels, item, out); break;
        case kSoundTab: OptionLabel(kOptionSoundLabels, item, out); break;
        case kChatTab: OptionLabel(kOptionChatLabels, item, out); break;
        default: break;
    }
}

void OptionDialog_cl::GetSliderLabel(int tab, int item, std::wstring& out) {
    switch (tab) {
        case kGameTab: OptionLabel(kOptionGameSliderLabels, item, out); break;
        case kGraphicTab: OptionLabel(kOptionGraphicSliderLabels, item, out); break;
        case kSoundTab: OptionLabel(kOptionSoundSliderLabels, item, out); break;
        case kChatTab: OptionLabel(kOptionChatSliderLabels, item, out); break;
        default: break;
    }
}

void OptionDialog_cl::GetStepSliderLabel(int tab, int item, std::wstring& out) {
    // Step items count from 1: item 1 reads index 0 (text 22307) and item 5 reads index 4 (text
    // 22681). Item 0 becomes -1, which OptionLabel turns away.
    if (tab == kGraphicTab) OptionLabel(kOptionStepLabels, item - 1, out);
}

// Two drop-downs have a tooltip text; 0 stands for none.
int OptionDialog_cl::GetTooltipTextId(int tab, int item) {
    if (tab == kModeTab && item == 5) return 30063;
    if (tab == kGameTab && item == 31) return 30062;
    return 0;
}

// Appends to the list without clearing it, so the caller passes an empty one. An item without a
// row adds nothing. Unlike the labels this needs the dialog object, because the resolutions depend
// on its graphic copy.
void OptionDialog_cl::GetDropdownEntries(int tab, int item, std::vector<std::wstring>& out) const {
    for (const OptionEntryRow& row : OptionEntryRows()) {
        if (row.tab != tab) continue;
        bool listed = false;
        for (int i : row.items) listed = listed || i == item;
        if (!listed) continue;
        for (std::uint32_t id : row.ids) out.push_back(GetUITextW(id));
        if (row.kind == kOptionResolutionEntries) {
            // The list is made for the screen mode held in the graphic copy at this moment.
            // Entries already sent do not follow a later change of that mode; the drop-down has to
            // be sent again.
            for (std::wstring& text : OptionGraphicTab::GetResolutionTexts(m_GraphicCopy.screenMode))
                out.push_back(std::move(text));
        } else if (row.kind == kOptionLanguageEntries) {
            // Without a configuration the language drop-down gets an empty list.
            if (const CGeneral* general = COptionManager::GetConfiguration()) general->GetLanguageNames(out);
        } else if (row.kind > 0) {
            COptionManager::GetChoiceTexts(row.kind, out);
        }
        // The first row that lists the item ends the search, even when it added no text.
        return;
    }
}

void OptionDialog_cl::GetStepTexts(int tab, int item, std::vector<std::wstring>& out) {
    // The five step items share one set of texts, so the item serves just as a range check.
    // Outside 1 to 5 nothing is added, which SetGraphicSettingStepSlider makes up for by padding.
    if (tab != kGraphicTab || item < 1 || item > 5) return;
    for (std::wstring& text : OptionGraphicTab::GetStepTexts()) out.push_back(std::move(text));
}

void OptionDialog_cl::GetColorLabel(int entry, std::wstring& out) { OptionLabel(kOptionColorLabels, entry, out); }

// ---- Texts sent once

void OptionDialog_cl::_SendStaticTexts() {
    // In the movie's order: each text group through its own call.
    SetTitle();
    SetTabButton();
    SetButton();
    SetPageResetButton();
    SetModeSettingTitle();
    // The two mode buttons have a row each under one function name, so they are sent one at a time
    // by index.
    SetModeSettingButton(0);
    SetModeSettingButton(1);
    SetGameSettingTitle();
    SetGraphicSettingTitle();
    SetGraphicOptionDescText();
    SetSoundSettingTitle();
    SetKeySettingTitle();
    SetKeySettingDis();
    SetChattingSettingTitle();
    SetChattingSettingDefaultMacro();
    SetChattingSettingStepSlider();
}

namespace {
// Sends the rows of the texts sent once that call `function` (index -1:
// every such row).
void OptionSendTextRow(const QuillmarchUIBase_cl& window, const char* function, int index = -1) {
    // Names are compared by content, and one that matches no row sends nothing without any notice.
    // The names passed by the setters below must therefore stay equal to those in the table. The
    // flag is fetched for every call but changes the title row alone.
    const bool pad = OptionPadFlag();
    for (const OptionTextRow& row : OptionStaticTexts())
        if (std::string_view(row.function) == function && (index < 0 || row.index == index))
            OptionInvoke(window, row.function, OptionTextArguments(row, pad));
}
}  // namespace

void OptionDialog_cl::SetTitle() { OptionSendTextRow(*this, "SetTitle"); }
void OptionDialog_cl::SetTabButton() { OptionSendTextRow(*this, "SetTabButton"); }
void OptionDialog_cl::SetButton() { OptionSendTextRow(*this, "SetButton"); }
void OptionDialog_cl::SetPageResetButton() { OptionSendTextRow(*this, "SetPageResetButton"); }
void OptionDialog_cl::SetModeSettingTitle() { OptionSendTextRow(*this, "SetModeSettingTitle"); }
// Index 0 or 1 sends that button's row. A negative index would send both rows, and one above 1
// would send none.
void OptionDialog_cl::SetModeSettingButton(int index) { OptionSendTextRow(*this, "SetModeSettingButton", index); }
void OptionDialog_cl::SetGameSettingTitle() { OptionSendTextRow(*this, "SetGameSettingTitle"); }
void OptionDialog_cl::SetGraphicSettingTitle() { OptionSendTextRow(*this, "SetGraphicSettingTitle"); }
void OptionDialog_cl::SetGraphicOptionDescText() { OptionSendTextRow(*this, "SetGraphicOptionDescText"); }
void OptionDialog_cl::SetSoundSettingTitle() { OptionSendTextRow(*this, "SetSoundSettingTitle"); }
void OptionDialog_cl::SetKeySettingTitle() { OptionSendTextRow(*this, "SetKeySettingTitle"); }
void OptionDialog_cl::SetKeySettingDis() { OptionSendTextRow(*this, "SetKeySettingDis"); }
void OptionDialog_cl::SetChattingSettingTitle() { OptionSendTextRow(*this, "SetChattingSettingTitle"); }
void OptionDialog_cl::SetChattingSettingDefaultMacro() { OptionSendTextRow(*this, "SetChattingSettingDefaultMacro"); }
void OptionDialog_cl::SetChattingSettingStepSlider() { OptionSendTextRow(*this, "SetChattingSettingStepSlider"); }

// ---- Window-wide

void OptionDialog_cl::SetSelectTab(int tab) { InvokeRoot("SetSelectTab", {OptionNumber(tab)}); }

void OptionDialog_cl::SetTabButtonEnable(const bool (&enabled)[kTabCount]) {
    // The six values are written out by hand, so a change of kTabCount has to be followed here and
    // in the movie function's parameters.
    InvokeRoot("SetTabButtonEnable", {enabled[0], enabled[1], enabled[2], enabled[3], enabled[4], enabled[5]});
}

// ---- Drop-down packets: label, item, the entry array (made in the in-game
// panel's movie, empty texts left out), then the Boolean and the fifth value.

namespace {
// Fills the three arguments that the drop-down setters share; the setter adds its own after them.
// On false the arguments are untouched and the setter sends nothing. Example: game item 21 gives
// text 641, the number 21 and an array made from the texts 22016 and 22018.
bool OptionDropdownHead(const OptionDialog_cl& window, int tab, int item, std::vector<Value>& args) {
    // Checked first so that no list is built and no movie array made for a window that cannot
    // receive them.
    if (!window.FindMovieValue(window.GetRootValueName())) return false;
    std::vector<std::wstring> texts;
    window.GetDropdownEntries(tab, item, texts);
    Value entries;
    // The entries must be an array value of a movie, so a failure here stops the whole packet and
    // the drop-down keeps what it showed before.
    if (!OptionGraphicTab::MakeEntryArray(OptionPanelMovie(), texts, entries)) return false;
    std::wstring label;
    OptionDialog_cl::GetDropdownLabel(tab, item, label);
    // The assignment replaces whatever the vector held, so these three are at the front in the
    // order label, item, entries.
    args = {Value(label), Value(OptionNumber(item)), entries};
    return true;
}
}  // namespace

void OptionDialog_cl::SetCameraSettingDropdownMenu(int item, bool enabled, int tooltip) {
    std::vector<Value> args;
    if (!OptionDropdownHead(*this, kModeTab, item, args)) return;
    args.emplace_back(enabled);
    // The tooltip goes out as an integer here, while the game tab sends it as a Number.
    args.emplace_back(static_cast<std::int32_t>(tooltip));
    OptionInvoke(*this, "SetCameraSettingDropdownMenu", args);
}

void OptionDialog_cl::SetGameSettingDropdownMenu(int item, int tooltip) {
    std::vector<Value> args;
    if (!OptionDropdownHead(*this, kGameTab, item, args)) return;
    bool enabled = true;
    // Item 13 can be used while the game pad setting is on. The setting is read at sending time,
    // so after a change of it this drop-down has to be sent again.
    if (item == 13) enabled = COptionManager::GetInstance().m_Control.useGamePad != 0;
    // The language drop-down is shown but cannot be used; this test comes last, so it wins over
    // the value set above.
    if (item == CGameOption::kLanguageDisplayIndex) enabled = false;
    args.emplace_back(enabled);
    args.emplace_back(OptionNumber(tooltip));
    OptionInvoke(*this, "SetGameSettingDropdownMenu", args);
}

void OptionDialog_cl::SetGraphicSettingDropdownMenu(int item) {
    std::vector<Value> args;
    if (!OptionDropdownHead(*this, kGraphicTab, item, args)) return;
    // The graphic, sound and chat packets end with this Boolean: they have four arguments and no
    // tooltip, unlike the mode and game packets with five.
    args.emplace_back(true);
    OptionInvoke(*this, "SetGraphicSettingDropdownMenu", args);
}

void OptionDialog_cl::SetSoundSettingDropdownMenu(int item) {
    std::vector<Value> args;
    if (!OptionDropdownHead(*this, kSoundTab, item, args)) return;
    args.emplace_back(true);
    OptionInvoke(*this, "SetSoundSettingDropdownMenu", args);
}

void OptionDialog_cl::SetChattingSettingDropdownMenu(int item) {
    std::vector<Value> args;
    if (!OptionDropdownHead(*this, kChatTab, item, args)) return;
    args.emplace_back(true);
    OptionInvoke(*this, "SetChattingSettingDropdownMenu", args);
}

// ---- Mode tab

void OptionDialog_cl::SelectedModeSettingButton(int mode) {
    InvokeRoot("SelectedModeSettingButton", {OptionNumber(mode)});
}

void OptionDialog_cl::SelectedModeSettingOpitonButton(bool evadeFromMoveKey, bool lookAtToAttack) {
    // The movie function is found by this exact string, so its spelling can change only together
    // with the movie's.
    InvokeRoot("SelectedModeSettingOpitonButton", {evadeFromMoveKey, lookAtToAttack});
}

void OptionDialog_cl::SelectedCameraSettingDropdownMenu(int item, int entry, bool enabled) {
    InvokeRoot("SelectedCameraSettingDropdownMenu", {OptionNumber(item), OptionNumber(entry), enabled});
}

// ---- Game tab

void OptionDialog_cl::SelectedGameSettingDropdownMenu(int item, int entry) {
    InvokeRoot("SelectedGameSettingDropdownMenu", {OptionNumber(item), OptionNumber(entry)});
}

void OptionDialog_cl::SetGameSettingSlider(int item, int value) {
    std::wstring label;
    GetSliderLabel(kGameTab, item, label);
    // The last argument is a fixed 1; the graphic slider sends GetSliderEnabled in the same place
    // and the sound slider sends 1 too.
    InvokeRoot("SetGameSettingSlider", {OptionNumber(item), label, OptionNumber(value), OptionNumber(1)});
}

void OptionDialog_cl::SetGameSettingInput(const std::wstring& keyText, const std::wstring& padText) {
    InvokeRoot("SetGameSettingInput", {GetUITextW(22234), keyText, padText});
}

void OptionDialog_cl::SetGameSettingFilePath(const std::wstring& path) {
    InvokeRoot("SetGameSettingFilePath", {GetUITextW(22232), path, GetUITextW(22019)});
}

void OptionDialog_cl::SetGameSettingRadioBtn(int selected) {
    // One setting takes two movie calls, neither named like this method: first the selected
    // button, then the three button texts.
    InvokeRoot("SetGameSettingRadioBtnSetting", {OptionNumber(selected)});
    InvokeRoot("SetGameSettingRadioBtnMenu", {GetUITextW(22663), GetUITextW(22664), GetUITextW(22665)});
}

// ---- Graphic tab

void OptionDialog_cl::SelectedGraphicSettingDropdownMenu(int item, int entry) {
    InvokeRoot("SelectedGraphicSettingDropdownMenu", {OptionNumber(item), OptionNumber(entry)});
}

void OptionDialog_cl::SetGraphicSettingSlider(int item, int value) {
    std::wstring label;
    GetSliderLabel(kGraphicTab, item, label);
    InvokeRoot("SetGraphicSettingSlider", {OptionNumber(item), label, OptionNumber(value),
                                           OptionNumber(OptionGraphicTab::GetSliderEnabled(item))});
}

void OptionDialog_cl::SetGraphicSettingStepSlider(int item) {
    std::wstring label;
    GetStepSliderLabel(kGraphicTab, item, label);
    std::vector<std::wstring> texts;
    GetStepTexts(kGraphicTab, item, texts);
    // The four texts are read by index below, so the list is brought to its full size first. For
    // item 0, say, GetStepTexts adds nothing and the movie gets an empty label with four empty
    // texts.
    texts.resize(OptionGraphicTab::kStepTextCount);
    InvokeRoot("SetGraphicSettingStepSlider", {OptionNumber(item), label, texts[0], texts[1], texts[2], texts[3]});
}

void OptionDialog_cl::SelectedGraphicSettingStepSlider(int item, int step) {
    InvokeRoot("SelectedGraphicSettingStepSlider", {OptionNumber(item), OptionNumber(step)});
}

// ---- Sound tab

void OptionDialog_cl::SetSoundSettingSlider(int channel, bool on, int volume) {
    std::wstring label;
    GetSliderLabel(kSoundTab, channel, label);
    // The on state and the volume travel separately, so a channel that is off still sends its
    // volume.
    InvokeRoot("SetSoundSettingSlider", {OptionNumber(channel), label, on, OptionNumber(volume), OptionNumber(1)});
}

void OptionDialog_cl::SelectedSoundSettingDropdownMenu(int item, int entry) {
    InvokeRoot("SelectedSoundSettingDropdownMenu", {OptionNumber(item), OptionNumber(entry)});
}

// ---- Key-setting tab

void OptionDialog_cl::SetKeySettingInput(int row, const std::wstring& keyText, const std::wstring& padText) {
    std::wstring name;
    COptionManager::GetInstance().m_Key.GetActionText(row, name);
    // Whether the row can be edited comes from its number alone, not from the key or pad text it
    // shows.
    InvokeRoot("SetKeySettingInput", {OptionNumber(row), name, keyText, padText, IsKeyRowEditable(row)});
}

void OptionDialog_cl::SetKeySettingInputOut(int action) {
    InvokeRoot("SetKeySettingInputOut", {OptionNumber(action)});
}

// ---- Chatting tab

void OptionDialog_cl::SelectedChattingSettingDropdownMenu(int item, int entry) {
    InvokeRoot("SelectedChattingSettingDropdownMenu", {OptionNumber(item), OptionNumber(entry)});
}

void OptionDialog_cl::SetChattingSettingMacroInput(int index, const std::wstring& message) {
    std::wstring label;
    COptionManager::GetInstance().m_Chat.GetMessageLabel(index, label);
    // The label comes from the chat options and the message from the caller; the last argument
    // tells the movie whether this macro can be edited.
    InvokeRoot("SetChattingSettingMacroInput", {OptionNumber(index), label, message, IsMacroEditable(index)});
}

void OptionDialog_cl::SetChattingSettingSlider(int item, int value) {
    std::wstring label;
    GetSliderLabel(kChatTab, item, label);
    // Three arguments: this slider has no trailing value like those of the game, graphic and sound
    // tabs.
    InvokeRoot("SetChattingSettingSlider", {OptionNumber(item), label, OptionNumber(value)});
}

void OptionDialog_cl::onChattingSettingColorPick(int entry, std::uint32_t colour) {
    std::wstring label;
    GetColorLabel(entry, label);
    // The colour is cast directly because OptionNumber takes an int, which would make 0xFF000000
    // negative. A double holds every 32-bit value exactly. The label goes first here, while the
    // update call below sends just entry and colour.
    InvokeRoot("onChattingSettingColorPick", {label, OptionNumber(entry), static_cast<double>(colour)});
}

void OptionDialog_cl::onChattingSettingColorUpdate(int entry, std::uint32_t colour) {
    InvokeRoot("onChattingSettingColorUpdate", {OptionNumber(entry), static_cast<double>(colour)});
}

void OptionDialog_cl::SetColorPickerColor(std::uint32_t colour) { InvokeRoot("SetColorPickerColor", {colour}); }

bool OptionDialog_cl::IsKeyRowEditable(int action) {
    // Rows 10, 29 and 73 to 78 are fixed; 72 and 79 can be edited again. This is no range check: a
    // number that belongs to no row also gives true.
    return action != 10 && action != 29 && (action < 73 || action > 78);
}
