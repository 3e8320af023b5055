#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(NetCafeBenefitDialog_cl);

std::span<const UICallbackEntry> NetCafeBenefitDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadNetCafeMenu"),
    };
    return kTable;
}

void NetCafeBenefitDialog_cl::ChangeTab(int tab) {
    m_iTab = tab;
    ++m_iTabChanges;
    InvokeRoot("ChangeTab", {static_cast<double>(tab)});
}

// ---- The reward page of the net-cafe missions ------------------------------------

void NetCafeBenefitDialog_cl::RefreshRewardPage() { InvokeRoot("RefreshRewardPage"); }
