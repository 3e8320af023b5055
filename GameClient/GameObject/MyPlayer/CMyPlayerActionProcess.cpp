// The local player's hit frames (action sync or target search, never local
// damage), its user-data additions, the warp and camera shake of action
// events, the landing snap and the tutorial's action state.
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "GameObject/MyPlayer/SyncAngle.h"
#include "Camera/CameraEffectModifiers.h"
#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GamePlugin/ActionTrigger.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Script/GameScriptManager.h"
#include "Table/CTableManager.h"

namespace {

constexpr int kMultiTargetSkillType = 6;
constexpr int kShakeModifier = 7;
constexpr float kWarpLift = 50.0f;
constexpr float kWarpGroundSearch = 200.0f;
// The follow camera eases to the warped player over this time (s).
constexpr float kWarpCameraEase = 0.3f;
constexpr int kFollowCameraModifier = 1;
constexpr float kLandSearch = 7000.0f;
constexpr int kMotionClassLying = 2;

using MyPlayerLocal::Socket;

// The last value the tutorial script heard (-1: none yet), for the process.
int g_nLastTutorialActionState = -1;

// The point's height becomes the ground's when ground is found.
bool FindGroundBelow(hkvVec3& point, float range) { return CMoverEx::FindGround(point, range); }

}  // namespace

// Split out as a static so the choice between a target search and a bare turn sync rests on the
// mover's filter alone.
bool MyPlayerCombat::TriggerResolvesTargets(const CMyPlayer& me, const AttackJudgmentTrigger& trigger) {
    // The judgment filter of the mover decides whether the frame searches.
    return me.IsAttackJudgmentValid(&trigger);
}

void MyPlayerCombat::ActionProcess(int attackEventId) { ProcessActionFrame(attackEventId); }

// Returns 1 once the event has a trigger, whichever branch ran and whether or not anything was
// sent or hit; 0 means the frame was skipped.
int MyPlayerCombat::ProcessActionFrame(int attackEventId) {
    const int skillId = GetCurSkillTableIdx();
    if (skillId == 0) return 0;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skillId));
    // A multi-target skill works on the lock-on list, so with an empty list the frame ends here,
    // before even the turn sync.
    if (GetSkillType(row) == kMultiTargetSkillType && GetLockOnTargets().empty()) return 0;
    if (IsStatus(ST_NO_HP)) return 0;
    AttackJudgmentTrigger* trigger = GetAttackEvent(attackEventId);
    if (!trigger) return 0;
    if (!TriggerResolvesTargets(Self(), *trigger)) {
        SendActionSyncIfTurned();
    } else {
        std::uint8_t count = 0;
        CMySkillList::GetInstance().ResolveSkillTarget(this, trigger, row, count);
    }
    return 1;
}

// Sends only when the facing differs from both the last action sync and the last reported movement
// yaw. The comparison uses the SyncAngle form, so a turn too small to change that value sends
// nothing. The yaw is stored before the send, so a send that returns false is not repeated until
// the facing changes again.
bool MyPlayerCombat::SendActionSyncIfTurned() {
    const auto yaw = SyncAngle(GetYaw());
    if (yaw == m_sActionSyncYaw || yaw == m_sSyncYaw) return false;
    m_sActionSyncYaw = yaw;
    const hkvVec3 camera = g_spMainCamera ? g_spMainCamera->GetOrientation() : hkvVec3();
    return Socket().SendMyPlayerActionSync(*this, GetPosition(), camera);
}

// The base runs first, so the motion tested below is the one it leaves behind. Kind 14 walks on
// only with a move key held, on the ground and outside motions 3 to 5.
void MyPlayerCombat::OnUserDataEvent(int kind, int a, int b, float duration) {
    CMoverEx::OnUserDataEvent(kind, a, b, duration);
    if (kind == 14) {
        const int motion = GetCurMotion();
        if (IsFlying() || (motion >= 3 && motion <= 5) || !IsMoveKeyHeld()) return;
        UpdateMoveDirType(nullptr);
        SetMotion(CalcMoveDirType(), true, 1);
        SetStoredMoveSpeed(CalcMoveSpeed());
    } else if (kind == 20) {
        // The evade key counts only with its option on; the pair that OnActionEnd buffered counts
        // regardless.
        const bool evadeKey = COptionManager::GetInstance().m_Control.evadeFromMoveKey && m_nEvadeKey > 0;
        if (evadeKey || m_nBufferedKeys[0] > 0 || m_nBufferedKeys[1] > 0) m_byBufferedFlags[0] = 1;
    }
}

// The angle is in degrees, relative to the facing. With yaw 0, angle 90 and distance 300 the
// direction is (1, 0, 0), so the target lies 300 along +x. A negative distance goes the opposite
// way, hence the absolute value as search range.
bool MyPlayerCombat::WarpByEvent(float angle, float distance) {
    // Written as a negated "less than" because a NaN fails every comparison and is thus rejected
    // too.
    if (!(std::fabs(angle) < 1e9f) || !(std::fabs(distance) < 1e9f)) return false;
    const float radians = (GetYaw() + angle) * (3.14159265f / 180.0f);
    // (0, -1, 0) turned by the yaw.
    const hkvVec3 direction(std::sin(radians), -std::cos(radians), 0.0f);
    hkvVec3 target = GetPosition() + direction * distance;
    // The result is ignored on purpose: without ground here the point keeps the player's height,
    // and the search after the clamp decides.
    FindGroundBelow(target, std::fabs(distance));
    target.z += kWarpLift;
    // The warp stops before walls and closed gates.
    ClampBlinkDestination(target);
    // Searched again because the clamp may have moved the point. Up to here only the local target
    // has changed, so a failure leaves the player where he was.
    if (!FindGroundBelow(target, kWarpGroundSearch)) return false;
    SetVerticalValue(0.0f);
    SetPosition_ForLua(target);
    Socket().SendActionPoint(target);
    if (g_spMainCamera)
        if (auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(kFollowCameraModifier)))
            follow->StartPositionBlend(kWarpCameraEase);
    return true;
}

// A zero third value means no shake; otherwise it is not used. The modifier's fields are filled
// before StartShake.
bool MyPlayerCombat::ShakeCameraByEvent(float duration, float first, float second, float third, int fifth) {
    if (!COptionManager::GetInstance().m_Game.cameraShake || !g_spMainCamera || third == 0.0f) return false;
    auto* shake = dynamic_cast<CameraShake*>(g_spMainCamera->GetModifier(kShakeModifier));
    if (!shake) return false;
    shake->m_fFlipInterval = first;
    shake->m_fAmplitude = second;
    shake->m_iAxisMode = fifth;
    shake->StartShake(duration);
    return true;
}

// Does nothing in a maze. Called by SetMotion on standing; the position is written only when
// ground was found.
bool MyPlayerCombat::SnapToLand() {
    if (g_bInMaze) return false;
    hkvVec3 position = GetPosition();
    if (!FindGroundBelow(position, kLandSearch)) return false;
    SetPosition_ForLua(position);
    return true;
}

// Calls the script only on a change: from -1, the values 0, 0, 1, 1, 0 give three calls, with 0, 1
// and 0.
void MyPlayerCombat::NotifyTutorialActionState() {
    const int value = IsHitDown() && GetMotionClass() == kMotionClassLying ? 1 : 0;
    if (value == g_nLastTutorialActionState) return;
    g_nLastTutorialActionState = value;
    GameScriptManager::CallScriptFunction(ScriptFunction::OnTutorialActionState, value);
}

void MyPlayerCombat::ResetTutorialActionStateForTest() { g_nLastTutorialActionState = -1; }
