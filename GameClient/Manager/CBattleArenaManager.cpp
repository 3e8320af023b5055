#include "Manager/CBattleArenaManager.h"

#include "Network/Records/SmallCodecs.h"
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

void CBattleArenaManager::OnMatchingEnter() {
    m_iMatchingState = kStateMatching;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    panel->SetVisibleDialog(kAutoMatchingWindow, true);
    panel->SetVisibleDialog(kArenaWindow, false);
}

void CBattleArenaManager::OnMatchingState(const STTwoIdsAndByte& state) { m_iServerState = state.value; }

void CBattleArenaManager::OnMatchingComplete(const STMatchResult& result) {
    m_MatchedPlayers = result.members;
    m_usMatchedMaze = result.value16;
    m_iMatchingState = kStateMatched;
}

void CBattleArenaManager::OnTimeInfo(const STMatchStateInfo& info) {
    m_TimeWindows.clear();
    for (const STMatchTimeWindow& window : info.windows)
        if (window.startTime > 0 && window.endTime > 0) m_TimeWindows.push_back(window);
}
