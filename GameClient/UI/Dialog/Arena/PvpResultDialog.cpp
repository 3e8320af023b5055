/*
 * Forwards the PvP room's round and game results to the window's movie root, keeping no state of
 * its own.
 */
#include "UI/Dialog/Arena/PvpResultDialog.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(PvpResultDialog);

std::span<const UICallbackEntry> PvpResultDialog::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPvpResult", kValueName),
    };
    return kTable;
}

void PvpResultDialog::SetMovieVisible(bool visible) { InvokeRoot("SetVisible", {visible}); }

void PvpResultDialog::SetRoundStart() { InvokeRoot("SetRoundStart"); }

void PvpResultDialog::SetRoundResult(bool finalRound, int value) { InvokeRoot("SetRoundResult", {finalRound, value}); }

void PvpResultDialog::SetGameResult(bool finalRound, int outcome, std::uint32_t points, int value,
                                    std::uint32_t other, int extra) {
    // The unsigned values go out as doubles, which hold any 32-bit value exactly; as an int,
    // 3000000000 would turn negative.
    InvokeRoot("SetGameResult", {finalRound, outcome, static_cast<double>(points), value,
                                 static_cast<double>(other), extra});
}
