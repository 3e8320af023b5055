// The other player's information window: the two status pages. Every value
// comes from the received record and the item, set, brooch and title
// tables; the pages are tables of steps walked in order.
#include <span>

#include <cstdint>
#include <string>
#include "Manager/CMyBroachManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_CREATEOPTION.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Character/AnotherInfoFormats.h"
#include "UI/Dialog/Items/EquipMovieSlot.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

namespace AnotherInfoStatus {

namespace F = AnotherInfoFormat;

// tb_Option_String: the name's text id and the kind (0 whole number, 1
// percentage, 2 and 3 summed, 4 never shown), as the own status window
// reads them.
constexpr std::uint8_t kKindWhole = 0;
constexpr std::uint8_t kKindPercent = 1;
constexpr std::uint8_t kKindHidden = 4;
// tb_CreateOption: the detailed list's section (1..3) and the whole-number flag.
// tb_Item_Title_Value: three entries of (flag, option id, value).
struct TitleValueEntry {
    // An entry takes part only when both flag and option are nonzero, as CollectOptionEffects
    // tests it. The zero defaults therefore make a default-built entry one that gets skipped.
    std::uint8_t flag = 0;
    std::uint32_t option = 0;
    std::int16_t value = 0;
};
inline TitleValueEntry TitleValueOf(const TB_ITEM_TITLE_VALUE& r, int i) {
    return i >= 0 && i < 3 ? TitleValueEntry{r.optionFlags[i], r.optionKinds[i], r.optionValues[i]} : TitleValueEntry{};
}

// For example, key 3 fills extra value 103 if option row 303 exists and is not hidden. The name of
// extra value 103 is also taken from row 103 + 200 = 303, so the check and the name use the same
// row. Changing one of the three offsets alone breaks that match.
constexpr int kExtraKeyOffset = 100;    // list key k fills extra value k + 100
constexpr int kExtraCheckOffset = 300;  // ... when option row k + 300 is shown
constexpr int kExtraNameOffset = 200;   // extra value x is named by option row x + 200
constexpr int kEnhancementKind = 2;
constexpr int kItemOptions = 5;
constexpr int kReinforceSteps = 5;
constexpr int kTitleOptions = 5;
constexpr int kTitleValueEntries = 3;
constexpr std::uint32_t kAttackText = 30203;
constexpr std::uint32_t kCriticalText = 30204;
constexpr std::uint32_t kRatioText = 26205;
constexpr int kRatioStat = 24;

// The range is tested before the cast to 16 bits. Without the test, key 65536 would wrap to 0 and
// return the row of a different option.
const TB_OPTION_STRING* OptionRow(int key) {
    if (key < 0 || key > 0xFFFF) return nullptr;
    return CTableManager::FindOptionString(static_cast<std::uint16_t>(key));
}
// A null row or a text id of 0 gives an empty name, so callers may pass the result of OptionRow
// straight in.
std::wstring OptionName(const TB_OPTION_STRING* row) {
    return row && row->nameTextId ? GetUITextW(row->nameTextId) : std::wstring();
}
// Kinds other than whole number and percentage yield an empty text. The main page still sends such
// a row with a blank value, while the detailed list drops kind 4 before it gets here.
std::wstring StatText(const TB_OPTION_STRING& row, float v) {
    switch (row.kind) {
        case kKindWhole: return F::W(v);
        case kKindPercent: return F::P1R(v);
        default: return {};
    }
}
// Only the percentage kind has its own format here, and the remaining kinds share the other one,
// so no kind falls through to an empty text as in StatText.
std::wstring ExtraText(const TB_OPTION_STRING& row, float v) {
    return row.kind == kKindPercent ? F::P1(v) : F::S1(v);
}

// ---- The main page, in order
enum class MainStep { Clear, Stats, Attack, Critical, Extra, LastExtra };
// The step selects the branch in SetStatusPage and page is the first argument of AddStatus. Attack
// and Critical read ids[0] and ids[1] without a size check, so their rows must list two ids.
struct MainRow {
    MainStep step;
    int page;
    std::span<const int> ids;
};
constexpr int kLevel[] = {10};
constexpr int kAttack[] = {20, 21};
constexpr int kCritical[] = {29, 35};
constexpr int kPage0[] = {19, 26, 47, 0, 0};
constexpr int kExtra0[] = {103, 104};
constexpr int kPage1[] = {14, 18, 24, 43, 38, 31};
constexpr int kExtra1[] = {100};
// Rows reach the movie in this order. Clear has to stay first, since the later entries add to the
// list that it empties. Ids in Extra and LastExtra rows are positions in the extra values, not
// stat ids.
constexpr MainRow kMainPage[] = {
    {MainStep::Clear, 0, {}},         {MainStep::Stats, 0, kLevel},   {MainStep::Attack, 0, kAttack},
    {MainStep::Critical, 0, kCritical}, {MainStep::Stats, 0, kPage0}, {MainStep::Extra, 0, kExtra0},
    {MainStep::Stats, 1, kPage1},     {MainStep::LastExtra, 1, kExtra1},
};

// ---- The detailed list, in order
enum class SubStep { Header, Stats, Extra, Pair, Options, Ratio, Closing };
// The ids mean stat ids for Stats and Pair but extra-value positions for Extra. Steps that loop
// over nothing in this table leave ids empty, and value stays 0 where the step does not read it.
struct SubRow {
    SubStep step;
    int value;  // header: its text id; options: the group
    std::span<const int> ids;
};
constexpr int kSub1Stats[] = {28};
constexpr int kSub1Extra[] = {113, 107, 108, 101, 126, 129, 130, 151, 153};
constexpr int kSub1Pairs[] = {63, 64, 65, 66, 67, 68, 75};
constexpr int kSub2Extra[] = {109, 110, 143, 144, 102, 134, 137, 138, 152, 154};
constexpr int kSub2Stats[] = {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60};
constexpr int kSub2Pairs[] = {69, 70, 71, 72, 73, 74, 76};
constexpr int kSub3Extra[] = {121, 114, 115, 116, 117, 149, 150};
constexpr int kSub3Stats[] = {15};
// Each section is a Header, its rows, and then an Options step whose number selects the
// tb_CreateOption section to list. Moving an Options entry away from its header would put those
// lines under another title.
constexpr SubRow kSubPage[] = {
    {SubStep::Header, 49631, {}},    {SubStep::Stats, 0, kSub1Stats}, {SubStep::Extra, 0, kSub1Extra},
    {SubStep::Pair, 0, kSub1Pairs},  {SubStep::Options, 1, {}},       {SubStep::Header, 49632, {}},
    {SubStep::Ratio, 0, {}},         {SubStep::Extra, 0, kSub2Extra}, {SubStep::Stats, 0, kSub2Stats},
    {SubStep::Pair, 0, kSub2Pairs},  {SubStep::Options, 2, {}},       {SubStep::Header, 49633, {}},
    {SubStep::Extra, 0, kSub3Extra}, {SubStep::Stats, 0, kSub3Stats}, {SubStep::Options, 3, {}},
    {SubStep::Closing, 0, {}},
};

}  // namespace AnotherInfoStatus

// ---- Sources -----------------------------------------------------------------------

void AnotherInfoDialog_cl::_BuildStatMaps() {
    // Both maps are emptied first so that a stat missing from the current record does not keep the
    // value of the player shown before. If an index occurs twice in the record, the later value
    // wins. Values are stored as received, and nudging is left to the readers.
    m_Shown.clear();
    m_Reference.clear();
    for (const STStatValueInfo& s : m_Record.shownStats.stats) m_Shown[s.statIndex] = s.value;
    for (const STStatValueInfo& s : m_Record.referenceStats.stats) m_Reference[s.statIndex] = s.value;
}

// Returns the nudged value, or 0 for an id that is out of range or not in the record, so a caller
// cannot tell a missing stat from a zero one. Use GetStatPair where that difference matters.
float AnotherInfoDialog_cl::GetShownStat(int id) const {
    if (id < 0 || id > 0xFFFF) return 0.0f;
    const auto it = m_Shown.find(static_cast<std::uint16_t>(id));
    return it != m_Shown.end() ? AnotherInfoFormat::Nudge(it->second) : 0.0f;
}

// Succeeds only when the stat is in both maps. On failure the two outputs are left untouched, so
// callers set them to 0 beforehand. The values come back raw, and callers that format or compare
// nudged numbers apply Nudge themselves.
bool AnotherInfoDialog_cl::GetStatPair(int id, float& reference, float& shown) const {
    if (id < 0 || id > 0xFFFF) return false;
    const auto r = m_Reference.find(static_cast<std::uint16_t>(id));
    const auto s = m_Shown.find(static_cast<std::uint16_t>(id));
    if (r == m_Reference.end() || s == m_Shown.end()) return false;
    reference = r->second;
    shown = s->second;
    return true;
}

// Rebuilds the extra values from the record's key and value pairs. The main page asks for raw
// values and the detailed list for nudged ones, so each page must call this again before it reads
// them.
void AnotherInfoDialog_cl::FillExtraValues(bool nudge) {
    namespace A = AnotherInfoStatus;
    m_Extra.fill(0.0f);
    for (const STValueIdPair& pair : m_Record.extraValues.pairs) {
        const int index = pair.key + A::kExtraKeyOffset;
        // Keys that would land outside the array are dropped here, before the index is used for
        // the write below.
        if (index < 0 || index >= kExtraValues) continue;
        const TB_OPTION_STRING* row = A::OptionRow(pair.key + A::kExtraCheckOffset);
        // A pair whose option row is missing or hidden leaves its position at the 0 set by the
        // fill above. A repeated key overwrites the earlier value and does not add to it.
        if (!row || row->kind == A::kKindHidden) continue;
        m_Extra[static_cast<std::size_t>(index)] = pair.value;
    }
    // Nudging runs once over the finished array, after the last write, so a value is not shifted
    // twice when its key is repeated.
    if (nudge)
        for (float& v : m_Extra) v = AnotherInfoFormat::Nudge(v);
}

// Adds one effect under the rule of its option's kind. Kinds 2 and 3 keep a single running total,
// and other visible kinds keep one entry per source. Adding 3 and then 5 gives one line of 8 for
// kind 2, but two lines, 3 and 5, for kind 0.
void AnotherInfoDialog_cl::AddOptionEffect(OptionEffects& out, std::uint32_t optionId, float value) {
    namespace A = AnotherInfoStatus;
    if (optionId > 0xFFFF) return;
    const TB_OPTION_STRING* row = A::OptionRow(static_cast<int>(optionId));
    if (!row || row->kind == A::kKindHidden) return;
    // The subscript creates the vector on first use, so it comes after the checks. Unknown and
    // hidden options thus leave no key in the map.
    std::vector<float>& values = out[static_cast<std::uint16_t>(optionId)];
    const int kind = row->kind;
    if ((kind == 2 || kind == 3) && !values.empty()) values.front() += value;
    else values.push_back(value);
}

// Collects the brooch options of one item, found by its serial, without looking at option kinds.
// Repeated options stay separate values here, and the caller passes them through AddOptionEffect,
// which does the summing and hiding.
void AnotherInfoDialog_cl::_CollectBroochOptions(const VUserInterfaceItem& widget, OptionEffects& out) const {
    const STItemBroachInfo* record = FindItemBrooches(widget.GetItemData().serial);
    if (!record) return;
    for (int slot = 0; slot < CMyBroachManager::kSlots; ++slot) {
        const TB_ITEM* row = CMyBroachManager::FindSlotItem(*record, slot);
        if (!row) continue;
        // An option kind of 0 marks an unused position. The id is cut to its low 16 bits to fit
        // the map's key.
        for (int i = 0; i < ItemRules::kOptionCount; ++i)
            if (row->optionKind[i] != 0)
                out[static_cast<std::uint16_t>(row->optionId[i] & 0xFFFFu)].push_back(
                    static_cast<float>(row->optionValue[i]));
    }
}

// Rebuilds the map from the worn equipment, the brooches on costume items, the reached set effects
// and the record's titles, in that order. The order is visible for options that are not summed,
// because their values are listed as they were appended.
void AnotherInfoDialog_cl::CollectOptionEffects(OptionEffects& out) const {
    namespace A = AnotherInfoStatus;
    out.clear();
    // Decides whether a slot contributes. The final test for an item row is what lets the
    // equipment loop dereference GetItemRow without checking again.
    const auto counts = [](const VUserInterfaceItem& w) {
        return !w.IsSlotEmpty() && w.GetSlotIndex() >= 0 && w.GetShown() != 0 && w.GetItemRow() != nullptr;
    };
    // Counts the worn pieces of each set. The count has to be complete before set effects are
    // looked up, which is why sets are handled after the equipment loop and not inside it.
    std::map<std::uint32_t, int> pieces;
    for (const VUserInterfaceItem& widget : m_Slots[EquipMovieSlot::kEquipmentList]) {
        if (!counts(widget)) continue;
        const TB_ITEM& row = *widget.GetItemRow();
        // A set id of 0 means the item belongs to no set. The counter starts at 0 on first use, so
        // the first piece makes it 1.
        if (const std::uint32_t set = row.setItemId; set != 0) ++pieces[set];
        for (int i = 0; i < A::kItemOptions; ++i)
            if ((row.optionKind[i] != 0))
                AddOptionEffect(out, row.optionId[i], static_cast<float>(row.optionValue[i]));
        if (const TB_REINFORCE_OPTION* reinforce =
                CTableManager::FindReinforceOption(row.reinforceOptionId))
            for (int step = 0; step < A::kReinforceSteps; ++step) {
                const QmReinforceStep s = QmReinforceStepOf(*reinforce, step);
                // Each step up to the item's upgrade level counts, not just the highest. With
                // upgrade 5, steps of level 3 and level 5 are both added, and one of level 7 is
                // not.
                if (s.kind == A::kEnhancementKind && s.level <= widget.GetItemData().upgrade)
                    AddOptionEffect(out, s.option, static_cast<float>(s.value));
            }
        // For equipment, valueC is the key into the title value table, and 0 means there is
        // nothing to look up.
        if (const std::uint32_t titleValue = widget.GetItemData().valueC; titleValue != 0)
            if (const TB_ITEM_TITLE_VALUE* title = CTableManager::FindItemTitleValue(titleValue))
                for (int i = 0; i < A::kTitleValueEntries; ++i) {
                    const A::TitleValueEntry e = A::TitleValueOf(*title, i);
                    if (e.option != 0 && e.flag != 0) AddOptionEffect(out, e.option, static_cast<float>(e.value));
                }
    }
    // Costume items contribute their brooches only. Their own item options, upgrade steps and set
    // ids are not read, so a costume piece does not raise a set's count.
    for (const VUserInterfaceItem& widget : m_Slots[EquipMovieSlot::kCostumeList]) {
        if (!counts(widget)) continue;
        // A fresh map for each costume item keeps the brooches of the previous one from being
        // added a second time.
        OptionEffects brooches;
        _CollectBroochOptions(widget, brooches);
        for (const auto& [option, values] : brooches)
            for (const float v : values) AddOptionEffect(out, option, v);
    }
    // The number of pieces is passed on with the set row, and each effect the helper reports joins
    // the same map as the item options. A set without a table row adds nothing.
    for (const auto& [set, count] : pieces)
        if (const TB_ITEM_SETITEM* row = CTableManager::FindItemSetItem(set))
            QmForEachReachedSetEffect(*row, count, [&out](const QmSetItemEffect& e) {
                AddOptionEffect(out, e.stat, e.value);
            });
    for (const std::uint32_t titleId : m_Record.statTitles) {
        // A title id of 0 is an empty entry and is skipped without a table lookup.
        const TB_TITLE_INFO* row = titleId ? CTableManager::FindTitleInfo(titleId) : nullptr;
        if (!row) continue;
        for (int i = 0; i < A::kTitleOptions; ++i)
            if (row->optionKind[i] != 0) AddOptionEffect(out, row->optionId[i], row->optionValue[i]);
    }
}

// ---- The main page -----------------------------------------------------------------

void AnotherInfoDialog_cl::SetStatusPage() {
    namespace A = AnotherInfoStatus;
    namespace F = AnotherInfoFormat;
    // Without a root value there is nothing to draw on, so the function returns before it rebuilds
    // any data.
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    // The maps and extra values must be filled before the walk, because the steps below read them
    // and not the record.
    _BuildStatMaps();
    FillExtraValues(false);
    for (const A::MainRow& row : A::kMainPage) {
        switch (row.step) {
            case A::MainStep::Clear: root->Invoke("StatusAllClear"); break;
            case A::MainStep::Stats:
                for (const int id : row.ids) {
                    float r = 0, s = 0;
                    // A stat absent from either map gets no row at all, in contrast to the Pair
                    // step of the detailed list.
                    if (!GetStatPair(id, r, s)) continue;
                    // Both sides are nudged before the subtraction, so the arrow is taken from the
                    // same shown value that is formatted.
                    r = F::Nudge(r);
                    s = F::Nudge(s);
                    const TB_OPTION_STRING* option = A::OptionRow(id);
                    if (!option) continue;
                    root->Invoke("AddStatus", {static_cast<double>(row.page), static_cast<double>(id),
                                               A::OptionName(option), A::StatText(*option, s), F::ExactArrow(s - r),
                                               option->kind != A::kKindWhole});
                }
                break;
            case A::MainStep::Attack:
            case A::MainStep::Critical: {
                const int a = row.ids[0], b = row.ids[1];
                float ra = 0, sa = 0, rb = 0, sb = 0;
                // The row needs both stats. If one pair is missing, the break leaves the switch
                // and the whole row is dropped, not half of it.
                if (!GetStatPair(a, ra, sa) || !GetStatPair(b, rb, sb)) break;
                // The two steps differ in the id they send and in the first value's format. Attack
                // sends its second id, 21, with a whole number, and Critical sends its first id,
                // 29, with a percentage. The second value is a whole number in both.
                const bool attack = row.step == A::MainStep::Attack;
                root->Invoke(attack ? "AddAtkStatus" : "AddCriStatus",
                             {static_cast<double>(attack ? b : a), GetUITextW(attack ? A::kAttackText : A::kCriticalText),
                              attack ? F::W(sa) : F::P1R(sa), F::TolerantArrow(sa - ra), F::W(sb),
                              F::TolerantArrow(sb - rb)});
                break;
            }
            case A::MainStep::Extra:
            case A::MainStep::LastExtra:
                for (const int id : row.ids) {
                    const TB_OPTION_STRING* option = A::OptionRow(id + A::kExtraNameOffset);
                    if (!option) continue;
                    const float v = GetExtraValue(id);
                    // Both branches send the same data, but LastExtra leaves out the final true.
                    // The argument count is part of the call, so the branches cannot simply be
                    // merged.
                    if (row.step == A::MainStep::Extra)
                        root->Invoke("AddStatus", {static_cast<double>(row.page), static_cast<double>(id),
                                                   A::OptionName(option), A::ExtraText(*option, v), F::ZeroArrow(v),
                                                   true});
                    else
                        root->Invoke("AddStatus", {static_cast<double>(row.page), static_cast<double>(id),
                                                   A::OptionName(option), A::ExtraText(*option, v), F::ZeroArrow(v)});
                }
                break;
        }
    }
}

// ---- The detailed list -------------------------------------------------------------

void AnotherInfoDialog_cl::SetSubStatusPage() {
    namespace A = AnotherInfoStatus;
    namespace F = AnotherInfoFormat;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    // The maps are rebuilt here as well, so this page does not depend on SetStatusPage having run
    // first.
    _BuildStatMaps();
    FillExtraValues(true);
    // The effects are collected once before the walk and shared by the three Options steps.
    OptionEffects options;
    CollectOptionEffects(options);
    for (const A::SubRow& row : A::kSubPage) {
        switch (row.step) {
            case A::SubStep::Header:
                root->Invoke("SetSubStatus", {true, GetUITextW(static_cast<std::uint32_t>(row.value))});
                break;
            case A::SubStep::Stats:
                for (const int id : row.ids) {
                    float r = 0, s = 0;
                    if (!GetStatPair(id, r, s)) continue;
                    const TB_OPTION_STRING* option = A::OptionRow(id);
                    // Hidden options are skipped here, whereas the main page tests only that the
                    // row exists.
                    if (!option || option->kind == A::kKindHidden) continue;
                    root->Invoke("SetSubStatus", {0.0, A::OptionName(option), A::StatText(*option, s),
                                                  F::TolerantArrow(s - r)});
                }
                break;
            case A::SubStep::Extra:
                for (const int id : row.ids) {
                    const TB_OPTION_STRING* option = A::OptionRow(id + A::kExtraNameOffset);
                    if (!option) continue;
                    const float v = GetExtraValue(id);
                    root->Invoke("SetSubStatus", {false, A::OptionName(option), A::ExtraText(*option, v),
                                                  F::ZeroTolerantArrow(v)});
                }
                break;
            case A::SubStep::Pair:
                for (const int id : row.ids) {
                    float r = 0, s = 0;
                    // A missing pair becomes 0 and the row is still sent, so this block keeps its
                    // length whatever the record holds. The reference value only decides whether
                    // the pair exists, since the arrow is taken from the shown value itself.
                    const float v = GetStatPair(id, r, s) ? F::Nudge(s) : 0.0f;
                    const TB_OPTION_STRING* option = A::OptionRow(id);
                    if (!option) continue;
                    root->Invoke("SetSubStatus",
                                 {false, A::OptionName(option),
                                  option->kind == A::kKindPercent ? F::WP(v) : F::W(v),
                                  F::ZeroTolerantArrow(v)});
                }
                break;
            case A::SubStep::Options:
                // The map is walked in ascending option id for each section, and only options
                // whose create row names this section are listed. An option with no create row
                // appears in none of them.
                for (const auto& [optionId, values] : options) {
                    const TB_CREATEOPTION* create = CTableManager::FindCreateOption(optionId);
                    if (!create || create->section != row.value) continue;
                    // The option's name serves as a format text into which FormatTextW puts the
                    // number, so one line holds both. Options that are not summed give one line
                    // for each stored value.
                    const std::wstring name = A::OptionName(A::OptionRow(optionId));
                    for (const float v : values) {
                        const std::wstring number = create->whole == 1 ? F::W(v) : F::D2(v);
                        root->Invoke("SetSubStatus", {false, FormatTextW(name, {number.c_str()})});
                    }
                }
                break;
            case A::SubStep::Ratio: {
                // A missing stat reaches the ratio as 0, because GetShownStat does not report
                // absence.
                const double p = F::LevelRatio(GetShownStat(A::kRatioStat), m_iLevel);
                wchar_t buffer[64];
                // The count returned is negative when formatting fails, and the row then gets an
                // empty text. The doubled percent sign prints a single one.
                const int n = std::swprintf(buffer, 64, L"%.2f%%", p);
                root->Invoke("SetSubStatus", {false, GetUITextW(A::kRatioText),
                                              n > 0 ? std::wstring(buffer, static_cast<std::size_t>(n)) : std::wstring()});
                break;
            }
            case A::SubStep::Closing:
                // The list ends with a blank row whose fifth argument is true, so this step must
                // stay last in the table.
                root->Invoke("SetSubStatus", {false, L"", L"", 0, true});
                break;
        }
    }
}
