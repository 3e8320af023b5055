#include "UI/Dialog/ForceDialog_cl.h"

#include "GamePlugin/CDebugLog.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ForceDialog_cl);

std::span<const UICallbackEntry> ForceDialog_cl::CallbackTable() { return {}; }

bool ForceDialog_cl::OnContextMenuClick(int choice) {
    constexpr int kLastChoice = 9;
    if (choice < 0 || choice > kLastChoice) {
        CDebugLog::ShowLog(2, "ForceDialog_cl::OnContextMenuClick invalid value(%d)", choice);
        return false;
    }
    m_iLastChoice = choice;
    ++m_iChoices;
    return true;
}
