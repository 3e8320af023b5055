/*
 * Places the camera relative to the public transport its target travels on, and turns and zooms it
 * from keys, mouse or gamepad. Update drives the work: it reads input, recentres the mouse, steps
 * a timed zoom, then derives the position and look-at point from the transport's location and
 * rotation and writes them to the owning camera. Distance and height are shared by the settings,
 * the wheel and the timed zoom, so the last writer in a frame wins. Input has an effect only
 * between Init and DeInit, while the input map exists.
 */
#include "Camera/CameraRidingModifier.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VisSkeleton.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/VPublicTransport_cl.h"
#include "Manager/CControlOption.h"
#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/Window.h"

namespace {

constexpr float kRideDegToRad = 0.017453292f;
// A rate: ProcessInput multiplies it by the frame time, so a held key turns by 15 per second at
// any frame rate.
constexpr float kRideKeyTurn = 15.0f;
constexpr float kRideMouseTurn = 0.01f;
// Wheel and key states are first scaled to a step e, and each whole e moves the distance by 30
// units. A zoom key state of 1 gives e = 0.5, which is 15 units.
constexpr float kRideWheelZoom = 1000.0f, kRideKeyZoom = 0.5f, kRideZoomStep = 30.0f;
constexpr float kRideValueOption = 0.2f;
constexpr float kRidePadDeadZone = 0.25f;

// Key actions of the "Key Option" bindings the riding camera maps.
enum : int {
    kRideKeyZoomIn = 36, kRideKeyZoomOut = 37, kRideKeyRotationUp = 38, kRideKeyRotationDown = 39,
    kRideKeyRotationLeft = 40, kRideKeyRotationRight = 41,
};

// The riding camera's input map, one row per mapping. Controls are the
// engine's input-control numbers (the input stand-in's control ids): mouse
// 118 the right button, 102 the left, 104/103 the wheel, 109/108 and
// 111/110 the axes; pad 21 a button, 6 and 16 the zoom buttons.
struct RideControl {
    int trigger;
    enum Source { kMouse, kMouseAxis, kBoundKey, kPad } source;
    unsigned a, b;  // controls (an axis: negative, positive), or a key action
};
// Rows with the same trigger are alternatives for it, such as mouse 118 and pad 21. Counting the
// stick axes that ResetInputState adds, no trigger gets more than two mappings, within the 3 that
// Init reserves.
constexpr RideControl kRideControls[] = {
    {CameraRidingModifier::kTriggerRightButton, RideControl::kMouse, 118, 0},
    {CameraRidingModifier::kTriggerRightButton, RideControl::kPad, 21, 0},
    {CameraRidingModifier::kTriggerWheel, RideControl::kMouseAxis, 104, 103},
    {CameraRidingModifier::kTriggerMouseX, RideControl::kMouseAxis, 109, 108},
    {CameraRidingModifier::kTriggerMouseY, RideControl::kMouseAxis, 111, 110},
    {CameraRidingModifier::kTriggerLeftButton, RideControl::kMouse, 102, 0},
    {CameraRidingModifier::kTriggerRotateUp, RideControl::kBoundKey, kRideKeyRotationUp, 0},
    {CameraRidingModifier::kTriggerRotateDown, RideControl::kBoundKey, kRideKeyRotationDown, 0},
    {CameraRidingModifier::kTriggerRotateLeft, RideControl::kBoundKey, kRideKeyRotationLeft, 0},
    {CameraRidingModifier::kTriggerRotateRight, RideControl::kBoundKey, kRideKeyRotationRight, 0},
    {CameraRidingModifier::kTriggerZoomIn, RideControl::kBoundKey, kRideKeyZoomIn, 0},
    {CameraRidingModifier::kTriggerZoomOut, RideControl::kBoundKey, kRideKeyZoomOut, 0},
    {CameraRidingModifier::kTriggerZoomIn, RideControl::kPad, 6, 0},
    {CameraRidingModifier::kTriggerZoomOut, RideControl::kPad, 16, 0},
};

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string LowerPadName(const VGamepadPC& pad) {
    std::string name = pad.GetName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

// The cast is unchecked, so the group number must match the class. The result can be null, and the
// caller then treats every action as unbound.
const CKeyOption* RideKeyBindings() {
    return static_cast<const CKeyOption*>(COptionManager::GetInstance().GetOptionGroup(eOptionGroup_Key));
}

bool RideUsesGamePad() {
    const auto* control =
        static_cast<const CControlOption*>(COptionManager::GetInstance().GetOptionGroup(eOptionGroup_Control));
    return control && control->useGamePad != 0;
}

}  // namespace

CameraRidingModifier::CameraRidingModifier(CLogicCamera_cl* owner) : CameraModifierBase_cl(owner) {
    SetTypeAndOrder(12);
    LoadDefaults();
}

// Defined here, where VInputMap is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
CameraRidingModifier::~CameraRidingModifier() = default;

void CameraRidingModifier::Init() {
    OnVideoChanged();
    m_pInputMap = std::make_unique<VInputMap>(kTriggerCount, 3);
    // Needs the map made on the line before, since it returns at once without one.
    ResetInputState();
}

void CameraRidingModifier::DeInit() { m_pInputMap.reset(); }

// Stops a running zoom where it stands: distance and height keep their in-between values.
void CameraRidingModifier::ResetState() { m_uiFlags &= ~kZooming; }

void CameraRidingModifier::OnVideoChanged() {
    m_fHalfWidth = 0.5f * static_cast<float>(Vision::Video::GetXRes());
    m_fHalfHeight = 0.5f * static_cast<float>(Vision::Video::GetYRes());
}

// Update tilts the owner's up vector with the ride, so switching either way puts it back to the
// world's Z axis; otherwise the tilt would outlast the ride.
void CameraRidingModifier::SetEnable(bool enable) {
    CameraModifierBase_cl::SetEnable(enable);
    if (m_pOwner) m_pOwner->m_vUp.set(0.0f, 0.0f, 1.0f);
}

void CameraRidingModifier::SetTarget(CMover* mover) { m_uiTargetId = mover ? mover->GetID() : kNoTarget; }

void CameraRidingModifier::LoadDefaults() {
    m_uiFlags = kDefaultFlags;
    m_fBaseDistance = m_fDistance = 500.0f;
    m_fZoomOffset = 0.0f;
    m_fMinDistance = 5.0f;
    m_fMaxDistance = 1000.0f;
    m_fHeight = m_fHeightAtMax = m_fHeightAtMin = 135.0f;
    m_fSideOffset = 50.0f;
    m_fTurnSpeed = 0.0f;
    m_fCurrentTurnSpeed = 0.3f;
    m_fYaw = m_fPitch = 0.0f;
    m_fYawLimit = 45.0f;
    m_fPitchMin = 0.0f;
    m_fPitchMax = 45.0f;
    m_bInFront = false;
    m_Zoom = ZoomTransition{};
}

// Base, minimum and maximum all take the one distance, so the wheel cannot change it: with 600 the
// offset is clamped to 600 - 600 = 0 on both sides. StartZoom is not bound by these limits. The
// yaw and its limit are left as they were.
void CameraRidingModifier::ApplySettings(const RideCameraSettings& s) {
    m_fHeight = m_fHeightAtMax = m_fHeightAtMin = s.height;
    m_fBaseDistance = m_fDistance = m_fMinDistance = m_fMaxDistance = s.distance;
    m_fSideOffset = s.sideOffset;
    m_fPitch = s.pitch;
    m_fPitchMin = s.pitchMin;
    m_fPitchMax = s.pitchMax;
    m_bInFront = s.inFront != 0;
    m_fTurnSpeed = m_fCurrentTurnSpeed = s.turnSpeed;
    m_fZoomOffset = 0.0f;
}

void CameraRidingModifier::ResetInputState() {
    if (!m_pInputMap) return;
    VInputMap& map = *m_pInputMap;
    // Emptied first so that a repeated call, for instance after a key was rebound, does not pile
    // new mappings on the old ones.
    map.Clear();
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    const std::string padName = LowerPadName(pad);
    if (padName.find("xbox") != std::string::npos) VInputManagerPC::EnsurePadsInitializedAndActive();
    // Read after the initialisation above, which can change whether the pad is active.
    const bool padActive = pad.IsActive();
    VMousePC& mouse = VInputManagerPC::GetMouse();
    VKeyboardPC& keyboard = VInputManagerPC::GetKeyboard();
    VInputOptions value;
    value.fSensitivity = kRideValueOption;
    const CKeyOption* keys = RideKeyBindings();
    for (const RideControl& r : kRideControls) {
        switch (r.source) {
            case RideControl::kMouse: map.MapTrigger(r.trigger, mouse, r.a, value); break;
            case RideControl::kMouseAxis: map.MapTriggerAxis(r.trigger, mouse, r.a, r.b, value); break;
            case RideControl::kBoundKey: {
                // Keys of 127 and below are not keyboard controls.
                const int code = keys ? keys->GetKey(static_cast<int>(r.a)) : CKeyOption::kNoKey;
                if (code > CKeyOption::kNoKey) map.MapTrigger(r.trigger, keyboard, static_cast<unsigned>(code), value);
                break;
            }
            case RideControl::kPad:
                if (padActive) map.MapTrigger(r.trigger, pad, r.a);
                break;
        }
    }
    if (!padActive) return;
    VInputOptions stick;
    stick.fDeadZone = kRidePadDeadZone;
    // The two pad families swap the axis pairs: here 19/20 turn sideways, in the else branch they
    // turn up and down. Both feed the mouse motion triggers, so ProcessInput treats stick and
    // mouse alike.
    if (padName.find("xbox") != std::string::npos || padName.find("edge") != std::string::npos) {
        map.MapTriggerAxis(kTriggerMouseX, pad, 19, 20, stick);
        map.MapTriggerAxis(kTriggerMouseY, pad, 18, 17, stick);
    } else {
        map.MapTriggerAxis(kTriggerMouseY, pad, 19, 20, stick);
        map.MapTriggerAxis(kTriggerMouseX, pad, 17, 18, stick);
    }
}

// The changes are relative to the current values, not to the base distance: at 500, a change of
// -200 runs to 300. Called during another zoom, it starts from the in-between values, and those
// become what RestoreZoom(0) and RestoreZoom(1) return to.
void CameraRidingModifier::StartZoom(float distanceChange, float heightChange, float duration) {
    m_Zoom.startDistance = m_fDistance;
    m_Zoom.endDistance = m_fDistance + distanceChange;
    m_Zoom.startHeight = m_fHeight;
    m_Zoom.endHeight = m_fHeight + heightChange;
    m_Zoom.elapsed = 0.0f;
    m_Zoom.duration = duration;
    m_uiFlags |= kZooming;
}

void CameraRidingModifier::RestoreZoom(int kind) {
    float endDistance = 0.0f, endHeight = 0.0f;
    switch (kind) {
        case 0:
        case 1:
            // Goes back to where the last transition began; kind 0 does so almost at once, kind 1
            // over the duration already stored.
            endDistance = m_Zoom.startDistance;
            endHeight = m_Zoom.startHeight;
            break;
        case 2:
            // Only the height returns, without a transition. Making both ends equal keeps a zoom
            // that is still running from moving the height again while its distance finishes.
            m_fHeight = m_Zoom.endHeight = m_Zoom.startHeight;
            return;
        case 3: {
            // Returns to the distance the wheel last chose, with the height that belongs to it.
            // With base 500, offset 100 and limits 200 to 600 the end is 400, t is 0.5 and the
            // height lies midway between its two limits. Equal limits would divide by zero, so t
            // is then 0.
            endDistance = m_fBaseDistance - m_fZoomOffset;
            const float span = m_fMaxDistance - m_fMinDistance;
            const float t = span != 0.0f ? (endDistance - m_fMinDistance) / span : 0.0f;
            endHeight = (1.0f - t) * m_fHeightAtMin + t * m_fHeightAtMax;
            break;
        }
        default:
            return;
    }
    // The start values are overwritten only now, because kinds 0 and 1 took their end values from
    // them above.
    m_Zoom.startDistance = m_fDistance;
    m_Zoom.startHeight = m_fHeight;
    m_Zoom.endDistance = endDistance;
    m_Zoom.endHeight = endHeight;
    if (m_Zoom.startDistance == m_Zoom.endDistance && m_Zoom.startHeight == m_Zoom.endHeight) return;
    m_Zoom.elapsed = 0.0f;
    m_uiFlags |= kZooming;
    if (kind == 0) m_Zoom.duration = 0.01f;
}

void CameraRidingModifier::_CaptureMouse() const {
    // The pointer is held at the centre only in cursor mode 1 and while the game window has the
    // focus, so it is not pulled away from other windows.
    if (g_iCursorMode != 1 || !GetFocus() || GetFocus() != Vision::Video::GetWindow()) return;
    VMousePC& mouse = VInputManagerPC::GetMouse();
    if (mouse.GetX() != m_fHalfWidth || mouse.GetY() != m_fHalfHeight) mouse.SetPosition(m_fHalfWidth, m_fHalfHeight);
}

void CameraRidingModifier::_StepZoom(float dt) {
    if (!(m_uiFlags & kZooming)) return;
    m_Zoom.elapsed += dt;
    // A duration of 0 goes straight to the else branch, which avoids the division and lands
    // exactly on the end values.
    if (m_Zoom.elapsed < m_Zoom.duration) {
        const float t = m_Zoom.elapsed / m_Zoom.duration;
        m_fDistance = m_Zoom.startDistance + (m_Zoom.endDistance - m_Zoom.startDistance) * t;
        if (m_Zoom.startHeight != m_Zoom.endHeight)
            m_fHeight = m_Zoom.startHeight + (m_Zoom.endHeight - m_Zoom.startHeight) * t;
    } else {
        m_fDistance = m_Zoom.endDistance;
        m_fHeight = m_Zoom.endHeight;
        m_uiFlags &= ~kZooming;
    }
}

void CameraRidingModifier::Update(float dt) {
    if (!IsEnabled() || !m_pOwner || m_uiTargetId == kNoTarget) return;
    if (!(m_uiFlags & kInputLocked)) ProcessInput(dt);
    _CaptureMouse();
    // Runs after the input, so during a transition it overrides the distance a wheel step has just
    // set. The wheel's offset is still kept, and RestoreZoom(3) uses it.
    _StepZoom(dt);
    // The rider is looked up every frame: one gone, or without a path,
    // leaves the camera where it was.
    CMoverEx* rider = g_pObjectMng ? g_pObjectMng->GetMoverObject(m_uiTargetId) : nullptr;
    VPublicTransport_cl* ride = rider ? rider->GetPublicTransportPath() : nullptr;
    if (!ride) return;
    const hkvVec3 at = ride->GetCurLocation();
    const hkvMat3 turn = ride->GetRotateMatrix();
    const hkvVec3 forward = turn.getColumn(0), side = turn.getColumn(1), up = turn.getColumn(2);
    // Yaw and pitch are relative to the ride: the view vector is built in its local axes and then
    // turned into the world, so the camera swings along when the path bends.
    const hkvMat3 view = hkvEulerUtil::ConvertEulerToMat3_Rad(0.0f, m_fPitch * kRideDegToRad, m_fYaw * kRideDegToRad, 0);
    const hkvVec3 v = turn * (view * hkvVec3(1.0f, 0.0f, 0.0f));
    // Adding two unit vectors gives the direction halfway between them, so the camera swings by
    // half the angle: a yaw of 40 with no pitch moves it by 20 degrees. The length test skips a
    // sum too short to have a usable direction.
    hkvVec3 d = forward + v;
    if (d.getLength() >= 1e-6f) d.normalizeIfNotZero();
    // Added to both the position and the look-at point, so it shifts the whole view without
    // changing its direction.
    const hkvVec3 offset = side * m_fSideOffset + up * m_fHeight;
    // In front, the camera sits ahead along d and looks back at the ride; otherwise it trails
    // behind and looks forward.
    m_vPosition = (m_bInFront ? at + d * m_fDistance : at - d * m_fDistance) + offset;
    m_vTarget = at + offset;
    m_pOwner->m_vUp = up;
    m_pOwner->m_vPosition = m_vPosition;
    m_pOwner->m_vTarget = m_vTarget;
    m_vViewDirection = m_vTarget - m_vPosition;
    m_vViewDirection.normalizeIfNotZero();
}

void CameraRidingModifier::ProcessInput(float dt) {
    if (!m_pInputMap) return;
    const VInputMap& map = *m_pInputMap;
    auto held = [&map](int trigger) { return map.GetTriggerState(trigger) != 0.0f; };
    float y = 0.0f, p = 0.0f;
    if (held(kTriggerRotateLeft)) y -= kRideKeyTurn;
    if (held(kTriggerRotateRight)) y += kRideKeyTurn;
    if (held(kTriggerRotateUp)) p -= kRideKeyTurn;
    if (held(kTriggerRotateDown)) p += kRideKeyTurn;
    // Opposite keys held together cancel to 0 and let the mouse branch run. A key turn is dropped
    // while a text field has the focus, so typing a bound letter does not turn the camera.
    if (y != 0.0f || p != 0.0f) {
        const QuillmarchPanelBase_cl* panel = UIManager::GetCurrentPanel();
        if (!panel || !panel->IsInputTextFocused()) m_pOwner->IncOrientation(y * dt, 0.0f, p * dt);
    } else if (g_iCursorMode == 1 || (held(kTriggerRightButton) && held(kTriggerLeftButton))) {
        float dx = map.GetTriggerState(kTriggerMouseX) * m_fHalfWidth;
        float dy = map.GetTriggerState(kTriggerMouseY) * m_fHalfHeight;
        if (m_uiFlags & kYawLocked) dx = 0.0f;
        if (m_uiFlags & kPitchLocked) dy = 0.0f;
        if (dx == 0.0f && dy == 0.0f) {
            // With a turn speed set, a pause in the motion drops the current speed to 0, so the
            // next turn builds up again from rest.
            if (m_fTurnSpeed > 0.0f) m_fCurrentTurnSpeed = 0.0f;
        } else {
            // Grows by five times the target per second, so full speed is reached after 0.2
            // seconds. A turn speed of 0 means no ramp, and the current speed stays as it is.
            if (m_fTurnSpeed > 0.0f && m_fCurrentTurnSpeed != m_fTurnSpeed)
                m_fCurrentTurnSpeed = std::min(m_fTurnSpeed, m_fCurrentTurnSpeed + 5.0f * m_fTurnSpeed * dt);
            // With dx = 100 and a current speed of 0.3 the yaw changes by -0.3 degrees.
            const float ax = -kRideMouseTurn * m_fCurrentTurnSpeed * dx;
            const float ay = -kRideMouseTurn * m_fCurrentTurnSpeed * dy;
            m_fYaw += ax;
            // Behind the ride both the input sign and the range are mirrored: limits of 0 and 45
            // allow a pitch of 0 to 45 in front, but -45 to 0 behind.
            if (m_bInFront)
                m_fPitch = hkvMath::clamp(m_fPitch + ay, m_fPitchMin, m_fPitchMax);
            else
                m_fPitch = hkvMath::clamp(m_fPitch - ay, -m_fPitchMax, -m_fPitchMin);
            m_fYaw = hkvMath::clamp(m_fYaw, -m_fYawLimit, m_fYawLimit);
        }
    }
    // The zoom, only in the in-game panel's game mode.
    const InGamePanel_cl* panel = GetInGamePanel();
    // Leaves only the zoom out; the turns above have already been applied.
    if (!panel || panel->IsUIMode()) return;
    float e = 0.0f;
    const float wheel = map.GetTriggerState(kTriggerWheel);
    // A wheel movement takes precedence over the zoom triggers, which count only while the gamepad
    // option is off. Holding both triggers equally cancels out.
    if (wheel != 0.0f)
        e = wheel * kRideWheelZoom;
    else if (!RideUsesGamePad())
        e = kRideKeyZoom * map.GetTriggerState(kTriggerZoomIn) - kRideKeyZoom * map.GetTriggerState(kTriggerZoomOut);
    if (e != 0.0f) _ApplyZoomInput(e);
}

void CameraRidingModifier::_ApplyZoomInput(float e) {
    // A positive step brings the camera closer: from base 500, e = 1 gives offset 30 and distance
    // 470. With limits 5 and 1000 the offset stays within -500 and 495.
    m_fZoomOffset += kRideZoomStep * e;
    // The distance (base - offset) stays within [minimum, maximum].
    m_fZoomOffset = hkvMath::clamp(m_fZoomOffset, m_fBaseDistance - m_fMaxDistance, m_fBaseDistance - m_fMinDistance);
    m_fDistance = m_fBaseDistance - m_fZoomOffset;
    // The height follows the distance only when it is set lower at the far limit than at the near
    // one; the strict distance test also rules out dividing by zero. With limits 200 and 600 and
    // heights 180 near and 100 far, a distance of 400 gives 140.
    if (m_fMinDistance < m_fMaxDistance && m_fHeightAtMax < m_fHeightAtMin) {
        const float t = (m_fDistance - m_fMinDistance) / (m_fMaxDistance - m_fMinDistance);
        m_fHeight = (1.0f - t) * m_fHeightAtMin + t * m_fHeightAtMax;
    }
}
