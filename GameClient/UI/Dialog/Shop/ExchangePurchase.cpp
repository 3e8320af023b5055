// The market window's bookmarks, buying from a search result and the own
// listings' pages and recall.
#include <algorithm>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CItemExchangeManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ExchangeRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using BuyValue = Scaleform::GFx::Value;
// Caps the rows SetInterestList draws. The click handlers check their index against the whole mark
// list instead, so this number limits the display and not which marks can be addressed.
constexpr int kBookmarkRows = 10;
constexpr int kQuantityBox = 16856, kTooManyBox = 16859, kOwnListingBox = 16860, kMoneyBox = 52288;
constexpr int kRecallOnSale = 16852, kRecallWaiting = 16853, kRecallEnded = 16854;
constexpr std::uint32_t kRecallCountText = 16850;
constexpr int kBuySlotOwner = 64, kBuySlotKind = 19;
constexpr std::uint8_t kOnSaleState = 2;

CQMSocket& BuySocket() { return CPacketParser::GetInstance().GetSocket(); }

// The same id goes to the message box twice, so the two id parameters cannot differ for notices
// raised here. Without a message box the call does nothing and the callback is dropped without
// running.
void ShowBuyNotice(int id, const wchar_t* text1 = nullptr, const wchar_t* text2 = nullptr,
                   MessageBoxCallback callback = [](int) {}) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(callback), text1, text2);
}

// Returns null for an id of zero or less, an id without an item row, or a row without a script.
// rowOut is written in each of these cases and may be non-null while the result is null, so
// callers test the result; a non-null script implies a non-null row.
const TB_ITEM_SCRIPT* ScriptOf(std::int32_t itemId, const TB_ITEM** rowOut = nullptr) {
    const TB_ITEM* row = itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(itemId)) : nullptr;
    if (rowOut) *rowOut = row;
    return row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
}

}  // namespace

// ---- Bookmarks ---------------------------------------------------------------------

void ExchangeDialog_cl::ShowBookmarkPopup(bool show) {
    // A repeated call with the current state stops here, so opening an already open popup does not
    // wipe the ticks collected in it.
    if (show == m_bBookmarkPopupOpen) return;
    m_bBookmarkPopupOpen = show;
    // Pending ticks are dropped on opening and on closing alike, so a selection does not carry
    // over to the next opening. Anything that needs m_BookmarkMarks has to read it before closing
    // the popup.
    m_BookmarkMarks.clear();
    if (show) SetInterestList();
    InvokeRoot("ToggleBookmarkPopup", {BuyValue(show)});
}

void ExchangeDialog_cl::SetInterestList() {
    ++m_iInterestRefreshes;
    InvokeRoot("ClearBookmarkContents");
    const std::vector<std::uint32_t>& marks = CItemExchangeManager::GetInstance().GetInterests();
    const int rows = std::min<int>(kBookmarkRows, static_cast<int>(marks.size()));
    for (int i = 0; i < rows; ++i) {
        const TB_ITEM* row = nullptr;
        const TB_ITEM_SCRIPT* script = ScriptOf(static_cast<std::int32_t>(marks[i]), &row);
        // A mark without table rows is skipped, but i still advances. The index sent to the movie
        // is therefore the position in the interest list, not the count of drawn rows: if mark 1
        // has no script, the rows carry 0, 2, 3, and index 2 still means marks[2].
        if (!script) continue;
        const int grade = row->grade;
        InvokeRoot("AddBookmarkContents", {BuyValue(script->markedText), BuyValue(script->iconName + L".png"),
                                           BuyValue(UIManager::GetSlotMaskIconPathW(grade)), BuyValue(true),
                                           BuyValue(i), BuyValue(grade)});
    }
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnBookmarkBtn(VOnExternalInterfaceCall*) {
    ShowBookmarkPopup(true);
    return nullptr;
}

// Collects the marks to be removed. A false second argument adds the item to the pending list and
// a true one takes it out again; nothing is sent until OnBookmarkConfirm.
ScaleformListenerResult_t* ExchangeDialog_cl::OnBookmarkMark(VOnExternalInterfaceCall* call) {
    const std::vector<std::uint32_t>& marks = CItemExchangeManager::GetInstance().GetInterests();
    int index = 0;
    if (!UIArgIndex(call, 0, static_cast<int>(marks.size()), index)) return nullptr;
    // The item id is kept rather than the index, so a change in the interest list before
    // confirming cannot shift the choice to another item.
    const std::uint32_t item = marks[static_cast<std::size_t>(index)];
    if (!UIArgBool(call, 1)) {
        m_BookmarkMarks.push_back(item);
    } else if (auto it = std::find(m_BookmarkMarks.begin(), m_BookmarkMarks.end(), item); it != m_BookmarkMarks.end()) {
        m_BookmarkMarks.erase(it);
    }
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnBookmarkConfirm(VOnExternalInterfaceCall*) {
    const CMyPlayer* me = GetMyPlayer();
    const std::uint32_t ownId = me ? me->GetID() : 0;
    // The last argument 0 asks for removal, matching the on ? 1 : 0 in OnSearchBookmark. The loop
    // has to run before ShowBookmarkPopup(false), because closing clears the vector being read.
    for (const std::uint32_t item : m_BookmarkMarks) (void)BuySocket().send_eSUB_CMD_EXCHANGE_INTEREST_ITEM(ownId, item, 0);
    ShowBookmarkPopup(false);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnBookmarkList(VOnExternalInterfaceCall* call) {
    const std::vector<std::uint32_t>& marks = CItemExchangeManager::GetInstance().GetInterests();
    int index = 0;
    if (!UIArgIndex(call, 0, static_cast<int>(marks.size()), index)) return nullptr;
    const std::uint32_t item = marks[static_cast<std::size_t>(index)];
    ShowBookmarkPopup(false);
    // Starting from default criteria drops the filters of the previous search, so the item id is
    // the one condition set here.
    m_CurrentCriteria = SearchCriteria{};
    m_CurrentCriteria.itemId = static_cast<std::int32_t>(item);
    // The tab is switched only when another one is showing; the search itself is requested either
    // way, starting at page 1.
    if (m_iCurrentTab != 1) {
        m_iCurrentTab = 1;
        SetSelectedTab(1);
    }
    RequestSearch(m_CurrentCriteria, 1);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnSearchBookmark(VOnExternalInterfaceCall* call) {
    const CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    const STExchangeItem* listing = market.FindExchange(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (!listing) return nullptr;
    const bool on = UIArgBool(call, 1);
    const auto item = static_cast<std::uint32_t>(listing->item.itemId);
    // A request goes out only when the wanted state differs from the manager's list, so a repeated
    // click with the same state sends nothing. The local list is not changed here.
    if (market.IsInterest(item) == on) return nullptr;
    const CMyPlayer* me = GetMyPlayer();
    (void)BuySocket().send_eSUB_CMD_EXCHANGE_INTEREST_ITEM(me ? me->GetID() : 0, item, on ? 1 : 0);
    return nullptr;
}

// ---- Buying --------------------------------------------------------------------------

bool ExchangeDialog_cl::ShowBuyPopup(bool show, const STExchangeItem* listing) {
    // False means that nothing changed: the popup already had the wanted state, or, by the check
    // below, there was no listing or no table data to show. Opening over an open popup also ends
    // here, so a caller switching to another listing must close it first.
    if (show == m_bBuyPopupOpen) return false;
    const TB_ITEM* row = nullptr;
    const TB_ITEM_SCRIPT* script = show && listing ? ScriptOf(listing->item.itemId, &row) : nullptr;
    if (show && !script) return false;
    m_bBuyPopupOpen = show;
    // Cleared on both paths, so a closed popup holds no listing id; the opening branch then sets
    // the new one. Only the id is stored, not the pointer, because the result list may be replaced
    // while the popup is open.
    m_uBuyListingId = 0;
    if (!show) {
        if (m_pBuyPopupSlot) m_pBuyPopupSlot->Clear();
    } else {
        m_uBuyListingId = listing->saleId;
        // The slot is created on first use and reused afterwards. Closing clears its contents but
        // keeps the object.
        if (!m_pBuyPopupSlot) m_pBuyPopupSlot = std::make_unique<VUserInterfaceItem>();
        m_pBuyPopupSlot->Clear();
        (void)m_pBuyPopupSlot->Init(0, 0, kBuySlotOwner, listing->item, kBuySlotKind, true);
        m_bPriceHistoryReceived = false;
        const int grade = row->grade;
        std::uint32_t colour = 0;
        std::wstring dyeIcon;
        if (const TB_DYE* dye =
                listing->item.dyeId > 0 ? CTableManager::FindDye(static_cast<std::uint16_t>(listing->item.dyeId)) : nullptr) {
            colour = PackColorRgb(dye->red, dye->green, dye->blue);
            // An icon name of "0" in the dye table stands for no icon, so the string stays empty
            // instead of becoming "0.png".
            if (dye->iconName != L"0") dyeIcon = dye->iconName + L".png";
        }
        // The movie function takes these values by position, so their order is part of the
        // interface. The price travels as a double, which holds whole numbers exactly up to 2 to
        // the power of 53.
        VScaleformValueArg args;
        args.Add(BuyValue(script->iconName + L".png"));
        args.Add(BuyValue(UIManager::GetSlotMaskIconPathW(grade)));
        args.Add(BuyValue(RowName(listing->item)));
        args.Add(BuyValue(static_cast<int>(static_cast<std::int16_t>(listing->item.count))));
        args.Add(BuyValue(static_cast<double>(listing->unitPrice)));
        args.Add(BuyValue(grade));
        args.Add(BuyValue(static_cast<std::int32_t>(listing->item.dyeId) > 0));
        args.Add(BuyValue(static_cast<double>(colour)));
        args.Add(BuyValue(dyeIcon));
        if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetBuyPopupItem", &args);
    }
    InvokeRoot("ToggleBuyPopup", {BuyValue(show)});
    return true;
}

// Closes the popup when the listing it shows is gone from the new results. If the same sale id is
// still there the popup stays open, since confirming looks the listing up again.
void ExchangeDialog_cl::OnSearchListReplaced() {
    if (m_bBuyPopupOpen && !CItemExchangeManager::GetInstance().FindExchange(m_uBuyListingId))
        (void)ShowBuyPopup(false, nullptr);
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnSearchContents(VOnExternalInterfaceCall* call) {
    // Needed before a new listing can be shown, as ShowBuyPopup(true) refuses while the popup is
    // open. The old popup closes even if the clicked id turns out to be unknown.
    if (m_bBuyPopupOpen) (void)ShowBuyPopup(false, nullptr);
    m_uSelectedEntryId = 0;
    const CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    const STExchangeItem* listing = market.FindExchange(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (!listing) return nullptr;
    // The player's own goods are recognised by the item serial, not by the sale id. The purchase
    // is refused only while that registration is in the on-sale state.
    if (const STExchangeMyItem* own = market.FindRegistration(listing->item.serial);
        own && own->saleFlag == kOnSaleState) {
        ShowBuyNotice(kOwnListingBox);
        return nullptr;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    // A purchase asks for the account's trade password like any other trade.
    if (!inventory || inventory->GetTradePasswordState(true) == InventoryDialog_cl::kPasswordSettled) {
        (void)ShowBuyPopup(true, listing);
        return nullptr;
    }
    // On this path the popup stays closed. The sale id is stored before the password check begins,
    // so the choice is already recorded when the check runs.
    m_uSelectedEntryId = listing->saleId;
    (void)inventory->CheckTradePassword(InventoryDialog_cl::eTradePassword_MarketPurchase);
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnBuyPopupConfirm(VOnExternalInterfaceCall* call) {
    if (!m_bBuyPopupOpen) return nullptr;
    // The listing is found again by its id: a search or buy answer may have
    // replaced or shortened the list since the popup opened.
    const STExchangeItem* listing = CItemExchangeManager::GetInstance().FindExchange(m_uBuyListingId);
    if (!listing) {
        (void)ShowBuyPopup(false, nullptr);
        return nullptr;
    }
    // The refusals below show a notice and leave the popup open, so the player can enter another
    // quantity. Only a vanished listing or a sent request closes it.
    const int quantity = UIArgInt(call, 0);
    // Rejecting values below 1 first also keeps a negative quantity from turning into a huge
    // unsigned factor in the total.
    if (quantity < 1) {
        ShowBuyNotice(kQuantityBox);
        return nullptr;
    }
    const std::uint64_t total = listing->unitPrice * static_cast<std::uint64_t>(quantity);
    // The count is read as a signed 16-bit number, so a quantity that passes is at most 32767 and
    // fits the 16-bit field of the buy request.
    if (quantity > static_cast<std::int16_t>(listing->item.count)) {
        ShowBuyNotice(kTooManyBox);
        return nullptr;
    }
    // An exact match is enough: three pieces at 1500 make 4500, and a player holding 4500 passes
    // while one holding 4499 gets the notice.
    if (const CMyPlayer* me = GetMyPlayer(); me && me->GetMoney() < static_cast<std::int64_t>(total)) {
        ShowBuyNotice(kMoneyBox);
        return nullptr;
    }
    (void)BuySocket().send_eSUB_CMD_EXCHANGE_ITEM_BUY(listing->saleId, static_cast<std::uint32_t>(listing->item.itemId),
                                                      static_cast<std::uint16_t>(quantity), listing->saleFlag);
    (void)ShowBuyPopup(false, nullptr);
    return nullptr;
}

// ---- The right-click menu -----------------------------------------------------------------

ScaleformListenerResult_t* ExchangeDialog_cl::OnRightClickContents(VOnExternalInterfaceCall* call) {
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    const STExchangeItem* listing =
        CItemExchangeManager::GetInstance().FindExchange(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    const CMyPlayer* me = GetMyPlayer();
    const TB_ITEM* row = listing && listing->item.itemId > 0
                             ? CTableManager::FindItem(static_cast<std::uint32_t>(listing->item.itemId))
                             : nullptr;
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    // A classify row can only come from an item row, and that only from a listing, so this one
    // test also covers the later uses of row and listing.
    if (!icons || !me || !classify) return nullptr;
    VScaleformValueArg args;
    std::vector<BuyValue> numbers, enabled;
    // The first menu entry, number 0, is offered only for these two use types. It is the entry
    // SetSearchItem answers with the preview call.
    if (classify->useType == 1 || classify->useType == 111) {
        const int itemClass = row->itemClass;
        args.Add(BuyValue(GetUITextW(16873)));
        numbers.emplace_back(0);
        // Item class 0 fits every player class. For another class the entry is still listed but
        // disabled.
        enabled.emplace_back(itemClass == 0 || itemClass == me->GetClass());
    }
    args.Add(BuyValue(GetUITextW(16874)));
    numbers.emplace_back(1);
    enabled.emplace_back(true);
    // The menu takes one flat list: the labels first, then the entry numbers, then the enabled
    // flags. With both entries that is two texts, then 0 and 1, then two booleans; with one entry
    // it is text, 1, true.
    for (const BuyValue& v : numbers) args.Add(v);
    for (const BuyValue& v : enabled) args.Add(v);
    // SetSearchItem later finds the listing through this id, so it is set before the menu opens.
    m_uSelectedEntryId = listing->saleId;
    icons->Invoke("RightMenuType", {BuyValue(kRightMenuType)});
    icons->Invoke("RightMenuOpen", &args);
    return nullptr;
}

bool ExchangeDialog_cl::SetSearchItem(int entry) {
    VSmartPtr<VScaleformValue> page = GetMovieValue(kSearchValue);
    const STExchangeItem* listing = CItemExchangeManager::GetInstance().FindExchange(m_uSelectedEntryId);
    // The result tells whether the search page exists, not whether anything was done: a listing
    // that has since vanished still yields true, as does an entry number other than 0 or 1.
    if (!page || !listing) return page != nullptr;
    if (entry == 0) page->Invoke("SetExchangePreviewItem", {BuyValue(static_cast<double>(listing->saleId))});
    if (entry == 1) page->Invoke("SetExchangeSearchItem", {BuyValue(listing->item.itemId)});
    return true;
}

// ---- Own listings ------------------------------------------------------------------------

ScaleformListenerResult_t* ExchangeDialog_cl::OnEntryPageBtn(VOnExternalInterfaceCall* call) {
    int page = 0;
    // With no pages, an out-of-range page or the page already showing, the rows are left
    // untouched.
    if (m_iOwnPageCount < 1 || !UIArgInRange(call, 0, 1, m_iOwnPageCount, page) || page == m_iOwnPage) return nullptr;
    InvokeMovieValue(kEntryValue, "ClearExchangeEntryContents");
    // Timers belong to the rows on display, so they are emptied together with the rows;
    // AddOwnListingRow creates new ones for the page being filled.
    ClearRemainTimers(kOwnTimers);
    SetOwnPages(page, m_iOwnPageCount);
    const CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    // Pages count from 1 and registrations from 0. With 8 rows to a page, for instance, page 3
    // would start at registration 16, and registration 17 would land in row 1.
    const int first = (page - 1) * static_cast<int>(kExchangeRowsPerPage);
    for (int k = first; k < first + static_cast<int>(kExchangeRowsPerPage); ++k) {
        const STExchangeMyItem* own = market.GetRegistration(k);
        // The last page may be short; the first missing registration ends it.
        if (!own) break;
        AddOwnListingRow(k % static_cast<int>(kExchangeRowsPerPage), own);
    }
    return nullptr;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnEntryRecall(VOnExternalInterfaceCall* call) {
    int row = 0;
    if (!UIArgIndex(call, 0, static_cast<int>(kExchangeRowsPerPage), row)) return nullptr;
    // The clicked row is relative to the page on display, so this must use the same offset as
    // OnEntryPageBtn. That is why m_iOwnPage has to match the rows drawn.
    const STExchangeMyItem* own =
        CItemExchangeManager::GetInstance().GetRegistration((m_iOwnPage - 1) * static_cast<int>(kExchangeRowsPerPage) + row);
    const TB_ITEM* item = nullptr;
    if (!own || !ScriptOf(own->item.itemId, &item)) return nullptr;
    const std::int64_t now = MarketNow();
    const auto first = static_cast<std::int64_t>(own->openTime);
    const auto second = static_cast<std::int64_t>(own->expireTime);
    // An expiry time of zero does not count as passed. MarketNow gives 0 without a valid clock,
    // and then no listing counts as ended here either.
    const bool ended = own->saleFlag == kOnSaleState && second > 0 && second < now;
    // Ended is tested first, then a start time still ahead; whatever remains is treated as on
    // sale. The choice affects only the text, as the request is the same for all three.
    const int message = ended ? kRecallEnded : now < first ? kRecallWaiting : kRecallOnSale;
    const std::wstring name = RowName(own->item, false);
    std::wstring coloured;
    int colour = 0;
    ColorizeByGrade(name.c_str(), item->grade, coloured, colour);
    // ColorizeByGrade leaves the string empty for a grade outside its table, and then no question
    // is asked and no recall is sent.
    if (coloured.empty()) return nullptr;
    const std::wstring count = std::to_wstring(static_cast<std::int16_t>(own->item.count));
    const std::wstring countText = FormatTextW(GetUITextW(kRecallCountText), {count.c_str()});
    // The callback keeps a copy of the serial, not the record pointer, because the registration
    // list may change before the player answers.
    const std::int64_t serial = own->item.serial;
    ShowBuyNotice(message, coloured.c_str(), countText.c_str(), [serial](int button) {
        if (button != 0) return;
        // The serial is sent as two 32-bit halves, the low one first: 0x0000000500000007 goes out
        // as 7 and then 5. Converting to unsigned first makes the right shift fill with zeros.
        const auto bits = static_cast<std::uint64_t>(serial);
        (void)BuySocket().send_eSUB_CMD_EXCHANGE_ITEM_RECALL(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu),
                                                            static_cast<std::uint32_t>(bits >> 32));
    });
    return nullptr;
}
