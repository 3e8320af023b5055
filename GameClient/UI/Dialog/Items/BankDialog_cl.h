#pragma once
// The bank window (in-game window 2): three tabs of eight pages of 48
// slots, each tab one slot list that answers to two bag numbers (5 and 16,
// 6 and 17, 14 and 18), the bank's money and the money-move direction, the
// purchase of further slot lines and the line-up request. The server owns
// every item: the window sends requests and applies the answers the play
// scene's handlers hand it.
#include <cstdint>
#include <span>

#include "UI/Dialog/Items/ItemStoreWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"

class CNpc;

// The tab table every bank operation reads.
namespace BankTabs {
struct Tab {
    int bag;            // the bag the window's own tab change selects
    int secondBag;      // the second number the server may name
    int baseLines;      // lines open before any purchase
    int inventoryBag;   // the inventory bag of the same kind
    int inventoryType;  // tb_Item_Classify inventory type of its items
};
inline constexpr Tab kTabs[3] = {{5, 16, 2, 2, 0}, {6, 17, 4, 4, 2}, {14, 18, 32, 13, 13}};
// The tab of a bank bag number, -1 for any other number.
inline constexpr int TabOfBag(int bag) {
    for (int i = 0; i < 3; ++i)
        if (kTabs[i].bag == bag || kTabs[i].secondBag == bag) return i;
    return -1;
}
// The bank bag of a classify inventory type, -1 for any other type.
inline constexpr int BagOfInventoryType(int type) {
    for (const Tab& tab : kTabs)
        if (tab.inventoryType == type) return tab.bag;
    return -1;
}
inline constexpr int InventoryBagOf(int bag) {
    const int tab = TabOfBag(bag);
    return tab < 0 ? -1 : kTabs[tab].inventoryBag;
}
inline constexpr int BaseLinesOfTab(int tab) { return tab >= 0 && tab < 3 ? kTabs[tab].baseLines : 0; }
}  // namespace BankTabs

class BankDialog_cl : public ItemStoreWindow_cl<BankDialog_cl, 2, 3>, public IPadFocusWindow {
    using Base = ItemStoreWindow_cl<BankDialog_cl, 2, 3>;

public:
    static constexpr const char* kClassName = "BankDialog_cl";
    static constexpr int kBagTypes[3] = {5, 6, 14};
    static constexpr int kBagCapacity = 400;
    static constexpr bool kGrowOnly = false;
    static constexpr const char* kSlotLogPrefix = "Bank ";
    static constexpr int kSlotsPerPage = 48;
    static constexpr int kPageCount = 8;
    static constexpr int kCollectLimit = 400;
    static constexpr int kMenuEntries = 7;
    static constexpr int kMenuTextLength = 80;
    static std::span<const UICallbackEntry> CallbackTable();
    static int StoreTypeOf(int type) {
        const int tab = BankTabs::TabOfBag(type);
        return tab < 0 ? type : BankTabs::kTabs[tab].bag;
    }

    // ---- Slot queries (records of the shown bag, any of the six numbers)
    VUserInterfaceItem* GetBagSlotItem(int bag, int position) override;
    VUserInterfaceItem* GetSlot(int bag, int position) { return GetBagSlotItem(bag, position); }
    VUserInterfaceItem* GetSlotOnPage(int index);
    VUserInterfaceItem* GetSlotOfTab(int position) { return GetBagSlotItem(m_iSelectedTab, position); }
    VUserInterfaceItem* GetSlotItem(int index) override { return GetSlotOfTab(index); }
    VUserInterfaceItem* SearchItemFromScaleformIndex(int index) override { return GetSlotOnPage(index); }
    VUserInterfaceItem* FindSlotByServerID(std::int64_t serial) { return FindSlotItemBySerial(serial); }
    const STItemInfo* GetItemSlot(int bag, int position) const;
    int FindEmptySlot(int bag) const;
    int FindStackableSlot(int bag, std::uint32_t itemId, int count) const;

    // ---- Answers of the server
    using Base::SetSlotItem;
    bool SetSlotItem(int bag, int position, const STItemInfo& item);
    void RemoveItem(int bag, int position);
    void EmptySlot(int bag, int position);
    bool SetSlotCount(int bag, int position, int count);
    void ApplyItemMove(int bag, int position, std::uint32_t swappedItemId, int otherPlace, int otherPosition,
                       std::uint32_t otherItemId, STItemInfo& outItem);
    void ApplyItemMoveToSlot(int bag, int position, const STItemInfo& item);
    void ApplyCombineCount(int bag, int position, int count);
    void ApplyCombine(int bag, int position, int count, bool source) {
        (void)source;
        ApplyCombineCount(bag, position, count);
    }
    void ApplyDivideResult(int bag, int position, int count, const STItemInfo& item, bool isSource);
    void ApplyDivide(int bag, int position, int count, const STItemInfo& item, bool isSource) {
        ApplyDivideResult(bag, position, count, item, isSource);
    }
    void ClearSlot(int bag, int position) { RemoveItem(bag, position); }
    void ClearAllSlots();
    void ClearBag(int bag);
    int CollectBagItems(int bag, std::span<STItemInfo> out) const;
    int CopyBagItems(int bag, std::span<STItemInfo> out) const { return CollectBagItems(bag, out); }
    void SetBagSlotInfo(int bag, int openLines, int slotCount);
    void SetOpenSlots(int bag, int openLines, int slotCount) { SetBagSlotInfo(bag, openLines, slotCount); }
    void SetSlotExpandOpen();
    void SetSlotExpandOpen(int bag) {
        (void)bag;
        SetSlotExpandOpen();
    }
    void SetSelectTab(int bag, int position);
    void SetBankMoney(std::int64_t amount);
    std::int64_t GetBankMoney() const { return m_i64BankMoney; }
    void SetMoneyBankMode(bool on);
    void RequestSlotRefresh(bool force);
    void RequestSlotRefresh(int force) { RequestSlotRefresh(force != 0); }
    // The pad's buttons of the shown page (always the window's own layout).
    bool BuildGamepadLayout() override;
    // "SetRepairAni" with the slot's place on its page, as the inventory.
    void PlayRepairAni(int bag, int position);
    // The play scene's start: the bank emptied and asked for again.
    void ResetForPlayStart();

    // ---- Window state
    int GetTab() const { return m_iTab; }
    int GetShownBag() const { return m_iSelectedTab; }
    int GetPage() const { return m_iPage; }
    int GetOpenLines(int tab) const { return tab >= 0 && tab < 3 ? m_aOpenLines[tab] : 0; }
    int GetMoneyMode() const { return m_iMoneyMode; }
    bool IsRefreshPending() const { return m_bCompareRefresh; }
    int GetRefreshCursor() const { return m_iCompareCursor; }
    bool IsShowPending() const { return m_bShowPending; }
    int GetShowPhase() const { return m_iShowPhase; }
    std::uint32_t GetNpcId() const { return m_uNpcId; }
    const wchar_t* GetMenuLabel(int entry) const {
        return entry >= 0 && entry < kMenuEntries ? m_aMenuLabels[entry] : L"";
    }
    // page x 4 + 4 - open lines of the shown tab, unclamped.
    int GetLockedLineCount() const;

    // ---- Life cycle
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;
    void ResetContents() override { ClearAllSlots(); }

    // ---- Tabs, pages and the redraw
    void ShowTab(int oldTab, int newTab, int oldPage, int newPage);
    void RestoreTabView();
    void ProcessShowState();
    void RefreshSlotExpandRows();
    void SetInvenText();
    void RedrawSlot(int bag, int position);

    // ---- Item actions
    bool OnMoveItemIcon(VUserInterfaceItem* source, int index) override;
    bool OnDivideIcon(VUserInterfaceItem* source, int index, int count) override;
    bool OnDeleteIcon(int index, int fromDrag) override;
    bool OnDoubleClickIcon(int index) override { return OnDoubleClick(index); }
    bool OnDoubleClick(int index);
    bool OnRClickIcon(int index) override;
    bool OnRightMenuClick(int index, int entry) override;
    bool OnOverSlot(int index) override;
    bool OnOutSlot(int index) override;
    void OpenDivideBox(int index, std::int64_t maximum, int textA, int textB, bool splitMode);
    // The menu entry states of a record: 0 absent, 1 shown disabled, 2
    // shown enabled.
    using MenuStates = std::array<std::uint8_t, kMenuEntries>;
    MenuStates ComputeMenuStates(const VUserInterfaceItem& record) const;

    // ---- Purchase, sorting and money
    bool OnDivideBoxOK(std::int64_t amount) override;
    std::int64_t GetDivideMaximum() const { return m_i64DivideMaximum; }
    bool IsMoneyBoxPending() const { return m_bMoneyBoxPending; }

    // ---- Movie callbacks
    ScaleformListenerResult_t* BankChangeTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* BankChangePage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickBankSlotExpand(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* BankRangeClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndBankSlotExpandOpen(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickDeposit(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickWithdrawal(VOnExternalInterfaceCall* call);

private:
    bool _IsShown(int bag, int position) const;
    bool _MayDraw() const;
    void _CompareRefreshStep();
    void _SendAddSlot(int bag) const;
    CNpc* _FindNpc() const;
    std::uint16_t _MergeCount(int count, const VUserInterfaceItem& target) const;

    int m_iTab = 0;
    int m_iPage = 0;
    int m_aMaxPages[3] = {kPageCount, kPageCount, kPageCount};
    int m_aOpenLines[3] = {};
    std::int64_t m_i64BankMoney = 0;
    int m_iMoneyMode = 0;
    std::int64_t m_i64DivideMaximum = 0;
    bool m_bMoneyBoxPending = false;  // a deposit or withdrawal box waits for its amount
    std::uint32_t m_uNpcId = 0;
    wchar_t m_aMenuLabels[kMenuEntries][kMenuTextLength] = {};
    bool m_bCompareRefresh = false;
    int m_iCompareCursor = 0;
    bool m_bShowPending = false;
    int m_iShowPhase = 0;
};
