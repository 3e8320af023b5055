/*
 * Counts each stage result, remembers the latest one and passes it to the window's movie as a
 * number.
 */
#include "UI/Dialog/InfiniteTower/InfiniteTowerDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(InfiniteTowerDialog_cl);

std::span<const UICallbackEntry> InfiniteTowerDialog_cl::CallbackTable() { return {}; }

void InfiniteTowerDialog_cl::ShowStageResult(int cleared) {
    m_iCleared = cleared;
    ++m_iResultsShown;
    InvokeRoot("ShowStageResult", {static_cast<double>(cleared)});
}
