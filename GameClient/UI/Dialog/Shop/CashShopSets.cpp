// The premium shop's saved-set popups: the save popup (slot, name, save)
// and the manage popup (set names, the products of the chosen set). A save
// is one set request; the list changes only when the server answers.
#include <algorithm>
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace CashShopSetParts {

// Numbers of the boxes that refuse a save, in the order: preview on another class, nothing tried
// on, no name, no free set.
constexpr int kOtherClassBox = 45109, kNothingTriedBox = 45111, kEmptyNameBox = 45108, kNoFreeSetBox = 45110;
constexpr std::uint32_t kFirstFreeText = 45039, kFreeSetText = 45049;
constexpr std::uint32_t kBannedTitleText = 49600, kBannedBodyText = 49620, kOkText = 1;
constexpr std::uint32_t kUnitTextKind1 = 45030, kUnitTextKind2 = 45028;
// The name field's buffer and the record's name.
constexpr std::size_t kNameBufferUnits = 1024;
// Longer names are cut to this many UTF-16 units when the record is built, not refused.
constexpr std::size_t kSetNameUnits = 10;

std::wstring SetText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    // A missing row gives a visible placeholder, so the positions in the movie's lists do not
    // shift.
    return row ? row->text : std::wstring(L"NoneStr");
}

// An empty name is the mark of a free set. OnClickSaveSet searches by the same test, so what the
// lists show as free is what a save can fill.
std::wstring SetName(const CashShopSetSlot& set) { return set.name.empty() ? SetText(kFreeSetText) : set.name; }

}  // namespace CashShopSetParts

void CashShopUI_cl::ShowSetSavePopup(bool shown) {
    namespace P = CashShopSetParts;
    if (shown) {
        if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
            VScaleformValueArg texts;
            // The extra entry at the front shifts the sets by one: dropdown index 0 means the
            // first free set and index 3 means sets[2]. The save handlers count on this order.
            texts.Add(P::SetText(P::kFirstFreeText));
            for (const CashShopSetSlot& set : m_Catalog.GetSets()) texts.Add(P::SetName(set));
            root->Invoke("SetSetSaveDropdownText", &texts);
        }
    }
    InvokeRoot("OpenSetSavePopup", {shown});
}

void CashShopUI_cl::ShowSetManagePopup(bool shown) {
    namespace P = CashShopSetParts;
    // Reset on opening and on closing alike. While it is -1, purchases and appearance updates do
    // not redraw the product list of this popup.
    m_iShownSetIndex = -1;
    if (shown) {
        if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
            VScaleformValueArg names;
            for (const CashShopSetSlot& set : m_Catalog.GetSets()) names.Add(P::SetName(set));
            root->Invoke("SetManagePopup_MakeSetNameList", &names);
        }
        // No set is chosen yet after opening, so products from the previous visit are removed.
        InvokeRoot("SetManagePopup_ClearItemList");
    }
    InvokeRoot("OpenSetManagePopup", {shown});
}

void CashShopUI_cl::ShowSetManageItems(int index) {
    namespace P = CashShopSetParts;
    const auto& sets = m_Catalog.GetSets();
    // An index out of range leaves the set shown so far in place.
    if (index < 0 || static_cast<std::size_t>(index) >= sets.size()) return;
    m_iShownSetIndex = index;
    InvokeRoot("SetManagePopup_ClearItemList");
    // The owned bits are brought up to date first, because the loop below derives the buy state of
    // each row from them.
    m_Catalog.RefreshSetOwnedBits(index);
    const CashShopSetSlot& set = sets[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < set.products.size(); ++i) {
        const CashShopItem& product = *set.products[i];
        const ProductRow row = MakeProductRow(product);
        // A set row shows the first purchase option; a product without options gets amount 0 and
        // both prices 0.
        const CashShopPurchaseOption* option = product.options.empty() ? nullptr : &product.options.front();
        std::wstring amount = std::to_wstring(option ? option->amount : 0);
        amount += product.amountUnitKind == 1   ? P::SetText(P::kUnitTextKind1)
                  : product.amountUnitKind == 2 ? P::SetText(P::kUnitTextKind2)
                                                : std::wstring(L"NoneStr");
        // A product without an owned bit counts as not buyable, so a short bit list cannot offer
        // something whose state is unknown.
        const bool buyable = i < set.owned.size() && !set.owned[i];
        InvokeRoot("SetManagePopup_AddItem",
                   {static_cast<double>(product.productId), row.name, row.icon, amount,
                    option ? static_cast<int>(option->listPrice) : 0, option ? static_cast<int>(option->price) : 0,
                    product.badge2, product.badge0, product.badge1, buyable});
    }
}

bool CashShopUI_cl::_IsSetDropdownIndex(int index) const {
    // The upper bound is inclusive because of the first-free entry: with four sets, 0 to 4 are
    // valid.
    return index >= 0 && static_cast<std::size_t>(index) <= m_Catalog.GetSets().size();
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnSetManageSave(VOnExternalInterfaceCall*) {
    namespace P = CashShopSetParts;
    const bool me = LocalPlayer::Exists();
    if (!me) return nullptr;
    // A set is saved from the looks of the player's own class, so the button refuses while the
    // preview shows another one.
    if (m_iPreviewClass != LocalPlayer::GetClass()) {
        _ShowBox(P::kOtherClassBox);
        return nullptr;
    }
    if (m_Catalog.GetTryOnState(m_iPreviewClass).triedOnProducts.empty()) {
        _ShowBox(P::kNothingTriedBox);
        return nullptr;
    }
    ShowSetSavePopup(true);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnSetSavePopupDropdownSelect(VOnExternalInterfaceCall* call) {
    // The dropdown offers the first-free entry and one entry per set; any
    // other index has no name to show.
    int index = 0;
    if (!UIArgIndex(call, 0, static_cast<int>(m_Catalog.GetSets().size()) + 1, index) || !_IsSetDropdownIndex(index))
        return nullptr;
    // The first-free entry has no set behind it, so the name field is blanked.
    if (index == 0) {
        InvokeRoot("SetSavePopupItemSetName", {std::wstring()});
        return nullptr;
    }
    // Takes the stored name, not SetName, so a free set yields an empty field instead of the
    // placeholder text.
    InvokeRoot("SetSavePopupItemSetName", {m_Catalog.GetSets()[static_cast<std::size_t>(index - 1)].name});
    return nullptr;
}

// Checks slot, name and word filter in that order, then builds one record and sends it. Each
// refusal returns before the request and keeps the popup open.
ScaleformListenerResult_t* CashShopUI_cl::OnClickSaveSet(VOnExternalInterfaceCall* call) {
    namespace P = CashShopSetParts;
    const int index = UIArgInt(call, 0);
    if (!_IsSetDropdownIndex(index)) return nullptr;
    std::wstring name = UIArgText(call, 1, P::kNameBufferUnits - 1);
    if (name.empty()) {
        _ShowBox(P::kEmptyNameBox);
        return nullptr;
    }
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting)) {
            // The filter works on a copy, so changes it makes to the text do not reach the record.
            // It sees the full name, before the cut to ten units.
            std::wstring filtered = name;
            if (chat->FilterBadWords(filtered)) {
                if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
                    MessageBoxRequest request;
                    request.m_sTitle = P::SetText(P::kBannedTitleText);
                    request.m_sBody = P::SetText(P::kBannedBodyText);
                    request.m_iBoxId = -1;
                    request.m_Callback = [](int) {};
                    const TB_UI_STRING* ok = CTableManager::FindUIString(P::kOkText);
                    // The button needs a label even when the string table has no row for it.
                    request.m_sButton[0] = ok ? ok->text : std::wstring(L"OK");
                    (void)box->OpenMessageBox(std::move(request));
                }
                return nullptr;
            }
        }
    }
    const auto& sets = m_Catalog.GetSets();
    int slot = index;
    // Index 0 asks for the first set with an empty name; another index names its set directly and
    // replaces what that set holds.
    if (index == 0) {
        const auto free = std::find_if(sets.begin(), sets.end(), [](const CashShopSetSlot& s) { return s.name.empty(); });
        if (free == sets.end()) {
            _ShowBox(P::kNoFreeSetBox);
            return nullptr;
        }
        // Slots in the record count from 1, like the dropdown: a free set found at position 2 is
        // saved as slot 3.
        slot = static_cast<int>(free - sets.begin()) + 1;
    }
    STCashShopSet record;
    record.slot = static_cast<std::uint8_t>(slot);
    record.name = name;
    TextConvert::CutToUtf16Units(record.name, P::kSetNameUnits);
    const auto& tried = m_Catalog.GetTryOnState(m_iPreviewClass).triedOnProducts;
    // Products beyond the record's kEntries places are left out; places beyond the tried-on
    // products keep the record's initial value.
    for (std::size_t i = 0; i < tried.size() && i < static_cast<std::size_t>(STCashShopSet::kEntries); ++i)
        record.productIds[i] = tried[i]->productId;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SHOP_CASH_SET(record);
    ShowSetSavePopup(false);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnSetSavePopupBtnCancel(VOnExternalInterfaceCall*) {
    ShowSetSavePopup(false);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnSetManageOpen(VOnExternalInterfaceCall*) {
    ShowSetManagePopup(true);
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnSetListIndexChange(VOnExternalInterfaceCall* call) {
    ShowSetManageItems(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickSetManagePopupBtnClose(VOnExternalInterfaceCall*) {
    ShowSetManagePopup(false);
    return nullptr;
}
