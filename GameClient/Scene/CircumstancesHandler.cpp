#include "Scene/CircumstancesHandler.h"

#include "GamePlugin/CDebugLog.h"
#include "System/GameSoundSystem.h"

void CircumstancesHandler::ChangeBossBGM() {
    if (m_strBossBGMName.size() <= 1) return;
    GameSoundSystem::GetInstance().ChangeBGM(m_strBossBGMName.c_str(), -1.0f);
    m_bBossMusic = true;
    CDebugLog::ShowLog(2, "BGM::ChangeBossBGM>> %s", m_strBossBGMName.c_str());
}
