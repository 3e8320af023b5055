#include "UI/Dialog/CardMatchGameDialog_cl.h"

CardMatchGameDialog_cl::CardMatchGameDialog_cl()
    : QuillmarchDialogBase_cl(eDialogAttribute_NeedCursor | eDialogAttribute_StatusBlocked |
                              eDialogAttribute_KeepOnModeSwitch | eDialogAttribute_HideWithHud |
                              eDialogAttribute_HideForCutscene) {
    SetLoadGroupMask(UI_LOAD_ON_DEMAND | UI_UNLOAD_ON_CLOSE);
    AddMoviePartName(L"cardmatchgame");
}

std::span<const UICallbackEntry> CardMatchGameDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCardMatchGame"),
    };
    return kTable;
}

void CardMatchGameDialog_cl::Create() {
    QuillmarchDialogBase_cl::Create();
    SetRootValueName("CardMatchGameDialog");
}
