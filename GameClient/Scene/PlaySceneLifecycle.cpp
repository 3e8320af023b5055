// The play scene's construction, activation and deactivation, the pop-up
// flags and the maze-open notices.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/SectorHandler.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"
#include "UiMovie/VScaleformManager.h"

bool g_bNamePlateRefreshed = false;

PlayScene::PlayScene() : GameCommonScene("PlayScene", 0) {}

InGamePanel_cl* PlayScene::GetInGamePanel() const { return ::GetInGamePanel(); }

void PlayScene::PreloadInGamePanel() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    panel->LoadMovie();
    panel->SetPauseWhenHidden(true);
    panel->SetVisible(false);
    if (VScaleformMovieInstance* movie = panel->GetMovieInstance()) movie->SetHandleInput(false);
}

PlayScene::~PlayScene() {
    m_OwnedObjects.clear();
    m_SpecialMazeOpenMap.clear();
    m_DelayedSpawns.clear();
    m_PendingList.clear();
    m_pBatchLayer = nullptr;
    m_fnIntroCameraPlayAfterJob = nullptr;
    m_fReenterDeadline = 0.0f;
    ClearMazeOpenNotices();
}

void PlayScene::_RebuildSpecialMazeOpenMap() {
    m_SpecialMazeOpenMap.clear();
    for (const TB_SPECIALMAZE_OPEN& row : CTableManager::GetTable<TB_SPECIALMAZE_OPEN>()) {
        const std::uint16_t ids[] = {row.f2, row.f3, row.f4, row.f5, row.f6, row.f7, row.f8, row.f9, row.f10, row.f11};
        for (std::uint16_t id : ids) {
            if (id == 0) break;
            m_SpecialMazeOpenMap.emplace(id, row.key);  // the first row wins
        }
    }
}

std::uint16_t PlayScene::GetSpecialMazeGroup(std::uint16_t mazeId) const {
    const auto it = m_SpecialMazeOpenMap.find(mazeId);
    return it == m_SpecialMazeOpenMap.end() ? 0 : it->second;
}

void PlayScene::RemoveMazeOpenNotice(int worldId) {
    const auto it = std::find_if(m_MazeOpenNotices.begin(), m_MazeOpenNotices.end(), [&](const auto& notice) {
        return std::find(notice->worldIds.begin(), notice->worldIds.end(), worldId) != notice->worldIds.end();
    });
    if (it != m_MazeOpenNotices.end()) m_MazeOpenNotices.erase(it);
}

bool PlayScene::HasMazeOpenNotice(int worldId) const {
    return std::any_of(m_MazeOpenNotices.begin(), m_MazeOpenNotices.end(), [&](const auto& notice) {
        return std::find(notice->worldIds.begin(), notice->worldIds.end(), worldId) != notice->worldIds.end();
    });
}

void PlayScene::_ClearInputState() {
    std::fill(std::begin(m_InputKeys), std::end(m_InputKeys), std::uint8_t{0});
    m_fInputAxis[0] = m_fInputAxis[1] = 0.0f;
    m_InputBytes[0] = m_InputBytes[1] = 0;
    m_InputWord = 0;
}

int PlayScene::ActivateScene() {
    PlaySceneServices& services = PlaySceneServices::Get();
    if (!services.keepUserLog) CDebugLog::UnuseLogFile();
    CDebugLog::ShowLog(0, "Play Scene ActivateScene >> Start...(%.2fMB)", services.WorkingSetMB());
    g_bNamePlateRefreshed = false;
    GameCommonScene::ActivateScene();
    m_nPopupFlags = 0;
    GameWorldManager::GetInstance().PlayWorldBGM();
    m_nMazeEndState = 0;
    m_fMazeEndTimer = 0.0f;
    m_pExitPortal = nullptr;
    m_uiFlags = 0;
    _RebuildSpecialMazeOpenMap();
    m_fnIntroCameraPlayAfterJob = nullptr;

    CMyPlayer* player = GetMyPlayer();
    if (!player) {
        CDebugLog::ShowLog(0, "Play Scene ActivateScene >> no local player");
        return -1;
    }
    if (g_pObjectMng && !g_pObjectMng->HasEntity(player)) g_pObjectMng->AppendEntity(player->GetID(), player);

    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) {
        CDebugLog::ShowLog(0, "Play Scene ActivateScene >> no in-game panel");
        return -1;
    }
    if (panel->IsUIMode()) panel->SetCursorMode(false);
    ShowScenePanel("InGamePanel_cl");
    if (m_bFirstActivate) InitOnFirstActivate();
    player->OnEnterWorld();
    if (g_pObjectMng) g_pObjectMng->SnapAllObjectsToGround();
    DisableCollisionGroups();
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    if (camera) {
        if (!(g_pCutSceneManager && g_pCutSceneManager->IsPlay())) camera->ResetToFollowCamera(true);
        camera->SetTarget(player, player->GetClassTypeId(), g_bInMaze != g_bWasInMaze);
        camera->m_bPaused = false;
    }
    UIManager::GetInstance().SetRenderLoopLock(false);
    if (player->m_bIntroCameraMark) {
        PlayIntroCamera("");
        player->m_bIntroCameraMark = false;
    }
    RefreshInGameUI();
    _ClearInputState();
    if (g_pSectorHandler) g_pSectorHandler->Init();
    if (g_bInMaze && services.WorldKind() != 6) {
        services.SendAutoWordMessage(2);
    } else {
        SpawnClientMonsters();
        InitMyRoomData();
    }
    const int forced = PlaySceneServices::ForcedGraphicsOption(g_nCurrentWorldID);
    if (services.WorldKind() == 10) LoadPhotoFrames();
    services.ApplyGraphicAll(forced);
    CDebugLog::ShowLog(0, "Play Scene ActivateScene >> ApplyGraphicAll");
    if (g_bInMaze && services.MazeKind() == 0) RemoveMazeOpenNotice(g_nCurrentWorldID);
    GameScriptManager::CallScriptFunction(ScriptFunction::OnPlaySceneActivate);
    m_strAuraEffectKey = "";
    if (services.MazeKind() == 2) PlaceAuraParticles(true);
    if (!g_bInMaze || services.MazeKind() == 5) services.QueuePopups(*this);
    _ActivateWorldEvents();
    CDebugLog::ShowLog(0, "Play Scene ActivateScene >> End...(%.2fMB)", services.WorkingSetMB());
    return 0;
}

void PlayScene::_ActivateWorldEvents() {
    const std::int64_t now = PlaySceneServices::Get().ServerTime();
    for (const TB_WORLD_EVENT& row : CTableManager::GetTable<TB_WORLD_EVENT>()) {
        if (row.f2 == 0) continue;
        const std::int64_t start = PlaySceneServices::ParseEventDate(row.startDate);
        const std::int64_t end = PlaySceneServices::ParseEventDate(row.endDate);
        if (start < now && now < end) {
            PlaySceneServices::Get().RequestWorldEvent(row.key);
            return;
        }
    }
}

int PlayScene::DeactivateScene() {
    CDebugLog::ShowLog(0, "Play Scene DeactivateScene >> begin");
    if (InGamePanel_cl* panel = GetInGamePanel(); panel && panel->IsUIMode()) panel->SetCursorMode(false);
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) {
        g_pCutSceneManager->SetPlay(false);
        g_pCutSceneManager->SetUserLock(false);
    }
    GameCommonScene::DeactivateScene();
    if (g_pSectorHandler) g_pSectorHandler->DeInit();
    CWorldModeManager::GetInstance().RemoveStagePrefab();
    if (g_pObjectMng) {
        // The local player lives on into the next world (the next activation
        // appends it again); every other collected entity goes.
        if (CMyPlayer* me = GetMyPlayer()) g_pObjectMng->EntityOfAll().Remove(me);
        g_pObjectMng->RemoveAllEntity();
    }
    m_fInputAxis[0] = m_fInputAxis[1] = 0.0f;
    PlaySceneServices::DeleteBatchLayer(m_pBatchLayer);
    EndScreenCover();
    CDebugLog::ShowLog(0, "Play Scene DeactivateScene >> end");
    return 0;
}
