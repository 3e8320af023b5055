/*
 * Places a third-person camera behind and beside a target entity and writes the resulting position
 * and look-at point to the owning camera. Update drives each step in order: refresh the maze
 * settings, read input, advance the running zoom, settle, yaw and swing animations, compute
 * position and look-at from the owner's orientation, then apply collision, blends and field of
 * view. The Start, Restore and Set methods mostly just store endpoints, timers and flags that a
 * later Update consumes. Distance is kept both as a current value and as an offset from the
 * default, and the maze id is shared through file-level variables.
 */
#include "Camera/CameraLookAtInputModifier.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <cmath>
#include <optional>

#include "Camera/CExtendCameraData.h"
#include "Camera/CameraPhysics.h"
#include "Camera/CLogicCamera_cl.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VKeepSurfaces.h"
#include "Engine/Vision.h"
#include "Engine/VLine.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisPath.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisionApp.h"
#include "Engine/hkvMat3.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VGateEntity.h"
#include "System/VisionAppAccess.h"
#include "Manager/CControlOption.h"
#include "Manager/CGameOption.h"
#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "Table/CTableManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Win32/Window.h"

namespace {
constexpr float kSettleSeconds = 0.5f;
constexpr float kSwingSeconds = 0.2f;
// The maze the world holds (-1: none, or not told yet).
int g_iCurrentMazeId = -1;
// Separates "never told" from "told there is no maze": both leave the id at -1, but only the
// second lets RefreshMaze clear the settings.
bool g_bMazeKnown = false;

// Reads the horizontal angle only, so all field of view values kept by the modifier are horizontal
// ones.
float CurrentFov() {
    float fovX = 0.0f, fovY = 0.0f;
    VisRenderContext_cl::GetMainRenderContext()->GetFOV(fovX, fovY);
    return fovX;
}

}  // namespace

void CameraLookAtInputModifier::SetCurrentMazeId(int mazeId) {
    g_iCurrentMazeId = mazeId;
    g_bMazeKnown = true;
}

void CameraLookAtInputModifier::RefreshMaze() {
    // Until the world says which maze it holds, the settings stay as set.
    if (!g_bMazeKnown) return;
    // The sign test must come before the cast, since -1 as an unsigned 32-bit number would be
    // looked up as 4294967295. Without a row every field below falls back to 0, which makes
    // ExtendActive false.
    const TB_MAZE_INFO* row =
        g_iCurrentMazeId >= 0 ? CTableManager::FindMazeInfo(static_cast<std::uint32_t>(g_iCurrentMazeId)) : nullptr;
    m_maze.hasRow = row != nullptr;
    // tb_Maze_Info: mazeGroup is also the camera key.
    m_maze.extendMode = row ? row->extendedCameraMode : 0;
    m_maze.cameraKey = row ? static_cast<std::uint16_t>(row->mazeGroup) : 0;
    m_maze.kind = row ? row->mazeKind : 0;
    // The option is read again on each refresh, so a change made by the player takes effect on the
    // next Update. A missing option group counts as switched off.
    const auto* game = static_cast<const CGameOption*>(COptionManager::GetInstance().GetOptionGroup(eOptionGroup_Game));
    m_maze.extendOption = game && game->mazeExtendCamera;
}

CameraLookAtInputModifier::CameraLookAtInputModifier(CLogicCamera_cl* owner)
    : CameraModifierBase_cl(owner), m_pSwingPath(std::make_unique<VisPath_cl>()) {
    LoadDefaults();
    SetTypeAndOrder(1);
}

CameraLookAtInputModifier::~CameraLookAtInputModifier() { ForgetCast(); }

void CameraLookAtInputModifier::Init() {
    m_fFinalDistance = m_fDesiredDistance = 0.0f;
    m_fBlendTarget = m_fBlendStart = m_fBlendTime = 0.0f;
    OnVideoChanged();
    // Sixteen triggers cover the numbers 0 to 15 that ResetInputState maps. The map has to exist
    // before that call, which returns at once without one.
    m_pInputMap = std::make_unique<VInputMap>(16, 4);
    ResetInputState();
}

// Once the map is gone, ProcessInput and ResetInputState do nothing until Init builds a new one.
void CameraLookAtInputModifier::DeInit() { m_pInputMap.reset(); }

// Has to run again when the resolution changes, because CaptureMouse centres the cursor on these
// halves and ProcessInput scales mouse movement by them. A width of 1920 gives 960.
void CameraLookAtInputModifier::OnVideoChanged() {
    m_fHalfWidth = 0.5f * static_cast<float>(Vision::Video::GetXRes());
    m_fHalfHeight = 0.5f * static_cast<float>(Vision::Video::GetYRes());
}

void CameraLookAtInputModifier::LoadDefaults() {
    // This assigns the whole flag word, so a running zoom, blend or field of view change and any
    // input lock end here, and only collision stays on.
    m_uiFlags = kCollision;
    m_fMinDistance = 260.0f;
    m_fDefaultDistance = m_fCurrentDistance = 350.0f;
    m_fMaxDistance = 400.0f;
    m_fHeight = 135.0f;
    m_fExtraHeight = m_fMaxExtraHeight = 0.0f;
    m_fSideOffset = 50.0f;
    m_fPitchMin = -75.0f;
    m_fPitchMax = 30.0f;
    m_bSettlePending = false;
}

// Drops the zoom and the pull-in, and brings the field of view to a known base. Distance, height
// and pitch limits are left alone.
void CameraLookAtInputModifier::ResetState() {
    m_uiFlags &= ~(kZooming | kPullInBlend);
    m_bPulledIn = false;
    m_vPullInPosition.setZero();
    ForgetCast();
    // A view a change moved off its base, or that is moving, goes back to
    // the base at once; else the base is what the renderer has now.
    if (m_bFovMoved || (m_uiFlags & kFovChange)) {
        VisRenderContext_cl::GetMainRenderContext()->SetFOV(m_fBaseFov, 0.0f);
        m_uiFlags &= ~kFovChange;
        m_fFovElapsed = 0.0f;
        m_fFovTo = m_fBaseFov;
        m_bFovMoved = false;
    }
    // This must follow the reset above: taken earlier, a view in the middle of a change would be
    // recorded as the base, and RestoreFov would return to the wrong angle.
    m_fBaseFov = m_fFovFrom = CurrentFov();
}

void CameraLookAtInputModifier::StartFovChange(float fov, float duration) {
    // Update divides by the duration, so zero or less becomes a hundredth of a second, which any
    // frame of 10 ms or longer completes in one step.
    m_fFovDuration = duration <= 0.0f ? 0.01f : duration;
    // Starting from what the renderer has now lets a new change take over from an unfinished one
    // without a jump.
    m_fFovFrom = CurrentFov();
    m_fFovTo = fov;
    m_fFovElapsed = 0.0f;
    m_uiFlags |= kFovChange;
    m_bFovMoved = true;
}

// Runs back to the base angle over the duration left by the last StartFovChange. Update clears
// m_bFovMoved when the base is reached.
void CameraLookAtInputModifier::RestoreFov() {
    m_fFovFrom = CurrentFov();
    m_fFovTo = m_fBaseFov;
    m_fFovElapsed = 0.0f;
    m_uiFlags |= kFovChange;
}

// Only records the two end angles. Update adds twice dt to the progress, so the turn takes half a
// second.
void CameraLookAtInputModifier::StartYawAlignment() {
    if (!g_pCameraLocalPlayer) return;
    m_fYawAlignStart = m_pOwner->GetOrientation().x;
    m_fYawAlignEnd = g_pCameraLocalPlayer->GetTargetYaw() - 180.0f;
    m_fYawAlignProgress = 0.0f;
    m_iYawAlignState = 1;
}

void CameraLookAtInputModifier::CaptureMouse() {
    // The cursor is moved only in cursor mode 1 and while the game's own window has the focus, so
    // it isn't pulled away from another window.
    if (g_iCursorMode != 1 || !GetFocus() || GetFocus() != Vision::Video::GetWindow()) return;
    VMousePC& mouse = VInputManagerPC::GetMouse();
    if (mouse.GetX() != m_fHalfWidth || mouse.GetY() != m_fHalfHeight) mouse.SetPosition(m_fHalfWidth, m_fHalfHeight);
}

void CameraLookAtInputModifier::SetTarget(VisBaseEntity_cl* target, int classNumber, bool applyClassSettings) {
    // The target is held through a handle, and Update tests it for null on each call before using
    // it.
    m_hTarget = VisEntityHandle(target);
    if (!applyClassSettings) return;
    // Table rows are keyed by the class number times 1000, so class 3 reads row 3000. Class 0 has
    // no row and takes the defaults.
    const TB_CHARACTER_INFO* row =
        classNumber != 0 ? CTableManager::FindCharacterInfo(static_cast<std::int64_t>(classNumber) * 1000) : nullptr;
    if (!row) {
        LoadDefaults();
        return;
    }
    // The class's camera columns of tb_Character_Info.
    m_fMinDistance = row->cameraMinDistance;
    m_fMaxDistance = row->cameraMaxDistance;
    m_fDefaultDistance = m_fCurrentDistance = row->cameraDefaultDistance;
    m_fZoomOffset = 0.0f;
    // The column holds the lower limit as a positive number: 75 in the table becomes -75 here.
    m_fPitchMin = -static_cast<float>(row->cameraPitchMin);
    m_fPitchMax = row->cameraPitchMax;
    m_fHeightAtMax = row->cameraHeightAtMax;
    m_fHeightAtMin = row->cameraHeightAtMin;
    m_fHeight = m_fHeightAtMax;
    // Comes after the distances and both heights are set, because the rule derives the height from
    // them.
    ApplyDistanceRule(Rule::kSetTarget);
    m_pOwner->SetAimOffset(static_cast<float>(row->cameraAimOffset));
    m_fSideOffset = row->cameraSideOffset;
    hkvVec3 angles = m_pOwner->GetOrientation();
    // The z angle is the one ProcessInput clamps between m_fPitchMin and m_fPitchMax.
    angles.z = -static_cast<float>(row->cameraYaw);
    m_pOwner->SetOrientation(angles);
}

void CameraLookAtInputModifier::SetCameraParams(float distance, float height, float side, float pitchMin,
                                                float pitchMax, float pitch) {
    // Giving all four distances one value pins the camera: ApplyZoomInput then has a range of zero
    // width, and ApplyDistanceRule returns early because the minimum isn't below the maximum.
    m_fDefaultDistance = m_fCurrentDistance = m_fMinDistance = m_fMaxDistance = distance;
    m_fZoomOffset = 0.0f;
    m_fHeight = m_fHeightAtMax = m_fHeightAtMin = height;
    m_fExtraHeight = m_fMaxExtraHeight = 0.0f;
    m_fSideOffset = side;
    m_fPitchMin = pitchMin;
    m_fPitchMax = pitchMax;
    hkvVec3 angles = m_pOwner->GetOrientation();
    angles.z = -pitch;
    m_pOwner->SetOrientation(angles);
}

void CameraLookAtInputModifier::SetYaw(float degrees) {
    hkvVec3 angles = m_pOwner->GetOrientation();
    angles.x = degrees;
    m_pOwner->SetOrientation(angles);
    // A step of zero seconds recomputes position and look-at for the new yaw within this call,
    // while the timers stay where they are.
    Update(0.0f);
}

// Both changes are relative to the present values. The end distance isn't held to the minimum and
// maximum, so a scripted zoom may go closer than the player can; Update only keeps it at or above
// kMinZoomDistance. A duration of zero finishes on the next Update.
void CameraLookAtInputModifier::StartZoom(float distanceChange, float heightChange, float duration) {
    m_fZoomStart = m_fCurrentDistance;
    m_fZoomEnd = m_fCurrentDistance + distanceChange;
    m_fHeightStart = m_fHeight;
    m_fHeightEnd = m_fHeight + heightChange;
    m_fZoomElapsed = 0.0f;
    m_fZoomDuration = duration;
    m_uiFlags |= kZooming;
}

// Kinds 0 and 1 go back to where the last zoom began, kind 2 restores the height alone, and kind 3
// goes to the distance the player chose. Other values change nothing.
void CameraLookAtInputModifier::RestoreZoom(int kind) {
    float endDistance = 0.0f, endHeight = 0.0f;
    switch (kind) {
        case 0:
        case 1:
            // The start values still describe the previous zoom here, so they have to be read
            // before they are overwritten below.
            endDistance = m_fZoomStart;
            endHeight = m_fHeightStart;
            break;
        case 2:
            // The height jumps at once. Making start and end equal also keeps a zoom that is still
            // running from moving it again, while its distance carries on.
            m_fHeight = m_fHeightEnd = m_fHeightStart;
            return;
        case 3: {
            // The default minus the offset is the distance last set by zoom input. The height is
            // then interpolated for it: with distances 260 to 400, an end distance of 350 gives t
            // = 0.643, and heights of 100 at the minimum and 135 at the maximum give 122.5.
            endDistance = m_fDefaultDistance - m_fZoomOffset;
            const float span = m_fMaxDistance - m_fMinDistance;
            const float t = span != 0.0f ? (endDistance - m_fMinDistance) / span : 0.0f;
            endHeight = (1.0f - t) * m_fHeightAtMin + t * m_fHeightAtMax;
            break;
        }
        default:
            return;
    }
    m_fZoomStart = m_fCurrentDistance;
    m_fHeightStart = m_fHeight;
    m_fZoomEnd = endDistance;
    m_fHeightEnd = endHeight;
    if (m_fZoomStart == m_fZoomEnd && m_fHeightStart == m_fHeightEnd) return;
    m_fZoomElapsed = 0.0f;
    m_uiFlags |= kZooming;
    // Kind 0 is close to immediate; kinds 1 and 3 reuse the duration of the previous zoom.
    if (kind == 0) m_fZoomDuration = 0.01f;
}

void CameraLookAtInputModifier::SetCurrentDistance(float distance) {
    // A NaN or infinite distance would pass straight into the camera position, so it is dropped
    // and the old distance stays.
    if (!std::isfinite(distance)) return;
    m_fCurrentDistance = distance;
    ApplyDistanceRule(Rule::kSetTarget);
}

void CameraLookAtInputModifier::ResetZoom() {
    m_fZoomOffset = 0.0f;
    m_fCurrentDistance = m_fDefaultDistance;
    ApplyDistanceRule(Rule::kSetTarget);
}

// Derives the heights from the current distance. Callers set the distance first, then call this.
void CameraLookAtInputModifier::ApplyDistanceRule(Rule rule) {
    // Equal limits would divide by zero below, so a camera with a fixed distance keeps its height.
    if (!(m_fMinDistance < m_fMaxDistance)) return;
    const float t = (m_fCurrentDistance - m_fMinDistance) / (m_fMaxDistance - m_fMinDistance);
    // The height follows the distance only when the camera is meant to rise as it comes closer.
    // Otherwise m_fHeight stays as set.
    if (m_fHeightAtMax < m_fHeightAtMin) m_fHeight = (1.0f - t) * m_fHeightAtMin + t * m_fHeightAtMax;
    if (m_fMaxExtraHeight > 0.0f) {
        float te = t;
        if (rule == Rule::kWheel) {
            // With the wheel, extra height starts only beyond the default distance. For a default
            // of 350 and a maximum of 400, a distance of 375 gives half of it, and 350 or less
            // gives none. The other rule spreads it over the whole range from the minimum.
            const float span = m_fMaxDistance - m_fDefaultDistance;
            te = span != 0.0f ? std::max(0.0f, (m_fCurrentDistance - m_fDefaultDistance) / span) : 0.0f;
        }
        m_fExtraHeight = te * m_fMaxExtraHeight;
    }
}

bool CameraLookAtInputModifier::ExtendActive() const {
    return m_maze.hasRow && m_maze.extendMode != 0 && m_maze.extendOption;
}

void CameraLookAtInputModifier::SetMaxDistance(float distance) {
    if (distance != m_fMaxDistance) {
        // A changed limit restarts the settling, which Update then carries out over half a second.
        // Setting the same value again doesn't restart it.
        m_bSettlePending = true;
        m_fSettleTime = 0.0f;
    }
    m_fMaxDistance = distance;
    // This offset stands for the new maximum: default 350 and maximum 600 give -250, and 350 + 250
    // is 600. With a stored distance of 500 it becomes -150 instead, so later zoom input continues
    // from the distance Settle arrives at.
    m_fZoomOffset = m_fDefaultDistance - m_fMaxDistance;
    if (m_fMaxDistance > m_fDefaultDistance && ExtendActive()) {
        // A stored distance of 0 or less means none was stored.
        const float stored = g_ExtendCameraData.GetDistance(m_maze.cameraKey);
        m_fZoomOffset = stored <= 0.0f ? 0.0f : m_fDefaultDistance - std::min(stored, m_fMaxDistance);
    }
}

void CameraLookAtInputModifier::SetMaxExtraHeight(float height) {
    if (height != m_fMaxExtraHeight) {
        m_bSettlePending = true;
        m_fSettleTime = 0.0f;
    }
    m_fMaxExtraHeight = height;
}

void CameraLookAtInputModifier::ResetMaxDistance() {
    g_ExtendCameraData.Save();
    // With the maximum equal to the default, the offset becomes 0 and Settle interpolates from the
    // default to itself, so the distance returns in its first step.
    SetMaxDistance(m_fDefaultDistance);
    SetMaxExtraHeight(0.0f);
}

// Moves distance and extra height from the default towards the values for the current limits. It
// writes the distance after the zoom in Update, so it wins while both are running.
void CameraLookAtInputModifier::Settle(float dt) {
    float d = m_fMaxDistance, e = m_fMaxExtraHeight;
    if (m_maze.hasRow && m_fMaxDistance > m_fDefaultDistance && m_maze.extendMode != 0) {
        if (m_maze.extendOption) {
            const CExtendCameraData::Pair* pair = g_ExtendCameraData.Find(m_maze.cameraKey);
            // A stored distance of 0 or less counts as none stored.
            if (pair && pair->distance > 0.0f) {
                d = pair->distance;
                e = pair->extraHeight;
            } else {
                d = m_fDefaultDistance;
                e = 0.0f;
                // Storing the default gives the next step a valid entry to find, and later zoom
                // input overwrites it.
                g_ExtendCameraData.Set(m_maze.cameraKey, d, e);
            }
        } else if (m_maze.extendMode == 1) {
            // In mode 1 with the option off, the raised limit is withdrawn. The target equals the
            // default, so the code below reaches it in this one step whatever the elapsed time,
            // and no further step is needed.
            m_fMaxDistance = m_fDefaultDistance;
            m_fMaxExtraHeight = 0.0f;
            d = m_fDefaultDistance;
            e = 0.0f;
            m_bSettlePending = false;
            m_fZoomOffset = 0.0f;
        }
    }
    // A stored pair may come from a time with larger limits, so it is cut to the present ones.
    d = std::min(d, m_fMaxDistance);
    e = std::min(e, m_fMaxExtraHeight);
    m_fSettleTime += dt;
    if (m_fSettleTime > kSettleSeconds) {
        m_fCurrentDistance = d;
        m_fExtraHeight = e;
        m_bSettlePending = false;
        m_fSettleTime = 0.0f;
    } else {
        const float t = m_fSettleTime / kSettleSeconds;
        // For a default of 350 and a target of 500, a quarter of a second gives t = 0.5 and a
        // distance of 425.
        m_fCurrentDistance = m_fDefaultDistance + (d - m_fDefaultDistance) * t;
        m_fExtraHeight = e * t;
    }
}

void CameraLookAtInputModifier::ApplyZoomInput(float e) {
    if (e == 0.0f) return;
    // A positive input moves the camera closer, as the offset is subtracted from the default. A
    // held key gives 0.5, or 15 units per call, independent of dt. With distances 260, 350 and 400
    // the offset is held to -50 to 90.
    m_fZoomOffset += 30.0f * e;
    // The current distance (default - offset) stays within [minimum, maximum].
    m_fZoomOffset = hkvMath::clamp(m_fZoomOffset, m_fDefaultDistance - m_fMaxDistance, m_fDefaultDistance - m_fMinDistance);
    m_fCurrentDistance = m_fDefaultDistance - m_fZoomOffset;
    ApplyDistanceRule(Rule::kWheel);
    // Remembers the player's choice under the maze's camera key, for SetMaxDistance and Settle to
    // pick up. This comes after the distance rule so that the stored extra height matches the
    // distance.
    if (m_fMaxDistance > m_fDefaultDistance && ExtendActive())
        g_ExtendCameraData.Set(m_maze.cameraKey, m_fCurrentDistance, m_fExtraHeight);
}

// Freezes the last computed position and look-at as the start. Update keeps computing the live
// ones and mixes the two, so the blend ends on a moving target correctly.
void CameraLookAtInputModifier::StartPositionBlend(float duration) {
    m_vBlendPosition = m_vPosition;
    m_vBlendLookAt = m_vLookAt;
    m_fBlendElapsed = 0.0f;
    m_fBlendDuration = duration;
    m_uiFlags |= kPositionBlend;
}

void CameraLookAtInputModifier::StartSwing() {
    const VisBaseEntity_cl* target = m_hTarget.Get();
    // A swing in progress isn't restarted, since its path and end yaw are already fixed.
    if (m_bSwing || !target) return;
    m_bSwing = true;
    m_fSwingElapsed = 0.0f;
    m_pSwingPath->RemoveAllPathNodes();
    const hkvVec3 angles = m_pOwner->GetOrientation();
    float yaw = angles.x + 180.0f;
    // A yaw of 200 becomes 380 and then 20. The turn applied below is then -180 instead of 180,
    // which is the same rotation.
    if (yaw > 360.0f) yaw -= 360.0f;
    m_fSwingYaw = yaw;
    // The camera's rotation turned to the new yaw.
    hkvMat3 yawTurn;
    yawTurn.setRotationMatrixZ(yaw - angles.x);
    const hkvMat3 swing = yawTurn * m_pOwner->GetRotationMatrix();
    const hkvVec3 x = swing.getColumn(0), y = swing.getColumn(1);
    const hkvVec3 p = target->GetPosition();
    // The same placement Update uses, but with the turned axes, so the path ends behind the target
    // as seen after the half turn.
    const hkvVec3 end = p - y * m_fCurrentDistance + x * m_fSideOffset + hkvVec3(0, 0, m_fHeight);
    const hkvVec3 control(-8.0f, 0.0f, 0.0f);
    // Pushes the two middle nodes sideways, by 400 units for a side offset of 50, so the path
    // bends around the look-at point and doesn't run through it.
    const hkvVec3 aside = x * (8.0f * m_fSideOffset);
    m_pSwingPath->AddPathNode({m_vPosition, control, control});
    m_pSwingPath->AddPathNode({(m_vPosition + m_vLookAt) * 0.5f + aside, control, control});
    m_pSwingPath->AddPathNode({(m_vLookAt + end) * 0.5f + aside, control, control});
    m_pSwingPath->AddPathNode({end, control, control});
}

void CameraLookAtInputModifier::Update(float dt) {
    const VisBaseEntity_cl* target = m_hTarget.Get();
    if (!target) return;
    RefreshMaze();
    // Input comes first, so a turn or zoom shows in the position computed in this same call.
    if (!(m_uiFlags & kInputLocked)) ProcessInput(dt);
    CaptureMouse();
    if (m_uiFlags & kZooming) {
        m_fZoomElapsed += dt;
        if (m_fZoomElapsed >= m_fZoomDuration) {
            m_fCurrentDistance = m_fZoomEnd;
            m_fHeight = m_fHeightEnd;
            m_uiFlags &= ~kZooming;
        } else {
            const float t = m_fZoomElapsed / m_fZoomDuration;
            m_fCurrentDistance = m_fZoomStart + (m_fZoomEnd - m_fZoomStart) * t;
            // Equal end heights mean the zoom leaves the height alone.
            if (m_fHeightStart != m_fHeightEnd) m_fHeight = m_fHeightStart + (m_fHeightEnd - m_fHeightStart) * t;
        }
        m_fCurrentDistance = std::max(m_fCurrentDistance, kMinZoomDistance);
    }
    if (m_bSettlePending) Settle(dt);

    const float h = m_fHeight + (g_pCameraLocalPlayer ? g_pCameraLocalPlayer->GetExtraCameraHeight() : 0.0f);
    if (m_iYawAlignState == 1) {
        m_fYawAlignProgress += 2.0f * dt;
        const float yaw = CMoverEx::LerpAngle(m_fYawAlignStart, m_fYawAlignEnd, std::min(1.0f, m_fYawAlignProgress));
        if (m_fYawAlignProgress >= 1.0f) m_iYawAlignState = 0;
        hkvVec3 angles = m_pOwner->GetOrientation();
        angles.x = yaw;
        m_pOwner->SetOrientation(angles);
    }
    const hkvVec3 p = target->GetPosition();
    const hkvMat3 r = m_pOwner->GetRotationMatrix();
    const hkvVec3 x = r.getColumn(0), y = r.getColumn(1);
    // The y axis points from the camera towards the target and x to its side. The position is
    // rebuilt from the target each time, so the later adjustments don't build up from call to
    // call.
    m_vPosition = p - y * m_fCurrentDistance + x * m_fSideOffset + hkvVec3(0, 0, h);

    if (m_bSwing) {
        m_fSwingElapsed += dt;
        const float t = std::min(1.0f, m_fSwingElapsed / kSwingSeconds);
        m_vPosition = m_pSwingPath->EvalPointSmooth(t);
        if (t >= 1.0f) {
            // Must be cleared before SetYaw, which calls Update again: otherwise the inner call
            // would evaluate the swing path once more.
            m_bSwing = false;
            m_fSwingElapsed = 0.0f;
            if (g_pCameraLocalPlayer) {
                SetYaw(m_fSwingYaw);  // position and look-at follow at once
                g_pCameraLocalPlayer->TurnToYaw(m_fSwingYaw);
                // The inner Update has already written the final position and look-at to the
                // owner, and the rest of this call would work with axes from before the turn.
                return;
            }
            hkvVec3 angles = m_pOwner->GetOrientation();
            angles.x = m_fSwingYaw;
            m_pOwner->SetOrientation(angles);
        }
    }

    m_vLookAt = p;
    // An id of -1 means no object is in use. While one is in use, or without a local player, the
    // camera looks at the target's own position with no side or height offset.
    if (g_pCameraLocalPlayer && g_pCameraLocalPlayer->GetUsedObjectId() == -1)
        m_vLookAt += x * m_fSideOffset + hkvVec3(0, 0, h + m_fExtraHeight);
    // Restore what no longer blocks, then the desired values and the
    // collision handling.
    RestoreFadedStaticMeshes();
    RestoreFadedEntities();
    m_fDesiredDistance = m_vLookAt.getDistanceTo(m_vPosition);
    m_vDesiredView = m_vLookAt - m_vPosition;
    m_vDesiredView.normalizeIfNotZero();
    // Taken before collision and blending move the position, so the close-range case below still
    // has a usable direction when position and look-at nearly coincide.
    const hkvVec3 desired = m_vDesiredView;
    if (m_uiFlags & kCollision) {
        float raise = h;
        if (g_pCameraLocalPlayer && g_pCameraLocalPlayer->GetUsedObjectId() != -1)
            raise = g_pCameraLocalPlayer->GetUsedObjectCameraHeight();
        else if (!g_pCameraLocalPlayer)
            raise = 0.0f;
        Collide(p + hkvVec3(0, 0, raise), p);
    }
    BlendPullIn(dt);

    if (m_uiFlags & kPositionBlend) {
        // The clock runs at double speed at first, at normal speed halfway, and ever slower
        // towards the end, which eases the blend out. A duration of zero takes the other value,
        // avoids the division and ends the blend at once.
        const float rate =
            m_fBlendElapsed < m_fBlendDuration ? 2.0f * (m_fBlendDuration - m_fBlendElapsed) / m_fBlendDuration : 1.0f;
        m_fBlendElapsed += dt * rate;
        if (m_fBlendElapsed < m_fBlendDuration) {
            const float t = m_fBlendElapsed / m_fBlendDuration;
            m_vPosition = m_vBlendPosition + (m_vPosition - m_vBlendPosition) * t;
            m_vLookAt = m_vBlendLookAt + (m_vLookAt - m_vBlendLookAt) * t;
        } else {
            m_fBlendElapsed = m_fBlendDuration = 0.0f;
            m_uiFlags &= ~kPositionBlend;
        }
    }

    if (m_uiFlags & kFovChange) {
        m_fFovElapsed += dt;
        VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
        if (m_fFovElapsed < m_fFovDuration) {
            context->SetFOV(m_fFovFrom + (m_fFovTo - m_fFovFrom) * m_fFovElapsed / m_fFovDuration, 0.0f);
        } else {
            m_fFovElapsed = 0.0f;
            m_uiFlags &= ~kFovChange;
            context->SetFOV(m_fFovTo, 0.0f);
            // Back at the base angle, so ResetState has nothing to undo.
            if (m_fFovTo == m_fBaseFov) m_bFovMoved = false;
        }
    }

    // Too close to the look-at point: jump just past it and look ahead.
    const float length = m_vLookAt.getDistanceTo(m_vPosition);
    // Two thresholds keep the view from flickering: the mode starts below 20 units and is left
    // only above 40. The camera then stands 20 units beyond the look-at point and looks at a point
    // 40 beyond it.
    if ((!m_bTooClose && length < 20.0f) || (m_bTooClose && length <= 40.0f)) {
        m_vPosition = m_vLookAt + desired * 20.0f;
        m_vLookAt += desired * 40.0f;
        m_bTooClose = true;
    } else if (m_bTooClose) {
        m_bTooClose = false;
    }

    m_vView = m_vLookAt - m_vPosition;
    m_vView.normalizeIfNotZero();
    m_pOwner->m_vPosition = m_vPosition;
    m_pOwner->m_vTarget = m_vLookAt;
    m_fFinalDistance = m_vPosition.getDistanceTo(m_vLookAt);
}

// ---- input ----

namespace {

// Key actions of the key options the camera reads.
enum : int { kZoomIn = 36, kZoomOut = 37, kRotationUp = 38, kRotationDown = 39, kRotationLeft = 40, kRotationRight = 41 };
// Controls of the engine's input devices.
enum : unsigned {
    kMouseRight = 118, kMouseLeft = 102, kWheelDown = 104, kWheelUp = 103, kMouseXNeg = 109, kMouseXPos = 108,
    kMouseYNeg = 111, kMouseYPos = 110, kKeyPageUp = 258, kKeyPageDown = 259, kPadButton = 21,
};
// Key codes that name the wheel, and none.
constexpr int kKeyWheelUp = 103, kKeyWheelDown = 104;

template <class T>
const T* OptionGroup(int type) {
    // The cast is unchecked, so the type argument has to match the group id. Callers test the
    // result for null.
    return static_cast<const T*>(COptionManager::GetInstance().GetOptionGroup(type));
}

const CKeyOption* Keys() { return OptionGroup<CKeyOption>(eOptionGroup_Key); }

// A key bound to an action and held (keys of 127 and below through the
// keyboard).
bool BoundKeyHeld(const CKeyOption* keys, int action) {
    if (!keys) return false;
    const int key = keys->GetKey(action);
    // Negative codes are ruled out before the cast to unsigned. Codes above kNoKey are handled by
    // the input map, so no key is read both ways, and kNoKey itself is read by neither.
    return key >= 0 && key < CKeyOption::kNoKey &&
           VInputManagerPC::GetKeyboard().GetControlValue(static_cast<unsigned>(key)) != 0.0f;
}

}  // namespace

// Rebuilds the trigger map from nothing. Key codes are copied into it here, so a changed binding
// above kNoKey takes effect only after another call, while BoundKeyHeld looks up its binding each
// time.
void CameraLookAtInputModifier::ResetInputState() {
    if (!m_pInputMap) return;
    VInputMap& map = *m_pInputMap;
    map.Clear();
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    std::string padName = pad.GetName();
    std::transform(padName.begin(), padName.end(), padName.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // An Xbox pad reports nothing until the pads are woken.
    if (padName.find("xbox") != std::string::npos) VInputManagerPC::EnsurePadsInitializedAndActive();
    VMousePC& mouse = VInputManagerPC::GetMouse();
    VKeyboardPC& keyboard = VInputManagerPC::GetKeyboard();
    VInputOptions value;
    value.fSensitivity = 0.2f;
    VInputOptions once;
    once.bOnceOnKeyDown = true;
    VInputOptions stick;
    stick.fDeadZone = 0.25f;
    const CKeyOption* keys = Keys();
    auto key = [keys](int action) { return keys ? keys->GetKey(action) : CKeyOption::kNoKey; };

    // The camera's triggers, one row each.
    struct Row {
        int trigger;
        enum Source { kMouse, kMouseAxis, kBoundKey, kKey, kPad, kPadAxis } source;
        unsigned a, b;  // controls (an axis: negative, positive), or the action of a bound key
    };
    // These pads swap the two axis pairs: trigger 13 takes controls 19 and 20 and trigger 14 takes
    // 17 and 18, the reverse of other pads.
    const bool xboxLike = padName.find("xbox") != std::string::npos || padName.find("edge") != std::string::npos;
    const Row rows[] = {
        {0, Row::kMouse, kMouseRight, 0},
        {4, Row::kMouse, kMouseLeft, 0},
        {1, Row::kMouseAxis, kWheelDown, kWheelUp},
        {2, Row::kMouseAxis, kMouseXNeg, kMouseXPos},
        {3, Row::kMouseAxis, kMouseYNeg, kMouseYPos},
        {5, Row::kBoundKey, kRotationUp, 0},
        {6, Row::kBoundKey, kRotationDown, 0},
        {7, Row::kBoundKey, kRotationLeft, 0},
        {8, Row::kBoundKey, kRotationRight, 0},
        {11, Row::kBoundKey, kZoomIn, 0},
        {12, Row::kBoundKey, kZoomOut, 0},
        {10, Row::kKey, kKeyPageUp, 0},
        {9, Row::kKey, kKeyPageDown, 0},
        {15, Row::kPad, kPadButton, 0},
        {13, Row::kPadAxis, xboxLike ? 19u : 17u, xboxLike ? 20u : 18u},
        {14, Row::kPadAxis, xboxLike ? 17u : 19u, xboxLike ? 18u : 20u},
    };
    for (const Row& r : rows) {
        switch (r.source) {
            case Row::kMouse: map.MapTrigger(r.trigger, mouse, r.a, value); break;
            case Row::kMouseAxis: map.MapTriggerAxis(r.trigger, mouse, r.a, r.b); break;
            case Row::kBoundKey: {
                // Keys of 127 and below are read through the key options instead.
                const int code = key(static_cast<int>(r.a));
                if (code > CKeyOption::kNoKey) map.MapTrigger(r.trigger, keyboard, static_cast<unsigned>(code));
                break;
            }
            case Row::kKey: map.MapTrigger(r.trigger, keyboard, r.a, once); break;
            case Row::kPad: map.MapTrigger(r.trigger, pad, r.a); break;
            case Row::kPadAxis: map.MapTriggerAxis(r.trigger, pad, r.a, r.b, stick); break;
        }
    }
}

void CameraLookAtInputModifier::ProcessInput(float dt) {
    if (!m_pInputMap) return;
    const VInputMap& map = *m_pInputMap;
    const auto* game = OptionGroup<CGameOption>(eOptionGroup_Game);
    const auto* control = OptionGroup<CControlOption>(eOptionGroup_Control);
    const CKeyOption* keys = Keys();
    const bool inverted = control && control->useCameraInversion != 0;
    const bool keyboardBindings = control && control->useGamePad == 0;
    // The turning speed for keys, in degrees per second. A sensitivity below 1 counts as 1, so the
    // least is 15; at 2 it is 30, and a bound left key turns by 1.3 times that, 39.
    const float b = 15.0f * std::max(1.0f, game ? static_cast<float>(game->cameraSensitivity) : 1.0f);
    InGamePanel_cl* panel = GetInGamePanel();
    const bool gameMode = panel && g_iCursorMode != 0;

    float yaw = 0.0f, pitch = 0.0f;
    if (gameMode) {
        if (keyboardBindings) {
            if (BoundKeyHeld(keys, kRotationLeft)) yaw += 1.3f * b;
            else if (BoundKeyHeld(keys, kRotationRight)) yaw -= 1.3f * b;
            if (BoundKeyHeld(keys, kRotationUp)) pitch += 0.6f * b;
            else if (BoundKeyHeld(keys, kRotationDown)) pitch -= 0.6f * b;
        }
        if (map.GetTriggerState(7) != 0.0f) yaw += b;
        if (map.GetTriggerState(8) != 0.0f) yaw -= b;
        if (map.GetTriggerState(5) != 0.0f) pitch += b;
        if (map.GetTriggerState(6) != 0.0f) pitch -= b;
        if (!inverted) pitch = -pitch;
    }
    bool turned = false;
    if (yaw != 0.0f || pitch != 0.0f) {
        // While the player types, the keys don't turn the camera. The mouse branch is skipped as
        // well, because it belongs to the outer condition.
        if (!panel || !panel->IsInputTextFocused()) {
            m_pOwner->IncOrientation(yaw * dt, 0.0f, pitch * dt);
            turned = true;
        }
    } else if (g_iCursorMode == 1 || (map.GetTriggerState(0) != 0.0f && map.GetTriggerState(4) != 0.0f)) {
        float dx = map.GetTriggerState(2) * m_fHalfWidth;
        float dy = map.GetTriggerState(3) * m_fHalfHeight;
        if (!inverted) dy = -dy;
        if (m_uiFlags & kYawLocked) dx = 0.0f;
        if (m_uiFlags & kPitchLocked) dy = 0.0f;
        if (dx != 0.0f || dy != 0.0f) {
            // The sensitivity climbs by five times its target per second, so it is full after 0.2
            // seconds of movement, and a still mouse sets it back to 0. This softens the start of
            // each movement. A target of 0 or less leaves the sensitivity fixed.
            if (m_fSensitivityTarget > 0.0f && m_fMouseSensitivity != m_fSensitivityTarget)
                m_fMouseSensitivity =
                    std::min(m_fSensitivityTarget, m_fMouseSensitivity + 5.0f * m_fSensitivityTarget * dt);
            // Unlike the key turn, this isn't multiplied by dt.
            m_pOwner->IncOrientation(-0.5f * m_fMouseSensitivity * dx, 0.0f, -0.5f * m_fMouseSensitivity * dy);
            turned = true;
        } else if (m_fSensitivityTarget > 0.0f) {
            m_fMouseSensitivity = 0.0f;
        }
    }
    if (turned) {
        hkvVec3 angles = m_pOwner->GetOrientation();
        // Limits are applied only after a turn by input, so an angle set by SetTarget or
        // SetCameraParams stays until the player moves the camera.
        angles.z = hkvMath::clamp(angles.z, m_fPitchMin, m_fPitchMax);
        m_pOwner->SetOrientation(angles);
    }

    if (!gameMode) return;
    // The zoom: a wheel bound to ZoomIn or ZoomOut, else their keys.
    auto read = [&](int action, int trigger, float sign, bool& wheel) {
        const int code = keys ? keys->GetKey(action) : CKeyOption::kNoKey;
        const float w = map.GetTriggerState(1);
        // The flag is set even when the wheel is at rest, so the caller also checks for a nonzero
        // value. The sign makes zooming out negative whichever wheel direction is bound to it.
        if (code == kKeyWheelUp) return wheel = true, (w > 0.0f ? w : 0.0f) * sign;
        if (code == kKeyWheelDown) return wheel = true, (w < 0.0f ? -w : 0.0f) * sign;
        if (code == CKeyOption::kNoKey) return 0.0f;
        return map.GetTriggerState(trigger) != 0.0f ? 1.0f : 0.0f;
    };
    bool wheelIn = false, wheelOut = false;
    const float in = read(kZoomIn, 11, 1.0f, wheelIn);
    // Zooming in takes precedence; the other action is read only when it gives nothing.
    const float out = in == 0.0f ? read(kZoomOut, 12, -1.0f, wheelOut) : 0.0f;
    float e = 0.0f;
    if ((wheelIn && in != 0.0f) || (wheelOut && out != 0.0f)) {
        // Wheel values are scaled up strongly: a reading of 0.001 gives 1, which ApplyZoomInput
        // turns into 30 units.
        e = (in != 0.0f ? in : out) * 1000.0f;
    } else {
        e = 0.5f * in - 0.5f * out;
        // Picks up keys the map doesn't hold, through the key options. Holding both keys cancels
        // out to 0.
        if (e == 0.0f && keyboardBindings)
            e = 0.5f * (BoundKeyHeld(keys, kZoomIn) ? 1.0f : 0.0f) - 0.5f * (BoundKeyHeld(keys, kZoomOut) ? 1.0f : 0.0f);
    }
    ApplyZoomInput(e);
}
