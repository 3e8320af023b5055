// The play scene's construction, activation and deactivation, the pop-up
// flags and the maze-open notices.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Camera/CutSceneManager_cl.h"
#include "Camera/GameDirector.h"
#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattleRoomManager.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CRaidOpenTimeManager.h"
#include "Manager/CGameNavigatorManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Manager/CQuestMgr.h"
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
#include "System/ClientLifecycle.h"
#include "System/ClientPortCheck.h"
#include "System/QMFramework.h"
#include "System/AreaPorts.h"
#include "System/CGameServerTimeManager.h"
#include "System/VGamePluginBandiVideoReceiverManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/RowRules.h"
#include "UI/Dialog/Maze/InfiniteTowerDialog_cl.h"
#include "UI/Dialog/Maze/InfiniteTowerEnterUI_cl.h"
#include "UI/Dialog/Events/RoguelikePocketSelectHistory_cl.h"
#include "UI/Dialog/Events/RoguelikePocketSelect_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Skills/SkillGageUI_cl.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "Scene/PlaySceneRoomInteraction.h"
#include "UI/Framework/VGamePluginScaleformReceiverManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/VScaleformManager.h"

bool g_bNamePlateRefreshed = false;

namespace {
// The help pop-up shown at every entry into play.
constexpr int kHelpPopupOnPlay = 101;
// A box that an entry into play closes when it is the current one.
constexpr int kBoxClosedOnPlay = 29105;
}  // namespace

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

void PlayScene::_ReleaseRoomLayer() {
    if (m_pRoomInteraction && &MyPlayerInteraction() == m_pRoomInteraction.get()) SetMyPlayerInteraction(nullptr);
    PlaySceneServices::DeleteBatchLayer(m_pBatchLayer);
}

PlayScene::~PlayScene() {
    m_OwnedObjects.clear();
    m_SpecialMazeOpenMap.clear();
    m_DelayedSpawns.clear();
    m_PendingList.clear();
    _ReleaseRoomLayer();
    m_fnIntroCameraPlayAfterJob = nullptr;
    m_fReenterDeadline = 0.0f;
    ClearMazeOpenNotices();
}

void PlayScene::_RebuildSpecialMazeOpenMap() {
    m_SpecialMazeOpenMap.clear();
    for (const TB_SPECIALMAZE_OPEN& row : CTableManager::GetTable<TB_SPECIALMAZE_OPEN>()) {
        const std::uint16_t ids[] = {row.mazeIds[0], row.mazeIds[1], row.mazeIds[2], row.mazeIds[3], row.mazeIds[4], row.mazeIds[5], row.mazeIds[6], row.mazeIds[7], row.mazeIds[8], row.mazeIds[9]};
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
        return std::find(notice.worldIds.begin(), notice.worldIds.end(), worldId) != notice.worldIds.end();
    });
    if (it != m_MazeOpenNotices.end()) m_MazeOpenNotices.erase(it);
}

bool PlayScene::HasMazeOpenNotice(int worldId) const {
    return std::any_of(m_MazeOpenNotices.begin(), m_MazeOpenNotices.end(), [&](const auto& notice) {
        return std::find(notice.worldIds.begin(), notice.worldIds.end(), worldId) != notice.worldIds.end();
    });
}

void PlayScene::ShowMazeOpenNotices() {
    CGeneralMessageAlarmManager& alarms = CGeneralMessageAlarmManager::GetInstance();
    for (STMazeOpenNotice& notice : m_MazeOpenNotices) {
        if (notice.shown) continue;
        if (notice.kind)
            alarms.AddMazeTextAlarm(notice.text.c_str(), false);
        else if (!notice.worldIds.empty())
            alarms.AddMazeAlarm(CTableManager::FindMazeInfo(notice.worldIds.front()), false);
        notice.shown = true;
    }
}

void MazeClearInfo::SetIds(const std::vector<std::uint32_t>& ids) {
    m_Ids.clear();
    for (std::uint32_t id : ids)
        if (static_cast<std::int32_t>(id) > 0) m_Ids.push_back(id);
}

bool MazeClearInfo::HasId(std::uint32_t id) const { return std::find(m_Ids.begin(), m_Ids.end(), id) != m_Ids.end(); }

const MazeClearInfo* PlayScene::FindMazeClearInfo(std::uint32_t key) const {
    const auto it = m_MazeClearInfos.find(key);
    return it == m_MazeClearInfos.end() ? nullptr : &it->second;
}

bool PlayScene::HasClearedMaze(std::uint32_t key, std::uint32_t mazeId) const {
    const MazeClearInfo* info = FindMazeClearInfo(key);
    return info && info->HasId(mazeId);
}

void PlayScene::SetMazeClearInfo(std::uint32_t key, const std::vector<std::uint32_t>& ids) {
    if (const auto it = m_MazeClearInfos.find(key); it != m_MazeClearInfos.end())
        it->second.SetIds(ids);
    else
        m_MazeClearInfos.emplace(key, MazeClearInfo(key, ids));
}

void PlayScene::_ClearInputState() {
    std::fill(std::begin(m_InputKeys), std::end(m_InputKeys), std::uint8_t{0});
    m_fInputAxis[0] = m_fInputAxis[1] = 0.0f;
    m_InputBytes[0] = m_InputBytes[1] = 0;
    m_InputWord = 0;
}

int PlayScene::ActivateScene() {
    // The steps of a world visit's start, in their fixed order. Steps whose
    // window or manager is not built yet are named where they stand.
    PlaySceneServices& services = PlaySceneServices::Get();
    // 1.
    if (!services.keepUserLog) CDebugLog::UnuseLogFile();
    CDebugLog::ShowLog(0, "Play Scene ActivateScene >> Start...(%.2fMB)", services.WorkingSetMB());
    // 2. The first frame refreshes the name plate.
    g_bNamePlateRefreshed = false;
    // 3.
    GameCommonScene::ActivateScene();
    m_nPopupFlags = 0;
    CDebugLog::CreatePacketLogFile();
    // 4.
    GameWorldManager::GetInstance().PlayWorldBGM();
    // 5. A maze end the server sent while the world loaded (the client
    // reports a maze loaded from the loading screen, so its end can come
    // before this activation) belongs to this visit: its state, exit portal
    // and end bits stay; anything else of the word is cleared.
    if (m_bMazeEndBeforeActivation) {
        m_uiFlags &= kStateMazeReward | kStateExitPortal | kStateBossCleared;
        CDebugLog::ShowLog(2, "Play Scene ActivateScene >> maze end kept (state %d, flags 0x%x)", m_nMazeEndState,
                           m_uiFlags);
    } else {
        m_nMazeEndState = 0;
        m_fMazeEndTimer = 0.0f;
        m_ExitPortalId.reset();
        m_uiFlags = 0;
    }
    m_bMazeEndBeforeActivation = false;
    // 6, 7.
    _RebuildSpecialMazeOpenMap();
    // An intro camera that a world change cut short (its end job still
    // waiting) plays again in the next district, so its key guide is not
    // lost with it.
    const bool introCutShort = static_cast<bool>(m_fnIntroCameraPlayAfterJob);
    m_fnIntroCameraPlayAfterJob = nullptr;

    // 8.
    CMyPlayer* player = GetMyPlayer();
    if (player && introCutShort) player->m_bIntroCameraMark = true;
    if (!player) {
        CDebugLog::ShowLog(0, "Play Scene ActivateScene >> no local player");
        return 1;
    }
    // 9.
    if (CEquipItem* equip = player->GetEquip()) equip->UseFakeHDRAll();
    if (g_pObjectMng && !g_pObjectMng->HasEntity(player)) g_pObjectMng->AppendEntity(player->GetID(), player);

    // 10.
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) {
        CDebugLog::ShowLog(0, "Play Scene ActivateScene >> no in-game panel");
        return 1;
    }
    if (panel->IsUIMode()) panel->SetCursorMode(false);
    if (panel->IsDragging(false)) panel->ClearDragIcon(false);
    if (panel->IsWaitMessageActive()) panel->EndWaitMessage();
    // 11.
    CMySkillList::GetInstance().SetInGamePanel(panel);
    ShowScenePanel("InGamePanel_cl");
    // 12, 13.
    if (m_bFirstActivate) InitOnFirstActivate();
    player->OnEnterWorld();
    player->LeaveSecondForm();
    // The compass looks its target up again, closed until then.
    CGameNavigatorManager::GetInstance().Reset();
    // 14. (The battle arena's matching state waits for its manager.)
    if (g_pCutSceneManager) g_pCutSceneManager->RegisterCallbacks();
    if (g_pGameDirector) g_pGameDirector->RegisterCallbacks();
    if (g_pObjectMng) g_pObjectMng->SnapAllObjectsToGround();
    // 15.
    CMover::m_vGateOrPortalPos = hkvVec3(0.0f, 0.0f, 0.0f);
    DisableCollisionGroups();
    // 16. (The renderer's entity sorting waits for the renderer.)
    // 17-20. Between a district and a maze the view's zoom goes back to the
    // class distance.
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    if (camera && !(g_pCutSceneManager && g_pCutSceneManager->IsPlay())) camera->ResetToFollowCamera(true);
    CMyPlayer::SetPendingSkill(0);
    if (camera) {
        if (g_bInMaze != g_bWasInMaze) camera->ResetZoom();
        camera->SetTarget(player, player->GetClassTypeId(), g_bInMaze != g_bWasInMaze);
        if (auto* follow = dynamic_cast<CameraLookAtInputModifier*>(camera->GetModifier(1)))
            follow->ApplySensitivityOption(COptionManager::GetInstance().m_Game.cameraSensitivity);
        camera->m_bPaused = false;
    }
    VGamePlugInSceneManager::GetInstance().SetRenderLoopLock(0);
    UIManager::GetInstance().SetRenderLoopLock(false);
    // 21. (The game director registers no callbacks yet.)
    if (g_pSectorHandler) g_pSectorHandler->Init();
    // 22.
    CParty::GetInstance().ClearAllMemberBuffs();
    // 23.
    if (player->m_bIntroCameraMark) {
        PlayIntroCamera("");
        player->m_bIntroCameraMark = false;
    }
    // 24, 25.
    RefreshInGameUI();
    // The quick-slot bar's side displays of the new world: the helper slot,
    // the gesture slots, the item slots greyed where the maze bans items and
    // the page dropdowns (shown in a district and a town maze only).
    if (auto* bar = panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex)) {
        bar->ShowHelperSummonInfo();
        bar->RefreshGestureSlots();
        bar->SetItemSlotsUsable(!CMyPlayer::AreMazeItemsBanned());
        bar->SetQuickSlotPageList();
    }
    _ClearInputState();
    // 26.
    if (g_bInMaze && services.WorldKind() != 6) {
        services.SendAutoWordMessage(2);
        if (CMyRoomMgr::GetInstance().IsInRoom()) CMyRoomMgr::GetInstance().OnLeaveMyRoom();
    } else {
        SpawnClientMonsters();
        InitMyRoomData();
    }
    // 27. The booster icons that could not be shown before, then the
    // result of a tower visit just ended. (The compass waits for its
    // manager.)
    CBoosterEffectManager::GetInstance().ShowMissingIcons();
    ShowInfiniteTowerResult();
    HelpPopupPort().ShowHelpPopup(kHelpPopupOnPlay);
    // 28.
    const int forced = PlaySceneServices::ForcedGraphicsOption(g_nCurrentWorldID);
    if (services.WorldKind() == 10) LoadPhotoFrames();
    COptionManager::GetInstance().ReapplyGraphicOptions(false, forced, false);
    CDebugLog::ShowLog(0, "Play Scene ActivateScene >> ApplyGraphicAll");
    // 29.
    UIManager::GetInstance().GetInputHandler().CaptureCurrentTime();
    // 30. The quest alarms by world type: a district hides the hidden-quest
    // effect a maze left shown, a maze shows the guide held back over the
    // world change; then the failure line that waited for the panel. The
    // world change is over in both: the guide is shown again from here on.
    CQuestMgr& quests = CQuestMgr::GetInstance();
    if (!g_bInMaze) {
        if (panel->IsHiddenQuestEffectShown()) quests.CloseHiddenQuest(false);
        quests.SetGuideSuppressed(false);
    } else {
        quests.ShowPendingHiddenQuest();
        if (services.MazeKind() == 0) RemoveMazeOpenNotice(g_nCurrentWorldID);
    }
    quests.ShowPendingFailMessage();
    // 31.
    GameScriptManager::CallScriptFunction(ScriptFunction::OnPlaySceneActivate);
    // 32.
    m_strAuraEffectKey = "";
    if (services.MazeKind() == 2) PlaceAuraParticles(true);
    // 33.
    if (!g_bInMaze || services.MazeKind() == 5) services.QueuePopups(*this);
    // 34.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        box && box->GetCurrentBoxId() == kBoxClosedOnPlay)
        box->CloseCurrentMessageBox();
    // 35.
    _ActivateWorldEvents();
    // 36.
    CWorldModeManager& worldMode = CWorldModeManager::GetInstance();
    if (worldMode.GetDisplay().HasMiniMap())
        worldMode.GetDisplay().SetVisibleDistrictAlarm(worldMode.GetScheduleCount() > 0,
                                                       worldMode.FindTodayScheduleIndex(true) >= 0);
    // The battle arena's start wait and the raid opening times of the new
    // world.
    CBattleArenaManager::GetInstance().OnPlaySceneActivated();
    CRaidOpenTimeManager::GetInstance().Update(true);
    // 37.
    if (QMFramework* app = g_spApplication.GetPtr()) app->ResetFrameStatistics();
    // Every port the client's classes call through is filled by now, but
    // for those whose window has not loaded: one line says which are not.
    (void)ClientPortCheck::Report();
    // 38.
    CDebugLog::ShowLog(0, "Play Scene ActivateScene >> End...(%.2fMB)", services.WorkingSetMB());
    return 0;
}

void PlayScene::_ActivateWorldEvents() {
    // The server clock's time, 0 while it is not set.
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    const std::int64_t now = clock.IsValid() ? clock.GetServerTime() : 0;
    for (const TB_WORLD_EVENT& row : CTableManager::GetTable<TB_WORLD_EVENT>()) {
        if (row.listed == 0) continue;
        const std::int64_t start = QmEventDateLocalTime(row.startDate);
        const std::int64_t end = QmEventDateLocalTime(row.endDate);
        // Open strictly between its start and its end.
        if (start < now && now < end) {
            PlaySceneServices::Get().RequestWorldEvent(row.key);
            return;
        }
    }
}

int PlayScene::DeactivateScene() {
    // The steps of a world visit's end, in their fixed order.
    // 1.
    CDebugLog::ShowLog(0, "Play Scene DeactivateScene >> begin");
    // 2.
    CForceMgr& force = CForceMgr::GetInstance();
    if (CParty::GetInstance().IsParty())
        CParty::GetInstance().ClearMemberStates();
    else if (force.GetMemberCount() > 0)
        force.RefreshMembers();
    force.ResetMemberReady();
    // The board's notices are asked for again in the next world.
    CPartySearchManager::GetInstance().ClearLists();
    // 3.
    if (InGamePanel_cl* menuPanel = GetInGamePanel()) {
        menuPanel->HideMazeRetryBtn();
        if (auto* menu = menuPanel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex))
            menu->RefreshInventoryButton();
    }
    // 4.
    for (int kind : {0, 1, 3}) CMySkillList::GetInstance().ClearCoolTimesOfKind(kind);
    CWorldModeManager::GetInstance().RemoveStagePrefab();
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->CloseCurrentMessageBox();
    // 5.
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && panel->GetRaidNoticeTime() > 0.0f) {
        panel->DeleteCasualraidNotics();
        panel->DeleteRaidBossNotice();
    }
    if (panel)
        if (auto* target = panel->GetDialogAs<TargetUI_cl>(TargetUI_cl::kWindowIndex)) target->HideAllTargets();
    if (g_pObjectMng && panel && panel->IsUIMode()) panel->SetCursorMode(false);
    if (panel)
        if (auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex))
            hud->ClearMonsterTarget();
    // 6.
    // A cut that plays gives the player back; leaving the callbacks clears
    // the cutscenes.
    if (g_pCutSceneManager) {
        if (g_pCutSceneManager->IsPlay()) g_pCutSceneManager->SetUserLock(false);
        g_pCutSceneManager->DeregisterCallbacks();
    }
    // A shown roguelike pocket window goes with the world.
    if (panel)
        if (auto* pockets = panel->GetDialogAs<RoguelikePocketSelect_cl>(RoguelikePocketSelect_cl::kWindowIndex);
            pockets && pockets->IsShown())
            pockets->ShowUI(false);
    // 7. A maze result still up closes as the player would close it.
    if (panel)
        if (auto* result = panel->GetDialogAs<MazeResultDialog_cl>(MazeResultDialog_cl::kWindowIndex))
            if (result->IsOpen()) result->CloseMazeResultUI();
    // 8. The auto-move stops; a death directing ends with the director's
    // revive event.
    if (CMyPlayer* me = GetMyPlayer()) {
        me->SetAutoRun(false);
        GameDirector::RaiseMyPlayerRevive(me);
    }
    // The revival window closes and gives the cursor back; the skill gauge
    // is filled to the player's maximum.
    if (panel)
        if (auto* revival = panel->GetDialogAs<RevivalDialog_cl>(RevivalDialog_cl::kWindowIndex))
            revival->CloseAndRestoreCursor();
    if (CMyPlayer* me = GetMyPlayer()) {
        if (panel)
            if (auto* gauge = panel->GetDialogAs<SkillGageUI_cl>(SkillGageUI_cl::kWindowIndex)) {
                const float maximum = me->GetServerNotice().floatStats[14];
                gauge->SetGaugeRange(maximum, maximum, 0.0f);
            }
        me->SetCollisionEnable(true);
    }
    // 9. The quest alarm entries forget their routes and targets (the
    // world's boxes go).
    if (panel)
        if (auto* alarm = panel->GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex)) alarm->ClearRoutes();
    // The roguelike notice of the world left is taken off the screen.
    if (panel) panel->SetRoguelikeNoticeMessage(0, std::wstring());
    // 10. (The roguelike pocket and the texture receivers wait for their
    // windows.)
    if (VGamePluginBandiVideoReceiverManager* videos = UIManager::GetInstance().GetVideoReceiverManager())
        videos->RemoveAllReceivers();
    if (VGamePluginScaleformReceiverManager* movies = UIManager::GetInstance().GetMovieReceiverManager())
        movies->RemoveAllReceivers();
    // 11.
    if (g_pSectorHandler) g_pSectorHandler->DeInit();
    if (g_pGameDirector) g_pGameDirector->DeregisterCallbacks();
    // 12.
    GameCommonScene::DeactivateScene();
    // 13. The local player lives on into the next world (the next activation
    // appends it again); every other collected entity goes.
    if (g_pObjectMng) {
        if (CMyPlayer* me = GetMyPlayer()) g_pObjectMng->EntityOfAll().Remove(me);
        g_pObjectMng->RemoveAllEntity();
    }
    // 14.
    m_fInputAxis[0] = m_fInputAxis[1] = 0.0f;
    _ReleaseRoomLayer();
    EndScreenCover();
    // 15.
    if (panel && panel->IsDragging(true)) panel->ClearDragIcon(true);
    CDebugLog::ShowLog(0, "Play Scene DeactivateScene >> end");
    return 0;
}
