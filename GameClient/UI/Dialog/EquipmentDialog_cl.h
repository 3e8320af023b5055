#pragma once
// The equipment window (in-game window 1). What the buff messages need of it
// so far: the brooch set effect's drop-down menu is refilled
// ("SetBroochSetEffectDropdownMenu" on the movie value "EquipThis", skipped
// while the value is unbound); the window counts the refills.
#include <span>

#include "UI/InGameWindow_cl.h"

class EquipmentDialog_cl : public InGameWindow_cl<EquipmentDialog_cl, 1> {
public:
    static constexpr const char* kClassName = "EquipmentDialog_cl";
    static constexpr const char* kValueName = "EquipThis";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetBroochSetEffectDropdownMenu();
    int GetBroochMenuRefreshCount() const { return m_iBroochMenuRefreshes; }

private:
    int m_iBroochMenuRefreshes = 0;
};
