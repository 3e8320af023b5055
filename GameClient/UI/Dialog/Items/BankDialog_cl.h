#pragma once
// The bank window (in-game window 2): the six storage bags (5, 6, 14 and the
// second pages 16, 17, 18), one item record per slot, each with its opened
// rows and slot count, and the selected tab.
#include <cstdint>
#include <span>

#include "UI/Dialog/Items/ItemStoreWindow_cl.h"

class BankDialog_cl : public ItemStoreWindow_cl<BankDialog_cl, 2, 6> {
public:
    static constexpr const char* kClassName = "BankDialog_cl";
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
