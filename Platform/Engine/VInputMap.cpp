#include "Engine/VInputMap.h"

#include <algorithm>

VInputMap::VInputMap(int numTriggers, int numAlternatives)
    : m_iTriggers(std::max(0, numTriggers)),
      m_iAlternatives(std::max(0, numAlternatives)),
      m_mappings(static_cast<std::size_t>(m_iTriggers) * static_cast<std::size_t>(m_iAlternatives)) {}

VInputMap::Mapping* VInputMap::_At(int trigger, int alternative) {
    if (trigger < 0 || trigger >= m_iTriggers || alternative < 0 || alternative >= m_iAlternatives) return nullptr;
    return &m_mappings[static_cast<std::size_t>(trigger) * m_iAlternatives + alternative];
}

const VInputMap::Mapping* VInputMap::_At(int trigger, int alternative) const {
    return const_cast<VInputMap*>(this)->_At(trigger, alternative);
}

bool VInputMap::MapTrigger(int trigger, int alternative, int device, unsigned control) {
    Mapping* m = _At(trigger, alternative);
    if (!m) return false;
    *m = Mapping{true, device, control};
    return true;
}

unsigned VInputMap::GetMappedControl(int trigger, int alternative) const {
    const Mapping* m = _At(trigger, alternative);
    return m && m->mapped ? m->control : 0;
}

bool VInputMap::IsMapped(int trigger, int alternative) const {
    const Mapping* m = _At(trigger, alternative);
    return m && m->mapped;
}

void VInputMap::Clear(int trigger, int alternative) {
    for (int t = 0; t < m_iTriggers; ++t) {
        if (trigger != -1 && t != trigger) continue;
        for (int a = 0; a < m_iAlternatives; ++a) {
            if (alternative != -1 && a != alternative) continue;
            Mapping& m = *_At(t, a);
            if (m.mapped) ++m_iCleared;
            m = Mapping{};
        }
    }
}
