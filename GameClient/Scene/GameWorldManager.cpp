#include "Scene/GameWorldManager.h"

#include "Engine/hkvMath.h"

bool GameWorldManager::SnapToGround(hkvVec3& position, float maxDistance) const {
    if (m_GroundHeight && *m_GroundHeight <= position.z && position.z - *m_GroundHeight <= maxDistance) {
        position.z = *m_GroundHeight;
        return true;
    }
    position.z = -10000.0f;
    return false;
}
