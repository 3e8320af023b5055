// Action events only the controlled character acts on (camera, attack
// junctions, input permissions, warps, movement continuation) and the
// bookkeeping of a motion change.
//
// Payload of the player's events: the event's duration (float, seconds),
// then the trigger's values in file order. Reads are bounded: a short
// payload ends the event with a log line and changes nothing.
#include <cmath>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/SyncAngle.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/EventDirectionManager.h"
#include "Scene/WorldFlags.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// The camera mode a skill's camera animation plays in.
constexpr int kSkillCameraAnimationMode = 40;
// How long the jump's location snapshot stays valid (ms).
constexpr std::uint32_t kJumpSnapshotValidityMs = 10000;
// The pitch blend of a landing.
constexpr float kLandingPitchBlend = 0.6f;
// The keep gauge kind that shows without storing its value.
constexpr int kKeepGaugeShowOnly = 28;

bool IsTakeOffMotion(int motion) {
    return motion == CMoverEx::MOTION_JUMP_START || motion == CMoverEx::MOTION_JUMP_LOOP ||
           motion == CMoverEx::MOTION_DASH_JUMP_START || motion == CMoverEx::MOTION_DASH_JUMP_LOOP;
}

using MyPlayerLocal::Keys;

bool ShortPayload(const tagACTION_BUFFER& entry) {
    if (!entry.ReadFailed()) return false;
    CDebugLog::ShowLog(0, "CMyPlayer::ActionBufferProcess>> short payload of kind %d", entry.byKind);
    return true;
}

}  // namespace

// One handler per event kind; true when the base handling follows.
struct CMyPlayerActionEvents {
    using Handler = bool (*)(CMyPlayer&, tagACTION_BUFFER&);
    struct Rule {
        int kind;
        Handler handler;
    };

    // 2 camera shake, 15 screen blur, 43 camera animation: nothing during a
    // cut-scene; the camera directing itself is the camera's.
    static bool CameraEffect(CMyPlayer& p, tagACTION_BUFFER& e) {
        if (MyPlayerWorld().IsCutSceneUserLock()) return false;
        p.Record("CameraEvent", e.byKind);
        if (e.byKind == 2) {
            // Duration, then the shake trigger's four floats and its integer.
            const float duration = e.ReadFloat();
            const float first = e.ReadFloat(), second = e.ReadFloat(), third = e.ReadFloat();
            e.ReadFloat();
            const int fifth = e.ReadInt();
            if (ShortPayload(e)) return false;
            p.ShakeCameraByEvent(duration, first, second, third, fifth);
        }
        if (e.byKind == 43) return CameraAnimation(p, e);
        // The screen blur (radial, or the player's motion blur) is the base
        // handling's.
        return e.byKind == 15;
    }
    // 43: the skill's camera animation at the player: a directed one through
    // the event direction, else on the main camera, both only with the
    // option on. A name shorter than two characters stops the animation
    // camera. The base handling follows either way.
    static bool CameraAnimation(CMyPlayer& p, tagACTION_BUFFER& e) {
        e.ReadFloat();
        const std::string name = e.ReadString();
        if (name.size() < 2) {
            if (g_spMainCamera)
                if (auto* animation = dynamic_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3)))
                    animation->Stop();
            return true;
        }
        const std::uint8_t directing = e.ReadByte();
        const int loop = e.ReadInt();
        if (ShortPayload(e)) return true;
        if (!COptionManager::GetInstance().m_Game.skillDirectionCamera) return true;
        const int mazeKind = MyPlayerWorld().GetMazeKind();
        const float speed = g_bInMaze && mazeKind != 6 ? p.GetAnimSpeed() : 1.0f;
        if (directing != 0) {
            EventDirectionManager::GetInstance().StartDirection(name.c_str(), p.GetPosition(), p.GetYaw(), speed, 0,
                                                                loop);
        } else if (g_spMainCamera) {
            if (g_spMainCamera->PlayCameraAnimation(name.c_str(), p.GetPosition(), p.GetYaw(), speed, 0.0f, nullptr,
                                                    kSkillCameraAnimationMode))
                p.m_bSkillCameraAnimation = true;
            else
                CDebugLog::ShowLog(1, "CMyPlayer::ActionBufferProcess>> camera animation %s not played", name.c_str());
        }
        return true;
    }
    // 14: keep moving while a movement key is held, else hold the stance.
    static bool KeepMoving(CMyPlayer& p, tagACTION_BUFFER&) {
        const int motion = p.GetCurMotion();
        if (!p.IsStatus(CMoverEx::ST_ACTION) || p.IsFlying() || (motion >= 3 && motion <= 5)) return false;
        // Without a held key the stance stays as it is.
        if (!p.IsMoveKeyHeld()) {
            p.m_bStanceLock = 1;
            return false;
        }
        p.UpdateMoveDirType(nullptr);
        // A driven form walks on itself, at its own speed.
        if (CMonster* form = p.GetMonsterForm()) {
            form->SetMotion(form->CalcMoveDirType(), true, 1);
            form->SetStoredMoveSpeed(form->CalcMoveSpeed());
            return false;
        }
        p.SetMotion(p.CalcMoveDirType(), true, 1);
        p.SetStoredMoveSpeed(p.CalcMoveSpeed());
        return false;
    }
    // 16: warp; only mode 5 moves.
    static bool Warp(CMyPlayer& p, tagACTION_BUFFER& e) {
        e.ReadFloat();
        const float angle = e.ReadFloat();
        const float distance = e.ReadFloat();
        const int mode = e.ReadInt();
        if (ShortPayload(e) || mode != 5) return false;
        // Values from the action file: a non-finite or huge one moves nothing.
        if (!(std::fabs(angle) < 1e9f) || !(std::fabs(distance) < 1e9f)) return false;
        p.Record("WarpEvent", static_cast<int>(angle), static_cast<int>(distance));
        p.WarpByEvent(angle, distance);
        return false;
    }
    // 30: camera turn: the follow and riding cameras zoom by the first two
    // values over the duration; the think counts the delay down.
    static bool CameraTurn(CMyPlayer& p, tagACTION_BUFFER& e) {
        const float duration = e.ReadFloat();
        const float first = e.ReadFloat();
        const float second = e.ReadFloat();
        const int third = e.ReadInt();
        if (ShortPayload(e)) return false;
        if (g_spMainCamera) g_spMainCamera->StartZoom(-first, second, duration);
        p.SetCameraEventDelay(duration, third);
        return false;
    }
    // 31: the cross-hair shows its second image, then the base handling.
    static bool CrossHair(CMyPlayer&, tagACTION_BUFFER&) {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetCrossMouseImage(2);
        return true;
    }
    // 37: attack junction.
    static bool Junction(CMyPlayer& p, tagACTION_BUFFER& e) {
        const float duration = e.ReadFloat();
        const int mode = e.ReadInt();
        const int second = e.ReadInt();
        const int third = e.ReadInt();
        const int fourth = e.ReadInt();
        const int fifth = e.ReadInt();
        const int sixth = e.ReadInt();
        const float t1 = e.ReadFloat(), t2 = e.ReadFloat();
        const int l1 = e.ReadInt(), l2 = e.ReadInt();
        (void)fourth;
        if (ShortPayload(e)) return false;
        p.m_nJunctionMode = mode;
        switch (mode) {
            case 0: p.m_nComboBranch = third; break;
            case 1:
            case 5: p.ArmChargeAttack(mode, CMyPlayer::ChargeDefinition{t1, t2, l1, l2}, duration); break;
            case 2:
            case 4: p.m_nPendingBranch = third; break;
            case 3:
                if (p.m_nAttackReleaseCount >= fifth && sixth > 0) p.m_nComboBranch = sixth;
                else if (p.m_nAttackReleaseCount >= second && third > 0) p.m_nComboBranch = third;
                break;
            default: break;
        }
        return false;
    }
    // 38: input permissions of the running action, and the press they let
    // through at once.
    static bool InputFlags(CMyPlayer& p, tagACTION_BUFFER& e) {
        e.ReadFloat();
        const int flags = e.ReadInt();
        const int requiredLevel = e.ReadInt();
        if (ShortPayload(e)) return false;
        // A permission of a higher level of the running skill.
        if (requiredLevel > 0) {
            const TB_SKILL* running = CTableManager::FindSkill(static_cast<std::uint32_t>(p.GetCurSkillRow()));
            if (!running || static_cast<int>(running->level) < requiredLevel) return false;
        }
        if (p.IsOnPublicTransport()) return false;
        p.m_nInputFlags = flags;
        CKeyboardBuffer* keys = g_pKeyboardBuffer;
        if ((flags & 1) && keys) keys->ClearPendingSkillInput();
        if (!p.m_bEnableInputProcess) return false;
        const bool mayAct = p.m_bEnableAttackInputProcess && p.m_byPadFlags[2] == 0;
        const int pending = keys ? keys->GetPendingSkillInput().key : 0;
        if ((flags & 4) && mayAct) {
            if (const int held = p.GetHeldAttackKey()) {
                p.ActionAttack(held, 1, 1);
            } else if (pending && Keys().IsAttackKey(pending)) {
                p.ActionAttack(pending, 1, 1);
                keys->ClearPendingSkillInput();
            }
            return false;
        }
        if ((flags & 8) && mayAct) {
            if (const int held = p.GetHeldSkillKey()) {
                p.ActionSkill(Keys().GetSkillSlotOfKey(held));
            } else if (pending && Keys().GetSkillSlotOfKey(pending) >= 0) {
                p.ActionSkill(Keys().GetSkillSlotOfKey(pending));
                keys->ClearPendingSkillInput();
            }
            return false;
        }
        if ((flags & 0x20) && keys && keys->IsKeyHeld(Keys().GetKey(CKeyOption::Jump))) {
            p.ActionJump();
            return false;
        }
        // A dash step of the keys held when the last action ended.
        if ((flags & 0x40) && (p.GetCurMotion() == CMoverEx::MOTION_DASH_JUMP_END || p.IsNoMotionSkill()) &&
            p.ProcessBufferedSkillKeyPair())
            return false;
        // Walking on out of the action.
        if ((flags & 2) && p.GetUpperBodyState() == 0 && !p.IsLoopMotion() && p.GetFurnitureObjectID() == -1 &&
            p.m_byUsingDoor == -1 && (p.IsMoveKeyHeld() || p.IsAutoRun())) {
            const int previous = p.GetCurMotion();
            p.MoveKeyCheck();
            const int direction = p.CalcMoveDirType();
            if (previous == CMoverEx::MOTION_EVADE && direction == CMoverEx::MOTION_RUN) return false;
            p.SetMotion(direction, true, 1);
            p.SetStoredMoveSpeed(p.CalcMoveSpeed());
            if (direction != previous)
                CPacketParser::GetInstance().GetSocket().SendMotionSync(p.GetID(), static_cast<std::uint16_t>(previous),
                                                                       0);
        }
        return false;
    }

    static constexpr Rule kRules[] = {
        {2, CameraEffect}, {14, KeepMoving}, {15, CameraEffect}, {16, Warp},       {30, CameraTurn},
        {31, CrossHair},   {37, Junction},   {38, InputFlags},   {43, CameraEffect},
    };
};

bool MyPlayerCombat::ActionBufferProcess(tagACTION_BUFFER& entry) {
    for (const CMyPlayerActionEvents::Rule& rule : CMyPlayerActionEvents::kRules) {
        if (rule.kind != entry.byKind) continue;
        entry.wCursor = 0;
        if (!rule.handler(Self(), entry)) return true;
        entry.wCursor = 0;
        break;
    }
    return CPlayer::ActionBufferProcess(entry);
}

int MyPlayerCombat::SetMotion(int motion, bool keep, int unused) {
    // A sequence capture holds the motion it pictures.
    if (m_nCaptureFrame >= 0) return 0;
    const int previous = GetCurMotion();
    // A victory motion of the pose plays to its end: only the death motions
    // 12 to 14 cut it short.
    if (m_bVictoryPoseActive && motion != previous && IsWinMotion(previous) && (motion < 12 || motion > 14))
        return 0;
    // Standing inside another body when the motion changes: collision off
    // for a moment so that the player is not stuck in it.
    if (motion >= 0 && (motion != previous || motion == MOTION_STAND)) ResolveGroundOverlap();
    // Standing up from a landing facing as last reported: the server still
    // gets a movement update for the stop.
    if (motion == MOTION_STAND && (previous == MOTION_JUMP_END || previous == MOTION_DASH_JUMP_END) &&
        SyncAngle(GetYaw()) == m_sSyncYaw && SyncAngle(GetTargetPitch()) == m_sSyncPitch)
        RequestMoveSync();
    const int result = CPlayer::SetMotion(motion, keep, unused);
    if (motion < 0 || (motion == previous && motion != MOTION_STAND)) return result;
    // A new motion (or standing again): the running action's permissions and
    // the combo window end.
    m_nInputFlags = 0;
    m_fComboInputDeadline = 0.0f;
    // Standing on the ground since the world was entered: from then on a
    // take-off stamps the location snapshot.
    if (motion == MOTION_STAND && HasLocationFlag(FLAG_POSITIONED) && IsPhysicsControlStanding())
        m_bLandedSinceEntry = true;
    if (IsTakeOffMotion(motion) && m_bLandedSinceEntry) {
        SetWait(static_cast<std::uint32_t>(TickCount()), kJumpSnapshotValidityMs);
        CDebugLog::ShowLog(1, "SetLocationTime-MyJump : %u", static_cast<unsigned>(GetWaitStart()));
    }
    if (motion == MOTION_JUMP_END || motion == MOTION_DASH_JUMP_END) {
        // A moving jump lands walking on along the facing; otherwise a move
        // target already reached is let go.
        const hkvVec3 position = GetPosition();
        if (IsMovingJump()) {
            const hkvVec3 to = position + GetFacingVector() * CalcMoveSpeed();
            SetMovePosition(to.x, to.y);
            m_MoveSync.moved = true;
        } else if (HasMoveTarget()) {
            const hkvVec2 offset(position.x - GetMoveTarget().x, position.y - GetMoveTarget().y);
            if (offset.dot(GetMoveVector()) <= 0.0f) MoveingValueClear();
        }
        // A landing passes through bodies until the restore timer runs out.
        UpdatePitchBlendWeight(kLandingPitchBlend);
        SetCollisionEnable(false);
        SetCollisionRestoreTime(0.05f);
    }
    if (motion == MOTION_STAND) m_byComboStep = 0;
    // A held skill's first phase: its keep phase starts once; a shown keep
    // gauge goes.
    if (IsStatus(ST_ACTION) && GetSkillPhase() == 1 && m_fSkillKeepTime > 0.0f && !m_bSkillKeepStarted)
        OnSkillKeepStart();
    if (m_fSkillKeepGaugeValue > 0.0f) SetSkillKeepGauge(0, 0.0f);
    if (motion == MOTION_STAND) SnapToLand();
    NotifyTutorialActionState();
    return result;
}

// ===== Action ends and the keep gauge =======================================

void MyPlayerCombat::OnActionEnd(int motion) {
    SetCurSkillRow(0);
    m_bActionEnded = true;
    // The held keys of this moment are the second buffered pair, Up before
    // Down and Left before Right.
    if (motion == MOTION_DASH_JUMP_START || m_bRememberKeysAtActionEnd) {
        const CKeyOption& keys = Keys();
        auto held = [&keys](int action) {
            const int key = keys.GetKey(action);
            return g_pKeyboardBuffer && key != CKeyOption::kNoKey && g_pKeyboardBuffer->IsKeyHeld(key) ? key : 0;
        };
        int upDown = held(CKeyOption::Up);
        if (!upDown) upDown = held(CKeyOption::Down);
        int leftRight = held(CKeyOption::Left);
        if (!leftRight) leftRight = held(CKeyOption::Right);
        m_nBufferedKeys[0] = upDown;
        m_nBufferedKeys[1] = leftRight;
    }
    CPlayer::OnActionEnd(motion);
    m_bRememberKeysAtActionEnd = false;
    m_bNoMotionSkill = false;
}

int MyPlayerCombat::GetNextMotion() {
    const int next = CPlayer::GetNextMotion();
    if (next != MOTION_STAND || !IsMoveKeyHeld()) return next;
    UpdateMoveDirType(nullptr);
    const int upperBody = GetUpperBodyState();
    if (upperBody != 0 && upperBody != 3) return MOTION_LOWER_WALK;
    if (IsDashing() && GetMoveDirType() == 0) return MOTION_DASH_LOOP;
    return CalcMoveDirType();
}

void MyPlayerCombat::ClearMotion() {
    if (IsWinMotion(GetCurMotion())) return;
    CPlayer::ClearMotion();
}

int MyPlayerCombat::GetBufferedPairKey(int pair, int index) const {
    if (index < 0 || index > 1) return 0;
    if (pair == 0) return m_nBufferedKeyCodes[index];
    if (pair == 1) return m_nBufferedKeys[index];
    return 0;
}

void MyPlayerCombat::StartSkillKeepGauge(int kind, float value) {
    (void)kind;
    if (!std::isfinite(value)) return;
    m_fSkillKeepTime = value;
    m_bSkillKeepStarted = false;
}

void MyPlayerCombat::OnSkillKeepStart() {
    m_bSkillKeepStarted = true;
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetSkillKeepTime(m_fSkillKeepTime);
}

void MyPlayerCombat::SetSkillKeepGauge(int kind, float value) {
    if (!std::isfinite(value)) return;
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetSkillKeepTime(value);
    if (kind != kKeepGaugeShowOnly) m_fSkillKeepGaugeValue = value;
}
