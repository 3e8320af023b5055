#pragma once
// The shop windows' tooltip of an item as its table row gives it (one
// piece at full durability), in a tooltip mode, beside a worn item record.
struct STItemInfo;
struct TB_ITEM;
class ToolTip_cl;

namespace ShopItemTooltip {
// `worn` may be null (nothing compared).
void ShowRow(ToolTip_cl& tooltip, const TB_ITEM& row, const STItemInfo* worn, int mode);
}  // namespace ShopItemTooltip
