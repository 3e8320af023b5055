#include "UI/Dialog/Craft/DisAssembleRewardDlg_cl.h"

#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(DisAssembleRewardDlg_cl);

std::span<const UICallbackEntry> DisAssembleRewardDlg_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadDivision")};
    return kTable;
}

void DisAssembleRewardDlg_cl::SetResult(const std::vector<STDisassembleEntry>& entries) {
    m_Entries = entries;
    InvokeRoot("SetResult", {static_cast<double>(entries.size())});
}
