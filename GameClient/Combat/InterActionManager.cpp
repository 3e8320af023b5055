#include "Combat/InterActionManager.h"

#include <algorithm>
#include <cmath>

void InterActionManager::AddInteractiveObject(VTypedObject* object, const hkvVec3& center, float radius) {
    if (object) m_Objects.push_back({object, center, radius});
}

void InterActionManager::RemoveInteractiveObject(VTypedObject* object) {
    std::erase_if(m_Objects, [&](const Entry& e) { return e.object == object; });
}

VTypedObject* InterActionManager::TraceObject(const hkvVec3& start, const hkvVec3& end, float& distance) const {
    distance = -1.0f;
    VTypedObject* hit = nullptr;
    const hkvVec3 d = end - start;
    const float length = d.getLength();
    if (!(length > 0.0f)) return nullptr;
    const hkvVec3 dir = d / length;
    for (const Entry& e : m_Objects) {
        // The line's nearest point to the sphere's centre.
        const hkvVec3 toCenter = e.center - start;
        const float along = std::clamp(toCenter.dot(dir), 0.0f, length);
        const hkvVec3 nearest = start + dir * along;
        if ((e.center - nearest).getLength() > e.radius) continue;
        if (!hit || along < distance) {
            hit = e.object;
            distance = along;
        }
    }
    return hit;
}
