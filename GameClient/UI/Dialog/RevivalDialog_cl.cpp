/*
 * Registers the revival window with the UI system and supplies its single load callback.
 */
#include "UI/Dialog/RevivalDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(RevivalDialog_cl);

std::span<const UICallbackEntry> RevivalDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRevival"),
    };
    return kTable;
}
