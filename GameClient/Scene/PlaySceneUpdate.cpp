// The play scene's per-frame update, the render-target slots, the intro
// camera and the axis, key and action slots.
#include <cmath>
#include <cstring>
#include <strings.h>

#include "GameObject/CBatchLayer.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraModifierBase_cl.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Engine/VisMessage.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/CMover.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CGameNavigatorManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CNoticePopupManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "UI/InGame/InGameWindows.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlayScene.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/ShutdownNotice.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/AreaPorts.h"
#include "Script/GameScriptManager.h"
#include "System/CKeyboardBuffer.h"
#include "System/ClientLifecycle.h"
#include "System/QMFramework.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Items/CostumeDyeDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"
#include "UI/Dialog/Room/MyRoomNoticeDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/QuillmarchUIBase_cl.h"
#include "UI/Framework/UIManager.h"

extern bool g_bNamePlateRefreshed;

namespace {

constexpr int kKeyUnbound = 127;
// OnInputKey's first argument: 1 a key going down, 0 a key coming up.
constexpr int kKeyDownCallback = 1;
constexpr int kActionTurnAround = 7;
constexpr int kActionSetTarget = 31;
constexpr int kActionScreenShot = 81;
constexpr int kIntroCameraModifier = 3;
constexpr int kDialogMazeResult = InGameWindowIndex::kMazeResult;
// The line-up debug text: yellow, over the other printed texts.
constexpr unsigned kLineUpLogColour = 0xFFFF00FFu;
constexpr int kLineUpLogLayer = 1;
// The roguelike maze kind, and the start-up feature switch of the game pad.
constexpr int kRoguelikeMazeKind = 15;
constexpr int kPadFeature = 4;
// The exit portal's box holds the player when the player's position raised
// by this much lies inside it.
constexpr float kPortalTestRaise = 10.0f;
constexpr std::uint32_t kPortalInsideState = 1u;

// The press state of the two edge-triggered actions, kept across frames and
// worlds.
bool g_bTurnAroundPressed = false;
bool g_bSetTargetPressed = false;

// The seven windows whose 3-D previews are released before a video-mode
// change and restored after it. Each step answers whether it called the
// window, and the play scene's call journal holds a line for each call made.
template <class Window>
Window* PreviewWindow() {
    return InGameWindows::Dialog<Window>(Window::kWindowIndex);
}
template <class Window>
bool ReleaseIfOpen() {
    Window* window = PreviewWindow<Window>();
    if (!window || !window->IsOpen()) return false;
    window->ReleasePreview();
    return true;
}
template <class Window>
bool RestoreIfOpen() {
    Window* window = PreviewWindow<Window>();
    if (!window || !window->IsOpen()) return false;
    window->RestorePreview();
    return true;
}
// The other player's information window keeps its stage while hidden, and
// the premium shop rebuilds its stage only while it shows.
bool ReleaseAnotherInfo() {
    AnotherInfoDialog_cl* info = PreviewWindow<AnotherInfoDialog_cl>();
    if (info) info->ReleasePreview();
    return info != nullptr;
}
bool RestoreAnotherInfo() {
    AnotherInfoDialog_cl* info = PreviewWindow<AnotherInfoDialog_cl>();
    if (info) info->RestorePreview();
    return info != nullptr;
}
bool ReleaseCashShop() {
    CashShopUI_cl* shop = PreviewWindow<CashShopUI_cl>();
    if (shop) shop->ReleasePreview();
    return shop != nullptr;
}
bool RestoreCashShop() {
    CashShopUI_cl* shop = PreviewWindow<CashShopUI_cl>();
    if (!shop || !shop->IsVisible()) return false;
    shop->RestorePreview();
    return true;
}

struct PreviewHook {
    const char* window;
    bool (*release)();
    bool (*restore)();
};
constexpr PreviewHook kPreviewWindows[] = {
    {"EquipmentDialog_cl", &ReleaseIfOpen<EquipmentDialog_cl>, &RestoreIfOpen<EquipmentDialog_cl>},
    {"ExchangeDialog_cl", &ReleaseIfOpen<ExchangeDialog_cl>, &RestoreIfOpen<ExchangeDialog_cl>},
    {"CashShopUI_cl", &ReleaseCashShop, &RestoreCashShop},
    {"MyRoomNoticeDialog_cl", &ReleaseIfOpen<MyRoomNoticeDialog_cl>, &RestoreIfOpen<MyRoomNoticeDialog_cl>},
    {"NetCafeBenefitDialog_cl", &ReleaseIfOpen<NetCafeBenefitDialog_cl>, &RestoreIfOpen<NetCafeBenefitDialog_cl>},
    {"CostumeDyeDialog_cl", &ReleaseIfOpen<CostumeDyeDialog_cl>, &RestoreIfOpen<CostumeDyeDialog_cl>},
    {"AnotherInfoDialog_cl", &ReleaseAnotherInfo, &RestoreAnotherInfo},
};

void RunPreviewHooks(bool release) {
    for (const PreviewHook& hook : kPreviewWindows) {
        if (!(release ? hook.release() : hook.restore())) continue;
        const std::string line = std::string(release ? "ReleasePreview:" : "RestorePreview:") + hook.window;
        CDebugLog::ShowLog(1, "PlayScene>> %s", line.c_str());
        PlaySceneServices::Get().Record(line);
    }
}

}  // namespace

float PlaySceneEngineTime() {
    return EngineClock::Now();
}

void PlayScene::DoUpdateScene(float dt) {
    // The application is closing: a logged-in server is told once.
    if (g_spApplication && g_spApplication->WantsToQuit()) CGeneral::GetInstance().OnAppQuit();
    if (ShowPendingShutdownNotice("PlayScene")) return;
    PlaySceneServices& services = PlaySceneServices::Get();
    // Pop-up sequence: weekly mission, then notices, then attendance.
    if (HasSceneFlag(kPopupWeeklyMission)) {
        services.Record("RefreshWeeklyMissionDialog(-1)");
        CWeeklyMissionManager::GetInstance().RefreshDialog(-1);
        RemoveFlags(kPopupWeeklyMission);
    }
    if (HasSceneFlag(kPopupNotices) && HasSceneFlag(kPopupWeeklyMissionPassed)) {
        services.Record("ShowNoticePopup");
        CNoticePopupManager::GetInstance().ShowNoticePopup(true, true);
        RemoveFlags(kPopupNotices);
    }
    if (HasSceneFlag(kPopupAttendance) && HasSceneFlag(kPopupWeeklyMissionPassed) &&
        HasSceneFlag(kPopupNoticesDone)) {
        services.Record("OpenAttendanceDialog");
        CAttendanceCheckManager::GetInstance().OpenPendingWindow();
        m_nPopupFlags = 0;
    }

    // The world's modes, and the roguelike run's displays in its maze, come
    // before anything that may end the frame early.
    CWorldModeManager::GetInstance().Update();
    if (services.MazeKind() == kRoguelikeMazeKind) CRoguelikeGameModeManager::GetInstance().ProcessDisplayFlags();

    // The local player's name plate, once per visit in its first frame.
    if (!g_bNamePlateRefreshed) {
        CMyPlayer* me = GetMyPlayer();
        if (!me) return;
        me->UpdateNamePlate();
        g_bNamePlateRefreshed = true;
    }
    CMyPlayer* player = GetMyPlayer();
    if (player && player->IsMazeExitRequested()) {
        player->ProcessMazeExitRequest();
        player->ClearMazeExitRequest();
        return;
    }
    m_bUpdated = true;

    // Monsters queued for re-creation (a part-break's new form) take their
    // place before the world's update.
    if (g_pObjectMng) g_pObjectMng->RecreateQueuedMonsters();
    GameWorldManager::GetInstance().Update(dt);
    GameCommonScene::DoUpdateScene(dt);
    CLeagueManager::GetInstance().Update(dt);
    // A pad plugged in or out is told to the player (with the pad feature).
    if (CGeneral::GetInstance().IsFeatureEnabled(kPadFeature)) COptionManager::GetInstance().WatchGamePadConnection();
    // The maze entry cooldown, the recruit notices and the applicants expire.
    CPartySearchManager::GetInstance().UpdateTimers(dt);
    CGameNavigatorManager::GetInstance().Update();
    CGeneralMessageAlarmManager::GetInstance().Update();
    CBattleArenaManager::GetInstance().UpdateStartWait(dt);
    // The maze retry button follows the party's ready marks.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->UpdateSharePointNotice(false);

    // The maze-end sequence may end the frame early (no exit portal yet, or
    // the portal already taken): the steps after it wait for the next frame.
    if (!_RunMazeEndSequence(dt)) return;

    if (m_fnIntroCameraPlayAfterJob) {
        CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
        const CameraModifierBase_cl* modifier = camera ? camera->GetModifier(kIntroCameraModifier) : nullptr;
        // The intro camera holds its last frame: the modifier stays enabled
        // once the file has played, so "no longer playing" ends it as well.
        const auto* animation = dynamic_cast<const MaxCameraAnimationModifier*>(modifier);
        if (modifier && (!modifier->IsEnabled() || (animation && !animation->IsPlaying()))) {
            std::function<void()> job = std::move(m_fnIntroCameraPlayAfterJob);
            m_fnIntroCameraPlayAfterJob = nullptr;
            job();
        }
    }
    if (m_fReenterDeadline > 0.0f && PlaySceneEngineTime() > m_fReenterDeadline) {
        FinishWorldReenter();
        CDebugLog::ShowLog(0, "Not packet recieve!!! (eSUB_CMD_CHARACTER_DB_LOAD_SYNC)");
    }
    // The pad's focus window and helper (a pad is in use while UseGamePad
    // holds 0).
    const bool padInUse = COptionManager::GetInstance().m_Control.useGamePad == 0;
    const InGamePanel_cl* panel = GetInGamePanel();
    const bool cursorMode = panel && panel->IsUIMode();
    if (panel && panel->IsPadNavigationOn()) CheckPadFocusWindow();
    UpdatePadHelper(padInUse, cursorMode);
    if (m_pBatchLayer) m_pBatchLayer->Update(dt);
    if (m_bShowLineUpLog) {
        const unsigned colour = VisMessage_cl::GetTextColor();
        VisMessage_cl::SetTextColor(kLineUpLogColour);
        VisMessage_cl::Print(kLineUpLogLayer, 10, 10, "receive_eSUB_CMD_ITEM_LINE_UP_LOG_WRTIE");
        VisMessage_cl::SetTextColor(colour);
    }
    UpdateDelayedSpawns(dt);
    // The party frames' changed members, twice a second.
    if (CParty::GetInstance().IsParty()) CParty::GetInstance().UpdateUI(dt);
}

// Runs one step of the maze-end sequence. False when the frame's maze-end
// work ended early (no portal yet, or the portal already taken).
bool PlayScene::_RunMazeEndSequence(float dt) {
    const unsigned all = kStateMazeReward | kStateExitPortal | kStateBossCleared;
    if ((m_uiFlags & all) != all && !(m_uiFlags & kStateWaitResult)) return true;
    CMyPlayer* player = GetMyPlayer();
    switch (m_nMazeEndState) {
        case kMazeEndBossCleared:
            m_fMazeEndTimer += dt;
            if (m_fMazeEndTimer >= kMazeEndDelay) {
                m_nMazeEndState = kMazeEndWinPose;
                m_fMazeEndTimer = 0.0f;
            }
            break;
        case kMazeEndWinPose:
            if (!(m_uiFlags & (kStateWaitResult | kStateWinPose)) && player && player->StartWinPose()) {
                m_uiFlags |= kStateWinPose;
                m_nMazeEndState = kMazeEndResult;
            }
            break;
        case kMazeEndResult:
            if (InGamePanel_cl* panel = GetInGamePanel(); panel && !(m_uiFlags & kStateWaitResult)) {
                QuillmarchUIBase_cl* result = panel->GetDialog(kDialogMazeResult);
                if (result && !result->IsVisible()) panel->Toggle(kDialogMazeResult, nullptr);
            }
            if ((m_uiFlags & kStateWinPose) && player && !player->IsCameraDirectingActive()) m_uiFlags &= ~kStateWinPose;
            break;
        case kMazeEndResultClosed: {
            // The exit portal opens: its effect, its map icon, the compass
            // pointing at it and the scene script's trigger. A player
            // already marked inside it waits until it leaves the box; one
            // standing in it is marked inside (it takes the portal by
            // walking in again).
            VPortalBox* portal = GetExitPortal();
            if (!portal) return false;
            portal->SetEffectType(0);
            if (player) {
                hkvVec3 at = player->GetPosition();
                at.z += kPortalTestRaise;
                if (portal->IsPointInside(at)) {
                    if (portal->GetState() & kPortalInsideState) return false;
                    portal->SetState(portal->GetState() | kPortalInsideState);
                }
            }
            if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->AddObjectMapIcon(portal);
            CGameNavigatorManager::GetInstance().SetTargetEventBox(portal->GetID());
            GameScriptManager::GetInstance().ExecuteEventBoxTrigger(0, 0, portal->GetID(), 1);
            PlaySceneServices::Get().Record("ActivateExitPortal");
            m_uiFlags = 0;
            PlaySceneServices::Get().SendAutoWordMessage(3);
            break;
        }
        default:
            break;
    }
    return true;
}

void PlayScene::UpdateDelayedSpawns(float dt) {
    if (g_bInMaze) return;
    for (auto it = m_DelayedSpawns.begin(); it != m_DelayedSpawns.end();) {
        it->delay -= dt;
        if (it->delay > 0.0f) {
            ++it;
            continue;
        }
        if (g_pObjectMng)
            g_pObjectMng->CreateMonster(it->position, CMover::m_sCreateMonsterID++, static_cast<std::uint32_t>(it->monsterId),
                                        nullptr, nullptr);
        it = m_DelayedSpawns.erase(it);
    }
}

int PlayScene::ReleaseRenderTargets() {
    RunPreviewHooks(true);
    return 0;
}

int PlayScene::RestoreRenderTargets() {
    RunPreviewHooks(false);
    return 0;
}

namespace {
// The key guide window the intro camera opens when it ends.
constexpr int kKeyGuideWindow = 69;
}  // namespace

void PlayScene::PlayIntroCamera(const char* szCameraName) {
    CMyPlayer* player = GetMyPlayer();
    if (!szCameraName || !player) return;
    std::string file;
    if (szCameraName[0] != '\0') {
        file = std::string("BG_Introduction/") + szCameraName;
    } else {
        if (!g_pWorldResourceHandler || g_pWorldResourceHandler->GetWorldType() != 0) return;
        const TB_DISTRICT* row = CTableManager::FindDistrict(g_pWorldResourceHandler->GetCurrentWorldId());
        if (!row || row->introCamera.empty()) return;
        VString narrow;
        UIManager::WideToVString(narrow, row->introCamera.c_str());
        file = std::string(narrow.AsChar()) + ".CAM";
    }
    CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(FALSE) => from 'PlayScene::PlayIntroCamera(const char* szCameraName)' ");
    player->SetUIInputLock(false);
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) {
        camera->ResetToFollowCamera(true);
        if (!camera->PlayCameraAnimation(file.c_str(), hkvVec3(0, 0, 0), 0.0f, 1.0f, 0.0f, nullptr, 1))
            CDebugLog::ShowLog(1, "PlayScene::PlayIntroCamera>> %s not played", file.c_str());
    }
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetVisible(false);
    CMover::m_bOutlineForcedRendering = true;
    m_fnIntroCameraPlayAfterJob = [this]() {
        CMyPlayer* me = GetMyPlayer();
        CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(TRUE) => from 'PlayScene::PlayIntroCamera(const char* szCameraName) setting m_fnIntroCameraPlayAfterJob = func' ");
        if (me) me->SetUIInputLock(true);
        if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) {
            camera->ResetToFollowCamera(false);
            if (me) camera->SetTarget(me, me->GetClassTypeId(), true);
        }
        if (InGamePanel_cl* panel = GetInGamePanel()) {
            panel->SetVisible(true);
            // The key guide shows once the intro has played.
            panel->Toggle(kKeyGuideWindow, nullptr);
        }
        CMover::m_bOutlineForcedRendering = false;
    };
}

void PlayScene::OnPadAxis(float newValue, float oldValue, int vertical) {
    const int positive = vertical ? 3 : 1;
    const int negative = vertical ? 2 : 0;
    if (newValue != 0.0f) OnInputKey(1, newValue > 0.0f ? positive : negative);
    if (oldValue != 0.0f && ((oldValue > 0.0f && newValue <= 0.0f) || (oldValue < 0.0f && newValue >= 0.0f)))
        OnInputKey(0, oldValue > 0.0f ? positive : negative);
}

int PlayScene::OnInputKey(int keyCallback, int action) {
    // The key of the action goes to the keyboard buffer as the engine's key
    // callback would hand it over (the engine's key is the code minus 127);
    // the buffer then runs the global key actions and the player's input.
    int code = kKeyUnbound;
    if (action == kActionScreenShot) {
        code = COptionManager::GetInstance().m_Game.screenShotKey;
    } else {
        code = COptionManager::GetInstance().m_Key.GetKey(action);
        if (code == kKeyUnbound) {
            OnActionKey(action, keyCallback == kKeyDownCallback);
            return 0;
        }
    }
    if (!g_pKeyboardBuffer) return 0;
    VCallback* sender = keyCallback == kKeyDownCallback ? &VInputCallbacks::OnKeyDown : &VInputCallbacks::OnKeyUp;
    VInputKeyDataObject data(sender, code - kKeyUnbound);
    g_pKeyboardBuffer->OnHandleCallback(&data);
    return 1;
}

void PlayScene::OnActionKey(int action, bool pressed) {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    if (action == kActionTurnAround) {
        // A press swings the view round to the player's other side.
        if (pressed && !g_bTurnAroundPressed && g_spMainCamera) g_spMainCamera->FlipFollowCamera();
        g_bTurnAroundPressed = pressed;
    } else if (action == kActionSetTarget) {
        if (pressed && !g_bSetTargetPressed) {
            if (player->IsLockOnMode())
                player->SelectLockOnTarget(false);
            else
                player->SetLockOnMode(true);
        }
        g_bSetTargetPressed = pressed;
    }
}

void PlayScene::ToScreenFocusPosition(float point[2], int offsetX, int offsetY) const {
    PlaySceneServices::ToScreenFocusPosition(point, offsetX, offsetY);
}

void PlaySceneServices::ToScreenFocusPosition(float point[2], int offsetX, int offsetY) {
    const float w = static_cast<float>(Vision::Video::GetXRes());
    const float h = static_cast<float>(Vision::Video::GetYRes());
    if (offsetX > 0 || offsetY > 0) {
        point[0] = static_cast<float>(offsetX) + point[0];
        point[1] = static_cast<float>(offsetY) + point[1];
        return;
    }
    const std::string& focus = PlaySceneServices::Get().padFocusWindow;
    auto is = [&](const char* name) { return strcasecmp(focus.c_str(), name) == 0; };
    if (is("MazeEnter") || is("MazeResult") || is("Skill")) {
        const float s = h / 1080.0f;
        point[0] = point[0] * s - (1920.0f * s - w) / 2.0f;
        point[1] = point[1] * s;
        return;
    }
    point[0] = point[0] * w / 1920.0f;
    point[1] = point[1] * h / 1080.0f;
    if (is("NpcTalk") && std::fabs(w / h - 1.7777778f) > 0.1f) point[1] += 10.0f;
}
