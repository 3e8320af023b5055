/*
 * Keeps the entities the player can pick or use, in one list of all objects and one collection per
 * kind, and answers ray picks and nearest-object searches from them. Init must run before the kind
 * collections count; until then, additions reach the overall list alone. Spawning turns the
 * scene's interaction boxes into objects tied to their box, and later events find the object again
 * through that box. Traces share a single hit buffer, so its content belongs to the latest trace.
 */
#include "Combat/InterActionManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/VisBaseEntity.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CQuestMgr.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"
#include "Engine/TextConvert.h"

// The flag opens the kind collections: while it is false, GetKindCollection returns null and the
// searches built on it find nothing.
bool InterActionManager::Init() {
    GamePluginCallbacks::Callbacks().OnPickableRemoved.RegisterCallback(this);
    m_bKindCollections = true;
    return true;
}

void InterActionManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The sender decides the type of the data, so it is compared before the cast; data from other
    // senders is ignored.
    if (!data || data->m_pSender != &GamePluginCallbacks::Callbacks().OnPickableRemoved) return;
    const auto* removed = static_cast<VPickableRemovedDataObject_cl*>(data);
    if (removed->m_pEntity) RemoveObject(removed->m_pEntity, removed->m_iKind);
}

void InterActionManager::DeInit() {
    // Deregistered first, so no removal notice reaches the manager while its lists are being
    // emptied.
    GamePluginCallbacks::Callbacks().OnPickableRemoved.DeregisterCallback(this);
    m_AllObjects.Clear();
    for (VisEntityCollection_cl& c : m_KindCollections) c.Clear();
    m_bKindCollections = false;
    m_Hits.clear();
    m_Hits.shrink_to_fit();
}

// Empties the lists like DeInit but keeps the callback and the flag, so objects can be added again
// without another Init.
void InterActionManager::Reset() {
    m_AllObjects.Clear();
    for (VisEntityCollection_cl& c : m_KindCollections) c.Clear();
    m_Hits.clear();
    m_Hits.shrink_to_fit();
}

// Doubles as the validity test for a kind: AddObject and RemoveObject index the array just after
// this returned non-null.
const VisEntityCollection_cl* InterActionManager::GetKindCollection(int kind) const {
    if (!m_bKindCollections || kind < 0 || kind >= KIND_COUNT) return nullptr;
    return &m_KindCollections[kind];
}

void InterActionManager::AddObject(VisBaseEntity_cl* entity, int kind) {
    if (!entity) return;
    // An entity with an unknown kind still enters the overall list and can therefore be picked by
    // a ray.
    m_AllObjects.AppendEntry(entity);
    if (GetKindCollection(kind)) m_KindCollections[kind].AppendEntry(entity);
    // A trace can hit every object: the hit list has room for all of them
    // before a frame traces (it grows by doubling as the objects come).
    const std::size_t objects = static_cast<std::size_t>(m_AllObjects.GetNumEntries());
    // With room for 8 hits and 9 objects this reserves max(9, 16) = 16, so a crowd arriving one by
    // one does not reallocate on each arrival.
    if (m_Hits.capacity() < objects) m_Hits.reserve(std::max(objects, 2 * m_Hits.capacity()));
}

void InterActionManager::AddObject(CPlayer& player) { AddObject(&player, KIND_PLAYER); }

// Must name the same kind as AddObject, otherwise the player would stay in its collection.
void InterActionManager::RemoveObject(CPlayer& player) { RemoveObject(&player, KIND_PLAYER); }

void InterActionManager::RemoveObject(VisBaseEntity_cl* entity, int kind) {
    if (!entity) return;
    const bool hasKind = GetKindCollection(kind) != nullptr;
    // A character's attached parts (weapons, part models) go with it. They
    // are its children: the list is matched against those few, not each
    // listed object read for its parent (the list holds the whole crowd).
    if (entity->GetNumChildren() > 0 && entity->IsOfType(V_RUNTIME_CLASS(CMover)) && kind >= KIND_PLAYER &&
        kind <= KIND_MONSTER) {
        // Compares pointers against the direct children; parts attached to a part do not match.
        const auto isPart = [entity](const VisObject3D_cl* listed) {
            for (int c = 0; c < entity->GetNumChildren(); ++c)
                if (entity->GetChild(c) == listed) return true;
            return false;
        };
        // Goes backwards because RemoveAt shortens the list; going forwards, the entry after a
        // removed one would be skipped.
        for (int i = m_AllObjects.GetNumEntries() - 1; i >= 0; --i) {
            VisBaseEntity_cl* part = m_AllObjects.GetEntry(i);
            if (!part || !isPart(part)) continue;
            m_AllObjects.RemoveAt(i);
            // Parts are looked for in the collection of their owner's kind.
            if (hasKind) m_KindCollections[kind].Remove(part);
        }
    }
    m_AllObjects.Remove(entity);
    if (hasKind) m_KindCollections[kind].Remove(entity);
}

// Finds the nearest pickable entity on the ray. The distance is set to -1 and left so; TraceObject
// fills it in from the hits that remain in m_Hits.
VisBaseEntity_cl* InterActionManager::PickObject(const hkvVec3& rayStart, const hkvVec3& rayEnd, float& distance) {
    distance = -1.0f;
    // The own player is needed for the pick test of interactive objects, so without one nothing
    // can be picked.
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (m_AllObjects.GetNumEntries() == 0 || !me) return nullptr;
    VisCollisionToolkit_cl::TraceLineEntities(rayStart, rayEnd, m_AllObjects, m_Hits);
    VisBaseEntity_cl* best = nullptr;
    float bestDistance = 0.0f;
    for (const VisTraceEntityHit_t& hit : m_Hits) {
        VisBaseEntity_cl* entity = hit.entity;
        // Stays the struck entity unless that is a part of an NPC or another mover, in which case
        // the owner takes its place.
        VisBaseEntity_cl* candidate = entity;
        if (auto* object = dynamic_cast<CInteractiveObject*>(entity)) {
            // An object that may not be picked does not block the ray; something behind it can
            // still win.
            if (!object->IsPickable(*me)) continue;
        } else if (auto* npc = dynamic_cast<CNpc*>(entity)) {
            if (!npc->IsPickable()) continue;
        } else if (VisObject3D_cl* parent = entity->GetParent()) {
            if (auto* owner = dynamic_cast<CNpc*>(parent)) {
                // A part follows its NPC: if the owner cannot be picked, neither can the part.
                if (!owner->IsPickable()) continue;
                candidate = owner;
            } else if (auto* mover = dynamic_cast<CMover*>(parent)) {
                candidate = mover;
            }
        }
        // The distance is that of the struck part even when its owner becomes the result. On equal
        // distances the earlier hit stays.
        if (!best || hit.distance < bestDistance) {
            best = candidate;
            bestDistance = hit.distance;
        }
    }
    return best;
}

// The end point comes first in the parameters, while the trace takes the start first.
int InterActionManager::TraceMonsters(const hkvVec3& end, const hkvVec3& start) {
    const VisEntityCollection_cl* monsters = GetKindCollection(KIND_MONSTER);
    if (!monsters || monsters->GetNumEntries() == 0) {
        // Without monsters no trace runs, so the buffer is emptied here; otherwise hits of an
        // earlier trace would remain readable.
        m_Hits.clear();
        return 0;
    }
    return VisCollisionToolkit_cl::TraceLineEntities(start, end, *monsters, m_Hits);
}

// Picks the nearest offered object within its own range and within 60 degrees to either side of
// yaw; works in a maze alone.
CInteractiveObject* InterActionManager::FindNearestInteractiveObject(const hkvVec3& position, float yaw) const {
    const VisEntityCollection_cl* objects = GetKindCollection(KIND_INTERACTIVE);
    if (!objects || !CInteractiveObject::IsInMaze()) return nullptr;
    CInteractiveObject* best = nullptr;
    float bestSquared = 0.0f;
    for (int i = 0; i < objects->GetNumEntries(); ++i) {
        auto* object = dynamic_cast<CInteractiveObject*>(objects->GetEntry(i));
        if (!object || !object->IsOfferedToNearestSearch()) continue;
        const hkvVec3 d = object->GetPosition() - position;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // The range is squared in 64 bits: 50000 squared is 2500000000, which a 32-bit int cannot
        // hold.
        const long long range = object->GetInteractionRange();
        if (squared > static_cast<float>(range * range)) continue;
        // The bearing is taken in the horizontal plane, while height still counts in the distance.
        // The difference needs wrapping: a bearing of 170 and a yaw of -170 are 20 degrees apart,
        // yet subtract to 340 and would fail the test.
        const float diff = CMoverEx::WrapAngle(std::atan2(d.y, d.x) * 57.29578f - yaw);
        if (std::fabs(diff) > 60.0f) continue;
        // The comparison includes equality, so of two objects equally far away the later one in
        // the list wins.
        if (!best || squared <= bestSquared) best = object, bestSquared = squared;
    }
    return best;
}

// Same scheme as the interactive search but without a viewing angle, and limited to a district.
// Hidden or unusable items are passed over before any distance is measured.
CSocialItemObject* InterActionManager::FindNearestSocialItem(const hkvVec3& position) const {
    const VisEntityCollection_cl* items = GetKindCollection(KIND_SOCIAL_ITEM);
    if (!items || !CSocialItemObject::IsInDistrict()) return nullptr;
    CSocialItemObject* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < items->GetNumEntries(); ++i) {
        auto* item = dynamic_cast<CSocialItemObject*>(items->GetEntry(i));
        if (!item || item->GetVisibleBitmask() == 0 || !item->IsUsable()) continue;
        const float distance = (item->GetPosition() - position).getLength();
        if (distance > item->GetUseRange()) continue;
        if (!best || distance <= bestDistance) best = item, bestDistance = distance;
    }
    return best;
}

VTypedObject* InterActionManager::TraceObject(const hkvVec3& start, const hkvVec3& end, float& distance) {
    // The loop below reads the hits this call leaves in m_Hits, so no other trace may run in
    // between. With no result, distance stays -1.
    VisBaseEntity_cl* hit = PickObject(start, end, distance);
    if (!hit) return nullptr;
    // The hit of the object itself, or of the part of it the ray met first.
    for (const VisTraceEntityHit_t& h : m_Hits)
        if (h.entity == hit || (h.entity && h.entity->GetParent() == hit)) {
            distance = h.distance;
            break;
        }
    return hit;
}

// --- Spawning and the interaction events ------------------------------------------

namespace {
// The interaction row's columns the spawn reads.
constexpr int kBoxUsedUpState = 2;
// The states a mover reports of its interaction with an event object.
constexpr int kMoverInteractionBegun = 0;
constexpr int kMoverInteractionCancelled = 2;

// Gives -1 while there is no own player, so a row restricted to class 3, for example, does not
// match.
int MyClass() {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    return me ? me->GetClass() : -1;
}
}  // namespace

// A restriction of 0 admits everyone, even before the own player exists.
bool InterActionManager::IsClassAllowed(const TB_INTERACTION_OBJECT& row) {
    return row.classRestriction == 0 || static_cast<int>(row.classRestriction) == MyClass();
}

// The order matters: hiddenByDefault overrules the rest, then a held episode shows the object,
// then a matching class. A row with neither episode nor class restriction gives false.
bool InterActionManager::IsShownByRow(const TB_INTERACTION_OBJECT& row) {
    if (row.hiddenByDefault) return false;
    if (row.showEpisode != 0 && CQuestMgr::GetInstance().HasEpisode(row.showEpisode) != 0) return true;
    return row.classRestriction != 0 && static_cast<int>(row.classRestriction) == MyClass();
}

// Returns false if at least one box had no row; the remaining boxes are still handled.
bool InterActionManager::SpawnInteractiveObjects() {
    m_AllObjects.Clear();
    bool complete = true;
    for (VEventBox* eventBox : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VInterActionBox::BOX_TYPE)) {
        auto* box = dynamic_cast<VInterActionBox*>(eventBox);
        if (!box) continue;
        const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(box->GetInterActionID());
        if (!row) {
            // One box without a row must not leave the rest of the map without objects.
            CDebugLog::ShowLog(1, "SpawnInteractiveObjects >> No interaction row %u for box %d", box->GetInterActionID(),
                             box->GetID());
            complete = false;
            continue;
        }
        // A box meant for another class is left out on purpose and does not make the result
        // incomplete.
        if (!IsClassAllowed(*row) || !g_pObjectMng) continue;
        CInteractiveObject* object = g_pObjectMng->CreateInteractiveObject(
            box->GetPos(), static_cast<std::uint32_t>(box->GetID()), box->GetInterActionID());
        if (!object) continue;
        // The link to the box comes before anything that searches by it: ObjectOfBox, CanClick and
        // UpdateInteractions pass over objects without one.
        object->SetInterActionBox(box);
        AddObject(object, KIND_INTERACTIVE);
        // Held in a local so that the character pointer handed to InitRenderingObject stays valid
        // during the call. A row without a model passes null instead. The time column is in
        // milliseconds: 1500 becomes 1.5.
        const std::string model = row->hasModel > 0 ? TextConvert::WideToUtf8(row->meshName) : std::string();
        box->InitRenderingObject(row->traceBoxSource, row->hasModel > 0 ? model.c_str() : nullptr, false,
                                 row->renderFlag != 0, 0, static_cast<float>(row->range), row->runLimit,
                                 static_cast<float>(row->timeMs) * 0.001f);
        // A text of fewer than two characters counts as no effect.
        if (row->enableEffect.size() >= 2)
            box->InitEnableEffect(TextConvert::WideToUtf8(row->enableEffect).c_str(), row->enableEffectScale,
                                  hkvVec3(static_cast<float>(row->enableEffectOffset[0]), static_cast<float>(row->enableEffectOffset[1]),
                                          static_cast<float>(row->enableEffectOffset[2])),
                                  hkvVec3(static_cast<float>(row->enableEffectRotation[0]), static_cast<float>(row->enableEffectRotation[1]),
                                          static_cast<float>(row->enableEffectRotation[2])));
        const bool shown = IsShownByRow(*row);
        // The box itself is hidden in either case; what the row allows is applied to the object.
        box->Show(false);
        object->SetVisible(shown);
    }
    return complete;
}

// Turns objects on but not off: one that is already visible stays so even if its row would no
// longer show it. Useful after an episode or class change.
void InterActionManager::RefreshInteractiveObjectVisibility() {
    if (!g_pObjectMng) return;
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VInterActionBox::BOX_TYPE)) {
        // Boxes whose object was not created at spawn give null here and are skipped.
        CInteractiveObject* object = g_pObjectMng->GetInteractiveObject(static_cast<std::uint32_t>(box->GetID()));
        const TB_INTERACTION_OBJECT* row = object ? object->GetRow() : nullptr;
        if (!row || row->hiddenByDefault) continue;
        if (IsShownByRow(*row)) object->SetVisible(true);
    }
}

void InterActionManager::UpdateInteractions() {
    const VisEntityCollection_cl* objects = GetKindCollection(KIND_INTERACTIVE);
    if (!objects || !CInteractiveObject::IsInMaze()) return;
    for (int i = 0; i < objects->GetNumEntries(); ++i) {
        auto* object = dynamic_cast<CInteractiveObject*>(objects->GetEntry(i));
        // Hidden objects get no update, and the box test must precede the state check that
        // dereferences it.
        if (!object || object->GetVisibleBitmask() == 0 || !object->GetInterActionBox()) continue;
        if (object->GetInterActionBox()->CheckState(kBoxUsedUpState)) continue;
        object->UpdateInteraction();
    }
}

// The first object whose box carries the id decides; an unknown id or a missing row means no.
bool InterActionManager::CanClick(int eventId) const {
    const VisEntityCollection_cl* objects = GetKindCollection(KIND_INTERACTIVE);
    if (!objects) return false;
    for (int i = 0; i < objects->GetNumEntries(); ++i) {
        auto* object = dynamic_cast<CInteractiveObject*>(objects->GetEntry(i));
        VInterActionBox* box = object ? object->GetInterActionBox() : nullptr;
        if (!box || box->GetID() != eventId) continue;
        if (box->CheckState(2)) return false;
        const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(box->GetInterActionID());
        if (!row) return false;
        // A limit of 0 or less means unlimited use. With a limit of 3, a current run count of 1
        // allows the click and 0 refuses it.
        return row->runLimit <= 0 || box->GetCurrentRunCount() > 0;
    }
    return false;
}

// Matches by the box's address, not by its id; null when no listed object holds this box.
CInteractiveObject* InterActionManager::ObjectOfBox(const VInterActionBox* box) const {
    const VisEntityCollection_cl* objects = GetKindCollection(KIND_INTERACTIVE);
    if (!box || !objects) return nullptr;
    for (int i = 0; i < objects->GetNumEntries(); ++i) {
        auto* object = dynamic_cast<CInteractiveObject*>(objects->GetEntry(i));
        if (object && object->GetInterActionBox() == box) return object;
    }
    return nullptr;
}

// Like the three forwarders after it, does nothing when the box is null or belongs to no listed
// object.
void InterActionManager::BeginInteraction(const VInterActionBox* box) {
    if (CInteractiveObject* object = ObjectOfBox(box)) object->BeginInteraction();
}

void InterActionManager::CancelInteraction(const VInterActionBox* box) {
    if (CInteractiveObject* object = ObjectOfBox(box)) object->CancelInteraction();
}

void InterActionManager::LockInteraction(const VInterActionBox* box) {
    if (CInteractiveObject* object = ObjectOfBox(box)) object->LockInteraction();
}

void InterActionManager::EndInteraction(const VInterActionBox* box, bool result) {
    if (CInteractiveObject* object = ObjectOfBox(box)) object->EndInteraction(result);
}

// Translates a mover's reported state into the box-based calls above. An id of 0 stands for no
// event object.
void InterActionManager::OnMoverInteraction(std::uint32_t eventObjectId, int state) {
    const VisEntityCollection_cl* objects = GetKindCollection(KIND_INTERACTIVE);
    if (eventObjectId == 0 || !objects) return;
    for (int i = 0; i < objects->GetNumEntries(); ++i) {
        auto* object = dynamic_cast<CInteractiveObject*>(objects->GetEntry(i));
        const VInterActionBox* box = object ? object->GetInterActionBox() : nullptr;
        if (!box || static_cast<std::uint32_t>(box->GetID()) != eventObjectId) continue;
        if (state == kMoverInteractionBegun) BeginInteraction(box);
        else if (state == kMoverInteractionCancelled) CancelInteraction(box);
        // Ends at the first matching box, also for states other than begun and cancelled, which
        // have no effect.
        return;
    }
}

