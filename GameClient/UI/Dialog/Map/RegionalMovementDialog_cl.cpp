/*
 * Shows the regional map with a button for each transport stop the player may use, and sends the
 * travel request. Opening stores the NPC's id, collects the stops from spawn boxes and a table,
 * and turns those that pass the requirements into buttons; Update then shows them through the icon
 * caches. A click looks up the route from the opening NPC's stop and asks for confirmation, and
 * the confirmed answer marks the player as waiting and sends the request. That wait is timed in
 * Update and can outlast the window.
 */
#include "UI/Dialog/Map/RegionalMovementDialog_cl.h"

#include <algorithm>
#include <cstdio>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CForceMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/LoginScene.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_DISTRICT_TRANSPORT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"
#include "Table/Rows/TB_TRANSPORT_NPC_POS.h"
#include "UI/Dialog/Map/MapMarkerRules.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/DynamicGamepadPannel.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Dialog/Map/VUserInterfaceMapIconCache.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "Win32/Time.h"

QM_REGISTER_INGAME_UI(RegionalMovementDialog_cl);

namespace RegionalMovementAdapters {

hkvVec2 HUDEntityAdapter::GetMapPosition(float scale, int mode) {
    (void)mode;
    return CMapDataManager::GetInstance().WorldToMap(m_vWorldPosition, scale, 1);
}

}  // namespace RegionalMovementAdapters

namespace {

using RegionalButton = RegionalMovementAdapters::HUDEntityAdapter;

constexpr std::uint32_t kRegionalTitleText = 708;
constexpr std::uint32_t kRegionalLabelText = 49619;
constexpr std::uint32_t kFareText = 21402;
constexpr int kFareBenefitKind = 6;
constexpr int kTransportFunction = 49;
constexpr int kCitadelFunctionType = 19;
// These three numbers index m_Caches and so must stay below kCategoryCount. 19 and 20 are two
// looks of the same citadel button, and Update uses one or the other for a whole opening.
constexpr int kButtonCategory = 9;
constexpr int kCitadelCategory = 19;
constexpr int kCitadelFirstCategory = 20;
constexpr int kButtonBatch = 5;
// Pad buttons use screen-like integers while the map works around its own origin; this offset
// joins the two. A map position of (10, -20) becomes (610, 250).
constexpr int kPadOriginX = 600;
constexpr int kPadOriginY = 270;
constexpr int kPadButtonSize = 30;
constexpr int kDestinations = 5;

struct RegionalCacheRow {
    int category;
    const char* symbol;
};
constexpr RegionalCacheRow kRegionalCaches[] = {
    {kButtonCategory, "button_icon"},
    {kCitadelCategory, "button_district"},
    {kCitadelFirstCategory, "button_district_first"},
};

std::wstring Cut(std::wstring text) {
    if (text.size() > RegionalMovementDialog_cl::kTextUnits - 1) text.resize(RegionalMovementDialog_cl::kTextUnits - 1);
    return text;
}

// The destination bytes and transport ids of a district-transport row.
std::uint8_t DestinationOf(const TB_DISTRICT_TRANSPORT& row, int j) {
    // Slot j here and slot j in TransportIdOf belong together: destination and route. An index
    // outside 0 to 4 gives 0.
    const std::uint8_t keys[kDestinations] = {row.destinationKeys[0], row.destinationKeys[1], row.destinationKeys[2], row.destinationKeys[3], row.destinationKeys[4]};
    return j >= 0 && j < kDestinations ? keys[j] : 0;
}
std::uint16_t TransportIdOf(const TB_DISTRICT_TRANSPORT& row, int j) {
    const std::uint16_t ids[kDestinations] = {row.transportIds[0], row.transportIds[1], row.transportIds[2], row.transportIds[3], row.transportIds[4]};
    return j >= 0 && j < kDestinations ? ids[j] : 0;
}

// The destination's district name (empty when a row is missing).
std::wstring DestinationName(std::uint16_t destinationKey, bool* found = nullptr) {
    const TB_DISTRICT_TRANSPORT* transport = CTableManager::FindDistrictTransport(destinationKey);
    const TB_DISTRICT* district = transport ? CTableManager::FindDistrict(static_cast<std::int16_t>(transport->districtId)) : nullptr;
    const std::wstring name = district ? GetUITextW(district->nameTextId) : std::wstring();
    // A district whose text is empty counts as not found, so that _MakeButton can fall back on
    // another label.
    if (found) *found = district && !name.empty();
    return name;
}

std::uint16_t FareGroup(const CNpc& npc) {
    // The NPC's name text id serves as its group for the fare discount; 0 without a table row.
    const TB_NPC* row = npc.GetNpcRow();
    return row ? row->nameTextId : 0;
}

CQMSocket& RegionalSocket() { return CPacketParser::GetInstance().GetSocket(); }

}  // namespace

std::span<const UICallbackEntry> RegionalMovementDialog_cl::CallbackTable() {
    using D = RegionalMovementDialog_cl;
    // Static storage is needed because the returned span only refers to the table and does not own
    // it.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRegionalMovement", kMapValue),
        UILoadCallback("onLoadRegionalMovementPanel", kPanelValue),
        UICallback<&D::registerRegionalMovementView>("registerRegionalMovementView", "*"),
        UICallback<&D::onRegionalMovementIconClick>("onRegionalMovementIconClick", "n"),
    };
    return kTable;
}

RegionalMovementDialog_cl::RegionalMovementDialog_cl() { m_MapToClip.SetIdentity(); }

RegionalMovementDialog_cl::~RegionalMovementDialog_cl() {
    for (auto& cache : m_Caches) cache.reset();
}

MapEntityList& RegionalMovementDialog_cl::GetButtons() {
    // One list shared by all instances, which outlives the window. Open empties it before
    // building, and OnUnload empties it again so that no buttons stay behind.
    static MapEntityList buttons;
    return buttons;
}

void RegionalMovementDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kPanelValue);
}

VUserInterfaceMapIconCache* RegionalMovementDialog_cl::GetCache(int category) const {
    return category >= 0 && category < kCategoryCount ? m_Caches[static_cast<std::size_t>(category)].get() : nullptr;
}

CNpc* RegionalMovementDialog_cl::GetOpeningNpc() const {
    // The NPC is looked up by id each time instead of keeping a pointer, so one that has gone
    // since the opening gives null; callers must test for that.
    return g_pObjectMng && m_dwOpeningNpcId != 0 ? g_pObjectMng->GetNpc(m_dwOpeningNpcId) : nullptr;
}

void RegionalMovementDialog_cl::_Bind() {
    // The layer has to be fetched before the caches are made, since each icon factory receives it
    // in its constructor. The factories own no layer of their own, so OnUnload drops the caches
    // before it clears the layer.
    if (const Scaleform::GFx::Value* map = FindMovieValue(kMapValue)) {
        map->GetMember("player", &m_Player);
        map->GetMember("icons_button_layer", &m_ButtonLayer);
    }
    for (const RegionalCacheRow& row : kRegionalCaches)
        m_Caches[static_cast<std::size_t>(row.category)] = std::make_unique<VUserInterfaceMapIconCache>(
            new VUserInterfaceMapIconFactoryBase<VUserInterfaceMapIconButton>(m_ButtonLayer, row.symbol, kButtonBatch),
            false, 1.0f, 1.0f);
    m_MapToClip.SetIdentity();
    m_strTitle = Cut(GetUITextW(kRegionalTitleText));
    m_strLabel = Cut(GetUITextW(kRegionalLabelText));
}

void RegionalMovementDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Binding happens once; later openings use the same movie values, caches and texts again.
    if (!(m_dwState & kStateBound)) {
        m_dwState |= kStateBound;
        _Bind();
    }
    m_ButtonPositions.clear();
    GetButtons().DeleteAll();
    auto* npc = static_cast<CNpc*>(openData);
    m_dwOpeningNpcId = npc ? npc->GetID() : 0;
    if (npc) npc->SetActiveFunction(kTransportFunction);
    // Read before _BuildButtons, which sets the option as soon as it makes a citadel button. The
    // first opening with a citadel therefore keeps the first-time look throughout, and later
    // openings use the normal one.
    m_bDistrictStyle = COptionManager::GetInstance().m_bOpenedCitadel;

    const int index = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
    // Type 0 is a district and 1 a maze. Without a handler the type is 2, which matches neither,
    // so the name stays empty.
    const int type = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : 2;
    std::wstring name;
    if (type == 0) {
        CDebugLog::ShowLog(1, "GetSceneFile>> District Scene Index =  %d", index);
        if (const TB_DISTRICT* row = CTableManager::FindDistrict(static_cast<std::int16_t>(index)))
            name = GetUITextW(row->nameTextId);
    } else if (type == 1) {
        CDebugLog::ShowLog(1, "GetSceneFile>> Maze Scene Index =  %d", index);
        if (const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(index)))
            name = GetUITextW(row->nameTextId);
    }
    if (!(m_dwState & kStateOpen)) {
        m_dwState |= kStateOpen;
        InvokeMovieValue(kPanelValue, "SetRegionalText", {m_strTitle, m_strLabel});
        InvokeMovieValue(kPanelValue, "SetRegionalName", {name});
        if (const MapDataRecord* area = CMapDataManager::GetInstance().GetCurrentWorldMap()) {
            // The first four characters of the texture name are cut off before the png extension
            // is set; a name of four characters or fewer gives an empty path instead of an
            // out-of-range substr.
            const std::string texture = area->textureFile.size() > 4 ? area->textureFile.substr(4) : std::string();
            InvokeMovieValue(kMapValue, "LoadMapPath", {MapDataPath::WithExtension(texture, "png")});
        }
        CUISoundManager::PlayButtonSound("Window_Map", 2);
        _BuildButtons();
    }
    if (CMyPlayer* player = GetMyPlayer()) {
        // False takes the input hold for this window and true in Close gives it back. The window
        // itself is the key, so holds taken by others are not affected.
        player->SetUIInputLock(false, this);
        player->StopMoving();
    }
    // Comes after the buttons are built, because the pad buttons are made from m_ButtonPositions.
    if (g_bGamePadConnected) _RegisterPadButtons();
}

// Stops come from two places: the NPC slots of the spawn boxes in the loaded world, and a table of
// positions for the current world. Both need an NPC row that offers the transport service.
void RegionalMovementDialog_cl::_BuildButtons() {
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VMonsterSpawnBox::BOX_TYPE)) {
        auto* spawn = dynamic_cast<VMonsterSpawnBox*>(box);
        if (!spawn) continue;
        for (int slot = 0; slot < VMonsterSpawnBox::kSlotCount; ++slot) {
            // Slots of type 1 hold an NPC row id in the monster id field, hence the lookup in the
            // NPC table.
            if (spawn->GetMonsterBoxType(slot) != 1) continue;
            const TB_NPC* row = CTableManager::FindNpc(spawn->GetMonsterID(slot));
            if (!row) continue;
            const int service = MapMarkerRules::FindNpcService(*row, MapMarkerRules::kTransportService);
            if (service < 0) continue;
            m_ButtonPositions.push_back(spawn->GetPos());
            _MakeButton(*row, service, spawn->GetPos());
        }
    }
    const int index = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
    const int type = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : 2;
    for (const TB_TRANSPORT_NPC_POS& pos : CTableManager::GetTable<TB_TRANSPORT_NPC_POS>()) {
        // World ids of districts and mazes may overlap, so the id and the world type must both
        // match.
        if (static_cast<std::int16_t>(pos.districtId) != index || pos.worldType != type) continue;
        const TB_NPC* row = CTableManager::FindNpc(pos.npcId);
        if (!row) continue;
        const int service = MapMarkerRules::FindNpcService(*row, MapMarkerRules::kTransportService);
        if (service < 0) continue;
        // The step through a signed 32-bit integer keeps negative coordinates negative if the
        // column is stored unsigned: 0xFFFFFF9C becomes -100, not about 4.29 billion.
        const hkvVec3 position(static_cast<float>(static_cast<std::int32_t>(pos.posX)),
                               static_cast<float>(static_cast<std::int32_t>(pos.posY)),
                               static_cast<float>(static_cast<std::int32_t>(pos.posZ)));
        m_ButtonPositions.push_back(position);
        _MakeButton(*row, service, position);
    }
}

// Routes depend on where the player stands: the search runs over the five destinations of the
// opening NPC's own stop, and the first match gives the transport id. 0 means there is no route or
// the NPC is gone.
std::uint16_t RegionalMovementDialog_cl::_TransportIdTo(std::uint16_t destinationKey) const {
    CNpc* npc = GetOpeningNpc();
    const TB_DISTRICT_TRANSPORT* own = npc ? CTableManager::FindDistrictTransport(MapMarkerRules::NpcTransportKey(*npc))
                                           : nullptr;
    if (!own) return 0;
    for (int j = 0; j < kDestinations; ++j)
        if (DestinationOf(*own, j) == destinationKey) return TransportIdOf(*own, j);
    return 0;
}

// Makes a button only if there is a route from the opening NPC and the player meets its
// requirements. A stop that fails a test simply does not appear; no reason is shown.
void RegionalMovementDialog_cl::_MakeButton(const TB_NPC& row, int slot, const hkvVec3& position) {
    const std::uint16_t key = MapMarkerRules::NpcServiceValue(row, slot);
    CMyPlayer* player = GetMyPlayer();
    CNpc* npc = GetOpeningNpc();
    if (!CTableManager::FindDistrictTransport(key) || !player || !npc) return;
    const std::uint16_t transportId = _TransportIdTo(key);
    const TB_TRANSPORT_INFO* transport = CTableManager::FindTransportInfo(transportId);
    if (!transport) return;
    // A minimum level of 0 means no limit. With 30, a player of level 29 gets no button and one of
    // level 30 does. The quest episode and the achievement below also count as not required when
    // 0.
    if (transport->minLevel != 0 && transport->minLevel > player->GetLevel()) return;
    if (const std::uint32_t episode = transport->requirementId[0];
        episode != 0 && !CQuestMgr::GetInstance().IsCompleteEpisode(episode))
        return;
    const auto achievement = static_cast<std::int32_t>(transport->requirementId[1]);
    if (achievement != 0 && !CAchievementManager::GetInstance().IsAchievementRewarded(achievement)) return;
    // The same discount is worked out again in OnIconClick with the same group and benefit kind;
    // change both together, or the label and the confirmation will show different fares.
    const int fare = CCustomerGradeMgr::GetInstance().ApplyDiscount(FareGroup(*npc), kFareBenefitKind,
                                                                     static_cast<int>(transport->fee));
    bool found = false;
    const std::wstring name = DestinationName(key, &found);
    std::wstring label;
    if (!found) {
        label = L"anybody";
    } else if (fare != 0) {
        const std::wstring fareText = GetUITextW(kFareText);
        const std::wstring number = std::to_wstring(fare);
        // Name on the first line, fare on the second: a fare of 500 gives the name, a line break,
        // the fare text and 500. A free route shows the name alone.
        label = fareText.empty() ? name + L"\n" + number : name + L"\n" + fareText + number;
        label = Cut(label);
    } else {
        label = name;
    }
    const int category = row.markerFunctionType == kCitadelFunctionType ? kCitadelCategory : kButtonCategory;
    auto* button = new RegionalButton(key, row.key, position);
    button->m_iFrame = category;
    button->SetLabel(label);
    GetButtons().Add(button);
    if (category == kCitadelCategory) {
        COptionManager& options = COptionManager::GetInstance();
        // Remembers that a citadel stop has been shown. m_bDistrictStyle was read earlier, so this
        // takes effect at the next opening.
        options.m_bOpenedCitadel = true;
        options.ResetUserOption(static_cast<int>(player->GetID()));
    }
}

void RegionalMovementDialog_cl::_RegisterPadButtons() {
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    // Removing the old buttons first keeps a second opening from adding to those of the first.
    pad.RemoveButtons(kMapValue, 0);
    float fx = 0.0f, fy = 0.0f;
    (void)pad.GetFocusPosition(kMapValue, fx, fy);
    for (const hkvVec3& position : m_ButtonPositions) {
        const hkvVec2 map = CMapDataManager::GetInstance().WorldToMap(position, 1.0f, 1);
        pad.AddButton(kMapValue, 0, 0, kPadOriginX + static_cast<int>(map.x), kPadOriginY + static_cast<int>(map.y),
                      kPadButtonSize, kPadButtonSize);
    }
    pad.SetActivePanel(kMapValue);
    int x = 0, y = 0;
    GetPosition(x, y);
    GamepadDefaultFocusHelper focus(kMapValue, x, y, false, false);
    (void)focus.Apply();
}

void RegionalMovementDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    CMyPlayer* player = GetMyPlayer();
    // A negative wait means that no request is running. This part comes before the IsOpen test
    // because the window may be closed while an answer is still awaited.
    if (m_fRequestWait >= 0.0f) {
        // Once something else has cleared the player's flag, or the player is gone, the timer just
        // stops and nothing is logged.
        if (!player || !player->IsTransportRequested()) {
            m_fRequestWait = -1.0f;
        } else if ((m_fRequestWait += seconds) >= kAnswerWaitSeconds) {
            m_fRequestWait = -1.0f;
            ClearTransportRequest("no answer within 10 s");
        }
    }
    if (!IsOpen() || !player) return;
    const hkvVec2 position = CMapDataManager::GetInstance().WorldToMap(player->GetPosition(), 1.0f, 1);
    float cameraYaw = m_fCameraYaw;
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) {
        hkvVec3 look;
        camera->GetLookDirection(look);
        cameraYaw = CMover::GetYawFromVector(look.x, look.y);
    }
    const float facing = player->GetOrientation().x;
    // The player marker is sent to the movie only when position, facing or camera yaw has changed;
    // the button lists below are rebuilt on each update regardless.
    bool moving = false;
    if (position.x != m_vPlayerMapPosition.x || position.y != m_vPlayerMapPosition.y)
        m_vPlayerMapPosition = position, moving = true;
    if (facing != m_fPlayerYaw) m_fPlayerYaw = facing, moving = true;
    if (cameraYaw != m_fCameraYaw) m_fCameraYaw = cameraYaw, moving = true;
    m_Frame9.Clear();
    m_Frame19.Clear();
    const MapEntityList& buttons = GetButtons();
    for (int i = 0; i < buttons.GetCount(); ++i) {
        // The cast is unchecked and relies on _MakeButton being the one that fills this list,
        // always with this type.
        auto* button = static_cast<RegionalButton*>(buttons.Get(i));
        const TB_NPC* row = CTableManager::FindNpc(button->m_dwNpcRowId);
        if (!row) continue;
        (row->markerFunctionType == kCitadelFunctionType ? m_Frame19 : m_Frame9).Add(button, 0.0f);
    }
    const std::uint64_t now = VGLGetTimer();
    if (moving) {
        VScaleformDisplayInfo info;
        info.SetPosition(m_vPlayerMapPosition.x, m_vPlayerMapPosition.y);
        // The marker turns against the facing yaw with half a turn added: a yaw of 90 gives -270.
        info.SetRotation(-(m_fPlayerYaw + 180.0f));
        m_Player.SetDisplayInfo(info);
    }
    const auto hand = [&](int category, const MapIconFrameList& list) {
        VUserInterfaceMapIconCache* cache = GetCache(category);
        if (!cache) return;
        // BeginFrame and EndFrame also run for an empty list, so the cache goes through the redraw
        // even when no icon is assigned.
        cache->BeginFrame(now);
        if (!list.IsEmpty()) cache->AssignIcons(*this, list);
        cache->EndFrame();
    };
    hand(kButtonCategory, m_Frame9);
    // Citadel buttons go to cache 19 or 20 by the style fixed at the opening; the other of the two
    // is not touched.
    hand(m_bDistrictStyle ? kCitadelCategory : kCitadelFirstCategory, m_Frame19);
}

// ---- Clicks and the confirmation

ScaleformListenerResult_t* RegionalMovementDialog_cl::registerRegionalMovementView(VOnExternalInterfaceCall* call) {
    (void)call;
    return nullptr;
}

ScaleformListenerResult_t* RegionalMovementDialog_cl::onRegionalMovementIconClick(VOnExternalInterfaceCall* call) {
    const int key = UIArgInt(call, 0);
    // The key is narrowed to 16 bits further on, so the range is tested first. Otherwise 65536
    // would turn into key 0.
    if (key >= 0 && key <= 0xFFFF) OnIconClick(key);
    return nullptr;
}

// Checks the route again from the click's key instead of relying on the button, then shows the
// destination and the fare. A click on the opening NPC's own stop does nothing.
void RegionalMovementDialog_cl::OnIconClick(int key) {
    CNpc* npc = GetOpeningNpc();
    if (!npc) return;
    const std::uint16_t own = MapMarkerRules::NpcTransportKey(*npc);
    if (key == own) return;
    if (!CTableManager::FindDistrictTransport(own)) return;
    const std::uint16_t transportId = _TransportIdTo(static_cast<std::uint16_t>(key));
    const TB_TRANSPORT_INFO* transport = CTableManager::FindTransportInfo(transportId);
    if (!transport) return;
    const int fare = CCustomerGradeMgr::GetInstance().ApplyDiscount(FareGroup(*npc), kFareBenefitKind,
                                                                     static_cast<int>(transport->fee));
    const std::wstring fareText = std::to_wstring(fare);
    const std::wstring name = DestinationName(static_cast<std::uint16_t>(key));
    if (CForceMgr::GetInstance().CheckForceAvailable(true)) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box || box->IsMessageBoxOpen(kMatchingBox)) return;
    // The box may be answered after this window has closed or been opened at another NPC. The
    // callback therefore captures only values, finds the window again and compares the NPC id; an
    // answer meant for another NPC is ignored.
    const std::uint32_t windowNpc = m_dwOpeningNpcId;
    box->ShowMessageBox(
        kConfirmBox, kConfirmBox,
        [transportId, windowNpc](int button) {
            auto* window = FindInGameDialog<RegionalMovementDialog_cl>();
            if (window && window->m_dwOpeningNpcId == windowNpc) window->OnConfirm(button, transportId);
        },
        name.c_str(), fareText.c_str());
}

void RegionalMovementDialog_cl::OnConfirm(int button, std::uint16_t transportId) {
    // Button 0 is the confirming one; any other answer ends here without a request.
    if (button != 0) return;
    CMyPlayer* player = GetMyPlayer();
    const TB_TRANSPORT_INFO* transport = CTableManager::FindTransportInfo(transportId);
    if (!player || !transport) return;
    // Flag and timer are set before sending, so Update can release the player when no answer
    // comes.
    player->SetTransportRequested(true);
    m_fRequestWait = 0.0f;
    CQMSocket& socket = RegionalSocket();
    // Kind 0 needs just the transport id and the NPC. Other kinds also send the destination and
    // its event box, sign-extended to 32 bits.
    if (transport->kind == 0)
        (void)socket.SendTransportTake(player->GetID(), transportId, m_dwOpeningNpcId);
    else
        (void)socket.send_eSUB_CMD_WORLD_DISTRICT_TRANSPORT_REQ(
            transport->destination, static_cast<std::uint32_t>(static_cast<std::int32_t>(transport->destinationEventBox)),
            transportId, m_dwOpeningNpcId);
}

void RegionalMovementDialog_cl::ClearTransportRequest(const char* reason) {
    CMyPlayer* player = GetMyPlayer();
    // Does nothing without a pending request, so it can be called repeatedly. The timer is not
    // reset here; Update stops it when it sees the cleared flag.
    if (!player || !player->IsTransportRequested()) return;
    player->SetTransportRequested(false);
    CDebugLog::ShowLog(1, "RegionalMovementDialog_cl>> transport request dropped: %s", reason ? reason : "");
}

// ---- Closing

void RegionalMovementDialog_cl::RequestClose() {
    if (!(m_dwState & kStateBound) || !(m_dwState & kStateOpen)) return;
    // Closing goes through the panel's toggle instead of calling Close directly. The test above
    // matters, since toggling a closed window could open it.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

bool RegionalMovementDialog_cl::OnEscKey() {
    // False reports that the key was not used here.
    if (!IsOpen()) return false;
    RequestClose();
    return true;
}

void RegionalMovementDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Undoes the SetActiveFunction call from Open. The opening id is kept, so a confirmation still
    // on screen can be matched to its NPC.
    if (CNpc* npc = GetOpeningNpc()) npc->ClearActiveFunction(kTransportFunction);
    // A pending transport request keeps its own hold on the input until the
    // transport starts or the request fails; the window's hold goes.
    if (CMyPlayer* player = GetMyPlayer()) player->SetUIInputLock(true, this);
    m_dwState &= ~kStateOpen;
}

void RegionalMovementDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
    m_Player = Scaleform::GFx::Value();
    // The caches are dropped first, then the numbered clips of each symbol are removed from the
    // layer, and the layer value is released last because the removal needs it. An undefined layer
    // has no clips to remove.
    for (auto& cache : m_Caches) cache.reset();
    if (m_ButtonLayer.IsDefined()) {
        VScaleformValue layer(m_ButtonLayer);
        for (const RegionalCacheRow& row : kRegionalCaches) RemoveNumberedClips(&layer, row.symbol);
        m_ButtonLayer = Scaleform::GFx::Value();
    }
    GetButtons().DeleteAll();
}
