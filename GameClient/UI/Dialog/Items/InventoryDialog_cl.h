#pragma once
// The inventory window (in-game window 0): the common (2), costume (4) and
// cash (13) bags, one item record per slot, the client's only copy of them;
// the selected tab, the new-item marks and the apply mode (an item being
// applied to another, a repair kit for example). The quick menu reads
// whether the bags hold an item worth the inventory alarm.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "UI/Dialog/Items/ItemStoreWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"

struct STItemMoveInfo;
struct STItemUseInfo;
struct STItemPos;
struct TB_ITEM;
struct TB_ITEM_CLASSIFY;

class InventoryDialog_cl : public ItemStoreWindow_cl<InventoryDialog_cl, 0, 3>, public IPadFocusWindow {
    using Base = ItemStoreWindow_cl<InventoryDialog_cl, 0, 3>;

public:
    static constexpr const char* kClassName = "InventoryDialog_cl";
    static constexpr int kBagTypes[3] = {2, 4, 13};
    static constexpr int kBagCapacity = 512;
    static constexpr bool kGrowOnly = true;
    static constexpr const char* kSlotLogPrefix = "";
    static std::span<const UICallbackEntry> CallbackTable();
    InventoryDialog_cl() { m_iSelectedTab = 2; }

    // Whether an occupied slot of bags 2, 4, 13 (in that order) holds an
    // item of classify kind 114 that CheckItemUsable(slot, false) accepts:
    // the quick menu's inventory alarm.
    bool HasUsableKind114Item();
    // Repairing with a repair tool rather than at an NPC.
    bool IsSelfRepair() const { return m_bSelfRepair; }
    void SetSelfRepair(bool self) { m_bSelfRepair = self; }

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
    // The endurance answer's entries for the bag items (by serial); no redraw
    // is asked for here.
    bool ApplyDurability(std::span<const ItemEnduranceChange> list) { return ApplyEnduranceEntries(list, false); }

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
    // The two further values of the own character's record, kept for the
    // window.
    void SetOwnValues(std::uint32_t first, std::uint32_t second) { m_dwOwnValues[0] = first, m_dwOwnValues[1] = second; }
    std::uint32_t GetOwnValue(int index) const { return index == 0 || index == 1 ? m_dwOwnValues[index] : 0; }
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
    std::uint32_t m_dwOwnValues[2] = {};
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
    // A league slot taken out: message 21052 asks, and its first button
    // sends the move from the league inventory (type 15) into the bag and
    // position it was dropped on, or without them (the menu's take-out) into
    // the first free slot of the item's bag.
    void TakeOutLeagueItem(const VUserInterfaceItem& source, std::uint32_t npcId, int bag = -1, int position = -1);

    // ===== upgrade window block =====
public:
    // Marks an occupied slot and its bag's tab new and draws the slot.
    void SetNewIcons(int bag, int position);
    // ===== end of upgrade window block =====

    // ===== skill window block =====
public:
    // The count of the items whose classify kind byte is `kind` over the
    // common and cash bags (2 and 13; 63 and 64 are the skill reset tickets).
    int GetItemCountByKind(int kind) const;
    // The place (bag type, slot) of the first item of that kind, searching
    // bag 2 before bag 13 with bag2First, else 13 before 2; false (nothing
    // written) when there is none.
    bool FindItemByKind(int kind, bool bag2First, STItemPos& where) const;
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
    // The slot at that place of the three bags; false when it is empty or
    // outside them.
    bool FindSlotRefAt(int type, int slot, SlotRef& out) const;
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
    // The row purchase's answer for an inventory bag: "SetSlotExpandOpen"
    // with the shown page's locked rows; the movie plays the opening and
    // reports "EndSlotExpandOpen".
    void SetSlotExpandOpen(int type);
    // The pad's buttons of the shown page ("Inventory" panel): the slots to
    // the bag's end and the expansion rows; nothing while the pad is not in
    // use. Always the window's own layout.
    bool BuildGamepadLayout() override;
    // The trade-password pop-up takes the pad focus while it shows.
    const char* GetPadSubFocusName() const override {
        return m_bPasswordPopupVisible ? "TradePasswordPopup" : nullptr;
    }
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
    wchar_t m_aMenuTexts[kMenuTexts][kMenuTextLength] = {};
    // ===== end of inventory window block =====

    // ===== mail block =====
public:
    // Whether money may be added without passing the money limit.
    static constexpr std::int64_t kMoneyLimit = 99999999999999LL;
    bool CanTakeMoney(std::int64_t money) const { return money <= 0 || m_i64Money + money <= kMoneyLimit; }
    // ===== end of mail block =====
    // ===== trade password block =====
public:
    // The guarded actions that wait for the trade password.
    enum ETradePasswordContext {
        eTradePassword_Discard = 0,
        eTradePassword_RequestTrade = 1,
        eTradePassword_AcceptTrade = 2,
        eTradePassword_ShopStart = 3,
        eTradePassword_Mail = 4,
        eTradePassword_MarketRegister = 5,
        eTradePassword_MarketPurchase = 6,
        eTradePassword_ServerAnswer = 7,
    };
    static constexpr int kNoPendingContext = -1;
    // Password states: 0 none chosen, 1 not entered since login, 2 entered
    // (or not needed), 3 blocked.
    static constexpr std::uint8_t kPasswordSettled = 2;
    // Popup modes: 0 choose, 1 repeat, 2 enter.
    static constexpr int kPopupChoose = 0;
    static constexpr int kPopupRepeat = 1;
    static constexpr int kPopupEnter = 2;
    using PasswordDigits = std::array<int, 4>;
    // The item whose discard (or market registration) waits, named by its
    // serial: the slot is found again when the action is carried out.
    struct PendingDiscard {
        std::uint8_t container = 0;
        std::uint16_t position = 0;
        std::int64_t serial = 0;
        std::int32_t count = 0;
    };

    // 2 while the server's switch 1 is off or ask is false, else the state.
    std::uint8_t GetTradePasswordState(bool ask) const;
    // The account's state, kept from the login's character list on (the
    // in-game windows do not exist yet then).
    static std::uint8_t GetStoredPasswordState() { return s_byPasswordState; }
    static void SetTradePasswordState(std::uint8_t state) { s_byPasswordState = state; }
    // Stores the context (7: keeps the stored one), opens the window and
    // goes by the state; true when the pending action ran during the call.
    // A context runs once: it is forgotten once carried out.
    bool CheckTradePassword(int context);
    // The four numbers of the popup's confirm, by popup mode. A number
    // outside 0 to 9 is refused and nothing is sent.
    void OnPasswordEntered(const PasswordDigits& digits);
    // The server's TRADE_PASSWORD answer: the state is stored; a refusal or
    // the blocked state goes to OnTradePasswordResult, else the pending
    // action is carried out (context 7).
    void OnTradePasswordAnswer(std::uint32_t result, std::uint8_t state);
    // The server refused the password or the account is blocked.
    void OnTradePasswordResult(std::uint32_t result);
    // TRADE_PASSWORD {operation, the kept digits as text}; the kept digits
    // are wiped once sent.
    bool SendTradePassword(std::uint8_t operation);
    static bool IsSameDigitPassword(const PasswordDigits& digits);
    void SetPasswordPopupVisible(bool visible);
    void SetPasswordPopupText();
    void SetPasswordPopupClear() { InvokeRoot("SetPasswordPopupClear"); }
    bool IsPasswordPopupVisible() const { return m_bPasswordPopupVisible; }
    int GetPasswordPopupMode() const { return m_iPasswordPopupMode; }
    int GetPendingContext() const { return m_iPendingContext; }
    // The trade request the password step waited for ended: the popup goes
    // and the accept is forgotten. True when an accept was waiting.
    bool DropPendingTradeAccept();
    const PasswordDigits& GetKeptDigits() const { return m_KeptDigits; }
    const PendingDiscard& GetPendingDiscard() const { return m_PendingDiscard; }
    void SetPendingDiscard(const PendingDiscard& pending) { m_PendingDiscard = pending; }

private:
    void _CarryOutPending();

    // Until the login's character list tells the state, nothing waits.
    static inline std::uint8_t s_byPasswordState = kPasswordSettled;
    int m_iPendingContext = kNoPendingContext;
    PendingDiscard m_PendingDiscard;
    int m_iPasswordPopupMode = kPopupEnter;
    PasswordDigits m_KeptDigits{};
    bool m_bPasswordPopupVisible = false;
    // ===== end of trade password block =====
    // ===== item use block =====
public:
    // A double click on a slot of the shown page: the partner windows first,
    // then the item's classify type. True when handled.
    bool OnDoubleClickIcon(int slot) override { return OnDoubleClick(slot); }
    bool OnDoubleClick(int slotInPage);
    // The classify-type dispatch of a slot (the double click's second stage).
    bool UseByClassify(VUserInterfaceItem& slot);
    // The use confirmation of an item that leads to a place (link kinds 11,
    // 12 and 23); nothing for other items.
    void ConfirmLinkedItemUse(VUserInterfaceItem& slot);
    // The information item flow: the popup (39) shows the item's picture and
    // text and the slot is disabled; nothing without a row or the popup.
    void ShowInformationItem(VUserInterfaceItem& slot);
    // The use request of a slot: container (the shown bag unless given),
    // position and serial.
    bool SendItemUse(const VUserInterfaceItem& slot, int container = -1);
    static STItemUseInfo MakeItemUse(const VUserInterfaceItem& slot, int container = -1);
    // A box whose first button uses the item: the slot is named by its
    // container, position and serial when the box opens, and found again by
    // its serial when the box is answered (nothing when it is gone).
    void ShowUseBox(int boxId, const VUserInterfaceItem& slot, bool ownContainer,
                    std::initializer_list<std::wstring> texts = {});
    // The move request of an equip action.
    bool RequestItemMove(const VUserInterfaceItem& slot, std::uint8_t targetContainer, int targetIndex);
    // The move request itself, then the shown tooltip's follow of the
    // source place.
    bool SendItemMove(const STItemMoveInfo& move);
    // The repair kit after its check: box 458 with the discounted cost.
    // The discount: RepairDiscount::Apply (never below 0).
    static int DiscountedRepairCost(int cost, float rate);
    bool UseRepairKit(const VUserInterfaceItem& slot);
    // The named flows shared by the double click and the menu's use entry.
    bool UsePointItem(VUserInterfaceItem& slot);
    bool UseRandomBox(VUserInterfaceItem& slot);
    // Places the social item in front of the player when its footprint
    // stands on free ground; the menu has tested the cool-down and the
    // arena matching already.
    bool UseSocialItem(const VUserInterfaceItem& slot, bool fromMenu);
    // Uses the entry recharge of a maze once its entries are used up; box
    // 18064 while some are left.
    bool UseEntryRecharge(const VUserInterfaceItem& slot);
    // Asks first when the same booster or one of its group runs.
    bool UseBooster(const VUserInterfaceItem& slot);
    // The gear index an equip action targets: 4 becomes 5 when 4 is filled
    // and 5 is empty; with both, 10 becomes 11 or 12 the same way.
    static int ResolveGearIndex(int gear, bool secondWeaponRule);
    // ===== end of item use block =====

    // ===== drag and drop block =====
public:
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnDivideIcon(VUserInterfaceItem* source, int targetSlot, int count) override;
    bool OnDeleteIcon(int slot, int isPosition) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    // The item's bag by its classify inventory type (0 -> 2, 2 -> 4, 13 ->
    // 13), -1 for another type.
    static int TargetBagOfItem(const VUserInterfaceItem& item);
    // The title and name of an item as the discard box shows it.
    static std::wstring DiscardName(const VUserInterfaceItem& item);
    // ===== end of drag and drop block =====

    // ===== context menu block =====
public:
    static constexpr int kMenuEntries = 34;
    // An entry's state: 0 absent, 1 shown disabled, 2 shown enabled.
    using MenuStates = std::array<std::uint8_t, kMenuEntries>;
    bool OnRClickIcon(int slot) override;
    bool OnRightMenuClick(int slot, int menuChoice) override;
    // The menu's entry states for a slot, each entry evaluated once.
    MenuStates ComputeMenuStates(const VUserInterfaceItem& slot);
    // ===== end of context menu block =====

    // ===== equipment window block =====
public:
    // May the slot's item be used now, may it be equipped, may it be
    // repackaged; a refusal with a text id shows a message box when `show`.
    bool CheckItemUsable(const VUserInterfaceItem& slot, bool show) const;
    bool CheckEquipRequirement(const VUserInterfaceItem& slot, bool show) const;
    bool CheckRepackage(const VUserInterfaceItem& slot, bool show) const;
    // ===== end of equipment window block =====
};
