// Death and spawn presentation of a mover: the final death, the script's
// staging of it, the spawn motion, the targeting markers and the airborne
// push after a hit.
#include <cmath>

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GameObject/Monster/VDestructionComponent.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Script/GameScriptManager.h"

// Carries out the final death once: it detaches the mover from the world around it, plays the
// motion, marks it dead, runs the directing and sets the fade. The result is 0 for a mover already
// dead and for reaction states 1, 4 and 5; otherwise AfterDeathHook supplies it.
int MoverExBase::RealDie(int motion) {
    if (IsStatus(ST_DEAD)) return 0;
    // The dead leave rides, summons, the map and the skill's target queue.
    DetachRide();
    FadeOutSummons(true);
    if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->RemoveObjectMapIcon(GetID());
    if (m_byHitReactionState == 5) RemoveTargetingMarkers();
    if (CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr)
        static_cast<CMoverEx*>(me)->RemoveFromTargetQueue(GetID());
    SetStanceState(1);
    SetCollisionEnable(false);
    m_bHeightJumpCollisionOff = false;
    SetMoveDirType(0);
    SetLifeState(1);
    auto* particles =
        static_cast<VCharacterParticleComponent*>(GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    if (particles && IsPlayerClass()) particles->NotifyEntityDied();
    // A copy, so the branches below work from one value whatever the calls in between do to the
    // member.
    const int state = m_byHitReactionState;
    // States 1 to 3 keep the motion they are in, -1 asks for no change, and a motion already
    // playing is not started again.
    if (state != 1 && state != 2 && state != 3 && motion != -1 && motion != GetCurMotion()) SetMotion(motion, true, 1);
    if (particles) particles->ClearAlwaysContainerData(0);
    CDebugLog::ShowLog(1, "RealDie>>> ID : %d / Anim : %d", static_cast<int>(GetID()), motion);
    // Set before DieDirecting, so its hook and script find the mover dead.
    SetStatus(ST_DEAD);
    DieDirecting();
    // Read after the motion change and the directing, so the fade is timed by the sequence playing
    // at that point.
    const float length = GetAnimEntity().GetSequenceLength();
    if (state == 4) {
        SetDieFade(length, 0.0f);
        return 0;
    }
    if (state == 1 || state == 5) return 0;
    if (const auto* destruction =
            static_cast<const VDestructionComponent*>(GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)))) {
        SetDieFade(destruction->GetDuration() + 0.1f, 0.0f);
    } else if (GetDieDelay() <= 0.0f) {
        // A die delay above 0 leaves the fade unset here.
        SetDieFade(length + 1.0f, 0.0f);
    }
    return AfterDeathHook();
}

void MoverExBase::DieDirecting() {
    if (m_bDieDirectingDone) return;
    // Set before the hook and the script run, so a call that leads back here does not start them
    // twice.
    m_bDieDirectingDone = true;
    BeforeDirectingHook();
    if (!HasDeathDirecting() && !m_bDirectingFlag) return;
    if (CallDieDirectingScript())
        CDebugLog::ShowLog(1, "RealDie>>> DieDirecting ID : %d, lua execute OnRealDie()", static_cast<int>(GetID()));
}

bool MoverExBase::CallDieDirectingScript() {
    return GameScriptManager::CallScriptFunction(ScriptFunction::OnRealDie, static_cast<VTypedObject*>(this));
}

void MoverExBase::StartSpawnMotion() {
    const VAnimationEntity_cl& anim = GetAnimEntity();
    if (anim.HasSequence(GetMotionAnimKey(MOTION_SPAWN))) {
        SetMotion(MOTION_SPAWN, true, 1);
        return;
    }
    // With neither a spawn nor a stand sequence the mover is flagged, and the stand motion is
    // still requested below.
    if (!anim.HasSequence(GetMotionAnimKey(MOTION_STAND))) m_bNoSpawn = true;
    SetMotion(MOTION_STAND, true, 1);
}

void MoverExBase::RemoveTargetingMarkers() {
    if (m_bTargetingMarker) CallHudRemoveTargeting("RemoveTargeting", 0, 0);
    if (m_bAutoTargetingMarker) {
        // The HUD takes the marker's screen point; off screen it is told
        // nothing.
        hkvVec3 point;
        if (!GetBoneWorldSpaceTransformation2("Fx_Middle", point)) {
            point = GetPosition();
            point.z += GetHavokCapsuleHeight() * 0.5f;
        }
        float x = 0.0f, y = 0.0f;
        if (ProjectToScreen(point, x, y))
            CallHudRemoveTargeting("RemoveMonsterAutoTargeting", static_cast<int>(x), static_cast<int>(y));
    }
    // Cleared even when the point was off screen, so a second call sends nothing.
    m_bTargetingMarker = m_bAutoTargetingMarker = false;
}

// CallHudRemoveTargeting lives with the markers (CMoverExStats.cpp).

void MoverExBase::UpdatePushMotion() {
    // A mover held or holding another is moved by the hold, not the push.
    if (m_nHoldState != MoverExParts::HOLD_FREE) return;
    if (m_fPushTotal <= 0.0f || m_fPushSpeed <= 0.0f) return;
    // A mover walking outside the battle stance turns the push with its own facing; otherwise the
    // yaw stored for the push holds.
    if (GetMoveDirType() != 0 && !IsBattleStance()) m_fPushYaw = GetYaw();
    const float rad = m_fPushYaw * 0.017453292f;
    // Yaw 0 points along -y and yaw 90 along +x; the factor above turns degrees into radians.
    const hkvVec3 dir(std::sin(rad), -std::cos(rad), 0.0f);
    float step = FrameTime() * m_fPushSpeed * m_fPushFactor;
    if (m_fPushDone < m_fPushTotal) {
        // Slows the push towards its end: of a total of 100, the step is doubled at 0, unchanged
        // at 50 and halved at 75.
        step = (m_fPushTotal - m_fPushDone) / m_fPushTotal * 2.0f * step;
        // The last step is cut to what remains, so the push never passes its total. The speed of 0
        // then makes later calls return at the check above.
        if (m_fPushDone + step >= m_fPushTotal) {
            step = m_fPushTotal - m_fPushDone;
            m_fPushDone = m_fPushTotal;
            m_fPushSpeed = 0.0f;
        } else {
            m_fPushDone += step;
        }
    } else {
        return;
    }
    IncMotionDeltaWorldSpace(dir * step);
}
