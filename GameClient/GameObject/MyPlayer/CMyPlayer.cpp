#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/SyncAngle.h"

#include <algorithm>
#include <chrono>

#include "Manager/CBattleArenaManager.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/GameDirector.h"
#include "Combat/CMySkillList.h"
#include "Engine/Vision.h"
#include "Engine/VisMeshBuffer.h"
#include "Physics/vHavokCharacterController.h"
#include "Engine/VisObject3D.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "Manager/CQuestMgr.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/Window.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CMyPlayer, CPlayer, &GetEngineModule(), "CMyPlayer Class")

CMyPlayer* GetMyPlayer() { return g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr; }

void SetMyPlayer(CMyPlayer* player) {
    if (g_pObjectMng) g_pObjectMng->SetMyPlayer(player);
}

namespace {

std::uint64_t g_nTestTick = 0;
// The maze kind whose players show all their effects.
constexpr int kAllEffectsMazeKind = 10;
// The own player's yaw placement mode, the stealth kind that leaves it half
// seen, the equipment display modes of the town and the field, and the map
// type whose worlds load every animation file.
constexpr int kPlacementYawMode = 2;
constexpr int kHalfSeenStealthKind = 4;
constexpr int kEquipDisplayTown = 1;
constexpr int kEquipDisplayField = 2;
constexpr int kAllAnimationsMapType = 12;
// The skill quick-slot page that maze kind shows.
constexpr int kAllEffectsMazeSkillPage = 5;
// The tutorial maze's map type; the quest episode whose completion gives
// the quick-slot bar its hot keys there, and the other one for characters
// whose record carries the mark in its second 16-bit field.
constexpr int kTutorialMapType = 1;
constexpr std::uint32_t kTutorialEpisode = 570005;
constexpr std::uint32_t kTutorialEpisodeMarked = 100013;
constexpr int kTutorialEpisodeField = STCharBaseInfo::kHairColour;
constexpr std::uint16_t kTutorialEpisodeMark = 101;

}  // namespace

namespace {

// The local player as the follow camera sees it.
class CameraLocalPlayer final : public ICameraLocalPlayer {
public:
    CMyPlayer* player = nullptr;
    hkvVec3 GetPosition() const override { return player->GetPosition(); }
    float GetTargetYaw() const override { return player->GetTargetYaw(); }
    // The head top is stepped first so that a pose's head-height offset
    // follows the bone this frame.
    float GetExtraCameraHeight() const override {
        hkvVec3 top;
        player->GetHeadTopPosition(top);
        return player->GetExtraCameraHeight();
    }
    // The furniture object in use (-1 none).
    std::int64_t GetUsedObjectId() const override { return player->GetFurnitureObjectID(); }
    float GetUsedObjectCameraHeight() const override { return player->GetUsedObjectCameraHeight(); }
    void SetCameraAlpha(float alpha) override { player->ApplyCameraAlpha(alpha); }
    void TurnToYaw(float yaw) override {
        player->SetTargetYaw(yaw);
        player->SetTurnToTarget(true);
    }
};

CameraLocalPlayer g_cameraLocalPlayer;

void AttachCameraLocalPlayer(CMyPlayer* player) {
    if (!player) return;
    g_cameraLocalPlayer.player = player;
    g_pCameraLocalPlayer = &g_cameraLocalPlayer;
}

void DetachCameraLocalPlayer(CMyPlayer* player) {
    if (!player || g_cameraLocalPlayer.player != player) return;
    g_cameraLocalPlayer.player = nullptr;
    if (g_pCameraLocalPlayer == &g_cameraLocalPlayer) g_pCameraLocalPlayer = nullptr;
}

}  // namespace

// ===== Construction and destruction ==========================================

CMyPlayer::CMyPlayer() {
    CMover::m_matRotLeft.setRotationMatrixZ(90.0f);
    CMover::m_matRotRight.setRotationMatrixZ(-90.0f);
    int speed = 10;
    SystemParametersInfoA(SPI_GETMOUSESPEED, 0, &speed, 0);
    m_nSavedMouseSpeed = speed;
    SetStatus(ST_RUN);
    // This client drives the local player: it reports its own actions (the
    // hit frames' target requests among them) to the server.
    SetLocalControl(true);
    m_fDirectYaw = GetYaw();
    Vision::Callbacks().OnBeforeSceneLoaded.RegisterCallback(this);
    Vision::Callbacks().OnAfterSceneLoaded.RegisterCallback(this);
}

CMyPlayer::CMyPlayer(ScriptMade) : m_bScriptMade(true) {
    CMover::m_matRotLeft.setRotationMatrixZ(90.0f);
    CMover::m_matRotRight.setRotationMatrixZ(-90.0f);
    SetStatus(ST_RUN);
    SetLocalControl(true);
    m_fDirectYaw = GetYaw();
}

CMyPlayer::~CMyPlayer() {
    // The control-loss flag of a running pull or walk goes with the player;
    // a freeze is only dropped (nothing is played on a player going away).
    ClearStatus(ST_PAUSED);
    ResetControlStates();
    DetachCameraLocalPlayer(this);
    if (m_bScriptMade) return;
    Vision::Callbacks().OnBeforeSceneLoaded.DeregisterCallback(this);
    Vision::Callbacks().OnAfterSceneLoaded.DeregisterCallback(this);
}

void CMyPlayer::InitFunction() {
    CPlayer::InitFunction();
    AttachCameraLocalPlayer(this);
    m_fDirectYaw = GetYaw();
    m_vecRoomObjects.clear();
    if (!m_spSoundListener) m_spSoundListener = new VisObject3D_cl();
}

void CMyPlayer::DeInitFunction() {
    DetachCameraLocalPlayer(this);
    RemoveAimMarker();
    RemoveSkillRangeMarker();
    CPlayer::DeInitFunction();
    m_dwPlacedSkillObject[0] = m_dwPlacedSkillObject[1] = kNoObject;
    std::fill(std::begin(m_nBufferedKeys), std::end(m_nBufferedKeys), 0);
    std::fill(std::begin(m_byBufferedFlags), std::end(m_byBufferedFlags), 0);
    std::fill(std::begin(m_nBufferedKeyCodes), std::end(m_nBufferedKeyCodes), 0);
    std::fill(std::begin(m_nFashion), std::end(m_nFashion), -1);
    std::fill(std::begin(m_nEnhancement), std::end(m_nEnhancement), -1);
    m_byFashionBonus = 0;
    m_bFashionPointDirty = false;
    m_bWinMotionBound = false;
    m_mapWinMotionByClass.clear();
}

void CMyPlayer::SetFashionPoint(int first, int second, int third, std::uint8_t bonus) {
    if (m_nFashion[0] == first && m_nFashion[1] == second && m_nFashion[2] == third && m_byFashionBonus == bonus)
        return;
    m_nFashion[0] = first;
    m_nFashion[1] = second;
    m_nFashion[2] = third;
    m_byFashionBonus = bonus;
    m_bFashionPointDirty = true;
}

void CMyPlayer::Destroy() {
    m_vecLockOnVisited.clear();
    m_vecZombieList.clear();
    m_vecOutOfViewPlayers.clear();
    CMoverEx::Destroy();
    RemoveAimMarker();
    RemoveSkillRangeMarker();
    m_dwPlacedSkillObject[0] = m_dwPlacedSkillObject[1] = kNoObject;
    std::fill(std::begin(m_nBufferedKeys), std::end(m_nBufferedKeys), 0);
    std::fill(std::begin(m_nFashion), std::end(m_nFashion), -1);
    std::fill(std::begin(m_nEnhancement), std::end(m_nEnhancement), -1);
    m_byFashionBonus = 0;
    m_bFashionPointDirty = false;
    m_nMyRoomId = 0;
    m_vecRoomObjects.clear();
    m_vecRoomItemUsers.clear();
    m_vecDoorStates.clear();
    m_fCombatTime = 0.0f;
    m_spSoundListener = nullptr;
}

// ===== Scene changes ========================================================

void CMyPlayer::SceneChanged() {
    m_vecAlphaObjects.clear();
    CPlayer::SceneChanged();
    // The other players' effects are all shown in maze kind 10.
    IMyPlayerWorld& world = MyPlayerWorld();
    const int mazeKind = world.GetMazeKind();
    COptionManager::GetInstance().SetOtherPlayerEffectOverride(mazeKind == kAllEffectsMazeKind);
    // The lock-on forgets the player; its chain lightnings go.
    if (g_pObjectMng) {
        OnMoverGone(GetID());
        g_pObjectMng->RemoveChainLightningsOfOwner(this);
    }
    CMySkillList& skills = CMySkillList::GetInstance();
    if (mazeKind == kAllEffectsMazeKind) skills.ChangeSkillQuickSlotPage(kAllEffectsMazeSkillPage, false);
    // The head-up markers of every interaction target go, the bar shows the
    // page again and a personal room lets go of its previews.
    if (world.HasInGamePanel()) {
        if (auto* hud = FindInGameDialog<HeadUpDisplay_cl>()) {
            hud->RemoveAllDropTarget();
            hud->RemoveAllCultivationTarget();
            world.ResetFlowerpotMarkers();
        }
        MyPlayerWindows().RefreshQuickSlots();
        world.ReleaseRoomPreviewObjects();
    }
    if (m_fSkillNaviKeyTime > 0.0f) {
        m_fSkillNaviKeyTime = 0.0f;
        skills.RefreshSkillNaviUI();
    }
    m_dwTargetNpcID = 0;
    m_dwPlacedSkillObject[0] = m_dwPlacedSkillObject[1] = kNoObject;
    m_bTutorialLock = false;
    m_bEventBoxState = false;
    // No kept motion survives the scene.
    m_nLoopMotionBaseMotion = -1;
    m_nLoopMotionBaseSet = 0;
    ResetActionState();
    SetCameraZoom(0.0f, 0.0f);
    RefreshHudForMap();
    world.ResetCameraView();
    // A zoom still running when the world changed could not be given back
    // above; the camera's reset has ended it, so it is held no longer (the
    // new world's first skill zoom would be refused).
    m_bZoomActive = false;
    ReequipStashedRecords();
    _ClearTargetsBut(1);
}

void CMyPlayer::OnBeforeSceneChange() {
    CPlayer::OnBeforeSceneChange();
    m_MoveSync.moved = false;
    m_MoveSync.lastSentKeyFlags = 0;
    m_fMoveSyncTime = 0.0f;
    m_sSyncYaw = SyncAngle(GetYaw());
    m_sSyncPitch = SyncAngle(GetTargetPitch());
    _ClearTargetsBut(1);
    m_nCaptureFrame = -1;
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* talk = panel->GetDialogAs<NPCTalkDialog_cl>(NPCTalkDialog_cl::kWindowIndex)) talk->ClearNPCImageArr();
    m_bFurnitureInUse = false;
    m_bGestureActive = false;
    m_bOnPublicTransport = false;
    // The keys an action's end remembered (the second buffered pair) are
    // forgotten with their valid flag.
    m_nBufferedKeys[0] = m_nBufferedKeys[1] = 0;
    m_byBufferedFlags[1] = 0;
}

void CMyPlayer::PrepareWarp() {
    if (GetCurSkillRow() != 0) CancelSkill();
    CPlayer::PrepareWarp();
    SetSteppingAway(false);
    ClearPendingMoveRecord();
}

void CMyPlayer::ActivateInWorld() {
    m_fLastEscapeRequestTime = 0.0f;
    IMyPlayerWindows& windows = MyPlayerWindows();
    std::int64_t money = 0;
    if (windows.GetInventoryMoney(money)) SetGold(money);
    // The entry place the world loader kept: the controller first, then the
    // object; the entry yaw as a placement (mode 2).
    GameWorldManager& worlds = GameWorldManager::GetInstance();
    const hkvVec3 entry = worlds.GetLastSettingPosition();
    if (vHavokCharacterController* controller = GetPhysicsControl()) controller->SetPosition(entry);
    SetPosition(entry);
    ApplyYaw(worlds.GetLastSettingYaw(), kPlacementYawMode);
    SendMoverMsg(0, 1.0f);
    if (VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext()) context->ReComputeVisibility();
    CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(TRUE) => from 'PlayScene::ActivateScene()' ");
    SetUIInputLock(true);
    RemoveInputLock(eInputLock_ServerMove);
    m_bMoveSent = true;
    ResetControlStates();
    // A kind-4 stealth keeps the own player half seen.
    if (IsStatus(ST_STEALTH) && GetStealthKind() == kHalfSeenStealthKind)
        StartAlphaFade(1.0f, 0.5f, 0.1f, kHalfSeenStealthKind);
    else
        SetVisiblePlayer(true);
    if (!m_bMoveSent) m_bWaitPlacement = true;
    // No transport wait and no ride survive the world change.
    SetTransportRequested(false);
    SetOnPublicTransport(IsRidingTransport());
    DetachRide();
    // The equipment display of the place: the field in a maze outside
    // towns, else the town; a map of type 12 loads every animation file.
    const int mapType = MyPlayerWorld().GetMapType();
    const int displayMode = g_bInMaze && mapType != 6 ? kEquipDisplayField : kEquipDisplayTown;
    CMover::m_bLoadAllAnimXML = mapType == kAllAnimationsMapType;
    ApplyEquipDisplayMode(displayMode, true);
    g_nEquipDisplayMode = displayMode;
    SetMotion(MOTION_STAND, true, 1);
    RefreshWeaponVisibility();
    if (m_nRoomExitReason != 0) {
        MyPlayerWorld().ShowMessageBox(m_nRoomExitReason, {});
        m_nRoomExitReason = 0;
    }
    // The worn items follow the bones again; the buffs show their effects.
    if (CEquipItem* equip = GetEquip()) equip->NotifyBoneChanged();
    ReapplyBuffEffects();
    // The animations of the gesture slots and the decks' first skills are
    // loaded now, so their first use does not wait for them.
    InAdvanceUpdateAnimSequence();
    // The charges of the equipped cards count from their rows.
    CMySkillList::GetInstance().RebuildCardTimers();
}

void CMyPlayer::RefreshHudForMap() {
    IMyPlayerWorld& world = MyPlayerWorld();
    IMyPlayerWindows& windows = MyPlayerWindows();
    using WindowState = IMyPlayerWindows::WindowState;
    // 1-3. The windows of the tutorial maze: the chat closed and the bar's
    // hot keys only once the tutorial episode is done; elsewhere the chat
    // open, the hot keys and the quick menu's toggle on. While the loading
    // panel covers the in-game panel (the scene change of a world load) the
    // play scene's start opens its windows itself.
    if (world.HasInGamePanel() && world.IsInGamePanelShown()) {
        if (world.GetMapType() == kTutorialMapType && g_bInMaze) {
            if (windows.GetChatWindowState() == WindowState::kOpen) windows.ToggleChatWindow();
            if (windows.HasQuickSlotAndQuickMenu()) {
                const std::uint32_t episode = GetCharInfo().base.parts[kTutorialEpisodeField] == kTutorialEpisodeMark
                                                  ? kTutorialEpisodeMarked
                                                  : kTutorialEpisode;
                const CQuestMgr& quests = CQuestMgr::GetInstance();
                windows.SetQuickSlotHotKeys(quests.IsCompleteEpisode(episode) == 1 ||
                                            quests.FindCompleteEpisode(episode) != nullptr);
            }
        } else {
            if (windows.GetChatWindowState() == WindowState::kClosed) windows.ToggleChatWindow();
            windows.SetQuickSlotHotKeys(true);
            windows.SetQuickMenuToggle(true);
        }
    }
    // 4. The control tutorial waits for the first hit in the beginner maps.
    m_fControlTutorialTime = 0.0f;
    static constexpr int kBeginnerMaps[] = {21211, 21221, 21231, 21241};
    const int mapId = world.GetMapId();
    if (GetLevel() <= 10 && world.GetMapType() == 0 &&
        std::find(std::begin(kBeginnerMaps), std::end(kBeginnerMaps), mapId) != std::end(kBeginnerMaps))
        m_fControlTutorialTime = -1.0f;
}

void CMyPlayer::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    if (data->m_pSender == &Vision::Callbacks().OnBeforeSceneLoaded) s_bWorldLoading = true;
    if (data->m_pSender == &Vision::Callbacks().OnAfterSceneLoaded) s_bWorldLoading = false;
}

void CMyPlayer::MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) {
    if (s_bWorldLoading) return;
    if (id == IMyPlayerWorld::kDeathTimerMessage) {
        GameDirector::RaiseMyPlayerRevive(this);
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 1);
        CBattleArenaManager::GetInstance().SetBattleStage(0);
        return;
    }
    CPlayer::MessageFunction(id, paramA, paramB);
}

// ===== Input locks ==========================================================

bool MyPlayerBase::_RecomputeInputEnabled() {
    m_bEnableInputProcess = (m_nInputLock & (eInputLock_Modal | eInputLock_UI | eInputLock_CutScene |
                                             eInputLock_ServerMove)) == 0;
    return m_bEnableInputProcess;
}

bool MyPlayerBase::AddInputLock(std::uint32_t bits) {
    m_nInputLock |= bits;
    return _RecomputeInputEnabled();
}

bool MyPlayerBase::RemoveInputLock(std::uint32_t bits) {
    // Bit 2 belongs to its owners (SetUIInputLock); a plain removal takes it
    // away only when nobody holds it.
    if ((bits & eInputLock_UI) && !m_UIInputLockOwners.empty()) bits &= ~eInputLock_UI;
    m_nInputLock &= ~bits;
    return _RecomputeInputEnabled();
}

bool MyPlayerBase::SetUIInputLock(bool enable, const void* owner) {
    auto it = std::find(m_UIInputLockOwners.begin(), m_UIInputLockOwners.end(), owner);
    if (!enable) {
        if (it == m_UIInputLockOwners.end()) m_UIInputLockOwners.push_back(owner);
    } else if (it != m_UIInputLockOwners.end()) {
        m_UIInputLockOwners.erase(it);
    }
    if (m_UIInputLockOwners.empty())
        m_nInputLock &= ~static_cast<std::uint32_t>(eInputLock_UI);
    else
        m_nInputLock |= eInputLock_UI;
    return _RecomputeInputEnabled();
}

std::uint64_t MyPlayerBase::TickCount() {
    if (g_nTestTick != 0) return g_nTestTick;
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void MyPlayerBase::SetTickCountForTest(std::uint64_t tick) { g_nTestTick = tick; }

bool MyPlayerBase::GetEnableSkillAndAkashicInputProcess() {
    if (m_nSkillInputBlockedUntil == 0) return true;
    if (m_nSkillInputBlockedUntil < TickCount()) {
        m_nSkillInputBlockedUntil = 0;
        return true;
    }
    return false;
}

// ===== Maze exit, tutorial filter, skill navigation ===========================

void MyPlayerBase::ProcessMazeExitRequest() {
    if (m_bMazeExitPromptShown) return;
    SetUIInputLock(false, &m_bMazeExitPromptShown);
    IMyPlayerWorld& world = MyPlayerWorld();
    world.ShowScreenFocusing(1, 1.0f);
    world.AddScreenFocusing(GetID(), 1.0f, 0xFFFFFFFFu);
    m_bMazeExitPromptShown = true;
    // The answer finds the player again by id: the box may outlive it.
    const std::uint32_t id = GetID();
    world.ShowMessageBox(20035, [id] {
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 1);
        CBattleArenaManager::GetInstance().SetBattleStage(0);
        CMyPlayer* me = GetMyPlayer();
        if (me && me->GetID() == id) {
            me->m_bMazeExitPromptShown = false;
            me->SetUIInputLock(true, &me->m_bMazeExitPromptShown);
        }
        MyPlayerWorld().ShowScreenFocusing(2, 1.0f);
    });
}

bool MyPlayerBase::IsTutorialActionAllowed(std::uint8_t skillType) const {
    if (!g_bInMaze || g_nCurrentMazeKind != 1) return true;
    return std::find(m_vecTutorialActionList.begin(), m_vecTutorialActionList.end(), skillType) !=
           m_vecTutorialActionList.end();
}

bool CMyPlayer::WarpToPortal(int portalId) {
    return CPacketParser::GetInstance().GetSocket().SendWorldWarp(static_cast<std::uint32_t>(g_nCurrentWorldID),
                                                                 static_cast<std::uint32_t>(portalId), 0);
}

void CMyPlayer::AddAlphaObject(VisBaseEntity_cl* entity) {
    if (!entity) return;
    for (const auto& held : m_vecAlphaObjects)
        if (held.GetPtr() == entity) return;
    m_vecAlphaObjects.emplace_back(entity);
}

void CMyPlayer::RemoveAlphaObject(VisBaseEntity_cl* entity) {
    const auto it = std::find_if(m_vecAlphaObjects.begin(), m_vecAlphaObjects.end(),
                                 [entity](const auto& held) { return held.GetPtr() == entity; });
    if (it != m_vecAlphaObjects.end()) m_vecAlphaObjects.erase(it);
}

std::vector<VisBaseEntity_cl*> CMyPlayer::GetAlphaObjects() const {
    std::vector<VisBaseEntity_cl*> live;
    for (const auto& held : m_vecAlphaObjects)
        if (held && !held->IsRemoved()) live.push_back(held.GetPtr());
    return live;
}

bool MyPlayerCombat::LearnSkill(std::uint32_t skillId) {
    return CPacketParser::GetInstance().GetSocket().SendSkillLearn(skillId);
}

bool MyPlayerCombat::IsLearn(std::uint32_t skillId) const {
    const CMySkillList& list = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = list.GetSkillSet(list.GetCurrentSkillSet());
    if (!set) return false;
    for (const SkillSlotRecord& slot : set->divide)
        if (slot.level > 0 && slot.skillId == skillId) return true;
    return false;
}

int CMyPlayer::ApplySkillNaviKey(int key) const {
    if (m_fSkillNaviKeyTime <= 0.0f) return key;
    const CKeyOption& keys = COptionManager::GetInstance().m_Key;
    if (!keys.IsKey(CKeyOption::NaviSkill, key)) return key;
    return keys.GetSkillSlotKey(m_nSkillPageIndex);
}

// ===== Hooks ================================================================

void MyPlayerBase::Record(const char* name, int a, int b, int c) {
    if (m_ActionJournal.size() >= kActionJournalSize) m_ActionJournal.pop_front();
    m_ActionJournal.push_back(ActionCall{name, a, b, c});
}
