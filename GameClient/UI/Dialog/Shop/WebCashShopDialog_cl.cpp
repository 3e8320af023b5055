#include "UI/Dialog/Shop/WebCashShopDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(WebCashShopDialog_cl);

std::span<const UICallbackEntry> WebCashShopDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadWebCashShop"),
    };
    return kTable;
}

void WebCashShopDialog_cl::Open(void* openData) {
    QuillmarchDialogBase_cl::Open(openData);
    InvokeRoot("OpenWebPage", {m_strPageAddress.c_str()});
}
