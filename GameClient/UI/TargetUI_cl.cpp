#include "UI/TargetUI_cl.h"

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(TargetUI_cl);

void TargetUI_cl::OnTargetRemoved(std::uint32_t id) {
    IVTimer* timer = Vision::GetTimer();
    m_Removed[id] = timer ? timer->GetTime() : 0.0f;
}

float TargetUI_cl::GetRemovalTime(std::uint32_t id) const {
    const auto it = m_Removed.find(id);
    return it == m_Removed.end() ? 0.0f : it->second;
}
