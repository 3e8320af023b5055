// The entity list of the engine's game services.
#include <algorithm>
#include <vector>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"

namespace {

// One entry of the engine's entity list: the entity and what the entity pass
// reads of it, kept here by the entity's setters (see VisBaseEntity_cl) so
// that the pass walks a compact list and reaches into an entity only to run
// its hooks, its controller or its motion delta.
struct EntitySlot {
    VisBaseEntity_cl* entity;
    IVisMotionController* controller;
    bool live;      // not removed
    bool think;     // its PreThinkFunction and ThinkFunction run
    bool deltaSet;  // a motion delta was set since the pass last reset it
};

// Every entity the engine created and has not freed yet, removed ones
// included until the end of the frame; each holds the engine's reference.
// Never destroyed, so nothing is released while the process exits.
std::vector<EntitySlot>& Entities() {
    static auto* entities = new std::vector<EntitySlot>();
    return *entities;
}

// Asks for the lines of an entity the entity pass reaches first: the one its
// hooks are called through and the one of its pass state (the motion delta
// sits on it).
void PrefetchEntity(const VisBaseEntity_cl* entity) {
    __builtin_prefetch(entity);
    __builtin_prefetch(&entity->GetMotionDeltaWorldSpace());
}

// Entities removed since the list was last freed of them: a frame that
// removed none walks no entity to free.
std::size_t g_uRemovedSinceFree = 0;

}  // namespace

void VisBaseEntity_cl::WritePassSlot() {
    EntitySlot& slot = Entities()[m_uPassSlot];
    slot.controller = m_pMotionController;
    slot.live = !m_bRemoved;
    slot.think = m_bThinkFunction;
}

void VisBaseEntity_cl::WritePassDelta() { Entities()[m_uPassSlot].deltaSet = true; }

VisBaseEntity_cl* VisGame_cl::CreateEntity(const char* className, const hkvVec3& position) {
    const VType* type = VTypeManager::FindType(className);
    if (!type || !type->IsDerivedFrom(V_RUNTIME_CLASS(VisBaseEntity_cl))) return nullptr;
    VTypedObject* object = type->CreateInstance();
    if (!object) return nullptr;
    auto* entity = static_cast<VisBaseEntity_cl*>(object);
    entity->AddRef();
    entity->SetPosition(position);
    auto& list = Entities();
    entity->m_uPassSlot = static_cast<std::uint32_t>(list.size());
    // A delta its constructor set is applied by the next pass, as before.
    list.push_back({entity, nullptr, true, true, true});
    entity->WritePassSlot();
    entity->InitFunction();
    return entity;
}

void VisGame_cl::RemoveEntity(VisBaseEntity_cl* entity) {
    if (!entity || entity->IsRemoved()) return;
    entity->m_bRemoved = true;
    entity->SyncPassSlot();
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
    for (const EntitySlot& slot : Entities())
        if (slot.live && slot.entity->HasObjectKey(key)) return slot.entity;
    return nullptr;
}

int VisGame_cl::GetEntityCount() {
    return static_cast<int>(
        std::count_if(Entities().begin(), Entities().end(), [](const EntitySlot& slot) { return slot.live; }));
}

VisBaseEntity_cl* VisGame_cl::GetEntity(int index) {
    if (index < 0) return nullptr;
    for (const EntitySlot& slot : Entities()) {
        if (!slot.live) continue;
        if (index-- == 0) return slot.entity;
    }
    return nullptr;
}

void VisGame_cl::ForEachEntity(void (*fn)(VisBaseEntity_cl*, void*), void* context) {
    if (!fn) return;
    auto& list = Entities();
    // By index: fn may create entities (they join at the end and are visited).
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].live) fn(list[i].entity, context);
}

void VisGame_cl::RunEntityPass(float timeDelta) {
    auto& list = Entities();
    // Indexes, not iterators or references: hooks may create entities
    // (appended, and only run from the next frame) but never shrink the list.
    // While an entity's hook or controller runs, the next entity's first
    // line (what its hook is called through) and the line of its pass state
    // are fetched.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 < count) PrefetchEntity(list[i + 1].entity);
        if (list[i].live && list[i].think) list[i].entity->PreThinkFunction();
    }
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 < count && list[i + 1].controller) {
            __builtin_prefetch(list[i + 1].controller);
            PrefetchEntity(list[i + 1].entity);
        }
        if (list[i].live && list[i].controller) list[i].controller->StepController(*list[i].entity, timeDelta);
    }
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 < count) PrefetchEntity(list[i + 1].entity);
        if (list[i].live && list[i].think) list[i].entity->ThinkFunction();
    }
    // The motion deltas of entities without a controller: one whose deltas
    // were not set since they were last reset has nothing to apply or reset.
    for (size_t i = 0; i < count; ++i) {
        if (!list[i].deltaSet || !list[i].live || list[i].controller) continue;
        VisBaseEntity_cl* e = list[i].entity;
        list[i].deltaSet = false;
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
    // Compacted in order; an entity that moves learns its new place.
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntitySlot slot = list[i];
        if (!slot.live) {
            slot.entity->m_uPassSlot = VisBaseEntity_cl::kNoPassSlot;
            removed.push_back(slot.entity);
            continue;
        }
        if (keptCount != i) {
            slot.entity->m_uPassSlot = static_cast<std::uint32_t>(keptCount);
            list[keptCount] = slot;
        }
        ++keptCount;
    }
    list.resize(keptCount);
    // Released after the list is consistent: a destructor may reach the engine.
    for (VisBaseEntity_cl* e : removed) e->Release();
    removed.clear();
    if (removed.capacity() > KeptRemovedList().capacity()) removed.swap(KeptRemovedList());
}

void VisGame_cl::RemoveAllEntities() {
    // Removal may create or remove others; repeat until nothing is live.
    while (GetEntityCount() > 0) {
        std::vector<VisBaseEntity_cl*> snapshot;
        snapshot.reserve(Entities().size());
        for (const EntitySlot& slot : Entities()) snapshot.push_back(slot.entity);
        for (VisBaseEntity_cl* e : snapshot) RemoveEntity(e);
    }
    FreeRemovedEntities();
}

void VisBaseEntity_cl::Remove() { VisGame_cl::RemoveEntity(this); }
