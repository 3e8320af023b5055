#pragma once
// The engine's PC input devices: keyboard, mouse and game pads. There are no
// real devices; tests and the window stand-in set their control values, the
// cursor position and a pad's name and connection.
#include <array>
#include <string>

// Control ids of the mouse device.
enum VInputControl : unsigned {
    CT_MOUSE_ABS_X = 119,
    CT_MOUSE_ABS_Y = 120,
    // The keyboard's modifier keys.
    CT_KB_SHIFT = 0x1F0,
    CT_KB_CTRL = 0x1F1,
    CT_KB_ALT = 0x1F2,
};

// A device with numbered controls. A control reads 0 until it is set; ids at
// or beyond kControlCount always read 0.
class VInputDevice {
public:
    static constexpr unsigned kControlCount = 512;
    virtual ~VInputDevice() = default;
    // The control's value; 0 when its magnitude does not exceed the dead zone.
    virtual float GetControlValue(unsigned control, float deadZone = 0.0f) const;
    void SetControlValue(unsigned control, float value);
    // Every control back to 0.
    virtual void Reset();

private:
    std::array<float, kControlCount> m_values{};
};

class VKeyboardPC : public VInputDevice {};

class VMousePC : public VInputDevice {
public:
    // The absolute cursor controls read the position; the others their values.
    float GetControlValue(unsigned control, float deadZone = 0.0f) const override;
    // Moves the cursor (client-area pixels).
    void SetPosition(float x, float y) {
        m_fX = x;
        m_fY = y;
        ++m_iSetPositionCalls;
    }
    float GetX() const { return m_fX; }
    // The mouse's de-initialisation (counted since the last reset).
    void DeInit() { ++m_iDeInitCalls; }
    int GetDeInitCalls() const { return m_iDeInitCalls; }
    float GetY() const { return m_fY; }
    // How often SetPosition ran since the last reset (tests read it).
    int GetSetPositionCalls() const { return m_iSetPositionCalls; }
    void Reset() override;

private:
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    int m_iSetPositionCalls = 0;
    int m_iDeInitCalls = 0;
};

class VGamepadPC : public VInputDevice {
public:
    // A pad is active while it is connected.
    bool IsActive() const { return m_bConnected; }
    void SetConnected(bool connected) { m_bConnected = connected; }
    const std::string& GetName() const { return m_sName; }
    void SetName(std::string name) { m_sName = std::move(name); }
    void Reset() override;

private:
    bool m_bConnected = false;
    std::string m_sName;
};

class VInputManagerPC {
public:
    static constexpr int kPadCount = 4;
    static VKeyboardPC& GetKeyboard();
    static VMousePC& GetMouse();
    // Pad `index`; an index out of range gives a pad that is never connected.
    static VGamepadPC& GetPad(int index);
    // Every device back to its start state.
    static void ResetDevices();
    // Brings the pads up and lets them report; a pad here is active while
    // connected, so this only counts its calls (since the last reset).
    static void EnsurePadsInitializedAndActive();
    static int GetPadActivationCount();
    // Whether the input manager is up: the engine's start brings it up and
    // its end takes it down (the devices above answer either way).
    static bool IsInitialized();
    static void SetInitialized(bool up);
};
