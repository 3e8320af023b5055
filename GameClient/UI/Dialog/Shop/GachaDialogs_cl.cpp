#include "UI/Dialog/Shop/GachaDialogs_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(GachaUseDialog_cl);
QM_REGISTER_INGAME_UI(GachaResultDialog_cl);

std::span<const UICallbackEntry> GachaUseDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadGachaPopup"),
    };
    return kTable;
}

std::span<const UICallbackEntry> GachaResultDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadGachaResult"),
    };
    return kTable;
}

bool GachaResultDialog_cl::GetCurrentResult() {
    if (m_iCurrent >= m_Results.size()) return false;
    const STTwoU32& result = m_Results[m_iCurrent];
    InvokeRoot("ShowResult", {static_cast<double>(result.first), static_cast<double>(result.second)});
    return true;
}

void GachaResultDialog_cl::Open(void* openData) {
    QuillmarchDialogBase_cl::Open(openData);
    m_iCurrent = 0;
    (void)GetCurrentResult();
}
