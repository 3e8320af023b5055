// The premium shop's buying side: the cart, the buy and gift popups, the
// confirmations and the requests that end a purchase.
#include <algorithm>
#include <string>

#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Requests/ShopRequestBodies.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"

namespace CashShopPurchaseParts {

using R = CashShopCheckResult;
using Caller = CashShopUI_cl::BuyCaller;

// One row per result: item buy, buy all, item gift, buy popup; for each
// caller the message when the list holds one entry and when it holds more.
// -1: the popup opens (openers) or the buy is confirmed (popup).
struct ResultRow {
    R result;
    // The first index is the numeric value of the caller and the second is 0 for a one-entry list
    // and 1 otherwise, so the column order has to follow BuyCaller.
    int byCaller[4][2];
};
// Distinct from 0, which stands for a refusal that shows no box.
constexpr int kPopup = -1;
// A result without a row here acts like a 0 cell. As an example, PurchaseLimit from buy all gives
// 52323 for a list of one product and 45055 for a list of two.
constexpr ResultRow kResultMessages[] = {
    {R::Ok, {{kPopup, kPopup}, {kPopup, kPopup}, {kPopup, kPopup}, {45001, 45001}}},
    {R::BagFull, {{kPopup, kPopup}, {kPopup, kPopup}, {0, 0}, {45118, 45118}}},
    {R::CubeInventoryFull, {{kPopup, kPopup}, {kPopup, kPopup}, {0, 0}, {45119, 45119}}},
    {R::NotEnoughCash, {{45003, 45003}, {45003, 45003}, {45003, 45003}, {45003, 45003}}},
    {R::EmptyList, {{45004, 45004}, {45004, 45004}, {45004, 45004}, {45004, 45004}}},
    {R::NotGiftable, {{45055, 45055}, {45055, 45055}, {45055, 45055}, {0, 0}}},
    {R::PurchaseLimit, {{52323, 52323}, {52323, 45055}, {52323, 52323}, {52323, 45057}}},
    {R::SaleEnded, {{0, 0}, {0, 0}, {0, 0}, {52322, 45057}}},
    {R::WrongClass, {{0, 0}, {0, 0}, {0, 0}, {52319, 45057}}},
    {R::AlreadyOwned, {{52321, 52321}, {52321, 45057}, {0, 0}, {52321, 45057}}},
    {R::NotOnSale, {{45055, 45055}, {45055, 45055}, {45055, 45055}, {45057, 45057}}},
};

constexpr int kEmptyCartBox = 45107, kNothingTriedBox = 45111, kCartFullBox = 45110;
constexpr int kNoNameBox = 45108, kLongNameBox = 52313;
constexpr std::size_t kNameBufferUnits = 1024;
// Counted in wide-string units: a name of 20 passes, one of 21 gets kLongNameBox.
constexpr std::size_t kLongestName = 20;

// Turns the buy list into the form the buy and gift requests take. An entry goes out as its
// product id and chosen option, without a price. The option index travels as one byte, and each
// entry must still point at its product.
STCashCart CartOf(const std::vector<CashShopBuyListEntry>& list) {
    STCashCart cart;
    for (const CashShopBuyListEntry& entry : list)
        cart.entries.push_back({entry.product->productId, static_cast<std::uint8_t>(entry.optionIndex)});
    return cart;
}

}  // namespace CashShopPurchaseParts

// Looks the result up row by row. An empty list counts as "more than one" here, which makes no
// difference for EmptyList because both of its columns are equal.
int CashShopUI_cl::ResultMessage(CashShopCheckResult result, BuyCaller caller, std::size_t n) {
    namespace P = CashShopPurchaseParts;
    for (const P::ResultRow& row : P::kResultMessages)
        if (row.result == result) return row.byCaller[static_cast<int>(caller)][n == 1 ? 0 : 1];
    // No row for the result: the callers treat 0 as "refuse without a message".
    return 0;
}

// Sends the whole cart, not a change to it, through the same set request that saves a product set.
// Whatever changes the cart has to call this afterwards, or the stored cart keeps the old
// contents.
void CashShopUI_cl::StoreCart() const {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SHOP_CASH_SET(m_Catalog.MakeCartRecord());
}

std::function<void(int)> CashShopUI_cl::ConfirmBuy() const {
    // The callback captures the catalogue instead of a copy of the list, so the request carries
    // the buy list as it stands when the player answers. The catalogue has to outlive the open
    // box.
    const CCashShopCatalog* catalog = &m_Catalog;
    return [catalog](int answer) {
        // Answer 0 is the confirming button; other answers send nothing and leave the popup open
        // beneath.
        if (answer != 0) return;
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SHOP_CASH_BUY(
            CashShopPurchaseParts::CartOf(catalog->GetBuyList()));
    };
}

// Works like ConfirmBuy, but the recipient's name is captured by value, since the string in
// OnClickGiftPopupBtnBuy is gone by the time the player answers.
std::function<void(int)> CashShopUI_cl::ConfirmGift(const std::wstring& name) const {
    const CCashShopCatalog* catalog = &m_Catalog;
    return [catalog, name](int answer) {
        if (answer != 0) return;
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SHOP_CASH_GIFT(
            name.c_str(), CashShopPurchaseParts::CartOf(catalog->GetBuyList()));
    };
}

// Resets the cart flag together with the popup, so code that needs to know whether the purchase
// came from the cart must read the flag before calling this. The buy list itself is not cleared
// here; OnBuyResult still reads it afterwards.
void CashShopUI_cl::_CloseBuyPopup() {
    m_bBuyFromCart = false;
    ClearBuyPopupRows();
    ShowBuyPopup(false);
}

void CashShopUI_cl::_CloseGiftPopup() {
    m_bBuyFromCart = false;
    ClearBuyPopupRows();
    ShowGiftPopup(false);
}

// Opens the popup of an opener, or shows the result's message and empties
// the buy list; true when the popup opened.
bool CashShopUI_cl::_OpenBuyPopup(CashShopCheckResult result, BuyCaller caller) {
    // The list size picks the message column, so it is read before the list is cleared below.
    const int message = ResultMessage(result, caller, m_Catalog.GetBuyList().size());
    if (message != CashShopPurchaseParts::kPopup) {
        if (message != 0) _ShowBox(message);
        // A refused opener leaves no entries behind for a later purchase to pick up.
        m_Catalog.ClearBuyList();
        return false;
    }
    switch (caller) {
        case BuyCaller::ItemBuy:
            m_bBuyFromCart = false;
            ClearBuyPopupRows();
            AddBuyPopupRows();
            ShowBuyPopup(true);
            SetBuyCash();
            break;
        case BuyCaller::BuyAll:
            // Marks the purchase as coming from the cart; OnBuyResult empties the cart when it
            // finds this flag set. The two single-item openers clear it, so buying one product
            // leaves the cart alone.
            m_bBuyFromCart = true;
            ClearBuyPopupRows();
            AddBuyPopupRows();
            SetBuyCash();
            ShowBuyPopup(true);
            break;
        case BuyCaller::ItemGift:
            m_bBuyFromCart = false;
            ClearBuyPopupRows();
            AddBuyPopupRows();
            ShowGiftPopup(true);
            SetBuyCash();
            break;
        // Not reached through the table: no PopupBuy cell holds -1, so this caller has already
        // returned with a message or with 0.
        case BuyCaller::PopupBuy: break;
    }
    return true;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickItemBuy(VOnExternalInterfaceCall* call) {
    // The list is rebuilt for the clicked product alone, so leftovers of a cancelled popup are not
    // bought with it.
    m_Catalog.ClearBuyList();
    m_Catalog.AddToBuyList(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    _OpenBuyPopup(m_Catalog.CheckBuyList(), BuyCaller::ItemBuy);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnBuyAll(VOnExternalInterfaceCall*) {
    // A local copy of the cart's product pointers. Buy all copies products into the buy list and
    // leaves the cart as it is until the server answers.
    const std::vector<const CashShopItem*> cart = m_Catalog.GetCart();
    if (cart.empty()) {
        _ShowBox(CashShopPurchaseParts::kEmptyCartBox);
        return nullptr;
    }
    m_Catalog.ClearBuyList();
    for (const CashShopItem* product : cart) m_Catalog.AddToBuyList(product->productId);
    _OpenBuyPopup(m_Catalog.CheckBuyList(), BuyCaller::BuyAll);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickItemGift(VOnExternalInterfaceCall* call) {
    m_Catalog.ClearBuyList();
    m_Catalog.AddToBuyList(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    // The opener runs the general buy check; the stricter moment for a gift is the popup's own
    // button, which uses CheckGiftList.
    _OpenBuyPopup(m_Catalog.CheckBuyList(), BuyCaller::ItemGift);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBuyPopupBtnBuy(VOnExternalInterfaceCall*) {
    // The list is checked again because rows and options can change while the popup is open, and
    // the earlier result no longer has to hold.
    const CashShopCheckResult result = m_Catalog.CheckBuyList();
    const int message = ResultMessage(result, BuyCaller::PopupBuy, m_Catalog.GetBuyList().size());
    // A full bag or cube inventory does not stop the purchase. The player is asked to confirm as
    // for Ok, with 45118 or 45119 in place of 45001.
    const bool confirm = result == CashShopCheckResult::Ok || result == CashShopCheckResult::BagFull ||
                         result == CashShopCheckResult::CubeInventoryFull;
    if (confirm) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(message, message, ConfirmBuy());
        // The popup and m_bBuyFromCart stay as they are while the question is open, so OnBuyResult
        // can still tell a cart purchase from a single one.
        return nullptr;
    }
    if (message != 0) _ShowBox(message);
    _CloseBuyPopup();
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBuyPopupBtnCancel(VOnExternalInterfaceCall*) {
    _CloseBuyPopup();
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickGiftPopupBtnCancel(VOnExternalInterfaceCall*) {
    _CloseGiftPopup();
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBuyItemRemove(VOnExternalInterfaceCall* call) {
    m_Catalog.RemoveFromBuyList(UIArgInt(call, 0));
    // The rows are drawn anew from the shortened list, and the totals follow, so popup and list
    // stay in step.
    ClearBuyPopupRows();
    AddBuyPopupRows();
    SetBuyCash();
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBuyPopupUpdateOption(VOnExternalInterfaceCall* call) {
    m_Catalog.SetBuyListOption(UIArgInt(call, 0), UIArgInt(call, 1));
    // A new option changes the price of its entry, so the totals are computed again; the rows
    // stay.
    SetBuyCash();
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickGiftPopupBtnBuy(VOnExternalInterfaceCall* call) {
    namespace P = CashShopPurchaseParts;
    // The buffer holds 1,023 units and the terminator; the rest is never read.
    const std::wstring name = UIArgText(call, 0, P::kNameBufferUnits - 1);
    if (name.empty()) {
        _ShowBox(P::kNoNameBox);
        return nullptr;
    }
    // A name that is too long is refused, not cut, because a shortened name could belong to
    // another player. Both name checks return with the popup open so the player can correct the
    // text.
    if (name.size() > P::kLongestName) {
        _ShowBox(P::kLongNameBox);
        return nullptr;
    }
    const CashShopCheckResult result = m_Catalog.CheckGiftList();
    if (result == CashShopCheckResult::Ok) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(45001, 45001, ConfirmGift(name));
        return nullptr;
    }
    // Stays 0 for results the switch does not list; the popup then closes without a box.
    int message = 0;
    switch (result) {
        case CashShopCheckResult::NotEnoughCash: message = 45003; break;
        case CashShopCheckResult::EmptyList: message = 45004; break;
        case CashShopCheckResult::NotGiftable: message = 45055; break;
        // The single-entry case has its own text, as in the table: one entry gives 52323, two give
        // 45055.
        case CashShopCheckResult::PurchaseLimit: message = m_Catalog.GetBuyList().size() == 1 ? 52323 : 45055; break;
        case CashShopCheckResult::NotOnSale: message = 45055; break;
        default: break;
    }
    if (message != 0) _ShowBox(message);
    _CloseGiftPopup();
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickItemAddCart(VOnExternalInterfaceCall* call) {
    using R = CashShopCheckResult;
    // The cart is stored again just for Ok. The refusals have their own boxes, and a result not
    // listed here shows 45110, the box that also reports a full cart.
    switch (m_Catalog.AddToCart(static_cast<std::uint32_t>(UIArgInt(call, 0)))) {
        case R::Ok: StoreCart(); break;
        case R::AlreadyInCart: _ShowBox(45115); break;
        case R::PurchaseLimit: _ShowBox(52323); break;
        case R::AlreadyOwned: _ShowBox(52321); break;
        case R::WrongClass: _ShowBox(52319); break;
        default: _ShowBox(45110); break;
    }
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickRemoveCartItem(VOnExternalInterfaceCall* call) {
    m_Catalog.RemoveFromCart(UIArgInt(call, 0));
    StoreCart();
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnClearCart(VOnExternalInterfaceCall*) {
    m_Catalog.ClearCart();
    // The rows are removed at once here, without waiting for the server's answer to StoreCart.
    ClearCartRows();
    StoreCart();
    return nullptr;
}

// Puts what the preview shows into the cart, in spite of its name: no purchase starts here.
// Tried-on furniture takes precedence, and the tried-on products are then not looked at.
ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnBuyEquipItem(VOnExternalInterfaceCall*) {
    namespace P = CashShopPurchaseParts;
    const CashShopTryOnState& state = m_Catalog.GetTryOnState(m_iPreviewClass);
    const std::vector<const CashShopItem*> cart = m_Catalog.GetCart();
    auto inCart = [&](std::uint32_t id) {
        return std::any_of(cart.begin(), cart.end(), [&](const CashShopItem* p) { return p->productId == id; });
    };
    std::vector<std::uint32_t> adding;
    if (state.furnitureProductId != 0) {
        // Products already in the cart are left out, so pressing the button twice does not add
        // them again.
        if (!inCart(state.furnitureProductId)) adding.push_back(state.furnitureProductId);
    } else {
        if (state.triedOnProducts.empty()) {
            _ShowBox(P::kNothingTriedBox);
            return nullptr;
        }
        m_Catalog.ClearBuyList();
        for (const CashShopItem* product : state.triedOnProducts)
            if (!inCart(product->productId)) adding.push_back(product->productId);
    }
    // Decided for the group as a whole before the first product is added: if the products do not
    // all fit, the cart stays untouched.
    if (adding.size() + cart.size() > static_cast<std::size_t>(CCashShopCatalog::kCartSize)) {
        _ShowBox(P::kCartFullBox);
        return nullptr;
    }
    // The result is dropped, so a product the catalogue refuses is left out without a box while
    // the others go in.
    for (const std::uint32_t id : adding) (void)m_Catalog.AddToCart(id);
    StoreCart();
    return nullptr;
}

// Closes one layer per key press: the buy popup if it is showing, otherwise the shop. It returns
// false when the shop is hidden or its movie has no BuyPopup member, and true once the popup's
// state has been looked up.
bool CashShopUI_cl::OnEscapeEvent() {
    if (!m_bRequestedVisible) return false;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root || !root->HasMember("BuyPopup")) return false;
    const VScaleformValueConst visible = root->GetMember("BuyPopup").GetMember("visible");
    if (visible.IsBool()) {
        if (visible.GetBool())
            _CloseBuyPopup();
        else
            SetVisible(false);
    }
    return true;
}
