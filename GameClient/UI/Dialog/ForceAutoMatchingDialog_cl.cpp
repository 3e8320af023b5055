#include "UI/Dialog/ForceAutoMatchingDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ForceAutoMatchingDialog_cl);

std::span<const UICallbackEntry> ForceAutoMatchingDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadForceAutomatching", kValueName),
    };
    return kTable;
}
