// The switch of a character-like object to akashic action data: the entry
// of the akashic data's slot 1 named by a number and an action.
#include <cstdio>

#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/AkashicRecordManager.h"

bool MoverExBase::ChangeToAkashicData(int number, const char* actionName) {
    char key[160];
    std::snprintf(key, sizeof(key), "%d:%s", number, actionName ? actionName : "");
    m_strAkashicDataKey = key;
    const AkashicRecordManager& records = AkashicRecordManager::GetInstance();
    m_bAkashicActions = records.GetActionData(kAkashicDataSlot, key) != nullptr;
    if (!m_bAkashicActions) CDebugLog::ShowLog(1, "ChangeToAkashicData>> No action data found. Key:%s", key);
    m_bAkashicParticles = records.GetParticleData(kAkashicDataSlot, key) != nullptr;
    if (!m_bAkashicParticles) CDebugLog::ShowLog(1, "ChangeToAkashicData>> No particle data found. Key:%s", key);
    return m_bAkashicActions && m_bAkashicParticles;
}
