// The status page's two lists: the scheduling of both refreshes, the stat
// pairs and arrows, the main list's rows and the secondary list's three
// sections, each as one table walked in order.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CAchievementManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ACHIEVEMENT_EMBLEM.h"
#include "Table/Rows/TB_CREATEOPTION.h"
#include "Table/Rows/TB_ECHELON.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

namespace StatusLists {

// tb_Option_String: the display name's text id and the value kind (0 whole
// number, 1 percent, 4 not listed).
constexpr std::uint8_t kKindWhole = 0;
constexpr std::uint8_t kKindPercent = 1;
constexpr std::uint8_t kKindHidden = 4;
// tb_CreateOption: the secondary-list section (1..3) and the whole-number flag.
// tb_Echelon: the name's text id, the icon name and the point threshold.

constexpr int kStatCount = CPlayer::kOriginStatCount;
constexpr int kAttackText = 30203;
constexpr int kCriticalText = 30204;
// Indexed by section number minus 1, so section 2 takes the second entry, 49632.
constexpr int kSectionTexts[] = {49631, 49632, 49633};
constexpr int kRatioText = 26205;
constexpr int kRatioStat = 24;
constexpr int kSoulCostAbility = 114;
constexpr int kStat18 = 18;
// GetStatPair adds exactly one of these two abilities to stat 18. This one applies when
// IsWorldEnteredNotType6 is true, and the next one otherwise.
constexpr int kAbilityInMaze = 150;
constexpr int kAbilityElsewhere = 149;
// Ability n is named and formatted by option row n + 200. Ability 103, for example, uses row 303,
// while plain stats use the row with their own index.
constexpr int kAbilityOptionOffset = 200;
// Category c has its emblem in row 4000 + c, so category 2 reads row 4002.
constexpr int kEmblemRowBase = 4000;
// Values are cut to whole numbers by a cast, so a stat held as 4.999995 would show as 4. Adding
// this amount first makes it show as 5.
constexpr float kNudge = 0.00001f;
constexpr float kArrowDeadZone = 0.01f;

// The buffer holds 127 characters and the terminator. Longer output or a formatting error makes
// swprintf return a negative number, and the result is then an empty string, not a shortened one.
std::wstring Printf(const wchar_t* format, auto... values) {
    wchar_t buffer[128];
    const int n = std::swprintf(buffer, 128, format, values...);
    return n > 0 ? std::wstring(buffer, static_cast<std::size_t>(n)) : std::wstring();
}
// The rounded flag is passed on to the formatter. Percentage stats ask for rounding, while
// abilities and the decimal option values do not, so changing a call's flag can alter the last
// digit shown.
std::wstring Fixed(double value, int decimals, bool rounded) {
    return CGeneral::GetInstance().FormatFixedPoint(value, static_cast<std::uint8_t>(decimals), true, rounded);
}
// Compares the current value with the origin and treats differences of up to 0.01 either way as
// equal. From 10, a current value of 10.005 gives 0, 10.02 gives 1 and 9.9 gives -1.
int DifferenceArrow(float origin, float current) {
    const float d = current - origin;
    if (d <= kArrowDeadZone && d >= -kArrowDeadZone) return 0;
    return d > 0 ? 1 : -1;
}
// The main list has no dead zone, so an ability of 0.005 already gives an up arrow here, while
// SubValueArrow returns 0 for it.
int MainValueArrow(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
int SubValueArrow(float v) { return v > kArrowDeadZone ? 1 : (v < 0 ? -1 : 0); }
// The range test precedes the 16-bit cast, so a key such as 65537 gives null and does not wrap to
// row 1.
const TB_OPTION_STRING* OptionRow(int key) {
    if (key < 0 || key > 0xFFFF) return nullptr;
    return CTableManager::FindOptionString(static_cast<std::uint16_t>(key));
}
// The value text of a stat-index row by its option row's kind.
std::wstring StatValueText(const TB_OPTION_STRING& row, float current) {
    // The cast drops the fraction, which is why the value should come from GetStatPair, where it
    // has been nudged. Kinds other than whole number and percentage give an empty text, but the
    // row itself is still listed unless its kind is 4.
    switch (row.kind) {
        case kKindWhole: return Printf(L"%d", static_cast<int>(current));
        case kKindPercent: return Fixed(current, 1, true) + L"%";
        default: return {};
    }
}

// ---- The main list ----
enum class MainRowKind { StatList, Attack, Critical, Ability, AbilityNoFlag };
// Attack and Critical read two indexes, and the ability kinds read only the first. That is why
// abilities 103 and 104 have a row each: a second index in an ability row would be ignored.
struct MainRow {
    MainRowKind kind;
    int group;
    std::span<const int> indexes;
};
constexpr int kLevelRow[] = {10};
constexpr int kAttack[] = {20, 21};
constexpr int kCritical[] = {29, 35};
constexpr int kGroup0[] = {19, 26, 47, 0, 0};
constexpr int kAbility103[] = {103};
constexpr int kAbility104[] = {104};
constexpr int kGroup1[] = {14, 18, 24, 43, 38, 31};
constexpr int kAbility100[] = {100};
// _BuildStatus walks this table from top to bottom, so the order here is the order in which rows
// are sent to the movie.
constexpr MainRow kMainRows[] = {
    {MainRowKind::StatList, 0, kLevelRow},    {MainRowKind::Attack, 0, kAttack},
    {MainRowKind::Critical, 0, kCritical},    {MainRowKind::StatList, 0, kGroup0},
    {MainRowKind::Ability, 0, kAbility103},   {MainRowKind::Ability, 0, kAbility104},
    {MainRowKind::StatList, 1, kGroup1},      {MainRowKind::AbilityNoFlag, 1, kAbility100},
};

// ---- The secondary list ----
enum class SubRowKind { Header, StatList, Abilities, GroupA, GroupB, Ratio, Options };
// The indexes are stat indexes for StatList and ability numbers for Abilities. GroupA and GroupB
// leave them empty, because _BuildSubStatus assembles those two lists itself.
struct SubRow {
    SubRowKind kind;
    int value;  // header: section number 1..3; options: the section
    std::span<const int> indexes;
};
constexpr int kSub1Stats[] = {28};
constexpr int kSub1Abilities[] = {113, 107, 108, 101, 126, 129, 130, 151, 153};
constexpr int kSub2Abilities[] = {109, 110, 143, 144, 102, 134, 137, 138, 152, 154};
constexpr int kSub2Stats[] = {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60};
constexpr int kSub3Abilities[] = {121, 114, 115, 116, 117, 149, 150};
constexpr int kSub3Stats[] = {15};
// A Header entry must keep a value of 1 to 3, since it is used as an array index after subtracting
// 1. The Options entry that closes a section carries the same number as its header.
constexpr SubRow kSubRows[] = {
    {SubRowKind::Header, 1, {}},
    {SubRowKind::StatList, 0, kSub1Stats},
    {SubRowKind::Abilities, 0, kSub1Abilities},
    {SubRowKind::GroupA, 0, {}},
    {SubRowKind::Options, 1, {}},
    {SubRowKind::Header, 2, {}},
    {SubRowKind::Ratio, 0, {}},
    {SubRowKind::Abilities, 0, kSub2Abilities},
    {SubRowKind::StatList, 0, kSub2Stats},
    {SubRowKind::GroupB, 0, {}},
    {SubRowKind::Options, 2, {}},
    {SubRowKind::Header, 3, {}},
    {SubRowKind::Abilities, 0, kSub3Abilities},
    {SubRowKind::StatList, 0, kSub3Stats},
    {SubRowKind::Options, 3, {}},
};
// Groups A and B: 63-68 and 75 to A, 69-74 and 76 to B.
constexpr int kGroupAFirst = 63, kGroupBFirst = 69, kGroupSize = 6, kGroupATail = 75, kGroupBTail = 76;

}  // namespace StatusLists

// ---- Scheduling --------------------------------------------------------------------

void StatusDialog_cl::RefreshStatus(bool now) {
    // The counter rises before any check, so it counts requests, including those that are dropped
    // below.
    ++m_iStatusRefreshes;
    if (!GetMyPlayer() || !GetMovieValue(kValueName)) return;
    const EquipmentDialog_cl* equipment = _Equipment();
    // A request made while the equipment dialog is missing or another tab is selected is dropped,
    // not remembered. Whoever selects the status tab has to ask for a refresh again.
    if (!equipment || equipment->GetEquipSelectTab() != kStatusTab) return;
    // A delayed request only sets the flag and the countdown and builds nothing here. A further
    // request starts the countdown again from kRefreshDelay, so it does not queue a second
    // refresh.
    if (!now) {
        m_bStatusPending = true;
        m_fStatusCountdown = kRefreshDelay;
        return;
    }
    _BuildStatus();
}

void StatusDialog_cl::SetSubStatus(bool now) {
    ++m_iSubStatusRefreshes;
    if (!GetMyPlayer()) return;
    // A missing equipment dialog does not stop this refresh, unlike RefreshStatus. Only a dialog
    // that exists and has its additional status hidden makes the request end here.
    if (const EquipmentDialog_cl* equipment = _Equipment(); equipment && !equipment->IsAdditionalStatusVisible()) return;
    if (!GetMovieValue(kValueName)) return;
    if (!now) {
        m_bSubStatusPending = true;
        m_fSubStatusCountdown = kRefreshDelay;
        return;
    }
    _BuildSubStatus();
}

// Without a target, or with an index outside the stat array, both outputs keep what the caller put
// in them. The callers here start them at 0, so such a stat counts as 0 with no arrow.
void StatusDialog_cl::GetStatPair(int index, float& origin, float& current) const {
    namespace L = StatusLists;
    CPlayer* target = GetStatusTarget();
    if (!target || index < 0 || index >= L::kStatCount) return;
    origin = target->GetOriginStat(index);
    current = target->GetServerNotice().floatStats[index];
    // Stat 18 gets an ability value on top of the server's number, on the current side only. With
    // origin 100, current 100 and an ability of 5, the row shows 105 and an up arrow.
    if (index == L::kStat18) {
        const CMyPlayer* me = GetMyPlayer();
        const bool inWorld = me && me->IsWorldEnteredNotType6();
        if (me) current += me->GetStatValue(inWorld ? L::kAbilityInMaze : L::kAbilityElsewhere);
    }
    // Moves a value slightly away from zero in either direction and leaves an exact 0 alone, so an
    // empty stat does not pick up a sign.
    const auto nudge = [](float& v) {
        if (v > 0) v += L::kNudge;
        else if (v < 0) v -= L::kNudge;
    };
    // Nudging comes after the stat 18 addition, so the finished sum is what gets corrected.
    nudge(origin);
    nudge(current);
}

// ---- Rows of stat indexes ---------------------------------------------------------

namespace StatusLists {
// One shown row of a stat-index list: the stat has a tb_Option_String row
// whose kind is listed.
struct StatRow {
    int index;
    std::wstring name, text;
    int arrow;
    bool fraction;
};
// Builds the rows that the main and secondary lists share, so both use the same filter, text and
// arrow. Rows are dropped only for a missing or hidden option row, and a stat that GetStatPair
// could not read is still listed as 0.
std::vector<StatRow> ShownStatRows(const StatusDialog_cl& dialog, std::span<const int> indexes) {
    std::vector<StatRow> rows;
    for (int index : indexes) {
        float origin = 0, current = 0;
        dialog.GetStatPair(index, origin, current);
        const TB_OPTION_STRING* option = OptionRow(index);
        if (!option || option->kind == kKindHidden) continue;
        // The last field is true for any kind other than whole number. The main list sends it on,
        // and the secondary list leaves it out.
        rows.push_back({index, GetUITextW(option->nameTextId), StatValueText(*option, current),
                        DifferenceArrow(origin, current), option->kind != kKindWhole});
    }
    return rows;
}
}  // namespace StatusLists

void StatusDialog_cl::AddStatusList(int group, std::span<const int> indexes) {
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    if (!value) return;
    for (const auto& row : StatusLists::ShownStatRows(*this, indexes))
        value->Invoke("AddStatus", {static_cast<double>(group), static_cast<double>(row.index), row.name.c_str(),
                                    row.text.c_str(), row.arrow, row.fraction});
}

namespace StatusLists {
// A row of two stats under one name: the shown index, the first value (a
// whole number or a percentage) and the second (a whole number), each with
// its arrow.
void InvokePairRow(const StatusDialog_cl& dialog, VScaleformValue& value, const char* function, int shown,
                   int textId, int first, int second, bool firstPercent) {
    // These zeros are needed because GetStatPair may return without writing. The row is sent in
    // that case too, with zero values.
    float oa = 0, ca = 0, ob = 0, cb = 0;
    dialog.GetStatPair(first, oa, ca);
    dialog.GetStatPair(second, ob, cb);
    const std::wstring name = GetUITextW(textId);
    const std::wstring a = firstPercent ? Fixed(ca, 1, true) + L"%" : Printf(L"%d", static_cast<int>(ca));
    const std::wstring b = Printf(L"%d", static_cast<int>(cb));
    value.Invoke(function, {static_cast<double>(shown), name.c_str(), a.c_str(), DifferenceArrow(oa, ca), b.c_str(),
                            DifferenceArrow(ob, cb)});
}
}  // namespace StatusLists

// The attack row names the second index; its values are both whole numbers.
void StatusDialog_cl::AddAtkStatus(int first, int second) {
    // Sends index 21 when called with the table's pair 20 and 21, although both stats are read.
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    if (!value) return;
    StatusLists::InvokePairRow(*this, *value, "AddAtkStatus", second, StatusLists::kAttackText, first, second, false);
}

// The critical row names the first index; its first value is a percentage.
void StatusDialog_cl::AddCriStatus(int first, int second) {
    // Sends index 29 for the table's pair 29 and 35. The order of the arguments also matters for
    // the format, since only the first value is shown as a percentage.
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    if (!value) return;
    StatusLists::InvokePairRow(*this, *value, "AddCriStatus", first, StatusLists::kCriticalText, first, second, true);
}

void StatusDialog_cl::AddSubStatusList(std::span<const int> indexes) {
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    if (!value) return;
    // The arrow is the fifth argument here, after an extra false, while AddStatus takes it
    // directly after the text.
    for (const auto& row : StatusLists::ShownStatRows(*this, indexes))
        value->Invoke("SetSubStatus", {0.0, row.name.c_str(), row.text.c_str(), false, row.arrow});
}

// ---- The main list -----------------------------------------------------------------

void StatusDialog_cl::_BuildStatus() {
    namespace L = StatusLists;
    // The old rows are cleared before anything is sent, and EndReflashStatus follows only after
    // the last table row. New rows therefore belong in kMainRows, between those two calls.
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    if (!value) return;
    value->Invoke("StatusAllClear");
    SetLevelProgressBar();
    RefreshEchelon();
    SetProfileGameProgressIcon();
    const CMyPlayer* me = GetMyPlayer();
    for (const L::MainRow& row : L::kMainRows) {
        switch (row.kind) {
            case L::MainRowKind::StatList: AddStatusList(row.group, row.indexes); break;
            case L::MainRowKind::Attack: AddAtkStatus(row.indexes[0], row.indexes[1]); break;
            case L::MainRowKind::Critical: AddCriStatus(row.indexes[0], row.indexes[1]); break;
            case L::MainRowKind::Ability:
            case L::MainRowKind::AbilityNoFlag: {
                // Without an own player only the ability rows are left out. The stat rows read
                // from the status target and are still sent.
                if (!me) break;
                const int n = row.indexes[0];
                const TB_OPTION_STRING* option = L::OptionRow(n + L::kAbilityOptionOffset);
                if (!option) break;
                const float v = me->GetStatValue(n);
                const std::wstring name = GetUITextW(option->nameTextId);
                std::wstring text = L::Fixed(v, 1, false);
                if (option->kind == L::kKindPercent) text += L"%";
                // Ability adds a final true that AbilityNoFlag leaves out. Ability 100 is the one
                // row in the table that uses the shorter call.
                if (row.kind == L::MainRowKind::Ability)
                    value->Invoke("AddStatus", {static_cast<double>(row.group), static_cast<double>(n), name.c_str(),
                                                text.c_str(), L::MainValueArrow(v), true});
                else
                    value->Invoke("AddStatus", {static_cast<double>(row.group), static_cast<double>(n), name.c_str(),
                                                text.c_str(), L::MainValueArrow(v)});
                break;
            }
        }
    }
    value->Invoke("EndReflashStatus");
    // Local copies keep the character pointers valid during the two calls, even if a setter
    // assigns to the member it was fed from.
    const std::wstring notice = m_strNotice;
    const std::wstring memo = m_strMemo;
    SetProfileNoticeText(notice.c_str());
    SetProfileMemoText(memo.c_str());
    SetMyCharacter();
    SelectedProfileDropdownMenu(m_iProfileSelection);
}

void StatusDialog_cl::SetLevelProgressBar() {
    const CPlayer* target = GetStatusTarget();
    if (!target) return;
    float percent = 0.0f;
    // The level selects the row with the required experience. With 250 of 1000 points the bar is
    // sent 25. The division runs in double before it is narrowed, and the result is not clamped
    // here.
    const TB_LEVELUP_POINT* row = CTableManager::FindLevelupPoint(static_cast<std::uint32_t>(target->GetLevel()));
    // A required experience of 0 has nothing to divide by: the bar stays empty.
    if (row && row->requiredExp != 0)
        percent = static_cast<float>(static_cast<double>(target->GetExp()) / static_cast<double>(row->requiredExp) * 100.0);
    InvokeMovieValue(kValueName, "SetLevelProgressBar", {static_cast<double>(percent)});
}

void StatusDialog_cl::RefreshEchelon() {
    namespace L = StatusLists;
    const CPlayer* target = GetStatusTarget();
    if (!target) return;
    // Echelon 0 is shown as grade 1, so a character without a grade still gets a name, an icon and
    // a threshold.
    const int grade = target->GetEchelon() == 0 ? 1 : target->GetEchelon();
    const TB_ECHELON* row = CTableManager::FindEchelon(static_cast<std::uint8_t>(grade));
    // A missing row leaves both the bar and the text as they were, so the two do not come from
    // different grades.
    if (!row) return;
    SetLankProgressBar(target->GetEchelonExperience(), row->threshold);
    SetLankText(GetUITextW(row->nameTextId), row->iconName + L".png");
}

// Sends the points and the threshold as they are, with no percentage worked out here, unlike the
// level bar.
void StatusDialog_cl::SetLankProgressBar(std::int64_t points, std::uint32_t threshold) {
    InvokeMovieValue(kValueName, "SetLankProgressBar", {static_cast<double>(points), static_cast<double>(threshold)});
}

void StatusDialog_cl::SetLankText(const std::wstring& name, const std::wstring& icon) {
    InvokeMovieValue(kValueName, "SetLankText", {name.c_str(), icon.c_str()});
}

void StatusDialog_cl::SetProfileGameProgressIcon() {
    namespace L = StatusLists;
    // The target serves only as a condition here. The counts and grades come from the achievement
    // manager.
    if (!GetStatusTarget()) return;
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    if (!value) return;
    const CAchievementManager& achievements = CAchievementManager::GetInstance();
    std::wstring icons[CAchievementManager::kCategoryCount];
    bool set[CAchievementManager::kCategoryCount] = {};
    for (int c = 0; c < CAchievementManager::kCategoryCount; ++c) {
        const int sum = achievements.CountCategoryDone(c);
        if (sum == 0) {
            // A category with nothing done is marked as set with an empty icon name, and so passes
            // a string and not an undefined argument.
            set[c] = true;
            continue;
        }
        const TB_ACHIEVEMENT_EMBLEM* row =
            CTableManager::FindAchievementEmblem(static_cast<std::uint16_t>(L::kEmblemRowBase + c));
        // Without an emblem row the category stays unset and is filled with an undefined argument
        // below.
        if (!row) continue;
        set[c] = true;
        const int tier = achievements.GetCategoryEmblemGrade(c);
        // A grade outside 0..4 would index past the five icons. Such a category keeps an empty
        // name but still counts as set.
        if (tier >= 0 && tier < 5) icons[c] = row->icons[static_cast<std::size_t>(tier)] + L".png";
    }
    // Exactly one argument is added per category, in category order. Skipping an unset one would
    // shift the later icons to the wrong positions, which is why a placeholder is added.
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (int c = 0; c < CAchievementManager::kCategoryCount; ++c) {
        // A category without its emblem row leaves its argument unset.
        if (set[c]) args->Add(icons[c].c_str());
        else args->AddUndefined();
    }
    value->Invoke("SetProfileGameProgressIcon", args.GetPtr());
}

// ---- The secondary list ------------------------------------------------------------

std::vector<std::wstring> StatusDialog_cl::OptionRowTexts(const std::map<int, std::vector<float>>& options,
                                                          int section) {
    namespace L = StatusLists;
    // Returns one text per stored value for the options of a single section, in ascending option
    // id. An id outside 16 bits, or one without a create row, is passed over.
    std::vector<std::wstring> out;
    for (const auto& [optionId, values] : options) {
        if (optionId < 0 || optionId > 0xFFFF) continue;
        const TB_CREATEOPTION* create = CTableManager::FindCreateOption(static_cast<std::uint16_t>(optionId));
        if (!create || create->section != section) continue;
        const TB_OPTION_STRING* option = L::OptionRow(optionId);
        // The option's name is a format text that receives the number. Without an option row the
        // format is empty, but an entry is still produced.
        const std::wstring format = option ? GetUITextW(option->nameTextId) : std::wstring();
        for (float v : values) {
            // Whole values are cut towards zero with no nudge, so 7.9 is shown as 7. Other values
            // get two decimals without rounding requested.
            const std::wstring number =
                create->whole == 1 ? L::Printf(L"%d", static_cast<int>(v)) : L::Fixed(v, 2, false);
            out.push_back(FormatTextW(format, {number.c_str()}));
        }
    }
    return out;
}

void StatusDialog_cl::_BuildSubStatus() {
    namespace L = StatusLists;
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    CMyPlayer* me = GetMyPlayer();
    if (!value || !me) return;
    CMoverEx::ItemStatEffects options;
    // Collected once and reused by the three Options rows. The lambda below holds it by reference,
    // so it has to outlive the walk at the end.
    me->CollectItemSetEffects(options);
    std::vector<int> groupA, groupB;
    // Group A becomes 63 to 68 followed by 75, and group B 69 to 74 followed by 76. The tails go
    // in after the loops so that they appear last.
    for (int i = 0; i < L::kGroupSize; ++i) groupA.push_back(L::kGroupAFirst + i);
    for (int i = 0; i < L::kGroupSize; ++i) groupB.push_back(L::kGroupBFirst + i);
    groupA.push_back(L::kGroupATail);
    groupB.push_back(L::kGroupBTail);

    const auto abilityRow = [&](int n) {
        const TB_OPTION_STRING* option = L::OptionRow(n + L::kAbilityOptionOffset);
        if (!option) return;
        float v = me->GetStatValue(n);
        // Ability 114 also includes the soul cost rate, turned from a fraction into percent, so a
        // rate of 0.05 adds 5. The extra 0.001 lifts a product that lands just under a decimal
        // step. It is below the arrow's dead zone of 0.01, so a total of zero still gets no arrow.
        if (n == L::kSoulCostAbility) v = v + me->GetSoulCostDownRate() * 100.0f + 0.001f;
        const std::wstring name = GetUITextW(option->nameTextId);
        std::wstring text = L::Fixed(v, 1, false);
        if (option->kind == L::kKindPercent) text += L"%";
        value->Invoke("SetSubStatus", {false, name.c_str(), text.c_str(), false, L::SubValueArrow(v)});
    };
    // Unlike AddSubStatusList, this keeps hidden kinds and takes the arrow from the value itself,
    // not from its difference to the origin. Percentages are whole here, so 12.7 is shown as 12%.
    const auto groupRows = [&](const std::vector<int>& group) {
        for (int index : group) {
            float origin = 0, current = 0;
            GetStatPair(index, origin, current);
            const TB_OPTION_STRING* option = L::OptionRow(index);
            if (!option) continue;
            const std::wstring name = GetUITextW(option->nameTextId);
            const std::wstring text = L::Printf(option->kind == L::kKindPercent ? L"%d%%" : L"%d",
                                                static_cast<int>(current));
            value->Invoke("SetSubStatus", {false, name.c_str(), text.c_str(), false, L::SubValueArrow(current)});
        }
    };
    const auto optionRows = [&](int section) {
        for (const std::wstring& text : OptionRowTexts(options, section)) {
            // Section 3 sends an additional empty string, so its calls have one argument more than
            // those of sections 1 and 2.
            if (section == 3) value->Invoke("SetSubStatus", {false, text.c_str(), L""});
            else value->Invoke("SetSubStatus", {false, text.c_str()});
        }
    };

    for (const L::SubRow& row : L::kSubRows) {
        switch (row.kind) {
            case L::SubRowKind::Header: {
                // The row holds a section number from 1, and the array starts at 0.
                const std::wstring title = GetUITextW(static_cast<std::uint32_t>(L::kSectionTexts[row.value - 1]));
                value->Invoke("SetSubStatus", {true, title.c_str()});
                break;
            }
            case L::SubRowKind::StatList: AddSubStatusList(row.indexes); break;
            case L::SubRowKind::Abilities:
                for (int n : row.indexes) abilityRow(n);
                break;
            case L::SubRowKind::GroupA: groupRows(groupA); break;
            case L::SubRowKind::GroupB: groupRows(groupB); break;
            case L::SubRowKind::Ratio: {
                // Read straight from the server's values, without the nudge that GetStatPair would
                // add.
                const float m = me->GetServerNotice().floatStats[L::kRatioStat];
                // The ratio is m / (level * 50 + m). At level 60 with a stat of 1000, that is 1000
                // / 4000, shown as 25.00%. The calculation is done in double, and a divisor of 0
                // gives 0 where the division would have no usable result.
                const double divisor = static_cast<double>(me->GetLevel()) * 50.0 + m;
                const double ratio = divisor != 0.0 ? m / divisor * 100.0 : 0.0;
                const std::wstring name = GetUITextW(L::kRatioText);
                const std::wstring text = L::Printf(L"%.2f%%", ratio);
                value->Invoke("SetSubStatus", {false, name.c_str(), text.c_str()});
                break;
            }
            case L::SubRowKind::Options: optionRows(row.value); break;
        }
    }
    // The closing blank row is sent after the table, with true as its fourth argument, so rows
    // added to kSubRows still come before it.
    value->Invoke("SetSubStatus", {false, L"", L"", true});
}
