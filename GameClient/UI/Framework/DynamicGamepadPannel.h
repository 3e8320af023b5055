#pragma once
// Pad-button hints on a window's movie value, and the default-focus record a
// window builds for the pad. The tab-less panel tells the movie which way
// the pad moved ("SetPadLeft", "SetPadUp", "SetPadRight", "SetPadDown") and
// that the pad's navigation starts ("SetPadStart").
#include <cstdint>
#include <string>

class VScaleformValue;

class DynamicGamepadPannel_base {
public:
    virtual ~DynamicGamepadPannel_base() = default;
    // The pad directions: 0 left, 1 up, 2 right, 3 down.
    static constexpr int kLeft = 0, kUp = 1, kRight = 2, kDown = 3;
};

class DynamicGamepadPannel_noTab : public DynamicGamepadPannel_base {
public:
    // One direction hint without arguments; another direction or a null
    // value does nothing. False when nothing was called.
    bool SetDirectionHint(int direction, VScaleformValue* value) const;
    bool SetStartHint(VScaleformValue* value) const;
};

// The same hints with the window's tab number as their one argument.
class DynamicGamepadPannel_withTab : public DynamicGamepadPannel_base {
public:
    bool SetDirectionHint(VScaleformValue* value, int direction, int tab) const;
    bool SetStartHint(VScaleformValue* value, int tab) const;
};

// A window's pad default focus: the pad panel's name, the focus position and
// two flags. Applying it answers true and changes nothing.
class GamepadDefaultFocusHelper {
public:
    GamepadDefaultFocusHelper() = default;
    GamepadDefaultFocusHelper(std::string panelName, std::int32_t x, std::int32_t y, bool first, bool second);
    virtual ~GamepadDefaultFocusHelper() = default;
    virtual bool Apply() { return true; }

    const std::string& GetPanelName() const { return m_strPanelName; }
    std::int32_t GetX() const { return m_iX; }
    std::int32_t GetY() const { return m_iY; }
    bool GetFirstFlag() const { return m_bFirst; }
    bool GetSecondFlag() const { return m_bSecond; }
    bool IsApplied() const { return m_bApplied; }

private:
    std::string m_strPanelName;
    std::int32_t m_iX = 0;
    std::int32_t m_iY = 0;
    bool m_bFirst = false;
    bool m_bSecond = false;
    bool m_bApplied = false;
};
