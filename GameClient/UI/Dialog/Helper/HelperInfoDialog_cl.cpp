#include "UI/Dialog/Helper/HelperInfoDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(HelperInfoDialog_cl);

std::span<const UICallbackEntry> HelperInfoDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadHelper"),
    };
    return kTable;
}
