/*
 * Asks the movie to redraw and counts the requests; the count rises before the call, whatever
 * comes of it.
 */
#include "UI/Dialog/Costume/EqualizerDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(EqualizerDialog_cl);

std::span<const UICallbackEntry> EqualizerDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadEqualizer"),
    };
    return kTable;
}

void EqualizerDialog_cl::Refresh() {
    ++m_iRefreshes;
    InvokeRoot("Refresh");
}
