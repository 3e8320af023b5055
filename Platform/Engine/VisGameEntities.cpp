// The entity list of the engine's game services.
#include <algorithm>
#include <vector>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"

namespace {

// Every entity the engine created and has not freed yet, removed ones
// included until the end of the frame; each holds the engine's reference.
// Plain pointers: the list is never destroyed, so nothing is released while
// the process exits.
std::vector<VisBaseEntity_cl*>& Entities() {
    static auto* entities = new std::vector<VisBaseEntity_cl*>();
    return *entities;
}

bool IsLive(const VisBaseEntity_cl* entity) { return entity && !entity->IsRemoved(); }

// Entities removed since the list was last freed of them: a frame that
// removed none walks no entity to free.
std::size_t g_uRemovedSinceFree = 0;

}  // namespace

VisBaseEntity_cl* VisGame_cl::CreateEntity(const char* className, const hkvVec3& position) {
    const VType* type = VTypeManager::FindType(className);
    if (!type || !type->IsDerivedFrom(V_RUNTIME_CLASS(VisBaseEntity_cl))) return nullptr;
    VTypedObject* object = type->CreateInstance();
    if (!object) return nullptr;
    auto* entity = static_cast<VisBaseEntity_cl*>(object);
    entity->AddRef();
    entity->SetPosition(position);
    Entities().push_back(entity);
    entity->InitFunction();
    return entity;
}

void VisGame_cl::RemoveEntity(VisBaseEntity_cl* entity) {
    if (!IsLive(entity)) return;
    entity->m_bRemoved = true;
    ++g_uRemovedSinceFree;
    entity->DeInitFunction();
}

void VisGame_cl::SendMsg(VisObject3D_cl* object, int id, std::intptr_t paramA, std::intptr_t paramB) {
    if (!object) return;
    if (object->IsOfType(V_RUNTIME_CLASS(VisBaseEntity_cl)) && static_cast<VisBaseEntity_cl*>(object)->IsRemoved())
        return;
    object->MessageFunction(id, paramA, paramB);
}

VisBaseEntity_cl* VisGame_cl::SearchEntity(const char* key) {
    for (VisBaseEntity_cl* e : Entities())
        if (IsLive(e) && e->HasObjectKey(key)) return e;
    return nullptr;
}

int VisGame_cl::GetEntityCount() {
    return static_cast<int>(std::count_if(Entities().begin(), Entities().end(), IsLive));
}

VisBaseEntity_cl* VisGame_cl::GetEntity(int index) {
    if (index < 0) return nullptr;
    for (VisBaseEntity_cl* e : Entities()) {
        if (!IsLive(e)) continue;
        if (index-- == 0) return e;
    }
    return nullptr;
}

void VisGame_cl::ForEachEntity(void (*fn)(VisBaseEntity_cl*, void*), void* context) {
    if (!fn) return;
    auto& list = Entities();
    // By index: fn may create entities (they join at the end and are visited).
    for (std::size_t i = 0; i < list.size(); ++i)
        if (IsLive(list[i])) fn(list[i], context);
}

void VisGame_cl::RunEntityPass(float timeDelta) {
    auto& list = Entities();
    // Indexes, not iterators: hooks may create entities (appended, and only
    // run from the next frame) but never shrink the list.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
        if (IsLive(list[i]) && list[i]->GetThinkFunctionStatus()) list[i]->PreThinkFunction();
    for (size_t i = 0; i < count; ++i) {
        VisBaseEntity_cl* e = list[i];
        if (IsLive(e) && e->GetMotionController()) e->GetMotionController()->StepController(*e, timeDelta);
    }
    for (size_t i = 0; i < count; ++i)
        if (IsLive(list[i]) && list[i]->GetThinkFunctionStatus()) list[i]->ThinkFunction();
    for (size_t i = 0; i < count; ++i) {
        VisBaseEntity_cl* e = list[i];
        if (!IsLive(e) || e->GetMotionController()) continue;
        if (!e->GetMotionDeltaWorldSpace().isZero()) e->IncPosition(e->GetMotionDeltaWorldSpace());
        e->ResetMotionDelta();
    }
}

namespace {
// The removed entities of the last pass, kept so that a pass makes no list.
std::vector<VisBaseEntity_cl*>& KeptRemovedList() {
    static std::vector<VisBaseEntity_cl*> kept = [] {
        std::vector<VisBaseEntity_cl*> room;
        room.reserve(256);
        return room;
    }();
    return kept;
}
}  // namespace

void VisGame_cl::FreeRemovedEntities() {
    // The kept list is made by the first call, removals or not: not inside a
    // later frame that first removes one.
    std::vector<VisBaseEntity_cl*>& kept = KeptRemovedList();
    if (g_uRemovedSinceFree == 0) return;
    // Counted afresh: a destructor below may remove others (freed next time).
    g_uRemovedSinceFree = 0;
    auto& list = Entities();
    // Taken out of the kept list: a release that frees removed entities
    // again finds an empty list of its own.
    std::vector<VisBaseEntity_cl*> removed;
    removed.swap(kept);
    std::erase_if(list, [&](VisBaseEntity_cl* e) {
        if (!e->IsRemoved()) return false;
        removed.push_back(e);
        return true;
    });
    // Released after the list is consistent: a destructor may reach the engine.
    for (VisBaseEntity_cl* e : removed) e->Release();
    removed.clear();
    if (removed.capacity() > KeptRemovedList().capacity()) removed.swap(KeptRemovedList());
}

void VisGame_cl::RemoveAllEntities() {
    // Removal may create or remove others; repeat until nothing is live.
    while (GetEntityCount() > 0) {
        const std::vector<VisBaseEntity_cl*> snapshot = Entities();
        for (VisBaseEntity_cl* e : snapshot) RemoveEntity(e);
    }
    FreeRemovedEntities();
}

void VisBaseEntity_cl::Remove() { VisGame_cl::RemoveEntity(this); }
