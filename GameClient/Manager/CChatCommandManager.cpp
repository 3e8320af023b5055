#include "Manager/CChatCommandManager.h"

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"

CChatCommandManager& CChatCommandManager::GetInstance() {
    static CChatCommandManager instance;
    return instance;
}

void CChatCommandManager::ExecuteCommand(const std::wstring& text, int, int) {
    CDebugLog::ShowLog(1, "CChatCommandManager::ExecuteCommand>> %s", TextConvert::WideToUtf8(text).c_str());
    if (m_History.size() == kHistorySize) m_History.pop_front();
    m_History.push_back(text);
}
