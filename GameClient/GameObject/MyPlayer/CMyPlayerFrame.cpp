// The local player's per-frame upkeep: the pre-think before the engine's
// think pass and the think in it. Steps of later work are hooks.
#include <cmath>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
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

void CMyPlayer::PreThinkFunction() {
    // 1. Nothing at all while the loading scene is active.
    if (!g_bWorldActive) return;
    // 2.
    const float dt = FrameTime();
    IMyPlayerWorld& world = MyPlayerWorld();
    // 3. The sound listener follows the player.
    if (m_spSoundListener) m_spSoundListener->SetPosition(GetPosition());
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
    // 9. Marker positions follow their targets. 10. The cultivation window:
    // a later feature.
    FollowTargetMarkers();
    // 11. Fall recovery: a player that left the ground without a jump falls.
    RecoverFromFall();
    // 12, 13. Skill list and room notices: later features.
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
    // 4. Countdowns.
    const float dt = FrameTime();
    CountDown(m_fCombatTime, dt);
    CountDown(m_fCriticalBlurTime, dt);
    CountDown(m_fControlTutorialTime, dt);
    UpdateCollisionRestore(dt);
    if (CountDown(m_fPendingInputClearTime, dt) && g_pKeyboardBuffer) g_pKeyboardBuffer->ClearPendingActionInput();
    // 5. Buffered skill keys: a later feature. 6. The fashion display.
    if (m_bFashionPointDirty) RefreshFashionPointDisplay();
    // 7.
    const bool cutSceneLock = world.IsCutSceneUserLock();
    // 8. A movement key ends what the player uses. 9. Skill motions
    // blocked by movers: later.
    CheckLeaveByMovement();
    // 10.
    if (world.GetMapId() != 1102) CMover::m_vMyPlayerPos = GetPosition();
    // 11.
    CPlayer::ThinkFunction();
    // 12.
    if (!m_bVictoryPoseActive) m_vVictoryPosePos = GetPosition();
    if (m_fInteractionCheckTime == 0.0f) m_fVictoryPoseYaw = GetYaw();
    // 13. The landing marker of charged skills: later.
    // 14.
    // The chain navigation closes when its time-out passes.
    if (CountDown(m_fSkillNaviKeyTime, dt)) CMySkillList::GetInstance().RefreshSkillNaviUI();
    // 15. Queued skills: later.
    // The skill list's frame: queued trap and summon events, pending hits,
    // card timers and the quick-slot display.
    CMySkillList::GetInstance().Update(dt);
    // The lock-on window of a multi-target skill.
    UpdateLockOnTargets(dt);
    // The camera lock-on of mazes and the see-through objects near the player.
    UpdateLockOn();
    UpdateAlphaObjects();
    UpdateSkillAids(dt);
    // The random walk and the pull of buff effects.
    UpdateControlStates(dt);
    // 16. Movement reports.
    if (CMover::CheckMoveTick(1) == 0 && IsActionKind3To5(GetCurMotion())) {
        SetMotion(GetNextMotion(), true, 1);
        StopMoving();
    }
    if (!cutSceneLock) CheckSendMovePacket(false);
    // 17.
    CheckPreAttackKey();
    // 18. A target that is gone, dying or dead is dropped.
    if (world.IsWorldEntered() && GetTargetID() != kNoObject) {
        CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(GetTargetID()) : nullptr;
        if (!target || target->IsStatus(ST_NO_HP) || target->IsStatus(ST_DEAD)) SetTargetID(kNoObject);
    }
    // 19, 20.
    CountDown(m_fCameraEventDelay, dt);
    // 21. Collision push-out away from an overlapped monster or NPC.
    RunCollisionPushOut(dt);
    // 22, 23. Screen focusing, interaction and vehicles: later.
    // 24. The keep time ran out: the keep gauge ends.
    if (CountDown(m_fSkillKeepTime, dt)) {
        m_bSkillKeepStarted = false;
        SetSkillKeepGauge(0, 0.0f);
    }
    // 25. A door animation is a later feature: it ends at once.
    if (m_byUsingDoor >= 0) m_byUsingDoor = -1;
    // 26. The latency probe belongs to the socket.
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
    // 30. Mesh attachments: later.
}
