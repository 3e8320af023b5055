#include "Manager/CBattleArenaManager.h"

#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"

std::int32_t CBattleArenaManager::s_nSpecialMaze = 0;

void CBattleArenaManager::SetMatchingStep(int step) {
    m_iMatchingStep = step;
    if (step != kStepSpecialMazeStarted) return;
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        if (box->GetCurrentBoxId() == kMatchingWaitBox) box->RemoveMessageBox(kMatchingWaitBox);
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorModeLock(false);
}
