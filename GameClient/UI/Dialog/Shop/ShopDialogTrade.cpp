// The NPC shop's list and money display, and its trading: buying with the
// quantity box, buying back, selling one item, the repairs and the buy-back
// list the server reports.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CHelperManager.h"
#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ShopRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/RepairDiscount.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include <cstdint>
#include "Network/Records/ItemRecords.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_SHOP.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/Dialog/Shop/ShopItemTooltip.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/VScaleformValue.h"

namespace ShopTrade {

using Scaleform::GFx::Value;

// Fills the NPC shop's list and carries each purchase, buy-back, sale and repair from a click to a
// packet. RefreshList sends the rows to the movie and notes which currencies they use, and the
// money display then draws the balances of those. A click on a row passes the room and balance
// tests, leaves a description of the deal in m_Box and opens the panel's trade box; SendBuy or
// SendSell later takes that description and sends it. Repairs skip m_Box and send from the message
// box's answer. The buy-back entries are addressed by position in the list but sent by serial,
// because positions shift.
constexpr int kEquipmentIndex = 1;
// The classify row's bag byte of the costume bag.
constexpr std::uint8_t kCostumeBagByte = 2;
// Item ids whose count in the inventory is the balance of currency kinds 4 and 7.
constexpr std::uint32_t kCountItem = 800000999, kSecondCountItem = 800009999;
constexpr int kRestrictedBox = 335, kNoRoomBox = 52311, kNoRoomHelp = 307, kUnsellableBox = 52312;
constexpr int kValuableSaleBox = 18022, kRepairAllBox = 457, kRepairWornBox = 458, kNothingToRepairBox = 464;
constexpr std::uint32_t kRowText = 312;
// Modes handed to OpenShopTradeBox. Neither may be 0, since GetShopBoxMode() returning 0 is read
// here as no trade box being open.
constexpr int kBoxBuy = 1, kBoxSell = 2;
constexpr std::uint32_t kRepairLeagueSkill = 6;
constexpr int kRepairBenefit = 1, kRepairBooster = 3;

// Each currency: where its balance comes from, the message when it runs
// short and the tooltip of its icon (0: none).
enum class Source { None, Money, SoulPoints, Cash, CountItem, SecondPoints, SecondCountItem, Mileage0, Mileage1, Mileage2, LeagueFund };
// kind is the number a shop row carries in its currency field, and also the index into
// m_CurrencyShown.
struct Currency {
    int kind;
    Source source;
    int shortageBox;
    std::uint32_t tooltip;
};
// CurrencyOf searches by kind, so the order of the entries carries no meaning. Kind 5 has no
// source: its balance reads as 0, so a priced row in it ends in box 52310.
constexpr Currency kCurrencies[] = {
    {1, Source::Money, 18071, 21005},        {2, Source::SoulPoints, 18072, 21007},
    {3, Source::Cash, 52310, 0},             {4, Source::CountItem, 52316, 21026},
    {5, Source::None, 52310, 0},             {6, Source::SecondPoints, 18189, 21027},
    {7, Source::SecondCountItem, 53207, 21028}, {8, Source::Mileage0, 52310, 21023},
    {9, Source::Mileage1, 52310, 21024},     {10, Source::Mileage2, 52310, 21025},
    {11, Source::LeagueFund, 52326, 21029},
};
// The fallback has no balance and no tooltip, so a priced row of an unlisted kind is refused with
// box 52310, while a row costing 0 still passes the balance test.
constexpr Currency kUnknownCurrency = {0, Source::None, 52310, 0};
// The returned reference points into the constant table or at the fallback, so callers may keep
// it, and they need no null test.
const Currency& CurrencyOf(int kind) {
    for (const Currency& c : kCurrencies)
        if (c.kind == kind) return c;
    return kUnknownCurrency;
}

MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
// The callback is what carries an action on after the question. Without a message box nothing is
// shown and the callback is dropped, so the action does not happen.
void ShowBox(int id, MessageBoxCallback callback = nullptr, const wchar_t* text = nullptr) {
    if (MessageBoxDialog_cl* box = Box()) box->ShowMessageBox(id, id, std::move(callback), text);
}
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// Without a local player this gives a default Viewer, so callers that must not work with that test
// the player themselves, as RefreshList does.
VUserInterfaceShopSlot::Viewer LocalViewer() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? VUserInterfaceShopSlot::Viewer{me->GetLevel(), me->GetClass()} : VUserInterfaceShopSlot::Viewer{};
}

// The dye of an item: dyed, its colour and its icon.
struct Dye {
    bool dyed = false;
    std::uint32_t colour = 0;
    std::wstring icon;
};
// An item with no dye id, or one whose id has no table row, comes back undyed with an empty icon.
// The callers that open a trade box turn the empty icon into a null pointer.
Dye DyeOf(const STItemInfo& item) {
    Dye dye;
    const TB_DYE* row = item.dyeId > 0 ? CTableManager::FindDye(static_cast<std::uint32_t>(item.dyeId)) : nullptr;
    if (!row) return dye;
    dye.dyed = true;
    dye.colour = PackColorRgb(row->red, row->green, row->blue);
    // The table writes "0" for a dye without an icon; without this test the movie would be given
    // the file name "0.png".
    if (row->iconName != L"0") dye.icon = row->iconName + L".png";
    return dye;
}

// Price of one piece. An item with flagA 2 is worth 1 whatever its table row says, so a stack of
// 20 of them totals 20. The caller picks the price column: buy-back passes false even in a
// function-16 shop, selling passes the shop's own flag.
std::int64_t UnitSellPrice(const STItemInfo& item, const TB_ITEM& row, bool function16) {
    if (item.flagA == 2) return 1;
    return function16 ? row.secondSellPrice : row.sellPrice;
}

// An unknown item fails the filter. A required level equal to the viewer's passes: an item for
// level 40 is dropped at 39 and kept at 40. An item class of 0 fits every character class.
bool PassesUsableFilter(const TB_ITEM* item, const VUserInterfaceShopSlot::Viewer& viewer) {
    if (!item) return false;
    if (item->requiredLevel > viewer.level) return false;
    const int itemClass = item->itemClass;
    return itemClass == 0 || itemClass == viewer.characterClass;
}

}  // namespace ShopTrade

// ---- The list ------------------------------------------------------------------------

void ShopDialog_cl::_InvokeList(const char* function, const std::vector<Scaleform::GFx::Value>& values) const {
    // The values become the arguments of one call in the order given. While the movie has no root
    // value the call is skipped.
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const Scaleform::GFx::Value& value : values) args->Add(value);
    root->Invoke(function, args.GetPtr());
}

std::vector<Scaleform::GFx::Value> ShopDialog_cl::RepurchaseListValues(const STItemInfo& item, int index,
                                                                       int viewerLevel, int viewerClass) {
    using Scaleform::GFx::Value;
    // All four table rows are needed to describe the entry. If one is missing the result is empty,
    // which RefreshList takes as the sign to leave the entry out.
    const TB_ITEM* row = item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    const TB_UI_STRING* rowText = CTableManager::FindUIString(ShopTrade::kRowText);
    if (!row || !script || !classify || !rowText) return {};
    std::wstring name = script->markedText;
    // The upgrade is added to the name just for items that have a reinforce row: a name "Sword"
    // with upgrade 7 becomes "Sword +7".
    if ((row->reinforceId != 0) && item.upgrade != 0) {
        wchar_t text[160];
        std::swprintf(text, std::size(text), L"%ls +%d", name.c_str(), static_cast<int>(item.upgrade));
        name = text;
    }
    const ShopTrade::Dye dye = ShopTrade::DyeOf(item);
    const int restriction = VUserInterfaceShopSlot::RestrictionOf(*row, *classify, {viewerLevel, viewerClass}, false);
    // The price covers the whole stack, as a buy-back returns it in one piece: a unit price of 50
    // and a count of 3 show 150. BuyItem computes the total it tests in the same way, so the two
    // must be changed together.
    const double price = static_cast<double>(ShopTrade::UnitSellPrice(item, *row, false)) * item.count;
    // The position of each value is its meaning to the movie's SetList, so a value may not be
    // added, dropped or moved here alone. The eighth value is the index the movie hands back when
    // the row is hovered or bought.
    return {Value(name),
            Value(std::to_wstring(row->requiredLevel)),
            Value(GetUITextW(classify->subKindNameText)),
            Value(TextConvert::WideToUtf8(*ItemScriptIconName(*script, 0) + L".png")),
            Value(UIManager::GetSlotMaskIconPathW(row->grade)),
            Value(std::to_wstring(item.count)),
            Value(price),
            Value(index),
            Value(rowText->text),
            Value(restriction),
            Value(static_cast<int>(row->grade)),
            Value(1),
            Value(false),
            Value(false),
            Value(false),
            Value(item.flagA == 2),
            Value(std::wstring()),
            Value(std::wstring()),
            Value(dye.dyed),
            Value(static_cast<double>(dye.colour)),
            Value(dye.icon)};
}

// The movie expects the order SetListClear, one SetList per row, then SetListComplete. The money
// display comes last because it depends on the currency flags set while the rows are sent.
void ShopDialog_cl::RefreshList() {
    ++m_iListRefreshes;
    // With this flag bit set the call is counted but the list and the currency flags stay as they
    // are.
    if (m_uShopFlags & 1) return;
    InvokeRoot("SetListClear");
    if (!GetMyPlayer()) return;
    // The flags are rebuilt from the rows sent below, so a currency that was used just on the tab
    // left behind is no longer displayed.
    for (int i = 0; i < kCurrencyKinds; ++i) m_CurrencyShown[static_cast<std::size_t>(i)] = false;
    bool checkButton = false;
    const VUserInterfaceShopSlot::Viewer viewer = ShopTrade::LocalViewer();
    if (_OnItemTab() && m_iCurrentTab >= 0 && m_iCurrentTab < m_iTabCount) {
        ShopTab& tab = m_Tabs[static_cast<std::size_t>(m_iCurrentTab)];
        // -1 stands for no valid sub-tab.
        const int subTabId = m_iCurrentSubTab >= 0 && m_iCurrentSubTab < static_cast<int>(tab.subTabIds.size())
                                 ? tab.subTabIds[static_cast<std::size_t>(m_iCurrentSubTab)]
                                 : -1;
        const VUserInterfaceShopSlot::ListContext context{_CustomerGroup(), m_bFunction16,
                                                          CGameServerTimeManager::GetInstance().GetServerTime()};
        for (VUserInterfaceShopSlot& row : tab.rows) {
            if (row.IsHidden() || !row.GetShopRow()) continue;
            // Tested before the filter and the sub-tab, so a row that those two leave out still
            // keeps the check button visible. Moving it below them would make the button depend on
            // the current view.
            if (const TB_ITEM_CLASSIFY* classify = row.GetClassifyRow())
                checkButton |= classify->subKind == 1 || classify->subKind == 2;
            if (m_bUsableOnly && !ShopTrade::PassesUsableFilter(row.GetItemRow(), viewer)) continue;
            if ((*row.GetShopRow()).subTabId != subTabId) continue;
            bool notPurchasable = false;
            // ListValues also reports through notPurchasable whether the row may be bought. The
            // result is stored on the row, where onClickShopListBuy reads it to ignore the click.
            const std::vector<Scaleform::GFx::Value> values = row.ListValues(context, notPurchasable);
            if (values.empty()) continue;
            row.SetNotPurchasable(notPurchasable);
            _InvokeList("SetList", values);
            row.SetSent();
            const int kind = (*row.GetShopRow()).currency;
            // The test keeps the index within the known kinds 0 to 11, as the number comes
            // straight from the table.
            if (kind <= 11) m_CurrencyShown[static_cast<std::size_t>(kind)] = true;
        }
    } else {
        // The position i goes to the movie as the row's index. Skipped entries leave gaps in the
        // numbering, so an index that comes back still fits m_Repurchase directly.
        for (std::size_t i = 0; i < m_Repurchase.size(); ++i) {
            const STItemInfo& item = m_Repurchase[i].item;
            const TB_ITEM* row = item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
            // Entries whose normal sell price is 0 are not listed, though they stay in
            // m_Repurchase.
            if (!row || row->sellPrice == 0) continue;
            if (const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(row->classifyId))
                checkButton |= classify->subKind == 1 || classify->subKind == 2;
            if (m_bUsableOnly && !ShopTrade::PassesUsableFilter(row, viewer)) continue;
            const std::vector<Scaleform::GFx::Value> values =
                RepurchaseListValues(item, static_cast<int>(i), viewer.level, viewer.characterClass);
            if (values.empty()) continue;
            _InvokeList("SetList", values);
            // Buying back is paid in currency kind 1, whatever the shop's own rows cost.
            m_CurrencyShown[1] = true;
        }
    }
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
        VSmartPtr<VScaleformValue> check = root->GetMemberValue("checkBtn");
        if (check) check->SetMember("visible", checkButton);
    }
    InvokeRoot("SetListComplete");
    _ShowMoney();
}

// ---- Money ---------------------------------------------------------------------------

std::int64_t ShopDialog_cl::GetBalance(int kind) const {
    using ShopTrade::Source;
    // Either may be missing, and its balances then read as 0. A purchase is therefore refused as
    // too expensive rather than let through.
    const InventoryDialog_cl* inventory = _Inventory();
    const CMyPlayer* me = GetMyPlayer();
    switch (ShopTrade::CurrencyOf(kind).source) {
        case Source::Money: return inventory ? inventory->GetMoney() : 0;
        case Source::SoulPoints: return inventory ? inventory->GetSoulPoint() : 0;
        case Source::Cash: return inventory ? inventory->GetCash() : 0;
        case Source::CountItem: return inventory ? inventory->GetItemCount(ShopTrade::kCountItem) : 0;
        case Source::SecondPoints: return inventory ? inventory->GetPoint() : 0;
        case Source::SecondCountItem: return inventory ? inventory->GetItemCount(ShopTrade::kSecondCountItem) : 0;
        case Source::Mileage0: return me ? me->GetCashMileage(0) : 0;
        case Source::Mileage1: return me ? me->GetCashMileage(1) : 0;
        case Source::Mileage2: return me ? me->GetCashMileage(2) : 0;
        case Source::LeagueFund: {
            const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
            return league ? static_cast<std::int64_t>(league->fund) : 0;
        }
        case Source::None: break;
    }
    return 0;
}

// Called for a balance that changed. Kind 0 redraws without a test; another kind redraws if the
// current list uses it, which saves a redraw nobody would see.
void ShopDialog_cl::RefreshMoney(int kind) {
    if (kind < 0 || kind > kCurrencyKinds) return;
    if (kind != 0 && !m_CurrencyShown[static_cast<std::size_t>(kind)]) return;
    _ShowMoney();
}

// The display has two places, filled with the lowest flagged kinds: with 1, 4 and 7 flagged, 1 and
// 4 are drawn. A place left over gets amount 0 and icon 0. Amounts and icons must keep the same
// order, since they go out in two separate calls.
void ShopDialog_cl::_ShowMoney() {
    if (!_Inventory()) return;
    int kinds[2] = {0, 0};
    std::int64_t amounts[2] = {0, 0};
    int found = 0;
    for (int kind = 0; kind < kCurrencyKinds && found < 2; ++kind) {
        if (!m_CurrencyShown[static_cast<std::size_t>(kind)]) continue;
        kinds[found] = kind;
        amounts[found] = GetBalance(kind);
        ++found;
    }
    SetMoney(amounts[0], amounts[1]);
    SetMoneyIcon(kinds[0], kinds[1]);
}

void ShopDialog_cl::SetMoney(std::int64_t first, std::int64_t second) {
    // The movie can take the call once the dialog is initialised; before that the amounts are
    // dropped, and a later refresh has to send them again.
    if (!(m_dwState & eDialogState_Initialized)) return;
    // The amounts travel as decimal text. 32 characters hold any 64-bit number with its sign and
    // terminator.
    char a[32], b[32];
    std::snprintf(a, sizeof(a), "%lld", static_cast<long long>(first));
    std::snprintf(b, sizeof(b), "%lld", static_cast<long long>(second));
    InvokeRoot("SetMoney", {a, b});
}

void ShopDialog_cl::SetMoneyIcon(int first, int second) {
    if (!(m_dwState & eDialogState_Initialized)) return;
    InvokeRoot("SetMoneyIcon", {first, second});
}

void ShopDialog_cl::SetCurrencyFlag(int flag, bool on) {
    if (flag >= 0 && flag <= kCurrencyKinds) m_CurrencyShown[static_cast<std::size_t>(flag)] = on;
}

bool ShopDialog_cl::HasCurrencyFlag(int flag) const {
    return flag >= 0 && flag <= kCurrencyKinds && m_CurrencyShown[static_cast<std::size_t>(flag)];
}

// ---- Tooltips ------------------------------------------------------------------------

ScaleformListenerResult_t* ShopDialog_cl::onOverShopList(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    // The hovered row is recorded before the tooltip is tested, so the selection and the hover
    // state are right even when no tooltip can be shown.
    m_nSelectedSlot = index;
    m_dwState |= eDialogState_SlotHover;
    if (!m_pToolTip) return nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(ShopTrade::kEquipmentIndex) : nullptr;
    if (_OnItemTab()) {
        if (m_iCurrentTab < 0 || m_iCurrentTab >= m_iTabCount) return nullptr;
        const ShopTab& tab = m_Tabs[static_cast<std::size_t>(m_iCurrentTab)];
        for (const VUserInterfaceShopSlot& row : tab.rows) {
            // Shop rows are found by their own row index, not by their position in the vector, and
            // hidden rows do not answer.
            if (row.IsHidden() || row.GetRowIndex() != index || !row.GetItemRow() || !row.GetClassifyRow()) continue;
            RemoveShownTooltip();
            const TB_ITEM_CLASSIFY& classify = *row.GetClassifyRow();
            // The row's item beside the worn item of its slot; a costume-bag
            // item shows as a preview.
            const STItemInfo* worn = equipment ? equipment->FindItemSlot(classify.equipSlot, false) : nullptr;
            const int mode = ToolTip_cl::eMode_Base |
                             (classify.inventoryType == ShopTrade::kCostumeBagByte ? ToolTip_cl::eMode_Preview : 0);
            ShopItemTooltip::ShowRow(*m_pToolTip, *row.GetItemRow(), worn, mode);
            m_dwState |= eDialogState_ToolTipShown;
            return nullptr;
        }
        return nullptr;
    }
    // On the buy-back tab the index is the position in m_Repurchase, as RefreshList sent it.
    if (index < 0 || index >= static_cast<int>(m_Repurchase.size())) return nullptr;
    RemoveShownTooltip();
    const RepurchaseEntry& entry = m_Repurchase[static_cast<std::size_t>(index)];
    const TB_ITEM* item = entry.item.itemId >= 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(entry.item.itemId)) : nullptr;
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    const STItemInfo* worn = equipment && classify ? equipment->FindItemSlot(classify->equipSlot, false) : nullptr;
    VUserInterfaceItem wornSlot;
    // The comparison needs the worn item wrapped in a slot. If nothing is worn there, or the slot
    // can't be set up, the tooltip appears without a comparison.
    const bool compared = worn && wornSlot.Init(-1, -1, -1, *worn, VUserInterfaceItem::kDefaultContainer, true);
    m_pToolTip->ShowItemTooltipById(entry.item, nullptr, entry.extra ? &*entry.extra : nullptr,
                                    compared ? &wornSlot : nullptr, nullptr, 0, nullptr, 0, 0);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onOutShopList(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onOverShopMoneyIcon(VOnExternalInterfaceCall* call) {
    // The call must carry exactly one argument, the currency kind. Kinds with tooltip 0 in the
    // table show nothing.
    if (!m_pToolTip || !call || call->m_iArgCount != 1) return nullptr;
    const std::uint32_t id = ShopTrade::CurrencyOf(UIArgInt(call, 0)).tooltip;
    const TB_TOOLTIP_STRING* row = id != 0 ? CTableManager::FindTooltipString(id) : nullptr;
    if (!row) return nullptr;
    m_pToolTip->ShowTextTooltipRecord(*row);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onOutShopMoneyIcon(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}

// ---- Buying ----------------------------------------------------------------------------

ScaleformListenerResult_t* ShopDialog_cl::onClickShopListBuy(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    if (_OnItemTab()) {
        const ShopTab* tab = m_iCurrentTab >= 0 && m_iCurrentTab < m_iTabCount
                                 ? &m_Tabs[static_cast<std::size_t>(m_iCurrentTab)]
                                 : nullptr;
        const bool known = tab && index >= 0 && index < static_cast<int>(tab->rows.size());
        // The index comes from the movie, so it is tested against the current tab before use. An
        // index that doesn't fit is logged and ignored.
        if (!known) {
            CDebugLog::ShowLog(1, "ShopDialog_cl::onClickShopListBuy>> row %d is not a row of tab %d", index, m_iCurrentTab);
            return nullptr;
        }
        if (tab->rows[static_cast<std::size_t>(index)].IsNotPurchasable()) return nullptr;
    } else if (index < 0 || index >= static_cast<int>(m_Repurchase.size())) {
        CDebugLog::ShowLog(1, "ShopDialog_cl::onClickShopListBuy>> no buy-back entry %d", index);
        return nullptr;
    }
    BuyItem(index);
    return nullptr;
}

// How many bundles the player can take, limited by bag room, stack size and balance. A lack of
// room or money is reported here with its box, so a caller that gets 0 just stops. An item without
// a classify row gives 0 with no message.
int ShopDialog_cl::GetAffordableCount(const TB_ITEM* item, std::uint16_t bundleCount, std::uint64_t bundlePrice,
                                      int currencyKind) {
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    if (!classify) return 0;
    const int bagByte = classify->inventoryType;
    // Turns the table's bag byte into the inventory's bag number: 0 becomes 2, 13 stays 13 and 2
    // becomes 4. Other bytes give -1, which skips the room test.
    const int bag = bagByte == 0 ? 2 : bagByte == 13 ? 13 : bagByte == 2 ? 4 : -1;
    int cap = item->stackLimit;
    InventoryDialog_cl* inventory = _Inventory();
    if (bag != -1 && inventory) {
        // A costume set takes a slot per piece (a count of 0 counts as one).
        const TB_ITEM_COSTUMESET* set =
            item->costumeSetId != 0 ? CTableManager::FindItemCostumeSet(item->costumeSetId) : nullptr;
        const int slots = set ? std::max(1, static_cast<int>(set->pieceCount)) : 1;
        if (inventory->FindEmptySlot(bag, slots) < 0) {
            // With no empty slot the purchase has to fit on stacks already in the bag, so their
            // remaining room replaces the stack limit as the cap.
            cap = inventory->GetStackRoom(bag, item->key);
            if (cap == 0 && inventory->FindStackableSlot(bag, item->key, bundleCount) < 0) {
                ShopTrade::ShowBox(ShopTrade::kNoRoomBox);
                CHelperManager::GetInstance().ShowHelpPopup(ShopTrade::kNoRoomHelp);
                return 0;
            }
        }
    }
    const ShopTrade::Currency& currency = ShopTrade::CurrencyOf(currencyKind);
    const std::int64_t balance = GetBalance(currency.kind);
    // The sign is tested first, because a negative balance cast to unsigned would look like a huge
    // amount of money.
    if (balance < 0 || static_cast<std::uint64_t>(balance) < bundlePrice) {
        ShopTrade::ShowBox(currency.shortageBox);
        return 0;
    }
    // A free row is limited by room, stack and purchase limit only.
    if (bundlePrice == 0) return cap;
    // Whole bundles the balance pays for, held to the cap: 1000 at 300 a bundle gives 3, and a cap
    // of 2 lowers that to 2. The division is in 64 bits, and the result fits an int because the
    // cap does.
    return static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(balance) / bundlePrice,
                                                    static_cast<std::uint64_t>(std::max(cap, 0))));
}

// Opens the trade box for a row of the current tab; nothing is sent until SendBuy. On the buy-back
// tab rowIndex is a position in m_Repurchase, on an item tab it is the row's own index.
void ShopDialog_cl::BuyItem(int rowIndex) {
    if (!_OnItemTab()) {
        if (rowIndex < 0 || rowIndex >= static_cast<int>(m_Repurchase.size())) return;
        const STItemInfo& item = m_Repurchase[static_cast<std::size_t>(rowIndex)].item;
        const TB_ITEM* row = item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
        if (!row || !CTableManager::FindItemScript(row->scriptId)) return;
        const std::int64_t unit = ShopTrade::UnitSellPrice(item, *row, false);
        const int count = item.count;
        // A negative price or count is treated as 0 before the unsigned multiplication, where it
        // would otherwise turn into an enormous total.
        const std::uint64_t total = static_cast<std::uint64_t>(std::max<std::int64_t>(0, unit)) *
                                    static_cast<std::uint64_t>(std::max(0, count));
        // The whole stack is tested as one bundle in currency 1: 3 pieces at 50 need a balance of
        // 150.
        if (GetAffordableCount(row, static_cast<std::uint16_t>(count), total, 1) == 0) return;
        const ShopTrade::Dye dye = ShopTrade::DyeOf(item);
        InGamePanel_cl* panel = GetInGamePanel();
        if (!panel) return;
        m_Box = PendingBox{};
        m_Box.action = BoxAction::Repurchase;
        // The serial is kept instead of the index, because entries may be added or removed while
        // the box is open and would shift the positions.
        m_Box.repurchaseSerial = item.serial;
        // An entry is bought back whole, so SendBuy accepts just a count of 1 for it, however many
        // pieces the stack holds.
        m_Box.maximum = 1;
        panel->OpenShopTradeBox(ShopTrade::kBoxBuy, item.itemId, count, count, static_cast<int>(unit), 1, true,
                                dye.dyed, static_cast<int>(dye.colour), dye.icon.empty() ? nullptr : dye.icon.c_str());
        // Mode 0 after the call means the box did not open. The pending deal is then dropped, so
        // that a later confirmation can't carry it out.
        if (panel->GetShopBoxMode() == 0) m_Box = PendingBox{};
        return;
    }
    if (m_iCurrentTab < 0 || m_iCurrentTab >= m_iTabCount) return;
    const ShopTab& tab = m_Tabs[static_cast<std::size_t>(m_iCurrentTab)];
    const VUserInterfaceShopSlot* row = nullptr;
    for (const VUserInterfaceShopSlot& candidate : tab.rows)
        if (!candidate.IsHidden() && candidate.GetRowIndex() == rowIndex) row = &candidate;
    if (!row || !row->GetShopRow() || !row->GetItemRow()) return;
    const TB_SHOP& shop = *row->GetShopRow();
    const TB_ITEM& item = *row->GetItemRow();
    const std::uint32_t itemPrice = m_bFunction16 ? item.secondBuyPrice : item.buyPrice;
    // The shop row's own price goes before the item's, and a unit price of 0 means the item's
    // price applies. With an item price of 20 and bundles of 10, a unit price of 0 gives 200 and a
    // unit price of 15 gives 150.
    const std::uint32_t bundlePrice = (shop.unitPrice != 0 ? shop.unitPrice : itemPrice) * shop.bundleCount;
    const int affordable = GetAffordableCount(&item, shop.bundleCount, bundlePrice, shop.currency);
    if (affordable == 0 || !row->GetScriptRow()) return;
    PendingBox box;
    box.action = BoxAction::Buy;
    // The last value tells the server which kind of shop sells: 1 for function 16, 2 for 20, 3 for
    // 22 and 0 otherwise. The first flag set decides.
    box.buy = {m_uNpcObjectId, shop.key, shop.bundleCount,
               m_bFunction16 ? 1u : m_bFunction20 ? 2u : m_bFunction22 ? 3u : 0u};
    // The maximum counts bundles, not pieces. With 5 affordable, a stack limit of 100 and 2
    // purchases remaining, the box ends at 2.
    int maximum = std::min<int>(affordable, item.stackLimit);
    const int limitKind = shop.limitKind;
    const int limit = shop.limitCount;
    // The purchase limit caps the box as the row shows it (a doubled kind-1
    // limit counts twice).
    if ((limitKind == 1 || limitKind == 2) && limit > 0)
        maximum = std::min(maximum, VUserInterfaceShopSlot::RemainingPurchases(shop, _CustomerGroup()));
    box.maximum = maximum;
    const std::uint32_t rowKey = shop.key;
    const int slotIndex = rowIndex;
    // The player is asked first when the row carries a restriction. The deal waits in the
    // callback's copy and enters m_Box on a yes, so a refusal leaves nothing pending.
    if (row->GetRestriction() != 0) {
        // The answer goes on with the values computed now.
        ShopTrade::ShowBox(ShopTrade::kRestrictedBox, [this, box, rowKey, slotIndex, bundlePrice](int button) {
            if (button != 0 || !IsOpen()) return;
            // The tab or its rows may have changed while the question was open, so the row is
            // looked up again by index and key instead of keeping a pointer to it. If it is gone,
            // the answer does nothing.
            const ShopTab& current = m_Tabs[static_cast<std::size_t>(std::clamp(m_iCurrentTab, 0, kMaxItemTabs))];
            for (const VUserInterfaceShopSlot& candidate : current.rows)
                if (candidate.GetRowIndex() == slotIndex && candidate.GetShopRow() && candidate.GetShopRow()->key == rowKey) {
                    m_Box = box;
                    _OpenBuyBox(candidate, bundlePrice, box.maximum);
                    return;
                }
        });
        return;
    }
    m_Box = box;
    _OpenBuyBox(*row, bundlePrice, maximum);
}

// m_Box must be filled before this call; it is emptied again if the panel opens no box. The count
// starts at 1, and the price given is that of one bundle.
void ShopDialog_cl::_OpenBuyBox(const VUserInterfaceShopSlot& row, std::uint32_t bundlePrice, int maximum) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !row.GetShopRow()) return;
    panel->OpenShopTradeBox(ShopTrade::kBoxBuy, static_cast<int>((*row.GetShopRow()).itemId), 1, maximum,
                            static_cast<int>(bundlePrice), (*row.GetShopRow()).currency, false, false, 0,
                            nullptr);
    if (panel->GetShopBoxMode() == 0) m_Box = PendingBox{};
}

// Drops the pending deal even when no box is open, so that nothing stays behind for a later
// confirmation.
void ShopDialog_cl::_CloseBox() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && panel->GetShopBoxMode() != 0) panel->CloseTradeMessageBox();
    m_Box = PendingBox{};
}

void ShopDialog_cl::SendBuy(int count) {
    // The deal is taken out of m_Box before anything is tested or sent, so a second confirmation
    // finds an empty one and sends nothing. A count out of range also uses it up.
    const PendingBox box = m_Box;
    m_Box = PendingBox{};
    if (count < 1 || count > box.maximum) return;
    // For a shop row the count is the number of bundles, and the server gets the row's key rather
    // than a price.
    if (box.action == BoxAction::Buy) {
        (void)ShopTrade::Socket().send_eSUB_CMD_SHOP_BUY(box.buy.npcObjectId, box.buy.shopRowKey,
                                                         static_cast<std::uint16_t>(count),
                                                         static_cast<std::uint8_t>(box.buy.purchaseKind));
        return;
    }
    if (box.action != BoxAction::Repurchase) return;
    // The entry is looked up again by serial. If it was removed or pushed out of the list while
    // the box was open, nothing is sent.
    for (const RepurchaseEntry& entry : m_Repurchase)
        if (entry.item.serial == box.repurchaseSerial) {
            (void)ShopTrade::Socket().send_eSUB_CMD_SHOP_REPURCHASER(m_uNpcObjectId, entry.item);
            return;
        }
}

// ---- Selling ---------------------------------------------------------------------------

bool ShopDialog_cl::RequestSellItem(const VUserInterfaceItem* slot) {
    // Selling needs a shop NPC and an item that is not in use. The return value true means that a
    // question or box was asked for, not that the item is sold.
    if (m_uNpcObjectId == 0 || !slot || !slot->HasItemData() || slot->GetUseCount() > 0) return false;
    const TB_ITEM* row = slot->GetItemRow();
    if (!row) return false;
    // Items of service kind 1 or 3 can't be sold here, and the player is told so.
    if (row->serviceKind == 1 || row->serviceKind == 3) {
        ShopTrade::ShowBox(ShopTrade::kUnsellableBox);
        return false;
    }
    // The item and its position are copied, because the answer may come after the slot has changed
    // and the callback must not reach back into it.
    const STItemInfo item = slot->GetItemData();
    const ShopSellRequest sell{m_uNpcObjectId, m_bFunction16, static_cast<std::uint8_t>(slot->GetContainerKind()),
                               static_cast<std::uint16_t>(slot->GetOwnerIndex())};
    const std::int64_t unit = ShopTrade::UnitSellPrice(item, *row, m_bFunction16);
    const std::int64_t total = unit * item.count;
    if (!CTableManager::FindItemScript(row->scriptId)) return false;
    // The box names the shop's own currency only in a function-16 shop.
    const int currency = m_bFunction16 && row->secondSellPrice != 0 ? 6 : 1;
    // Items of grade 3 or higher, and upgraded ones, ask once more with the whole stack's price
    // before the trade box opens. A grade 2 item with upgrade 1 is asked about, one with upgrade 0
    // is not.
    if (row->grade >= 3 || item.upgrade > 0) {
        const std::wstring amount = UIManager::GetOptionValueTextW(m_bFunction16 ? 6 : 1, total);
        ShopTrade::ShowBox(ShopTrade::kValuableSaleBox,
                           [this, sell, item, unit, currency](int button) {
                               // The shop may have been closed while the question was open; the
                               // sale goes on just with button 0 and an open shop.
                               if (button == 0 && IsOpen()) _OpenSellBox(sell, item, unit, currency);
                           },
                           amount.c_str());
        return true;
    }
    _OpenSellBox(sell, item, unit, currency);
    return true;
}

// The item serves the box's display: its id, count and dye. What SendSell will use is the position
// kept in m_Box.sell.
void ShopDialog_cl::_OpenSellBox(const ShopSellRequest& sell, const STItemInfo& item, std::int64_t unitPrice,
                                 int currency) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    const ShopTrade::Dye dye = ShopTrade::DyeOf(item);
    m_Box = PendingBox{};
    m_Box.action = BoxAction::Sell;
    m_Box.sell = sell;
    m_Box.maximum = 1;
    panel->OpenShopTradeBox(ShopTrade::kBoxSell, item.itemId, item.count, item.count, static_cast<int>(unitPrice),
                            currency, false, dye.dyed, static_cast<int>(dye.colour),
                            dye.icon.empty() ? nullptr : dye.icon.c_str());
    if (panel->GetShopBoxMode() == 0) m_Box = PendingBox{};
}

void ShopDialog_cl::SendSell(int count) {
    // As in SendBuy, the deal is cleared before it is used, so one box leads to one request at
    // most. A pending purchase that ends up here is dropped, not sold.
    const PendingBox box = m_Box;
    m_Box = PendingBox{};
    if (box.action != BoxAction::Sell) return;
    STShopSellRequest request;
    request.value = box.sell.npcObjectId;
    request.valueByte = box.sell.isFunction16 ? 1 : 0;
    // The request names the item by bag and slot, with no serial or count, so it refers to
    // whatever the server holds at that position.
    request.positions = {STItemPos{box.sell.bag, box.sell.slot}};
    (void)ShopTrade::Socket().send_eSUB_CMD_SHOP_SELL(request);
}

// ---- Repairs ---------------------------------------------------------------------------

float ShopDialog_cl::GetCustomerRepairRate() const {
    return CCustomerGradeMgr::GetInstance().GetBenefitRate(_CustomerGroup(), ShopTrade::kRepairBenefit);
}

// The three discounts are added, not multiplied. The league skill counts in hundredths while the
// others are already fractions: 0.05 from the customer group, a skill value of 3 and a booster of
// 0.1 make 0.18.
float ShopDialog_cl::GetRepairRate() const {
    float booster = 0.0f;
    (void)CBoosterEffectManager::GetInstance().GetEffectValue(ShopTrade::kRepairBooster, &booster);
    return GetCustomerRepairRate() +
           static_cast<float>(CLeagueManager::GetInstance().GetLeagueSkillValue(ShopTrade::kRepairLeagueSkill)) * 0.01f +
           booster;
}

namespace ShopTrade {
std::int64_t Discounted(std::int64_t cost, float rate) { return RepairDiscount::Apply(cost, rate); }
}  // namespace ShopTrade

// Asks with the price for the bag's and the worn items together. The discounted amount is just
// shown; the packet carries the NPC alone.
void ShopDialog_cl::RepairAll() {
    InventoryDialog_cl* inventory = _Inventory();
    InGamePanel_cl* panel = GetInGamePanel();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(ShopTrade::kEquipmentIndex) : nullptr;
    if (!inventory || !equipment) return;
    const std::int64_t cost = inventory->GetRepairCostTotal() + equipment->ComputeRepairCost(true);
    if (cost == 0) return ShopTrade::ShowBox(ShopTrade::kNothingToRepairBox);
    const std::wstring text = std::to_wstring(ShopTrade::Discounted(cost, GetRepairRate()));
    // The NPC id is copied for the callback, so the answer goes to the NPC that was asked even if
    // the dialog has changed since.
    const std::uint32_t npc = m_uNpcObjectId;
    ShopTrade::ShowBox(ShopTrade::kRepairAllBox,
                       [npc](int button) {
                           if (button == 0) (void)ShopTrade::Socket().send_eSUB_CMD_ITEM_REPAIR_ALL(npc);
                       },
                       text.c_str());
}

// Like RepairAll, but it counts the worn items alone, so it works without the inventory window.
void ShopDialog_cl::RepairWorn() {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(ShopTrade::kEquipmentIndex) : nullptr;
    if (!equipment) return;
    // Both repairs test the cost before the discount, so a rate of 1 or more
    // still lets worn items be repaired (for nothing).
    const std::int64_t cost = equipment->ComputeRepairCost(true);
    if (cost == 0) return ShopTrade::ShowBox(ShopTrade::kNothingToRepairBox);
    const std::wstring text = std::to_wstring(ShopTrade::Discounted(cost, GetRepairRate()));
    const std::uint32_t npc = m_uNpcObjectId;
    ShopTrade::ShowBox(ShopTrade::kRepairWornBox,
                       [npc](int button) {
                           if (button == 0) (void)ShopTrade::Socket().send_eSUB_CMD_ITEM_REPAIR_EQUIP(npc);
                       },
                       text.c_str());
}

ScaleformListenerResult_t* ShopDialog_cl::onRepairAll(VOnExternalInterfaceCall*) {
    RepairAll();
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onRepairWear(VOnExternalInterfaceCall*) {
    RepairWorn();
    return nullptr;
}

// ---- The buy-back list ------------------------------------------------------------------

void ShopDialog_cl::RepurchaseEntry::AttachExtras(const STRepurchaseList& list) {
    // The list carries the records of all its items together, and the serial tells which belong to
    // this one. An item may have several sockets but keeps one brooch record; if several match,
    // the last one stays.
    for (const STItemSocketInfo& socket : list.sockets)
        if (socket.serial == item.serial) sockets.push_back(socket);
    for (const STItemBroachInfo& record : list.brooches)
        if (record.serial == item.serial) extra = record;
}

// Each entry releases its extra records before the list is emptied. The movie is redrawn once the
// dialog is initialised, so this can also be called before that.
void ShopDialog_cl::ClearRepurchaseList() {
    for (RepurchaseEntry& entry : m_Repurchase) entry.ReleaseExtras();
    m_Repurchase.clear();
    if (m_dwState & eDialogState_Initialized) RefreshList();
}

void ShopDialog_cl::AddRepurchaseItems(const STRepurchaseList& list) {
    // New entries go to the end, and the oldest at the front make room when the list is full.
    // Every removal at the front moves the remaining positions down by one, which is why open
    // boxes remember serials.
    for (const STItemInfo& item : list.items) {
        while (m_Repurchase.size() >= kMaxRepurchaseEntries) m_Repurchase.erase(m_Repurchase.begin());
        RepurchaseEntry entry{item, {}, std::nullopt};
        entry.AttachExtras(list);
        m_Repurchase.push_back(std::move(entry));
    }
    CDebugLog::ShowLog(2, "ShopDialog_cl::AddRepurchaseItems>> %zu entries, oldest serial %lld", m_Repurchase.size(),
                       m_Repurchase.empty() ? -1LL : static_cast<long long>(m_Repurchase.front().item.serial));
    // The list is redrawn just while the buy-back tab is in view; on another tab the new entries
    // appear at the next refresh.
    if (m_iCurrentTab == m_iRepurchaseTab && !_IsSpecialShop()) RefreshList();
}

bool ShopDialog_cl::RemoveRepurchaseItem(std::uint32_t serialLow, std::uint32_t serialHigh) {
    // The serial arrives in two halves. The high half is widened before the shift, as shifting a
    // 32-bit value by 32 is undefined: high 1 and low 5 give 4294967301.
    const auto serial = static_cast<std::int64_t>((static_cast<std::uint64_t>(serialHigh) << 32) | serialLow);
    auto it = std::find_if(m_Repurchase.begin(), m_Repurchase.end(),
                           [&](const RepurchaseEntry& e) { return e.item.serial == serial; });
    // An unknown serial changes nothing and draws nothing.
    if (it == m_Repurchase.end()) return false;
    m_Repurchase.erase(it);
    // The positions after the removed entry have moved, so the movie needs the list again with new
    // indices; with the old ones a click would pick the wrong entry.
    RefreshList();
    return true;
}
