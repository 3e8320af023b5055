#include "Engine/VInputManager.h"

float VMousePC::GetControlValue(unsigned control, float) const {
    switch (control) {
    case CT_MOUSE_ABS_X:
        return m_fX;
    case CT_MOUSE_ABS_Y:
        return m_fY;
    default:
        return 0.0f;
    }
}

VMousePC& VInputManagerPC::GetMouse() {
    static VMousePC mouse;
    return mouse;
}
