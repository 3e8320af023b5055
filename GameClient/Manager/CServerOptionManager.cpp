#include "Manager/CServerOptionManager.h"

void CServerOptionManager::Init() {
    m_Options.clear();
    for (int i = 0; i < kOptionCount; ++i) m_Options[i] = 1;
}

void CServerOptionManager::Release() {
    m_Options.clear();
    m_Listeners.clear();
    m_bLoaded = false;
}

std::uint8_t CServerOptionManager::GetOption(int option) const {
    const auto it = m_Options.find(option);
    return it == m_Options.end() ? 0 : it->second;
}

void CServerOptionManager::SetOptions(std::span<const std::uint8_t> flags) {
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const int option = static_cast<int>(i);
        const auto [it, added] = m_Options.try_emplace(option, flags[i]);
        const bool changed = !added && it->second != flags[i];
        it->second = flags[i];
        if (added || changed) React(option, flags[i]);
    }
    m_bLoaded = true;
}

void CServerOptionManager::AddOptionListener(int option, int dialogIndex) {
    const auto [first, last] = m_Listeners.equal_range(option);
    for (auto it = first; it != last; ++it) {
        if (it->second == dialogIndex) return;
    }
    m_Listeners.emplace(option, dialogIndex);
}

void CServerOptionManager::React(int option, int value) const {
    if (!m_pReaction) return;
    const auto [first, last] = m_Listeners.equal_range(option);
    for (auto it = first; it != last; ++it) m_pReaction(it->second, option, value);
}
