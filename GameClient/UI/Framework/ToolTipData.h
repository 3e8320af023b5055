#pragma once
// The records an item tooltip is built from: the rows and item record of one
// tooltip frame gathered before a layout runs, and for equipment the numbers
// the frame shows (main stats with their ranges, the upgrade bonus, the
// option lists, the sockets and the worn pieces of the item's set). The
// table columns the tooltip reads that the slot widget does not are named
// here, in one place.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Manager/CMySocketManager.h"
#include "Network/Records/ItemRecords.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

struct TB_ITEM;
struct TB_ITEM_CLASSIFY;
struct TB_ITEM_SCRIPT;
struct TB_ITEM_SETITEM;
struct TB_AKASHIC_RECORDS;

using ItemTooltipOption = std::pair<std::uint32_t, std::int32_t>;
using ItemTooltipSockets = CMySocketManager::ItemSockets;

// One equipment frame's data.
struct EquipTooltipData {
    bool comparedItem = false;
    const TB_ITEM* item = nullptr;
    const TB_ITEM_CLASSIFY* classify = nullptr;
    const TB_ITEM_SCRIPT* script = nullptr;
    STItemInfo record;
    std::vector<ItemTooltipOption> fixedOptions;
    std::vector<ItemTooltipOption> instanceOptions;
    std::vector<ItemTooltipOption> skillOptions;
    std::uint16_t statLabels[2] = {0, 0};
    std::int32_t upgradeBonus = 0;
    std::int32_t statValues[2][2] = {{0, 0}, {0, 0}};
    const TB_ITEM_SETITEM* setRow = nullptr;
    std::vector<std::uint32_t> wornSetItems;
    const ItemTooltipSockets* sockets = nullptr;
    std::int32_t socketCount = 0;

    void Clear() { *this = EquipTooltipData{}; }
};

// The generic layout's view: the rows, the record and the sums of the
// record's options by stat kind.
struct ItemTooltipView {
    static constexpr int kStatKinds = 94;
    const TB_ITEM* item = nullptr;
    const TB_ITEM_CLASSIFY* classify = nullptr;
    const TB_ITEM_SCRIPT* script = nullptr;
    STItemInfo record;
    std::int32_t statCount = 0;
    float statSums[kStatKinds] = {};

    void Clear() { *this = ItemTooltipView{}; }
};

struct CostumeTooltipView {
    const TB_ITEM* item = nullptr;
    const TB_ITEM_CLASSIFY* classify = nullptr;
    const TB_ITEM_SCRIPT* script = nullptr;
    STItemInfo record;
    std::int32_t slotKind = 0;
};

struct ConsumableTooltipView {
    const TB_ITEM* item = nullptr;
    const TB_ITEM_SCRIPT* script = nullptr;
    const TB_ITEM_CLASSIFY* classify = nullptr;
    STItemInfo record;
    std::int32_t buffValue = 0;
};

struct AkashicTooltipView {
    const TB_ITEM* item = nullptr;
    const TB_ITEM_CLASSIFY* classify = nullptr;
    const TB_ITEM_SCRIPT* script = nullptr;
    const TB_AKASHIC_RECORDS* card = nullptr;
    STItemInfo record;
};

// Numbers made of table and record values, truncated toward zero into the
// 32-bit range (a value near the top of its range does not wrap).
namespace ToolTipNumbers {
inline std::int32_t Saturate(long double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0L) return 2147483647;
    if (v <= -2147483648.0L) return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}
}  // namespace ToolTipNumbers

// Item record fields the tooltip reads by their meaning.
namespace ToolTipColumns {
// ---- STItemInfo
inline std::uint8_t OpenedSockets(const STItemInfo& i) { return i.flagB; }
inline std::uint32_t AttackValue(const STItemInfo& i) { return i.valueA; }
inline std::uint32_t DefenceValue(const STItemInfo& i) { return i.valueB; }
inline std::uint32_t RecordTitleValueId(const STItemInfo& i) { return i.valueC; }
inline std::uint8_t FourthLimitCount(const STItemInfo& i) { return i.flagI; }
}  // namespace ToolTipColumns
