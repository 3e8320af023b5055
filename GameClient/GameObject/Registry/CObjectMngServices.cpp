// The registry's services across object kinds: hit-collision files and
// action-trigger reloads, projectiles and chain lightnings, player part
// loads, faction relations, mover collection, blocking and ground snapping.
#include <cmath>
#include <cstring>

#include "Engine/IVTimer.h"
#include "Engine/EngineClock.h"
#include "Engine/VString.h"
#include "Engine/VisGame.h"
#include "Engine/VisXml.h"
#include "Engine/Vision.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "Manager/OptionNeighbours.h"

#include "GamePlugin/AttackArea.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/GameProjectile.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/CPlayerDynamicLoading.h"
#include "Scene/GameWorldManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_FACTION.h"

namespace {

constexpr std::uint32_t kStatusDead = 0x2;
constexpr float kServicesGroundSearch = 200.0f;


}  // namespace

// --- The registry as the options walk it ------------------------------------------

// What an option change reaches: every character, the local player first and
// once; the other players' effect level; the current map's type.
class CObjectMng::OptionObjects final : public IOptionObjects {
public:
    explicit OptionObjects(CObjectMng& registry) : m_Registry(registry) {}
    int GetMyPlayerID() const override { return static_cast<int>(m_Registry.GetMyPlayerID()); }
    // Walks the live objects of four maps after the local player. With no local player, me is null
    // and the walk excludes nobody.
    void ForEachCharacter(const std::function<void(CMover&)>& visit) override {
        CMyPlayer* me = m_Registry.GetMyPlayer();
        if (me) visit(*me);
        const auto walk = [&](const auto& map) {
            // Both sides are cast to CMover* because the maps hold different types. The comparison
            // keeps a local player that is also listed in a map from being visited a second time.
            for (const auto& [id, ref] : map)
                if (auto* object = _Live(ref); object && static_cast<CMover*>(object) != static_cast<CMover*>(me))
                    visit(*object);
        };
        walk(m_Registry.m_mapPlayer);
        walk(m_Registry.m_mapMonster);
        walk(m_Registry.m_mapNpc);
        walk(m_Registry.m_mapInteractiveObject);
    }
    void SetOtherPlayerEffectLevel(std::uint8_t level) override { m_Registry.SetPlayerParticleLevel(level); }
    int GetCurrentMapType() const override { return MyPlayerWorld().GetMapType(); }

private:
    CObjectMng& m_Registry;
};

// OptionObjects is a complete type only in this source file, so the delete has to be compiled here
// for its destructor to run.
void CObjectMng::OptionObjectsDeleter::operator()(OptionObjects* objects) const { delete objects; }

IOptionObjects& CObjectMng::GetOptionObjects() {
    // Built on the first call and kept by the registry, so later calls return the same adapter. It
    // refers back to this registry and must not be used after the registry is gone.
    if (!m_pOptionObjects) m_pOptionObjects.reset(new OptionObjects(*this));
    return *m_pOptionObjects;
}

// --- Hit collision and action triggers ----------------------------------------------

bool CObjectMng::LoadHitCollision(CMover* mover, const char* path) {
    // Returns false for a null argument, an unreadable document or a missing root. A root without
    // child elements is a valid file with nothing to register, so it gives true and leaves the
    // mover unchanged.
    if (!mover || !path) return false;
    TiXmlDocument document;
    if (!document.LoadFile(path)) return false;
    TiXmlElement* root = document.RootElement();
    if (!root) return false;
    TiXmlElement* node = root->FirstChildElement();
    if (!node) return true;
    // The cylinder is recognised only as the first child element. It is optional: a file may start
    // with hit data straight away.
    if (std::strcmp(node->Value(), "HitCollisionCylinder") == 0) {
        float radius = 0.0f;
        float height = 0.0f;
        XMLHelper::Exchange_Float(node, "CylinderRadius", radius, false);
        XMLHelper::Exchange_Float(node, "CylinderHeight", height, false);
        // Both values start at 0 and both must end up positive. A radius of 30 with a height of 0,
        // for instance, leaves the mover's present cylinder untouched.
        if (radius > 0.0f && height > 0.0f) mover->SetHitCylinder(radius, height);
        node = node->NextSiblingElement("HitCollisionData");
    }
    // From the first hit-data element on only siblings of that name count.
    for (; node; node = node->NextSiblingElement("HitCollisionData")) {
        VString bone;
        float radius = 0.0f;
        int hitPart = 0;
        hkvVec3 offset;
        XMLHelper::Exchange_VString(node, "BoneName", bone, false);
        XMLHelper::Exchange_Float(node, "Radius", radius, false);
        XMLHelper::Exchange_Int(node, "HitParts", hitPart, false);
        XMLHelper::Exchange_Float(node, "BoneX", offset.x, false);
        XMLHelper::Exchange_Float(node, "BoneY", offset.y, false);
        XMLHelper::Exchange_Float(node, "BoneZ", offset.z, false);
        mover->RegisterHitCollision(bone.AsChar(), radius, hitPart, offset);
    }
    return true;
}

void CObjectMng::ReloadAllActionTriggerFiles() {
    // The detector component is told to reload first, then the mover reloads its own action data.
    // Null is accepted because _Live yields null for an entry that has no live object.
    auto reload = [this](CMoverEx* object) {
        if (!object) return;
        ReloadActionTriggers(object);
        object->ReloadActionData();
    };
    reload(_Live(m_pMyPlayer));
    for (const auto& entry : m_mapPlayer) reload(_Live(entry.second));
    for (const auto& entry : m_mapMonster) reload(_Live(entry.second));
    for (const auto& entry : m_mapNpc) reload(_Live(entry.second));
}

void CObjectMng::ReloadActionTriggers(VisTypedEngineObject_cl* object) {
    if (!object) return;
    // The reload is requested through the component's variable interface, so no cast to the
    // detector class is needed. An object without that component is left alone.
    if (IVObjectComponent* detector = object->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
        detector->SetVariable("OnReload", "True");
}

// --- Projectiles and chain lightnings -----------------------------------------------

int CObjectMng::AddProjectile(std::uint32_t sessionId, GameProjectile* projectile) {
    // Returns the map's size after the call, also when projectile is null and nothing was added.
    if (projectile) {
        // emplace does not overwrite an existing key, so without this erase a reused session ID
        // would keep pointing at the older projectile.
        m_mapProjectile.erase(sessionId);
        m_mapProjectile.emplace(sessionId, projectile);
    }
    return static_cast<int>(m_mapProjectile.size());
}

GameProjectile* CObjectMng::GetProjectile(std::uint32_t sessionId) const {
    auto it = m_mapProjectile.find(sessionId);
    // Callers get null both for an unknown ID and for an entry whose projectile is no longer live,
    // so one null test covers the two cases.
    return it == m_mapProjectile.end() ? nullptr : _Live(it->second);
}

bool CObjectMng::RemoveProjectile(std::uint32_t sessionId) { return m_mapProjectile.erase(sessionId) != 0; }

void CObjectMng::ClearProjectiles() { m_mapProjectile.clear(); }

int CObjectMng::AddChainLightning(std::uint32_t sessionId, ChainLightning* chain) {
    // A null chain changes nothing: an existing chain under the ID keeps running and the current
    // count is returned.
    if (!chain) return static_cast<int>(m_mapChainLightning.size());
    auto it = m_mapChainLightning.find(sessionId);
    // A leftover entry is dropped quietly here, so the log message and the shutdown below are kept
    // for a real clash between two live chains.
    if (it != m_mapChainLightning.end() && !_Live(it->second)) {
        m_mapChainLightning.erase(it);  // the chain under the ID has ended by itself
        it = m_mapChainLightning.end();
    }
    if (it != m_mapChainLightning.end()) {
        // The older chain ends; the new one takes the id, so later messages
        // can still steer and end it.
        CDebugLog::ShowLog(0, "Chain got a same SessionID - %d.", static_cast<int>(sessionId));
        RemoveChainLightning(sessionId);
    }
    // The ID is free by now on every path; otherwise emplace would leave the old entry in place
    // and ignore the new chain.
    m_mapChainLightning.emplace(sessionId, chain);
    return static_cast<int>(m_mapChainLightning.size());
}

ChainLightning* CObjectMng::GetChainLightning(std::uint32_t sessionId) const {
    auto it = m_mapChainLightning.find(sessionId);
    return it == m_mapChainLightning.end() ? nullptr : _Live(it->second);
}

bool CObjectMng::RemoveChainLightning(std::uint32_t sessionId) {
    auto it = m_mapChainLightning.find(sessionId);
    if (it == m_mapChainLightning.end()) return false;
    // The reference moves into a local and the entry goes before DeInitFunction runs. The chain
    // stays alive during its shutdown, and a lookup of the ID from inside that call finds nothing.
    VSmartPtr<ChainLightning> chain = std::move(it->second);
    m_mapChainLightning.erase(it);
    // DeInitFunction is skipped for a chain that is no longer live, but the result is still true
    // because an entry was removed.
    if (_Live(chain)) chain->DeInitFunction();
    return true;
}

void CObjectMng::RemoveChainLightningsOfOwner(const CMover* mover) {
    if (!mover) return;
    for (auto it = m_mapChainLightning.begin(); it != m_mapChainLightning.end();) {
        ChainLightning* chain = _Live(it->second);
        // Entries without a live chain are stepped over and stay in the map, since their caster
        // cannot be asked for.
        if (!chain || chain->GetCaster() != mover) {
            ++it;
            continue;
        }
        VSmartPtr<ChainLightning> held = std::move(it->second);
        // The iterator is advanced by erase itself, as the erased position is no longer valid. The
        // local reference keeps the chain alive for the shutdown that follows.
        it = m_mapChainLightning.erase(it);
        held->DeInitFunction();
    }
}

void CObjectMng::ClearChainLightnings(bool dispose) {
    // The whole map is moved into a local first, so a DeInitFunction that calls back into the
    // registry sees an empty map and cannot disturb the loop below.
    auto chains = std::move(m_mapChainLightning);
    m_mapChainLightning.clear();
    // Without dispose the references are simply released when the local goes out of scope, and
    // DeInitFunction is not called from here.
    if (!dispose) return;
    for (const auto& entry : chains)
        if (ChainLightning* chain = _Live(entry.second)) chain->DeInitFunction();
}

// --- Player part loads --------------------------------------------------------------

CPlayerDynamicLoading* CObjectMng::RequestDynamicLoading(std::uint32_t partKey, std::uint8_t option) {
    // Finished loads are looked up first, then running ones, so one part key has a single load at
    // a time. On a hit the option argument is ignored: the load keeps the option it was started
    // with.
    if (auto it = m_mapDynamicLoaded.find(partKey); it != m_mapDynamicLoaded.end()) return it->second.get();
    if (auto it = m_mapDynamicLoading.find(partKey); it != m_mapDynamicLoading.end()) return it->second.get();
    auto load = std::make_unique<CPlayerDynamicLoading>(partKey, option);
    // A load that cannot begin is destroyed here, before it reaches the map or the queue, so a
    // later request for the key tries again.
    if (!load->Begin(&m_ResourceCreator)) return nullptr;
    CPlayerDynamicLoading* started = load.get();
    m_mapDynamicLoading.emplace(partKey, std::move(load));
    // The queue holds plain pointers while m_mapDynamicLoading owns the objects. An entry must
    // therefore leave the queue no later than its owner is destroyed.
    m_listDynamicLoadQueue.push_back(started);
    return started;
}

void CObjectMng::_AdvanceDynamicLoading(float timeDelta) {
    if (m_listDynamicLoadQueue.empty()) return;
    CPlayerDynamicLoading* first = m_listDynamicLoadQueue.front();
    // Only the front load is updated, so loads finish one after another in request order. Until
    // Update returns true, those behind it wait.
    if (!first->Update(timeDelta)) return;
    auto it = m_mapDynamicLoading.find(first->GetPartKey());
    if (it != m_mapDynamicLoading.end()) {
        // Ownership moves between the maps but the object stays at its address, so pointers handed
        // out by RequestDynamicLoading, and first itself, remain valid.
        m_mapDynamicLoaded[first->GetPartKey()] = std::move(it->second);
        m_mapDynamicLoading.erase(it);
    }
    m_listDynamicLoadQueue.pop_front();
}

void CObjectMng::_ExpireDynamicLoading() {
    if (m_mapDynamicLoaded.empty()) return;
    const float now = EngineClock::Now();
    // Entries are dropped once their completion time and the present differ by kPartLoadLifetime
    // or more, in either direction. This destroys the load, so a pointer from
    // RequestDynamicLoading must not be kept beyond that time.
    std::erase_if(m_mapDynamicLoaded, [now](const auto& entry) {
        return std::fabs(entry.second->GetCompletionTime() - now) >= kPartLoadLifetime;
    });
}

void CObjectMng::CancelAllDynamicLoading() {
    // Running and finished loads are both marked done while they still exist. The queue is then
    // cleared before the maps, so it never holds pointers to destroyed loads.
    for (auto& entry : m_mapDynamicLoading) entry.second->SetDone();
    for (auto& entry : m_mapDynamicLoaded) entry.second->SetDone();
    m_listDynamicLoadQueue.clear();
    m_mapDynamicLoading.clear();
    m_mapDynamicLoaded.clear();
}

// --- Faction relations --------------------------------------------------------------

void CObjectMng::LoadFactionRelations() {
    // Cleared first because emplace keeps existing keys; a second call would otherwise leave the
    // old relations in force.
    m_mapFactionRelation.clear();
    for (const TB_FACTION& row : CTableManager::GetTable<TB_FACTION>()) {
        // The first faction fills the high byte and the second the low byte, so direction matters:
        // 3 towards 5 gives 3 * 256 + 5 = 773, while 5 towards 3 gives 1283.
        const auto key = static_cast<std::uint16_t>(row.factionA * 256 + row.factionB);
        m_mapFactionRelation.emplace(key, row.relation);  // the first row of a pair stays
    }
}

std::uint8_t CObjectMng::GetFactionRelation(std::uint8_t asking, std::uint8_t other) const {
    // A faction's relation to itself is fixed at 2 and overrides whatever the table says. A pair
    // without a row gives 0. The key must be built exactly as in LoadFactionRelations.
    if (asking == other) return 2;
    auto it = m_mapFactionRelation.find(static_cast<std::uint16_t>(asking * 256 + other));
    return it == m_mapFactionRelation.end() ? 0 : it->second;
}

// --- Movers in the world ------------------------------------------------------------

void CObjectMng::CollectMovers(std::vector<CMoverEx*>& list, const CMoverEx* except, const tagATTACK_AREA* within,
                               std::uint32_t keepId) const {
    // Appends to the list without clearing it. The except mover is left out in every case, while a
    // mover with the ID keepId skips the reach test: with keepId 42, mover 42 is listed even
    // beyond the area. A keepId of 0 exempts nobody, and a null within turns the reach test off.
    const auto take = [&](CMoverEx* mover) {
        if (!mover || mover == except) return;
        if (within && (keepId == 0 || mover->GetID() != keepId) && mover->IsBeyondAttackReach(*within)) return;
        list.push_back(mover);
    };
    take(_Live(m_pMyPlayer));
    for (const auto& entry : m_mapPlayer) take(_Live(entry.second));
    for (const auto& entry : m_mapMonster) take(_Live(entry.second));
}

float CObjectMng::GetBlockingOverlap(CMover* mover) const {
    if (!mover) return 0.0f;
    // The mover's type decides what can block it: monsters and NPCs block players, and players
    // block monsters and NPCs. The result is the first non-zero overlap met in map order, not the
    // largest, and 0 means nothing blocks.
    switch (mover->GetType()) {
        case CGameObject::TYPE_PLAYER:
            for (const auto& entry : m_mapMonster) {
                const CMonster* monster = _Live(entry.second);
                if (!monster) continue;
                const float overlap = mover->IsCollision(monster, -5.0f);
                // A monster blocks only while it is not dead and its m_bBlockMovers flag is set.
                if (!monster->IsStatus(kStatusDead) && overlap != 0.0f && monster->m_bBlockMovers) return overlap;
            }
            // Every registered NPC has the engine-side collision body the test asks for.
            for (const auto& entry : m_mapNpc) {
                const CNpc* npc = _Live(entry.second);
                if (!npc) continue;
                const float overlap = mover->IsCollision(npc, 10.0f);
                // A moving NPC does not block; it has to be standing still.
                if (!npc->IsStatus(kStatusDead) && overlap != 0.0f && !npc->IsMoving()) return overlap;
            }
            return 0.0f;
        case CGameObject::TYPE_MONSTER:
        case CGameObject::TYPE_NPC:
            if (const CMyPlayer* me = _Live(m_pMyPlayer)) {
                const float overlap = mover->IsCollision(me, -5.0f);
                if (overlap != 0.0f) return overlap;
            }
            for (const auto& entry : m_mapPlayer) {
                const CPlayer* player = _Live(entry.second);
                if (!player) continue;
                const float overlap = mover->IsCollision(player, 10.0f);
                if (!player->IsStatus(kStatusDead) && overlap != 0.0f) return overlap;
            }
            return 0.0f;
        default:
            return 0.0f;
    }
}

// Needs a physics controller, and leaves the mover where it is when no ground is found within the
// search range.
void CObjectMng::SnapMoverToGround(CMover* mover) {
    if (!mover) return;
    vHavokCharacterController* controller = mover->GetPhysicsControl();
    if (!controller) return;
    hkvVec3 position = controller->GetPosition();
    if (!GameWorldManager::GetInstance().SnapToGround(position, kServicesGroundSearch)) return;
    controller->SetPosition(position);
    // The controller is moved first and then passes its new position on to the object it drives.
    // The creation position is set to the same point, so the two agree.
    controller->UpdateOwner();
    mover->SetCreatePos(position);
}

void CObjectMng::SnapAllObjectsToGround() {
    SnapMoverToGround(_Live(m_pMyPlayer));
    for (const auto& entry : m_mapPlayer) SnapMoverToGround(_Live(entry.second));
    for (const auto& entry : m_mapMonster) {
        VSmartPtr<CMonster> monster = entry.second;  // held during the call
        SnapMoverToGround(_Live(monster));
    }
    for (const auto& entry : m_mapNpc) SnapMoverToGround(_Live(entry.second));
    // These objects are placed by their own position rather than through a controller, and stay
    // put when the ground search fails.
    auto place = [](VisObject3D_cl* object) {
        if (!object) return;
        hkvVec3 position = object->GetPosition();
        if (GameWorldManager::GetInstance().SnapToGround(position, kServicesGroundSearch)) object->SetPosition(position);
    };
    for (const auto& entry : m_mapDropObject) place(_Live(entry.second));
    for (const auto& entry : m_mapInteractiveObject) place(_Live(entry.second));
    for (const auto& entry : m_mapSocialItemObject) place(_Live(entry.second));
}
