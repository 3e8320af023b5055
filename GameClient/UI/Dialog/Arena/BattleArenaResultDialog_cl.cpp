/*
 * Registers the battle operation's result window and binds the load call, the one callback in its
 * table.
 */
#include "UI/Dialog/Arena/BattleArenaResultDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(BattleArenaResultDialog_cl);

std::span<const UICallbackEntry> BattleArenaResultDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattleArenaResult", kValueName),
    };
    return kTable;
}
