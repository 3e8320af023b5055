#include "UI/Dialog/PartyAutoSearchDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(PartyAutoSearchDialog_cl);

std::span<const UICallbackEntry> PartyAutoSearchDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPartyautomatching", kValueName),
    };
    return kTable;
}

void PartyAutoSearchDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    m_bReopenPending = false;
}
