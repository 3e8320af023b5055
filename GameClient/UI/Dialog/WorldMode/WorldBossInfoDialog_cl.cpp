/*
 * Registers the world boss window with the in-game UI; its callback table holds one load call.
 */
#include "UI/Dialog/WorldMode/WorldBossInfoDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(WorldBossInfoDialog_cl);

std::span<const UICallbackEntry> WorldBossInfoDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadWorldBoss"),
    };
    return kTable;
}
