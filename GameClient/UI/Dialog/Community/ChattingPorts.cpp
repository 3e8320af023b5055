// The chat window as the key actions and the world's event boxes reach it:
// their chat port, filled while the window is loaded.
#include "UI/Dialog/Community/ChattingDialog_cl.h"

void ChattingDialog_cl::_InstallChatPort() { SetChatPort(&m_ChatPort); }

void ChattingDialog_cl::_RemoveChatPort() {
    if (&ChatPort() == &m_ChatPort) SetChatPort(nullptr);
}

bool ChattingDialog_cl::ChatPortOfWindow::IsVisible() { return m_Window.IsVisible(); }

bool ChattingDialog_cl::ChatPortOfWindow::IsWritingFocused() { return m_Window.IsInputActive(); }

void ChattingDialog_cl::ChatPortOfWindow::SetDisableChattingWritableMode() { m_Window.DisableWritableMode(); }

void ChattingDialog_cl::ChatPortOfWindow::SendMacroChat(int index) { m_Window.SendMacroMessage(index); }

void ChattingDialog_cl::ChatPortOfWindow::AddSystemLine(const std::wstring& text) {
    if (text.empty()) return;
    m_Window.AddMessage(text, 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0, L"");
}

void ChattingDialog_cl::ChatPortOfWindow::AddSystemMessage(std::uint32_t textId) { m_Window.AddSystemMessage(textId); }
