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
