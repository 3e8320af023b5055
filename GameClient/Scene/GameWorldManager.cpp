/*
 * Carries the client from one world to the next and serves per-frame and ground queries for the
 * current one. A change request raises the global loading flags, stores the key of either a
 * district or a maze and asks the resource handler for the scene; the world-loaded callback later
 * finishes the job for whichever key is set. A refused load drops the flags and returns to the
 * login scene. Both completions load the event-box batch, publish the world's state, rebuild
 * objects and only then lower the flags and run the scene script. Callbacks arrive between Init
 * and Shutdown, and music, notices and shadows read the state left by the last change.
 */
#include "Scene/GameWorldManager.h"

#include "Engine/VisSceneManager.h"

#include "Scene/CircumstancesHandler.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Camera/CameraLookAtInputModifier.h"
#include "Combat/InterActionManager.h"
#include "Combat/SummonMonsterManager.h"
#include "Engine/VisCamera.h"
#include "Engine/Vision.h"
#include "Engine/VSceneLoader.h"
#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisWorldGeometry.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/CParty.h"
#include "GamePlugin/VEventBoxes.h"
#include "Physics/vHavokAiModule.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/AbstractScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "System/AreaPorts.h"
#include "System/GameSoundSystem.h"
#include "System/ResourceManagers.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_UNITY_EVENT.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

std::string WorldNarrow(const std::wstring& text) { return UIManager::WideToString(text.c_str()); }

}  // namespace

// Returns the manager's own fields to the state without a world. The globals such as g_bInMaze and
// g_nCurrentWorldID are not touched here. The wave count goes back to 1, not 0, which is also the
// lowest value SetDefenceWaveCount stores.
void GameWorldManager::ResetWorldData() {
    m_iDistrictKey.reset();
    m_iMazeKey.reset();
    m_vLastSettingPosition = {};
    m_fLastSettingYaw = 0.0f;
    m_iLoadState = LOAD_IDLE;
    m_iCurrentPortalBox = 0;
    m_iDefenceWaves = 1;
    m_NoticeTimer.Disable(true);
    m_VisitedAreas.clear();
    m_iPlayerPortalBox = 0;
    m_iPlayerLuaFunctionBox = 0;
    m_bInBox17 = false;
    m_bHasWorld = false;
    m_dwCurrentMazeId = 0;
    m_usWorldId = 0;
    m_sceneName.clear();
}

GameWorldManager::GameWorldManager() : m_pCircumstances(std::make_unique<CircumstancesHandler>()) {
    // The global is a plain pointer to the handler this object owns, so it must not outlive the
    // manager; the destructor takes it back.
    g_pCircumstancesHandler = m_pCircumstances.get();
}

GameWorldManager::~GameWorldManager() {
    // Cleared only while it still points at this manager's handler, so destroying an older manager
    // leaves a newer one's pointer in place.
    if (g_pCircumstancesHandler == m_pCircumstances.get()) g_pCircumstancesHandler = nullptr;
}

CircumstancesHandler& GameWorldManager::GetCircumstancesHandler() { return *m_pCircumstances; }

void GameWorldManager::Init(void*) {
    // A second call without a Shutdown between does nothing; otherwise the context camera would be
    // rebuilt while the scene manager may still point at the old one, and the callbacks would be
    // registered again.
    if (m_bRegistered) return;
    m_ContextCamera.emplace();
    m_bContextCameraInUse = false;
    m_pCircumstances->RegisterCallbacks();
    g_WorldLoadedCallback.RegisterCallback(this);
    VGamePlugInSceneManager::GetInstance().OnCollisionEventObjectCallBack.RegisterCallback(this);
    Vision::Callbacks().OnBeforeSceneLoaded.RegisterCallback(this);
    Vision::Callbacks().OnEngineDeInit.RegisterCallback(this);
    m_bRegistered = true;
    // The engine finds the world's assets in the client's data directories
    // and archives from here on.
    AddDataDirectories();
}

void GameWorldManager::Shutdown() {
    // Comes before the registration check, so the scene manager loses its pointer to the camera
    // even when Init's registrations are already undone. Dropping twice is harmless: after an
    // engine shutdown the optional is empty and this only clears the flag.
    _DropContextCamera();
    if (!m_bRegistered) return;
    RemoveDataDirectories();
    m_pCircumstances->DeregisterCallbacks();
    g_WorldLoadedCallback.DeregisterCallback(this);
    VGamePlugInSceneManager::GetInstance().OnCollisionEventObjectCallBack.DeregisterCallback(this);
    Vision::Callbacks().OnBeforeSceneLoaded.DeregisterCallback(this);
    Vision::Callbacks().OnEngineDeInit.DeregisterCallback(this);
    m_bRegistered = false;
}

// Makes the scene manager take visibility from the context camera, started at the main camera's
// current position. Does nothing before Init or once the camera was dropped. EndContextCamera is
// its counterpart.
void GameWorldManager::BeginContextCamera() {
    if (!m_ContextCamera) return;
    m_ContextCamera->SetPosition(Vision::Camera().GetPosition());
    Vision::GetSceneManager().SetVisibilityObject(&*m_ContextCamera);
    m_bContextCameraInUse = true;
}

void GameWorldManager::EndContextCamera() {
    // The main camera takes over the position the context camera reached but keeps its own
    // rotation. Visibility and the flag are reset even when the camera is gone.
    if (m_ContextCamera) Vision::Camera().Set(Vision::Camera().GetRotation(), m_ContextCamera->GetPosition());
    Vision::GetSceneManager().SetVisibilityObject(nullptr);
    m_bContextCameraInUse = false;
}

void GameWorldManager::_DropContextCamera() {
    VisSceneManager_cl& scene = Vision::GetSceneManager();
    // The scene manager holds only a raw pointer into the optional, so it must let go before reset
    // destroys the camera. A visibility object set by other code is left alone.
    if (m_ContextCamera && scene.GetVisibilityObject() == &*m_ContextCamera) scene.SetVisibilityObject(nullptr);
    m_ContextCamera.reset();
    m_bContextCameraInUse = false;
}

// One handler serves all four registrations, told apart by the sender's address. The sender must
// be known before the data is cast, since each callback source passes its own data type.
void GameWorldManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    if (data->m_pSender == &g_WorldLoadedCallback) {
        _OnWorldLoaded();
        return;
    }
    if (data->m_pSender == &Vision::Callbacks().OnBeforeSceneLoaded) {
        // Before the next world's objects exist: the old portal labels and
        // summoned monsters go.
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>())
            hud->RemoveAllOfKind(EntityHeadUpDisplay::kDisplayPortal);
        SummonMonsterManager::GetInstance().Clear();
        return;
    }
    if (data->m_pSender == &Vision::Callbacks().OnEngineDeInit) {
        // The camera serves every world of the run: it goes with the engine,
        // not with a world.
        _DropContextCamera();
        return;
    }
    if (data->m_pSender == &VGamePlugInSceneManager::GetInstance().OnCollisionEventObjectCallBack) {
        auto* report = static_cast<VEventObjectCallData*>(data);
        VEventObject* object = report->GetEventObject();
        // The type check is what makes the static_cast below valid; other event objects are
        // ignored here.
        if (!object || object->GetType() != VEventObject::OBJECT_TYPE_EVENT_BOX) return;
        _OnEventBoxCollision(*static_cast<VEventBox*>(object), report->IsEnter() != 0);
    }
}

// Looks the row up anew from the stored key on each call, so no row pointer is kept between calls.
// Null means no district is set or the table has no such row.
const TB_DISTRICT* GameWorldManager::GetDistrictRow() const {
    return m_iDistrictKey ? CTableManager::FindDistrict(*m_iDistrictKey) : nullptr;
}

const TB_MAZE_INFO* GameWorldManager::GetMazeRow() const {
    return m_iMazeKey ? CTableManager::FindMazeInfo(*m_iMazeKey) : nullptr;
}

// With a district or maze row the answer is that row's bgmName; the stored scene name is used only
// when neither row exists and a world is ready, and null is returned otherwise. The pointer refers
// to a member string, so a caller that keeps the text past the next call must copy it.
const wchar_t* GameWorldManager::GetCurrentSceneName() const {
    if (const TB_DISTRICT* district = GetDistrictRow()) {
        m_musicName = district->bgmName;
        return m_musicName.c_str();
    }
    if (const TB_MAZE_INFO* maze = GetMazeRow()) {
        m_musicName = maze->bgmName;
        return m_musicName.c_str();
    }
    return m_bHasWorld ? m_sceneName.c_str() : nullptr;
}

void GameWorldManager::SetLastSettingPosition(const hkvVec3& position) {
    m_vLastSettingPosition = position;
    CDebugLog::ShowLog(1, "SetLastSettingPosition( %.2f, %.2f, %.2f )", position.x, position.y, position.z);
}

bool GameWorldManager::ChangeWorld(int districtId) { return _StartChange(false, districtId); }
bool GameWorldManager::ChangeMaze(int mazeId) { return _StartChange(true, mazeId); }

// Shared start of both kinds of change. True means the scene load was accepted, not that the world
// is ready: LOAD_LOADED and g_bWorldLoaded are set from the world-loaded callback. On false the
// way back to the login scene has already been started.
bool GameWorldManager::_StartChange(bool maze, int id) {
    const char* what = maze ? "ChangeMaze" : "ChangeWorld";
    CDebugLog::ShowLog(1, "%s>> Scene Index =  %d", what, id);
    HudPort().ClearMapIcons();
    m_iCurrentPortalBox = 0;
    VSceneLoader::SetLoadingMark(true);
    // Raised before anything of the old world is released. The flag and the loading mark come down
    // in one of three places: _FailChange, or the district or maze completion.
    g_bChangingWorld = true;
    g_bWorldLoaded = 0;
    GameSoundSystem::GetInstance().ReleaseMusic();
    // The registry's and the interaction objects' state belongs to the
    // world being left.
    if (g_pObjectMng) g_pObjectMng->BeforeSceneChange();
    InterActionManager::GetInstance().Reset();
    InGamePanel_cl* panel = GetInGamePanel();
    if (!maze && panel)
        if (auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex))
            hud->ClearMonsterTarget();
    // The windows loaded for the occasion: a world change or a maze entry.
    if (panel) panel->PreloadUIs(maze ? UI_LOAD_ON_MAZE_ENTER : UI_LOAD_ON_WORLD_CHANGE);
    m_iLoadState = LOAD_LOADING;
    // One row is set, the other cleared; a missing row leaves none.
    m_iDistrictKey.reset();
    // Both keys are cleared before one is set, so at most one holds a value. _OnWorldLoaded,
    // PlayWorldBGM and the row getters rely on this to tell a district from a maze.
    m_iMazeKey.reset();
    // The whole id: one beyond a table's key range names no row (cut to 16
    // bits it would name another world's).
    if (maze) {
        if (CTableManager::FindMazeInfo(id)) m_iMazeKey = id;
    } else if (CTableManager::FindDistrict(id)) {
        m_iDistrictKey = id;
    }
    // The follow camera's extended distances belong to the maze.
    CameraLookAtInputModifier::SetCurrentMazeId(m_iMazeKey ? *m_iMazeKey : -1);
    const std::string file = WorldResourceHandler::BuildSceneFileName(maze ? 1 : 0, id);
    // A null handler, an empty file name and a refused load all end the same way. The order
    // matters: the handler is tested before it is used.
    if (!g_pWorldResourceHandler || file.empty() || !g_pWorldResourceHandler->LoadScene(file.c_str(), true)) {
        _FailChange(what, id);
        return false;
    }
    CDebugLog::ShowLog(1, "%s>> Done", what);
    return true;
}

// Undoes the flags _StartChange raised, tells the player and requests the login scene.
// g_bWorldLoaded stays 0, since no world took the old one's place. For id 42 the box reads "The
// world could not be loaded. (42)".
void GameWorldManager::_FailChange(const char* what, int id) {
    m_iLoadState = LOAD_FAILED;
    g_bChangingWorld = false;
    VSceneLoader::SetLoadingMark(false);
    CDebugLog::ShowLog(0, "%s>> the world %d could not be loaded; back to the login scene", what, id);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
        MessageBoxRequest request;
        request.m_sTitle = L"Error";
        request.m_sBody = L"The world could not be loaded. (" + std::to_wstring(id) + L")";
        request.m_iBoxId = -1;
        request.m_sButton[0] = L"OK";
        box->OpenMessageBox(std::move(request));
    }
    SceneManager::GetInstance().ChangeSceneEx("LoginScene", 0, 0.0f);
}

// Runs the completion that matches the stored key. When neither key leads to a row, only the load
// state changes.
void GameWorldManager::_OnWorldLoaded() {
    m_iLoadState = LOAD_LOADED;
    if (GetDistrictRow())
        _OnDistrictLoadedComplete();
    else if (GetMazeRow())
        _OnMazeLoadedComplete();
}

// Loads the event boxes and other batch content of a world; the name "abc" becomes
// World\Table\abc.bat. On false neither the portal labels nor the test client's start position
// have been touched.
bool GameWorldManager::_LoadWorldBatch(const std::string& name, int layer, std::int32_t mask) {
    char file[4096];
    std::snprintf(file, sizeof(file), "World\\Table\\%s.bat", name.c_str());
    VGamePlugInSceneManager& plugin = VGamePlugInSceneManager::GetInstance();
    if (!plugin.LoadBatch(file, layer, static_cast<std::uint32_t>(mask))) {
        CDebugLog::ShowLog(1, "GameWorldManager>> no batch file %s", file);
        return false;
    }
    // Has to follow LoadBatch, because the labels are made from the portal boxes the plugin lists.
    _CreatePortalLabels();
    // The test client starts at the first start box.
    const auto& starts = plugin.GetSortedEventBoxList(0);
    CMyPlayer* player = GetMyPlayer();
    if (CGeneral::GetInstance().m_iTestClient != 0 && !starts.empty() && player) {
        const VEventBox* start = starts.front();
        SetLastSettingPosition(start->GetPos());
        // The box's first rotation component is taken as the yaw.
        m_fLastSettingYaw = start->GetRotate().x;
        player->SetPosition_ForLua(start->GetPos());
    }
    return true;
}

void GameWorldManager::_CreatePortalLabels() {
    // The HUD's portal names: the old world's go, then one per portal box
    // with a text (the HUD pulls each box back under its name).
    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    if (!hud) return;
    // The labels are also removed before a scene loads; doing it here as well keeps a repeated
    // batch load from showing names twice.
    hud->RemoveAllOfKind(EntityHeadUpDisplay::kDisplayPortal);
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VPortalBox::BOX_TYPE)) {
        auto* portal = dynamic_cast<VPortalBox*>(box);
        // Boxes that are not portal boxes fail the cast and are skipped, as are portals with text
        // id 0, which stands for no name.
        if (!portal || portal->GetUIString() == 0) continue;
        const TB_UI_STRING* text = CTableManager::FindUIString(static_cast<std::uint16_t>(portal->GetUIString()));
        if (!text) continue;
        // The label carries the box's own id, so label and portal can be matched by it.
        hud->CreatePortalDisplay(text->text.c_str(), static_cast<std::uint32_t>(portal->GetID()), portal, 160.0f);
    }
}

void GameWorldManager::_RunSceneScript(const std::string& name) {
    char file[4096];
    std::snprintf(file, sizeof(file), "Scripts/Scene/%s.lua", name.c_str());
    // A scene script is optional: without the file the world simply starts with no script and no
    // log line.
    if (VisFile_cl::Exists(file)) GameScriptManager::GetInstance().RunSceneScript(file);
}

// Publishes the finished world to the globals and the members. Both completions call it before
// objects are reset and the player is prepared, so that code already sees the new world.
void GameWorldManager::_FinishWorldState(int worldKey, bool maze) {
    g_nCurrentWorldID = worldKey;
    // Must come before the next line overwrites the flag. Going from a maze to a district leaves
    // g_bWasInMaze at 1 and g_bInMaze at 0.
    g_bWasInMaze = g_bInMaze;
    g_bInMaze = maze ? 1 : 0;
    m_usWorldId = static_cast<std::uint16_t>(worldKey);
    m_bHasWorld = true;
    // Written for mazes only, so after a return to a district it still names the last maze, until
    // ResetWorldData clears it.
    if (maze) m_dwCurrentMazeId = static_cast<std::uint32_t>(worldKey);
    CDebugLog::ShowLog(1, "GameWorldManager>> world %d ready, in maze %d", worldKey, static_cast<int>(g_bInMaze));
}

void GameWorldManager::_OnDistrictLoadedComplete() {
    CDebugLog::ShowLog(1, "GameWorldManager::_OnDistrictLoadedComplete");
    const TB_DISTRICT* row = GetDistrictRow();
    if (!row) return;
    const int key = row->key;
    const std::string name = WorldNarrow(row->worldFileName);
    if (g_pWorldResourceHandler) g_pWorldResourceHandler->SetWorldType(0, 0);
    // A name shorter than two characters counts as no name, here and for the script below. Unlike
    // in a maze, the layer notice goes out only when the batch was loaded.
    if (name.size() > 1 && _LoadWorldBatch(name, g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentLayer() : 0, 0)) {
        VGamePlugInSceneManager& plugin = VGamePlugInSceneManager::GetInstance();
        VBatchLayerChange_cl notice(&plugin.OnBatchLayerChanged, 0);
        plugin.OnBatchLayerChanged.TriggerCallbacks(&notice);
    }
    _FinishWorldState(key, false);
    // The minimap and the party windows answer through their ports (absent
    // while those windows are not there).
    HudPort().SetMiniMapEpisode(nullptr);
    if (g_pObjectMng) g_pObjectMng->ResetForNewWorld();
    InterActionManager::GetInstance().SpawnInteractiveObjects();
    if (CMyPlayer* player = GetMyPlayer()) {
        // A district ends the tutorial's hold and brings a fallen player back.
        player->SetTutorialLock(false);
        player->ResetTutorialActionList();
        PlayerPort().SetBattleMode(0, false);
        // Revives only a player who is dead, so a living one passes through the change without a
        // revive.
        if (player->IsStatus(CMoverEx::ST_DEAD)) player->OnRevive(0);
        player->RefreshWeaponVisibility();
        player->SendMoverMsg(1, 1.0f);
        PlayerPort().RefreshFashionPoint();
    }
    // The flags change only after objects and player are set up, and before the scene script,
    // which therefore runs in a world already marked as loaded.
    g_bWorldLoaded = 1;
    g_bChangingWorld = false;
    VSceneLoader::SetLoadingMark(false);
    if (name.size() > 1) _RunSceneScript(name);
    CommunityPort().ReleaseWorldChangeNotices();
    CDebugLog::ShowLog(1, "GameWorldManager::_OnDistrictLoadedComplete>> Done");
}

void GameWorldManager::_OnMazeLoadedComplete() {
    CDebugLog::ShowLog(1, "GameWorldManager::_OnMazeLoadedComplete");
    const TB_MAZE_INFO* row = GetMazeRow();
    if (!row) return;
    const int key = row->key;
    const int kind = row->mazeKind;
    const std::string name = WorldNarrow(row->worldFileName);
    const std::string script = WorldNarrow(row->sceneScript);
    const int layerCode = row->layerCode;
    if (g_pWorldResourceHandler) g_pWorldResourceHandler->SetWorldType(1, 0);
    if (name.size() > 1) {
        int layer = 0;
        std::int32_t mask = 0;
        // Splits the row's single layer code into the layer and the mask for the batch. The same
        // layer is announced to the layer listeners below, whether or not the batch was found.
        WorldResourceHandler::DecodeLayerCode(layerCode, layer, mask);
        _LoadWorldBatch(name, layer, mask);
        // The navigation mesh comes whether or not the batch did.
        char file[4096];
        std::snprintf(file, sizeof(file), "World\\Navmesh\\%s.hkt", name.c_str());
        if (!vHavokAiModule::GetInstance()->LoadNavMeshDeprecated(file, nullptr))
            CDebugLog::ShowLog(1, "GameWorldManager>> no navigation mesh %s", file);
        else
            CDebugLog::ShowLog(1, "GameWorldManager>> navigation mesh %s loaded", file);
        VGamePlugInSceneManager& plugin = VGamePlugInSceneManager::GetInstance();
        VBatchLayerChange_cl notice(&plugin.OnBatchLayerChanged, layer);
        plugin.OnBatchLayerChanged.TriggerCallbacks(&notice);
    }
    // The maze kind is published before _FinishWorldState and the object reset, so code they reach
    // can already ask for it.
    g_bMazeKind5 = kind == 5 ? 1 : 0;
    g_nCurrentMazeKind = static_cast<std::uint8_t>(kind);
    _FinishWorldState(key, true);
    if (g_pObjectMng) g_pObjectMng->ResetForNewWorld();
    InterActionManager::GetInstance().SpawnInteractiveObjects();
    g_bWorldLoaded = 1;
    g_bChangingWorld = false;
    VSceneLoader::SetLoadingMark(false);
    CMyPlayer* player = GetMyPlayer();
    if (player && CParty::GetInstance().IsPartyLeader())
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->CloseCurrentMessageBox();
    if (player) {
        // Kinds 1, 6 and 7 start out of battle mode, every other kind in it.
        PlayerPort().SetBattleMode(kind == 1 || kind == 6 || kind == 7 ? 0 : 1, false);
        // Needs g_bInMaze from _FinishWorldState, since the special case for kind 6 tests that
        // flag.
        _ApplyMazeShadow(*player, kind);
        player->SendMoverMsg(1, 1.0f);
        PlayerPort().SetZoneEntryKind(key);
    }
    // The maze starts in game mode.
    if (InGamePanel_cl* panel = GetInGamePanel(); panel && g_iCursorMode == 0) panel->SetCursorMode(false);
    if (CParty::GetInstance().IsParty()) CommunityPort().ClearPartyMemberStates();
    CommunityPort().RefreshForceMembers();
    HudPort().SetMiniMapEpisode(row);
    if (script.size() > 1) {
        // Only the file-name part of the script text counts.
        const std::size_t slash = script.find_last_of("/\\");
        // The script text is a name without extension, because _RunSceneScript adds its own
        // directory and ".lua". Both slash styles are cut: "Maze/abc" runs Scripts/Scene/abc.lua.
        _RunSceneScript(slash == std::string::npos ? script : script.substr(slash + 1));
    }
    CDebugLog::ShowLog(1, "GameWorldManager::_OnMazeLoadedComplete>> Done");
}

// Chooses between the mover's own shadow and the shadow expression so that the two are not shown
// together. Maze kind 6 has neither, option value 1 gives the mover's shadow, and other values
// give the expression. Each branch sets both sides, so the result does not depend on the earlier
// state.
void GameWorldManager::_ApplyMazeShadow(CMyPlayer& player, int mazeKind) {
    SystemOption& option = SystemOption::GetInstance();
    if (g_bInMaze && mazeKind == 6) {
        option._getRemoveShadowExpression(&player);
        player.EnableShadow(0);
    } else if (option.GetShadowExpression() == 1) {
        player.EnableShadow(1);
        option._getRemoveShadowExpression(&player);
    } else {
        player.EnableShadow(0);
        option._getAddShadowExpression(&player);
    }
}

void GameWorldManager::PlayWorldBGM() {
    GameSoundSystem& sound = GameSoundSystem::GetInstance();
    CircumstancesHandler& music = *m_pCircumstances;
    // The old world's intensities, cue mode and boss music are cleared first, so a world with no
    // music of its own inherits nothing from the one before.
    music.ResetIntensities();
    music.SetCueMode(0);
    music.SetBossBGMInfo("", "");
    if (const TB_MAZE_INFO* maze = GetMazeRow()) {
        const std::string name = WorldNarrow(maze->bgmName);
        // A name of fewer than two characters means silence. The early return also leaves the boss
        // music names empty.
        if (name.size() < 2) {
            sound.StopBGM(nullptr);
            return;
        }
        // Kinds 5 and 11 play through the music system's cues.
        const bool cue = maze->mazeKind == 5 || maze->mazeKind == 11;
        if (cue) {
            sound.PlayMusicCue(name.c_str());
            sound.SetMusicParameter("District6_Parameters", 0.0f);
        } else {
            sound.ChangeBGM(name.c_str(), -1.0f);
        }
        music.SetCueMode(cue ? 1 : 0);
        // Hands over the normal and the boss track as a pair. Only mazes do this; for a district
        // both names stay empty from the reset above.
        music.SetBossBGMInfo(name.c_str(), WorldNarrow(maze->bossBgmName).c_str());
        return;
    }
    if (const TB_DISTRICT* district = GetDistrictRow()) {
        const std::string name = WorldNarrow(district->bgmName);
        if (name.size() < 2)
            sound.StopBGM(nullptr);
        else
            sound.ChangeBGM(name.c_str(), -1.0f);
    }
}

void GameWorldManager::Update(float dt) {
    GameSoundSystem::GetInstance().Update(dt);
    if (m_NoticeTimer.IsEnable() && m_NoticeTimer.Update(dt) == 1) {
        // In a maze the text is shown as a notice, one line per text line.
        if (g_bInMaze) {
            CDebugLog::ShowLog(1, "GameWorldManager notice: %s", m_NoticeTimer.GetUserString());
            std::vector<std::string> lines;
            // A null text is treated as empty, which still yields one empty line.
            const std::string text = m_NoticeTimer.GetUserString() ? m_NoticeTimer.GetUserString() : "";
            std::size_t from = 0;
            // The comparison includes the end of the text, so a trailing break gives a last empty
            // line: "a\nb\n" becomes "a", "b" and "". The loop ends at the first search that finds
            // no further break.
            while (from <= text.size()) {
                const std::size_t cut = text.find('\n', from);
                lines.push_back(text.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
                if (cut == std::string::npos) break;
                from = cut + 1;
            }
            HudPort().SetNotics(lines);
        }
        // Switched off whether or not the text was shown, so a notice that comes due outside a
        // maze is dropped, and one shown in a maze is not repeated each frame.
        m_NoticeTimer.Disable(false);
    }
    // Without a player neither the music circumstances nor the plugin's tick run; sound and the
    // notice timer above go on.
    if (CMyPlayer* player = GetMyPlayer()) {
        m_pCircumstances->Update(dt);
        const vHavokCharacterController* controller = player->GetPhysicsControl();
        // The physics controller's position is preferred, and the player object's own serves when
        // there is no controller.
        VGamePlugInSceneManager::GetInstance().Tick(dt, controller ? controller->GetPosition() : player->GetPosition());
    }
}

// Counts the waves before the first zero entry of the current maze's event row. Values 10, 20, 0,
// 5 give 2, because entries after a gap do not count, and fifteen filled entries give 15. A
// missing row or a zero first entry gives 1. Outside a maze the lookup uses key 0.
void GameWorldManager::SetDefenceWaveCount() {
    const TB_MAZE_INFO* maze = GetMazeRow();
    const TB_UNITY_EVENT* row = CTableManager::FindUnityEvent(maze ? maze->key : 0);
    int count = 0;
    if (row) {
        const std::uint16_t values[] = {row->waves[0], row->waves[1], row->waves[2], row->waves[3], row->waves[4], row->waves[5], row->waves[6], row->waves[7],
                                        row->waves[8], row->waves[9], row->waves[10], row->waves[11], row->waves[12], row->waves[13], row->waves[14]};
        while (count < 15 && values[count] != 0) ++count;
    }
    m_iDefenceWaves = count == 0 ? 1 : count;
}

// --- Ground and material

float GameWorldManager::GetGroundHeight(float x, float y, float z, float range) const {
    hkvVec3 touch;
    // TraceLine returns true when nothing is in the way, so true here means no ground.
    if (Vision::GetCollisionToolkit().TraceLine({x, y, z + range}, {x, y, z - range}, VisCollisionToolkit_cl::kTraceAll,
                                                touch))
        return kNoGround;
    // The result lies 2 units above the touched surface. With z 100 and range 50 the trace runs
    // from 150 down to 50; a touch at 80 returns 82.
    return touch.z + 2.0f;
}

// Moves the position onto the ground, using the fixed height when one is set and a trace
// otherwise. The two differ on failure: the fixed branch writes kNoGround into position.z, while a
// trace that misses leaves the position as it was.
bool GameWorldManager::SnapToGround(hkvVec3& position, float range) const {
    if (m_GroundHeight) {
        // The fixed ground must be at or below the position and within range. With ground 100 and
        // range 50, z 130 snaps to 100, while z 160 and z 90 both fail.
        if (*m_GroundHeight <= position.z && position.z - *m_GroundHeight <= range) {
            position.z = *m_GroundHeight;
            return true;
        }
        position.z = kNoGround;
        return false;
    }
    const float height = GetGroundHeight(position.x, position.y, position.z, range);
    if (height != kNoGround) position.z = height;
    return height >= -999.0f;
}

namespace {

// A "materialid(n)" or "material id(n)" marker of a lower-cased part; 0
// when the part has none or no number.
int MaterialOfPart(const std::string& part) {
    int value = 0;
    std::size_t at = part.find("materialid");
    if (at != std::string::npos) {
        // One converted value is enough, so "materialid(12)" gives 12 and "materialid()" gives 0.
        // A part with this spelling is never tried against the spaced one.
        if (std::sscanf(part.c_str() + at, "materialid(%d)", &value) != 1) return 0;
        return value;
    }
    at = part.find("material id");
    if (at != std::string::npos && std::sscanf(part.c_str() + at, "material id(%d)", &value) == 1) return value;
    return 0;
}

}  // namespace

// Finds the material under a point by tracing 200 units above to 200 below it. On success position
// becomes the hit point; on false it is unchanged and material is -1.
bool GameWorldManager::GetMaterialID(hkvVec3& position, int& material) const {
    material = -1;
    const hkvVec3 start{position.x, position.y, position.z + 200.0f};
    const hkvVec3 end{position.x, position.y, position.z - 200.0f};
    VisTraceLineInfo_t info;
    if (Vision::GetCollisionToolkit().TraceLine(start, end, VisCollisionToolkit_cl::kTraceGround, &info)) return false;
    if (info.hitType == VisTraceLineInfo_t::HIT_TERRAIN) {
        const VTerrain* terrain = VTerrainManager::GlobalManager().GetTerrain(0);
        if (!terrain) return false;
        int c0, r0, c1, r1;
        float x0, y0, x1, y1;
        // The general trace only told that terrain was hit. The exact point comes from the terrain
        // itself, which wants both ends of the line as a sector plus coordinates from the same
        // call.
        terrain->GetSectorCoords(start.x, start.y, c0, r0, x0, y0);
        terrain->GetSectorCoords(end.x, end.y, c1, r1, x1, y1);
        hkvVec3 hit;
        if (!terrain->IntersectSector(c0, r0, x0, y0, start.z, c1, r1, x1, y1, end.z, hit)) return false;
        // Written only after the sector test succeeded, so a failed lookup does not move the
        // caller's point.
        position = hit;
        material = terrain->GetMaterialIDAtWorldPos(hit);
        return true;
    }
    // Other geometry carries its material as a marker in its user text; without text there is
    // nothing to read.
    if (info.userText.empty()) return false;
    std::string text = info.userText;
    // The markers are searched in lower case. The cast to unsigned char is needed because tolower
    // is undefined for negative char values, which bytes above 127 can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t cut = text.find(';', from);
        const std::string part = text.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
        // The first part with a positive number wins. "Wood;MaterialID(0);MaterialID(7)" gives 7:
        // the first part has no marker and the zero of the second counts as none.
        if (const int value = MaterialOfPart(part); value > 0) {
            position = info.touchPoint;
            material = value;
            return true;
        }
        if (cut == std::string::npos) break;
        from = cut + 1;
    }
    return false;
}
