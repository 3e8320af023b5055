/*
 * Ties a map entity to its mover or event box through a source id, and holds entities in lists
 * that search by that id. The constructor captures the source kind and a position; later lookups
 * go through the id again instead of a stored pointer. Entity and icon point at each other, so
 * deleting an entity first detaches its icon.
 */
#include "UI/Dialog/Map/VUserInterfaceMapEntity.h"

#include <algorithm>
#include <cmath>

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "UI/Dialog/Map/VUserInterfaceMapIcon.h"

namespace {

CMoverEx* FindSourceMover(int id) {
    return g_pObjectMng ? g_pObjectMng->GetMoverObject(static_cast<std::uint32_t>(id)) : nullptr;
}

VEventObject* FindSourceBox(int id) { return VGamePlugInSceneManager::GetInstance().SearchEventBoxID(id); }

}  // namespace

VUserInterfaceMapEntity::VUserInterfaceMapEntity(int sourceId) : m_iSourceId(sourceId) { CaptureSource(); }

VUserInterfaceMapEntity::~VUserInterfaceMapEntity() {
    if (m_pIcon) m_pIcon->UnbindEntity();
}

// A mover wins when both lookups would match. The position is a copy from the time of the call;
// when neither matches, the kind becomes none and the stored positions stay as they were.
void VUserInterfaceMapEntity::CaptureSource() {
    m_uSourceKind = kSourceNone;
    if (CMoverEx* mover = FindSourceMover(m_iSourceId)) {
        m_uSourceKind = kSourceMover;
        m_vPosition = mover->GetPosition();
        return;
    }
    if (VEventObject* box = FindSourceBox(m_iSourceId)) {
        m_uSourceKind = kSourceEventBox;
        m_vBoxPosition = box->GetPos();
    }
}

CGameObject* VUserInterfaceMapEntity::GetSourceObject() const {
    if (m_uSourceKind == kSourceEventBox) return nullptr;
    return FindSourceMover(m_iSourceId);
}

VEventObject* VUserInterfaceMapEntity::GetSourceEventBox() const {
    if (m_uSourceKind == kSourceMover) return nullptr;
    // With no captured kind, a mover now found under this id takes priority over a box, the same
    // order as in CaptureSource.
    if (m_uSourceKind == kSourceNone && FindSourceMover(m_iSourceId)) return nullptr;
    return FindSourceBox(m_iSourceId);
}

float VUserInterfaceMapEntity::GetDirectionAngle() const {
    hkvVec3 d = m_vPosition - m_vOrigin;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= 0.0f) return 0.0f;  // no direction between one point and itself
    const float cosine = std::clamp(d.y / length, -1.0f, 1.0f);
    float angle = std::acos(cosine) * 57.295776f;
    // acos gives only 0 to 180, so x supplies the sign: an offset of (3, 4, 0) has cosine 0.8 and
    // yields about -36.9, while (-3, 4, 0) yields +36.9.
    if (m_vPosition.x >= m_vOrigin.x) angle = -angle;
    return angle;
}

void VUserInterfaceMapEntity::SetLabel(const std::wstring& label) {
    m_strLabel = label;
    if (m_pIcon) m_pIcon->m_bDirty = true;
}

// ---- MapEntityList

VUserInterfaceMapEntity* MapEntityList::FindById(int id) const {
    for (VUserInterfaceMapEntity* entity : m_Entities)
        if (entity->m_iSourceId == id) return entity;
    return nullptr;
}

bool MapEntityList::RemoveById(int id) {
    VUserInterfaceMapEntity* entity = TakeById(id);
    delete entity;
    return entity != nullptr;
}

bool MapEntityList::RemoveByObject(const CGameObject* object) {
    return object && RemoveById(static_cast<int>(object->GetID()));
}

// Ownership passes to the caller, which must delete the entity or add it to a list again.
VUserInterfaceMapEntity* MapEntityList::TakeById(int id) {
    const auto it = std::find_if(m_Entities.begin(), m_Entities.end(),
                                 [id](const VUserInterfaceMapEntity* e) { return e->m_iSourceId == id; });
    if (it == m_Entities.end()) return nullptr;
    VUserInterfaceMapEntity* entity = *it;
    m_Entities.erase(it);
    return entity;
}

void MapEntityList::DeleteAll() {
    // The swap empties the list before any destructor runs, so no half-deleted entity can be
    // reached through it.
    std::vector<VUserInterfaceMapEntity*> entities;
    entities.swap(m_Entities);
    for (VUserInterfaceMapEntity* entity : entities) delete entity;
}
