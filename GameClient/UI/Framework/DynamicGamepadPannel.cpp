/*
 * Turns pad directions and the start of pad navigation into calls on a movie value, with or
 * without a tab number, and fills the default-focus record. The hint methods keep no state and
 * return false on a null value.
 */
#include "UI/Framework/DynamicGamepadPannel.h"

#include <utility>

#include "UiMovie/VScaleformValue.h"

namespace {
// Indexed by direction, so the order must match kLeft to kDown: 2 picks "SetPadRight".
constexpr const char* kPadDirectionHints[] = {"SetPadLeft", "SetPadUp", "SetPadRight", "SetPadDown"};
}  // namespace

bool DynamicGamepadPannel_noTab::SetDirectionHint(int direction, VScaleformValue* value) const {
    if (!value) return false;
    // Guards the table index; -1 or 4 would read outside the four names.
    if (direction < kLeft || direction > kDown) return false;
    return value->Invoke(kPadDirectionHints[direction]);
}

bool DynamicGamepadPannel_withTab::SetDirectionHint(VScaleformValue* value, int direction, int tab) const {
    if (!value || direction < kLeft || direction > kDown) return false;
    return value->Invoke(kPadDirectionHints[direction], {tab});
}

bool DynamicGamepadPannel_withTab::SetStartHint(VScaleformValue* value, int tab) const {
    return value && value->Invoke("SetPadStart", {tab});
}

bool DynamicGamepadPannel_noTab::SetStartHint(VScaleformValue* value) const {
    return value && value->Invoke("SetPadStart");
}

GamepadDefaultFocusHelper::GamepadDefaultFocusHelper(std::string panelName, std::int32_t x, std::int32_t y, bool first,
                                                     bool second)
    : m_strPanelName(std::move(panelName)), m_iX(x), m_iY(y), m_bFirst(first), m_bSecond(second) {
    // A virtual call inside a constructor runs this class's own Apply, not a derived override. An
    // empty name leaves m_bApplied false.
    if (!m_strPanelName.empty()) m_bApplied = Apply();
}
