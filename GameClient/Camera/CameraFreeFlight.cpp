/*
 * Turns input-map triggers into camera movement without keeping any state: the caller owns the
 * map, position, angles and rotation. MapControls fills the map from one table and has to run
 * before the other functions can read triggers. Per update, Speed picks the pace, Move shifts the
 * position along the current rotation, Turn changes the angles, and Rotation makes a new matrix
 * from them.
 */
#include "Camera/CameraFreeFlight.h"

#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"

namespace {

// Where each trigger comes from. The numbers are the engine's input-control
// numbers, which the input stand-in's devices take as their control ids:
// keyboard 214 forward, 210 back, 196 up, 208 down, 192 left, 195 right,
// 131 fast, 129 slow, 159 home; mouse 109/108 and 111/110 the horizontal and
// vertical axes, 102 the turning button, 103 and 104 the wheel buttons.
struct FreeFlightControl {
    int trigger;
    enum Device { kKeyboard, kMouse, kMouseAxis } device;
    unsigned control;           // an axis: the positive control
    unsigned negativeControl;   // an axis only
    int alternative;            // -1: the next free one
    bool plainTrigger;          // default options instead of the value mapping
};

constexpr FreeFlightControl kFreeFlightControls[] = {
    {CameraFreeFlight::kForward, FreeFlightControl::kKeyboard, 214, 0, -1, false},
    {CameraFreeFlight::kBack, FreeFlightControl::kKeyboard, 210, 0, -1, false},
    {CameraFreeFlight::kUp, FreeFlightControl::kKeyboard, 196, 0, -1, false},
    {CameraFreeFlight::kDown, FreeFlightControl::kKeyboard, 208, 0, -1, false},
    {CameraFreeFlight::kLeft, FreeFlightControl::kKeyboard, 192, 0, -1, false},
    {CameraFreeFlight::kRight, FreeFlightControl::kKeyboard, 195, 0, -1, false},
    {CameraFreeFlight::kTurnYaw, FreeFlightControl::kMouseAxis, 108, 109, -1, false},
    {CameraFreeFlight::kTurnPitch, FreeFlightControl::kMouseAxis, 110, 111, -1, false},
    {CameraFreeFlight::kTurnHeld, FreeFlightControl::kMouse, 102, 0, -1, false},
    {CameraFreeFlight::kAlongView, FreeFlightControl::kMouse, 103, 0, -1, true},
    {CameraFreeFlight::kAgainstView, FreeFlightControl::kMouse, 104, 0, -1, true},
    {CameraFreeFlight::kFast, FreeFlightControl::kKeyboard, 131, 0, 1, false},
    {CameraFreeFlight::kSlow, FreeFlightControl::kKeyboard, 129, 0, -1, false},
    {CameraFreeFlight::kHome, FreeFlightControl::kKeyboard, 159, 0, 1, false},
};

constexpr float kFreeFlightValueOption = 0.2f;
// Below this length the view is practically vertical and has no horizontal direction to normalise.
constexpr float kFreeFlightMinHorizontal = 1e-6f;

}  // namespace

void CameraFreeFlight::MapControls(VInputMap& map, bool withHomeKey) {
    // Cleared first, so mapping the same map again does not add to earlier bindings.
    map.Clear();
    VInputOptions value;
    value.fSensitivity = kFreeFlightValueOption;
    VKeyboardPC& keyboard = VInputManagerPC::GetKeyboard();
    VMousePC& mouse = VInputManagerPC::GetMouse();
    for (const FreeFlightControl& c : kFreeFlightControls) {
        // kHome has the same number as kTriggerCount, 13, so a map that includes it needs 14
        // trigger slots.
        if (c.trigger == kHome && !withHomeKey) continue;
        const VInputOptions& options = c.plainTrigger ? VInputMap::DEFAULT_INPUT_OPTIONS : value;
        VInputDevice& device = c.device == FreeFlightControl::kKeyboard ? static_cast<VInputDevice&>(keyboard)
                                                                        : static_cast<VInputDevice&>(mouse);
        if (c.device == FreeFlightControl::kMouseAxis)
            map.MapTriggerAxis(c.trigger, device, c.negativeControl, c.control, options);
        else if (c.alternative >= 0)
            map.MapTrigger(c.trigger, c.alternative, device, c.control, options);
        else
            map.MapTrigger(c.trigger, device, c.control, options);
    }
}

bool CameraFreeFlight::Held(const VInputMap& map, int trigger) { return map.GetTriggerState(trigger) != 0.0f; }

float CameraFreeFlight::Speed(const VInputMap& map) {
    if (Held(map, kFast)) return kFastSpeed;
    if (Held(map, kSlow)) return kSlowSpeed;
    return kNormalSpeed;
}

void CameraFreeFlight::Move(const VInputMap& map, const hkvMat3& rotation, float speed, float dt, hkvVec3& position) {
    const hkvVec3 right = rotation.getColumn(0);
    const hkvVec3 forward = rotation.getColumn(1);
    hkvVec3 horizontal(forward.x, forward.y, 0.0f);
    if (horizontal.getLength() >= kFreeFlightMinHorizontal) horizontal.normalizeIfNotZero();
    // Each held trigger adds its own full step, so opposite keys cancel out. At normal speed and a
    // dt of 0.016 a step is 16 units; forward and right together move about 22.6.
    const float step = speed * dt;
    if (Held(map, kForward)) position += horizontal * step;
    if (Held(map, kBack)) position -= horizontal * step;
    if (Held(map, kUp)) position.z += step;
    if (Held(map, kDown)) position.z -= step;
    if (Held(map, kLeft)) position -= right * step;
    if (Held(map, kRight)) position += right * step;
    // The full view direction is used here, height included, whereas kForward and kBack stay
    // level.
    if (Held(map, kAlongView)) position += forward * step;
    if (Held(map, kAgainstView)) position -= forward * step;
}

bool CameraFreeFlight::Turn(const VInputMap& map, float dt, hkvVec3& angles) {
    if (!Held(map, kTurnHeld)) return false;
    // kFastSpeed serves as a fixed turning factor, whatever speed key is held: an axis value of
    // 0.001 over 0.016 seconds turns by 0.16 degrees. The angles are neither wrapped nor clamped.
    angles.z -= map.GetTriggerState(kTurnYaw) * dt * kFastSpeed;
    angles.x -= map.GetTriggerState(kTurnPitch) * dt * kFastSpeed;
    return true;
}

hkvMat3 CameraFreeFlight::Rotation(const hkvVec3& angles) {
    hkvMat3 rz, rx, ry;
    rz.setRotationMatrixZ(angles.z);
    rx.setRotationMatrixX(angles.x);
    ry.setRotationMatrixY(angles.y);
    // The order matters: yaw is outermost, so it turns about the world's z axis whatever the
    // pitch. The y rotation is innermost and leaves column 1, the forward direction, unchanged.
    hkvMat3 rotation = rz;
    rotation.multiply(rx);
    rotation.multiply(ry);
    return rotation;
}
