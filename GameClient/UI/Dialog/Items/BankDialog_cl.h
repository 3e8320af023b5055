#pragma once
// The bank window (in-game window 2): the six storage bags (5, 6, 14 and the
// second pages 16, 17, 18), one item record per slot, each with its opened
// rows and slot count, and the selected tab.
#include <cstdint>
#include <span>

#include "UI/Dialog/Items/ItemStoreWindow_cl.h"
#include "UI/ItemHandOff.h"

class BankDialog_cl : public ItemStoreWindow_cl<BankDialog_cl, 2, 6> {
public:
    static constexpr const char* kClassName = "BankDialog_cl";
    // An inventory item handed over (target -1: the window picks the slot),
    // recorded in the script journal until the window takes items itself.
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override {
        return ItemHandOff::Record(kClassName, "OnMoveItemIcon", dragged, targetSlot);
    }
    static constexpr int kBagTypes[6] = {5, 6, 14, 16, 17, 18};
    static constexpr int kBagCapacity = 400;
    static constexpr bool kGrowOnly = false;
    static constexpr const char* kSlotLogPrefix = "Bank ";
    static std::span<const UICallbackEntry> CallbackTable();

    // "SetRepairAni" with the slot's place on its page, as the inventory.
    void PlayRepairAni(int type, int slot);

    // The bank's money ("SetBankMoney"), kept as the window shows it.
    void SetBankMoney(std::int64_t money);
    std::int64_t GetBankMoney() const { return m_i64BankMoney; }

private:
    std::int64_t m_i64BankMoney = 0;
};
