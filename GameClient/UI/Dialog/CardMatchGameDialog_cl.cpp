/*
 * Registers the card-match window and binds its load call, the one callback in the table.
 */
#include "UI/Dialog/CardMatchGameDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(CardMatchGameDialog_cl);

std::span<const UICallbackEntry> CardMatchGameDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCardMatchGame"),
    };
    return kTable;
}
