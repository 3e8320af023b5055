// The local player's per-frame upkeep: the pre-think before the engine's
// think pass and the think in it, each in its fixed order. Steps whose
// windows or managers are not built yet say so where they stand.
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Combat/CMySkillList.h"
#include "Combat/InterActionManager.h"
#include "Combat/MeshAttachmentManager.h"
#include "Engine/hkvMat3.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CMyRoomMgr.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CFeralogueMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "System/CKeyboardBuffer.h"

namespace {

// Counts a countdown down by dt while it is above 0; true on the frame it
// reaches 0. An armed countdown (-1) is left alone.
bool CountDown(float& countdown, float dt) {
    if (countdown <= 0.0f) return false;
    countdown -= dt;
    if (countdown > 0.0f) return false;
    countdown = 0.0f;
    return true;
}

// Whether the zone under the point has loaded (no zones: yes).
bool IsZoneLoadedAt(const hkvVec3& point) {
    const ILocationZoneSource* zones = VLocationSnapshotManager_cl::GetInstance().GetZoneSource();
    if (!zones) return true;
    for (int i = 0; i < zones->GetZoneCount(); ++i) {
        const LocationZone* zone = zones->GetZone(i);
        if (zone && zone->Contains(point)) return zone->loaded;
    }
    return false;
}

}  // namespace

namespace {
// The general message alarm of ripe pots in the own room.
constexpr int kRipePollenAlarm = 12;
// How far the player may walk from the flowerpot of the open cultivation
// window.
constexpr float kCultivationReach = 200.0f;
// The map on whose world the player's position is not copied for others.
constexpr int kNoPositionCopyMap = 1102;
// The interval of the movement reports while the player follows a driven
// form.
constexpr float kFormFollowReportSeconds = 0.5f;
// The player's position follows the form it drives; the report clock.
float g_fFormFollowReportTime = kFormFollowReportSeconds;
}  // namespace

void CMyPlayer::PreThinkFunction() {
    // 1. Nothing at all while the loading scene is active.
    if (!g_bWorldActive) return;
    // 2.
    const float dt = FrameTime();
    IMyPlayerWorld& world = MyPlayerWorld();
    // 3. The sound listener follows the player and turns with the camera
    // (a quarter turn on from the camera's heading, about the vertical).
    if (m_spSoundListener) {
        m_spSoundListener->SetPosition(GetPosition());
        if (const CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) {
            const float heading = camera->GetOrientation().x + 90.0f;
            hkvMat3 rotation;
            rotation.setRotationMatrixZ(heading);
            m_spSoundListener->SetRotationMatrix(rotation);
            m_spSoundListener->SetOrientation(heading, 0.0f, 0.0f);
        }
    }
    // 4. The sequence capture: one picture per step of the paused animation.
    StepSequenceCapture();
    // 5. Movement keys.
    if (!world.IsCutSceneUserLock() && world.GetCameraMode() != 3 && !m_bOnPublicTransport && !IsLoopMotion() &&
        m_byUsingDoor == -1)
        MoveKeyCheck();
    // 6, 7. Position hold while a victory pose runs; otherwise the fall clock.
    const hkvVec3 position = GetPosition();
    if (position.x != m_vVictoryPosePos.x || position.y != m_vVictoryPosePos.y) {
        if (m_bVictoryPoseActive) {
            SetPosition_ForLua(m_vVictoryPosePos);
            SetYaw(m_fVictoryPoseYaw);
        } else {
            // The fall clock: 0 while the controller stands; when it leaves
            // the ground a landing is owed.
            if (IsControllerStanding()) {
                m_fFallStartTime = 0.0f;
                m_bLandingPending = m_bInTheAir = false;
            } else if (m_fFallStartTime == 0.0f) {
                m_fFallStartTime = Now();
                m_bLandingPending = true;
            }
            m_bRepickDropTarget = true;
        }
    }
    // The engine moves a walking player after this pass and before the
    // think that keeps the copy above, so the copy always equals the
    // position here: a walk is seen against the position the last pass saw.
    if (!m_bVictoryPoseActive && (position.x != m_vLastPassPos.x || position.y != m_vLastPassPos.y))
        m_bRepickDropTarget = true;
    m_vLastPassPos = GetPosition();
    if (m_bVictoryPoseActive && GetYaw() != m_fVictoryPoseYaw) SetYaw(m_fVictoryPoseYaw);
    // 8. Interaction window: a moved player picks its targets again, a
    // turned one only looks at what it faces.
    m_fInteractionCheckTime += dt;
    if (m_fInteractionCheckTime >= 0.1f && !m_bVictoryPoseActive) {
        if (m_bRepickDropTarget)
            UpdateTargetMarkers(false);
        else if (GetYaw() != m_fVictoryPoseYaw)
            RecheckFacingTarget();
        m_fInteractionCheckTime = 0.0f;
        m_bRepickDropTarget = false;
    }
    // 9. Marker positions follow their targets.
    FollowTargetMarkers();
    // 10. Walking away from the flowerpot the cultivation window shows
    // closes the window.
    if (IMyPlayerInteraction& room = MyPlayerInteraction(); room.HasRoomLayer())
        if (const int pot = room.GetOpenCultivationPot(); pot > 0) {
            const hkvVec3 potPosition = room.GetFlowerpotPosition(pot - 1);
            const hkvVec3 me = GetPosition();
            const float dx = potPosition.x - me.x, dy = potPosition.y - me.y;
            if (dx * dx + dy * dy > kCultivationReach * kCultivationReach) room.CloseCultivation();
        }
    // 11. Fall recovery: a player that left the ground without a jump falls.
    RecoverFromFall();
    // 12. The quick-slot bar shows the flight set while the player flies.
    CMySkillList::GetInstance().SetFlightQuickSlots(IsFlying());
    // 13. The own room's ripe pots: a changed count raises message alarm 12.
    // (The room's placed objects are applied by the room's own answers.)
    {
        CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
        const int ripe = rooms.CountRipeMyPollen();
        if (static_cast<std::uint32_t>(ripe) != rooms.GetRipeCountAnnounced()) {
            CGeneralMessageAlarmManager::GetInstance().AddAlarm(kRipePollenAlarm, ripe);
            rooms.SetRipeCountAnnounced(static_cast<std::uint32_t>(ripe));
        }
    }
    // 14.
    CPlayer::PreThinkFunction();
}

void CMyPlayer::ThinkFunction() {
    IMyPlayerWorld& world = MyPlayerWorld();
    // 1.
    if (world.GetArenaMatchingState() == 2 || !g_bWorldActive) return;
    // 2.
    m_bActionUsedThisFrame = false;
    // 3. Placement: movement reports start once the zone under the player
    // has loaded.
    if (m_bWaitPlacement && !m_bMoveSent && IsZoneLoadedAt(GetPosition())) {
        m_bMoveSent = true;
        m_bWaitPlacement = false;
    }
    // 4. Countdowns; the critical-hit blur ends with its time.
    const float dt = FrameTime();
    CountDown(m_fCombatTime, dt);
    if (CountDown(m_fCriticalBlurTime, dt)) VGamePlugInSceneManager::GetInstance().ShowCriticalShotedBlur(0, 0);
    if (CountDown(m_fControlTutorialTime, dt)) MyPlayerWindows().HideControlTutorial();
    UpdateCollisionRestore(dt);
    if (CountDown(m_fPendingInputClearTime, dt) && g_pKeyboardBuffer) g_pKeyboardBuffer->ClearPendingActionInput();
    // 5. Dash steps of movement keys buffered during another action.
    ProcessBufferedSkillKeys();
    // 6. The fashion display.
    if (m_bFashionPointDirty) RefreshFashionPointDisplay();
    // 7.
    const bool cutSceneLock = world.IsCutSceneUserLock();
    // 8. A movement key ends what the player uses.
    CheckLeaveByMovement();
    // 9. A skill whose motion carries the player into an enemy's body stops
    // carrying it there.
    if ((IsStatus(ST_ACTION) || IsStatus(ST_TURN_LOCK)) && IsCollisionEnable() && IsTouchingEnemy() &&
        (GetAnimEntity().GetAnimConfigFlags() & VAnimationEntity_cl::ANIM_CONFIG_MOTION_DELTA)) {
        SetMotionDeltaEnabled(false);
        CPacketParser::GetInstance().GetSocket().SendMoveIgnoreMotionDelta(*this);
    }
    // 10.
    if (world.GetMapId() != kNoPositionCopyMap) CMover::m_vMyPlayerPos = GetPosition();
    // 11.
    CPlayer::ThinkFunction();
    // 12.
    if (!m_bVictoryPoseActive) m_vVictoryPosePos = GetPosition();
    if (m_fInteractionCheckTime == 0.0f) m_fVictoryPoseYaw = GetYaw();
    // 13. The landing marker of a charged type-5 skill.
    UpdateSkillRangeMarker();
    // 14. The chain navigation closes when its time-out passes, then the
    // skill list's frame (queued trap and summon events, pending hits, card
    // timers, the quick-slot display, which then shows the group's key
    // again).
    if (CountDown(m_fSkillNaviKeyTime, dt)) CMySkillList::GetInstance().RefreshSkillNaviUI();
    CMySkillList::GetInstance().Update(dt);
    // 15. A skill queued to follow the one that ended starts now.
    if (m_nQueuedFollowUp > 0) {
        const int skill = m_nQueuedFollowUp;
        ClearQueuedFollowUp();
        UseSkill(skill, false, -1, true);
    }
    // 16. Movement reports.
    if (CMover::CheckMoveTick(1) == 0 && IsActionKind3To5(GetCurMotion())) {
        SetMotion(GetNextMotion(), true, 1);
        StopMoving();
    }
    if (!cutSceneLock) {
        CheckSendMovePacket(false);
        UpdateAlphaObjects();
    }
    // The random walk and the pull of buff effects.
    UpdateControlStates(dt);
    // 17. The lock-on window of a multi-target skill (and the camera lock-on
    // of mazes), the pre-attack key, the buffered combo, the charged normal
    // attack and the held skill.
    UpdateLockOnTargets(dt);
    UpdateLockOn();
    CheckPreAttackKey();
    ProcessBufferedCombo();
    UpdateChargeAttack();
    UpdateHeldSkill(dt);
    // 18. A target that is gone, dying or dead is dropped.
    if (world.IsWorldEntered() && GetTargetID() != kNoObject) {
        CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(GetTargetID()) : nullptr;
        if (!target || target->IsStatus(ST_NO_HP) || target->IsStatus(ST_DEAD)) SetTargetID(kNoObject);
    }
    // 19.
    UpdateAimMarker();
    // 20. A camera event's time ran out: the view distance comes back.
    if (CountDown(m_fCameraEventDelay, dt)) {
        if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->RestoreViewDistance(m_nCameraEventArg);
    }
    // 21. Collision push-out away from an overlapped monster or NPC.
    RunCollisionPushOut(dt);
    // 22. The feralogue's screen focusing and the interaction step of the
    // maze's interactive objects.
    CFeralogueMgr::GetInstance().UpdateScreenFocusing();
    InterActionManager::GetInstance().UpdateInteractions();
    // 23. The player stays where the form it drives goes; the server hears
    // of it every half second.
    if (CMonster* form = GetMonsterForm(); form && form->IsLocalControl()) {
        const hkvVec3 at = form->GetPosition();
        if (at != GetPosition()) {
            SetPosition_ForLua(at);
            if (CountDown(g_fFormFollowReportTime, dt)) {
                RequestMoveSync();
                g_fFormFollowReportTime = kFormFollowReportSeconds;
            }
        }
    }
    // 24. The keep time ran out: the keep gauge ends.
    if (CountDown(m_fSkillKeepTime, dt)) {
        m_bSkillKeepStarted = false;
        SetSkillKeepGauge(0, 0.0f);
    }
    // 25. The door in use is let go once its animation has played.
    if (m_byUsingDoor >= 0)
        if (IMyPlayerInteraction& room = MyPlayerInteraction(); room.HasRoomLayer() && room.GetDoorAnimLength(m_byUsingDoor) <= 0.0f)
            m_byUsingDoor = -1;
    // 26. The latency probe: the socket sends at most one a second.
    CPacketParser::GetInstance().GetSocket().SendPingReport();
    // 27. Zombies are destroyed as monster and as player.
    if (g_pObjectMng && !m_vecZombieList.empty()) {
        const std::vector<std::uint32_t> zombies = std::move(m_vecZombieList);
        m_vecZombieList.clear();
        for (std::uint32_t id : zombies) {
            g_pObjectMng->DestroyMonster(id);
            g_pObjectMng->DestroyPlayer(id);
        }
    }
    // 28. The server and memory blocks of the debug hot keys.
    DrawServerAndMemoryInfo();
    // 29. The death countdown of a dying player.
    if (IsStatus(ST_NO_HP) && m_fDeathCountdown > 0.0f) {
        m_fDeathCountdown -= dt;
        if (m_fDeathCountdown < 0.0f) RealDie(12);
    }
    // 30. The attached meshes follow their owners: in the play scene once a
    // frame from here (the movers' own frames place them in other scenes).
    if (SceneManager::GetInstance().IsCurrentScene("PlayScene")) MeshAttachmentManager::GetInstance().UpdateAttachments();
}
