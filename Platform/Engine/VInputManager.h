#pragma once
// The engine's PC input devices, as far as the client reads them: the
// mouse's absolute cursor controls. There is no real mouse; tests and the
// window stand-in set its position.

// Control ids of the mouse device.
enum VInputControl : unsigned {
    CT_MOUSE_ABS_X = 119,
    CT_MOUSE_ABS_Y = 120,
};

class VMousePC {
public:
    // The control's current value; 0 for a control the mouse does not have.
    float GetControlValue(unsigned control, float deadZone = 0.0f) const;
    // Moves the cursor (client-area pixels).
    void SetPosition(float x, float y) {
        m_fX = x;
        m_fY = y;
    }

private:
    float m_fX = 0.0f;
    float m_fY = 0.0f;
};

class VInputManagerPC {
public:
    static VMousePC& GetMouse();
};
