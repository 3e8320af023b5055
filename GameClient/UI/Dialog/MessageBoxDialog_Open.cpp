// Opening a common message box: the least the connection's boxes need. The
// box waits in the open list with its callback until it is answered.
#include <string>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"

bool MessageBoxDialog_cl::OpenMessageBox(const std::wstring& title, const std::wstring& body, int boxId,
                                         std::function<void(int)> callback, const std::wstring& button1,
                                         const std::wstring& button2, const std::wstring& button3, int exclusive) {
    (void)button2;
    (void)button3;
    (void)exclusive;
    MessageBoxEntry entry;
    entry.m_iBoxId = boxId;
    entry.m_Callback = std::move(callback);
    m_OpenBoxes.push_back(std::move(entry));
    m_iCurrentBoxId = boxId;
    CDebugLog::ShowLog(1, "MessageBoxDialog_cl::OpenMessageBox>> %s: %s [%s]", TextConvert::WideToUtf8(title).c_str(),
                       TextConvert::WideToUtf8(body).c_str(), TextConvert::WideToUtf8(button1).c_str());
    return true;
}
