// The premium shop's tabs, class filter, product rows, cart panel, popups
// and the small movie setters the other parts call.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CCommunityManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIText.h"

namespace CashShopPageParts {

constexpr std::uint32_t kAllClassesText = 99;
// Order of the dropdown rows, not numeric: class 5 stands before class 4. SetClassDropdown leaves
// out the classes that are not open.
constexpr int kClassOrder[] = {1, 2, 3, 5, 4, 6, 7, 8, 9, 10};
// The movie receives these texts as a plain list without ids, so their positions carry the
// meaning. Inserting or removing one shifts all the texts after it.
constexpr std::uint32_t kBuyPopupTexts[] = {45021, 45022, 45023, 45024, 45174, 45178, 45124, 45125,
                                            45179, 45175, 45176, 45177, 45150, 45180, 18249};
constexpr std::uint32_t kFriendListText = 45048;
constexpr std::uint32_t kBuyCountText = 45173;
constexpr const wchar_t* kLocalBanner = L"LocalizeImage/Cashshop/localBanner.png";
constexpr std::int64_t kDaySeconds = 86400;

// A missing row gives the visible placeholder NoneStr instead of being skipped, which keeps the
// positions right in lists such as the buy popup texts.
std::wstring PageText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring(L"NoneStr");
}

std::wstring IconFile(const CashShopItem& product) {
    return product.scriptRow ? product.scriptRow->iconName + L".png" : std::wstring();
}

// Rows, cart and buy popup all take their prices from the first option. A product may have no
// options, so callers must test for null.
const CashShopPurchaseOption* FirstOption(const CashShopItem& product) {
    return product.options.empty() ? nullptr : &product.options.front();
}

}  // namespace CashShopPageParts

// The pointer leads into the catalogue's own tab list, so use it at once and do not keep it across
// a change of that list.
const CashShopTab* CashShopUI_cl::_CurrentTab() const {
    const auto& tabs = m_Catalog.Tabs();
    if (m_iMainCategoryIndex < 0 || static_cast<std::size_t>(m_iMainCategoryIndex) >= tabs.size()) return nullptr;
    return &tabs[static_cast<std::size_t>(m_iMainCategoryIndex)];
}

// 0 stands for no sub category: there is no current tab, or the index lies outside its list.
std::uint32_t CashShopUI_cl::_CurrentSubId() const {
    const CashShopTab* tab = _CurrentTab();
    if (!tab || m_iSubCategoryIndex < 0 || static_cast<std::size_t>(m_iSubCategoryIndex) >= tab->subCategoryIds.size())
        return 0;
    return tab->subCategoryIds[static_cast<std::size_t>(m_iSubCategoryIndex)];
}

void CashShopUI_cl::SetSubCategoryString(int tabIndex) {
    const auto& tabs = m_Catalog.Tabs();
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root || tabIndex < 0 || static_cast<std::size_t>(tabIndex) >= tabs.size()) return;
    VScaleformValueArg labels;
    for (const std::uint32_t sub : tabs[static_cast<std::size_t>(tabIndex)].subCategoryIds) {
        const TB_SHOP_STRING* row = CTableManager::FindShopString(sub);
        // A sub category without a text row still adds an empty label. The movie reports clicks by
        // label position, so skipping one would make the later labels select the wrong sub
        // category.
        labels.Add(row ? row->text : std::wstring());
    }
    root->Invoke("SetSubCategoryString", &labels);
}

// Rebuilds m_ClassFilterEntries, in which 0 means all classes and the position equals the dropdown
// row. If only classes 4 and 5 are open, the entries are 0, 5, 4 and class 4 sits at row 2. They
// are filled before the movie is looked up, so SelectClassDropDown can use them even if the movie
// was not there.
void CashShopUI_cl::SetClassDropdown() {
    namespace P = CashShopPageParts;
    m_ClassFilterEntries.clear();
    m_ClassFilterEntries.push_back(0);
    for (const int c : P::kClassOrder)
        if (m_Catalog.World().IsClassOpen(c)) m_ClassFilterEntries.push_back(c);
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VScaleformValueArg labels;
    for (const int c : m_ClassFilterEntries) {
        if (c == 0) {
            labels.Add(P::PageText(P::kAllClassesText));
            continue;
        }
        const TB_UI_STRING* text = CGeneral::GetInstance().GetClassNameText(c);
        labels.Add(text ? text->text : std::wstring(L"NoneStr"));
    }
    root->Invoke("SetClassDropdown", &labels);
}

// Needs the entries from SetClassDropdown to turn a class into a row; a class that is not among
// them selects row 0. The product list itself does not change until something filters again, such
// as RebuildCurrentList.
void CashShopUI_cl::SelectClassDropDown(int characterClass) {
    m_iClassFilter = characterClass;
    const auto found = std::find(m_ClassFilterEntries.begin(), m_ClassFilterEntries.end(), characterClass);
    const int index = found == m_ClassFilterEntries.end() ? 0 : static_cast<int>(found - m_ClassFilterEntries.begin());
    InvokeRoot("SelectClassDropDown", {index});
}

void CashShopUI_cl::MakeNormalItemPageBtn(bool special) {
    InvokeRoot("MakeNormalItemPageBtn", {special ? m_Catalog.GetSpecialPageCount() : m_Catalog.GetPageCount()});
}

// An active search takes its pages from the normal list even on a special tab, the same choice
// AddNormalItems makes. With 3 pages, -2 becomes 0 and pages 0 to 2 are sent, while page 3 is
// dropped silently. With no pages at all nothing is sent, and the list stays as the caller left
// it.
void CashShopUI_cl::SetNormalItemPage(int page, bool special) {
    page = std::max(page, 0);
    const int count = special && !m_bSearchActive ? m_Catalog.GetSpecialPageCount() : m_Catalog.GetPageCount();
    if (page < count) InvokeRoot("SetNormalItemPage", {page});
}

// Counts whole days and drops the rest: 90000 seconds give D-1, and anything under 86400 gives
// D-0.
std::wstring CashShopUI_cl::FormatDDay(std::uint64_t seconds) {
    wchar_t text[32];
    std::swprintf(text, 32, L"D-%d", static_cast<int>(seconds / CashShopPageParts::kDaySeconds));
    return text;
}

// Gathers what the movie shows for one product. Without a script row the name and icon are empty;
// fields whose condition does not hold keep the defaults of ProductRow.
CashShopUI_cl::ProductRow CashShopUI_cl::MakeProductRow(const CashShopItem& product) const {
    namespace P = CashShopPageParts;
    ProductRow row;
    row.productId = product.productId;
    row.name = product.scriptRow ? product.scriptRow->markedText : std::wstring();
    row.icon = P::IconFile(product);
    if (const CashShopPurchaseOption* option = P::FirstOption(product)) {
        row.listPrice = static_cast<int>(option->listPrice);
        row.price = static_cast<int>(option->price);
    }
    row.badge2 = product.badge2;
    row.badge0 = product.badge0;
    row.badge1 = product.badge1;
    row.group2 = product.paymentGroup == 2;
    if (product.timeLimited) {
        const std::int64_t left = product.saleEnd - m_Catalog.World().Now();
        // Clamped before the cast, because a sale that has already ended leaves a negative rest,
        // which would turn into a huge unsigned number of seconds. An ended sale shows D-0.
        row.dDay = FormatDDay(left > 0 ? static_cast<std::uint64_t>(left) : 0);
    }
    if (product.purchaseLimited) {
        // The limit is widened to signed 64 bits so that the difference can go below zero: with a
        // limit of 5 and 7 bought, left is -2 and the row shows 0.
        const std::int64_t left = static_cast<std::int64_t>(product.purchaseLimit) - product.boughtCount;
        row.remainingLimit = static_cast<int>(std::max<std::int64_t>(left, 0));
        row.limitKind = static_cast<int>(product.purchaseLimitKind);
    }
    row.owned = m_Catalog.IsAppearanceOwned(product);
    if (product.probabilityPageKind == 1) row.probabilityAddress = product.probabilityPageAddress;
    row.extraMark = product.extraMark != 0;
    return row;
}

// Sends one page in a fixed sequence: clear, one AddNormalItem per product, then CompleteAddItem.
// Without a player it returns before the clear, so the rows already shown stay. The values for a
// row go by position, so their order must match what the movie expects.
void CashShopUI_cl::AddNormalItems(int page, bool special) {
    if (!m_Catalog.World().HasPlayer()) return;
    InvokeRoot("ClearNormalItemListOnNormalPage");
    page = std::max(page, 0);
    const std::vector<const CashShopItem*> products =
        special && !m_bSearchActive ? m_Catalog.GetSpecialPage(page) : m_Catalog.GetPage(page);
    const int level = m_Catalog.World().PlayerLevel();
    for (const CashShopItem* product : products) {
        // The limit is the first level that no longer sees the product: with 30, level 29 gets the
        // row and level 30 does not; 0 means no limit. The test comes after paging, so a page can
        // show fewer rows than the catalogue returned for it.
        if (product->levelLimit > 0 && level >= product->levelLimit) continue;
        const ProductRow r = MakeProductRow(*product);
        InvokeRoot("AddNormalItem", {static_cast<double>(r.productId), r.name, r.icon, r.listPrice, r.price, r.badge2,
                                     r.badge0, r.badge1, r.group2, r.dDay, r.remainingLimit, r.limitKind, r.owned,
                                     r.probabilityAddress, r.extraMark});
    }
    InvokeRoot("CompleteAddItem");
    m_fLastPageSendTime = _Now();
}

void CashShopUI_cl::ClearNormalItemList() { InvokeRoot("ClearNormalItemListOnNormalPage"); }

// Filtering has to come first, since the page buttons and the page check both read their counts
// from the filtered list. m_iPageIndex is kept, so callers that switch to another list set it to 0
// beforehand; otherwise the index may lie past the new last page and no page would be sent after
// the clear.
void CashShopUI_cl::RebuildCurrentList() {
    SetSubCategoryString(m_iMainCategoryIndex);
    const CashShopTab* tab = _CurrentTab();
    if (!tab) return;
    const bool special = tab->special == 1;
    if (special)
        m_Catalog.FilterSpecialList(m_iClassFilter);
    else
        m_Catalog.FilterProducts(m_iClassFilter, tab->mainCategoryId, _CurrentSubId(), {});
    ClearNormalItemList();
    MakeNormalItemPageBtn(special);
    SetNormalItemPage(m_iPageIndex, special);
}

// Hides the costume on the one hidden sub category and shows it on the others. It acts only on a
// difference, because SetShowCostume also calls the movie and refreshes the preview equipment.
void CashShopUI_cl::_ApplyCostumeRule(std::uint32_t subId) {
    const bool hiddenSub = subId == static_cast<std::uint32_t>(CCashShopCatalog::kHiddenSubCategory);
    if (hiddenSub && m_bShowCostume) SetShowCostume(false);
    if (!hiddenSub && !m_bShowCostume) SetShowCostume(true);
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnMainCategory(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    const auto& tabs = m_Catalog.Tabs();
    // A click on the tab that is already open is ignored, so it resets neither the page nor a
    // running search.
    if (index < 0 || static_cast<std::size_t>(index) >= tabs.size() || index == m_iMainCategoryIndex) return nullptr;
    m_bSearchActive = false;
    m_iMainCategoryIndex = index;
    const CashShopTryOnState& state = m_Catalog.GetTryOnState(m_iPreviewClass);
    if (state.furnitureProductId != 0) {
        // Back to the character, framed anew.
        _ShowCharacterAgain(-1.0f);
        MakeGestureBtnList(m_iPreviewClass);
    }
    m_iPageIndex = 0;
    const CashShopTab& tab = tabs[static_cast<std::size_t>(index)];
    // A special tab leaves the sub index as the previous tab had it. That is why the costume rule
    // below is given 0 for such a tab and not an id looked up with the old index.
    if (tab.special != 1) m_iSubCategoryIndex = 0;
    RebuildCurrentList();
    _ApplyCostumeRule(tab.special == 1 ? 0 : _CurrentSubId());
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnSubCategory(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    const CashShopTab* tab = _CurrentTab();
    if (index == m_iSubCategoryIndex || !tab) return nullptr;
    // The movie sends the positions of the labels it was given; any other
    // index names no sub category.
    if (index < 0 || static_cast<std::size_t>(index) >= tab->subCategoryIds.size()) return nullptr;
    // Cleared before the paging calls, since an active search would make SetNormalItemPage count
    // the normal list on a special tab.
    m_bSearchActive = false;
    m_iSubCategoryIndex = index;
    m_Catalog.FilterProducts(m_iClassFilter, tab->mainCategoryId, _CurrentSubId(), {});
    m_iPageIndex = 0;
    ClearNormalItemList();
    const bool special = tab->special == 1;
    if (special) m_Catalog.FilterSpecialList(m_iClassFilter);
    MakeNormalItemPageBtn(special);
    SetNormalItemPage(0, special);
    _ApplyCostumeRule(_CurrentSubId());
    return nullptr;
}

ScaleformListenerResult_t* CashShopUI_cl::OnClickBtnClose(VOnExternalInterfaceCall*) {
    SetVisible(false);
    return nullptr;
}

// Opens a tab by its ids instead of by a click. A special tab ignores subId and uses position 0;
// on other tabs the id must be in the tab's list.
void CashShopUI_cl::ChangeCategory(std::uint32_t mainId, std::uint32_t subId) {
    const auto& tabs = m_Catalog.Tabs();
    const auto found = std::find_if(tabs.begin(), tabs.end(), [&](const CashShopTab& t) { return t.mainCategoryId == mainId; });
    if (found == tabs.end()) return;
    int subIndex = -1;
    if (found->special == 1) {
        subIndex = 0;
    } else {
        for (std::size_t i = 0; i < found->subCategoryIds.size(); ++i)
            if (found->subCategoryIds[i] == subId) subIndex = static_cast<int>(i);
    }
    // Both look-ups finish before any member is written, so an unknown main or sub id leaves the
    // current tab untouched.
    if (subIndex < 0) return;
    m_iMainCategoryIndex = static_cast<int>(found - tabs.begin());
    SetMainCategories();
    SetSubCategoryString(m_iMainCategoryIndex);
    m_iSubCategoryIndex = 0;
    m_iPageIndex = 0;
    RebuildCurrentList();
    _ApplyCostumeRule(_CurrentSubId());
    InvokeRoot("ChangeCategory", {m_iMainCategoryIndex, subIndex});
}

// Rebuilds the whole panel from the catalogue's cart and adds up the first-option prices. Products
// at 100 and 250 plus one without options give three rows and a needed sum of 350.
void CashShopUI_cl::RefreshCart() {
    ClearCartRows();
    std::int64_t needed = 0;
    for (const CashShopItem* product : m_Catalog.GetCart()) {
        AddCartRow(*product);
        if (const CashShopPurchaseOption* option = CashShopPageParts::FirstOption(*product)) needed += option->price;
    }
    InvokeRoot("CompleteAddCart");
    InvokeRoot("SetNeedCash", {static_cast<int>(needed)});
}

void CashShopUI_cl::ClearCartRows() { InvokeRoot("ClearCart"); }

void CashShopUI_cl::AddCartRow(const CashShopItem& product) {
    // The id travels as a double, which holds whole numbers exactly up to 2^53.
    InvokeRoot("AddCart", {static_cast<double>(product.productId), CashShopPageParts::IconFile(product), product.giftable});
}

void CashShopUI_cl::SetBuyPopupString() {
    namespace P = CashShopPageParts;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VScaleformValueArg texts;
    for (const std::uint32_t id : P::kBuyPopupTexts) texts.Add(P::PageText(id));
    root->Invoke("SetBuyPopupString", &texts);
}

// The friend list is sent before the popup opens and is skipped on closing. It is flat: the
// heading first, then level and name in turn, so two friends make five values and the second
// friend's name is at index 4.
void CashShopUI_cl::ShowBuyPopup(bool shown) {
    namespace P = CashShopPageParts;
    if (shown) {
        if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
            VScaleformValueArg friends;
            friends.Add(P::PageText(P::kFriendListText));
            for (const auto& entry : CCommunityManager::GetInstance().GetFriends()) {
                friends.Add(static_cast<int>(entry.level));
                friends.Add(entry.name);
            }
            root->Invoke("SetBuyPopupFriendList", &friends);
        }
    }
    InvokeRoot("OpenBuyPopup", {shown});
}

// Only appends rows, unlike RefreshCart, which clears first; emptying the list is left to
// ClearBuyPopupRows. The count text gives the number of entries in the buy list.
void CashShopUI_cl::AddBuyPopupRows() {
    namespace P = CashShopPageParts;
    const std::vector<CashShopBuyListEntry> list = m_Catalog.GetBuyList();
    for (const CashShopBuyListEntry& entry : list) {
        const CashShopItem& p = *entry.product;
        const CashShopPurchaseOption* option = P::FirstOption(p);
        InvokeRoot("AddBuyItemList",
                   {static_cast<double>(p.productId), p.scriptRow ? p.scriptRow->markedText : std::wstring(),
                    P::IconFile(p), option ? static_cast<int>(option->listPrice) : 0,
                    option ? static_cast<int>(option->price) : 0, p.badge2, p.giftable, p.paymentGroup == 2,
                    p.extraMark != 0});
    }
    // Held in a named string because FormatUITextW receives a raw pointer to its characters, which
    // must stay valid during the call.
    const std::wstring count = std::to_wstring(list.size());
    InvokeRoot("SetBuyPopupItemListCount", {FormatUITextW(P::kBuyCountText, {count.c_str()})});
    InvokeRoot("CompleteAddBuyItemList");
}

void CashShopUI_cl::ClearBuyPopupRows() { InvokeRoot("ClearBuyItemList"); }

void CashShopUI_cl::ShowGiftPopup(bool shown) {
    namespace P = CashShopPageParts;
    if (shown) {
        if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
            VScaleformValueArg friends;
            friends.Add(P::PageText(P::kFriendListText));
            // Names only, without the levels that the buy popup sends, so after the heading at
            // index 0 the first friend is at index 1.
            for (const auto& entry : CCommunityManager::GetInstance().GetFriends()) friends.Add(entry.name);
            root->Invoke("GiftPopup_SetFriendDropdownList", &friends);
        }
    }
    InvokeRoot("OpenGiftPopup", {shown});
}

void CashShopUI_cl::SetBannerChangeBtnVisible(bool visible) { InvokeRoot("SetBannerChangeBtnVisible", {visible}); }
void CashShopUI_cl::LoadLocalBanner() { InvokeRoot("LoadLocalBanner", {CashShopPageParts::kLocalBanner}); }
void CashShopUI_cl::SetPreviewBtnEnable(bool a, bool b, bool c, bool d) {
    InvokeRoot("SetPreviewBtnEnable", {a, b, c, d});
}
void CashShopUI_cl::SetMouseControl(bool on) { InvokeRoot("SetMouseControl", {on}); }

// Runs every frame: the look-ups allocate nothing, and the movie is called
// only when the button's state differs.
void CashShopUI_cl::SetRefreshCashButton(bool enabled) {
    const Scaleform::GFx::Value* root = FindMovieValue(GetRootValueName());
    if (!root) return;
    Scaleform::GFx::Value button, flag;
    // Until the movie has the button and its enabled flag there is nothing to compare, so the call
    // gives up and a later frame tries again.
    if (!root->GetMember("btnRefreshCash", &button) || !button.IsDefined()) return;
    if (!button.GetMember("enabled", &flag) || !flag.IsDefined()) return;
    // The state is read from the movie itself, not from a remembered value, so a change made on
    // the movie's side is corrected too. A flag that is not a bool counts as different and is set.
    if (flag.IsBool() && flag.GetBool() == enabled) return;
    InvokeRoot("SetEnableBtnRefreshCash", {enabled});
}

// m_bShowCostume is what _ApplyCostumeRule compares against. Change it through this method,
// because writing the member alone would leave the button and the preview in the old state.
void CashShopUI_cl::SetShowCostume(bool show) {
    m_bShowCostume = show;
    InvokeRoot("SetShowCostumeBtn", {show});
    RefreshPreviewEquipment();
}

