/*
 * Each refresh raises its own counter and then makes one call on the movie value; only the
 * character summary reads the local player here.
 */
#include "UI/Dialog/StatusDialog_cl.h"

#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(StatusDialog_cl);

std::span<const UICallbackEntry> StatusDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadStatus"),
    };
    // The span points into the static table, so it stays valid after the return.
    return kTable;
}

void StatusDialog_cl::SetStatus() {
    ++m_iStatusRefreshes;
    InvokeMovieValue(kValueName, "SetStatus");
}

void StatusDialog_cl::SetSubStatus(int page) {
    ++m_iSubStatusRefreshes;
    InvokeMovieValue(kValueName, "SetSubStatus", {static_cast<double>(page)});
}

void StatusDialog_cl::SetMyCharacter() {
    // Counted before the player lookup, so the count rises even when there is no local player and
    // no call is made.
    ++m_iMyCharacterRefreshes;
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    const std::wstring name = me->GetNameW();
    InvokeMovieValue(kValueName, "SetMyCharacter",
                     {static_cast<double>(me->GetClass()), static_cast<double>(me->GetLevel()), name.c_str()});
}
