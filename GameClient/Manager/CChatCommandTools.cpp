// The operator and tool commands of the chat command manager: game-master
// commands with their canonical word, the interface switch, the server time,
// the free camera, the game-master batch file and the deferred-packet
// switch.
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <memory>

#include "Combat/VDamageVisualizer.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Manager/CChatCommandManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "Table/Rows/TB_CHATTINGCOMMAND.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIText.h"

namespace {

// System lines: chat type 7 on channel 4.
constexpr int kSystemLineType = 7;
constexpr int kSystemChannel = 4;
constexpr int kFreeCameraMazeKind = 6;

void SystemLine(const std::wstring& text) {
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
        chat->AddMessage(text, 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0, L"");
}

int GmLevel() {
    const CMyPlayer* player = GetMyPlayer();
    return player ? static_cast<int>(player->GetCharInfo().adminLevel) : 0;
}

// Game-master rights and a level that reaches the command row's (compared
// signed).
bool GmLevelReaches(const TB_CHATTINGCOMMAND* row) {
    const int level = GmLevel();
    return level > 0 && row && static_cast<int>(row->f2) <= level;
}

// The integer value of a token: its leading decimal digits, 0 when none.
long TokenValue(const std::wstring& token) { return std::wcstol(token.c_str(), nullptr, 10); }

void SendGmCommand(const std::wstring& text) {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHAT_GM_COMMAND(text.c_str());
}

}  // namespace

bool CChatCommandManager::RunGmCanonical(const Line& line) {
    if (!GmLevelReaches(line.row)) return false;
    std::wstring text = line.text;
    // The server knows each command by the row's second word.
    if (line.wordIndex != 1) {
        const std::size_t start = text.find(line.tokens[0]);
        if (start != std::wstring::npos) text.replace(start, line.tokens[0].size(), L"/" + line.row->f3_7[1]);
    }
    SendGmCommand(text);
    return true;
}

bool CChatCommandManager::RunShowInterface(const Line& line) {
    if (line.tokens.size() < 2) return true;
    const bool on = TokenValue(line.tokens[1]) != 0;
    if (InGamePanel_cl* panel = GetInGamePanel(); panel && panel->IsVisible() != on) panel->SetVisible(on);
    if (GetInGamePanel()) g_DamageVisualizer.m_bHidden = !on;
    return true;
}

bool CChatCommandManager::RunServerTime(const Line&) {
    if (!FindInGameDialog<ChattingDialog_cl>()) return false;
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    const std::time_t seconds = clock.IsValid() ? static_cast<std::time_t>(clock.GetServerTime()) : 0;
    std::tm local{};
    int year = 0, month = 0, day = 0, hour = -1, minute = -1, second = -1;
    if (localtime_r(&seconds, &local)) {
        year = local.tm_year + 1900;
        month = local.tm_mon + 1;
        day = local.tm_mday;
        hour = local.tm_hour;
        minute = local.tm_min;
        second = local.tm_sec;
    }
    char text[50];
    std::snprintf(text, sizeof(text), "ServerTime : %d/%d/%d %d:%d:%d", year, month, day, hour, minute, second);
    SystemLine(TextConvert::Utf8ToWide(text));
    // Not handled: the line also goes on as chat (or as a game-master
    // command).
    return false;
}

bool CChatCommandManager::RunFreeCamera(const Line& line) {
    if (line.tokens.size() < 2) return true;
    const WorldResourceHandler* world = g_pWorldResourceHandler;
    const bool allowed =
        (world && (world->GetWorldType() == 0 || world->GetCurrentMazeKind() == kFreeCameraMazeKind)) ||
        GmLevelReaches(line.row);
    if (!allowed) {
        SystemLine(GetUITextW(kFreeCameraRefusedText));
        return true;
    }
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    if (!camera) return true;
    if (TokenValue(line.tokens[1]) != 0) {
        camera->StartFilmingCamera();
    } else if (!g_pCutSceneManager || !g_pCutSceneManager->IsPlay()) {
        camera->ResetToFollowCamera(true);
    }
    return true;
}

bool CChatCommandManager::RunGmBatchFile(const Line& line) {
    if (line.tokens.size() != 2 || !GmLevelReaches(line.row)) return false;
    const std::wstring& path = line.tokens[1];
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(TextConvert::WideToUtf8(path).c_str(), "r"),
                                                         &std::fclose);
    if (!file) {
        // The path is a substitution, never a format.
        SystemLine(L"File '" + path + L"' not found.");
        return true;
    }
    // A longer line arrives in pieces; each piece is its own request.
    char piece[kBatchPieceChars + 1];
    while (std::fgets(piece, sizeof(piece), file.get())) SendGmCommand(L"/item 1 " + TextConvert::Utf8ToWide(piece));
    return true;
}

bool CChatCommandManager::RunAsyncPacketSwitch(const Line& line) {
    if (line.tokens.size() < 2) return true;
    if (!GmLevelReaches(line.row)) return true;
    const long value = TokenValue(line.tokens[1]);
    CGeneral::GetInstance().SetAsyncPacket(value != 0);
    if (g_pAsyncPacketProcessManager) g_pAsyncPacketProcessManager->SetVerboseLog(value == 2);
    if (QMFramework* app = g_spApplication.GetPtr()) app->ResetFrameStatistics();
    return true;
}
