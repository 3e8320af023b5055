/*
 * Registers the guild management window and empties the typed name in the member and in the movie
 * together.
 */
#include "UI/Dialog/LeagueManagerDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(LeagueManagerDialog_cl);

std::span<const UICallbackEntry> LeagueManagerDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLeagueManagement", kValueName),
    };
    return kTable;
}

void LeagueManagerDialog_cl::ClearInputText() {
    // The approval flag keeps its value.
    m_sTypedName.clear();
    InvokeRoot("ClearInputText");
}
