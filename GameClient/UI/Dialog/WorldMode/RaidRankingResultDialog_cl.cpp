/*
 * Registers the raid ranking window with the in-game UI and gives its callback table, a single
 * load call.
 */
#include "UI/Dialog/WorldMode/RaidRankingResultDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(RaidRankingResultDialog_cl);

std::span<const UICallbackEntry> RaidRankingResultDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadDistrict6Ranking"),
    };
    return kTable;
}
