#include "UI/Dialog/Items/BankDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(BankDialog_cl);

std::span<const UICallbackEntry> BankDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBank"),
    };
    return kTable;
}

void BankDialog_cl::PlayRepairAni(int type, int slot) {
    if (!FindSlot(type, slot)) return;
    const int page = slot / ItemStoreRouting::kSlotsPerPage;
    InvokeRoot("SetRepairAni", {static_cast<double>(slot - page * ItemStoreRouting::kSlotsPerPage)});
}

void BankDialog_cl::SetBankMoney(std::int64_t money) {
    m_i64BankMoney = money;
    InvokeRoot("SetBankMoney", {static_cast<double>(money)});
}
