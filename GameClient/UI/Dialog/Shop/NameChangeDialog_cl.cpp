#include "UI/Dialog/Shop/NameChangeDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(NameChangeDialog_cl);

std::span<const UICallbackEntry> NameChangeDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCashNameChange"),
    };
    return kTable;
}
