#include "UI/Dialog/ChattingDialog_cl.h"

ChattingDialog_cl::ChattingDialog_cl() : QuillmarchDialogBase_cl(0) {
    m_dwAttribute = eDialogAttribute_KeepOnModeSwitch | eDialogAttribute_HideWithHud | eDialogAttribute_ShowWithHud |
                    eDialogAttribute_HideForCutscene | eDialogAttribute_ShowAfterCutscene;
    SetLoadGroupMask(UI_LOAD_WITH_CONTAINER);
    AddMoviePartName(L"chatting");
}

std::span<const UICallbackEntry> ChattingDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadChatting"),
    };
    return kTable;
}

void ChattingDialog_cl::Create() {
    QuillmarchDialogBase_cl::Create();
    SetRootValueName("chatting");
}

void ChattingDialog_cl::SetIMECandidate(bool show) { InvokeRoot("SetIMECandidate", {show}); }

void ChattingDialog_cl::SetIMEMode(int mode) {
    m_iIMEMode = mode;
    InvokeRoot("SetLanguageBtnText", {mode});
}
