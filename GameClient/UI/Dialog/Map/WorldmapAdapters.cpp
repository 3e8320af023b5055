/*
 * Works out where a world-map icon stands and how it is turned by looking its source up again on
 * each call, so a moving source is followed and one that cannot be found gives zeros.
 */
#include "UI/Dialog/Map/WorldmapAdapters.h"

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "UI/Dialog/Map/CMapDataManager.h"

namespace WorldmapAdapters {

namespace {
constexpr int kWorldMapArea = 0;

CMoverEx* WorldMapMover(int id) {
    return g_pObjectMng ? g_pObjectMng->GetMoverObject(static_cast<std::uint32_t>(id)) : nullptr;
}
}  // namespace

hkvVec2 HUDEntityAdapter::GetMapPosition(float scale, int mode) {
    (void)mode;
    CMoverEx* mover = WorldMapMover(m_iSourceId);
    // A mover that is not found lands on the map's origin; the caller gets no other sign of it.
    if (!mover) return {0.0f, 0.0f};
    return CMapDataManager::GetInstance().WorldToMap(mover->GetPosition(), scale, kWorldMapArea);
}

float HUDEntityAdapter::GetMapRotation() {
    CMoverEx* mover = WorldMapMover(m_iSourceId);
    return mover ? mover->GetOrientation().x : 0.0f;
}

hkvVec2 HUDFlagAdapter::GetMapPosition(float scale, int mode) {
    (void)mode;
    const CMapDataManager& data = CMapDataManager::GetInstance();
    // An event box uses its stored position, so it needs no source object.
    if (m_uSourceKind == kSourceEventBox) return data.WorldToMap(m_vBoxPosition, scale, kWorldMapArea);
    if (CGameObject* source = GetSourceObject())
        if (auto* mover = dynamic_cast<CMoverEx*>(source)) return data.WorldToMap(mover->GetPosition(), scale, kWorldMapArea);
    return {0.0f, 0.0f};
}

}  // namespace WorldmapAdapters
