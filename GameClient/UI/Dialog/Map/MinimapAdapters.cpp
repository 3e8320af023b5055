/*
 * Answers where a minimap entity is and how far its icon is turned. Both adapters return the
 * stored point while pinned and otherwise look up their source by id on each call, so they hold no
 * pointer to a game object that could disappear.
 */
#include "UI/Dialog/Map/MinimapAdapters.h"

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CMover.h"
#include "Manager/COptionManager.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/VEventObject.h"
#include "UI/Dialog/Map/CMapDataManager.h"

namespace MinimapAdapters {

namespace {
// A negative mode stands for the entity's own default mode.
int ModeOf(const VUserInterfaceMapEntity& entity, int mode) { return mode < 0 ? entity.m_iDefaultMode : mode; }

// The edge direction of a pinned entity on the minimap as it turns.
float EdgeRotation(const VUserInterfaceMapEntity& entity) {
    // On a map that does not turn, the direction angle is enough. On a turning one, a look yaw of
    // 90 and a direction of 30 give 90 + 180 + 30 = 300. Without a camera the yaw counts as 0.
    if (COptionManager::GetInstance().m_Game.miniMapRotation != 1) return entity.GetDirectionAngle();
    float lookYaw = 0.0f;
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) {
        hkvVec3 look;
        camera->GetLookDirection(look);
        lookYaw = CMover::GetYawFromVector(look.x, look.y);
    }
    return lookYaw + 180.0f + entity.GetDirectionAngle();
}
}  // namespace

float HUDFlagAdapter::GetMapRotation() {
    return m_iDefaultMode == kModeFixedPosition ? EdgeRotation(*this) : 0.0f;
}

float HUDEntityAdapter::GetMapRotation() {
    if (m_iDefaultMode == kModeFixedPosition) return EdgeRotation(*this);
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(static_cast<std::uint32_t>(m_iSourceId)) : nullptr;
    return mover ? mover->GetOrientation().x : 0.0f;
}

hkvVec2 HUDFlagAdapter::GetMapPosition(float scale, int mode) {
    if (ModeOf(*this, mode) == kModeFixedPosition) return {m_vPosition.x, m_vPosition.y};
    // The order is event box, then mover with the same id, then the stored box position, so a flag
    // keeps its place after its box is gone.
    if (VEventObject* box = GetSourceEventBox()) return CMapDataManager::GetInstance().WorldToMap(box->GetPos(), scale, 1);
    if (CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(static_cast<std::uint32_t>(m_iSourceId)) : nullptr)
        return CMapDataManager::GetInstance().WorldToMap(mover->GetPosition(), scale, 1);
    if (m_uSourceKind == kSourceEventBox) return CMapDataManager::GetInstance().WorldToMap(m_vBoxPosition, scale, 1);
    return {0.0f, 0.0f};
}

hkvVec2 HUDEntityAdapter::GetMapPosition(float scale, int mode) {
    if (ModeOf(*this, mode) == kModeFixedPosition) return {m_vPosition.x, m_vPosition.y};
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(static_cast<std::uint32_t>(m_iSourceId)) : nullptr;
    // A missing mover gives the map origin, which is no real place; callers must check for the
    // mover first.
    if (!mover) return {0.0f, 0.0f};
    return CMapDataManager::GetInstance().WorldToMap(mover->GetPosition(), scale, 1);
}

}  // namespace MinimapAdapters
