// The market window's item tooltips: a search result, the buy popup's item,
// an own listing, the item being registered, the standby item, the three use
// items, a recent sale and a bookmark.
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CMySocketManager.h"
#include "Network/Records/ExchangeRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGameWindows.h"

// Answers the hover callbacks of the market window by finding the item under the cursor and
// handing it to the shared tooltip. Listings and the item being registered go through
// _ShowRecordTooltip, which adds sockets, broach, package contents and the worn item to compare
// with. Use items, sales and bookmarks are known by item id alone and go through _ShowRowTooltip,
// while the standby item calls the tooltip directly. The source is looked up again on each hover,
// so an item that has gone shows nothing. The handlers return nullptr whatever the outcome.
const STItemInfo* ExchangeDialog_cl::FindEquippedForCompare(std::uint32_t itemId) const {
    const CMyPlayer* me = GetMyPlayer();
    // Without a player the item stays null, so the one test below also covers the use of me after
    // it.
    const TB_ITEM* item = me ? CTableManager::FindItem(itemId) : nullptr;
    if (!item) return nullptr;
    // Class 0 on the item passes for every player; any other value must equal the player's class,
    // or there is nothing to compare.
    if (item->itemClass != 0 && static_cast<int>(item->itemClass) != me->GetClass()) return nullptr;
    const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(item->classifyId);
    const EquipmentDialog_cl* equipment = classify ? InGameWindows::Dialog<EquipmentDialog_cl>() : nullptr;
    return equipment ? equipment->FindItemSlot(classify->equipSlot, false) : nullptr;
}

// A caller passes sockets either as raw records or as a ready set. If both were given, the records
// would win, because they replace the sockets pointer.
void ExchangeDialog_cl::_ShowRecordTooltip(const STItemInfo& record, const std::vector<STItemSocketInfo>* socketRecords,
                                           const CMySocketManager::ItemSockets* sockets, const STItemBroachInfo* broach,
                                           const ToolTip_cl::PackageContents* package) {
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return;
    tooltip->RemoveTooltip(false);
    // A listing's sockets come with it: registered for the tooltip only.
    CMySocketManager::ItemSockets listed;
    if (socketRecords) {
        for (const STItemSocketInfo& socket : *socketRecords) CMySocketManager::SetSocket(&listed, &socket);
        // From here sockets points at a local, so the tooltip call has to come before the clearing
        // at the end.
        sockets = &listed;
    }
    VUserInterfaceItem compared;
    const STItemInfo* worn = FindEquippedForCompare(static_cast<std::uint32_t>(record.itemId));
    // A worn item that is missing or fails Init drops the comparison only; the tooltip itself is
    // still shown.
    const bool comparable = worn && compared.Init(-1, -1, -1, *worn, VUserInterfaceItem::kDefaultContainer, false);
    // Empty sockets or package contents are passed as null, so the tooltip gets either real
    // entries or nothing.
    tooltip->ShowItemTooltipById(record, sockets && !sockets->empty() ? sockets : nullptr, broach,
                                 comparable ? &compared : nullptr, nullptr, ToolTip_cl::eMode_Owned,
                                 package && !package->contents.empty() ? package : nullptr, 0, 0);
    CMySocketManager::ClearSockets(&listed);
}

// Shared by search results, the buy popup and own listings, which carry the same four records. An
// item id of 0 or less ends it before the shown tooltip is touched.
void ExchangeDialog_cl::_ShowListingTooltip(const STItemInfo& record, const std::vector<STItemSocketInfo>& sockets,
                                            const STItemBroachInfo& broach, const STTradeItemInfo& package) {
    if (record.itemId <= 0) return;
    const CMyRePackageCostumeItemManager::Entry contents = CMyRePackageCostumeItemManager::EntryOf(package);
    _ShowRecordTooltip(record, &sockets, nullptr, &broach, &contents);
}

// Shows the plain table data of an item, with no sockets, broach or comparison. An id of 0 or one
// without a row returns before RemoveTooltip, so a tooltip already on screen stays.
void ExchangeDialog_cl::_ShowRowTooltip(std::uint32_t itemId) {
    ToolTip_cl* tooltip = GetToolTip();
    const TB_ITEM* row = itemId != 0 ? CTableManager::FindItem(itemId) : nullptr;
    if (!tooltip || !row) return;
    tooltip->RemoveTooltip(false);
    tooltip->ShowItemTooltipByData(*row);
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnOverSearchIcon(VOnExternalInterfaceCall* call) {
    const STExchangeItem* listing =
        CItemExchangeManager::GetInstance().FindExchange(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (listing) _ShowListingTooltip(listing->item, listing->sockets, listing->broach, listing->package);
    return nullptr;
}

// The stored listing id counts only while the popup is open; a closed popup shows nothing even if
// the id is still set.
ScaleformListenerResult_t* ExchangeDialog_cl::OnOverBuyPopupIcon(VOnExternalInterfaceCall*) {
    const STExchangeItem* listing =
        m_bBuyPopupOpen ? CItemExchangeManager::GetInstance().FindExchange(m_uBuyListingId) : nullptr;
    if (listing) _ShowListingTooltip(listing->item, listing->sockets, listing->broach, listing->package);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnOverEntryListIcon(VOnExternalInterfaceCall* call) {
    int row = 0;
    if (!UIArgIndex(call, 0, static_cast<int>(kExchangeRowsPerPage), row)) return nullptr;
    // The own page counts from 1 and the row from 0: row 3 on page 1 is registration 3, and on
    // page 2 it is kExchangeRowsPerPage + 3.
    const STExchangeMyItem* own =
        CItemExchangeManager::GetInstance().GetRegistration((m_iOwnPage - 1) * static_cast<int>(kExchangeRowsPerPage) + row);
    if (own) _ShowListingTooltip(own->item, own->sockets, own->broach, own->package);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnOverEntryPopupIcon(VOnExternalInterfaceCall*) {
    const VUserInterfaceItem* slot = m_bEntryPopupOpen ? _FindEntrySlot(m_i64RegisterSerial) : nullptr;
    if (!slot || slot->GetItemId() == 0) return nullptr;
    // The item still belongs to the player, so its sockets, broach and package come from the
    // player's managers by serial, not from a listing.
    const std::int64_t serial = slot->GetItemData().serial;
    _ShowRecordTooltip(slot->GetItemData(), nullptr, CMySocketManager::GetInstance().FindItemSockets(serial),
                       CMyBroachManager::GetInstance().FindBroach(serial),
                       CMyRePackageCostumeItemManager::GetInstance().FindItem(serial));
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnOverStandbyPopupIcon(VOnExternalInterfaceCall*) {
    const VUserInterfaceItem* slot = m_bStandbyPopupOpen ? _FindEntrySlot(m_i64StandbySerial) : nullptr;
    ToolTip_cl* tooltip = GetToolTip();
    if (!slot || slot->GetItemId() == 0 || !tooltip) return nullptr;
    tooltip->RemoveTooltip(false);
    // Only the item record is passed here: no sockets, broach, comparison or package, unlike the
    // entry popup.
    tooltip->ShowItemTooltipById(slot->GetItemData(), nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Owned,
                                 nullptr, 0, 0);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnOverEntryPopupUserItem(VOnExternalInterfaceCall* call) {
    int index = 0;
    if (UIArgIndex(call, 0, static_cast<int>(std::size(kUseItems)), index)) _ShowRowTooltip(kUseItems[index]);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnOverSellListIcon(VOnExternalInterfaceCall* call) {
    const std::vector<STExchangePriceEntry>& sales = CItemExchangeManager::GetInstance().GetPriceHistory();
    int row = 0;
    // The index is bounded by the current history size, so an empty history shows nothing. The
    // entry's value is used as an item id.
    if (UIArgIndex(call, 0, static_cast<int>(sales.size()), row))
        _ShowRowTooltip(sales[static_cast<std::size_t>(row)].entryValue);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnOverBookmarkPopupList(VOnExternalInterfaceCall* call) {
    const std::vector<std::uint32_t>& marks = CItemExchangeManager::GetInstance().GetInterests();
    int index = 0;
    // The bookmark list holds bare item ids, so the bounded index leads straight to a table row.
    if (UIArgIndex(call, 0, static_cast<int>(marks.size()), index)) _ShowRowTooltip(marks[static_cast<std::size_t>(index)]);
    return nullptr;
}
