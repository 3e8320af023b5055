/*
 * Keeps the client's world objects in one map per kind and resolves IDs through a shared index
 * rebuilt from those maps. AppendEntity sorts an entity by class, stores it, updates the index
 * and, for players, monsters and NPCs, fires the script's spawn event. The destroy methods run the
 * reverse way: outside areas let go, the entity leaves the engine, then the map entry goes and the
 * ID is indexed again. The local player is held apart from the player map. World, channel and
 * scene changes are ordered step tables, and Update runs the per-frame work, including queued
 * destruction.
 */
#include "GameObject/Registry/CObjectMng.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "Engine/IVTimer.h"
#include "Engine/VisMessage.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/CGachaEffectObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/GameObjectConsoleActions.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GameObject/Monster/VDestructionComponent.h"
#include "GameObject/Mover/VLocationSnapshotManager.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/GameProjectile.h"
#include "GamePlugin/VEventObject.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/CPlayerDynamicLoading.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"
#include "Script/GameScriptManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_FACTION.h"
#include "Table/Rows/TB_MONSTER.h"
#include "UI/Dialog/Community/SocialItemUseDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "Table/Rows/TB_NPC.h"

namespace {

// The engine callback the location-snapshot manager listens to: the engine's
// end. Movers leave the list themselves; the own player's snapshot and those
// of movers kept over a world change stay listed when the world changes.
VCallback& SnapshotCallback() { return Vision::Callbacks().OnEngineDeInit; }

// Map-icon categories removed when a new world has loaded, in this order.
constexpr int kWorldMapIconCategories[] = {5, 4, 11, 12, 17, 21, 14, 13, 15, 6, 8, 22, 23};
constexpr int kPortalBoxType = 5;


// Shared lookup behind the typed getters. A missing key, an empty reference and an entity already
// marked removed all give null, so callers need one test.
template <class Map>
auto* FindLive(const Map& map, typename Map::key_type key) {
    auto it = map.find(key);
    // The cast gives this null the same pointer type as the later return; without it the deduced
    // return types would differ and the template would not compile.
    if (it == map.end()) return decltype(it->second.GetPtr())(nullptr);
    auto* object = it->second.GetPtr();
    return object && !object->IsRemoved() ? object : nullptr;
}

// Feeds the log line in DestroyPlayer and decides nothing. DestroyAllPlayer does not raise it.
int g_iPlayerDestroyCount = 0;

}  // namespace

// A function-local static is built on the first call, so this works however early it is used. The
// services in it may be null, which is why users here test each pointer before calling it.
ObjectMngNeighbours& GetObjectMngNeighbours() {
    static ObjectMngNeighbours neighbours;
    return neighbours;
}

// --- Construction -------------------------------------------------------------------

CObjectMng::CObjectMng() {
    // The registry is linked before it becomes the global instance, so by the time others can
    // reach it, the static notes about removed or created entities reach it too.
    _PrepareSparePending();
    _LinkRegistry();
    VObjectManagerBase_cl::SetInstance(this);
    SnapshotCallback().RegisterCallback(&VLocationSnapshotManager_cl::GetInstance());
}

// A detached registry receives the same notes but neither takes over the global instance nor
// registers the snapshot callback. The destructor has to mirror both differences.
CObjectMng::CObjectMng(DetachedTag) : m_bDetached(true) {
    _PrepareSparePending();
    _LinkRegistry();
}

CObjectMng::~CObjectMng() {
    m_bAlive = 0;
    // Dropped before DeleteAll, so the steps that would act on the local player find none and
    // return. The player's entity is not taken out of the engine here; DestroyMyPlayer does that.
    m_pMyPlayer = nullptr;
    DeleteAll();
    CancelAllDynamicLoading();
    // Clears the global instance only if it is still this one; a detached registry, or one
    // replaced meanwhile, must not unset another's.
    if (VObjectManagerBase_cl::GetInstance() == this) VObjectManagerBase_cl::SetInstance(nullptr);
    if (!m_bDetached) SnapshotCallback().DeregisterCallback(&VLocationSnapshotManager_cl::GetInstance());
    // Comes last, so a removal noted while DeleteAll runs still reaches this registry's index.
    _UnlinkRegistry();
}

// Pushes onto the front of a list threaded through the registries themselves, so nothing is
// allocated. The registry must be unlinked before its memory goes.
void CObjectMng::_LinkRegistry() {
    m_pNextRegistry = s_pFirstRegistry;
    s_pFirstRegistry = this;
}

void CObjectMng::_UnlinkRegistry() {
    // Walks the links rather than the nodes, so the head needs no special case. With A, B, C and B
    // leaving, link is the address of A's next pointer, and writing C there closes the gap.
    for (CObjectMng** link = &s_pFirstRegistry; *link; link = &(*link)->m_pNextRegistry)
        if (*link == this) {
            *link = m_pNextRegistry;
            break;
        }
    m_pNextRegistry = nullptr;
}

// Static, because the entity does not say which registry lists it: each linked registry with a
// non-empty index is told. It gets the pointer as well as the ID, as another object may hold that
// ID there.
void CObjectMng::NoteEntityRemoved(const CMoverEx* object, std::uint32_t ownId) {
    for (CObjectMng* registry = s_pFirstRegistry; registry; registry = registry->m_pNextRegistry)
        if (registry->m_Index.Size() != 0) registry->m_Index.MarkRemoved(object, ownId);
}

// The index stores "loading", the opposite of created, hence the negation. GetMoverObject relies
// on this flag instead of asking the player, so a change of creation state must be noted here or
// lookups go stale.
void CObjectMng::NotePlayerCreated(const CMoverEx* object, std::uint32_t ownId, bool created) {
    for (CObjectMng* registry = s_pFirstRegistry; registry; registry = registry->m_pNextRegistry)
        if (registry->m_Index.Size() != 0) registry->m_Index.MarkLoading(object, ownId, !created);
}

// --- Registration -------------------------------------------------------------------

template <class T>
bool CObjectMng::_Insert(IdMap<T>& map, std::uint32_t id, T* object, const char* kind) {
    // Stores an entity under its ID unless a live one holds it. On false the new entity has
    // already been removed from the game, so the caller must stop using it.
    auto it = map.find(id);
    if (it != map.end()) {
        if (_Live(it->second)) {
            CDebugLog::ShowLog(0, "AppendEntity>> %s %u is registered already; the second entity is removed", kind, id);
            VisGame_cl::RemoveEntity(object);
            return false;
        }
        // Without the erase, emplace would keep the dead entry and ignore the new object.
        map.erase(it);  // an entry whose entity has ended makes room
    }
    map.emplace(id, object);
    // Must follow the map change, because _Reindex reads the maps.
    _Reindex(id);
    return true;
}

// Chooses the map by runtime class. IsOfType accepts derived classes too, so CMyPlayer is tested
// before CPlayer; swapped, the local player would land in the player map.
void CObjectMng::AppendEntity(std::uint32_t id, VisBaseEntity_cl* entity) {
    if (!entity) return;
    if (entity->IsOfType(V_RUNTIME_CLASS(CMyPlayer))) {
        // The local player goes into the base collection without a map entry, index slot or spawn
        // event. Lookups find it through the reference set by SetMyPlayer.
        VObjectManagerBase_cl::AppendEntity(id, entity);
    } else if (entity->IsOfType(V_RUNTIME_CLASS(CPlayer))) {
        if (!_Insert(m_mapPlayer, id, static_cast<CPlayer*>(entity), "player")) return;
        // Fired after the insert, so a script that looks the ID up during its spawn event finds
        // the entity in its map.
        _FireSpawnEvent(ScriptFunction::OnSpawnPlayer, entity);
        VObjectManagerBase_cl::AppendEntity(id, entity);
    } else if (entity->IsOfType(V_RUNTIME_CLASS(CMonster))) {
        if (!_Insert(m_mapMonster, id, static_cast<CMonster*>(entity), "monster")) return;
        // Motions that arrived before the monster existed are handed over before the script sees
        // it.
        ApplyReservedMonsterMotions(id, entity);
        _FireSpawnEvent(ScriptFunction::OnSpawnMonster, entity);
        VObjectManagerBase_cl::AppendEntity(id, entity);
    } else if (entity->IsOfType(V_RUNTIME_CLASS(CNpc))) {
        if (!_Insert(m_mapNpc, id, static_cast<CNpc*>(entity), "NPC")) return;
        _FireSpawnEvent(ScriptFunction::OnSpawnNpc, entity);
        VObjectManagerBase_cl::AppendEntity(id, entity);
    } else if (entity->IsOfType(V_RUNTIME_CLASS(CAkashicObject))) {
        // This kind and the ones below skip the base collection and the script event, which is why
        // DestroyAkashicObject removes its entity through the engine directly.
        _Insert(m_mapAkashicObject, id, static_cast<CAkashicObject*>(entity), "akashic object");
    } else if (entity->IsOfType(V_RUNTIME_CLASS(CPersonalShopObject))) {
        _Insert(m_mapPersonalShopObject, id, static_cast<CPersonalShopObject*>(entity), "personal shop");
    } else if (entity->IsOfType(V_RUNTIME_CLASS(CGachaEffectObject))) {
        _Insert(m_mapGachaEffectObject, id, static_cast<CGachaEffectObject*>(entity), "gacha effect");
    } else if (entity->IsOfType(V_RUNTIME_CLASS(CDropObject))) {
        // The drop creator registers drops under their serial itself.
    } else if (entity->IsOfType(V_RUNTIME_CLASS(CInteractiveObject))) {
        _Insert(m_mapInteractiveObject, id, static_cast<CInteractiveObject*>(entity), "interactive object");
    } else if (entity->IsOfType(V_RUNTIME_CLASS(CSocialItemObject))) {
        _Insert(m_mapSocialItemObject, id, static_cast<CSocialItemObject*>(entity), "social item");
    }
}

// The cast is unchecked: call this only for entities whose class derives from CMoverEx, as the
// three spawn branches do.
void CObjectMng::_FireSpawnEvent(ScriptFunction event, VisBaseEntity_cl* entity) {
    GameScriptManager::CallScriptFunction(event, static_cast<CMoverEx*>(entity)->GetID(), entity);
}

// Recomputes one ID's index slot from the maps; call it after each change to one of the six maps
// listed below. The first map that holds the ID wins. If 7 is both a monster and an NPC, the slot
// names the monster, and erasing the monster and reindexing hands it to the NPC. Shops, gacha
// effects and drops are not indexed.
void CObjectMng::_Reindex(std::uint32_t id) {
    struct {
        CMoverEx* object;
        Searched kind;
    } entry{nullptr, Searched::Player};
    // Does nothing once an object is found, so the order of the calls below is the priority. An
    // entry with an empty reference leaves the search open.
    auto take = [&](auto& map, Searched kind) {
        if (entry.object) return;
        auto it = map.find(id);
        if (it != map.end()) entry = {it->second.GetPtr(), kind};
    };
    take(m_mapPlayer, Searched::Player);
    take(m_mapMonster, Searched::Monster);
    take(m_mapNpc, Searched::Npc);
    take(m_mapAkashicObject, Searched::Akashic);
    take(m_mapInteractiveObject, Searched::Interactive);
    take(m_mapSocialItemObject, Searched::SocialItem);
    // Loading can be set for players alone; other kinds count as ready as soon as they are
    // registered. When no map has the ID, its slot is erased.
    if (entry.object)
        (void)m_Index.Set(id, entry.object, static_cast<std::uint8_t>(entry.kind), entry.object->IsRemoved(),
                          entry.kind == Searched::Player && !static_cast<CPlayer*>(entry.object)->IsCreated());
    else
        m_Index.Erase(id);
}

// --- Lookups ------------------------------------------------------------------------

CMoverEx* CObjectMng::GetMoverObject(std::uint32_t id, bool includeLoading) const {
    // The local player has no index slot, so it is checked first. It is returned even while still
    // being created, whatever includeLoading says.
    if (CMyPlayer* me = _Live(m_pMyPlayer); me && me->GetID() == id) return me;
    // The index slot alone answers: a player's creation state is kept in it.
    ObjectIdIndex::Entry entry;
    if (!m_Index.Find(id, entry) || entry.removed) return nullptr;
    if (entry.loading && !includeLoading) return nullptr;
    return entry.object;
}

// Reads the player map and not the index, so an ID that belongs to a monster or NPC gives null. As
// in GetMoverObject, includeLoading does not affect the local player.
CPlayer* CObjectMng::GetPlayer(std::uint32_t id, bool includeLoading) const {
    if (CMyPlayer* me = _Live(m_pMyPlayer); me && me->GetID() == id) return me;
    CPlayer* player = FindLive(m_mapPlayer, id);
    return player && (includeLoading || player->IsCreated()) ? player : nullptr;
}

// A linear, case-sensitive search. Unlike the lookup by ID it also returns players still loading,
// and it tries the local player last.
CPlayer* CObjectMng::GetPlayer(const char* name) const {
    if (!name) return nullptr;
    for (const auto& [id, ref] : m_mapPlayer)
        if (CPlayer* player = _Live(ref); player && std::strcmp(player->GetName(), name) == 0) return player;
    CMyPlayer* me = _Live(m_pMyPlayer);
    return me && std::strcmp(me->GetName(), name) == 0 ? me : nullptr;
}

CMonster* CObjectMng::GetMonster(std::uint32_t id) const { return FindLive(m_mapMonster, id); }
CNpc* CObjectMng::GetNpc(std::uint32_t id) const { return FindLive(m_mapNpc, id); }

// ---- script services ----

namespace {
// Reads the decimal text, so "1203" gives 1203. Text without leading digits gives 0, so a search
// for table ID 0 would match such a mover.
std::uint32_t TableIdOf(const CMover& mover) {
    return static_cast<std::uint32_t>(std::strtoul(mover.GetTableIDString(), nullptr, 10));
}
}  // namespace

// Several monsters can share a table ID; the first live one in the map's order is returned. This
// scans the whole map, unlike GetMonster, which takes an object ID.
CMonster* CObjectMng::FindMonsterByTableId(std::uint32_t tableId) const {
    for (const auto& [id, ref] : m_mapMonster)
        if (CMonster* monster = _Live(ref); monster && TableIdOf(*monster) == tableId) return monster;
    return nullptr;
}

CNpc* CObjectMng::FindNpcByTableId(std::uint32_t tableId) const {
    for (const auto& [id, ref] : m_mapNpc)
        if (CNpc* npc = _Live(ref); npc && TableIdOf(*npc) == tableId) return npc;
    return nullptr;
}

// The despawn lists hold table IDs, not object IDs, so one entry answers for all monsters of that
// row until ResetForNewWorld clears it.
bool CObjectMng::IsDespawnedMonster(std::uint32_t tableId) const {
    return std::find(m_listDespawnMonster.begin(), m_listDespawnMonster.end(), tableId) != m_listDespawnMonster.end();
}
bool CObjectMng::IsDespawnedNpc(std::uint32_t tableId) const {
    return std::find(m_listDespawnNpc.begin(), m_listDespawnNpc.end(), tableId) != m_listDespawnNpc.end();
}

bool CObjectMng::IsClipCheckIgnoreMonster(std::uint32_t tableId) const {
    return std::find(m_vecClipCheckIgnoreMonster.begin(), m_vecClipCheckIgnoreMonster.end(), tableId) !=
           m_vecClipCheckIgnoreMonster.end();
}

CAkashicObject* CObjectMng::GetAkashicObject(std::uint32_t id) const { return FindLive(m_mapAkashicObject, id); }
CPersonalShopObject* CObjectMng::GetPersonalShopObject(std::uint32_t id) const {
    return FindLive(m_mapPersonalShopObject, id);
}
CSocialItemObject* CObjectMng::GetSocialItemObject(std::uint32_t id) const {
    return FindLive(m_mapSocialItemObject, id);
}
CGachaEffectObject* CObjectMng::GetGachaEffectObject(std::uint32_t id) const {
    return FindLive(m_mapGachaEffectObject, id);
}
CInteractiveObject* CObjectMng::GetInteractiveObject(std::uint32_t id) const {
    return FindLive(m_mapInteractiveObject, id);
}
CDropObject* CObjectMng::GetDropObject(std::uint64_t serial) const { return FindLive(m_mapDropObject, serial); }

// Drops have their own 64-bit serials and stay out of the ID index. A repeated serial replaces the
// stored reference; null is ignored.
void CObjectMng::AddDropObject(std::uint64_t serial, CDropObject* drop) {
    if (drop) m_mapDropObject[serial] = drop;
}

CMyPlayer* CObjectMng::GetMyPlayer() const { return _Live(m_pMyPlayer); }
void CObjectMng::SetMyPlayer(CMyPlayer* player) { m_pMyPlayer = player; }

// With no live local player this gives 0xFFFFFFFF, the same value as CPlayer::kNoObject, so it
// does not compare equal to a real object's ID.
std::uint32_t CObjectMng::GetMyPlayerID() const {
    const CMyPlayer* me = _Live(m_pMyPlayer);
    return me ? me->GetID() : 0xFFFFFFFFu;
}

// A negative number is refused and leaves the counter as it was. Other values keep their low 32
// bits.
bool CObjectMng::InitNextMonsterID(std::int64_t number) {
    if (number < 0) return false;
    m_dwNextMonsterID = static_cast<std::uint32_t>(number);
    return true;
}

// --- Creation -----------------------------------------------------------------------

CMoverEx* CObjectMng::_CreateAndAppend(const char* className, const hkvVec3& position, std::uint32_t id,
                                       const char* name, const char* objectKey, std::uint32_t tableId) {
    // The info is set before AppendEntity because registering fires the spawn event, which passes
    // the entity's own GetID() to the script.
    auto* object = static_cast<CMoverEx*>(VisGame_cl::CreateEntity(className, position));
    if (!object) return nullptr;
    // ID, table ID (its text too) and name.
    object->InitialObjectInfo(id, tableId, name);
    if (objectKey) object->SetObjectKey(objectKey);
    AppendEntity(id, object);
    return object;
}

// Kind 0 makes a monster and kind 1 an NPC; other kinds, and table IDs of zero or less, give null
// without using up an object ID.
CMoverEx* CObjectMng::CreateSpawnBoxObject(std::uint8_t kind, int tableId, const hkvVec3& position, float yaw,
                                           int waypoint, int sector) {
    if (tableId <= 0) return nullptr;
    const auto table = static_cast<std::uint32_t>(tableId);
    if (kind == 0) {
        // Monsters and NPCs draw from the same counter, so spawn boxes do not give one ID to both
        // kinds. A failed creation still uses its number.
        const std::uint32_t id = CMover::m_sCreateMonsterID++;
        CMonster* monster = CreateMonster(position, id, table, nullptr, nullptr);
        if (monster) {
            monster->ApplyYaw(yaw, 2);
            // Zero or less means no waypoint, and the monster then keeps what it was created with.
            if (waypoint > 0) monster->SetCurrentWaypoint(waypoint);
            monster->SetSectorID(sector);
        }
        return monster;
    }
    if (kind == 1) {
        const std::uint32_t id = CMover::m_sCreateMonsterID++;
        CNpc* npc = CreateNpc(position, id, table, nullptr);
        if (npc) {
            npc->ApplyYaw(yaw, 2);
            npc->SetSectorID(sector);
        }
        return npc;
    }
    return nullptr;
}

void CObjectMng::AddReservedMonsterMotion(std::uint32_t id, std::int16_t first, std::int16_t second) {
    m_listReservedMotion.push_back({id, first, second});
}

// Hands over the motions queued for this ID and drops them from the queue. If the entity is null
// or not a monster they are dropped unused, so a later monster with the same ID does not inherit
// them.
void CObjectMng::ApplyReservedMonsterMotions(std::uint32_t id, VisBaseEntity_cl* entity) {
    CMonster* monster =
        entity && entity->IsOfType(V_RUNTIME_CLASS(CMonster)) ? static_cast<CMonster*>(entity) : nullptr;
    // The predicate also does the work. That is sound because erase_if calls it once per entry, in
    // order, so several motions for one monster arrive in the order they were queued.
    std::erase_if(m_listReservedMotion, [&](const ReservedMotion& r) {
        if (r.id != id) return false;
        if (monster) monster->AddReservedMotion(r.first, r.second);
        return true;
    });
}

// --- Destruction --------------------------------------------------------------------

void CObjectMng::_RemoveFromGame(CMoverEx* object) {
    // The skill list lets go of the target first, while the object is still in the engine.
    if (IRegistrySkillList* skills = GetObjectMngNeighbours().skillList) skills->RemoveTargetObject(object);
    RemoveEntity(object);  // the entity-of-all collection and the engine
}

// Prevents an old request from destroying a new object that takes over the ID before the queue is
// processed.
void CObjectMng::_ForgetDestroyRequest(std::uint32_t id) { std::erase(m_listDestroyObject, id); }

// Reads the raw reference, not the live one, so a player already marked removed is still taken off
// the books.
void CObjectMng::DestroyMyPlayer() {
    CMyPlayer* me = m_pMyPlayer.GetPtr();
    if (!me) return;
    _RemoveFromGame(me);
    m_pMyPlayer = nullptr;
}

// The pending creation is dropped and the target window told even if the player was never
// registered; false means there was no map entry to destroy.
bool CObjectMng::DestroyPlayer(std::uint32_t id) {
    DropPendingPlayer(id);
    auto it = m_mapPlayer.find(id);
    if (IRegistryTargetWindow* target = GetObjectMngNeighbours().targetWindow) target->OnTargetRemoved(id);
    if (it == m_mapPlayer.end()) return false;
    if (IRegistryCharacterLoads* loads = GetObjectMngNeighbours().characterLoads) loads->CancelLoad(id);
    // Holds a reference so the player outlives its map entry and the calls in between can still
    // use it.
    VSmartPtr<CPlayer> player = it->second;
    CDebugLog::ShowLog(2, "DestroyPlayer(Destroy Count %d)>> %d(%s) ", ++g_iPlayerDestroyCount, static_cast<int>(id),
                       player->GetName());
    // The player forgets its shop before the shop is destroyed, so it is not left with the ID of
    // an object that is gone.
    if (const std::uint32_t shop = player->GetPersonalShopObjectID(); shop != CPlayer::kNoObject) {
        player->ForgetPersonalShopObject();
        DestroyPersonalShopObject(shop);
    }
    _RemoveFromGame(player.GetPtr());
    // Erased by key rather than through the iterator, so this stays valid even if a call above has
    // already changed the map.
    m_mapPlayer.erase(id);
    _Reindex(id);
    return true;
}

void CObjectMng::DestroyAllPlayer(bool clearPending) {
    if (clearPending) ClearPendingPlayers();
    // Loads are completed here, whereas DestroyPlayer cancels the load of its one player. This
    // comes before the map is emptied.
    if (IRegistryCharacterLoads* loads = GetObjectMngNeighbours().characterLoads) loads->CompleteAllLoads();
    // Shop IDs are only forgotten here. The shops are left to DestroyAllPersonalShopObject, which
    // the world and channel tables run after this step.
    _DestroyAllOfMap(m_mapPlayer, [](std::uint32_t id, CPlayer* player) {
        if (IRegistryTargetWindow* target = GetObjectMngNeighbours().targetWindow) target->OnTargetRemoved(id);
        player->ForgetPersonalShopObject();
        player->DestroyAllSummons();
        if (IRegistrySkillList* skills = GetObjectMngNeighbours().skillList) skills->RemoveTargetObject(player);
    });
}

bool CObjectMng::DestroyMonster(std::uint32_t id) {
    if (IRegistryTargetWindow* target = GetObjectMngNeighbours().targetWindow) target->OnTargetRemoved(id);
    auto it = m_mapMonster.find(id);
    if (it == m_mapMonster.end()) return false;
    VSmartPtr<CMonster> monster = it->second;
    if (IRegistrySkillList* skills = GetObjectMngNeighbours().skillList) skills->RemoveTargetObject(monster.GetPtr());
    // Components come off while the monster is still registered and in the engine. The bulk path,
    // DestroyAllMonster, leaves this step out.
    monster->RemoveAllComponents();
    RemoveEntity(monster.GetPtr());
    m_mapMonster.erase(id);
    _Reindex(id);
    CDebugLog::ShowLog(2, "DestroyMonster Success( %d )", static_cast<int>(id));
    return true;
}

void CObjectMng::DestroyAllMonster() {
    _DestroyAllOfMap(m_mapMonster, [](std::uint32_t id, CMonster* monster) {
        if (IRegistryTargetWindow* target = GetObjectMngNeighbours().targetWindow) target->OnTargetRemoved(id);
        if (IRegistrySkillList* skills = GetObjectMngNeighbours().skillList) skills->RemoveTargetObject(monster);
    });
}

// A pending NPC is dropped even when none is registered yet; otherwise CreatePendingNpc could
// bring it up after its destruction.
bool CObjectMng::DestroyNpc(std::uint32_t id) {
    RemovePendingNpc(id);
    auto it = m_mapNpc.find(id);
    if (it == m_mapNpc.end()) return false;
    VSmartPtr<CNpc> npc = it->second;
    RemoveEntity(npc.GetPtr());
    m_mapNpc.erase(id);
    _Reindex(id);
    return true;
}

void CObjectMng::DestroyAllNpc() {
    _DestroyAllOfMap(m_mapNpc);
    m_listPendingNpc.clear();
}

bool CObjectMng::DestroyAkashicObject(std::uint32_t id) {
    auto it = m_mapAkashicObject.find(id);
    if (it == m_mapAkashicObject.end()) return false;
    VSmartPtr<CAkashicObject> object = it->second;
    if (IRegistrySkillList* skills = GetObjectMngNeighbours().skillList) skills->RemoveTargetObject(object.GetPtr());
    VisGame_cl::RemoveEntity(object.GetPtr());
    m_mapAkashicObject.erase(id);
    _Reindex(id);
    return true;
}

template <class T, class Before>
void CObjectMng::_DestroyAllOfMap(IdMap<T>& map, Before before) {
    // The map is swapped into a local first: lookups in it made during the teardown find nothing,
    // and code that adds or destroys objects cannot disturb the loop. The local references keep
    // the objects alive until the function ends.
    if (map.empty()) return;
    IdMap<T> objects;
    objects.swap(map);
    for (const auto& [id, object] : objects) {
        before(id, object.GetPtr());
        // A request still queued for this ID is withdrawn, so the next Update does not hit an
        // object registered under it later.
        _ForgetDestroyRequest(id);
        RemoveEntity(object.GetPtr());  // the entity-of-all collection, when listed, and the engine
    }
    // Runs after all removals. An ID that another map also holds passes to that object; the rest
    // are erased from the index.
    for (const auto& entry : objects) _Reindex(entry.first);
}

bool CObjectMng::DestroyPersonalShopObject(std::uint32_t id) {
    auto it = m_mapPersonalShopObject.find(id);
    if (it == m_mapPersonalShopObject.end()) return false;
    VSmartPtr<CPersonalShopObject> shop = it->second;
    // Out of the map first, so nothing reached by the removal can look the shop up. No reindex
    // follows, because shops are not in the index.
    m_mapPersonalShopObject.erase(it);
    VisGame_cl::RemoveEntity(shop.GetPtr());
    return true;
}

void CObjectMng::DestroyAllPersonalShopObject() { _DestroyAllOfMap(m_mapPersonalShopObject); }
void CObjectMng::DestroyAllSocialItemObject() {
    if (CMyPlayer* me = GetMyPlayer()) {
        // The local player's use ends with the items: its window closes,
        // its drop target goes and it stands up where it is.
        InGamePanel_cl* panel = GetInGamePanel();
        auto* window =
            panel ? panel->GetDialogAs<SocialItemUseDialog_cl>(SocialItemUseDialog_cl::kWindowIndex) : nullptr;
        if (window && window->IsOpen() && window->IsActive())
            panel->Toggle(SocialItemUseDialog_cl::kWindowIndex, nullptr);
        me->ClearDropTarget(0, true);
        me->UpdateSocialItemState(me->GetPosition(), me->GetTargetYaw());
    }
    _DestroyAllOfMap(m_mapSocialItemObject);
    // The uses of players not built yet go with them.
    m_vecSocialItemUseInfo.clear();
}
void CObjectMng::DestroyAllGachaEffectObject() { _DestroyAllOfMap(m_mapGachaEffectObject); }
// The drops go from the game with the registry's references: a drop left
// live would outlast the world it lay in.
void CObjectMng::DestroyAllDropObject() {
    // Drops need their own loop because their keys are 64-bit serials and _DestroyAllOfMap takes
    // maps keyed by object ID. The swap serves the same purpose as there.
    std::map<std::uint64_t, VSmartPtr<CDropObject>> drops;
    drops.swap(m_mapDropObject);
    for (const auto& entry : drops) {
        CDropObject* drop = entry.second.GetPtr();
        // A drop that is already disposed has left the game by itself; only its reference is
        // released here.
        if (!drop || drop->IsDisposed()) continue;
        drop->ReleaseDirecting();
        VisGame_cl::RemoveEntity(drop);
    }
}

void CObjectMng::DestroyAllInteractiveObject() {
    // With no interactive objects this returns early, and the feralogue's Clear below is not
    // called either.
    if (m_mapInteractiveObject.empty()) return;
    IdMap<CInteractiveObject> objects;
    objects.swap(m_mapInteractiveObject);
    for (const auto& entry : objects) VisGame_cl::RemoveEntity(entry.second.GetPtr());
    for (const auto& entry : objects) _Reindex(entry.first);
    if (IRegistryFeralogue* feralogue = GetObjectMngNeighbours().feralogue) feralogue->Clear();
}

// --- Whole-registry clears ----------------------------------------------------------

void CObjectMng::_RunSteps(const Step* steps, std::size_t count) {
    // Runs the table from top to bottom. The order in each table is part of its meaning, so add a
    // step at the place where its neighbours allow it.
    for (std::size_t i = 0; i < count; ++i) (this->*steps[i])();
}

// Ends what the local player owns in this world but keeps the player itself, which lives on across
// a world change.
void CObjectMng::_ReleaseLocalPlayerWorldState() {
    CMyPlayer* me = m_pMyPlayer.GetPtr();
    if (!me) return;
    me->DestroyAllSummons();
    me->ClearWorldLists();
    me->DetachRide();
}

// Outside a maze the monsters are left standing through a channel change.
void CObjectMng::_DestroyAllMonsterInMaze() {
    if (g_bInMaze) DestroyAllMonster();
}

void CObjectMng::_LocalPlayerBeforeSceneChange() {
    if (CMyPlayer* me = m_pMyPlayer.GetPtr()) me->OnBeforeSceneChange();
}

void CObjectMng::_ResetCamera() {
    if (IRegistryCamera* camera = GetObjectMngNeighbours().camera) camera->ResetModifiers();
}

void CObjectMng::_LocalPlayerSceneChanged() {
    CMyPlayer* me = m_pMyPlayer.GetPtr();
    if (!me) return;
    me->SceneChanged();
    me->CollectEventBoxes();
}

// Despawned table IDs belong to the world just left; kept, they would make IsDespawnedMonster and
// IsDespawnedNpc answer true in the next one.
void CObjectMng::_ForgetDespawnedObjects() {
    m_listDespawnNpc.clear();
    m_listDespawnMonster.clear();
}

void CObjectMng::_ClearMapIconCategories() {
    IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons;
    if (!icons) return;
    for (int category : kWorldMapIconCategories) icons->ClearMapIconCategory(category);
}

// Unlike DestroyAllPlayer, this tells no target window, destroys no summons and leaves shop IDs
// alone. Loads are cancelled one by one rather than completed.
void CObjectMng::_RemoveAllPlayersQuietly() {
    IdMap<CPlayer> players;
    players.swap(m_mapPlayer);
    for (const auto& [id, player] : players) {
        if (IRegistryCharacterLoads* loads = GetObjectMngNeighbours().characterLoads) loads->CancelLoad(id);
        _RemoveFromGame(player.GetPtr());
    }
    for (const auto& entry : players) _Reindex(entry.first);
}

// ResetForNewWorld runs this after _ClearMapIconCategories; the other way round, that clear could
// take the new icons away again.
void CObjectMng::_AddPortalMapIcons() {
    IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons;
    if (!icons) return;
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(kPortalBoxType))
        icons->AddObjectMapIcon(box);
}

void CObjectMng::_NotifyTriggerDetectors() { AnimationTriggerDetectorComponent::OnBeforeSceneChange(); }

// Empties the registry of everything except the local player. Its summons go first, then
// projectiles and chain lightnings, before the players and monsters they may concern. Players come
// before shops because they drop their shop IDs in their own step.
void CObjectMng::DeleteAll() {
    static constexpr Step kSteps[] = {
        &CObjectMng::_ReleaseLocalPlayerWorldState, &CObjectMng::ClearProjectiles,
        &CObjectMng::_ClearChainLightningsDisposing, &CObjectMng::_DestroyAllPlayerAndPending,
        &CObjectMng::DestroyAllMonster, &CObjectMng::DestroyAllNpc,
        &CObjectMng::DestroyAllDropObject, &CObjectMng::DestroyAllPersonalShopObject,
        &CObjectMng::DestroyAllSocialItemObject, &CObjectMng::DestroyAllGachaEffectObject,
        &CObjectMng::DestroyAllInteractiveObject, &CObjectMng::ClearReservedMonsterMotions,
    };
    _RunSteps(kSteps, std::size(kSteps));
}

// The same steps as DeleteAll, in the same order.
void CObjectMng::DestroyAllForWorldChange() { DeleteAll(); }

// Lighter than DeleteAll: the local player's world state and the interactive objects stay, and
// monsters go only in a maze.
void CObjectMng::DestroyAllForChannelChange() {
    static constexpr Step kSteps[] = {
        &CObjectMng::ClearProjectiles, &CObjectMng::_ClearChainLightningsDisposing,
        &CObjectMng::_DestroyAllPlayerAndPending, &CObjectMng::_DestroyAllMonsterInMaze,
        &CObjectMng::DestroyAllNpc, &CObjectMng::DestroyAllDropObject,
        &CObjectMng::DestroyAllPersonalShopObject, &CObjectMng::DestroyAllSocialItemObject,
        &CObjectMng::DestroyAllGachaEffectObject, &CObjectMng::ClearReservedMonsterMotions,
    };
    _RunSteps(kSteps, std::size(kSteps));
}

// Players, monsters and NPCs are still registered after this. The local player is told before the
// interactive objects go, so its handler can still reach them.
void CObjectMng::BeforeSceneChange() {
    static constexpr Step kSteps[] = {
        &CObjectMng::_NotifyTriggerDetectors,
        &CObjectMng::_LocalPlayerBeforeSceneChange,
        &CObjectMng::DestroyAllInteractiveObject,
        &CObjectMng::_ClearClipCheckIgnoreMonsters,
    };
    _RunSteps(kSteps, std::size(kSteps));
}

// Settles the local player in the new world before the old world's objects are cleared. Drops,
// shops, social items and reserved motions are not touched here. Dynamic loading is cancelled
// last, after the steps that may still be using it.
void CObjectMng::ResetForNewWorld() {
    static constexpr Step kSteps[] = {
        &CObjectMng::_ResetCamera, &CObjectMng::_LocalPlayerSceneChanged,
        &CObjectMng::_ForgetDespawnedObjects, &CObjectMng::ClearProjectiles,
        &CObjectMng::_ClearChainLightningsDisposing, &CObjectMng::DestroyAllMonster,
        &CObjectMng::DestroyAllNpc, &CObjectMng::DestroyAllInteractiveObject,
        &CObjectMng::DestroyAllGachaEffectObject, &CObjectMng::_ClearMapIconCategories,
        &CObjectMng::_RemoveAllPlayersQuietly, &CObjectMng::_AddPortalMapIcons,
        &CObjectMng::CancelAllDynamicLoading,
    };
    _RunSteps(kSteps, std::size(kSteps));
}

// --- Deferred destruction and the frame stage ---------------------------------------

int CObjectMng::AddDestoryObject(std::uint32_t id) {
    // The object must be registered, not removed and, for a player, fully created; otherwise the
    // request is refused with 0. A repeated request returns 1 without a second entry.
    if (!GetMoverObject(id, false)) {
        CDebugLog::ShowLog(0, "Critical Error : ' CObjectMng:AddDestoryObject(%d) ' is falied.", static_cast<int>(id));
        return 0;
    }
    if (std::find(m_listDestroyObject.begin(), m_listDestroyObject.end(), id) == m_listDestroyObject.end())
        m_listDestroyObject.push_back(id);
    return 1;
}

void CObjectMng::_DestroyRequestedObjects() {
    if (m_listDestroyObject.empty()) return;
    std::vector<std::uint32_t> requests;
    // Works on a copy, so a destroy method can edit the queue without disturbing the loop.
    // Requests added meanwhile are discarded by the clear at the end, along with those skipped
    // below.
    requests.swap(m_listDestroyObject);
    for (std::uint32_t id : requests) {
        // Looked up again for each request, since an earlier destruction in this loop may have
        // taken the object with it.
        CMoverEx* object = GetMoverObject(id, false);
        if (!object) continue;
        switch (object->GetType()) {
            case CGameObject::TYPE_PLAYER:
                DestroyPlayer(id);
                break;
            case CGameObject::TYPE_MONSTER: {
                // The type number alone does not prove the class, and the cast below is unchecked.
                if (!object->IsOfType(V_RUNTIME_CLASS(CMonster))) break;
                auto* monster = static_cast<CMonster*>(object);
                // A monster still fading out is skipped, not kept in the queue; it goes once it is
                // asked for again after the fade.
                if (monster->IsFadingOut()) break;
                const auto* destruction = static_cast<const VDestructionComponent*>(
                    monster->GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)));
                // A destructible monster with a destruction component waits until that has
                // finished. One without the component is destroyed at once.
                if (monster->IsDestructible() && destruction && !destruction->IsComplete()) break;
                DestroyMonster(id);
                break;
            }
            case CGameObject::TYPE_AKASHIC:
                DestroyAkashicObject(id);
                break;
            case CGameObject::TYPE_NPC:
                DestroyNpc(id);
                break;
            case CSocialItemObject::kTypeSocialItem:
                // An ended social item asks for this a second after it ended;
                // without it the hidden item would stay registered.
                DestroySocialItemObject(id);
                break;
            default:
                break;
        }
    }
    // Whatever was not destroyed is asked for again by its owner.
    m_listDestroyObject.clear();
}

// Queued destruction runs before pending players and NPCs are built, so an ID freed this frame can
// be taken again; the other way round, _Insert would find the old entity live and remove the new
// one. Overlays come last and show the counts after these changes.
void CObjectMng::Update(float timeDelta) {
    _RebuildStandingGrid(timeDelta);
    UpdateMoverVisibilityBudget(timeDelta);
    _DestroyRequestedObjects();
    _AdvanceDynamicLoading(timeDelta);
    UpdatePendingPlayers(timeDelta);
    CreatePendingNpc(timeDelta);
    _ExpireDynamicLoading();
    _ShowOverlays();
}

// Assigns standing cells afresh at a fixed pace instead of each frame. The timer restarts from
// zero, so time beyond the pace is not carried over.
void CObjectMng::_RebuildStandingGrid(float timeDelta) {
    m_fStandingGridPacing += timeDelta;
    if (m_fStandingGridPacing < kStandingGridPace) return;
    m_fStandingGridPacing = 0.0f;
    StandingGrid& grid = StandingGrid::GetInstance();
    grid.Clear();
    // The local player claims a cell before the monsters do, so they are placed around it.
    if (const CMyPlayer* me = GetMyPlayer()) grid.Assign(grid.CellKeyOf(me->GetPosition()), me->GetID());
    for (const auto& entry : m_mapMonster) {
        CMonster* monster = entry.second.GetPtr();
        if (!monster) continue;
        // A moving monster gives up its cell and is marked -1, leaving the space to those that
        // stand.
        if (monster->IsMoving()) {
            grid.Release(monster->GetID());
            monster->SetCellID(-1);
            continue;
        }
        const hkvVec3& position = monster->GetPosition();
        bool taken = false;
        const std::int32_t key = grid.FindFreeCell(position, taken);
        // taken means the monster's own cell was occupied and key is a free neighbour, or -1. With
        // a cell size of 100, a free cell whose origin is (200, 300) would send it to (250, 350).
        // A monster whose own cell is free gets no new target.
        if (taken) {
            // The cell's centre at the monster's height; none when every
            // cell around is taken.
            const hkvVec3 corner = grid.CellOrigin(key);
            const float half = StandingGrid::CELL_SIZE * 0.5f;
            monster->SetCellID(key, key == -1 ? hkvVec3() : hkvVec3(corner.x + half, corner.y + half, position.z));
        }
        // Claimed at once, so monsters later in the map see this cell as occupied. Only a monster
        // that found no cell at all is left out.
        if (!taken || key != -1) grid.Assign(key, monster->GetID());
    }
}

namespace {

// One overlay line at the left edge, then the next line's y.
void PrintOverlayLine(int& y, const char* format, ...) QM_PRINTF_FORMAT(2, 3);
// Text beyond 255 characters is cut by vsnprintf. y is taken by reference and grows by 20, so
// successive calls stack downwards.
void PrintOverlayLine(int& y, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    VisMessage_cl::Print(10, 10, y, text);
    y += 20;
}

}  // namespace

void CObjectMng::_ShowOverlays() {
    if (!g_bShowGameObjectList && !g_bShowMonsterList) return;
    // Both lists share this running y. The object list prints eight lines, from 200 to 340, so
    // with both on the monster list starts at 360.
    int y = 200;
    if (g_bShowGameObjectList) {
        PrintOverlayLine(y, "StartGameObjectList--------------------------------------------");
        PrintOverlayLine(y, "PlayerCount: %d", GetPlayerCount());
        PrintOverlayLine(y, "MonsterCount: %d", GetMonsterCount());
        PrintOverlayLine(y, "NPCCount: %d", GetNpcCount());
        PrintOverlayLine(y, "DropObjectCount: %d", GetDropObjectCount());
        PrintOverlayLine(y, "ProjectionTileCount: %d", GetProjectileCount());
        PrintOverlayLine(y, "EventObjectCount: %d", VGamePlugInSceneManager::GetInstance().GetEventObjectCount());
        PrintOverlayLine(y, "EndGameObjectList--------------------------------------------");
    }
    if (g_bShowMonsterList) {
        PrintOverlayLine(y, "StartMonsterList(%d)--------------------------------------------", GetMonsterCount());
        for (const auto& [id, ref] : m_mapMonster) {
            const CMonster* monster = ref.GetPtr();
            const hkvVec3& p = monster->GetPosition();
            PrintOverlayLine(y, "Monster(%d): Pos(%f %f %f) IsBoss(%d) IsFlying(%d)", static_cast<int>(id), p.x, p.y,
                             p.z, monster->IsBoss() ? 1 : 0, monster->IsFlying());
        }
        PrintOverlayLine(y, "EndMonsterList--------------------------------------------");
    }
}

void CObjectMng::ShowMonsterAiDebugText() {
    for (const auto& entry : m_mapMonster) {
        VSmartPtr<CMonster> monster = entry.second;  // held while it prints
        monster->ShowAiDebugText();
    }
}

// Compares squared distances, which order the same way without the square roots. From the origin,
// (3, 4, 0) gives 25 and (0, 6, 0) gives 36, so the first is nearer. Equal distances give false,
// so it can serve as a strict sort order.
bool CObjectMng::IsNearer(const hkvVec3& reference, const hkvVec3& a, const hkvVec3& b) {
    return a.getDistanceToSquared(reference) < b.getDistanceToSquared(reference);
}
