// The item tooltip builder: the layout chosen by the item's classify row,
// the equipment layout (with the compared item in clip 2), the generic
// layout, and the key-hint and dye sections the layouts share.
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <algorithm>

#include "Manager/CMyBroachManager.h"
#include <cstdint>
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_COSTUME_SOCKET.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_MAKE.h"
#include "Table/Rows/TB_CULTIVATION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SOCKET.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/ToolTipData.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"

namespace ToolTipBuildRules {
using V = Scaleform::GFx::Value;

// KindEquipment and PlainGeneral share builders with Equipment and General but drop inputs:
// KindEquipment ignores the compared item and passes noSocketAndUpgrade as false, and PlainGeneral
// builds in eMode_Owned without the caller's package.
enum class Layout { Equipment, Consumable, Akashic, Recipe, KindEquipment, Cultivation, General, Costume, PlainGeneral };
// ChooseLayout folds the raw inventoryType into these four groups; 0 and 13 are treated alike, and
// only for them do the equip slot and item kind matter.
enum class LayoutByte { ZeroOr13, Two, Nine, Other };
// Any is used by table rows alone. An item whose slot value is none of the named ones becomes
// Other, which is a real outcome and not a wildcard.
enum class EquipMatch { Any, Equipment, Consumable, Card, Other };
// Here Any has two uses: a wildcard in a table row, and the value of an item whose kind is not 28,
// 16 or 29. Such an item therefore fits only rows whose kind is Any.
enum class KindMatch { Any, Recipe, Equipment, Cultivation };

// The layout table, first matching row wins.
struct LayoutRow {
    LayoutByte layout;
    EquipMatch equip;
    KindMatch kind;
    Layout result;
};
// Order matters among the rows with EquipMatch::Other: the row with KindMatch::Any must stay after
// Recipe, Equipment and Cultivation, or it would take their items first. The rows cover every
// combination ChooseLayout can produce, so a new enum value needs a row of its own.
constexpr LayoutRow kLayouts[] = {
    {LayoutByte::ZeroOr13, EquipMatch::Equipment, KindMatch::Any, Layout::Equipment},
    {LayoutByte::ZeroOr13, EquipMatch::Consumable, KindMatch::Any, Layout::Consumable},
    {LayoutByte::ZeroOr13, EquipMatch::Card, KindMatch::Any, Layout::Akashic},
    {LayoutByte::ZeroOr13, EquipMatch::Other, KindMatch::Recipe, Layout::Recipe},
    {LayoutByte::ZeroOr13, EquipMatch::Other, KindMatch::Equipment, Layout::KindEquipment},
    {LayoutByte::ZeroOr13, EquipMatch::Other, KindMatch::Cultivation, Layout::Cultivation},
    {LayoutByte::ZeroOr13, EquipMatch::Other, KindMatch::Any, Layout::General},
    {LayoutByte::Two, EquipMatch::Any, KindMatch::Any, Layout::Costume},
    {LayoutByte::Nine, EquipMatch::Any, KindMatch::Any, Layout::Consumable},
    {LayoutByte::Other, EquipMatch::Any, KindMatch::Any, Layout::PlainGeneral},
};

// Decides which equipSlot values reach the Equipment layout. The range 101 to 111 is inclusive,
// the rest are single values. A slot value left out here falls to EquipMatch::Other, and the
// layout is then picked by item kind, without a comparison in clip 2.
bool IsEquipmentKind(int e) {
    return e == 1 || e == 2 || (e >= 101 && e <= 111) || e == 131 || e == 141 || e == 151 || e == 161 || e == 171 ||
           e == 181 || e == 240 || e == 241;
}

// Takes inventoryType, equipSlot and itemKind, in that order. For example 0, 151, 28 gives
// Equipment, because the slot value is tested by an earlier row than the kind; 0, 5, 28 gives
// Recipe; 2 gives Costume whatever the other two are.
Layout ChooseLayout(int l, int e, int k) {
    const LayoutByte byte = l == 0 || l == 13 ? LayoutByte::ZeroOr13 : l == 2 ? LayoutByte::Two
                                                                   : l == 9   ? LayoutByte::Nine
                                                                              : LayoutByte::Other;
    const EquipMatch equip = IsEquipmentKind(e) ? EquipMatch::Equipment : e == 200 ? EquipMatch::Consumable
                                                                      : e == 201   ? EquipMatch::Card
                                                                                   : EquipMatch::Other;
    const KindMatch kind = k == 28 ? KindMatch::Recipe : k == 16 ? KindMatch::Equipment
                                                     : k == 29   ? KindMatch::Cultivation
                                                                 : KindMatch::Any;
    for (const LayoutRow& row : kLayouts)
        if (row.layout == byte && (row.equip == EquipMatch::Any || row.equip == equip) &&
            (row.kind == KindMatch::Any || row.kind == kind))
            return row.result;
    // Keeps the function defined if an edit to the table ever leaves a combination unmatched.
    return Layout::PlainGeneral;
}

// The nine places of a set, in the set row's part string order.
struct SetPlace {
    // Compared with the classify row's equipSlot of each worn piece; the icon beside it is shown
    // when no worn piece fills the place.
    int equipKind;
    const wchar_t* defaultIcon;
};
// The index in this table is also the index of the place's character in the set row's placeFlags,
// so entries cannot be reordered or inserted without shifting that match. The value 141 stands
// twice because a set can hold two rings.
constexpr SetPlace kSetPlaces[] = {
    {1, L"Icon/EquipSlot/Slot_Weapon.png"},    {151, L"Icon/EquipSlot/Slot_Head.png"},
    {161, L"Icon/EquipSlot/Slot_Shoulder.png"}, {171, L"Icon/EquipSlot/Slot_Body.png"},
    {181, L"Icon/EquipSlot/Slot_Leg.png"},      {131, L"Icon/EquipSlot/Slot_EarRing.png"},
    {111, L"Icon/EquipSlot/Slot_Pendant.png"},  {141, L"Icon/EquipSlot/Slot_Ring.png"},
    {141, L"Icon/EquipSlot/Slot_Ring.png"},
};
// These are indices into kSetPlaces and must follow the two 141 entries there. They let the set
// loop keep one ring from filling both places.
constexpr int kFirstRingPlace = 7, kSecondRingPlace = 8;
constexpr int kSetStages = 5, kSetEffectGroups = 4;
constexpr std::size_t kOptionLineUnits = 127, kSocketLineUnits = 1023;

// Tests the lowest bit only, so every odd mode counts as a preview. SetExtendKey makes the same
// test on its own and must stay in step with this one.
bool Preview(int mode) { return (mode & 1) != 0; }
// Tells whether values rolled for one particular item, such as its title, are read from its
// record. This is a separate test from Preview, and the builders use both.
bool InstanceMode(int mode) { return mode == ToolTip_cl::eMode_Owned || mode == ToolTip_cl::eMode_Pinned; }

// One option line, or empty without its name; `bareZero`: a value of 0
// shows the name alone.
std::wstring OptionLine(std::uint32_t id, std::int32_t value, bool bareZero, std::size_t units) {
    // The row can be null, and then the name is empty and the function returns early. That early
    // return is what makes reading row->kind further down valid.
    const TB_OPTION_STRING* row = FindOptionStringRow(id);
    const std::wstring name = row ? GetUITextW(row->nameTextId) : std::wstring();
    if (name.empty()) return {};
    std::wstring line;
    // From id 1000 on, the name is a format text that takes the number inside it, and bareZero has
    // no effect. Below 1000 the number is appended to the name with a sign or space between.
    if (id >= 1000) {
        const std::wstring number = BroachDialog_cl::FormatOptionValue(value, false);
        line = FormatTextW(name, {number.c_str()});
    } else if (value == 0 && bareZero) {
        line = name;
    } else {
        const bool percent = row->kind == 1 || row->kind == 3;
        // Only the plus is added here, with zero counted as positive: a value of 5 gives the name,
        // then " +" and the formatted number, while a negative value gets just a space before it.
        line = name + (value >= 0 ? L" +" : L" ") + BroachDialog_cl::FormatOptionValue(value, percent);
    }
    // The limit counts wide characters of the finished line, so an overlong line loses its end,
    // which can include the number.
    if (line.size() > units) line.resize(units);
    return line;
}

// Adds the signed gap to the compared item behind an option line: 5 gives "(+5)" in blue, -3 gives
// "(-3)" in red, and 0 leaves the line as it was. The minus comes from the number itself, so only
// the plus is written out.
void AppendDifference(std::wstring& line, std::int32_t d) {
    if (d == 0) return;
    const std::wstring number = std::to_wstring(d);
    if (d > 0) line += L" <font color='#00AFFF'>(+" + number + L")<font color='#FFFFFF'>";
    else line += L" <font color='#FF0000'>(" + number + L")<font color='#FFFFFF'>";
}

std::wstring Ratio(int a, int b) {
    wchar_t buffer[16];
    std::swprintf(buffer, 16, L"%d/%d", a, b);
    return buffer;
}

V NewArray() {
    V array;
    CreatePanelMovieArray(array, true);
    return array;
}

// Resolves an item id to its three rows and succeeds only when all are found. The output pointers
// are overwritten even on failure, so a caller that tries several ids must not use them until a
// call has returned true.
bool FullRows(std::uint32_t itemId, const TB_ITEM*& row, const TB_ITEM_CLASSIFY*& classify,
              const TB_ITEM_SCRIPT*& script) {
    row = CTableManager::FindItem(itemId);
    classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    return row && classify && script;
}

// "[minimum-maximum]" of the option in the random-option group (a later
// matching entry overwrites an earlier one); empty when it is not listed.
void RandomOptionRange(const TB_RANDOM_OPTION& row, std::uint32_t optionId, std::wstring& out) {
    // The loop does not stop at a match, which is what lets the last one win. Without a match the
    // output string is left untouched, so the caller has to pass it in empty.
    for (int i = 0; i < kRandomOptionEntries; ++i)
        if (row.optionIds[i] == optionId)
            out = L"[" + std::to_wstring(row.minimums[i]) + L"-" + std::to_wstring(row.maximums[i]) + L"]";
}

// Effect entry (group g, stage s) of a set row.
void SetEffectEntry(const TB_ITEM_SETITEM& set, int g, int s, std::uint8_t& type, std::uint16_t& kind, float& value) {
    // Out-of-range indices leave the outputs as they were, so the caller must set them to zero
    // first. The helper below takes the stage before the group, the reverse of this function's own
    // order.
    if (g < 0 || g >= kSetEffectGroups || s < 0 || s >= kSetStages) return;
    const QmSetItemEffect effect = QmSetItemEffectOf(set, s, g);
    type = effect.kind, kind = effect.stat, value = effect.value;
}

void ReinforceOptionEntry(const TB_REINFORCE_OPTION& row, int e, std::uint8_t& level, std::uint8_t& present,
                          std::uint16_t& kind, std::uint32_t& value) {
    // As with SetEffectEntry, an index out of range writes nothing, and a caller that set present
    // to 0 beforehand then sees the step as absent.
    if (e < 0 || e >= kReinforceOptionSteps) return;
    const QmReinforceStep step = QmReinforceStepOf(row, e);
    level = step.level, present = step.kind, kind = step.option, value = step.value;
}

// The soul stone's own lines: its fixed options that are not skill options,
// of the attack ids (80-85) on a piece with an attack value, else of the
// defence ids (86-91) on one with a defence value, else none.
void StoneLines(const TB_ITEM& stone, const STItemInfo& worn, std::vector<std::wstring>& lines) {
    // The starting range 0 to -1 is empty on purpose: every id is either below 0 after the cast or
    // above -1, so a piece with neither value yields no lines.
    int first = 0, last = -1;
    // Attack is tested first, so a piece with both values shows only the attack lines. With an
    // attack value of 120, a stone option 82 is kept and 87 is skipped.
    if (ToolTipColumns::AttackValue(worn) > 0) first = 80, last = 85;
    else if (ToolTipColumns::DefenceValue(worn) > 0) first = 86, last = 91;
    const std::uint8_t kinds[5] = {stone.optionKind[0], stone.optionKind[1], stone.optionKind[2], stone.optionKind[3],
                                   stone.optionKind[4]};
    const std::uint32_t ids[5] = {stone.optionId[0], stone.optionId[1], stone.optionId[2], stone.optionId[3],
                                  stone.optionId[4]};
    const std::int32_t values[5] = {stone.optionValue[0], stone.optionValue[1], stone.optionValue[2], stone.optionValue[3],
                                    stone.optionValue[4]};
    for (int k = 0; k < 5; ++k) {
        if (kinds[k] == 2 || static_cast<int>(ids[k]) < first || static_cast<int>(ids[k]) > last) continue;
        const std::wstring line = OptionLine(ids[k], values[k], false, kSocketLineUnits);
        if (!line.empty()) lines.push_back(line);
    }
}
}  // namespace ToolTipBuildRules

void ToolTip_cl::BuildItemTooltip(const VUserInterfaceItem& slot, const SocketList* sockets,
                                  const STItemBroachInfo* brooches, const VUserInterfaceItem* compared,
                                  const SocketList* comparedSockets, int mode, bool noSocketAndUpgrade,
                                  const PackageContents* package) {
    namespace R = ToolTipBuildRules;
    // The slot must have both its item row and its classify row; without them nothing is sent to
    // the tooltip at all.
    const TB_ITEM_CLASSIFY* classify = slot.GetClassifyRow();
    if (!slot.GetItemRow() || !classify) return;
    // The layout depends on the classify row alone; the mode and the compared item only affect
    // what the chosen builder is given.
    const R::Layout layout = R::ChooseLayout(classify->inventoryType, classify->equipSlot, classify->itemKind);
    switch (layout) {
    case R::Layout::Equipment: {
        EquipTooltipData data;
        if (!PrepareEquipTooltipData(slot.GetItemData(), sockets, data, mode, false)) return;
        // A comparison needs the same itemClass on both sides. Otherwise the compared item is
        // dropped and the tooltip is built alone in clip 0.
        const TB_ITEM* other = compared ? compared->GetItemRow() : nullptr;
        if (!other || other->itemClass != slot.GetItemRow()->itemClass) {
            BuildEquipmentTooltip(0, data, nullptr, mode, noSocketAndUpgrade);
            return;
        }
        EquipTooltipData comparedData;
        // Both data sets are prepared and checked before either clip is built, so a failure here
        // cannot leave clip 0 filled with differences against an item that clip 2 does not show.
        if (!PrepareEquipTooltipData(compared->GetItemData(), comparedSockets, comparedData, eMode_Owned, true)) return;
        if (!CanCompareEquipment(slot, data, *compared, comparedData)) return;
        // Clip 0 gets the compared data and shows the differences. Clip 2 gets none, so its own
        // lines stay plain, and it is built in eMode_Owned whatever mode the first item uses.
        BuildEquipmentTooltip(0, data, &comparedData, mode, noSocketAndUpgrade);
        BuildEquipmentTooltip(2, comparedData, nullptr, eMode_Owned, false);
        return;
    }
    case R::Layout::Consumable: {
        ConsumableTooltipView view;
        // The caller's mode counts only for inventoryType 9. Consumables that came here through
        // equipSlot 200 are built in eMode_Owned.
        if (PrepareConsumableTooltipView(slot, view))
            BuildConsumableTooltip(0, view, classify->inventoryType == 9 ? mode : eMode_Owned);
        return;
    }
    case R::Layout::Akashic: {
        AkashicTooltipView view;
        if (PrepareAkashicTooltipView(slot, view)) BuildAkashicCardTooltip(0, view);
        return;
    }
    case R::Layout::Recipe: {
        ItemTooltipView view;
        if (PrepareRecipeTooltipView(slot, view)) BuildRecipeTooltip(0, view, mode);
        return;
    }
    case R::Layout::KindEquipment: {
        EquipTooltipData data;
        if (PrepareEquipTooltipData(slot.GetItemData(), sockets, data, mode, false))
            BuildEquipmentTooltip(0, data, nullptr, mode, false);
        return;
    }
    case R::Layout::Cultivation: {
        ItemTooltipView view;
        if (!PrepareItemTooltipView(slot, view)) return;
        // Clip 0 is complete before the harvest is looked up, so an item without a cultivation row
        // or a known result still shows its own tooltip.
        BuildGeneralItemTooltip(0, view, eMode_Owned, nullptr);
        const TB_CULTIVATION* cultivation = CTableManager::FindCultivation(slot.GetItemId());
        const TB_ITEM* harvest = cultivation ? CTableManager::FindItem(cultivation->resultItem) : nullptr;
        if (!harvest) return;
        // The harvest exists only as a table row, so a record is made for it with the harvest
        // count and full durability. Wrapping it in a temporary slot item lets it pass through the
        // same preparation as a real one, and the result goes to clip 2.
        STItemInfo record;
        record.itemId = static_cast<std::int32_t>(harvest->key);
        record.count = static_cast<std::uint16_t>(cultivation->harvestCount);
        record.durability = harvest->maxDurability;
        VUserInterfaceItem temporary;
        ItemTooltipView harvestView;
        if (temporary.Init(-1, -1, -1, record, VUserInterfaceItem::kDefaultContainer, true) &&
            PrepareItemTooltipView(temporary, harvestView))
            BuildGeneralItemTooltip(2, harvestView, eMode_Owned, nullptr);
        return;
    }
    case R::Layout::General: {
        ItemTooltipView view;
        if (PrepareItemTooltipView(slot, view)) BuildGeneralItemTooltip(0, view, mode, package);
        return;
    }
    case R::Layout::Costume: {
        CostumeTooltipView view;
        if (PrepareCostumeTooltipView(slot, view)) BuildCostumeTooltip(0, view, brooches, mode);
        return;
    }
    case R::Layout::PlainGeneral: {
        ItemTooltipView view;
        if (PrepareItemTooltipView(slot, view)) BuildGeneralItemTooltip(0, view, eMode_Owned, nullptr);
        return;
    }
    }
}

void ToolTip_cl::BuildEquipmentTooltip(int clip, const EquipTooltipData& data, const EquipTooltipData* compared,
                                       int mode, bool noSocketAndUpgrade) {
    namespace R = ToolTipBuildRules;
    namespace C = ToolTipColumns;
    using V = R::V;
    // The classify row may be missing here, so each later use of data.classify is guarded.
    if (!data.item || !data.script) return;
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    // Checked before any script array is made: the sections below create their arrays with
    // NewArray and send them to this movie.
    if (!movie || !movie->GetGFxMovieInstance()) return;
    const TB_ITEM& row = *data.item;
    const STItemInfo& record = data.record;
    const bool p = R::Preview(mode);
    const bool instance = R::InstanceMode(mode);
    // Handed to each skill option line in this function, for the item's own options and for the
    // set effects alike.
    const std::uint32_t classTextId = data.classify ? data.classify->nameText : 0;

    // 1-3: title, header, durability.
    if (data.comparedItem) InvokeClip(clip, "SetTitle", {V(GetUITextW(751))});
    // The stat header needs both a label and a non-zero second value for the first stat. Equipment
    // lacking either falls back to the header the general layouts use.
    if (data.statLabels[0] != 0 && data.statValues[0][1] != 0)
        SetItemProperties(clip, data, compared, mode);
    else
        SetFashionProperties(clip, row, data.classify, *data.script, record, mode);
    if (row.maxDurability != 0)
        InvokeClip(clip, "SetItemDurability",
                   {V(p), V(GetUITextW(774)), V(record.durability), V(row.maxDurability)});

    // 4: the title prefix.
    if (const std::uint32_t titleId = instance ? C::RecordTitleValueId(record) : row.titleValueId; titleId != 0) {
        std::wstring text;
        V lines = R::NewArray();
        if (instance) {
            if (const TB_ITEM_TITLE_VALUE* title = CTableManager::FindItemTitleValue(titleId)) {
                const std::wstring name = GetItemTitleTextW(titleId);
                text = FormatUITextW(19699, {name.c_str()});
                const std::uint32_t kinds[3] = {title->optionKinds[0], title->optionKinds[1], title->optionKinds[2]};
                const std::int16_t values[3] = {title->optionValues[0], title->optionValues[1], title->optionValues[2]};
                // Kind 0 marks an unused entry and is skipped rather than ending the loop, so a
                // later entry is still shown. A value of 0 shows the option name alone.
                for (int i = 0; i < 3; ++i) {
                    if (kinds[i] == 0) continue;
                    const std::wstring line = R::OptionLine(kinds[i], values[i], true, R::kOptionLineUnits);
                    if (!line.empty()) lines.PushBack(V(line));
                }
            }
        } else {
            // Outside the instance modes the title is not resolved: a general text is sent with an
            // empty line array, which keeps the argument list the same for both cases.
            text = GetUITextW(19698);
        }
        InvokeClip(clip, "SetItemPrefixInfo", {V(p), V(text), lines});
    }

    // 5: options.
    V fixedLines = R::NewArray(), instanceLines = R::NewArray(), ranges = R::NewArray();
    // fixedCount runs on through the fixed and then the skill options, as both fill one array.
    // instanceCount indexes both the instance lines and their ranges.
    unsigned fixedCount = 0, instanceCount = 0;
    // anyLine decides whether the option section is sent. instanceLine is set only for options
    // read from the item, and later asks for the detail key; the count line of a preview does not
    // set it.
    bool anyLine = false, instanceLine = false;
    std::wstring socketText;
    for (const ItemTooltipOption& o : data.fixedOptions) {
        std::wstring line = R::OptionLine(o.first, o.second, true, R::kOptionLineUnits);
        if (line.empty()) continue;
        if (compared) {
            R::AppendDifference(line, GetFixedOptionDelta(o.first, o.second, compared));
        } else {
            // Ids 80 to 85 and 86 to 91 get an extra text, the same two id ranges StoneLines uses.
            // It is added only without a comparison, because the difference takes that place on
            // the line.
            const std::uint32_t suffix = o.first >= 80 && o.first <= 85 ? 48016 : o.first >= 86 && o.first <= 91 ? 48017 : 0;
            const std::wstring text = suffix ? GetUITextW(suffix) : std::wstring();
            if (!text.empty()) line += L" " + text;
        }
        fixedLines.SetElement(fixedCount++, V(line));
        anyLine = true;
    }
    for (const ItemTooltipOption& o : data.skillOptions) {
        std::wstring line;
        AppendSkillOptionLine(o.first, o.second, classTextId, line, true);
        if (line.empty()) continue;
        fixedLines.SetElement(fixedCount++, V(line));
        anyLine = true;
    }
    const TB_RANDOM_OPTION* randomGroup =
        row.randomOptionId ? CTableManager::FindRandomOption(row.randomOptionId) : nullptr;
    const TB_SOCKET* socketRow = row.socketId ? CTableManager::FindSocket(row.socketId) : nullptr;
    // A preview has no rolled options to list, so it shows how many the item can get: equal limits
    // of 3 give "3", limits of 2 and 4 give "2 ~ 4".
    if (p) {
        if (randomGroup) {
            wchar_t count[32];
            if (randomGroup->minOptionCount == randomGroup->maxOptionCount)
                std::swprintf(count, 32, L"%d", randomGroup->minOptionCount);
            else
                std::swprintf(count, 32, L"%d ~ %d", randomGroup->minOptionCount, randomGroup->maxOptionCount);
            instanceLines.SetElement(0, V(FormatUITextW(796, {count})));
            anyLine = true;
        }
        if (socketRow) {
            const std::wstring count = std::to_wstring(socketRow->socketCount);
            socketText = FormatUITextW(18172, {count.c_str()});
        }
        // A socket id is enough on its own to send the option section, even when the line arrays
        // are empty.
        if (row.socketId != 0) anyLine = true;
    } else {
        for (const ItemTooltipOption& o : data.instanceOptions) {
            std::wstring line = R::OptionLine(o.first, o.second, true, R::kOptionLineUnits);
            if (line.empty()) continue;
            if (compared) R::AppendDifference(line, GetRandomOptionDelta(o.first, o.second, compared));
            if (randomGroup) {
                std::wstring range;
                R::RandomOptionRange(*randomGroup, o.first, range);
                // The range is written before instanceCount advances, so it lands at the index of
                // its own line. If the first option has no range and the second has 5 to 10, the
                // lines fill indices 0 and 1 and "[5-10]" goes to index 1. Swapping the steps
                // would move each range to the next line.
                if (!range.empty()) ranges.SetElement(instanceCount, V(range));
            }
            instanceLines.SetElement(instanceCount++, V(line));
            anyLine = instanceLine = true;
        }
    }
    if (anyLine) InvokeClip(clip, "SetItemOption", {V(p), fixedLines, instanceLines, ranges});

    // 6, 7: socket text and the detail title.
    if (!socketText.empty()) InvokeClip(clip, "SetSocketRandomOption", {V(socketText)});
    // Clip 2 also gets no key hints and no description further down; those belong to the main
    // tooltip only.
    if (clip != 2) InvokeClip(clip, "SetItemDetailTitle", {V(GetUITextW(18173))});

    // 8: the set.
    bool setShown = false;
    if (const TB_ITEM_SETITEM* set = data.setRow) {
        setShown = true;
        V icons = R::NewArray(), names = R::NewArray(), found = R::NewArray(), counts = R::NewArray(),
          reached = R::NewArray(), grades = R::NewArray();
        const std::wstring& parts = set->placeFlags;
        int foundCount = 0;
        std::uint32_t firstRing = 0;
        for (int place = 0; place < static_cast<int>(std::size(R::kSetPlaces)); ++place) {
            // A place counts only when its character in the part string is '1'. A string shorter
            // than nine characters leaves the remaining places out instead of being read past its
            // end.
            if (static_cast<std::size_t>(place) >= parts.size() || parts[static_cast<std::size_t>(place)] != L'1')
                continue;
            const R::SetPlace& where = R::kSetPlaces[place];
            const TB_ITEM* item = nullptr;
            const TB_ITEM_SCRIPT* script = nullptr;
            std::uint32_t foundId = 0;
            for (std::uint32_t id : data.wornSetItems) {
                // Without this the second ring place would find the ring that already filled the
                // first. With rings 501 and 502 worn, place 7 takes 501 and place 8 skips it and
                // takes 502. While firstRing is still 0 nothing is skipped.
                if (place == R::kSecondRingPlace && id == firstRing) continue;
                const TB_ITEM_CLASSIFY* classify = nullptr;
                // item and script change with each candidate, fitting or not. They belong to the
                // right piece only because the loop breaks at the match, and they are read only
                // when foundId is set.
                if (!R::FullRows(id, item, classify, script) || classify->equipSlot != where.equipKind) continue;
                foundId = id;
                break;
            }
            if (foundId) {
                if (place == R::kFirstRingPlace) firstRing = foundId;
                icons.PushBack(V(script->iconName + L".png"));
                names.PushBack(V(script->markedText));
                grades.PushBack(V(static_cast<int>(item->grade)));
                found.PushBack(V(true));
                ++foundCount;
            } else {
                // An empty place pushes to the same four arrays as a filled one, with the default
                // icon and grade 1, so that entry n of each array describes the same place.
                icons.PushBack(V(where.defaultIcon));
                names.PushBack(V(GetUITextW(810)));
                grades.PushBack(V(1));
                found.PushBack(V(false));
            }
        }
        V stageTexts = R::NewArray();
        const std::uint8_t pieces[R::kSetStages] = {set->tierPieces[0], set->tierPieces[1], set->tierPieces[2],
                                                    set->tierPieces[3], set->tierPieces[4]};
        // Runs after the place loop because it needs the final foundCount. With 3 pieces found and
        // stages at 2, 3 and 5, the reached flags are true, true and false. A stage with 0 pieces
        // is skipped in all three arrays, which keeps them aligned.
        for (int s = 0; s < R::kSetStages; ++s) {
            if (pieces[s] == 0) continue;
            counts.PushBack(V(pieces[s]));
            reached.PushBack(V(foundCount >= pieces[s]));
            std::wstring text;
            for (int g = 0; g < R::kSetEffectGroups; ++g) {
                // The zeros matter because SetEffectEntry writes nothing when an index is out of
                // range; without them the values of the previous effect would carry over.
                std::uint8_t type = 0;
                std::uint16_t kind = 0;
                float value = 0.0f;
                R::SetEffectEntry(*set, g, s, type, kind, value);
                // Type 2 names a skill option, which takes a whole number, so the float is cut
                // toward zero: 12.7 becomes 12. Other types go through as a stat with the float
                // unchanged. All groups of a stage are added to one text.
                if (type == 2)
                    AppendSkillOptionLine(kind, ToolTipNumbers::Saturate(value), classTextId, text, false);
                else
                    AppendStatLine(kind, value, text);
            }
            stageTexts.PushBack(V(text));
        }
        // The same counts and reached arrays go to both calls, so the icon row and the list of
        // effects agree on which stages are met.
        InvokeClip(clip, "SetItemSetProperties",
                   {V(p), V(GetUITextW(set->nameTextId)), icons, names, found, counts, reached, grades});
        InvokeClip(clip, "SetItemSetDis", {V(GetUITextW(18175)), counts, reached, stageTexts});
    }

    // 9: sockets.
    bool socketOptions = false;
    const bool weapon = data.classify && data.classify->equipSlot == 1;
    // Sockets are shown only for an actual item, and only when the caller did not ask to leave
    // them out.
    if (!p && !noSocketAndUpgrade) {
        const int opened = C::OpenedSockets(record);
        SetItemSocketProperties(clip, data.socketCount, opened, data.sockets, weapon);
        if (data.socketCount > 0) {
            socketOptions = true;
            V icons = R::NewArray(), grades = R::NewArray(), texts = R::NewArray(), locked = R::NewArray();
            // Each socket is in one of three states. With 3 sockets, 2 opened and an entry only
            // for the first, socket 0 lists its options, socket 1 shows the text for an empty one
            // and socket 2 the text for a locked one.
            for (int i = 0; i < data.socketCount; ++i) {
                const STSocketRecord* entry = CMySocketManager::FindSocket(data.sockets, i);
                const bool open = i < opened;
                // An entry stored for a socket that is not opened is ignored, so a locked socket
                // shows neither icon nor grade. A grade of -1 tells the movie there is no stone.
                const TB_ITEM* stone = open && entry ? CTableManager::FindItem(entry->gem) : nullptr;
                const TB_ITEM_SCRIPT* stoneScript = stone ? CTableManager::FindItemScript(stone->scriptId) : nullptr;
                icons.PushBack(V(stoneScript ? stoneScript->iconName + L".png" : std::wstring()));
                grades.PushBack(V(stone ? static_cast<int>(stone->grade) : -1));
                std::wstring text;
                if (!open) {
                    text = GetUITextW(18185);
                } else if (!entry) {
                    text = GetUITextW(18184);
                } else {
                    std::vector<std::wstring> lines;
                    // The stone's own fixed lines come before the options stored with the socket.
                    // If the stone's row is not found, the stored options are still listed.
                    if (stone) R::StoneLines(*stone, record, lines);
                    for (const STItemOption& o : entry->options)
                        if (o.optionId != 0) {
                            std::wstring line = R::OptionLine(o.optionId, static_cast<std::int32_t>(o.optionValue), false,
                                                              R::kSocketLineUnits);
                            if (!line.empty()) lines.push_back(line);
                        }
                    // The line break goes in front of every line but the first, so the text
                    // neither starts nor ends with an empty line.
                    for (const std::wstring& line : lines) text += (text.empty() ? L"" : L"\n") + line;
                }
                texts.PushBack(V(text));
                locked.PushBack(V(!open));
            }
            InvokeClip(clip, "SetItemSocketOption",
                       {V(GetUITextW(weapon ? 18176 : 48019)), icons, grades, texts, locked});
        }
    }

    // 10: upgrade options.
    bool upgradeOptions = false;
    if (const TB_REINFORCE_OPTION* options = CTableManager::FindReinforceOption(row.reinforceOptionId)) {
        V levels = R::NewArray(), reachedLevels = R::NewArray(), lines = R::NewArray();
        for (int e = 0; e < 5; ++e) {
            std::uint8_t level = 0, present = 0;
            std::uint16_t kind = 0;
            std::uint32_t value = 0;
            R::ReinforceOptionEntry(*options, e, level, present, kind, value);
            // An absent step is left out of all the arrays, and upgradeOptions stays false when
            // every step is absent, so neither upgrade call is sent.
            if (present == 0) continue;
            upgradeOptions = true;
            levels.PushBack(V(level));
            // A step is reached at its own level: with an upgrade of 7, the step for level 5 is
            // true and the one for level 10 is false.
            reachedLevels.PushBack(V(record.upgrade >= level));
            std::wstring line;
            AppendStatLine(kind, static_cast<float>(value), line);
            lines.PushBack(V(line));
        }
        if (upgradeOptions) {
            const std::wstring title = GetUITextW(18192);
            InvokeClip(clip, "SetItemUpgradeOptionProperties", {V(p), V(title), levels, reachedLevels});
            InvokeClip(clip, "SetItemUpgradeOption", {V(title), levels, reachedLevels, lines});
        }
    }

    // 11, 12: key hints and the description.
    bool detailKey = instance && (row.attackMax > 0 || row.defenceMax > 0);
    if (!detailKey) detailKey = instanceLine || setShown || socketOptions || upgradeOptions;
    bool descriptionKey = data.classify && (data.classify->useType == 1 || data.classify->useType == 2);
    // Clip 2 is built after clip 0, and SetExtendKey stores its flags in the tooltip object.
    // Clearing both here keeps the compared item from replacing the flags set for the main one.
    if (clip == 2) detailKey = descriptionKey = false;
    if (detailKey || descriptionKey) SetExtendKey(clip, mode, detailKey, descriptionKey);
    // The last argument is the opposite of the description key: it is true when no key for the
    // description is offered.
    if (clip != 2) SetItemDiscriptive(clip, row, *data.script, mode, !descriptionKey);

    // 13: upgrade counts.
    if (!p && !noSocketAndUpgrade) {
        V titles = R::NewArray(), values = R::NewArray(), extras = R::NewArray();
        bool any = false;
        // Adds one row to all three arrays at once, so title, value and extra text keep the same
        // index, and notes that there is something to send.
        const auto add = [&](std::uint32_t title, const std::wstring& value, const std::wstring& extra) {
            titles.PushBack(V(GetUITextW(title)));
            values.PushBack(V(value));
            extras.PushBack(V(extra));
            any = true;
        };
        if (row.reinforceId != 0) add(18177, R::Ratio(record.flagC, record.flagD), {});
        if (const std::uint8_t limit = row.upgradeLimit; limit != 0) {
            // A limit of 255 is shown as a fixed text instead of a count. Any other limit gives a
            // ratio, so 3 of 10 reads "3/10", with an extra text when flagG is set.
            if (limit == 255)
                add(18178, GetUITextW(18700), {});
            else
                add(18178, std::to_wstring(record.flagF) + L"/" + std::to_wstring(limit),
                    record.flagG ? GetUITextW(18077) : std::wstring());
        }
        if (const std::uint8_t limit = row.thirdUpgradeLimit; limit != 0)
            add(18179, R::Ratio(record.flagE, limit), {});
        if (const std::uint32_t limit = row.transferLimit; limit != 0)
            add(18317, R::Ratio(C::FourthLimitCount(record), static_cast<int>(limit)), {});
        if (any) InvokeClip(clip, "SetItemUpgradeProperties", {titles, values, extras});
    }

    // 14: closing sections.
    SetItemSystemProperties(clip, record, row, mode);
    SetItemStatusAndSell(clip, record, row, data.classify, mode);
    // Sent last, once every section of the clip has been filled; the other layouts close the same
    // way.
    InvokeClip(clip, "SetTooltipBG");
}

void ToolTip_cl::BuildGeneralItemTooltip(int clip, const ItemTooltipView& view, int mode,
                                         const PackageContents* package) {
    // All three rows are required here, unlike in the equipment layout, as the classify row is
    // read directly below.
    if (!view.item || !view.classify || !view.script) return;
    SetFashionProperties(clip, *view.item, view.classify, *view.script, view.record, mode);
    SetItemDiscriptive(clip, *view.item, *view.script, mode, true);
    if (view.classify->useType == 121) {
        // A package handed in by the caller wins. Otherwise the contents are looked up by the
        // item's serial, and if none are found the dye section is left out.
        const PackageContents* contents =
            package ? package : CMyRePackageCostumeItemManager::GetInstance().FindItem(view.record.serial);
        if (contents) SetPackageCostumeDyeInfo(clip, view.item, contents);
    }
    SetItemSystemProperties(clip, view.record, *view.item, mode);
    SetItemStatusAndSell(clip, view.record, *view.item, view.classify, mode);
    InvokeClip(clip, "SetTooltipBG");
}

// Stores which keys are on offer in the tooltip object as well as sending them to the clip. There
// is one pair of flags for all clips, so the last call decides them.
void ToolTip_cl::SetExtendKey(int clip, int mode, bool detailKey, bool descriptionKey) {
    using V = ToolTipBuildRules::V;
    m_bDetailKey = detailKey;
    m_bDescriptionKey = descriptionKey;
    InvokeClip(clip, "SetExtendKey", {V((mode & 1) != 0), V(detailKey), V(descriptionKey), V(GetUITextW(18173)),
                                      V(GetUITextW(18174))});
}

// Passes its arguments on in a fixed order. BuildCostumeTooltip hands the dye's text in as icon
// and the picture file as squareIcon.
void ToolTip_cl::SetFashionDyeInfo(int clip, const std::wstring& title, bool flag, int colour,
                                   const std::wstring& icon, const std::wstring& squareIcon) {
    using V = ToolTipBuildRules::V;
    InvokeClip(clip, "SetFashionDyeInfo", {V(title), V(flag), V(colour), V(icon), V(squareIcon)});
}

namespace ToolTipCostumeRules {
using V = Scaleform::GFx::Value;
constexpr int kFashionSlots = 14;
// The index is the fashion slot number and also the character position in an item's slotMask.
// kRandomOptionSlots and kBroochSlotImages point into this order, so a change here must be carried
// over to both.
constexpr const wchar_t* kFashionSlotImages[kFashionSlots] = {
    L"Icon/FashionSlotBG/SlotBG_HairAcc.png", L"Icon/FashionSlotBG/SlotBG_HairCap.png",
    L"Icon/FashionSlotBG/SlotBG_Eye.png",     L"Icon/FashionSlotBG/SlotBG_Mouth.png",
    L"Icon/FashionSlotBG/SlotBG_Hand.png",    L"Icon/FashionSlotBG/SlotBG_Inner.png",
    L"Icon/FashionSlotBG/SlotBG_Cloth.png",   L"Icon/FashionSlotBG/SlotBG_Back.png",
    L"Icon/FashionSlotBG/SlotBG_Leg.png",     L"Icon/FashionSlotBG/SlotBG_Foot.png",
    L"Icon/FashionSlotBG/SlotBG_Weapon.png",  L"Icon/FashionSlotBG/SlotBG_Pants.png",
    L"Icon/FashionSlotBG/SlotBG_Tail.png",    L"Icon/FashionSlotBG/SlotBG_Effect.png",
};
// The fashion slots that carry random options, with their position in the
// costume socket row's two count groups.
struct RandomOptionSlot {
    // Index of the slot's character in slotMask, while position picks one of the five counts in
    // each group of the socket row.
    int fashionSlot;
    int position;
};
// The order of the entries has no effect, since their counts are only summed. The positions follow
// the same order as the brooch slots: position 0 is fashion slot 1, position 1 is slot 6, and so
// on.
constexpr RandomOptionSlot kRandomOptionSlots[] = {{6, 1}, {11, 2}, {1, 0}, {4, 3}, {9, 4}};
// The fashion slot image each of the five brooch slots shows.
constexpr int kBroochSlots = 5;
// Brooch slot 0 shows the picture of fashion slot 1, slot 1 that of 6, slot 2 that of 11, slot 3
// that of 4 and slot 4 that of 9.
constexpr int kBroochSlotImages[kBroochSlots] = {1, 6, 11, 4, 9};
constexpr std::uint16_t kDyeUseKind = 17;

// A slot past the end of the string counts as not covered, so short or empty masks need no check
// by the caller.
bool Covers(const std::wstring& parts, int slot) {
    return slot >= 0 && static_cast<std::size_t>(slot) < parts.size() && parts[static_cast<std::size_t>(slot)] == L'1';
}

// Group 0 reads the first five counts and any other group the second five. The position is not
// checked and must be 0 to 4, which holds for the entries of kRandomOptionSlots.
std::uint8_t SocketCount(const TB_COSTUME_SOCKET& row, int group, int position) {
    const std::uint8_t first[5] = {row.firstGroupSockets[0], row.firstGroupSockets[1], row.firstGroupSockets[2], row.firstGroupSockets[3], row.firstGroupSockets[4]};
    const std::uint8_t second[5] = {row.secondGroupSockets[0], row.secondGroupSockets[1], row.secondGroupSockets[2], row.secondGroupSockets[3], row.secondGroupSockets[4]};
    return group == 0 ? first[position] : second[position];
}

// A brooch flag character; anything but '1' and '2' shows as empty.
char BroochFlag(std::string_view flags, int index) {
    // An index past the end reads as '0', so a short flag string leaves the remaining places
    // empty.
    const char c = index >= 0 && static_cast<std::size_t>(index) < flags.size() ? flags[static_cast<std::size_t>(index)] : '0';
    return c == '1' || c == '2' ? c : '0';
}

// Three flags belong to each slot, so slot s starts at character 3 * s. One '1' is enough: "210"
// makes the slot present, while "220" and "000" leave it out of the tooltip entirely.
bool BroochSlotPresent(std::string_view flags, int slot) {
    for (int j = 0; j < 3; ++j)
        if (BroochFlag(flags, slot * 3 + j) == '1') return true;
    return false;
}

// Puts all options of a brooch on one line, separated by commas. It differs from OptionLine at
// zero: here an id from 1000 on shows its bare name, and a lower id shows the zero with a plus.
std::wstring BroochOptionText(const TB_ITEM& brooch) {
    constexpr std::size_t kUnits = 127;
    std::wstring text;
    for (int k = 0; k < ItemRules::kOptionCount; ++k) {
        const std::uint32_t id = brooch.optionId[k];
        if (id == 0) continue;
        const TB_OPTION_STRING* row = FindOptionStringRow(id);
        const std::wstring name = row ? GetUITextW(row->nameTextId) : std::wstring();
        if (name.empty()) continue;
        const std::int32_t value = brooch.optionValue[k];
        std::wstring line;
        if (id < 1000) {
            const bool percent = row->kind == 1 || row->kind == 3;
            line = name + (value < 0 ? L" " : L" +") + BroachDialog_cl::FormatOptionValue(value, percent);
        } else if (value == 0) {
            line = name;
        } else {
            const std::wstring number = BroachDialog_cl::FormatOptionValue(value, false);
            line = FormatTextW(name, {number.c_str()});
        }
        // The limit applies to each option before it is joined, so the whole text can be longer
        // than 127 characters.
        if (line.size() > kUnits) line.resize(kUnits);
        if (!text.empty()) text += L", ";
        text += line;
    }
    return text;
}
}  // namespace ToolTipCostumeRules

void ToolTip_cl::BuildCostumeTooltip(int clip, const CostumeTooltipView& view, const STItemBroachInfo* brooches,
                                     int mode) {
    namespace R = ToolTipBuildRules;
    namespace K = ToolTipCostumeRules;
    namespace C = ToolTipColumns;
    using V = K::V;
    if (!view.item || !view.classify || !view.script) return;
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    // Checked before the arrays of the later sections are created, as in the equipment layout.
    if (!movie || !movie->GetGFxMovieInstance()) return;
    const TB_ITEM& row = *view.item;
    const STItemInfo& record = view.record;
    const std::wstring& parts = row.slotMask;
    const bool preview = R::Preview(mode);

    // 1: header.
    SetFashionProperties(clip, row, view.classify, *view.script, record, mode);
    // 2: random options by the covered slots.
    if (preview && row.socketId != 0) {
        if (const TB_COSTUME_SOCKET* sockets = CTableManager::FindCostumeSocket(row.socketId)) {
            int a = 0, b = 0;
            // Sums both count groups over the slots this costume covers. If it covers fashion
            // slots 6 and 11 with first-group counts of 2 and 1 at positions 1 and 2, a becomes 3.
            for (const K::RandomOptionSlot& slot : K::kRandomOptionSlots) {
                if (!K::Covers(parts, slot.fashionSlot)) continue;
                a += K::SocketCount(*sockets, 0, slot.position);
                b += K::SocketCount(*sockets, 1, slot.position);
            }
            if (a > 0 || b > 0) {
                const std::wstring first = std::to_wstring(a), second = std::to_wstring(b);
                // The text with one number is used only when the second sum is 0. If only the
                // first is 0, both numbers are shown, the first as 0.
                const std::wstring text =
                    b == 0 ? FormatUITextW(18180, {first.c_str()}) : FormatUITextW(18186, {first.c_str(), second.c_str()});
                InvokeClip(clip, "SetSocketRandomOption", {V(text)});
            }
        }
    }
    // 3: the covered fashion slots (the first fourteen characters).
    std::vector<V> slotArgs = {V(preview), V(GetUITextW(808))};
    for (int i = 0; i < K::kFashionSlots; ++i)
        if (K::Covers(parts, i)) slotArgs.emplace_back(std::wstring(K::kFashionSlotImages[i]));
    if (slotArgs.size() > 2) InvokeClip(clip, "SetFashionSlot", slotArgs);
    // 4: the detail title.
    InvokeClip(clip, "SetItemDetailTitle", {V(GetUITextW(18173))});
    // 5: brooch slots.
    const bool anyBrooch = SetCostumeBroochSlots(clip, view, brooches, mode);
    // 6: the costume set.
    SetCostumeSetSection(clip, row, mode);
    // 7: dye.
    if (row.useKind == K::kDyeUseKind && row.useValue != 0) {
        std::wstring text, icon;
        int colour = 0;
        bool hasDye = false;
        // Only the low 16 bits of the stored dye id select the row: 0x10005 looks up dye 5. If no
        // row is found, the section is still sent, with its own text, colour 0 and the flag false.
        if (const TB_DYE* dye = CTableManager::FindDye(static_cast<std::uint16_t>(record.dyeId & 0xFFFF))) {
            const std::wstring r = std::to_wstring(dye->red), g = std::to_wstring(dye->green), b = std::to_wstring(dye->blue);
            text = FormatUITextW(66001, {r.c_str(), g.c_str(), b.c_str()});
            if (dye->special != 0)
                if (const std::wstring extra = GetUITextW(66012); !extra.empty()) text += L" " + extra;
            colour = static_cast<int>(PackColorRgb(dye->red, dye->green, dye->blue));
            if (dye->iconName != L"0") icon = dye->secondIconName + L".png";
            hasDye = true;
        } else {
            text = GetUITextW(66013);
        }
        SetFashionDyeInfo(clip, GetUITextW(66014), hasDye, colour, text, icon);
    }
    // 8, 9: key hints and description.
    SetExtendKey(clip, mode, anyBrooch, true);
    // The description key is always offered for a costume, so the last argument is false, matching
    // the rule in the equipment layout.
    SetItemDiscriptive(clip, row, *view.script, mode, false);
    // 10: upgrades of an owned costume.
    if (!preview && row.upgradeLimit != 0) {
        const std::uint8_t limit = row.upgradeLimit;
        V titles = R::NewArray(), counts = R::NewArray(), extras = R::NewArray();
        // There is at most one row here, so each array gets a single element at index 0. The limit
        // of 255 is handled as for equipment, and the extra text is added only when there is a
        // real limit.
        titles.SetElement(0, V(GetUITextW(18178)));
        counts.SetElement(0, V(limit == 255 ? GetUITextW(18700) : R::Ratio(record.flagF, limit)));
        extras.SetElement(0, V(limit != 255 && record.flagG != 0 ? GetUITextW(18077) : std::wstring()));
        InvokeClip(clip, "SetItemUpgradeProperties", {titles, counts, extras});
    }
    // 11, 12: closing sections.
    SetItemSystemProperties(clip, record, row, mode);
    SetItemStatusAndSell(clip, record, row, view.classify, mode);
    InvokeClip(clip, "SetTooltipBG");
}

// Sends one SetBroachOption per present slot and then one SetFashionBroachSlot that sums them all
// up. Returns false, with nothing sent, when no slot has a '1' flag.
bool ToolTip_cl::SetCostumeBroochSlots(int clip, const CostumeTooltipView& view, const STItemBroachInfo* brooches,
                                       int mode) {
    namespace R = ToolTipBuildRules;
    namespace K = ToolTipCostumeRules;
    using V = K::V;
    const std::string_view flags = view.record.GetBroachState();
    bool any = false;
    for (int s = 0; s < K::kBroochSlots; ++s) any = any || K::BroochSlotPresent(flags, s);
    if (!any) return false;
    // Brooches given by the caller are used first, otherwise they are looked up by the item's
    // serial. With neither, the flags still shape the slots, and each place marked '1' shows as
    // empty.
    const STItemBroachInfo* record = brooches ? brooches : CMyBroachManager::GetInstance().FindBroach(view.record.serial);
    std::wstring first = GetUITextW(807);
    if (view.slotKind == 3)
        if (const std::wstring extra = GetUITextW(53211); !extra.empty()) first += L" " + extra;
    const std::wstring empty = GetUITextW(809);
    // A flat argument list whose order is fixed: the title, then 13 values per shown slot (the
    // picture and four values for each of three places), then the preview flag. Two shown slots
    // make 1 + 26 + 1 = 28 arguments.
    std::vector<V> slotArgs = {V(first)};
    for (int s = 0; s < K::kBroochSlots; ++s) {
        if (!K::BroochSlotPresent(flags, s)) continue;
        // The set key is read at the first of the slot's three places and applies to the whole
        // slot.
        const std::uint32_t key = record ? CMyBroachManager::GetBroochSetKey(*record, s * 3) : 0;
        // Set keys are 16-bit: a larger code names no set, as in the other
        // player's window, rather than the set its low bits would name.
        const TB_BROACH_SET* set =
            key != 0 && key <= 0xFFFF ? CTableManager::FindBroachSet(static_cast<std::uint16_t>(key)) : nullptr;
        const std::wstring image = K::kFashionSlotImages[K::kBroochSlotImages[s]];
        V numbers = R::NewArray(), names = R::NewArray(), options = R::NewArray(), seconds = R::NewArray();
        slotArgs.emplace_back(image);
        for (int j = 0; j < 3; ++j) {
            const char c = K::BroochFlag(flags, s * 3 + j);
            const TB_ITEM* brooch = record ? CMyBroachManager::FindSlotItem(*record, s * 3 + j) : nullptr;
            // With a '0' flag none of the cases below applies, so the place is sent as zeros and
            // empty texts. It is still sent, because every slot must have exactly three places.
            int number = 0, second = 0;
            std::wstring name, option, listName;
            // A place flagged '2' shows a fixed number and text, and any brooch stored for it is
            // ignored.
            if (c == '2') {
                number = 7;
                option = GetUITextW(18182);
                listName = option;
            } else if (c == '1' && !brooch) {
                number = 1;
                option = empty;
                listName = empty;
            } else if (c == '1') {
                number = brooch->grade;
                if (const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(brooch->scriptId))
                    name = script->markedText;
                option = K::BroochOptionText(*brooch);
                second = static_cast<int>(brooch->useValue);
                listName = name;
            }
            // Four values per place, in this order; the third is always an empty text that holds
            // its position in the list.
            slotArgs.emplace_back(number);
            slotArgs.emplace_back(listName);
            slotArgs.emplace_back(std::wstring());
            slotArgs.emplace_back(second);
            numbers.SetElement(static_cast<unsigned>(j), V(number));
            names.SetElement(static_cast<unsigned>(j), V(name));
            options.SetElement(static_cast<unsigned>(j), V(option));
            seconds.SetElement(static_cast<unsigned>(j), V(second));
        }
        InvokeClip(clip, "SetBroachOption",
                   {V(key > 0), V(image), V(std::wstring()),
                    V(set ? GetUITextW(static_cast<std::uint16_t>(set->effectTextId)) : std::wstring()),
                    V(GetUITextW(18181)), numbers, names, options, seconds});
    }
    slotArgs.emplace_back(R::Preview(mode));
    InvokeClip(clip, "SetFashionBroachSlot", slotArgs);
    return true;
}

namespace ToolTipCostumeSet {
// The set's pieces and its gesture and equalizer rewards, each a tier of
// (pieces worn, row id).
constexpr int kMembers = static_cast<int>(std::extent_v<decltype(TB_ITEM_COSTUMESET::pieceItemIds)>);
constexpr std::uint32_t kGestureTierText = 18187, kEqualizerTierText = 20006;
constexpr int kEquipmentWindow = 1;
}  // namespace ToolTipCostumeSet

void ToolTip_cl::SetCostumeSetSection(int clip, const TB_ITEM& row, int mode) {
    namespace R = ToolTipBuildRules;
    namespace S = ToolTipCostumeSet;
    using V = Scaleform::GFx::Value;
    // The section is shown only for an item that has a costume set id and whose setMembership is
    // 0.
    if (row.setMembership != 0 || row.costumeSetId == 0) return;
    const TB_ITEM_COSTUMESET* set = CTableManager::FindItemCostumeSet(row.costumeSetId);
    if (!set) return;
    InGamePanel_cl* panel = GetInGamePanel();
    EquipmentDialog_cl* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(S::kEquipmentWindow) : nullptr;
    V icons = R::NewArray(), worn = R::NewArray(), counts = R::NewArray(), texts = R::NewArray(), met = R::NewArray(),
      kinds = R::NewArray();
    unsigned members = 0;
    int active = 0, wearing = 0;
    // The smaller of the two bounds keeps a pieceCount larger than the array from reading past its
    // end.
    for (int k = 0; k < std::min<int>(set->pieceCount, S::kMembers); ++k) {
        const std::uint32_t id = set->pieceItemIds[k];
        const TB_ITEM* item = id ? CTableManager::FindItem(id) : nullptr;
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        // A piece without its rows is dropped before it is counted or given an index, so the icon
        // and worn arrays have no gaps and such a piece never helps to reach a tier.
        if (!script) continue;
        // Two counts are kept, one for each value of the second argument. The gesture tiers are
        // measured against active and the equalizer tiers against wearing. Without the equipment
        // window both stay 0.
        const bool on = equipment && equipment->IsItemEquipped(id, true);
        active += on ? 1 : 0;
        wearing += equipment && equipment->IsItemEquipped(id, false) ? 1 : 0;
        icons.SetElement(members, V(script->iconName + L".png"));
        worn.SetElement(members, V(on));
        ++members;
    }
    unsigned tiers = 0;
    // tiers runs on through both loops below, so gestures and equalizers share the arrays, and the
    // last value tells them apart: 0 for a gesture, 1 for an equalizer.
    const auto addTier = [&](std::uint8_t count, const std::wstring& text, bool reached, int kind) {
        counts.SetElement(tiers, V(static_cast<int>(count)));
        texts.SetElement(tiers, V(text));
        met.SetElement(tiers, V(reached));
        kinds.SetElement(tiers, V(kind));
        ++tiers;
    };
    for (int i = 0; i < kCostumeSetTiers; ++i) {
        const CostumeSetTier tier = CostumeSetGestureTier(*set, i);
        // A tier with a count of 0 is unused and its id is not looked up. A tier whose row is not
        // found is left out without ending the loop.
        const TB_GESTURE* gesture = tier.count ? CTableManager::FindGesture(tier.id) : nullptr;
        if (!gesture) continue;
        const std::wstring name = GetUITextW(gesture->nameTextId);
        addTier(tier.count, FormatUITextW(S::kGestureTierText, {name.c_str()}), active >= tier.count, 0);
    }
    for (int i = 0; i < kCostumeSetTiers; ++i) {
        const CostumeSetTier tier = CostumeSetEqualizerTier(*set, i);
        const TB_EQUALIZER_INFO* equalizer = tier.count ? CTableManager::FindEqualizerInfo(tier.id) : nullptr;
        if (!equalizer) continue;
        const std::wstring name = GetUITextW(equalizer->nameTextId);
        // With active at 3 and wearing at 5, a gesture tier of 4 pieces is not met while an
        // equalizer tier of 4 is.
        addTier(tier.count, FormatUITextW(S::kEqualizerTierText, {name.c_str()}), wearing >= tier.count, 1);
    }
    InvokeClip(clip, "SetFashionSetProperties",
               {V(R::Preview(mode)), V(GetUITextW(set->nameTextId)), icons, worn, counts, texts, met, kinds});
}

void ToolTip_cl::BuildConsumableTooltip(int clip, const ConsumableTooltipView& view, int mode) {
    // Only the item and its script are required here; the classify row is passed on as it is.
    if (!view.item || !view.script) return;
    SetFashionProperties(clip, *view.item, view.classify, *view.script, view.record, mode);
    SetItemDiscriptive(clip, *view.item, *view.script, mode, true);
    SetItemSystemProperties(clip, view.record, *view.item, mode);
    SetItemStatusAndSell(clip, view.record, *view.item, view.classify, mode);
    InvokeClip(clip, "SetTooltipBG");
}

// Shows the recipe and then what it makes, both through clip 0. The mode argument is unused: the
// recipe itself is built in eMode_Owned and the product in eMode_Preview.
void ToolTip_cl::BuildRecipeTooltip(int clip, const ItemTooltipView& view, int) {
    namespace R = ToolTipBuildRules;
    using V = R::V;
    if (!view.item || !view.classify || !view.script) return;
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    if (!movie || !movie->GetGFxMovieInstance()) return;
    const TB_ITEM& row = *view.item;
    SetFashionProperties(clip, row, view.classify, *view.script, view.record, eMode_Owned);
    SetItemDiscriptive(clip, row, *view.script, eMode_Owned, true);
    const TB_MAKE* make = CTableManager::FindMake(row.key);
    const TB_ITEM* product = make ? CTableManager::FindItem(make->productItemId) : nullptr;
    // Without a known product there is nothing more to list, so the tooltip is closed after the
    // header and description.
    if (!product) {
        InvokeClip(clip, "SetTooltipBG");
        return;
    }
    // The tooltip lists the recipe's materials 2 to 4.
    const std::uint32_t materials[3] = {make->materialItemIds[1], make->materialItemIds[2], make->materialItemIds[3]};
    const std::uint16_t needed[3] = {make->materialCounts[1], make->materialCounts[2], make->materialCounts[3]};
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
    V icons = R::NewArray(), names = R::NewArray(), owned = R::NewArray(), counts = R::NewArray();
    // Counts the materials actually listed and serves as the array index, while i still picks the
    // id and the needed amount. If the first of the three has no row, the second goes to index 0
    // with its own count.
    unsigned kept = 0;
    for (int i = 0; i < 3; ++i) {
        const TB_ITEM* material = CTableManager::FindItem(materials[i]);
        const TB_ITEM_SCRIPT* script = material ? CTableManager::FindItemScript(material->scriptId) : nullptr;
        if (!script) continue;
        icons.SetElement(kept, V(script->iconName + L".png"));
        names.SetElement(kept, V(script->markedText));
        // Without the inventory window the owned amount is shown as 0.
        owned.SetElement(kept, V(inventory ? inventory->GetItemCount(materials[i]) : 0));
        counts.SetElement(kept, V(static_cast<int>(needed[i])));
        ++kept;
    }
    if (kept > 0) InvokeClip(clip, "SetMaterialProperties", {V(GetUITextW(447)), icons, names, owned, counts});
    SetItemSystemProperties(clip, view.record, row, eMode_Owned);
    SetItemStatusAndSell(clip, view.record, row, view.classify, eMode_Owned);
    // The depth is 0 for the recipe the user looks at and 1 while its product is built, so a
    // product that is a recipe stops here. The key comparison stops a recipe that makes itself
    // before it is built a second time.
    if (product->key == row.key || m_iRecipeDepth > 0) {
        // A product that is itself a recipe shows its own header, description
        // and materials, never its product in turn: a chain of recipes leading
        // back would not end.
        InvokeClip(clip, "SetTooltipBG");
        return;
    }
    // The product is not an item the player holds, so a record with a count of 1 and full
    // durability stands in for it, wrapped in a temporary slot item as for a harvest.
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(product->key);
    record.count = 1;
    record.durability = product->maxDurability;
    VUserInterfaceItem temporary;
    if (!temporary.Init(-1, -1, -1, record, VUserInterfaceItem::kDefaultContainer, true)) return;
    // The increase and decrease must stay paired around the call, with no return between them; a
    // depth left at 1 would hide the product of every recipe shown afterwards.
    ++m_iRecipeDepth;
    BuildItemTooltip(temporary, nullptr, nullptr, nullptr, nullptr, eMode_Preview, false, nullptr);
    --m_iRecipeDepth;
}

void ToolTip_cl::BuildAkashicCardTooltip(int clip, const AkashicTooltipView& view) {
    using V = ToolTipBuildRules::V;
    // The card row is needed for the group, the effect texts and the experience, so without it not
    // even the header is sent.
    if (!view.item || !view.script || !view.card) return;
    SetFashionProperties(clip, *view.item, view.classify, *view.script, view.record, eMode_Owned);
    const int group = GetAkashicCardTypeGroup(view.card);
    // A negative group ends the tooltip right after the header.
    if (group < 0) return;
    InvokeClip(clip, "SetAkashicInfo", {V(group), V(UIManager::GetAkashicEffectNameW(view.card)),
                                        V(UIManager::GetAkashicEffectDescriptionW(view.card))});
    // A maxExp of 0 skips the division and counts as full. Otherwise the share is rounded down and
    // capped: 250 of 1000 gives 25, 999 of 1000 gives 99, and 1200 of 1000 gives 100.
    const std::uint32_t need = view.card->maxExp;
    std::uint32_t percent = 100;
    // The share in 64 bits: the card's experience times 100 passes 32 bits
    // from 42,949,673 on.
    if (need != 0)
        percent = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(std::uint64_t{view.record.value32} * 100u / need, 100u));
    // Because the share is rounded down, the text for a full card appears only once the experience
    // has really reached the maximum.
    const std::wstring text = percent == 100 ? GetUITextW(888) : std::to_wstring(percent) + L"%";
    InvokeClip(clip, "SetAkashicExp", {V(GetUITextW(806)), V(text), V(static_cast<int>(percent))});
    SetItemDiscriptive(clip, *view.item, *view.script, eMode_Owned, true);
    SetItemSystemProperties(clip, view.record, *view.item, eMode_Owned);
    SetItemStatusAndSell(clip, view.record, *view.item, view.classify, eMode_Owned);
    InvokeClip(clip, "SetTooltipBG");
}
