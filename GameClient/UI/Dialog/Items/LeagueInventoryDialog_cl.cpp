#include "UI/Dialog/Items/LeagueInventoryDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(LeagueInventoryDialog_cl);

std::span<const UICallbackEntry> LeagueInventoryDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLeagueInven"),
    };
    return kTable;
}
