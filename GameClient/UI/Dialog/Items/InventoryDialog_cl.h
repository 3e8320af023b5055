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
    static constexpr int kBagCapacity = 400;
    static constexpr bool kGrowOnly = true;
    static constexpr const char* kSlotLogPrefix = "";
    static std::span<const UICallbackEntry> CallbackTable();

    bool HasAlarmItem() const { return m_bAlarmItem; }
    // Repairing with a repair tool rather than at an NPC.
    bool IsSelfRepair() const { return m_bSelfRepair; }
    void SetSelfRepair(bool self) { m_bSelfRepair = self; }
    void SetAlarmItem(bool has) { m_bAlarmItem = has; }

    using Base::ClearSlot;
    // Empties the slot; with refreshQuickSlots the item quick slots are
    // redrawn as well.
    bool ClearSlot(int type, int slot, bool refreshQuickSlots);
    // A newly created record: the slot and its bag tab are marked new (a new
    // item in bag 2 or 4 also marks helper entry 18 or 19 done); with
    // selectTab the bag's tab is shown. A slot beyond the bag is logged and
    // changes nothing.
    bool AddSlotItem(int type, int slot, const STItemInfo& item, bool selectTab);
    bool IsNewSlot(int type, int slot) const;
    // Replaces the slot's record from an update entry.
    bool UpdateSlotItem(const STItemSlotInfo& entry);
    // "SetRepairAni" with the slot's place on its page (slot - page * 48).
    void PlayRepairAni(int type, int slot);
    bool ApplyEndurance(std::span<const ItemEnduranceChange> list) { return ApplyEnduranceEntries(list); }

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
    // The count of an item id over the three bags, and the serial of the
    // first slot holding it (0: none).
    int GetItemCount(std::uint32_t itemId) const;
    std::int64_t FindItemSerial(std::uint32_t itemId) const;

    // Every bag item of the cool-down group shows the cool-down
    // ("StartItemCoolTime" with the group, the total and the remaining time,
    // milliseconds).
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
    // Every item of the cool-down group in the common and cash bags shows the
    // group's cool-down of the item's row ("StartItemCoolTimeOfItem" with the
    // group and the seconds), the item quick slots holding an item of the
    // group start the row's cool-down, and the manager holds it. Nothing
    // without a row whose group and time are both set.
    void StartItemCoolTimeOfItem(std::uint16_t group, std::uint32_t itemId);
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
    // ===== equipment window block =====
public:
    // May the slot's item be used now, may it be equipped, may it be
    // repackaged; a refusal with a text id shows a message box when `show`.
    bool CheckItemUsable(const VUserInterfaceItem& slot, bool show) const;
    bool CheckEquipRequirement(const VUserInterfaceItem& slot, bool show) const;
    bool CheckRepackage(const VUserInterfaceItem& slot, bool show) const;
    // ===== end of equipment window block =====
};
