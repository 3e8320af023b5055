#pragma once
// The inventory window (in-game window 0): the common (2), costume (4) and
// cash (13) bags, one item record per slot, the client's only copy of them;
// the selected tab, the new-item marks and the apply mode (an item being
// applied to another, a repair kit for example). The quick menu reads
// whether the bags hold an item worth the inventory alarm.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "UI/Dialog/Items/ItemStoreWindow_cl.h"

struct STItemPos;
struct TB_ITEM;
struct TB_ITEM_CLASSIFY;

class InventoryDialog_cl : public ItemStoreWindow_cl<InventoryDialog_cl, 0, 3> {
    using Base = ItemStoreWindow_cl<InventoryDialog_cl, 0, 3>;

public:
    static constexpr const char* kClassName = "InventoryDialog_cl";
    static constexpr int kBagTypes[3] = {2, 4, 13};
    static constexpr int kBagCapacity = 512;
    static constexpr bool kGrowOnly = true;
    static constexpr const char* kSlotLogPrefix = "";
    static std::span<const UICallbackEntry> CallbackTable();
    InventoryDialog_cl() { m_iSelectedTab = 2; }

    bool HasAlarmItem() const { return m_bAlarmItem; }
    // Repairing with a repair tool rather than at an NPC.
    bool IsSelfRepair() const { return m_bSelfRepair; }
    void SetSelfRepair(bool self) { m_bSelfRepair = self; }
    void SetAlarmItem(bool has) { m_bAlarmItem = has; }

    // A newly created or bought record: the slot and its bag tab are marked
    // new (a new item in bag 2 or 4 also marks helper entry 18 or 19 done),
    // the first-time help pop-ups of the item are asked for; with jump the
    // bag's tab and page are shown. A slot beyond the bag is logged
    // ("AddItem - Invalid Slot Pos %d / %d") and changes nothing.
    bool AddItem(int bag, int position, const STItemInfo& item, bool jump);
    bool IsNewSlot(int bag, int position) const;
    // New values of one item: a lowered use counter of a named item is told
    // in the chat and flashes the slot's icon; the counters, title, slot tag,
    // count, time value and bound flag are taken.
    bool UpdateItem(const STItemSlotInfo& entry);
    // "SetRepairAni"(index in page) for a slot of the shown bag and page;
    // nothing for any other slot.
    void PlayRepairAni(int bag, int position);
    bool ApplyDurability(std::span<const ItemEnduranceChange> list) { return ApplyEnduranceEntries(list); }
    bool ApplyEndurance(std::span<const ItemEnduranceChange> list) { return ApplyDurability(list); }

    // The apply mode: non-zero while an item is being applied to another.
    std::uint8_t GetApplyMode() const { return m_byApplyMode; }
    void SetApplyMode(std::uint8_t mode) { m_byApplyMode = mode; }
    void EndApplyMode() { m_byApplyMode = 0; }

    // ---- Balances shown by the window; each setter draws once
    // ("SetMoney", "SetSoulPoint", "SetEther", "SetCash", "SetPoint"). The
    // window keeps its own copy of the point balance, the NPC shop's
    // currency kind 6.
    void SetMoney(std::int64_t money);
    void SetSoulPoint(std::int64_t value);
    void SetEther(std::int64_t value);
    void SetCash(std::int32_t value);
    void SetPoint(std::int64_t value);
    std::int64_t GetMoney() const { return m_i64Money; }
    std::int64_t GetSoulPoint() const { return m_i64SoulPoint; }
    std::int64_t GetEther() const { return m_i64Ether; }
    std::int32_t GetCash() const { return m_iCash; }
    std::int64_t GetPoint() const { return m_i64Point; }
    // The count of an item id over the three bags (0 for an item of the
    // cube inventory's type 9), and the serial of the first slot holding it
    // (0: none).
    int GetItemCount(std::uint32_t itemId) const;
    std::int64_t GetSerialOfItem(std::uint32_t itemId) const;

    // A running cool-down the server reported (total in milliseconds, the
    // time left in seconds): the skill list holds it, the items of the group
    // in bags 2 and 13 show it (hidden while not on the shown page) and the
    // item quick slots of kinds 11 and 83 start theirs.
    void StartItemCoolTime(std::uint16_t group, std::int64_t total, std::int64_t remain);

private:
    std::int64_t m_i64Money = 0;
    std::int64_t m_i64SoulPoint = 0;
    std::int64_t m_i64Ether = 0;
    std::int32_t m_iCash = 0;
    std::int64_t m_i64Point = 0;
    bool m_bAlarmItem = false;
    bool m_bSelfRepair = false;
    std::uint8_t m_byApplyMode = 0;
    std::vector<std::pair<int, int>> m_NewSlots;

    // ---- Item cool-downs started by item use
public:
    // The bag an item goes to by its classify bag kind: 13 the cash bag, 2
    // the costume bag (4), else the common bag (2).
    static int GetBagOfItem(std::uint32_t itemId);
    // The cool-down of an item just used: every item of the group in the
    // common and cash bags starts the row's full cool-down, the item quick
    // slots of kinds 11 and 83 start theirs, and the cool-down manager holds
    // it when any slot took it. Nothing without the item's row.
    void StartGroupCoolTime(std::uint16_t group, std::uint32_t itemId);
    // The cool-down of the item in a slot of a bag, as above; nothing for a
    // slot below 0 or outside the bag, or an empty slot.
    void StartSlotCoolTime(int bag, int slot);

    // ---- Slot locks of the personal shop and the trade
public:
    // A listed or offered item's slot is locked against other use
    // ("SetSlotLock"(type, slot, locked)).
    void SetSlotLock(int type, int slot, bool locked);
    bool IsSlotLocked(int type, int slot) const;

private:
    std::vector<std::pair<int, int>> m_LockedSlots;

    // ---- Free room for items the server is about to give
public:
    // The slot of the n-th (1-based) empty slot of a bag, or -1 when the
    // bag has fewer empty slots, n is below 1 or the bag is not one of the
    // three.
    int FindEmptySlot(int bag, int n) const;

    // ---- Taking an item out of the league inventory
public:
    // The league slot dropped on the inventory with no target slot: message
    // 21052 asks, and its first button sends the move from the league
    // inventory (type 15) into the first free slot of the item's bag.
    void TakeOutLeagueItem(const VUserInterfaceItem& source, std::uint32_t npcId);

    // ===== upgrade window block =====
public:
    // Marks an occupied slot and its bag's tab new and draws the slot.
    void SetNewIcons(int bag, int position);
    // ===== end of upgrade window block =====

    // ===== skill window block =====
public:
    // The count of the items whose classify kind byte is `kind` over the
    // three bags (63 and 64 are the skill reset tickets).
    int GetItemCountByKind(int kind) const;
    // The place (bag type, slot) of the first item of that kind holding at
    // least `count`; false (nothing written) when there is none.
    bool FindItemByKind(int kind, int count, STItemPos& where) const;
    // ===== end of skill window block =====

    // ===== revival window block =====
public:
    // One occupied slot of a bag with its rows (null when the table lacks
    // them) and its lock (a slot locked by the personal shop or the trade).
    struct BagItemEntry {
        int type = 0;
        int slot = 0;
        bool locked = false;
        const STItemInfo* item = nullptr;
        const TB_ITEM* row = nullptr;
        const TB_ITEM_CLASSIFY* classify = nullptr;
    };
    // The occupied slots of bag 2 or 13 (any of the three bags), in slot
    // order; empty for another bag type.
    std::vector<BagItemEntry> GetBagItemList(int type) const;
    // The record of the first slot holding the item id over the three bags,
    // with its place; null (nothing written) when none holds it.
    const STItemInfo* FindItemById(std::uint32_t itemId, STItemPos* where = nullptr) const;
    // The cash balance is GetCash (the value "SetCash" shows).
    // ===== end of revival window block =====
    // ===== ticket in-use marks block =====
public:
    // State 1 marks every slot holding the item id as in use by a popup, 0
    // frees them; the slot list is refreshed. The mark follows the item id,
    // so a stack moved while marked stays marked.
    void SetItemSlotState(std::uint32_t itemId, std::uint8_t state);
    // A slot marked in use: by its item id (above) or by its place
    // (SetSlotInUse, below).
    bool IsSlotInUse(int type, int slot) const;

private:
    std::vector<std::uint32_t> m_InUseItems;
    // ===== end of ticket in-use marks block =====
    // ===== quest item use block =====
public:
    // A slot of the three bags as the popups that use an item see it: the
    // item's row, its id, the bag type (the inventory kind of the item-use
    // record), the slot, the serial and the in-use mark (1 while a popup
    // shows the item).
    struct SlotRef {
        const TB_ITEM* item = nullptr;
        std::int32_t itemId = 0;
        std::uint8_t inventoryKind = 0;
        std::uint16_t slot = 0;
        std::int64_t serial = 0;
        std::uint8_t inUse = 0;
    };
    // The first occupied slot holding that serial; false when none.
    bool FindSlotBySerial(std::int64_t serial, SlotRef& out) const;
    // The first occupied slot holding that item id (FindItemById's slot);
    // false when none.
    bool FindSlotRefByItemId(std::int32_t itemId, SlotRef& out) const;
    // The in-use mark of a slot (a popup shows its item).
    // (IsSlotInUse, above, answers for these marks too.)
    void SetSlotInUse(int type, int slot, bool inUse);
    // Whether the slot's item may be used now: an item with its row, a slot
    // not locked by the trade or the personal shop.
    bool CheckItemUsable(const SlotRef& slot, bool withMessage) const;
    // The use of a slot's quest item (classify kind 120): the quest accept
    // popup (window 101) is given the item's serial and refreshed when it is
    // open, else opened. False when the slot holds no usable quest item.
    bool UseQuestItem(int type, int slot);

private:
    std::vector<std::pair<int, int>> m_InUseSlots;
    // ===== end of quest item use block =====
    // ===== inventory window block =====
public:
    static constexpr int kSlotsPerPage = 48;
    static constexpr int kPageCount = 8;
    static constexpr int kCollectLimit = 400;
    static constexpr int kSelectLimit = 40;
    static constexpr int kMenuTexts = 34;
    static constexpr int kMenuTextLength = 80;
    // Show phases of the redraw after a tab or page change.
    static constexpr unsigned kShowIdle = 1;
    static constexpr unsigned kShowReset = 2;
    static constexpr unsigned kShowPage = 4;

    // ---- Bags and slots
    // Stores the tab's expansion line value and grows the bag to the slot
    // count (a bag never shrinks).
    void SetBagSlotInfo(int bag, int lines, int slotCount);
    int GetExpandLines(int tab) const { return tab >= 0 && tab < 3 ? m_aExpandLines[tab] : 0; }
    // The occupied slot's record; null for another bag, a position outside
    // the bag or an empty slot.
    const STItemInfo* GetItemSlot(int bag, int position) const;
    // The slot widget of an occupied slot (the drawn icon, its flags,
    // reserved count, disabled flag and compare state).
    VUserInterfaceItem* GetSlot(int bag, int position) { return GetBagSlotItem(bag, position); }
    VUserInterfaceItem* GetSlotOnPage(int index);
    VUserInterfaceItem* GetSlotOfTab(int position) { return GetBagSlotItem(m_iSelectedTab, position); }
    VUserInterfaceItem* GetBagSlotItem(int bag, int index) override;
    VUserInterfaceItem* SearchItemFromScaleformIndex(int index) override { return GetSlotOnPage(index); }
    VUserInterfaceItem* GetSlotItem(int index) override { return GetSlotOfTab(index); }
    VUserInterfaceItem* FindSlotByServerID(std::int64_t serial) { return FindSlotItemBySerial(serial); }
    virtual VUserInterfaceItem* FindSlotByItemID(std::uint32_t itemId);
    // The first slot holding the item id; for a card, the one at its maximum
    // growth at once, else the grown card with the most growth.
    virtual VUserInterfaceItem* FindCardSlotByItemID(std::uint32_t itemId);
    virtual int CountCardsOfGrade(std::uint8_t grade) const;

    // ---- Searches and counts
    int FindStackableSlot(int bag, std::uint32_t itemId, int countToAdd) const;
    int GetStackRoom(int bag, std::uint32_t itemId) const;
    bool HasItemCount(std::uint32_t itemId, int n) const;
    // The records of the bag's occupied slots in position order, at most
    // out.size() and never more than 400; the number copied.
    int CollectBagItems(int bag, std::span<STItemInfo> out) const;
    // 1 when every record fits; else the last place without room in the
    // order 2, 13, 4, 11 (the cube inventory).
    int CheckRoomForItems(std::span<const STItemInfo> items, bool merge) const;
    // The NPC-shop repair cost of every worn item of the three bags.
    std::int64_t GetRepairCostTotal() const;

    // ---- Window state
    int GetTab() const { return m_iTab; }
    int GetCurrentBag() const { return m_iSelectedTab; }
    int GetPage() const { return m_iPage; }
    unsigned GetTabNewMarks() const { return m_uTabNewMarks; }
    unsigned GetShowPhase() const { return m_uShowPhase; }
    bool IsShowActive() const { return m_bShowActive; }
    bool IsRefreshPending() const { return m_bRefreshPending; }
    bool IsToolActive() const { return m_bTool; }
    void SetToolActive(bool on) { m_bTool = on; }
    const wchar_t* GetMenuText(int i) const { return i >= 0 && i < kMenuTexts ? m_aMenuTexts[i] : L""; }

    // ---- Life cycle
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void Open(void* openData) override;
    void Close() override;
    // The in-game panel's reset: back to tab 0, bag 2, page 0, empty bags.
    void ResetSlots();
    void ResetContents() override { ResetSlots(); }

    // ---- Tabs, pages and the redraw
    void ShowTab(int previousTab, int newTab, int previousPage, int newPage);
    void ChangeTab(int tab);
    // Shows the tab and page of (bag, position) when another is shown.
    void SetSelectTab(int bag, int position);
    void RestoreTabView();
    void SetMaxPage(int count) { InvokeRoot("SetMaxPage", {count}); }
    void RefreshSlot(int bag, int position);
    void RequestSlotRefresh(bool force);
    void RequestSlotRefresh(int force) { RequestSlotRefresh(force != 0); }
    void ResetSlotRefresh() { m_bRefreshPending = false; m_iRefreshCursor = 0; }
    void ResetShowState() { m_bShowActive = false; m_uShowPhase = kShowIdle; }
    void ProcessShowState();
    void SetInvenText();
    void RefreshSlotExpandRows();
    // "SetSlotExpand"(locked rows, animate).
    void SetSlotExpand(int lockedRows, bool animate) { InvokeRoot("SetSlotExpand", {lockedRows, animate}); }
    // The lines of the shown page still locked (0 to 4).
    int GetLockedRowsOnPage() const;
    // The compare state of a slot against the equipped item of its part.
    int ComputeCompareState(const VUserInterfaceItem& slot) const;

    // ---- Updates from the server
    using Base::SetSlotItem;
    bool SetSlotItem(int bag, int position, const STItemInfo& item);
    void EmptySlot(int bag, int position, bool updateQuickSlots);
    void RemoveItem(int bag, int position, bool updateQuickSlots);
    bool SetSlotCount(int bag, int position, int count) {
        const STItemInfo* item = GetItemSlot(bag, position);
        return item && SetSlotCount(bag, position, count, item->value64);
    }
    bool SetSlotCount(int bag, int position, int count, std::int64_t timeValue);
    void ApplyItemMove(int sourceBag, int sourcePosition, std::uint32_t idAtSource, int targetBag, int targetPosition,
                       std::uint32_t idAtTarget, STItemInfo& moved);
    void ApplyItemMoveToSlot(int bag, int position, const STItemInfo& item);
    void ApplyCombineCount(int bag, int position, int count, bool source);
    void ApplyCombine(int bag, int position, int count, bool source) { ApplyCombineCount(bag, position, count, source); }
    void ApplyDivideResult(int bag, int position, int count, const STItemInfo& record, bool source);
    void ApplyDivide(int bag, int position, int count, const STItemInfo& record, bool source) {
        ApplyDivideResult(bag, position, count, record, source);
    }
    void ClearAllSlots();
    void ClearBag(int bag);
    // The first-time help pop-ups of an item that arrived.
    static void ShowItemHelpPopups(const TB_ITEM& item);

    // ---- Selling and disassembling the marked items at the NPC shop
    void SelectItemsForShop(std::uint8_t highestGrade, bool bag2, bool bag4, bool bag13);
    void SellSelectedItems(std::uint32_t npcId, std::uint8_t currency);
    void DisassembleSelectedItems(std::uint32_t npcId);
    void ClearSelectionMarks();
    bool HasSelectedCardWithExp();

    // ---- Movie callbacks
    ScaleformListenerResult_t* InvenChangeTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* InvenChangePage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndSlotExpandOpen(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverMoneyIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutMoneyIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickInvenSlotExpand(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* InvenRangeClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickInventoryPasswordPopupCancleButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickInventoryPasswordPopupConfirmButton(VOnExternalInterfaceCall* call);
    // The trade-password popup's shown state.
    void SetPasswordPopupVisible(bool visible);
    bool IsPasswordPopupVisible() const { return m_bPasswordPopupVisible; }

private:
    bool _IsShown(int bag, int position) const {
        return bag == m_iSelectedTab && position >= 0 && position / kSlotsPerPage == m_iPage;
    }
    void _FillSlot(int bag, int position, const STItemInfo& item, bool markNew);
    void _ShowRunningCoolTime(const STItemInfo& item);
    void _UpdateSlotRefresh();
    void _BuyExpansion(int bag, int tab);

    int m_iTab = 0;
    int m_iPage = 0;
    unsigned m_uTabNewMarks = 0;
    std::int32_t m_aExpandLines[3] = {};
    bool m_bRefreshPending = false;
    int m_iRefreshCursor = 0;
    bool m_bShowActive = false;
    unsigned m_uShowPhase = kShowIdle;
    bool m_bTool = false;
    int m_iPasswordPopupMode = 2;
    bool m_bPasswordPopupVisible = false;
    wchar_t m_aMenuTexts[kMenuTexts][kMenuTextLength] = {};
    // ===== end of inventory window block =====

    // ===== mail block =====
public:
    // Whether the items fit the bags that take them (common 2, costume 4,
    // cash 13): 1 when they do, else the bag type without enough free
    // slots. With stack off every item needs a slot of its own.
    int CheckItemsFit(std::span<const STItemInfo> items, int stack) const;
    // Whether money may be added without passing the money limit.
    static constexpr std::int64_t kMoneyLimit = 99999999999999LL;
    bool CanTakeMoney(std::int64_t money) const { return money <= 0 || m_i64Money + money <= kMoneyLimit; }
    // The trade-password step of a context (4: sending mail). State 2 is
    // passed. CheckTradePassword starts the step; until the password
    // window is built the step asks the hook "InventoryDialog_cl.CheckTradePassword"
    // (passed when it answers 1, the default), and a passed step of
    // context 4 sends the mail window's kept record.
    int GetTradePasswordState(int context) const;
    void CheckTradePassword(int context);
    void SetTradePasswordState(int context, int state);

private:
    int m_iTradePasswordState[8] = {};
    // ===== end of mail block =====
    // ===== equipment window block =====
public:
    // May the slot's item be used now, may it be equipped, may it be
    // repackaged; a refusal with a text id shows a message box when `show`.
    bool CheckItemUsable(const VUserInterfaceItem& slot, bool show) const;
    bool CheckEquipRequirement(const VUserInterfaceItem& slot, bool show) const;
    bool CheckRepackage(const VUserInterfaceItem& slot, bool show) const;
    // ===== end of equipment window block =====
};
