#include "UI/Dialog/ChattingDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ChattingDialog_cl);

std::span<const UICallbackEntry> ChattingDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadChatting"),
    };
    return kTable;
}

void ChattingDialog_cl::SetIMECandidate(bool show) { InvokeRoot("SetIMECandidate", {show}); }

void ChattingDialog_cl::SetIMEMode(int mode) {
    m_iIMEMode = mode;
    InvokeRoot("SetLanguageBtnText", {mode});
}

void ChattingDialog_cl::AddMessage(const std::wstring& text, int chatType, int subType) {
    if (m_Lines.size() >= kMaxLines) m_Lines.erase(m_Lines.begin());
    m_Lines.push_back({text, chatType, subType});
}
