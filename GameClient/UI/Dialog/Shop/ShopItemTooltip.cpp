#include "UI/Dialog/Shop/ShopItemTooltip.h"

#include <cstdint>

#include "Network/Records/ItemRecords.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

namespace ShopItemTooltip {

void ShowRow(ToolTip_cl& tooltip, const TB_ITEM& row, const STItemInfo* worn, int mode) {
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(row.key);
    record.count = 1;
    record.durability = row.maxDurability;
    VUserInterfaceItem wornSlot;
    const bool compared = worn && wornSlot.Init(-1, -1, -1, *worn, VUserInterfaceItem::kDefaultContainer, true);
    tooltip.ShowItemTooltipById(record, nullptr, nullptr, compared ? &wornSlot : nullptr, nullptr, mode, nullptr, 0, 0);
}

}  // namespace ShopItemTooltip
