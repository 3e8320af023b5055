// The item tooltip's data: the rows and record of a frame gathered for its
// layout, the equipment numbers (main stats by mode, title and upgrade
// bonuses, option lists, sockets, worn set pieces), the comparison check and
// the option differences.
#include <algorithm>
#include <cmath>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CMySocketManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_SOCKET.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/ToolTipData.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceSlot.h"

namespace ToolTipDataRules {
constexpr int kEquipmentWindow = 1;
constexpr int kOtherPlayerWindow = 42;
// Serves both as the bag index in the equipment window and as the slot array index in the other
// player's window.
constexpr int kWornGearList = 1;
constexpr std::uint16_t kAttackLabel = 26033, kSecondAttackLabel = 26035;
constexpr std::uint16_t kDefenceLabel = 26037, kSecondDefenceLabel = 26039;
// Effect kinds looked for in a title's option columns; attack and defence each have a percent kind
// and a flat kind.
constexpr std::uint32_t kAttackPercent = 77, kAttackFlat = 76, kDefencePercent = 79, kDefenceFlat = 78;
constexpr int kSkillOptionKind = 2;
constexpr int kUpgradeRates = 10;

using ToolTipNumbers::Saturate;

// The rolled value with the title's bonus: the first effect of either kind
// ends the visit.
std::int32_t WithTitleBonus(std::int32_t v, const STItemInfo& record, std::uint32_t percentKind,
                            std::uint32_t flatKind) {
    const std::uint32_t titleId = ToolTipColumns::RecordTitleValueId(record);
    const TB_ITEM_TITLE_VALUE* title = titleId > 0 ? CTableManager::FindItemTitleValue(titleId) : nullptr;
    if (!title) return v;
    const std::uint32_t kinds[3] = {title->optionKinds[0], title->optionKinds[1], title->optionKinds[2]};
    const std::int16_t values[3] = {title->optionValues[0], title->optionValues[1], title->optionValues[2]};
    // Column order decides: a percent effect in column 0 hides a flat one in column 1, so the two
    // never add up.
    for (int i = 0; i < 3; ++i) {
        if (kinds[i] == percentKind) {
            // The half rounds a positive bonus to the nearest whole number before it is added: 10
            // percent of 256 is 25.6, plus 0.5 is 26.1, cut to 26, and the result is 282.
            const float bonus = static_cast<float>(v) * (static_cast<float>(values[i]) * 0.01f) + 0.5f;
            return Saturate(static_cast<long double>(v) + Saturate(bonus));
        }
        // The sum is formed in long double, so the addition itself cannot overflow 32 bits before
        // Saturate turns it into an integer.
        if (kinds[i] == flatKind) return Saturate(static_cast<long double>(v) + values[i]);
    }
    return v;
}

// Bit 2 wins over bit 1, so mode 3 behaves like mode 2 and shows the minimum twice. Mode 1 shows
// the table's range, and with neither bit set both cells hold the rolled value. The second cell is
// also the base of the upgrade bonus, so the mode changes that bonus too.
void SetPair(std::int32_t (&pair)[2], std::uint32_t minimum, std::uint32_t maximum, std::int32_t rolled, int mode) {
    if (mode & 2) {
        pair[0] = pair[1] = static_cast<std::int32_t>(minimum);
    } else if (mode & 1) {
        pair[0] = static_cast<std::int32_t>(minimum);
        pair[1] = static_cast<std::int32_t>(maximum);
    } else {
        pair[0] = pair[1] = rolled;
    }
}

// The upgrade bonus rate of a level 1..10.
float UpgradeRate(const TB_REINFORCE& row, int level) {
    // The result is a percentage, which the caller divides by 100. The level is not checked here;
    // the caller must have tested the range.
    return QmReinforcePercentAt(row, level);
}

// Value minus the first option of the same id: 30 against 20 gives 10, and 20 against 30 gives
// -10. An id the other item lacks gives 0, the same as an equal value, so a missing option does
// not count as a full gain. Id 0 gives 0 too.
std::int32_t FindDelta(std::uint32_t id, std::int32_t value, const std::vector<ItemTooltipOption>& options) {
    for (const ItemTooltipOption& o : options)
        if (o.first == id) return id == 0 ? 0 : Saturate(static_cast<long double>(value) - o.second);
    return 0;
}

// Lists the distinct pieces of the set: the same item worn in two slots counts once. A null row is
// skipped, so callers can pass the result of a failed table look-up straight in.
void AddWornPiece(EquipTooltipData& out, const TB_ITEM* row, std::uint32_t itemId, std::uint32_t setId) {
    if (!row || row->setItemId != setId) return;
    if (std::find(out.wornSetItems.begin(), out.wornSetItems.end(), itemId) == out.wornSetItems.end())
        out.wornSetItems.push_back(itemId);
}
}  // namespace ToolTipDataRules

// Gathers everything the equipment layout needs in one pass. The order matters: the main stats
// come before the upgrade bonus, which reads the first stat row, and the reinforce row is found
// before the record copy, which takes the upgrade limit from it. False means a table row or the
// equipment window is missing, and nothing has been filled in by then.
bool ToolTip_cl::PrepareEquipTooltipData(const STItemInfo& record, const SocketList* sockets, EquipTooltipData& out,
                                         int mode, bool comparedItem) const {
    namespace R = ToolTipDataRules;
    namespace C = ToolTipColumns;
    // The lists below are only appended to, so data left from an earlier item would mix with this
    // one's.
    out.Clear();
    // A negative id is stopped before the cast, which would turn it into a huge key.
    const TB_ITEM* row = record.itemId >= 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(record.itemId)) : nullptr;
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!row || !classify || !script) return false;
    InGamePanel_cl* panel = FindUIPanel<InGamePanel_cl>();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(R::kEquipmentWindow) : nullptr;
    // Needed even when another character's item is shown. Past this point the panel is known to
    // exist too, which the set section relies on.
    if (!equipment) return false;
    out.comparedItem = comparedItem;
    out.item = row;
    out.classify = classify;
    out.script = script;

    // Main stats.
    int n = 0;
    // n counts the stat rows filled, two at most. Attack and defence are tried first; the second
    // attack and second defence only get a row that is still free, so an item with both attack and
    // defence shows neither of them.
    const std::uint32_t secondAttack = row->attackSecond, secondDefence = row->defenceSecond;
    if (row->attackMax != 0) {
        out.statLabels[n] = R::kAttackLabel;
        // A provisional label for row 1: it stays when no other stat follows, and is overwritten
        // by the stat that takes that row.
        out.statLabels[1] = R::kSecondAttackLabel;
        const std::int32_t v = R::WithTitleBonus(static_cast<std::int32_t>(C::AttackValue(record)), record,
                                                 R::kAttackPercent, R::kAttackFlat);
        R::SetPair(out.statValues[n], row->attackMin, row->attackMax, v, mode);
        ++n;
    }
    if (row->defenceMax != 0) {
        out.statLabels[n] = R::kDefenceLabel;
        // With attack in row 0, index 1 is the label just written for defence, so the partner
        // label may be set only when defence itself is in row 0.
        if (n == 0) out.statLabels[1] = R::kSecondDefenceLabel;
        const std::int32_t v = R::WithTitleBonus(static_cast<std::int32_t>(C::DefenceValue(record)), record,
                                                 R::kDefencePercent, R::kDefenceFlat);
        R::SetPair(out.statValues[n], row->defenceMin, row->defenceMax, v, mode);
        ++n;
    }
    // Neither the mode nor a title bonus touches the second attack and second defence rows.
    if (secondAttack != 0 && n < 2) {
        out.statLabels[n] = R::kSecondAttackLabel;
        // The 0.8 factor is single precision; the product is truncated.
        const long double product = static_cast<long double>(secondAttack) * static_cast<long double>(0.8f);
        // The low end of the range is four fifths of the value: 100 gives 80, and 99 gives 79.2,
        // cut to 79. The high end is the full value.
        out.statValues[n][0] = R::Saturate(product);
        out.statValues[n][1] = static_cast<std::int32_t>(secondAttack);
        if (n == 0) out.statLabels[1] = R::kAttackLabel;
        ++n;
    }
    if (secondDefence != 0 && n < 2) {
        out.statLabels[n] = R::kSecondDefenceLabel;
        out.statValues[n][0] = out.statValues[n][1] = static_cast<std::int32_t>(secondDefence);
        if (n == 0) out.statLabels[1] = R::kDefenceLabel;
        ++n;
    }
    // An item without any main stat still gets a pair of labels, chosen by its equip slot; its
    // values are not set. Slots in neither group get no labels here.
    if (n == 0) {
        const int kind = classify->equipSlot;
        if (kind == 1 || kind == 2 || kind == 111 || kind == 131 || kind == 141) {
            out.statLabels[0] = R::kAttackLabel;
            out.statLabels[1] = R::kSecondAttackLabel;
        } else if ((kind >= 101 && kind <= 110) || kind == 151 || kind == 161 || kind == 171 || kind == 181) {
            out.statLabels[0] = R::kDefenceLabel;
            out.statLabels[1] = R::kSecondDefenceLabel;
        }
    }

    // Upgrade bonus: the level is the server's; a level outside 1..10 has no
    // rate and gives no bonus.
    const TB_REINFORCE* reinforce = row->reinforceId ? CTableManager::FindReinforce(row->reinforceId) : nullptr;
    const int level = record.upgrade;
    if (level > 0 && reinforce) {
        // The level is tested before the rate is read. Too high a level is logged and the rest of
        // the tooltip is still built, without a bonus.
        if (level > R::kUpgradeRates) {
            CDebugLog::ShowLog(1, "ToolTip : upgrade level %d of item %d has no bonus rate", level, record.itemId);
        } else {
            // Only the first stat row counts: attack if the item has it, otherwise the next stat
            // that took row 0. In mode 0 the base is the rolled value with its title bonus. A base
            // of 210 at 25 percent gives 52.5, cut to 52.
            const long double maximum = static_cast<std::uint32_t>(out.statValues[0][1]);
            const long double rate = static_cast<long double>(R::UpgradeRate(*reinforce, level)) / 100.0L;
            out.upgradeBonus = R::Saturate(maximum * rate);
        }
    }

    // The record's fields the layouts read.
    STItemInfo& item = out.record;
    // Copied field by field; a further field that a layout needs from the record has to be added
    // here.
    item.itemId = record.itemId;
    item.serial = record.serial;
    item.durability = record.durability;
    item.state = record.state;
    item.flagA = record.flagA;
    item.upgrade = record.upgrade;
    item.flagB = record.flagB;
    item.value64 = record.value64;
    item.flagC = record.flagC;
    item.flagF = record.flagF;
    item.flagG = record.flagG;
    item.flagE = record.flagE;
    item.flagI = record.flagI;
    item.valueA = record.valueA;
    item.valueB = record.valueB;
    item.valueC = record.valueC;
    for (int k = 0; k < STItemInfo::kOptions; ++k) item.options[k] = record.options[k];
    // Not the record's own flagD: in this copy the field carries the upgrade limit of the
    // reinforce row, cut to eight bits, or 0 for an item without such a row.
    item.flagD = reinforce ? static_cast<std::uint8_t>(reinforce->upgradeLimit) : 0;

    // Options.
    const std::uint8_t kinds[5] = {row->optionKind[0], row->optionKind[1], row->optionKind[2], row->optionKind[3],
                                   row->optionKind[4]};
    const std::uint32_t ids[5] = {row->optionId[0], row->optionId[1], row->optionId[2], row->optionId[3],
                                  row->optionId[4]};
    const std::int32_t values[5] = {row->optionValue[0], row->optionValue[1], row->optionValue[2], row->optionValue[3],
                                    row->optionValue[4]};
    // The three arrays run in parallel, so one index describes one option. An id of 0 is an unused
    // place and is skipped without ending the loop, so gaps do no harm.
    for (int k = 0; k < 5; ++k) {
        if (ids[k] == 0) continue;
        (kinds[k] == R::kSkillOptionKind ? out.skillOptions : out.fixedOptions).emplace_back(ids[k], values[k]);
    }
    // These come from the item itself, not its table row, and are what GetRandomOptionDelta
    // compares.
    for (const STItemOption& o : record.options)
        if (o.optionId != 0) out.instanceOptions.emplace_back(o.optionId, static_cast<std::int32_t>(o.optionValue));

    // Sockets.
    if (const std::uint32_t socketId = row->socketId; socketId > 0) {
        if (const TB_SOCKET* socket = CTableManager::FindSocket(socketId)) out.socketCount = socket->socketCount;
        // A list given by the caller takes precedence; only without one are the sockets looked up
        // by the item's serial.
        out.sockets = sockets ? sockets : CMySocketManager::GetInstance().FindItemSockets(record.serial);
    }

    // Worn pieces of the set.
    const std::uint32_t setId = row->setItemId;
    out.setRow = setId ? CTableManager::FindItemSetItem(setId) : nullptr;
    if (out.setRow) {
        // Worn pieces are taken from the character being looked at: the other player's window or
        // the player's own bag. If that source is missing the list stays empty and the tooltip is
        // still valid.
        if (m_bOtherCharacter) {
            auto* other = panel->GetDialogAs<AnotherInfoDialog_cl>(R::kOtherPlayerWindow);
            if (const auto* list = other ? other->GetSlotArray(R::kWornGearList) : nullptr)
                for (const VUserInterfaceItem& slot : *list)
                    if (!slot.IsSlotEmpty() && slot.GetItemRow())
                        R::AddWornPiece(out, slot.GetItemRow(), slot.GetItemId(), setId);
        } else if (const ItemBag* bag = equipment->GetBag(R::kWornGearList)) {
            for (int s = 0; s < bag->GetSlotCount(); ++s) {
                const STItemInfo* worn = bag->Find(s);
                // Negative ids are dropped here for the same reason as above: the next line casts
                // to unsigned.
                if (!worn || ItemBag::IsEmpty(*worn) || worn->itemId < 0) continue;
                const auto wornId = static_cast<std::uint32_t>(worn->itemId);
                R::AddWornPiece(out, CTableManager::FindItem(wornId), wornId, setId);
            }
        }
    }
    return true;
}

// The script row is required, but the classify row may be null in the result, so a reader of the
// view has to test it.
bool ToolTip_cl::PrepareItemTooltipView(const VUserInterfaceItem& slot, ItemTooltipView& out) const {
    out.Clear();
    const TB_ITEM* row = slot.GetItemRow();
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!script) return false;
    out.item = row;
    out.classify = slot.GetClassifyRow();
    out.script = script;
    out.record = slot.GetItemData();
    for (const STItemOption& o : out.record.options) {
        // The low byte of the option id picks the stat, so ids 0x0105 and 0x0205 both add to sum
        // 5. Kinds from kStatKinds upwards are left out. The sums build on the zeros that Clear
        // must leave.
        const int kind = o.optionId & 0xFF;
        if (kind < ItemTooltipView::kStatKinds) out.statSums[kind] += static_cast<float>(o.optionValue);
    }
    // Counts the stats with a positive sum, not the options: two options on one stat count once.
    out.statCount = static_cast<std::int32_t>(
        std::count_if(std::begin(out.statSums), std::end(out.statSums), [](float sum) { return sum > 0.0f; }));
    return true;
}

// Gathers the same rows and record as PrepareItemTooltipView but adds up no stats.
bool ToolTip_cl::PrepareRecipeTooltipView(const VUserInterfaceItem& slot, ItemTooltipView& out) const {
    out.Clear();
    const TB_ITEM* row = slot.GetItemRow();
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!script) return false;
    out.item = row;
    out.classify = slot.GetClassifyRow();
    out.script = script;
    out.record = slot.GetItemData();
    return true;
}

// Besides the rows and record, the view keeps the kind of container the slot sits in, which the
// item data alone does not tell.
bool ToolTip_cl::PrepareCostumeTooltipView(const VUserInterfaceItem& slot, CostumeTooltipView& out) const {
    out = CostumeTooltipView{};
    const TB_ITEM* row = slot.GetItemRow();
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!script) return false;
    out.item = row;
    out.classify = slot.GetClassifyRow();
    out.script = script;
    out.record = slot.GetItemData();
    out.slotKind = slot.GetContainerKind();
    return true;
}

bool ToolTip_cl::PrepareConsumableTooltipView(const VUserInterfaceItem& slot, ConsumableTooltipView& out) const {
    out = ConsumableTooltipView{};
    const TB_ITEM* row = slot.GetItemRow();
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    // Unlike the item, recipe and costume views, this one also insists on a classify row.
    if (!script || !slot.GetClassifyRow()) return false;
    out.item = row;
    out.script = script;
    out.classify = slot.GetClassifyRow();
    out.record = slot.GetItemData();
    // The use value is read as a buff id only for use kind 1. For other kinds, or when no such
    // buff exists, buffValue keeps its default and the call still succeeds.
    if (row->useKind == 1)
        if (const TB_BUFF* buff = CTableManager::FindBuff(static_cast<std::uint16_t>(row->useValue)))
            out.buffValue = static_cast<std::int32_t>(buff->effectValueMs);
    return true;
}

bool ToolTip_cl::PrepareAkashicTooltipView(const VUserInterfaceItem& slot, AkashicTooltipView& out) const {
    out = AkashicTooltipView{};
    const TB_ITEM* row = slot.GetItemRow();
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    // The card is looked up by the item's own key, so the two tables must share their keys. An
    // item without a card row gets no view.
    const TB_AKASHIC_RECORDS* card = row ? CTableManager::FindAkashicRecords(row->key) : nullptr;
    if (!script || !slot.GetClassifyRow() || !card) return false;
    out.item = row;
    out.classify = slot.GetClassifyRow();
    out.script = script;
    out.card = card;
    out.record = slot.GetItemData();
    return true;
}

bool ToolTip_cl::CanCompareEquipment(const VUserInterfaceItem&, const EquipTooltipData& data,
                                     const VUserInterfaceItem&, const EquipTooltipData& comparedData) const {
    // A failed PrepareEquipTooltipData returns before it sets these pointers, so its data is
    // refused here. The two slots are not consulted.
    if (!data.item || !data.script || !comparedData.item || !comparedData.script) return false;
    if (!GetMyPlayer()) return false;
    InGamePanel_cl* panel = FindUIPanel<InGamePanel_cl>();
    return panel && panel->GetDialogAs<EquipmentDialog_cl>(ToolTipDataRules::kEquipmentWindow);
}

// Covers the fixed options only; skill options are kept in a separate list and give no match here.
// With nothing to compare against the difference is 0.
std::int32_t ToolTip_cl::GetFixedOptionDelta(std::uint32_t id, std::int32_t value, const EquipTooltipData* compared) {
    return compared ? ToolTipDataRules::FindDelta(id, value, compared->fixedOptions) : 0;
}

// The same difference over the options rolled on the item: 15 against 12 gives 3.
std::int32_t ToolTip_cl::GetRandomOptionDelta(std::uint32_t id, std::int32_t value, const EquipTooltipData* compared) {
    return compared ? ToolTipDataRules::FindDelta(id, value, compared->instanceOptions) : 0;
}
