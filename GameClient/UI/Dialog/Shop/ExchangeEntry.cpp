// The market window's entry popup: an inventory item put up for sale, its
// fee, sale duration and use items, the confirm (at once or after a question)
// and the price-history tab.
#include <cstdint>
#include <ctime>
#include <cwchar>
#include <string>
#include <vector>

#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ExchangeRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using EntryValue = Scaleform::GFx::Value;
// kEntryQuantityBox and kEntryAskFirstBox go to ShowMessageBox as both of its id arguments; the
// first is shown for a quantity below 1, the second asks before a listing is sent.
constexpr int kEntryQuantityBox = 16856;
constexpr int kEntryAskFirstBox = 16876;
constexpr std::uint32_t kFeeText = 18021, kNoFeeText = 18041, kDurationText = 18044;
constexpr int kFeeSkill = 7;
// These are effect types for CBoosterEffectManager. The first is tested for presence only, while
// the other two add their value to the days and to the listing limit.
constexpr int kNoFeeEffect = 15, kDurationEffect = 16, kListingEffect = 14;
constexpr int kBaseListingLimit = 10;
constexpr int kBankWindowIndex = 2;

// The 26 values of "SetEntryPopupText": UI texts, two formatted texts and
// the base fee as a number (0: a value that is not a plain text).
constexpr std::uint32_t kEntryTexts[] = {16830, 16822, 16831, 16824, 16823, 16827, 16832, 16829, 0,     0,
                                         18049, 0,     16862, 16863, 16817, 18048, 18037, 16834, 16864, 18020,
                                         16865, 16867, 16868, 16869, 16870, 16871};
constexpr std::uint32_t kStandbyTexts[] = {16833, 16822, 16827, 16832, 16829};

constexpr std::uint32_t kSaleTimeText = 16805;

// Text 16805 with the year, then month, day, hour and minute as two digits,
// of a sale time in local time (the fields empty when it cannot be read).
std::wstring SaleTimeText(const std::wstring& format, std::int64_t seconds) {
    // The tm fields are offsets: tm_year 124 and tm_mon 2 stand for the year 2024 and month 3,
    // hence the additions below. Without the zero padding of %02d a minute of 5 would read as 5
    // instead of 05.
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return FormatTextW(format, {});
    wchar_t parts[4][8] = {};
    const int values[4] = {local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
    for (int i = 0; i < 4; ++i) std::swprintf(parts[i], std::size(parts[i]), L"%02d", values[i]);
    const std::wstring year = std::to_wstring(local.tm_year + 1900);
    return FormatTextW(format, {year.c_str(), parts[0], parts[1], parts[2], parts[3]});
}

// Gives the amount of a booster effect, 0 when it is not active. An active effect of value 0 looks
// the same here, so code that needs to know whether the effect exists uses HasBoosterEffect.
float BoosterValue(int type) {
    float value = 0.0f;
    return CBoosterEffectManager::GetInstance().GetEffectValue(type, &value) ? value : 0.0f;
}
bool HasBoosterEffect(int type) {
    float value = 0.0f;
    return CBoosterEffectManager::GetInstance().GetEffectValue(type, &value);
}

std::wstring NumberText(std::uint32_t id, int number) {
    const std::wstring text = std::to_wstring(number);
    return FormatTextW(GetUITextW(id), {text.c_str()});
}

// A number the movie passes as a number or as the text of an input field.
std::int64_t EntryArgInt64(const VOnExternalInterfaceCall* call, int index) {
    if (!call || !call->m_pArgs || index < 0 || index >= call->m_iArgCount) return 0;
    const VScaleformValueConst& v = call->m_pArgs[index];
    if (v.IsNumeric()) {
        const double d = v.GetNumber();
        // NaN is the one number that differs from itself. It must be caught here because it fails
        // both range tests below and would reach a cast whose result is undefined.
        if (!(d == d)) return 0;
        // The bounds lie just inside the 64-bit range (about 9.223e18), so an oversized number
        // becomes the nearest limit instead of an undefined conversion.
        if (d >= 9.2e18) return INT64_MAX;
        if (d <= -9.2e18) return INT64_MIN;
        return static_cast<std::int64_t>(d);
    }
    if (v.IsAnyString()) {
        const std::wstring text = UIArgText(call, index, 32);
        // Parsing stops at the first character that is not part of the number: "250" gives 250,
        // "12a" gives 12, and an empty field gives 0.
        return std::wcstoll(text.c_str(), nullptr, 10);
    }
    return 0;
}

InventoryDialog_cl* EntryInventory(InGamePanel_cl* panel) {
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

}  // namespace

// ---- Rules ---------------------------------------------------------------------------

int ExchangeDialog_cl::EntryFeePercent(bool feeItemChosen) {
    if (feeItemChosen || HasBoosterEffect(kNoFeeEffect)) return 0;
    const int fee = kBaseFee - CLeagueManager::GetInstance().GetLeagueSkillValue(kFeeSkill);
    return fee < 0 ? 0 : fee;
}

// Days a listing runs: one to begin with, two more with the duration item, plus the booster value
// cut to whole days. With the item and a booster value of 1.5 that is 1 + 2 + 1 = 4.
int ExchangeDialog_cl::EntryDurationDays(bool durationItemChosen) {
    return 1 + (durationItemChosen ? 2 : 0) + static_cast<int>(BoosterValue(kDurationEffect));
}

int ExchangeDialog_cl::ListingLimit() {
    return kBaseListingLimit + static_cast<int>(BoosterValue(kListingEffect));
}

// Decides whether the movie may offer a use item, where the index is the position in kUseItems.
// Item 0 is pointless while the booster already waives the fee. Item 1 opens up only once the
// listing limit is reached: without a booster, 9 active registrations refuse it and 10 allow it.
// An item the player does not own is refused before its index matters.
bool ExchangeDialog_cl::IsUseItemChoosable(int index, int count) {
    if (count <= 0) return false;
    switch (index) {
        case 0: return !HasBoosterEffect(kNoFeeEffect);
        case 1: return CItemExchangeManager::GetInstance().CountActiveRegistrations() >= ListingLimit();
        case 2: return true;
        default: return false;
    }
}

// Keeps the first and last character and puts size / 2 + 1 stars between them: "abcd" becomes
// "a***d", and the single letter "a" becomes "a*a". The empty name has to leave early because
// front() and back() need at least one character.
std::wstring ExchangeDialog_cl::MaskSellerName(const std::wstring& name) {
    if (name.empty()) return {};
    return name.front() + std::wstring(name.size() / 2 + 1, L'*') + name.back();
}

// ---- The popup -----------------------------------------------------------------------

VUserInterfaceItem* ExchangeDialog_cl::_FindEntrySlot(std::int64_t serial) const {
    InventoryDialog_cl* inventory = serial != 0 ? EntryInventory(GetInGamePanel()) : nullptr;
    return inventory ? inventory->FindSlotByServerID(serial) : nullptr;
}

// Refreshes the inventory, the bank or both, depending on where the serial is found. A window that
// does not show the item is left alone.
void ExchangeDialog_cl::_RedrawSlotsOf(std::int64_t serial) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || serial == 0) return;
    if (InventoryDialog_cl* inventory = EntryInventory(panel); inventory && inventory->FindSlotByServerID(serial))
        inventory->RequestSlotRefresh(true);
    if (auto* bank = panel->GetDialogAs<BankDialog_cl>(kBankWindowIndex); bank && bank->FindSlotByServerID(serial))
        bank->RequestSlotRefresh(true);
}

// Shared by the entry and standby popups, each passing its own member by reference. The serial is
// copied before the member is cleared, because the unlock and the redraw still need it. With
// nothing held the call does nothing, so releasing twice is harmless.
void ExchangeDialog_cl::_ReleaseHeldSlot(std::int64_t& held) {
    const std::int64_t serial = held;
    if (serial == 0) return;
    held = 0;
    if (VUserInterfaceItem* slot = _FindEntrySlot(serial)) slot->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
    _RedrawSlotsOf(serial);
}

// The popup holds the slot by its serial; the slot found for it is marked in
// use until the popup closes.
void ExchangeDialog_cl::_HoldSlot(std::int64_t& held, const VUserInterfaceItem& slot) {
    held = slot.GetItemData().serial;
    if (VUserInterfaceItem* found = _FindEntrySlot(held)) found->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
    _RedrawSlotsOf(held);
}

void ExchangeDialog_cl::_ReleaseEntrySlot() { _ReleaseHeldSlot(m_i64RegisterSerial); }

// Opens or closes the popup and keeps the movie, the held serial and the item lock in step.
// Opening locks the item, sends its data, the duration and the use items, and then toggles the
// popup; closing releases the lock and toggles it off.
void ExchangeDialog_cl::ShowEntryPopup(bool show, const VUserInterfaceItem* slot) {
    // Cleared before any early return, so even a call that changes nothing lets OnEntryRecentTab
    // ask for prices again.
    m_bPriceHistoryReceived = false;
    // Until the movie is loaded the request is only noted, and a later one replaces it. The serial
    // is kept instead of the slot pointer because the slot is looked up afresh in
    // _ApplyPendingEntryPopup.
    if (!IsLoaded()) {
        m_bPendingEntryPopup = true;
        m_bPendingEntryShow = show;
        m_i64PendingEntrySerial = show && slot ? slot->GetItemData().serial : 0;
        return;
    }
    // A call for the state already in effect is dropped. Opening for a second item while the popup
    // is open therefore changes nothing; it has to be closed first.
    if (show == m_bEntryPopupOpen) return;
    const TB_ITEM* row = slot ? slot->GetItemRow() : nullptr;
    // An item without a table row or script refuses the opening before any state or lock has been
    // touched.
    if (show && slot && (!row || !CTableManager::FindItemScript(row->scriptId))) return;
    m_bEntryPopupOpen = show;
    _ReleaseEntrySlot();
    // Opening without a slot ends up closed, and the movie is then told false. That happens when a
    // reserved item can no longer be found.
    if (!m_bEntryPopupOpen || !slot) {
        m_bEntryPopupOpen = false;
    } else {
        _HoldSlot(m_i64RegisterSerial, *slot);
        _SendEntryPopupItem(*slot);
        // No use item is chosen yet, so the duration starts at the base day plus any booster.
        InvokeRoot("SetEntryPopupDurationText", {EntryValue(NumberText(kDurationText, EntryDurationDays(false)))});
        for (int i = 0; i < 3; ++i) _SetEntryUseItem(i);
    }
    InvokeRoot("ToggleEntryPopup", {m_bEntryPopupOpen});
    if (m_bEntryPopupOpen) _ShowEntryFee();
}

// Follows the same steps as ShowEntryPopup but with its own flag and serial, so the two popups can
// each hold an item. It sends no fee, duration or use items, and it keeps no request for later.
void ExchangeDialog_cl::ShowStandbyPopup(bool show, const VUserInterfaceItem* slot) {
    if (show == m_bStandbyPopupOpen) return;
    const TB_ITEM* row = slot ? slot->GetItemRow() : nullptr;
    if (show && slot && (!row || !CTableManager::FindItemScript(row->scriptId))) return;
    m_bStandbyPopupOpen = show;
    _ReleaseHeldSlot(m_i64StandbySerial);
    if (!m_bStandbyPopupOpen || !slot) {
        m_bStandbyPopupOpen = false;
    } else {
        _HoldSlot(m_i64StandbySerial, *slot);
        _SendStandbyPopupItem(*slot);
    }
    InvokeRoot("ToggleStandbyPopup", {m_bStandbyPopupOpen});
}

void ExchangeDialog_cl::_ApplyPendingEntryPopup() {
    // The loaded test matters: without it ShowEntryPopup would merely store the request again.
    if (!m_bPendingEntryPopup || !IsLoaded()) return;
    // Applied once: a later reserved opening does not show it again.
    m_bPendingEntryPopup = false;
    const std::int64_t serial = m_i64PendingEntrySerial;
    m_i64PendingEntrySerial = 0;
    // A null slot, from a vanished item or a reserved closing, is handled by ShowEntryPopup, which
    // then leaves the popup closed.
    ShowEntryPopup(m_bPendingEntryShow, m_bPendingEntryShow ? _FindEntrySlot(serial) : nullptr);
}

// Sends the fixed texts of both popups. The movie receives them as a list of positions, so an
// entry of kEntryTexts or kStandbyTexts cannot be moved or dropped without changing what the movie
// shows elsewhere.
void ExchangeDialog_cl::_SendEntryPopupTexts() {
    VScaleformValueArg texts;
    for (std::size_t i = 0; i < std::size(kEntryTexts); ++i) {
        // Positions 8, 9 and 11 are the zeros of kEntryTexts and get their values here.
        // _ShowEntryFee sends nothing when the fee equals kBaseFee, so the literal in the fee text
        // has to agree with that constant. The single day matches EntryDurationDays without item
        // or booster.
        if (i == 8)
            texts.Add(EntryValue(FormatTextW(GetUITextW(kFeeText), {L"9"})));
        else if (i == 9)
            texts.Add(EntryValue(FormatTextW(GetUITextW(kDurationText), {L"1"})));
        else if (i == 11)
            texts.Add(EntryValue(kBaseFee));
        else
            texts.Add(EntryValue(GetUITextW(kEntryTexts[i])));
    }
    VScaleformValueArg standby;
    for (const std::uint32_t id : kStandbyTexts) standby.Add(EntryValue(GetUITextW(id)));
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
        root->Invoke("SetEntryPopupText", &texts);
        root->Invoke("SetStandbyPopupText", &standby);
    }
}

// Sends icon, grade frame, owned count and availability of one use item. If the inventory window
// or the item's table data is missing, nothing is sent and the movie keeps what it had.
void ExchangeDialog_cl::_SetEntryUseItem(int index) {
    if (index < 0 || index >= 3) return;
    InventoryDialog_cl* inventory = EntryInventory(GetInGamePanel());
    const TB_ITEM* row = CTableManager::FindItem(kUseItems[index]);
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!inventory || !script) return;
    // A count of 0 is sent too; IsUseItemChoosable then marks the item as not choosable.
    const int count = inventory->GetItemCount(kUseItems[index]);
    InvokeRoot("SetEntryPopupUseItem",
               {EntryValue(index), EntryValue(script->iconName + L".png"),
                EntryValue(UIManager::GetSlotMaskIconPathW(row->grade)), EntryValue(count),
                EntryValue(IsUseItemChoosable(index, count))});
}

void ExchangeDialog_cl::_ShowEntryFee() {
    const int fee = EntryFeePercent(false);
    // The texts sent by _SendEntryPopupTexts already show the base fee, so only a fee lowered by
    // booster or league skill needs an update.
    if (fee == kBaseFee) return;
    // Writes the percentage, such as "6%", straight into the text field. If a member on the way is
    // missing, only this step is skipped and the call below still passes the fee on.
    if (VSmartPtr<VScaleformValue> root = GetRootValue())
        if (VSmartPtr<VScaleformValue> popup = root->GetMemberValue("entryPopup"))
            if (VSmartPtr<VScaleformValue> field = popup->GetMemberValue("txtFee"))
                field->SetMember("text", EntryValue(std::to_wstring(fee) + L"%"));
    InvokeRoot("SetEntryPopupFeeText", {EntryValue(NumberText(kFeeText, fee)), EntryValue(fee)});
}

// Finds the slot anew and takes item id, container and owner index from it, so the request
// describes where the item lies now and not where it lay when the popup opened. Returns false if
// the slot is gone, otherwise the result of the socket call.
bool ExchangeDialog_cl::_SendSellRegister(std::int64_t serial, int quantity, std::int64_t price, const bool use[3]) {
    const VUserInterfaceItem* slot = _FindEntrySlot(serial);
    if (!slot || slot->GetItemData().serial != serial || !slot->GetItemRow()) {
        CDebugLog::ShowLog(2, "ExchangeDialog_cl::SellRegister>> slot %lld gone", static_cast<long long>(serial));
        return false;
    }
    // The price travels as two 32-bit halves, low half first. A price of 5,000,000,000 goes out as
    // 705,032,704 and 1, since 1 * 4,294,967,296 + 705,032,704 gives it back.
    const auto unsignedPrice = static_cast<std::uint64_t>(price);
    return CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EXCHANGE_SELL_REGISTER(
        slot->GetItemId(), static_cast<std::uint16_t>(quantity), static_cast<std::uint8_t>(slot->GetContainerKind()),
        static_cast<std::uint16_t>(slot->GetOwnerIndex()), static_cast<std::uint32_t>(unsignedPrice & 0xFFFFFFFFu),
        static_cast<std::uint32_t>(unsignedPrice >> 32), use[0] ? 1 : 0, use[1] ? 1 : 0, use[2] ? 1 : 0);
}

// ---- Callbacks ---------------------------------------------------------------------------

ScaleformListenerResult_t* ExchangeDialog_cl::OnEntryPopupConfirm(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 6 || !m_bEntryPopupOpen || m_i64RegisterSerial == 0) return nullptr;
    const std::int64_t quantity64 = EntryArgInt64(call, 0);
    // Limits the value before narrowing it, as a plain cast could turn a huge number into a
    // negative or small one. Negative input becomes 0 and ends in the quantity message below.
    const int quantity = quantity64 > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(quantity64 < 0 ? 0 : quantity64);
    const std::int64_t price = EntryArgInt64(call, 1);
    const bool use[3] = {UIArgBool(call, 2), UIArgBool(call, 3), UIArgBool(call, 4)};
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // The popup stays open after the message, so the quantity can be corrected.
    if (quantity < 1) {
        if (box) box->ShowMessageBox(kEntryQuantityBox, kEntryQuantityBox, [](int) {});
        return nullptr;
    }
    // Copied because closing the popup resets the member to 0, while the question's answer may
    // come later.
    const std::int64_t serial = m_i64RegisterSerial;
    if (!UIArgBool(call, 5)) {
        (void)_SendSellRegister(serial, quantity, price, use);
        ShowEntryPopup(false, nullptr);
        return nullptr;
    }
    // With no message box the question cannot be asked, so nothing is sent and the popup stays
    // open.
    if (!box) return nullptr;
    // The question keeps the slot's serial and the choices of the click; the
    // slot is looked up again at the answer.
    const bool a = use[0], b = use[1], c = use[2];
    box->ShowMessageBox(kEntryAskFirstBox, kEntryAskFirstBox, [this, serial, quantity, price, a, b, c](int answer) {
        // Answer 0 is the consent; any other answer leaves the popup and its held item as they
        // were.
        if (answer != 0) return;
        // The popup may have been closed or opened for another item while the question was up. The
        // comparison keeps the old quantity and price from being sent in that case.
        if (m_bEntryPopupOpen && m_i64RegisterSerial == serial) {
            const bool choices[3] = {a, b, c};
            (void)_SendSellRegister(serial, quantity, price, choices);
        }
        if (m_bEntryPopupOpen) ShowEntryPopup(false, nullptr);
    });
    return nullptr;
}

// Redraws the fee when the fee item is ticked or unticked. Unticked goes back through
// EntryFeePercent, so booster and league skill still count.
ScaleformListenerResult_t* ExchangeDialog_cl::OnEntryFeeChange(VOnExternalInterfaceCall* call) {
    if (UIArgBool(call, 0)) {
        InvokeRoot("SetEntryPopupFeeText", {EntryValue(GetUITextW(kNoFeeText)), EntryValue(0)});
    } else {
        const int fee = EntryFeePercent(false);
        InvokeRoot("SetEntryPopupFeeText", {EntryValue(NumberText(kFeeText, fee)), EntryValue(fee)});
    }
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnEntryDurationChange(VOnExternalInterfaceCall* call) {
    InvokeRoot("SetEntryPopupDurationText",
               {EntryValue(NumberText(kDurationText, EntryDurationDays(UIArgBool(call, 0))))});
    return nullptr;
}

// The buy popup takes precedence over the entry popup, since both use the same price tab. Returns
// 0 when neither has an item, which stops the request.
std::uint32_t ExchangeDialog_cl::_RecentPriceItemId() const {
    if (m_bBuyPopupOpen) return m_pBuyPopupSlot ? m_pBuyPopupSlot->GetItemId() : 0;
    if (!m_bEntryPopupOpen || m_i64RegisterSerial == 0) return 0;
    const VUserInterfaceItem* slot = _FindEntrySlot(m_i64RegisterSerial);
    return slot ? slot->GetItemId() : 0;
}

// Sent again on every click until the answer comes.
ScaleformListenerResult_t* ExchangeDialog_cl::OnEntryRecentTab(VOnExternalInterfaceCall* call) {
    // Only tab value 1 asks. Once an answer has arrived, further clicks send nothing until
    // ShowEntryPopup clears the flag.
    if (UIArgInt(call, 0) != 1 || m_bPriceHistoryReceived || !g_pObjectMng) return nullptr;
    const std::uint32_t itemId = _RecentPriceItemId();
    if (itemId == 0) return nullptr;
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EXCHANGE_PRICE_HISTORY(g_pObjectMng->GetMyPlayerID(),
                                                                                       itemId);
    return nullptr;
}

void ExchangeDialog_cl::OnPriceHistory(std::uint32_t dataFlag, std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    // Set before the data check, so an answer without data also ends the asking.
    m_bPriceHistoryReceived = true;
    if (dataFlag == 0) return;
    InvokeRoot("SetEntryPopupRecentPrice",
               {EntryValue(std::to_wstring(a)), EntryValue(std::to_wstring(b)), EntryValue(std::to_wstring(c))});
    // The single sales come from the manager and not from the arguments, so its history has to be
    // filled before this call.
    const std::vector<STExchangePriceEntry>& sales = CItemExchangeManager::GetInstance().GetPriceHistory();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    // The three figures above have already been sent; without sales or a movie only the list is
    // left as it is.
    if (sales.empty() || !movie) return;
    EntryValue list;
    // Arrays and objects for the movie have to be created by the movie itself, which is why the
    // instance is needed here.
    movie->CreateArray(&list);
    const std::wstring format = GetUITextW(kSaleTimeText);
    // At most kRecentRows sales are listed, taken from the front in the manager's order.
    const std::size_t rows = sales.size() < kRecentRows ? sales.size() : static_cast<std::size_t>(kRecentRows);
    for (std::size_t i = 0; i < rows; ++i) {
        const STExchangePriceEntry& sale = sales[i];
        EntryValue row;
        movie->CreateObject(&row);
        row.SetMember("txt0", EntryValue(std::to_wstring(static_cast<std::int64_t>(sale.entryValueA))));
        row.SetMember("txt1", EntryValue(SaleTimeText(format, static_cast<std::int64_t>(sale.entryValueB))));
        row.SetMember("txt2", EntryValue(MaskSellerName(sale.entryName)));
        list.SetElement(static_cast<std::uint32_t>(i), row);
    }
    InvokeRoot("SetEntryPopupRecentList", {list});
}
