#include "UI/Dialog/ChattingDialog_cl.h"

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/UIRegistry.h"
#include "UI/UIText.h"

#include <utility>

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

void ChattingDialog_cl::AppendLine(Line line) {
    // Until the lines are drawn, the log shows each as the player would read it.
    CDebugLog::ShowLog(1, "ChattingDialog_cl::AddMessage>> type %d: %s", line.type,
                       TextConvert::WideToUtf8(line.text).c_str());
    m_Lines.push_back(std::move(line));
    while (m_Lines.size() > kMaxLines) m_Lines.pop_front();
}

void ChattingDialog_cl::AddMessage(const std::wstring& text, int chatType, int subType) {
    AppendLine({text, chatType, subType, {}, 0});
}

void ChattingDialog_cl::AddSystemMessageArgs(std::uint32_t textId, std::initializer_list<const wchar_t*> texts) {
    AppendLine({FormatUITextW(textId, texts), 7, 4, {}, textId});
}

void ChattingDialog_cl::ReceiveSystemMessage(int kind, int colour, const std::wstring& text, const std::wstring& second,
                                             std::uint32_t templateId) {
    if (kind == 7 && templateId == 0) templateId = 676;
    AppendLine({text, kind, colour, second, templateId});
}
