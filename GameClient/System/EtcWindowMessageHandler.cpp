#include "System/EtcWindowMessageHandler.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CChatCommandManager.h"
#include "System/DeploymentSettings.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Win32/Window.h"

namespace {

// A missing text is written empty.
std::wstring TextOf(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

const wchar_t* DifficultyWord(std::uint8_t difficulty) {
    switch (difficulty) {
    case 0:
        return L"Normal";
    case 1:
        return L"Hard";
    case 2:
        return L"Maniac";
    default:
        return L"Unknown";
    }
}

std::wstring Number(long value) {
    wchar_t text[16];
    const int n = std::swprintf(text, 16, L"%ld", value);
    return n > 0 ? std::wstring(text, static_cast<std::size_t>(n)) : std::wstring();
}

}  // namespace

EtcWindowMessageHandler::~EtcWindowMessageHandler() { DeregisterCallbacks(); }

void EtcWindowMessageHandler::RegisterCallbacks() { VInputCallbacks::OnCopyDataMessage.RegisterCallback(this); }

void EtcWindowMessageHandler::DeregisterCallbacks() { VInputCallbacks::OnCopyDataMessage.DeregisterCallback(this); }

void EtcWindowMessageHandler::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || data->m_pSender != &VInputCallbacks::OnCopyDataMessage) return;
    const auto* request = dynamic_cast<VCopyDataDataObject*>(data);
    if (!request) return;
    if (request->m_iRequest == kChatCommandRequest)
        RunChatCommand(request->m_pData, request->m_iSize);
    else if (request->m_iRequest == kDungeonListRequest)
        SendDungeonList(request->m_hFrom);
}

// The text is read only within the sender's size: whole UTF-16 units, a
// terminator inside, at most kMaxCommandBytes.
void EtcWindowMessageHandler::RunChatCommand(const void* data, DWORD size) {
    if (!data || size < 2 || size % 2 != 0 || size > kMaxCommandBytes) {
        CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> chat command request of %u bytes dropped",
                           static_cast<unsigned>(size));
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t units = 0;
    const std::size_t total = size / 2;
    while (units < total && (bytes[2 * units] | bytes[2 * units + 1]) != 0) ++units;
    if (units == total) {
        CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> chat command request without a terminator dropped");
        return;
    }
    const std::wstring text = TextConvert::Utf16LeToWide(bytes, units);
    if (text.empty() || text[0] != L'/') return;
    if (!CGeneral::GetInstance().GetDeploymentSettings().allowChatCommandsByMessage) {
        CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> chat commands by window message are off; dropped");
        return;
    }
    CChatCommandManager::GetInstance().ExecuteCommand(text, 0, 0);
}

std::wstring EtcWindowMessageHandler::BuildDungeonList() {
    std::wstring text;
    for (const TB_DISTRICT& row : CTableManager::GetTable<TB_DISTRICT>()) {
        const TB_UI_STRING* name = CTableManager::FindUIString(row.nameTextId);
        if (!name) continue;
        text += Number(static_cast<std::uint16_t>(row.key));
        text += L',';
        text += name->text;
        text += L',';
    }
    for (const TB_MAZE_INFO& row : CTableManager::GetTable<TB_MAZE_INFO>()) {
        text += Number(static_cast<std::int16_t>(row.key));
        text += L',';
        text += TextOf(row.nameTextId);
        text += L'[';
        text += TextOf(row.detailTextId);
        text += L"][";
        text += DifficultyWord(row.difficulty);
        text += L"],";
    }
    return text;
}

void EtcWindowMessageHandler::SendDungeonList(HWND to) {
    if (!IsWindow(to)) {
        CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> dungeon list request from a window that is gone; dropped");
        return;
    }
    std::string utf16;
    TextConvert::AppendWideAsUtf16Le(BuildDungeonList(), utf16);
    utf16.append(2, '\0');
    COPYDATASTRUCT answer{kDungeonListAnswer, static_cast<DWORD>(utf16.size()), utf16.data()};
    ULONG_PTR result = 0;
    if (!SendMessageTimeoutA(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&answer), SMTO_ABORTIFHUNG,
                             kAnswerTimeoutMs, &result))
        CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> the requesting program did not take the dungeon list");
}
