/*
 * Runs the world map window: markers are kept as entities in one list per category, and each frame
 * the drawable ones become icons in the map movie. The Add, Set and Remove entry points change the
 * entity lists, which exist apart from the dialog and its movie. While the window is active,
 * Update fills a frame list per category from them, derives league and quest marks, and hands each
 * frame list to that category's icon cache. The caches are made when the map clip loads and
 * destroyed on unload, so without them _HandOver does nothing.
 */
#include "UI/Dialog/Map/WorldMapDialog_cl.h"

#include <cmath>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/TextConvert.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CUISoundManager.h"
#include "Network/Records/LeagueRecords.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "UI/Dialog/Map/MapMarkerRules.h"
#include "UI/Dialog/Map/WorldmapAdapters.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Dialog/Map/VUserInterfaceMapIconCache.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Time.h"

QM_REGISTER_INGAME_UI(WorldMapDialog_cl);

namespace {

using WorldEntityAdapter = WorldmapAdapters::HUDEntityAdapter;
using WorldFlagAdapter = WorldmapAdapters::HUDFlagAdapter;

enum class WorldIconClass { Player, LeaguePlayer, PortalFlag, NPC, ChangeObject, WorldQuestFlag, Flag };

// Indexed by WorldLayer, so both orders must agree: kPortalLayer is 5 and picks
// "icons_potal_layer". The strings are member names looked up in the movie and must keep its
// spelling.
constexpr const char* kWorldLayerNames[11] = {
    "icons_NPC_layer",        "icons_questMain_layer",  "icons_questSub_layer",     "icons_questHelper_layer",
    "icons_questRepeat_layer", "icons_potal_layer",     "icons_party_layer",        "icons_questLink_layer",
    "icons_monster_layer",    "icons_questPromotion_layer", "icons_questEvent_layer",
};
enum WorldLayer { kNpcLayer, kMainLayer, kSubLayer, kHelperLayer, kRepeatLayer, kPortalLayer, kPartyLayer,
                  kLinkLayer, kMonsterLayer, kPromotionLayer, kEventLayer };

struct WorldCategoryRow {
    int category;
    WorldIconClass iconClass;
    const char* symbol;
    // The number of clips made per batch, not an upper limit; the cache asks for another batch
    // when it runs out.
    int pool;
    int layer;
};

// This table also decides which categories exist: GetCategoryList returns null for a category
// without a row, and most callers here dereference the result unchecked. A new category needs a
// row here, a place in the passes of Update and an entry in ClearAllCategories.
constexpr WorldCategoryRow kWorldCategories[] = {
    {1, WorldIconClass::Player, "party_icon", 5, kPartyLayer},
    {2, WorldIconClass::LeaguePlayer, "party_icon", 10, kPartyLayer},
    {4, WorldIconClass::PortalFlag, "potal_icon", 10, kPortalLayer},
    {5, WorldIconClass::NPC, "NPC_icon", 10, kNpcLayer},
    {6, WorldIconClass::ChangeObject, "monster_icon", 10, kMonsterLayer},
    {11, WorldIconClass::WorldQuestFlag, "questMain_icon", 10, kMainLayer},
    {12, WorldIconClass::WorldQuestFlag, "questSub_icon", 10, kSubLayer},
    {14, WorldIconClass::WorldQuestFlag, "questLink_icon", 10, kLinkLayer},
    {17, WorldIconClass::WorldQuestFlag, "questHelper_icon", 10, kHelperLayer},
    {18, WorldIconClass::Flag, "social_icon", 10, kNpcLayer},
    {21, WorldIconClass::WorldQuestFlag, "questRepeat_icon", 10, kRepeatLayer},
    {22, WorldIconClass::WorldQuestFlag, "questPromotion_icon", 10, kPromotionLayer},
    {23, WorldIconClass::WorldQuestFlag, "questEvent_icon", 10, kEventLayer},
};

// The layers whose numbered clips the unload removes, with their symbol.
struct WorldLayerClips {
    int layer;
    const char* symbol;
};
constexpr WorldLayerClips kWorldUnloadClips[] = {
    {kPartyLayer, "party_icon"},         {kNpcLayer, "NPC_icon"},           {kPortalLayer, "potal_icon"},
    {kMainLayer, "questMain_icon"},      {kSubLayer, "questSub_icon"},      {kHelperLayer, "questHelper_icon"},
    {kRepeatLayer, "questRepeat_icon"},  {kLinkLayer, "questLink_icon"},    {kMonsterLayer, "monster_icon"},
    {kPromotionLayer, "questPromotion_icon"}, {kEventLayer, "questEvent_icon"},
};

constexpr std::uint32_t kTitleText = 10201;
// The text for the switched-on state is the next id, 10212.
constexpr std::uint32_t kAlphaOffText = 10211;
// Read in parallel with kWorldQuestKinds: category 17 collects episodes of kind 3 and category 21
// those of kind 2, so the two arrays must be changed together.
constexpr int kWorldQuestCategories[] = {11, 12, 17, 21, 22, 23};
constexpr int kWorldQuestKinds[] = {0, 1, 3, 2, 4, 5};
constexpr int kWorldMapArea = 0;

bool KeepsWorldCategory(int category) {
    for (const WorldCategoryRow& row : kWorldCategories)
        if (row.category == category) return true;
    return false;
}

// One set of lists for the whole process, built on first use. They survive the dialog, so nothing
// empties them when it is destroyed; OnUnload does that explicitly.
std::array<MapEntityList, WorldMapDialog_cl::kCategoryCount>& WorldEntityLists() {
    static std::array<MapEntityList, WorldMapDialog_cl::kCategoryCount> lists;
    return lists;
}

// The caller takes ownership of the returned factory; _BindMap passes it straight to a cache,
// which keeps it in a unique_ptr.
VUserInterfaceMapIconCache::Factory* MakeWorldFactory(const WorldCategoryRow& row, const Scaleform::GFx::Value& layer) {
    switch (row.iconClass) {
    case WorldIconClass::Player:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconPlayer>(layer, row.symbol, row.pool);
    case WorldIconClass::LeaguePlayer:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconLeaguePlayer>(layer, row.symbol, row.pool);
    case WorldIconClass::PortalFlag:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconPortalFlag>(layer, row.symbol, row.pool);
    case WorldIconClass::NPC:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconNPC>(layer, row.symbol, row.pool);
    case WorldIconClass::ChangeObject:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconChangeObject>(layer, row.symbol, row.pool);
    case WorldIconClass::WorldQuestFlag:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconWorldQuestFlag>(layer, row.symbol, row.pool);
    case WorldIconClass::Flag:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconFlag>(layer, row.symbol, row.pool);
    }
    return nullptr;
}

bool InOpenMaze() { return g_bInMaze && (g_nCurrentMazeKind == 5 || g_nCurrentMazeKind == 11); }

// Bosses of grades 8 and 9 (9 and 11, one more as a quest target); 0 for
// other grades.
int BossFrameValue(const TB_MONSTER& row) {
    const int rank = row.grade;
    if (rank != 8 && rank != 9) return 0;
    const int value = rank == 8 ? 9 : 11;
    return CQuestMgr::GetInstance().IsQuestTargetMonster(row) ? value + 1 : value;
}

// Guards against an id that now belongs to an object of another class. The default branch serves
// categories 4, 5 and 14.
bool IsWorldMoverOf(int category, CMoverEx* mover) {
    switch (category) {
    case 1:
    case 2: return dynamic_cast<CPlayer*>(mover) != nullptr;
    case 6: return dynamic_cast<CMonster*>(mover) != nullptr;
    case 18: return dynamic_cast<CSocialItemObject*>(mover) != nullptr;
    default: return dynamic_cast<CNpc*>(mover) != nullptr;
    }
}

// Tells entities that stand for a live object from those with a place of their own. When the mover
// lookup fails, the first sort is left out of the frame and the second, such as a portal flag, is
// still drawn.
bool FollowsWorldMover(const VUserInterfaceMapEntity& entity) {
    return dynamic_cast<const WorldEntityAdapter*>(&entity) != nullptr ||
           entity.m_uSourceKind == VUserInterfaceMapEntity::kSourceMover;
}

void SetClip(Scaleform::GFx::Value& clip, const hkvVec2& position, float rotation) {
    VScaleformDisplayInfo info;
    info.SetPosition(position.x, position.y);
    info.SetRotation(rotation);
    clip.SetDisplayInfo(info);
}

// The label of a state-6 mark: the first open condition of the NPC's
// tracked episode that points at the NPC; false when none.
bool OpenConditionLabel(const CNpc& npc, std::wstring& label) {
    const TB_NPC* npcRow = npc.GetNpcRow();
    if (!npcRow) return false;
    const CQuestMgr& quests = CQuestMgr::GetInstance();
    const QuestEpisodeState* record = quests.FindProgressEpisode(npc.GetQuestMarkEpisode());
    if (!record) return false;
    // Both limits matter: conditionCount comes from the record, while the array has only
    // kMaxConditions slots.
    for (std::uint32_t i = 0; i < record->conditionCount && i < QuestEpisodeState::kMaxConditions; ++i) {
        const QuestConditionState* condition = record->conditions[i].get();
        if (!condition || !condition->row || condition->state == QuestConditionState::kDone) continue;
        if (condition->row->targetType != 0) continue;
        // A condition with a prerequisite counts only once that one is done. If B requires A and A
        // is still open, B is passed over even when it points at this NPC; an unknown prerequisite
        // is treated as not done.
        if (const std::uint32_t before = condition->row->prerequisite; before != 0) {
            const QuestConditionState* prior = quests.FindCondition(before);
            if (!prior || prior->state != QuestConditionState::kDone) continue;
        }
        if (condition->row->targetId != npcRow->key) continue;
        // The first match decides: if its text cannot be had, the result is false and later
        // conditions are not tried.
        return quests.GetEpisodeText(*condition, label);
    }
    return false;
}

}  // namespace

std::span<const UICallbackEntry> WorldMapDialog_cl::CallbackTable() {
    using D = WorldMapDialog_cl;
    // Static storage is required because the returned span only refers to the table.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadTotalMap", kMapValue),
        UILoadCallback("onLoadTotalMapPanel", kPanelValue),
        UICallback<&D::registerTotalMapView>("registerTotalMapView", "?n"),
        UICallback<&D::onTotalMapIconOver>("onTotalMapIconOver", "nn"),
        UICallback<&D::onTotalMapIconOut>("onTotalMapIconOut", "*"),
        UICallback<&D::onClickAlphaButton>("onClickAlphaButton", "b"),
    };
    return kTable;
}

WorldMapDialog_cl::WorldMapDialog_cl() { m_MapToClip.SetIdentity(); }

WorldMapDialog_cl::~WorldMapDialog_cl() { _DestroyCaches(); }

// Runs after the movie's load calls, which bound the map clip and made its
// caches: those stay (the unload destroys them).
void WorldMapDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kPanelValue);
}

// Only the map clip triggers binding; the load of the panel needs no work here.
void WorldMapDialog_cl::OnLoadMovieValue(const char* name) {
    if (name && std::string_view(name) == kMapValue) _BindMap();
}

// The layers are fetched before the caches are built because each factory takes its layer value in
// its constructor. If the map clip is not found, everything stays as it was.
void WorldMapDialog_cl::_BindMap() {
    const Scaleform::GFx::Value* map = FindMovieValue(kMapValue);
    if (!map) return;
    map->GetMember("player", &m_Player);
    map->GetMember("camera_direction", &m_CameraDirection);
    for (std::size_t i = 0; i < m_Layers.size(); ++i) map->GetMember(kWorldLayerNames[i], &m_Layers[i]);
    // Icons of an earlier binding are destroyed first, so that none keeps a clip of the old map.
    for (auto& cache : m_Caches) cache.reset();
    for (const WorldCategoryRow& row : kWorldCategories) {
        // These caches do not fade: icons appear and disappear at once, and the two durations only
        // feed rates that are never used.
        m_Caches[static_cast<std::size_t>(row.category)] = std::make_unique<VUserInterfaceMapIconCache>(
            MakeWorldFactory(row, m_Layers[static_cast<std::size_t>(row.layer)]), false, 1.0f, 1.0f);
        m_FrameLists[static_cast<std::size_t>(row.category)].Reserve(64);
    }
    m_MapToClip.SetIdentity();
}

void WorldMapDialog_cl::_DestroyCaches() {
    for (auto& cache : m_Caches) cache.reset();
}

// The order matters: the caches go first so that no icon still holds a clip when the numbered
// clips are removed, and the layer values are cleared only after that removal has used them.
void WorldMapDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
    m_CameraDirection = m_Player = Scaleform::GFx::Value();
    _DestroyCaches();
    for (const WorldLayerClips& clips : kWorldUnloadClips) {
        Scaleform::GFx::Value& layer = m_Layers[static_cast<std::size_t>(clips.layer)];
        if (!layer.IsDefined()) continue;
        VScaleformValue holder(layer);
        RemoveNumberedClips(&holder, clips.symbol);
    }
    for (auto& layer : m_Layers) layer = Scaleform::GFx::Value();
    ClearAllCategories();
}

VUserInterfaceMapIconCache* WorldMapDialog_cl::GetCache(int category) const {
    return category >= 0 && category < kCategoryCount ? m_Caches[static_cast<std::size_t>(category)].get() : nullptr;
}

// Differs from GetCategoryList: any index in range yields a list, even for a category without a
// table row, and that list simply stays empty.
const MapIconFrameList* WorldMapDialog_cl::GetFrameList(int category) const {
    return category >= 0 && category < kCategoryCount ? &m_FrameLists[static_cast<std::size_t>(category)] : nullptr;
}

MapEntityList* WorldMapDialog_cl::GetCategoryList(int category) {
    return KeepsWorldCategory(category) ? &WorldEntityLists()[static_cast<std::size_t>(category)] : nullptr;
}

void WorldMapDialog_cl::SetTotalMapText(std::uint32_t titleId, std::uint32_t labelId) {
    InvokeMovieValue(kPanelValue, "SetTotalMapText", {GetUITextW(titleId), GetUITextW(labelId)});
}

// ---- Callbacks

ScaleformListenerResult_t* WorldMapDialog_cl::registerTotalMapView(VOnExternalInterfaceCall* call) {
    // The scale is the second argument. A missing, non-numeric, infinite or NaN value leaves the
    // previous scale in place.
    if (call && call->m_iArgCount > 1 && call->m_pArgs[1].IsNumeric()) {
        const double scale = call->m_pArgs[1].GetNumber();
        if (std::isfinite(scale)) m_fViewScale = static_cast<float>(scale);
    }
    return nullptr;
}

ScaleformListenerResult_t* WorldMapDialog_cl::onTotalMapIconOver(VOnExternalInterfaceCall* call) {
    if (UIArgInt(call, 0) != 5 || !g_pObjectMng) return nullptr;
    const int id = UIArgInt(call, 1);
    // Checked before the cast, which would turn a negative id into a large unsigned one.
    if (id < 0) return nullptr;
    if (CNpc* npc = g_pObjectMng->GetNpc(static_cast<std::uint32_t>(id)))
        InvokeMovieValue(kMapValue, "LoadMapPath", {TextConvert::Utf8ToWide(npc->GetName())});
    return nullptr;
}

ScaleformListenerResult_t* WorldMapDialog_cl::onTotalMapIconOut(VOnExternalInterfaceCall* call) {
    (void)call;
    return nullptr;
}

ScaleformListenerResult_t* WorldMapDialog_cl::onClickAlphaButton(VOnExternalInterfaceCall* call) {
    const bool on = UIArgBool(call, 0);
    m_bAlpha = on;
    if (on)
        m_dwAttribute |= kAlphaStyle;
    else
        m_dwAttribute &= ~kAlphaStyle;
    SetTotalMapText(kTitleText, kAlphaOffText + (on ? 1 : 0));
    return nullptr;
}

// ---- Opening and closing

void WorldMapDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The title and the button label are sent only on the first opening; after that
    // onClickAlphaButton keeps them current.
    if (!m_bOpenedOnce) {
        m_bOpenedOnce = true;
        SetTotalMapText(kTitleText, kAlphaOffText);
    }
    const int index = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
    // Without a resource handler the type is 2, which matches neither branch: both names stay
    // empty and the map is still opened.
    const int type = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : 2;
    std::wstring nameA, nameB;
    if (type == 0) {
        CDebugLog::ShowLog(1, "GetSceneFile>> District Scene Index =  %d", index);
        if (const TB_DISTRICT* row = CTableManager::FindDistrict(static_cast<std::int16_t>(index))) {
            nameA = GetUITextW(row->secondNameTextId);
            nameB = GetUITextW(row->nameTextId);
        }
    } else if (type == 1) {
        CDebugLog::ShowLog(1, "GetSceneFile>> Maze Scene Index =  %d", index);
        const int kind = g_pWorldResourceHandler->GetCurrentMazeKind();
        // Other mazes have no world map: the window is hidden and the function returns before the
        // active flag, the map name and the opening sound.
        if (kind != 5 && kind != 11) {
            SetVisible(false);
            return;
        }
        if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(index)))
            nameB = GetUITextW(row->nameTextId);
        SetVisible(true);
    }
    m_bActive = true;
    // Makes the next Update place the player and camera clips even if neither has moved since the
    // last one.
    m_bRefresh = true;
    InvokeMovieValue(kPanelValue, "SetTotalMapName", {nameA, nameB});
    if (const MapDataRecord* area = CMapDataManager::GetInstance().GetCurrentWorldMap()) {
        // Drops the first four characters of the stored path, so "abcdefgh" becomes "efgh"; a path
        // of four characters or fewer becomes empty.
        const std::string texture = area->textureFile.size() > 4 ? area->textureFile.substr(4) : std::string();
        InvokeMovieValue(kMapValue, "LoadMapPath", {MapDataPath::WithExtension(texture, "png")});
    }
    CUISoundManager::PlayButtonSound("Window_Map", 2);
}

// The entities and their icons stay; only the per-frame work stops, so reopening needs no new
// registration of markers.
void WorldMapDialog_cl::Close() {
    InGameWindow_cl::Close();
    m_bActive = false;
    CUISoundManager::PlayButtonSound("Window_Map", 3);
}

// ---- Per frame

void WorldMapDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    CMyPlayer* player = GetMyPlayer();
    // While the window is closed no frame list is rebuilt, but the entry points below still change
    // the entity lists.
    if (!m_bActive || !player) return;
    const hkvVec2 position = CMapDataManager::GetInstance().WorldToMap(player->GetPosition(), 1.0f, kWorldMapArea);
    // Starts from the last known yaw, so a frame without a camera does not count as a change.
    float cameraYaw = m_fCameraYaw;
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) {
        hkvVec3 look;
        camera->GetLookDirection(look);
        cameraYaw = CMover::GetYawFromVector(look.x, look.y);
    }
    const float facing = player->GetOrientation().x;
    bool moving = m_bRefresh;
    m_bRefresh = false;
    if (position.x != m_vPlayerMapPosition.x || position.y != m_vPlayerMapPosition.y) {
        m_vPlayerMapPosition = position;
        moving = true;
    }
    if (facing != m_fPlayerYaw) m_fPlayerYaw = facing, moving = true;
    if (cameraYaw != m_fCameraYaw) m_fCameraYaw = cameraYaw, moving = true;

    // Must come before the collecting steps: the frame lists hold plain pointers to entities, and
    // those steps delete entities.
    for (MapIconFrameList& list : m_FrameLists) list.Clear();
    _Gather(1);
    // Category 5 has to be gathered before _CollectQuestMarks, which walks this frame's NPC list
    // to find the NPCs that carry a mark.
    _Gather(5);
    _Gather(4);
    // Brings the entities of category 2 up to date, so it has to precede _Gather(2).
    _CollectLeagueMembers();
    _Gather(2);
    for (int i = 0; i < 6; ++i) _CollectQuestMarks(kWorldQuestCategories[i], kWorldQuestKinds[i]);
    _Gather(14);
    _Gather(18);
    _Gather(6);

    const std::uint64_t now = VGLGetTimer();
    if (moving) {
        // The sign flips the direction of rotation and the 180 turns the clip half round: a yaw of
        // 0 gives -180, a yaw of 90 gives -270, which is the same angle as 90.
        SetClip(m_Player, m_vPlayerMapPosition, -(m_fPlayerYaw + 180.0f));
        SetClip(m_CameraDirection, m_vPlayerMapPosition, -(m_fCameraYaw + 180.0f));
    }
    for (const int category : {1, 2, 5, 4, 11, 12, 17, 21, 22, 23}) _HandOver(category, false, now);
    for (const int category : {14, 18, 6}) _HandOver(category, true, now);
}

// BeginFrame and EndFrame run even with nothing to show, since that pair is what hides the icons
// left from the frame before. With byEntityList set, AssignIcons may receive an empty frame list
// and then claims nothing, with the same outcome.
void WorldMapDialog_cl::_HandOver(int category, bool byEntityList, std::uint64_t now) {
    VUserInterfaceMapIconCache* cache = GetCache(category);
    if (!cache) return;
    const MapIconFrameList& list = m_FrameLists[static_cast<std::size_t>(category)];
    cache->BeginFrame(now);
    const bool any = byEntityList ? !GetCategoryList(category)->IsEmpty() : !list.IsEmpty();
    if (any) cache->AssignIcons(*this, list);
    cache->EndFrame();
}

// Selects the entities to draw this frame without removing any: a hidden object's entity stays in
// its list and returns once the object is visible again.
void WorldMapDialog_cl::_Gather(int category) {
    MapIconFrameList& frame = m_FrameLists[static_cast<std::size_t>(category)];
    const MapEntityList& list = *GetCategoryList(category);
    for (int i = 0; i < list.GetCount(); ++i) {
        VUserInterfaceMapEntity* entity = list.Get(i);
        CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(static_cast<std::uint32_t>(entity->m_iSourceId))
                                       : nullptr;
        if (mover) {
            if (!IsWorldMoverOf(category, mover) || !mover->IsVisible()) continue;
        } else if (FollowsWorldMover(*entity)) {
            // Its mover is gone: no place this frame (the entity stays).
            continue;
        }
        if (category == 6) {
            CMonster* monster = g_pObjectMng ? g_pObjectMng->GetMonster(static_cast<std::uint32_t>(entity->m_iSourceId))
                                             : nullptr;
            const TB_MONSTER* row = monster ? monster->GetMonsterRow() : nullptr;
            if (!row) continue;
            // Worked out anew each frame because a boss can become or stop being a quest target:
            // grade 8 moves between 9 and 10, grade 9 between 11 and 12. A result of 0 leaves the
            // earlier frame in place.
            if (const int value = BossFrameValue(*row); value != 0) entity->m_iFrame = value;
        }
        frame.Add(entity, 0.0f);
    }
}

void WorldMapDialog_cl::_CollectLeagueMembers() {
    CLeagueManager& league = CLeagueManager::GetInstance();
    CMyPlayer* player = GetMyPlayer();
    if (!league.IsLeagueMember() || !player) return;
    MapEntityList& list = *GetCategoryList(2);
    const int zone = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
    // Entities still wanted are taken out of the list first, so DeleteAll destroys only those of
    // members who no longer qualify. A reused entity keeps its identity from frame to frame, and
    // its icon with it.
    std::vector<VUserInterfaceMapEntity*> kept;
    for (const auto& [characterId, member] : league.GetMembers()) {
        // Leaves out the local player and members who are offline, in another zone or on another
        // channel.
        if (characterId == player->GetID() || member.online == 0 || member.zoneId != zone ||
            static_cast<std::int32_t>(member.valueByte) != g_byCurrentChannel)
            continue;
        // A member already listed in category 1 is left to that category, so the same player does
        // not get two icons.
        if (!g_pObjectMng->GetPlayer(characterId) || GetCategoryList(1)->FindById(static_cast<int>(characterId)))
            continue;
        VUserInterfaceMapEntity* entity = list.TakeById(static_cast<int>(characterId));
        kept.push_back(entity ? entity : new WorldEntityAdapter(static_cast<int>(characterId)));
    }
    list.DeleteAll();
    for (VUserInterfaceMapEntity* entity : kept) list.Add(entity);
}

// Rebuilds one quest category from nothing on each call; the list owns the marks, and the frame
// list only points at them for this frame. An NPC shows up in at most one quest category, since it
// has a single mark episode and each category asks for a different kind.
void WorldMapDialog_cl::_CollectQuestMarks(int category, int questKind) {
    MapEntityList& list = *GetCategoryList(category);
    list.DeleteAll();
    if (!GetMyPlayer() || !g_pObjectMng) return;
    MapIconFrameList& frame = m_FrameLists[static_cast<std::size_t>(category)];
    for (const MapIconFrameEntry& entry : m_FrameLists[5]) {
        CNpc* npc = g_pObjectMng->GetNpc(static_cast<std::uint32_t>(entry.entity->m_iSourceId));
        if (!npc || !npc->IsVisible()) continue;
        const TB_QUEST_EPISODE* episode = CTableManager::FindQuestEpisode(npc->GetQuestMarkEpisode());
        if (!episode || episode->kind != questKind) continue;
        const int id = static_cast<int>(npc->GetID());
        if (list.FindById(id)) continue;
        std::wstring title;
        if (const TB_QUEST_SCRIPT* script = CTableManager::FindQuestScript(episode->scriptTextId))
            title = script->markedText;
        int value = 0;
        std::wstring label;
        // Puts the status text in brackets before the title; if the episode has no script row the
        // title is empty and only the bracketed part remains.
        const auto bracket = [&](std::uint32_t text) { return L"[" + GetUITextW(text) + L"]" + title; };
        // The status picks both the icon frame and the label: 7, 5, 3, 2 and 6 become frames 1 to
        // 5 in that order. Other statuses get no mark, nor does 6 when no open condition points at
        // this NPC.
        switch (npc->GetQuestMarkStatus()) {
        case 7: value = 1, label = bracket(10245); break;
        case 5: value = 2, label = bracket(10247); break;
        case 3: value = 3, label = bracket(10246); break;
        case 2: value = 4, label = bracket(10248); break;
        case 6:
            if (!OpenConditionLabel(*npc, label)) continue;
            value = 5;
            break;
        default: continue;
        }
        // Allocated only after the last way to skip the NPC, so no early continue can leak it.
        auto* mark = new WorldFlagAdapter(id);
        mark->m_iFrame = value;
        mark->SetLabel(label);
        list.Add(mark);
        frame.Add(mark, 0.0f);
    }
}

// ---- The entry points' world-map side

void WorldMapDialog_cl::AddMoverIcon(std::uint32_t objectId) {
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(objectId) : nullptr;
    const int id = static_cast<int>(objectId);
    if (!mover) return;
    if (auto* npc = dynamic_cast<CNpc*>(mover)) {
        const TB_NPC* row = npc->GetNpcRow();
        MapEntityList& list = *GetCategoryList(5);
        VUserInterfaceMapEntity* entity = list.FindById(id);
        if (!entity) list.Add(entity = new WorldEntityAdapter(id));
        entity->m_iFrame = row ? row->markerFunctionType : 0;
        entity->SetLabel(row ? MapMarkerRules::WorldMapNpcLabel(*row, npc->GetName()) : std::wstring());
        return;
    }
    if (auto* monster = dynamic_cast<CMonster*>(mover)) {
        const TB_MONSTER* row = monster->GetMonsterRow();
        // Monsters are marked only in mazes of kind 5 or 11, and only those of grade 8 or 9. Their
        // frame is not set here but by _Gather.
        if (!row || !InOpenMaze()) return;
        const int rank = row->grade;
        if (rank != 8 && rank != 9) return;
        if (!GetCategoryList(6)->FindById(id)) GetCategoryList(6)->Add(new WorldEntityAdapter(id));
        return;
    }
    if (dynamic_cast<CPlayer*>(mover)) {
        if (!GetCategoryList(1)->FindById(id)) GetCategoryList(1)->Add(new WorldEntityAdapter(id));
        return;
    }
    if (dynamic_cast<CSocialItemObject*>(mover)) {
        if (!GetCategoryList(18)->FindById(id)) GetCategoryList(18)->Add(new WorldEntityAdapter(id));
    }
}

void WorldMapDialog_cl::AddObjectIcon(VEventObject* object) {
    auto* portal = dynamic_cast<VPortalBox*>(object);
    if (!portal || !portal->IsExistEffectInfo()) return;
    auto* flag = new WorldFlagAdapter(static_cast<int>(portal->GetID()));
    // Marks the flag as placed by its own stored position rather than by a mover. Without this,
    // _Gather could take it for an entity whose object is gone and leave it out.
    flag->m_uSourceKind = VUserInterfaceMapEntity::kSourceEventBox;
    flag->m_vBoxPosition = portal->GetPos();
    flag->m_iFrame = MapMarkerRules::PortalValue(portal->GetJumpType(), portal->GetEffectType(), 0);
    if (portal->GetUIString() > 0) {
        const std::wstring text = GetUITextW(static_cast<std::uint32_t>(portal->GetUIString()));
        if (!text.empty()) flag->SetLabel(text);
    }
    GetCategoryList(4)->Add(flag);
}

void WorldMapDialog_cl::SetEntityMark(VEventObject* object, int kind) {
    if (!object || kind != 14) return;
    const int id = static_cast<int>(object->GetID());
    if (!GetCategoryList(14)->FindById(id)) GetCategoryList(14)->Add(new WorldFlagAdapter(id));
}

// The live object's class picks the list. Without an object the id is tried as a portal box first,
// then removed from the lists of NPCs, monsters and social items, where an absent id should change
// nothing.
void WorldMapDialog_cl::RemoveObjectIcon(std::uint32_t objectId) {
    const int id = static_cast<int>(objectId);
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(objectId, true) : nullptr;
    if (auto* player = dynamic_cast<CPlayer*>(mover)) {
        GetCategoryList(1)->RemoveByObject(player);
        return;
    }
    if (dynamic_cast<CNpc*>(mover)) {
        GetCategoryList(5)->RemoveById(id);
        return;
    }
    if (!mover) {
        if (dynamic_cast<VPortalBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(id))) {
            GetCategoryList(4)->RemoveById(id);
            return;
        }
        GetCategoryList(5)->RemoveById(id);
    }
    // Monsters and social items go by their id, also once their object is gone.
    GetCategoryList(6)->RemoveById(id);
    GetCategoryList(18)->RemoveById(id);
}

// Honours only category 1; requests for other categories are ignored.
void WorldMapDialog_cl::RemoveIconById(int category, std::uint32_t id) {
    if (category == 1) GetCategoryList(1)->RemoveById(static_cast<int>(id));
}

void WorldMapDialog_cl::ClearCategory(int category) {
    if (MapEntityList* list = GetCategoryList(category)) list->DeleteAll();
}

// Has to name every category of kWorldCategories, because the lists are shared by the whole
// process and a forgotten one would carry its entities into the next load.
void WorldMapDialog_cl::ClearAllCategories() {
    for (const int category : {1, 2, 5, 4, 11, 12, 17, 21, 22, 23, 14, 18, 6})
        if (MapEntityList* list = GetCategoryList(category)) list->DeleteAll();
}
