#include "UI/Dialog/Items/ItemFixingDialog_cl.h"

#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ItemFixingDialog_cl);

std::span<const UICallbackEntry> ItemFixingDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadFixing")};
    return kTable;
}

void ItemFixingDialog_cl::OnRestoreResult(std::int64_t serial, std::uint8_t result) {
    m_i64Serial = serial;
    m_iResult = result;
    InvokeRoot("StartRestoreEffect", {static_cast<double>(result)});
}
