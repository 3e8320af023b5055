/*
 * Records which objects went away and keeps the buff icon list of the one shown object.
 * SetShownObject decides whose icons are held; the icon methods then ignore calls whose id and
 * display index do not match it. An icon must be added before its time or ticks can be set.
 */
#include "UI/TargetUI_cl.h"

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(TargetUI_cl);

void TargetUI_cl::OnTargetRemoved(std::uint32_t id) {
    m_Removed[id] = EngineClock::Now();
}

float TargetUI_cl::GetRemovalTime(std::uint32_t id) const {
    const auto it = m_Removed.find(id);
    return it == m_Removed.end() ? 0.0f : it->second;
}

void TargetUI_cl::SetShownObject(std::uint32_t id) {
    // Compared before the id is stored, so showing the same object again keeps its icons.
    if (id != m_dwShown) m_BuffIcons.clear();
    m_dwShown = id;
}

TargetUI_cl::BuffIcon* TargetUI_cl::_Icon(std::uint32_t id, std::uint16_t buffId, int displayIndex) {
    // An object not shown has index -1, so without the sign test a caller passing -1 would match
    // it.
    if (displayIndex < 0 || displayIndex != GetDisplayIndex(id)) return nullptr;
    for (BuffIcon& icon : m_BuffIcons)
        if (icon.buffId == buffId) return &icon;
    return nullptr;
}

void TargetUI_cl::AddBuffIcon(std::uint32_t id, std::uint16_t buffId, int displayIndex) {
    if (displayIndex < 0 || displayIndex != GetDisplayIndex(id)) return;
    if (!_Icon(id, buffId, displayIndex)) m_BuffIcons.push_back({buffId, 1, 0.0f, 0});
}

void TargetUI_cl::SetBuffIconTime(std::uint32_t id, std::uint16_t buffId, int stack, float seconds,
                                  int displayIndex) {
    if (BuffIcon* icon = _Icon(id, buffId, displayIndex)) icon->stack = stack, icon->seconds = seconds;
}

void TargetUI_cl::SetBuffIconTicks(std::uint32_t id, std::uint16_t buffId, int ticks, int displayIndex) {
    if (BuffIcon* icon = _Icon(id, buffId, displayIndex)) icon->ticks = ticks;
}

void TargetUI_cl::RemoveBuffIcon(std::uint32_t id, std::uint16_t buffId, int displayIndex) {
    if (displayIndex < 0 || displayIndex != GetDisplayIndex(id)) return;
    for (auto it = m_BuffIcons.begin(); it != m_BuffIcons.end(); ++it) {
        if (it->buffId == buffId) {
            // The erase invalidates the iterator, hence the immediate return; AddBuffIcon keeps
            // buff ids unique.
            m_BuffIcons.erase(it);
            return;
        }
    }
}
