#include "UI/Dialog/Shop/ExchangeDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ExchangeDialog_cl);

std::span<const UICallbackEntry> ExchangeDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadExchange"),
    };
    return kTable;
}

void ExchangeDialog_cl::SetMoney(std::int64_t money) {
    m_i64Money = money;
    InvokeRoot("SetMoney", {money});
}
