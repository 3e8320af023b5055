#include "UI/Dialog/RevivalDialog_cl.h"

RevivalDialog_cl::RevivalDialog_cl()
    : QuillmarchDialogBase_cl(eDialogAttribute_NeedCursor | eDialogAttribute_KeepOnModeSwitch) {
    SetLoadGroupMask(UI_LOAD_ON_DEMAND);
    AddMoviePartName(L"revival");
}

std::span<const UICallbackEntry> RevivalDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRevival"),
    };
    return kTable;
}
