/*
 * Keeps a list of the entities handed to it and removes them from both that list and the game, by
 * pointer, by object key or all at once. Creation does not fill the list: a new entity is tracked
 * only after AppendEntity.
 */
#include "GamePlugin/VObjectManagerBase.h"

#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"

namespace {
VObjectManagerBase_cl* g_pInstance = nullptr;
}

void VObjectManagerBase_cl::SetInstance(VObjectManagerBase_cl* manager) { g_pInstance = manager; }
VObjectManagerBase_cl* VObjectManagerBase_cl::GetInstance() { return g_pInstance; }

VObjectManagerBase_cl::~VObjectManagerBase_cl() {
    // A manager that is no longer the instance leaves its successor in place.
    if (g_pInstance == this) g_pInstance = nullptr;
}

VisBaseEntity_cl* VObjectManagerBase_cl::CreateObject(const char* className, const hkvVec3& position) {
    return VisGame_cl::CreateEntity(className, position);
}

void VObjectManagerBase_cl::AppendEntity(std::uint32_t, VisBaseEntity_cl* entity) {
    // Null and already listed entities are ignored, so one removal is enough to untrack an entity.
    if (entity && !m_EntityOfAll.Contains(entity)) m_EntityOfAll.AppendEntry(entity);
}

void VObjectManagerBase_cl::RemoveEntity(VisBaseEntity_cl* entity) {
    if (!entity) return;
    // The entity leaves the list first, so the list never holds one already removed from the game.
    m_EntityOfAll.Remove(entity);
    VisGame_cl::RemoveEntity(entity);
}

void VObjectManagerBase_cl::RemoveEntity(const char* objectKey) {
    for (int i = 0; i < m_EntityOfAll.GetNumEntries(); ++i) {
        auto* entity = static_cast<VisBaseEntity_cl*>(m_EntityOfAll.GetEntry(i));
        if (entity->HasObjectKey(objectKey)) {
            RemoveEntity(entity);
            // Only the first match goes; returning also ends a loop whose indices have just
            // shifted.
            return;
        }
    }
}

void VObjectManagerBase_cl::RemoveAllEntity() {
    while (m_EntityOfAll.GetNumEntries() > 0) RemoveEntity(static_cast<VisBaseEntity_cl*>(m_EntityOfAll.GetEntry(0)));
}

bool VObjectManagerBase_cl::HasEntity(const VisBaseEntity_cl* entity) const { return m_EntityOfAll.Contains(entity); }
