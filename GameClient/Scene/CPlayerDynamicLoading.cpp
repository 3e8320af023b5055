#include "Scene/CPlayerDynamicLoading.h"

#include <algorithm>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_ITEM.h"

namespace {
int g_iStepCount = 1;
}

void CPlayerDynamicLoading::SetStepCount(int steps) { g_iStepCount = std::max(1, steps); }
int CPlayerDynamicLoading::GetStepCount() { return g_iStepCount; }

CPlayerDynamicLoading::CPlayerDynamicLoading(std::uint32_t partKey, std::uint8_t option)
    : m_dwPartKey(partKey), m_byOption(option) {}

CPlayerDynamicLoading::~CPlayerDynamicLoading() = default;

bool CPlayerDynamicLoading::Start(IVResourceCreator* creator) {
    const bool hasRow = m_dwPartKey < kFirstItemKey ? CTableManager::FindCharacterParts(m_dwPartKey) != nullptr
                                                    : CTableManager::FindItem(m_dwPartKey) != nullptr;
    if (!hasRow) return false;
    m_pCreator = creator;
    m_iStepsDone = 0;
    return true;
}

bool CPlayerDynamicLoading::Update(float) {
    if (m_bDone) return true;
    if (++m_iStepsDone < g_iStepCount) return false;
    m_bDone = true;
    const IVTimer* timer = Vision::GetTimer();
    m_fCompletionTime = timer ? timer->GetTime() : 0.0f;
    return true;
}
