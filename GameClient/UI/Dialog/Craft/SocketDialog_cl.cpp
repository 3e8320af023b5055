#include "UI/Dialog/Craft/SocketDialog_cl.h"

#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(SocketDialog_cl);

std::span<const UICallbackEntry> SocketDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadSocket")};
    return kTable;
}

void SocketDialog_cl::RefreshItem() {
    ++m_iRefreshes;
    InvokeRoot("RefreshItem", {static_cast<double>(m_i64Selected)});
}

void SocketDialog_cl::SetSlotEffect(int slot, int on) {
    m_iEffectSlot = slot;
    InvokeRoot("SetSlotEffect", {static_cast<double>(slot), static_cast<double>(on)});
}
