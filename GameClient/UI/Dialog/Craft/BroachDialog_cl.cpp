#include "UI/Dialog/Craft/BroachDialog_cl.h"

#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(BroachDialog_cl);

std::span<const UICallbackEntry> BroachDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadBrooch")};
    return kTable;
}

void BroachDialog_cl::SetExtractionPopupVisible(bool visible) {
    m_bExtractionPopup = visible;
    InvokeRoot("SetExtractionPopupVisible", {visible});
}

void BroachDialog_cl::Refresh() {
    ++m_iRefreshes;
    InvokeRoot("Refresh");
}

// ===== option value block =====
std::wstring BroachDialog_cl::FormatOptionValue(std::int32_t value, bool percent) {
    std::wstring text = std::to_wstring(value);
    if (percent) text += L'%';
    return value > 0 ? text : L"<font color='#FF0000'>" + text + L"</font>";
}
// ===== end of option value block =====
