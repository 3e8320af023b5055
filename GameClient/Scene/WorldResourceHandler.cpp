/*
 * Loads and unloads the world's scene and answers questions about its zones. LoadScene drops the
 * old world, then either loads at once or starts m_pLoader, which Update polls each time it is
 * called; both ways end in EnsureLoadWorld, which counts the zones and fires
 * g_WorldLoadedCallback. m_bAsyncPending tells the two ways apart. The zone queries share one walk
 * over the engine's zone manager and one widened-box test, and requests renew a zone's use time
 * before asking it to reload. Once registered, the handler also passes zone arrivals and
 * departures to the location snapshots.
 */
#include "Scene/WorldResourceHandler.h"

#include <algorithm>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VChunkFile.h"
#include "Engine/VSceneLoader.h"
#include "GameObject/Mover/VLocationSnapshotManager.h"
#include "Engine/VisObject3D.h"
#include "Engine/VisZoneResource.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Physics/vHavokAiNavMesh.h"
#include "Scene/GameCommonScene.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldMath.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Framework/UIManager.h"

namespace {

VisZoneResourceManager_cl& Zones() { return VisZoneResourceManager_cl::GlobalManager(); }

// Each zone of the manager in order, skipping empty entries; stops when the
// visitor returns true and answers that.
template <class Visit>
bool AnyZone(Visit visit) {
    const VisZoneResourceManager_cl& zones = Zones();
    for (int i = 0; i < zones.GetResourceCount(); ++i)
        if (VisZoneResource_cl* zone = zones.GetResourceByIndex(i); zone && visit(*zone)) return true;
    return false;
}

bool IsLoaded(const VisZoneResource_cl& zone) { return zone.GetState() == VisZoneResource_cl::STATE_LOADED; }

// The zone's box widened by its load margin on x and y holds the position.
bool InZone(const VisZoneResource_cl& zone, const hkvVec3& position) {
    // Widened boxes of neighbours overlap: with boxes at x 0 to 100 and 100 to 200 and a margin of
    // 20, a position at x 110 can lie in both.
    return IsPointInBoxWithRadius(zone.GetBoundingBox(), zone.GetLoadMargin(), position);
}

LocationZone ToLocationZone(const VisZoneResource_cl& zone) {
    LocationZone out;
    out.boxMin = zone.GetBoundingBox().m_vMin;
    out.boxMax = zone.GetBoundingBox().m_vMax;
    out.margin = zone.GetLoadMargin();
    out.loaded = IsLoaded(zone);
    // A requested reload counts as loading even before the state says so.
    out.loading = zone.GetState() == VisZoneResource_cl::STATE_LOADING || zone.IsReloadRequested();
    const std::string& name = zone.GetName();
    const std::size_t slash = name.find_last_of("/\\");
    out.fileName = slash == std::string::npos ? name : name.substr(slash + 1);
    return out;
}

// The engine's zones for the location snapshots. A zone's view is refreshed
// each time it is asked for; the pointer stays valid until the zone count
// changes.
class WorldLocationZones : public ILocationZoneSource {
public:
    int GetZoneCount() const override {
        const int count = Zones().GetResourceCount();
        if (static_cast<int>(m_Zones.size()) != count) m_Zones.assign(static_cast<std::size_t>(count), LocationZone{});
        return count;
    }
    const LocationZone* GetZone(int index) const override {
        const VisZoneResource_cl* zone = Zones().GetResourceByIndex(index);
        // GetZoneCount is called for its effect as well: it sizes m_Zones before the index below
        // is used.
        if (!zone || index >= GetZoneCount()) return nullptr;
        LocationZone& view = m_Zones[static_cast<std::size_t>(index)];
        view = ToLocationZone(*zone);
        return &view;
    }
    void TouchZone(int index) override {
        VisZoneResource_cl* zone = Zones().GetResourceByIndex(index);
        if (!zone) return;
        zone->SetLastUseTime(Zones().GetGlobalResourceTime());
        // A zone that is loading, loaded or already requested just has its use time renewed, so
        // repeated touches do not ask twice.
        if (zone->GetState() == VisZoneResource_cl::STATE_UNLOADED && !zone->IsReloadRequested()) zone->DoReload();
    }

private:
    mutable std::vector<LocationZone> m_Zones;
};

}  // namespace

WorldResourceHandler::WorldResourceHandler() { ResetPreloadCache(); }

WorldResourceHandler::~WorldResourceHandler() { Release(); }

void WorldResourceHandler::RegisterCallbacks() {
    if (m_bRegistered) return;
    VisCallbackManager_cl& cb = Vision::Callbacks();
    cb.OnBeforeSceneUnloaded.RegisterCallback(this);
    cb.OnAfterSceneUnloaded.RegisterCallback(this);
    Zones().OnResourceChanged.RegisterCallback(this);
    VGamePlugInSceneManager::GetInstance().OnBatchLayerChanged.RegisterCallback(this);
    // Created on the first registration and kept through Release, so a later registration uses the
    // same object.
    if (!m_pZoneSource) m_pZoneSource = std::make_unique<WorldLocationZones>();
    VLocationSnapshotManager_cl::GetInstance().SetZoneSource(m_pZoneSource.get());
    m_bRegistered = true;
}

void WorldResourceHandler::Release() {
    if (!m_bRegistered) return;
    VisCallbackManager_cl& cb = Vision::Callbacks();
    cb.OnBeforeSceneUnloaded.DeregisterCallback(this);
    cb.OnAfterSceneUnloaded.DeregisterCallback(this);
    Zones().OnResourceChanged.DeregisterCallback(this);
    VGamePlugInSceneManager::GetInstance().OnBatchLayerChanged.DeregisterCallback(this);
    // The manager was given a plain pointer to our source, so it is taken back here; another
    // source set in the meantime stays in place.
    if (VLocationSnapshotManager_cl::GetInstance().GetZoneSource() == m_pZoneSource.get())
        VLocationSnapshotManager_cl::GetInstance().SetZoneSource(nullptr);
    m_bRegistered = false;
}

void WorldResourceHandler::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    VisCallbackManager_cl& cb = Vision::Callbacks();
    if (data->m_pSender == &cb.OnBeforeSceneUnloaded) {
        _ClearPreloadLists();
        if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->OnBeforeSceneUnloaded();
    } else if (data->m_pSender == &cb.OnAfterSceneUnloaded) {
        PreloadForMaze();
    } else if (data->m_pSender == &VGamePlugInSceneManager::GetInstance().OnBatchLayerChanged) {
        OnBatchLayerChanged();
    } else if (data->m_pSender == &Zones().OnResourceChanged) {
        // A zone came in (16) or went (2048): the location snapshots hear of it.
        const auto* change = static_cast<VisResourceManagerDataObject_cl*>(data);
        if (!change->m_pResource) return;
        if (change->m_iAction == VisResourceManagerDataObject_cl::ACTION_LOADED) {
            VLocationSnapshotManager_cl::GetInstance().HandleLocationFlag(ToLocationZone(*change->m_pResource), true);
            // A warp that waits behind the zone loading screen goes on once
            // its zone is in.
            SceneManager& scenes = SceneManager::GetInstance();
            if (scenes.IsCurrentScene("PlayScene"))
                if (auto* play = dynamic_cast<GameCommonScene*>(scenes.GetCurrentScene()))
                    play->DoZoneLoadingScreenDelayFinish();
        } else if (change->m_iAction == VisResourceManagerDataObject_cl::ACTION_UNLOADED)
            VLocationSnapshotManager_cl::GetInstance().HandleLocationFlag(ToLocationZone(*change->m_pResource), false);
    }
}

void WorldResourceHandler::SetWorldType(int type, int parameter) {
    m_iWorldType = type;
    m_iWorldTypeParameter = parameter;
    if (type == 2) GameWorldManager::GetInstance().ClearDistrictRow();
}

void WorldResourceHandler::SetWorldLayer(int layer, std::int32_t mask) {
    m_iLayer = layer;
    // A mask of -1 becomes all 32 bits set, which shows every layer.
    VGamePlugInSceneManager::GetInstance().SetVisibleLayerBitmask(static_cast<std::uint32_t>(mask));
}

// The result points into a static string that the next call overwrites, so copy it before asking
// again. It is null for a world type other than 0 or 1, a missing row or an empty name.
const char* WorldResourceHandler::GetSceneName(int worldType, int worldId) {
    static std::string name;
    name.clear();
    if (worldType == 0) {
        if (const TB_DISTRICT* row = CTableManager::FindDistrict(worldId))
            name = UIManager::WideToString(row->sceneName.c_str());
    } else if (worldType == 1) {
        if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(worldId))
            name = UIManager::WideToString(row->sceneName.c_str());
    }
    return name.empty() ? nullptr : name.c_str();
}

std::string WorldResourceHandler::BuildSceneFileName(int worldType, int worldId) {
    const char* name = GetSceneName(worldType, worldId);
    return name ? std::string("World/Scenes/") + name + ".vscene" : std::string();
}

// Listeners of the first callback run before the old world is taken down, those of the second
// afterwards. When registered, this handler is one of them: it clears its preload lists before and
// preloads for a maze after.
void WorldResourceHandler::UnloadWorld() {
    VisCallbackManager_cl& cb = Vision::Callbacks();
    cb.OnBeforeSceneUnloaded.TriggerCallbacks();
    Vision::DeInitWorld();
    cb.OnAfterSceneUnloaded.TriggerCallbacks();
}

// With async set, true means that loading has started, and Update sees it through. Otherwise the
// whole load runs inside EnsureLoadWorld before this returns.
bool WorldResourceHandler::LoadScene(const char* file, bool async) {
    m_iZoneCount = 0;
    // Navigation meshes belong to the world being left.
    vHavokAiElementManager::GlobalManager().DisposeAllNavMeshInstances();
    UnloadWorld();
    m_scenePath = file ? file : "";
    m_bAsyncPending = async ? 1 : 0;
    if (!async) return EnsureLoadWorld();
    m_pLoader = std::make_unique<VSceneLoader>();
    if (!m_pLoader->LoadScene(m_scenePath.c_str(), VSceneLoader::LF_Background)) {
        CDebugLog::ShowLog(0, "WorldResourceHandler::LoadScene>> %s", VChunkFile::GetLastError());
        m_bAsyncPending = 0;
        m_pLoader.reset();
        return false;
    }
    return true;
}

// Shared end of both ways of loading. With m_bAsyncPending set the scene comes in through
// m_pLoader, so Update waits for IsFinished before calling this and the reading is skipped;
// without it the scene is loaded here. A failed load returns before the zone count is taken and
// g_WorldLoadedCallback is fired.
bool WorldResourceHandler::EnsureLoadWorld() {
    if (!m_bAsyncPending) {
        VSceneLoader loader;
        if (!loader.LoadScene(m_scenePath.c_str(), VSceneLoader::LF_None)) {
            CDebugLog::ShowLog(0, "WorldResourceHandler::EnsureLoadWorld>> %s", VChunkFile::GetLastError());
            return false;
        }
    }
    m_bAsyncPending = 0;
    m_pLoader.reset();
    m_iZoneCount = Zones().GetResourceCount();
    CDebugLog::ShowLog(0, "(WorldResourceHandler::EnsureLoadWorld) Completed : %s scene loaded. World has %d Zones.",
                       m_scenePath.c_str(), m_iZoneCount);
    // Fired last, when the loader is gone and m_iZoneCount is current, so listeners see the
    // finished state.
    g_WorldLoadedCallback.TriggerCallbacks();
    return true;
}

void WorldResourceHandler::Update(float, int) {
    if (!m_bAsyncPending || !m_pLoader) return;
    if (m_pLoader->IsFinished()) {
        g_SceneLoadFinishedCallback.TriggerCallbacks();
        (void)EnsureLoadWorld();  // a failure is logged there
        return;
    }
    VSceneStreamingDataObject_cl data(&g_SceneLoadProgressCallback, VSceneLoader::GetLoadingPercentage());
    g_SceneLoadProgressCallback.TriggerCallbacks(&data);
}

int WorldResourceHandler::GetCurrentMazeKind() const {
    if (m_iWorldType != 1) return kNoMazeKind;
    const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(m_iWorldId);
    return row ? row->mazeKind : kNoMazeKind;
}

bool WorldResourceHandler::IsHiddenPlayerMode() const {
    // The row's kind is not enough: the maze must also have finished loading, which g_bInMaze
    // tells.
    if (!g_bInMaze) return false;
    const int kind = GetCurrentMazeKind();
    return kind == 5 || kind == 11 || kind == 12;
}

// Reads a code as groups and sets bit group + 1 for each, plus bit 0; layer becomes the highest
// group. Code 5 gives layer 5 and mask 65 (64 + 1). Code 10203 splits into 3, 2 and 1, which add
// 16, 8 and 4: with bit 0 the mask is 29, and the layer is 3. The bits are added to what the
// caller's mask already holds.
bool WorldResourceHandler::DecodeLayerCode(int code, int& layer, std::int32_t& mask) {
    const auto bit = [](int group) { return static_cast<std::int32_t>(1u << static_cast<unsigned>(group + 1)); };
    // A group outside the 28 layers shows every layer.
    const auto invalid = [&] {
        CDebugLog::ShowLog(0, "WorldResourceHandler::DecodeLayerCode>> invalid layer code %d", code);
        mask = -1;
        return false;
    };
    if (code < 100) {
        layer = code;
        if (code < 0 || code > 27) return invalid();
        mask |= bit(code) | 1;
        return true;
    }
    // Groups of two digits from the right, the leading digit last.
    int highest = 0;
    int rest = code;
    for (;;) {
        const int group = rest % 100;
        if (group > 27) return invalid();
        mask |= bit(group);
        highest = std::max(highest, group);
        rest /= 100;
        // Below 10, what remains is a single digit, which needs no range test.
        if (rest < 10) {
            mask |= bit(rest) | 1;
            layer = std::max(highest, rest);
            return true;
        }
    }
}

// Where widened zones overlap, the first in the manager's order wins.
VisZoneResource_cl* WorldResourceHandler::FindZoneAt(const hkvVec3& position) {
    VisZoneResource_cl* found = nullptr;
    AnyZone([&](VisZoneResource_cl& zone) {
        if (!InZone(zone, position)) return false;
        found = &zone;
        return true;
    });
    return found;
}

bool WorldResourceHandler::IsPositionZoneLoaded(const hkvVec3& position, hkvVec3* copy) const {
    // A world without zones counts as loaded everywhere; copy is not written then.
    if (Zones().GetResourceCount() == 0) return true;
    if (copy) *copy = position;
    // One loaded zone over the position is enough, even if another that covers it is still out.
    return AnyZone([&](VisZoneResource_cl& zone) { return IsLoaded(zone) && InZone(zone, position); });
}

// Looks for a zone that is not loaded and negates the answer, so a world without zones passes.
bool WorldResourceHandler::AreAllZonesLoaded() const {
    return !AnyZone([](VisZoneResource_cl& zone) { return !IsLoaded(zone); });
}

bool WorldResourceHandler::IsEntityZoneLoaded(const VisObject3D_cl* object) const {
    if (Zones().GetResourceCount() == 0) return true;
    if (!object) return false;
    const hkvVec3 position = object->GetPosition();
    return AnyZone([&](VisZoneResource_cl& zone) { return IsLoaded(zone) && InZone(zone, position); });
}

// A reload that is requested but not yet under way does not count here, unlike in ToLocationZone.
bool WorldResourceHandler::IsZoneLoadingAt(const hkvVec3& position) const {
    return AnyZone([&](VisZoneResource_cl& zone) {
        return zone.GetState() == VisZoneResource_cl::STATE_LOADING && InZone(zone, position);
    });
}

// Skips loaded zones, unlike FindZoneAt: where a loaded and an unloaded zone overlap, the unloaded
// one is requested. Nothing happens if the zones covering the position are all loaded.
void WorldResourceHandler::RequestZoneAt(const hkvVec3& position) {
    VisZoneResource_cl* target = nullptr;
    AnyZone([&](VisZoneResource_cl& zone) {
        if (!InZone(zone, position) || IsLoaded(zone)) return false;
        target = &zone;
        return true;
    });
    if (!target) return;
    VisZoneResourceManager_cl& zones = Zones();
    target->SetLastUseTime(zones.GetGlobalResourceTime());
    if (!target->IsLoaded()) target->DoReload();
    // The zone streams in over the next engine frames; no frame is run from
    // here (a nested frame would re-enter the scene update).
    if (zones.HasStreamingReference()) zones.SetStreamingReference(position);
    if (GetCurrentMazeKind() == 15) target->m_byFlag = 1;
}

// Does nothing where no zone covers the position.
void WorldResourceHandler::SetZoneFlagAt(const hkvVec3& position, std::uint8_t value) {
    if (VisZoneResource_cl* zone = FindZoneAt(position)) zone->m_byFlag = value;
}

// In a maze with several zones, true means that the start zone is loaded or its loading has been
// asked for, not that it is ready. Other worlds, and those with at most one zone, have nothing to
// check.
bool WorldResourceHandler::CheckMazeStartZone() {
    VisZoneResourceManager_cl& zones = Zones();
    if (m_iWorldType != 1 || zones.GetResourceCount() <= 1) return true;
    const auto& starts = VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(0);
    if (starts.empty()) return false;
    // The first box of the sorted list is taken as the start; without a box, or a zone over it,
    // the answer is false.
    VisZoneResource_cl* zone = FindZoneAt(starts.front()->GetPos());
    if (!zone) return false;
    if (!IsLoaded(*zone)) {
        zone->SetLastUseTime(zones.GetGlobalResourceTime());
        if (!zone->IsLoaded()) zone->DoReload();
    }
    return true;
}
