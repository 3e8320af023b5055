#pragma once
// The player market window (in-game window 64): the search page
// ("ExchangeSearch") and the own listings page ("ExchangeEntry") under the
// root value "ExchangeDialog", the try-on stage, the Enter and Escape keys
// over its popups, the mouse drag of the stage, and the hand-overs of other
// windows (an item to search for, a tab). The market data itself lives in
// CItemExchangeManager.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Manager/CMySocketManager.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecords.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/InGameWindow_cl.h"

class CPlayer;
class ItemPreviewStage;
struct TB_ITEM;
class VUserInterfaceItem;
class VOnExternalInterfaceCall;

struct STExchangeItem;
struct STExchangeMyItem;
struct STItemInfo;

// The remaining-time text of one listing row.
struct ExchangeRemainTimer {
    std::int32_t listingId = 0;
    std::int32_t minutes = 0;
    bool ended = false;
    std::wstring text;
    std::int32_t phase = -1;  // own listings: 0 before the first deadline, 1 before the second, 3 after
    // Ended: text 18038 ("-" without it); a minute or less: 18047; else at
    // most two units of days (18044), hours (18045) and minutes (18046).
    void SetRemain(bool isEnded, std::int32_t remainMinutes);
};

class ExchangeDialog_cl : public InGameWindow_cl<ExchangeDialog_cl, 64>, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "ExchangeDialog_cl";
    static constexpr const char* kRootValue = "ExchangeDialog";
    static constexpr const char* kSearchValue = "ExchangeSearch";
    static constexpr const char* kEntryValue = "ExchangeEntry";
    static constexpr int kCallbackCount = 54;
    static constexpr int kClassEntries = 10;
    static constexpr int kRecallBox = 16860;
    static std::span<const UICallbackEntry> CallbackTable();

    ExchangeDialog_cl();
    ~ExchangeDialog_cl() override;

    // One search's conditions; two are the same when every field but the
    // page is equal.
    struct SearchCriteria {
        std::int32_t page = 1;
        std::int32_t itemId = 0;
        std::int32_t categoryType = -1;
        std::int32_t categorySub = -1;
        std::int32_t classId = 0;
        std::int32_t minLevel = 0;
        std::int32_t maxLevel = 0;
        std::int64_t price = 0;
        std::int32_t step = 0;
        std::int32_t gradeIndex = 0;
        bool SameAs(const SearchCriteria& o) const {
            return itemId == o.itemId && categoryType == o.categoryType && categorySub == o.categorySub &&
                   classId == o.classId && minLevel == o.minLevel && maxLevel == o.maxLevel && price == o.price &&
                   step == o.step && gradeIndex == o.gradeIndex;
        }
    };
    // The grade dropdown's kind for a category pair and the grade bounds sent
    // for a dropdown index of that kind.
    static int GetGradeFilterKind(int categoryType, int categorySub);
    static void GetGradeBounds(int kind, int index, int& minGrade, int& maxGrade);
    // Category number of the movie: type x 100 + sub; below 1 none.
    static void SplitCategoryNumber(int number, int& type, int& sub);
    static bool IsSearchFilterEmpty(const SearchCriteria& c);

    // ---- Lifecycle and keys
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnLoadMovieValue(const char* name) override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;
    bool OnEnterKey() override;  // the confirm key
    bool OnEscKey() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // ---- Hand-overs and pages
    void SetCurrentTab(int tab);
    int GetCurrentTab() const { return m_iCurrentTab; }
    void SetSelectedTab(int tab);
    void SetSearchPages(int page, int pageCount);
    void CloseAllPopups();
    bool IsAnyPopupOpen() const {
        return m_bBookmarkPopupOpen || m_bBuyPopupOpen || m_bEntryPopupOpen || m_bStandbyPopupOpen;
    }
    void SetPopupFlags(bool bookmark, bool buy, bool entry, bool standby) {
        m_bBookmarkPopupOpen = bookmark, m_bBuyPopupOpen = buy, m_bEntryPopupOpen = entry,
        m_bStandbyPopupOpen = standby;
    }

    // ---- The search page
    void InitSearchPage();
    void RequestSearch(const SearchCriteria& criteria, int page);
    bool IsSearchTextFocus();
    void EnterSearchInputText();
    const SearchCriteria& GetCurrentCriteria() const { return m_CurrentCriteria; }
    const SearchCriteria& GetLastCriteria() const { return m_LastCriteria; }
    const std::wstring& GetSearchText() const { return m_wsSearchText; }
    int GetClassTableEntry(int index) const { return index >= 0 && index < kClassEntries ? m_ClassTable[index] : 0; }
    bool IsSuggestionListVisible() const { return m_bSuggestionListVisible; }
    int GetSearchPage() const { return m_CurrentCriteria.page; }
    int GetSearchPageCount() const { return m_iSearchPageCount; }

    // ---- The rows of both pages
    static constexpr int kOwnTimers = 0, kSearchTimers = 1;
    // Name: the title text, a blank, the script name and "+level".
    static std::wstring RowName(const STItemInfo& item, bool withLevel = true);
    // The option text of a search row (classify type 16 only).
    static std::wstring RowOptionText(const STItemInfo& item);
    // Grades 0-6: the name in the grade's font tag and its colour; any other
    // grade leaves `out` empty and the colour untouched.
    static void ColorizeByGrade(const wchar_t* text, int grade, std::wstring& out, int& colour);
    // Minutes until `end`, truncated toward zero; 0 when 0 < end < now.
    static std::int32_t RemainMinutes(std::int64_t end, std::int64_t now);
    void AddOwnListingRow(int row, const STExchangeMyItem* listing);
    void SetOwnPages(int page, int pageCount);
    void RefreshOwnSlotCount();
    ExchangeRemainTimer* GetRemainTimer(int map, std::int32_t listingId, bool ended, std::int32_t minutes,
                                        std::int32_t phase);
    const ExchangeRemainTimer* FindRemainTimer(int map, std::int32_t listingId) const;
    void UpdateRemainTimers(std::int64_t now);
    void ClearRemainTimers(int which);
    int GetOwnPage() const { return m_iOwnPage; }
    int GetOwnPageCount() const { return m_iOwnPageCount; }
    static std::int64_t MarketNow();

    // ---- The preview stage
    ItemPreviewStage* GetPreviewStage() const { return m_pPreview.get(); }
    bool IsOverPreview() const { return m_bOverPreview; }
    bool IsTurnDrag() const { return m_bTurnDrag; }
    bool IsHeightDrag() const { return m_bHeightDrag; }
    void OpenPreview();
    void ClosePreview();
    void ReleasePreview();
    void RestorePreview() { OpenPreview(); }

    void SetMoney(std::int64_t money);
    std::int64_t GetMoney() const { return m_i64Money; }

    // ---- The preview character and the try-on
    static constexpr std::uint32_t kPreviewObjectBase = 0xABCD00;
    static constexpr int kNoPreviewClass = 10;
    static constexpr int kPreviewSlots = 18;
    // The copy of the own character (object 0xABCD00 + class), kept in the
    // object registry far from the world between openings.
    CPlayer* GetPreviewCharacter() const;
    CPlayer* CreatePreviewCharacter(int characterClass);
    void SnapshotPlayerEquipment();
    void DressPreviewFromSnapshot();
    void SetPreviewSlot(const TB_ITEM* row, int slot, int dyeId);
    // A search result tried on (or taken off again) by its try-on category;
    // false when nothing changed.
    bool TryOnListing(std::uint32_t listingId);
    int GetPreviewClass() const { return m_iPreviewClass; }
    std::uint32_t GetSnapshotItem(int slot) const {
        return slot >= 0 && slot < kPreviewSlots ? m_EquipSnapshot[slot].itemId : 0;
    }
    std::uint16_t GetPreviewFace() const { return m_PreviewFace; }
    std::uint16_t GetPreviewPart(int kind) const { return kind >= 0 && kind < 4 ? m_PreviewParts[kind] : 0; }
    int GetTriedPackageListingId() const { return m_iTriedPackageListingId; }

private:
    std::int64_t m_i64Money = 0;

    // ---- The window's mode and its booster display (mode 2: the own sales)
public:
    // The mode is the current tab (1: search, 2: own listings).
    static constexpr int kBoosterMode = 2;
    void SetMode(int mode) { m_iCurrentTab = mode; }
    int GetMode() const { return m_iCurrentTab; }
    // The own-listings tab's booster lines (the booster manager's display
    // refresh too): "ClearVIPInfo", then per active
    // booster with an effect of type 14, 15 or 16 (each id once)
    // "AddVIPInfo"(script name, its market effects' lines joined by "\n").
    void RefreshVIPInfo();
    // The lines of one booster row's market effects.
    static std::wstring BoosterEffectLines(std::uint16_t boosterId);

private:
    struct SnapshotEntry {
        std::uint32_t itemId = 0;
        std::uint32_t dyeId = 0;
    };
    SnapshotEntry m_EquipSnapshot[kPreviewSlots] = {};
    bool m_bHasSnapshot = false;
    std::uint16_t m_PreviewParts[4] = {};
    std::uint16_t m_PreviewFace = 0;
    int m_iPreviewClass = kNoPreviewClass;
    void _ApplyPreviewLooks(CPlayer& model) const;
    void _UndressPreview();
    ScaleformListenerResult_t* OnSearchIcon(VOnExternalInterfaceCall* call);

    int m_iCurrentTab = 0;
    int m_iPendingTab = 0;
    bool m_bBookmarkPopupOpen = false;
    bool m_bBuyPopupOpen = false;
    bool m_bEntryPopupOpen = false;
    bool m_bStandbyPopupOpen = false;
    SearchCriteria m_CurrentCriteria;
    SearchCriteria m_LastCriteria;
    std::wstring m_wsSearchText;
    int m_ClassTable[kClassEntries] = {-1};
    bool m_bSuggestionListVisible = false;
    int m_iSearchPageCount = 1;
    int m_iOwnPage = 1;
    int m_iOwnPageCount = 1;
    int m_iTriedPackageListingId = 0;
    std::vector<ExchangeRemainTimer> m_RemainTimers[2];
    std::unique_ptr<ItemPreviewStage> m_pPreview;
    bool m_bOverPreview = false;
    bool m_bTurnDrag = false;
    bool m_bHeightDrag = false;
    float m_fLastMouseX = 0.0f;
    float m_fLastMouseY = 0.0f;
    bool m_bEngineCallbacks = false;
    void _HoldStageKey(int key, bool held);
    // A page change waiting for the answer of box 16855.
    int m_iAskedPage = 0;

    void _RefreshGradeDropdown(int kind);
    void _SetInputText();
    void _SetSuggestionListVisible(bool visible);
    int _ClassIndexOf(int classId) const;
    void _RequestPage(int page);

    // Callbacks
    ScaleformListenerResult_t* OnNothing(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOutTooltip(VOnExternalInterfaceCall* call);
    // The item tooltips (ExchangeTooltips.cpp).
    ScaleformListenerResult_t* OnOverSearchIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverBuyPopupIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverEntryListIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverEntryPopupIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverStandbyPopupIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverEntryPopupUserItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverSellListIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverBookmarkPopupList(VOnExternalInterfaceCall* call);
    // A record's tooltip beside the worn item it would replace: a listing's
    // own socket records, or the sockets, brooch and costume contents kept for
    // an owned item.
    void _ShowRecordTooltip(const STItemInfo& record, const std::vector<STItemSocketInfo>* socketRecords,
                            const CMySocketManager::ItemSockets* sockets, const STItemBroachInfo* broach,
                            const ToolTip_cl::PackageContents* package);
    void _ShowListingTooltip(const STItemInfo& record, const std::vector<STItemSocketInfo>& sockets,
                             const STItemBroachInfo& broach, const STTradeItemInfo& package);
    // An item row's tooltip (nothing for id 0 or an id without its row).
    void _ShowRowTooltip(std::uint32_t itemId);

public:
    // The worn item an item's tooltip compares with: none without a local
    // player or the item's rows, or for another class's item.
    const STItemInfo* FindEquippedForCompare(std::uint32_t itemId) const;

private:
    ScaleformListenerResult_t* OnChangeTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnArrowRightDown(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnArrowRightUp(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnArrowLeftDown(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnArrowLeftUp(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverPreviewArea(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClassChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnGradeChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnStepChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSearchBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSearchPageBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnCategory(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSearchInputText(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnInputSearchList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnBuyPopupCancel(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSearchContents(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnRightClickContents(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnBuyPopupConfirm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnBookmarkBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnBookmarkConfirm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnBookmarkMark(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnBookmarkList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSearchBookmark(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEntryPageBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEntryRecall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnBookmarkPopupCancel(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEntryPopupCancel(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnStandbyPopupCancel(VOnExternalInterfaceCall* call);

    // ===== item search block =====
public:
    // Searches the open window for one item (counted): false, doing nothing,
    // without its item and item-script rows.
    bool PreviewItem(std::uint32_t itemId);
    std::uint32_t GetPreviewedItem() const { return m_uPreviewedItem; }
    int GetPreviewCount() const { return m_iPreviews; }
    // The item the window searches for once it opens (0: none).
    void SetPendingSearchItem(std::uint32_t itemId) { m_uPendingSearchItem = itemId; }
    std::uint32_t GetPendingSearchItem() const { return m_uPendingSearchItem; }

private:
    std::uint32_t m_uPreviewedItem = 0;
    std::uint32_t m_uPendingSearchItem = 0;
    int m_iPreviews = 0;
    // ===== end of item search block =====
    // ===== registration and purchase block =====
public:
    // The tab shown ("SelectTab"(tab)); 2 is the registration tab.
    void SelectTab(int tab);
    int GetSelectedTab() const { return m_iSelectedTab; }
    // The item put up for registration: a set item is copied and its serial
    // kept; false clears it. Recorded in the script journal
    // ("ExchangeDialog_cl.SetRegisterItem <set> <serial>").
    void SetRegisterItem(bool set, const VUserInterfaceItem* slot);
    bool HasRegisterItem() const { return GetRegisterSerial() != 0; }
    std::int64_t GetRegisterSerial() const {
        return m_bPendingEntryPopup ? m_i64PendingEntrySerial : m_i64RegisterSerial;
    }
    // The entry picked in the search list and the purchase box on it
    // ("ExchangeDialog_cl.SetPurchaseEntry <mode> <entry>").
    void SetSelectedEntryId(std::uint32_t id) { m_uSelectedEntryId = id; }
    std::uint32_t GetSelectedEntryId() const { return m_uSelectedEntryId; }
    // The trade password's answer for a purchase: mode 1 shows the buy
    // popup for the listing.
    void SetPurchaseEntry(int mode, std::uint32_t entryId);
    // The buy popup keeps the listing's id, never a reference into the
    // search list: the listing is found again whenever it is used.
    bool ShowBuyPopup(bool show, const STExchangeItem* listing);
    bool IsBuyPopupOpen() const { return m_bBuyPopupOpen; }
    std::uint32_t GetBuyListingId() const { return m_uBuyListingId; }
    // A search answer while the buy popup is shown: it is closed when its
    // listing is gone.
    void OnSearchListReplaced();
    // The right-click menu of a result (menu type 9): entry 0 tries the item
    // on (equipment only), entry 1 searches for it. The answer: true when the
    // search page is bound.
    static constexpr int kRightMenuType = 9;
    bool SetSearchItem(int entry);
    // ---- The entry popup (an item put up for sale)
    static constexpr int kBaseFee = 9;
    static constexpr std::uint32_t kUseItems[3] = {834000008, 834000009, 834000010};
    // The fee percentage: 0 with an effect-15 booster or the fee item, else
    // 9 minus the league's fee skill, never below 0.
    static int EntryFeePercent(bool feeItemChosen);
    // Days on sale: 1, 2 more with the duration item, the effect-16 value.
    static int EntryDurationDays(bool durationItemChosen);
    // 10 + the effect-14 value.
    static int ListingLimit();
    // Whether use item `index` can be chosen when the player holds `count`.
    static bool IsUseItemChoosable(int index, int count);
    // The seller name of a price-history row: the first character, half the
    // length plus one "*", the last character.
    static std::wstring MaskSellerName(const std::wstring& name);
    // Shows or hides the entry popup for an inventory slot. Before the movie
    // has loaded the request is recorded and applied once by the post-load
    // step. The popup keeps the slot's serial, never a reference.
    void ShowEntryPopup(bool show, const VUserInterfaceItem* slot);
    bool IsEntryPopupOpen() const { return m_bEntryPopupOpen; }
    bool HasPendingEntryPopup() const { return m_bPendingEntryPopup; }
    bool IsPriceHistoryReceived() const { return m_bPriceHistoryReceived; }

private:
    std::int64_t m_i64PendingEntrySerial = 0;
    bool m_bPendingEntryPopup = false;
    bool m_bPendingEntryShow = false;
    bool m_bPriceHistoryReceived = false;
    VUserInterfaceItem* _FindEntrySlot(std::int64_t serial) const;
    void _ReleaseEntrySlot();
    // Takes the in-use mark off the slot held by `serial` and forgets it.
    void _ReleaseHeldSlot(std::int64_t& serial);
    void _HoldSlot(std::int64_t& serial, const VUserInterfaceItem& slot);
    void _SendStandbyPopupItem(const VUserInterfaceItem& slot);
    // The item id the recent-price tab asks about: the buy slot's while the
    // buy popup shows, else the entry slot's (0: none).
    std::uint32_t _RecentPriceItemId() const;
    void _RedrawSlotsOf(std::int64_t serial);
    void _ApplyPendingEntryPopup();
    void _SendEntryPopupTexts();
    void _SendEntryPopupItem(const VUserInterfaceItem& slot);
    void _SetEntryUseItem(int index);
    void _ShowEntryFee();
    bool _SendSellRegister(std::int64_t serial, int quantity, std::int64_t price, const bool use[3]);
    ScaleformListenerResult_t* OnEntryPopupConfirm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEntryFeeChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEntryDurationChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEntryRecentTab(VOnExternalInterfaceCall* call);

    int m_iSelectedTab = 0;
    std::int64_t m_i64RegisterSerial = 0;  // the slot shown in the entry popup
    std::uint32_t m_uSelectedEntryId = 0;  // the remembered listing (row click, right-click menu)
    std::uint32_t m_uBuyListingId = 0;
    std::vector<std::uint32_t> m_BookmarkMarks;
    std::unique_ptr<VUserInterfaceItem> m_pBuyPopupSlot;
    // ===== end of registration and purchase block =====
    // ---- The answers' refreshes (mode 1: the search results)
public:
    static constexpr int kSearchMode = 1;
    // "SetSearchPage"(page, page count).
    void SetSearchPage(std::uint32_t page, std::uint32_t pageCount);
    // "RefreshSearchResult"(), "RefreshMyList"(), "SetInterestList"().
    void RefreshSearchResult();
    void RefreshMyList();
    void SetInterestList();
    // The bookmark popup (the first ten bookmarks; marks taken off are sent
    // as removals on confirm).
    void SetInterestListShown(bool shown) { ShowBookmarkPopup(shown); }
    bool IsInterestListShown() const { return m_bBookmarkPopupOpen; }
    void ShowBookmarkPopup(bool show);
    const std::vector<std::uint32_t>& GetBookmarkMarks() const { return m_BookmarkMarks; }
    // The price-history answer for the item of the entry or buy popup: it is
    // taken as received; with a data flag, "SetEntryPopupRecentPrice"(a, b, c
    // as texts) and, when the manager holds sales, "SetEntryPopupRecentList"
    // with at most ten rows (price, local sale time, masked name).
    static constexpr int kRecentRows = 10;
    void OnPriceHistory(std::uint32_t dataFlag, std::uint64_t a, std::uint64_t b, std::uint64_t c);
    // The standby popup: an inventory slot shown like the entry popup, held
    // by its serial and marked in use while shown.
    void ShowStandbyPopup(bool show, const VUserInterfaceItem* slot);
    bool IsStandbyPopupOpen() const { return m_bStandbyPopupOpen; }
    std::int64_t GetStandbySerial() const { return m_i64StandbySerial; }
    int GetSearchRefreshCount() const { return m_iSearchRefreshes; }
    int GetMyListRefreshCount() const { return m_iMyListRefreshes; }
    int GetInterestRefreshCount() const { return m_iInterestRefreshes; }

private:
    std::int64_t m_i64StandbySerial = 0;
    int m_iSearchRefreshes = 0;
    int m_iMyListRefreshes = 0;
    int m_iInterestRefreshes = 0;
};
