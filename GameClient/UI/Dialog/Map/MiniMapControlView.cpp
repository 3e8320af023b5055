// The minimap's view: binding the map clips and icon caches, the frame
// step, the redraw, map loading, the channel menu and the marker lists.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Physics/vHavokAiModule.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/MinimapAdapters.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Dialog/Map/VUserInterfaceMapIconCache.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "Win32/Time.h"

namespace {

// Selects the icon type that MakeMinimapFactory builds for a category.
enum class MinimapIconClass { Player, LeaguePlayer, NPC, Flag, PortalFlag, ChangeObject, CompassObject };

// Ties a marker category to the movie symbol it draws, the layer that holds its clips and the kind
// of icon. _BindMap makes one cache per row, stored under the category number and not under the
// row's position.
struct MinimapCategoryRow {
    int category;
    const char* symbol;
    int layer;  // index into kMinimapLayerNames
    MinimapIconClass iconClass;
};

// The position in this array is the layer number used by kMinimapCategories and
// kMinimapSymbolLayers, so entries can't be reordered alone: the NPCProtect_icon row has layer 5,
// which is icons_NPCProtect_layer. The names are looked up in the movie and must match its
// spelling.
constexpr const char* kMinimapLayerNames[17] = {
    "icons_monster_layer",     "icons_party_layer",        "icons_NPC_layer",        "icons_questNPC_layer",
    "icons_potal_layer",       "icons_NPCProtect_layer",   "icons_arrow_layer",      "icons_questMain_layer",
    "icons_questSub_layer",    "icons_questHelp_layer",    "icons_questRepeat_layer", "icons_questObject_layer",
    "icons_questLink_layer",   "icons_spawn_layer",        "icons_enemyPC_layer",    "icons_questPromotion_layer",
    "icons_questEvent_layer",
};

// The marker categories in the order their caches are made.
constexpr MinimapCategoryRow kMinimapCategories[] = {
    {6, "monster_icon", 0, MinimapIconClass::ChangeObject},
    {1, "party_icon", 1, MinimapIconClass::Player},
    {5, "NPC_icon", 2, MinimapIconClass::NPC},
    {4, "potal_icon", 4, MinimapIconClass::PortalFlag},
    {8, "NPCProtect_icon", 5, MinimapIconClass::NPC},
    {18, "social_icon", 2, MinimapIconClass::Flag},
    {10, "arrow_icon", 6, MinimapIconClass::CompassObject},
    {11, "questMain_icon", 7, MinimapIconClass::ChangeObject},
    {12, "questSub_icon", 8, MinimapIconClass::ChangeObject},
    {17, "questHelper_icon", 9, MinimapIconClass::ChangeObject},
    {21, "questRepeat_icon", 10, MinimapIconClass::ChangeObject},
    {13, "questObject_icon", 11, MinimapIconClass::Flag},
    {14, "questLink_icon", 12, MinimapIconClass::Flag},
    {15, "spawn_icon", 13, MinimapIconClass::Flag},
    {16, "enemyPC_icon", 14, MinimapIconClass::Player},
    {2, "party_icon", 1, MinimapIconClass::LeaguePlayer},
    {22, "questPromotion_icon", 15, MinimapIconClass::ChangeObject},
    {23, "questEvent_icon", 16, MinimapIconClass::ChangeObject},
};

// The symbols whose numbered clips the unload removes.
constexpr const char* kMinimapSymbols[] = {
    "monster_icon",    "party_icon",       "NPC_icon",          "questNPC_icon",   "potal_icon",
    "NPCProtect_icon", "arrow_icon",       "questMain_icon",    "questSub_icon",   "questHelper_icon",
    "questRepeat_icon", "questObject_icon", "questLink_icon",   "spawn_icon",      "enemyPC_icon",
    "questPromotion_icon", "questEvent_icon",
};
// The layer of each symbol above.
constexpr int kMinimapSymbolLayers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Accepts the same eighteen categories that have a row in kMinimapCategories and a place in
// kHandOverOrder. A new category has to be added in all three places, or it lacks a list, a cache
// or its turn in the redraw.
bool KeepsMinimapCategory(int category) {
    return category >= 1 && category <= 23 && category != 3 && category != 7 && category != 9 && category != 19 &&
           category != 20;
}

// The lists live outside the control, in one static array made on first use, so they outlast any
// single control and are shared by whoever asks GetCategoryList.
std::array<MapEntityList, MiniMapControl_cl::kCategoryCount>& MinimapEntityLists() {
    static std::array<MapEntityList, MiniMapControl_cl::kCategoryCount> lists;
    return lists;
}

// Allocates the factory that _BindMap hands straight to a new cache. The same pool size goes to
// each kind, and null comes back only for a value outside the enum.
VUserInterfaceMapIconCache::Factory* MakeMinimapFactory(MinimapIconClass kind, const Scaleform::GFx::Value& layer,
                                                        const char* symbol) {
    constexpr int pool = MiniMapControl_cl::kIconPoolSize;
    switch (kind) {
    case MinimapIconClass::Player: return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconPlayer>(layer, symbol, pool);
    case MinimapIconClass::LeaguePlayer:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconLeaguePlayer>(layer, symbol, pool);
    case MinimapIconClass::NPC: return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconNPC>(layer, symbol, pool);
    case MinimapIconClass::Flag: return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconFlag>(layer, symbol, pool);
    case MinimapIconClass::PortalFlag:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconPortalFlag>(layer, symbol, pool);
    case MinimapIconClass::ChangeObject:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconChangeObject>(layer, symbol, pool);
    case MinimapIconClass::CompassObject:
        return new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconCompassObject>(layer, symbol, pool);
    }
    return nullptr;
}

// The division is done in double and narrowed afterwards, because a float can't hold a large tick
// count exactly. The caches are given the raw timer in UpdateMapView instead of these seconds.
float MinimapSeconds() {
    return static_cast<float>(static_cast<double>(VGLGetTimer()) / static_cast<double>(VGLGetTimerResolution()));
}

// Takes degrees, whereas the matrix rotations in UpdateMapView take radians; the two must not be
// mixed.
void SetClipRotation(Scaleform::GFx::Value& clip, float degrees) {
    VScaleformDisplayInfo info;
    info.SetRotation(degrees);
    clip.SetDisplayInfo(info);
}

constexpr float kChannelNavSearch = 7000.0f;
constexpr std::uint32_t kTextChannelName = 53301;
constexpr int kCashShopIndex = 122;
constexpr int kChannelChangeCloses[] = {64, 1, 98, 42, 99, 3};

}  // namespace

// ---- Binding and caches

bool MiniMapControl_cl::_IsRootBound() const {
    const Scaleform::GFx::Value* root = FindMovieValue(kRootValue);
    return root && root->IsDefined();
}

// Runs when the root clip has loaded. The layers are fetched before the caches are built because
// each factory is given its layer's value, and old caches go first so that a second load doesn't
// leave the clips of the first behind.
void MiniMapControl_cl::_BindMap() {
    const Scaleform::GFx::Value* root = FindMovieValue(kRootValue);
    if (!root) return;
    root->GetMember("player", &m_Player);
    root->GetMember("camera_direction", &m_CameraDirection);
    root->GetMember("map", &m_Map);
    root->GetMember("compass", &m_Compass);
    for (std::size_t i = 0; i < m_Layers.size(); ++i) root->GetMember(kMinimapLayerNames[i], &m_Layers[i]);
    _DestroyCaches();
    for (const MinimapCategoryRow& row : kMinimapCategories) {
        const Scaleform::GFx::Value& layer = m_Layers[static_cast<std::size_t>(row.layer)];
        m_Caches[static_cast<std::size_t>(row.category)] = std::make_unique<VUserInterfaceMapIconCache>(
            MakeMinimapFactory(row.iconClass, layer, row.symbol), false, 1.0f, 1.0f);
        // Room for 64 markers is set aside now, so that filling the list during redraws seldom has
        // to allocate.
        m_FrameLists[static_cast<std::size_t>(row.category)].Reserve(64);
    }
}

// Drops the caches and then removes the numbered clips of the listed symbols from their layers. It
// works through m_Layers, so callers have to run it while those values are still bound, as
// OnUnload does.
void MiniMapControl_cl::_DestroyCaches() {
    const bool hadCaches = std::any_of(m_Caches.begin(), m_Caches.end(), [](const auto& c) { return c != nullptr; });
    for (auto& cache : m_Caches) cache.reset();
    // Without caches there is nothing to clean up, and the layers may not be bound at all, as when
    // a control is destroyed before its movie loads.
    if (!hadCaches) return;
    for (std::size_t i = 0; i < std::size(kMinimapSymbols); ++i) {
        VScaleformValue layer(m_Layers[static_cast<std::size_t>(kMinimapSymbolLayers[i])]);
        RemoveNumberedClips(&layer, kMinimapSymbols[i]);
    }
}

// Gives null both for a number out of range and for a category without a cache, including each one
// before _BindMap or after an unload. The cache stays owned by the control and dies with the next
// bind.
VUserInterfaceMapIconCache* MiniMapControl_cl::GetCache(int category) const {
    return category >= 0 && category < kCategoryCount ? m_Caches[static_cast<std::size_t>(category)].get() : nullptr;
}

bool MiniMapControl_cl::IsCategoryVisible(int category) const {
    return category >= 0 && category < kCategoryCount && m_CategoryVisible[static_cast<std::size_t>(category)] != 0;
}

// Unlike GetCache, this gives a list for any number in range, even for a category that has no
// cache; such a list is not handed over in the redraw.
const MapIconFrameList* MiniMapControl_cl::GetFrameList(int category) const {
    return category >= 0 && category < kCategoryCount ? &m_FrameLists[static_cast<std::size_t>(category)] : nullptr;
}

// ---- Frame step

void MiniMapControl_cl::Update(float seconds) {
    if (SceneManager::GetInstance().IsCurrentScene("LoadingScene") || !g_bWorldActive) return;
    const float now = MinimapSeconds();
    // A negative last tick time means no tick has happened yet, which makes the first frame a
    // tick.
    m_bTick = m_fLastTickTime < 0.0f || now - m_fLastTickTime >= kTickSeconds;
    if (m_bTick) m_fLastTickTime = now;
    if (g_bInMaze) {
        // Icons age only inside a maze. The index moves on only when nothing was erased, because
        // erasing shifts the next entry into the current place, where it still has to be aged this
        // frame.
        for (std::size_t i = 0; i < m_TimedIcons.size();) {
            m_TimedIcons[i].elapsed += seconds;
            if (m_TimedIcons[i].elapsed >= m_TimedIcons[i].lifetime) {
                RemoveObjectIcon(m_TimedIcons[i].objectId);
                m_TimedIcons.erase(m_TimedIcons.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    SetChanelEnabled();
    if (m_bTick) UpdateMapView();
    _StepHelpAlarm(seconds);
    if (m_bTick) _ShowPosition();
}

// Shows the player's position in hundredths of world units, and touches the movie only when one of
// the shown numbers changes.
void MiniMapControl_cl::_ShowPosition() {
    if (!FindMovieValue(kPanelValue)) return;
    CMyPlayer* player = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!player) return;
    const hkvVec3 p = player->GetPosition();
    // Cuts toward zero, so 12345 becomes 123 and -150 becomes -1. The clamp keeps the cast within
    // int range, and a position that isn't finite gives 0, since converting it to int would be
    // undefined.
    const auto cut = [](float v) {
        const double t = std::trunc(static_cast<double>(v) * 0.01);
        return std::isfinite(t) ? static_cast<int>(std::clamp(t, -2147483648.0, 2147483647.0)) : 0;
    };
    const int x = cut(p.x), y = cut(p.y);
    // Create sets both shown values to 2147483647, a number no ordinary position gives, so the
    // first position goes out.
    if (x == m_iShownX && y == m_iShownY) return;
    m_iShownX = x, m_iShownY = y;
    // The longest text is two 11-character numbers, a comma, a space and the terminator, 25
    // characters in all, so 32 is enough.
    char text[32];
    std::snprintf(text, sizeof(text), "%d, %d", x, y);
    const std::wstring wide(text, text + std::char_traits<char>::length(text));
    // The text field found by _BindPanel is set directly; without it the panel's own function does
    // the work.
    if (m_PositionText.IsObject())
        m_PositionText.SetMember("text", wide);
    else
        InvokeMovieValue(kPanelValue, "SetMyPosition", {wide});
}

// ---- Redraw

void MiniMapControl_cl::UpdateMapView() {
    if (!_IsRootBound()) return;
    CMyPlayer* player = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!player) return;
    const hkvVec2 mapPosition = CMapDataManager::GetInstance().WorldToMap(player->GetPosition(), m_fMapScale, 1);
    float cameraYaw = 0.0f;
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) {
        hkvVec3 look;
        camera->GetLookDirection(look);
        cameraYaw = CMover::GetYawFromVector(look.x, look.y);
    }
    // While the compass isn't locked, the stored yaw carries an extra half turn, which the clip
    // rotations below count on.
    if (!m_bCompassLocked) cameraYaw += 180.0f;
    const float facing = player->GetOrientation().x;
    const float now = MinimapSeconds();
    // Must be worked out before the stored values are overwritten below, or a change would never
    // be seen. Even when nothing moved, a redraw is due after 0.033 seconds, so moving markers and
    // changed filters still show.
    bool needed = m_bRedrawRequested || mapPosition.x != m_vPlayerMapPosition.x ||
                  mapPosition.y != m_vPlayerMapPosition.y || facing != m_fPlayerYaw || cameraYaw != m_fCameraYaw ||
                  m_fLastRedrawTime < 0.0f || now - m_fLastRedrawTime > 0.033f;
    m_bRedrawRequested = false;
    m_vPlayerMapPosition = mapPosition;
    m_fPlayerYaw = facing;
    m_fCameraYaw = cameraYaw;
    if (!needed) return;
    m_fLastRedrawTime = now;
    m_PlayerPositionMatrix.Transform(mapPosition.x, mapPosition.y, m_vTransformedPlayer.x, m_vTransformedPlayer.y);
    // The range shrinks as the scale grows: a view size of 128 at scale 2 gives 64, and 4096
    // squared. The squared value allows distance tests without a square root.
    m_fViewRange = m_fViewSize / m_fMapScale;
    m_fViewRangeSquared = m_fViewRange * m_fViewRange;
    const float radians = static_cast<float>(cameraYaw * 0.017453292519943295);
    // Moves the player to the origin first and rotates second, so that the map turns around the
    // player and not around its own corner. With a locked compass there is no rotation.
    m_MapToClip = Scaleform::Render::Matrix2F(1, 0, 0, 1, -mapPosition.x, -mapPosition.y);
    if (!m_bCompassLocked) m_MapToClip.AppendRotation(radians);

    _CollectMarkers();

    // Locked: the map stays still and the arrows turn, so a facing of 90 gives the player clip
    // -270 degrees, the same as 90. Unlocked: the map turns with the camera and the view cone
    // stays still. With camera and player both at 90, the yaw is 270 by now and the player clip
    // gets 270 - 90 + 180 = 360, so it points straight up.
    if (m_bCompassLocked) {
        SetClipRotation(m_Player, -(facing + 180.0f));
        SetClipRotation(m_CameraDirection, -(cameraYaw + 180.0f));
        SetClipRotation(m_Compass, 0.0f);
    } else {
        SetClipRotation(m_Player, cameraYaw - facing + 180.0f);
        SetClipRotation(m_CameraDirection, 0.0f);
        SetClipRotation(m_Compass, cameraYaw);
    }
    // Scaled first and moved second, so the player's offset has to be in scaled units already;
    // WorldToMap is given the same m_fMapScale for that. The rotation comes last and matches that
    // of m_MapToClip, which keeps the icons on the picture.
    Scaleform::Render::Matrix2F map(m_fMapScale, 0, 0, m_fMapScale, 0, 0);
    map.AppendTranslation(-m_vTransformedPlayer.x, -m_vTransformedPlayer.y);
    if (!m_bCompassLocked) map.AppendRotation(radians);
    m_Map.SetDisplayMatrix(map);

    const std::uint64_t timer = VGLGetTimer();
    // Covers each category that has a cache. One that is left out would not have its icons
    // updated.
    static constexpr int kHandOverOrder[] = {1, 2, 18, 6, 5, 4, 11, 12, 17, 21, 22, 23, 8, 16, 15, 13, 14, 10};
    for (const int category : kHandOverOrder) {
        VUserInterfaceMapIconCache* cache = m_Caches[static_cast<std::size_t>(category)].get();
        if (!cache) continue;
        const MapIconFrameList& list = m_FrameLists[static_cast<std::size_t>(category)];
        cache->BeginFrame(timer);
        // Category 4 is handed over whatever its flag says. The caches receive this control, so
        // the flag can still be read through IsCategoryVisible.
        const bool handed = category == 4 || m_CategoryVisible[static_cast<std::size_t>(category)] != 0;
        if (handed && !list.IsEmpty()) cache->AssignIcons(*this, list);
        // BeginFrame and EndFrame run as a pair even for a hidden or empty category, which then
        // goes through a frame with no icons assigned.
        cache->EndFrame();
    }
}

// ---- Map loading

void MiniMapControl_cl::_ShowMapTexture(const MapDataRecord& record) {
    const std::string texture = record.textureFile.size() > 4 ? record.textureFile.substr(4) : std::string();
    const std::string path = MapDataPath::WithExtension(texture, "png");
    InvokeMovieValue(kRootValue, "LoadMapPath", {path});
}

// Loads the map data file and then picks the minimap and the world map record at the player's
// position. The two lookups are independent: a missing minimap area is logged and the world map is
// still tried.
void MiniMapControl_cl::LoadMap(const char* xmlName) {
    if (!_IsRootBound() || !xmlName) return;
    CMapDataManager& data = CMapDataManager::GetInstance();
    if (!data.Load(xmlName)) return;
    CMyPlayer* player = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!player) return;
    const hkvVec3 position = player->GetPosition();
    if (const MapDataRecord* area = data.FindMapAt(position, MapDataRecord::kTopologyMiniMap)) {
        const MapDataRecord* current = data.GetCurrentMiniMap();
        // Compared by picture and not by record, so another record that uses the same texture
        // doesn't reload it. The name is still refreshed below, because the world may have
        // changed.
        if (!current || current->textureFile != area->textureFile) {
            _ShowMapTexture(*area);
            data.SetCurrentMiniMap(area);
            m_fMapRect[0] = m_fMapRect[1] = 0.0f;
            m_fMapRect[2] = static_cast<float>(area->textureWidth);
            m_fMapRect[3] = static_cast<float>(area->textureHeight);
            CDebugLog::ShowLog(2, "Reporting>> MINIMAP loaded Complete!!");
        }
        SetMapName();
    } else {
        CDebugLog::ShowLog(0, "Please check>> '%s' Can't find the MINIMAP info from user position. ", xmlName);
    }
    const MapDataRecord* world = data.FindMapAt(position, MapDataRecord::kTopologyWorldMap);
    if (!world) {
        CDebugLog::ShowLog(0, "Please check>> '%s' Can't find the WORLDMAP info from user position. ", xmlName);
        return;
    }
    // Only the current record is changed here; this method sends no world map picture to the
    // movie.
    const MapDataRecord* currentWorld = data.GetCurrentWorldMap();
    if (!currentWorld || currentWorld->textureFile != world->textureFile) {
        data.SetCurrentWorldMap(world);
        CDebugLog::ShowLog(2, "Reporting>> WORLDMAP loaded Complete!! %s", world->title.c_str());
    }
}

// Follows the player from one minimap area to the next within data that is already loaded. Here
// the records themselves are compared, so entering a different record reloads the picture. Where
// no area matches, the last map stays.
void MiniMapControl_cl::RefreshMapForPosition() {
    CMapDataManager& data = CMapDataManager::GetInstance();
    CMyPlayer* player = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!player || data.GetRecords().empty()) return;
    const MapDataRecord* area = data.FindMapAt(player->GetPosition(), MapDataRecord::kTopologyMiniMap);
    if (!area || area == data.GetCurrentMiniMap()) return;
    _ShowMapTexture(*area);
    SetMapName();
    data.SetCurrentMiniMap(area);
    m_fMapRect[0] = m_fMapRect[1] = 0.0f;
    m_fMapRect[2] = static_cast<float>(area->textureWidth);
    m_fMapRect[3] = static_cast<float>(area->textureHeight);
}

// Looks the name up by world type: 0 is a district, 1 a maze. Without a resource handler the type
// counts as 2, which matches neither, so an empty name is sent and replaces the old one.
void MiniMapControl_cl::SetMapName() {
    if (!FindMovieValue(kPanelValue)) return;
    const int id = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
    const int type = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : 2;
    std::wstring name;
    if (type == 0) {
        CDebugLog::ShowLog(1, "GetSceneFile>> District Scene Index =  %d", id);
        if (const TB_DISTRICT* row = CTableManager::FindDistrict(id)) name = GetUITextW(row->nameTextId);
    } else if (type == 1) {
        CDebugLog::ShowLog(1, "GetSceneFile>> Maze Scene Index =  %d", id);
        if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(id)) name = GetUITextW(row->nameTextId);
    }
    InvokeMovieValue(kPanelValue, "SetMapName", {name});
    // The channel button depends on the world type as well, so it is checked again along with the
    // name.
    SetChanelEnabled();
}

// ---- Channels

void MiniMapControl_cl::SetChanelMenu(const std::vector<STChannelEntry>& channels) {
    const Scaleform::GFx::Value* panel = FindMovieValue(kPanelValue);
    Scaleform::GFx::Movie* movie = panel ? panel->GetMovie() : nullptr;
    if (!movie) return;
    Scaleform::GFx::Value array;
    movie->CreateArray(&array);
    for (const STChannelEntry& entry : channels) {
        const std::wstring number = std::to_wstring(entry.channel);
        array.PushBack(FormatUITextW(kTextChannelName, {number.c_str()}));
        array.PushBack(static_cast<int>(entry.state));
    }
    InvokeMovieValue(kPanelValue, "SetChanelMenu", {array});
}

// The movie wants a position in the list and not the channel number: with channels 3, 5 and 9,
// channel 5 is sent as 1. A channel that isn't listed selects the first entry.
void MiniMapControl_cl::SetChannelSelect(int channel) {
    const std::vector<std::uint16_t> list = CPacketParser::GetInstance().GetSocket().GetChannelList();
    int index = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (static_cast<int>(list[i]) == channel) {
            index = static_cast<int>(i);
            break;
        }
    InvokeMovieValue(kPanelValue, "SetChanelSelect", {index});
}

// Decides whether the channel may be changed, and tells the movie only when the answer differs
// from the last one sent, so calling it each frame is cheap. Create sets the stored state to -1,
// which equals neither answer and lets the first one through.
void MiniMapControl_cl::SetChanelEnabled() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    const int type = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : 2;
    CMyPlayer* player = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    bool enabled = false;
    if (type == 0) {
        enabled = true;
        if (player) {
            hkvVec3 point = player->GetPosition();
            vHavokAiModule* navigation = vHavokAiModule::GetInstance();
            // In a district, the player has to be where the navigation data gives a height; before
            // the player exists, the button stays enabled.
            enabled = navigation && navigation->GetHeight(point, kChannelNavSearch);
        }
    } else if (type == 1) {
        // Type 1 can only have come from the handler, so the pointer is not null here.
        const int kind = g_pWorldResourceHandler->GetCurrentMazeKind();
        if (kind == 11) {
            enabled = true;
        } else if (kind == 5) {
            // The event area lets one change channel alone: not from a
            // party, nor while a force is formed.
            enabled = player && player->IsInEventArea() && !CParty::GetInstance().IsParty() &&
                      !CForceMgr::GetInstance().IsInForce();
        }
    }
    // Comes last because a locked cursor mode overrules the world rules above.
    if (panel->IsCursorModeLocked()) enabled = false;
    const int state = enabled ? 1 : 0;
    if (state == m_iChanelEnabled) return;
    m_iChanelEnabled = state;
    InvokeMovieValue(kPanelValue, "SetChanelEnabled", {enabled});
}

// The index is checked before anything happens, so a bad one changes nothing. Then come the
// stance, the open windows and the drop targets, and the request goes out last, with the channel
// number taken from the copy of the list the index was checked against.
ScaleformListenerResult_t* MiniMapControl_cl::onChanelMenuChange(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const std::vector<std::uint16_t> list = socket.GetChannelList();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    // In a district the player first leaves its battle stance (with the motion).
    if (g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 0)
        if (CMyPlayer* player = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr)
            player->ChangeBattlePose(false, true);
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        // Toggle would open a window that is closed, so only visible ones are toggled. The cash
        // shop is hidden directly instead.
        for (const int window : kChannelChangeCloses)
            if (QuillmarchUIBase_cl* ui = panel->GetDialog(window); ui && ui->IsVisible()) panel->Toggle(window, nullptr);
        if (QuillmarchUIBase_cl* shop = panel->GetDialog(kCashShopIndex); shop && shop->IsVisible())
            shop->SetVisible(false);
    }
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->RemoveAllDropTarget();
    socket.send_eSUB_CMD_CHANNEL_CHANGE(list[static_cast<std::size_t>(index)]);
    return nullptr;
}

// ---- Marker lists

MapEntityList* MiniMapControl_cl::GetCategoryList(int category) {
    return KeepsMinimapCategory(category) ? &MinimapEntityLists()[static_cast<std::size_t>(category)] : nullptr;
}
