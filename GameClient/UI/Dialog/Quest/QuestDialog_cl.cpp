#include "UI/Dialog/Quest/QuestDialog_cl.h"

#include "GamePlugin/CDebugLog.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(QuestDialog_cl);

void QuestDialog_cl::SelectTab(int tab) {
    m_iSelectedTab = tab;
    InvokeRoot("SelectTab", {tab});
}

void QuestDialog_cl::ResetContents(bool keepSelection) {
    CDebugLog::ShowLog(2, "QuestDialog_cl::ResetContents>> %d", keepSelection ? 1 : 0);
}
