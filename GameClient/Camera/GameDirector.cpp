#include "Camera/GameDirector.h"

#include "GamePlugin/CDebugLog.h"
#include "UI/Dialog/CinemaTalkDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"

void GameDirector::StagePlayerDeath() {
    ++m_iPlayerDeathStagings;
    CDebugLog::ShowLog(2, "GameDirector::StagePlayerDeath>> start");
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* talk = panel ? panel->GetDialogAs<CinemaTalkDialog_cl>(CinemaTalkDialog_cl::kWindowIndex) : nullptr)
        talk->PlayCommonTalk(CinemaTalkDialog_cl::kDeathTalkGroup);
}
