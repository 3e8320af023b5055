#include "UI/Dialog/Mission/FeralogueDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(FeralogueDialog_cl);

std::span<const UICallbackEntry> FeralogueDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadFeralogue"),
    };
    return kTable;
}

void FeralogueDialog_cl::RefreshList() {
    ++m_iRefreshes;
    InvokeRoot("RefreshList");
}

void FeralogueDialog_cl::ClearDialog() {
    ++m_iClears;
    InvokeRoot("ClearDialog");
}
