#include "UI/Dialog/EquipmentDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(EquipmentDialog_cl);

std::span<const UICallbackEntry> EquipmentDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadEquip"),
    };
    return kTable;
}

void EquipmentDialog_cl::SetBroochSetEffectDropdownMenu() {
    ++m_iBroochMenuRefreshes;
    InvokeMovieValue(kValueName, "SetBroochSetEffectDropdownMenu");
}
