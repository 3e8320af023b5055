#include "UI/Dialog/Items/PackageRandomBoxDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(PackageRandomBoxDialog_cl);

std::span<const UICallbackEntry> PackageRandomBoxDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPackageBox"),
    };
    return kTable;
}
