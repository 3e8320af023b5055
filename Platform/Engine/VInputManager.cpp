/*
 * Holds the input devices as function-local statics, built on first use, and answers reads of
 * their control values. Values are written from outside through the setters and stay until
 * overwritten or reset. The mouse cursor and the pad's name and connection are kept beside the
 * control array, so those classes extend Reset to cover them.
 */
#include "Engine/VInputManager.h"

#include <cmath>

float VInputDevice::GetControlValue(unsigned control, float deadZone) const {
    if (control >= kControlCount) return 0.0f;
    const float value = m_values[control];
    // A value equal to the dead zone also reads 0, and a larger one comes back unscaled: with 0.2,
    // -0.2 gives 0 and -0.3 stays -0.3.
    return std::fabs(value) <= deadZone ? 0.0f : value;
}

void VInputDevice::SetControlValue(unsigned control, float value) {
    if (control < kControlCount) m_values[control] = value;
}

void VInputDevice::Reset() { m_values.fill(0.0f); }

// The cursor position ignores the dead zone, and values stored under these two ids with
// SetControlValue are not read here.
float VMousePC::GetControlValue(unsigned control, float deadZone) const {
    switch (control) {
    case CT_MOUSE_ABS_X:
        return m_fX;
    case CT_MOUSE_ABS_Y:
        return m_fY;
    default:
        return VInputDevice::GetControlValue(control, deadZone);
    }
}

void VMousePC::Reset() {
    VInputDevice::Reset();
    m_fX = m_fY = 0.0f;
    m_iSetPositionCalls = 0;
    m_iDeInitCalls = 0;
}

void VGamepadPC::Reset() {
    VInputDevice::Reset();
    m_bConnected = false;
    m_sName.clear();
}

VKeyboardPC& VInputManagerPC::GetKeyboard() {
    static VKeyboardPC keyboard;
    return keyboard;
}

VMousePC& VInputManagerPC::GetMouse() {
    static VMousePC mouse;
    return mouse;
}

VGamepadPC& VInputManagerPC::GetPad(int index) {
    static VGamepadPC pads[kPadCount];
    static VGamepadPC none;
    if (index < 0 || index >= kPadCount) {
        // The fallback pad is shared, so it is reset on each such request to drop whatever an
        // earlier caller set on it.
        none.Reset();
        return none;
    }
    return pads[index];
}

namespace {
int g_iPadActivations = 0;
}  // namespace

void VInputManagerPC::EnsurePadsInitializedAndActive() { ++g_iPadActivations; }
int VInputManagerPC::GetPadActivationCount() { return g_iPadActivations; }

void VInputManagerPC::ResetDevices() {
    g_iPadActivations = 0;
    GetKeyboard().Reset();
    GetMouse().Reset();
    for (int i = 0; i < kPadCount; ++i) GetPad(i).Reset();
}

namespace {
bool g_bInputManagerUp = false;
}  // namespace

bool VInputManagerPC::IsInitialized() { return g_bInputManagerUp; }
void VInputManagerPC::SetInitialized(bool up) { g_bInputManagerUp = up; }
