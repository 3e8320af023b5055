// The operator and tool commands of the chat command manager: game-master
// commands with their canonical word, the interface switch, the help window,
// the head-up display's hit-point numbers, the own-character screenshots,
// the server time, the free camera, the game-master batch file and the
// deferred-packet switch.
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

#include "Combat/VDamageVisualizer.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Engine/TextConvert.h"
#include "Engine/VRenderTargetObjectManager.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Manager/CChatCommandManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/GameTestingSuit.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHATTINGCOMMAND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "Win32/Process.h"
#include "Win32/Time.h"

namespace {

// System lines: chat type 7 on channel 4.
constexpr int kSystemLineType = 7;
constexpr int kSystemChannel = 4;
constexpr int kFreeCameraMazeKind = 6;

void SystemLine(const std::wstring& text) {
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
        chat->AddMessage(text, 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0, L"");
}

// Gives 0 while there is no player object, which GmLevelReaches treats as no rights, so rights are
// refused until the player exists.
int GmLevel() {
    const CMyPlayer* player = GetMyPlayer();
    return player ? static_cast<int>(player->GetCharInfo().adminLevel) : 0;
}

// Game-master rights and a level that reaches the command row's (compared
// signed).
bool GmLevelReaches(const TB_CHATTINGCOMMAND* row) {
    // A level of 0 fails even for a row that asks for 0: with level 0 and a required level 0 the
    // second comparison would hold, but level > 0 stops it first. A null row is refused too.
    const int level = GmLevel();
    return level > 0 && row && static_cast<int>(row->requiredGmLevel) <= level;
}

// The integer value of a token: its leading decimal digits, 0 when none.
long TokenValue(const std::wstring& token) { return std::wcstol(token.c_str(), nullptr, 10); }

void SendGmCommand(const std::wstring& text) {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHAT_GM_COMMAND(text.c_str());
}

}  // namespace

// Returning false leaves the line unhandled, so a player below the row's level gets no refusal
// here. With the level reached, the typed line goes to the server whole, arguments included, with
// at most its command word changed.
bool CChatCommandManager::RunGmCanonical(const Line& line) {
    if (!GmLevelReaches(line.row)) return false;
    std::wstring text = line.text;
    // The server knows each command by the row's second word.
    if (line.wordIndex != 1) {
        // Only the first occurrence is replaced, and the rest of the line keeps its spacing
        // because the raw text is edited rather than rebuilt from the tokens. The replacement
        // brings its own slash, so tokens[0] has to include the typed one.
        const std::size_t start = text.find(line.tokens[0]);
        if (start != std::wstring::npos) text.replace(start, line.tokens[0].size(), L"/" + line.row->commands[1]);
    }
    SendGmCommand(text);
    return true;
}

// Needs a second token: 0 or a word without leading digits hides the interface, another number
// shows it.
bool CChatCommandManager::RunShowInterface(const Line& line) {
    const bool on = TokenValue(line.tokens[1]) != 0;
    // SetVisible is called only on a real change. The damage numbers are set separately below, so
    // they follow the switch even when the panel already had the wanted state, but not when there
    // is no panel.
    if (InGamePanel_cl* panel = GetInGamePanel(); panel && panel->IsVisible() != on) panel->SetVisible(on);
    if (GetInGamePanel()) g_DamageVisualizer.m_bHidden = !on;
    return true;
}

// Prints the server clock as a local system line. Without a chat window there is nowhere to print
// and the line is passed on at once.
bool CChatCommandManager::RunServerTime(const Line&) {
    if (!FindInGameDialog<ChattingDialog_cl>()) return false;
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // An invalid clock gives 0, which prints as the start of the Unix epoch in the local time
    // zone. The starting values above the conversion show up only if localtime_r fails, as "0/0/0
    // -1:-1:-1".
    const std::time_t seconds = clock.IsValid() ? static_cast<std::time_t>(clock.GetServerTime()) : 0;
    std::tm local{};
    int year = 0, month = 0, day = 0, hour = -1, minute = -1, second = -1;
    if (localtime_r(&seconds, &local)) {
        // tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 0 print as 2024/1.
        // The fields are not padded, so five past nine appears as 9:5.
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

// Open to everyone in world type 0 and in the one maze kind above; elsewhere the player needs the
// row's game-master level. A refusal prints a line and consumes the command, unlike
// RunGmCanonical, which passes it on.
bool CChatCommandManager::RunFreeCamera(const Line& line) {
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
    // A nonzero number starts the free camera; 0 or a plain word returns to the follow camera.
    // During a cut scene the return is skipped, so the scene keeps control of the camera, and the
    // command is still consumed.
    if (TokenValue(line.tokens[1]) != 0) {
        camera->StartFilmingCamera();
    } else if (!g_pCutSceneManager || !g_pCutSceneManager->IsPlay()) {
        camera->ResetToFollowCamera(true);
    }
    return true;
}

// Takes exactly one path token; a line with more tokens, or a player below the level, is left
// unhandled. Once accepted, the command is consumed whether or not the file can be used.
bool CChatCommandManager::RunGmBatchFile(const Line& line) {
    if (line.tokens.size() != 2 || !GmLevelReaches(line.row)) return false;
    const std::wstring& path = line.tokens[1];
    // Opened in binary mode so that line ends reach GmBatchFile::Split unchanged. The unique_ptr
    // closes the file on each return below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(TextConvert::WideToUtf8(path).c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        // The path is a substitution, never a format.
        SystemLine(L"File '" + path + L"' not found.");
        return true;
    }
    // The whole file or nothing: one byte more than the cap tells a file
    // that is too large.
    std::string content(kBatchFileMaxBytes + 1, '\0');
    // Shrinks the buffer to the bytes actually read. A file of exactly kBatchFileMaxBytes passes;
    // one byte more fills the buffer and is refused before any command is sent.
    content.resize(std::fread(content.data(), 1, content.size(), file.get()));
    if (content.size() > kBatchFileMaxBytes) {
        SystemLine(L"File '" + path + L"' is too large.");
        return true;
    }
    const GmBatchFile::Commands batch = GmBatchFile::Split(content);
    // The good lines are sent first, in file order, and a line that is too long does not hold back
    // the others. Those are reported afterwards by number.
    for (const std::wstring& command : batch.commands) SendGmCommand(command);
    for (const int lineNumber : batch.tooLong)
        SystemLine(L"File '" + path + L"' line " + std::to_wstring(lineNumber) + L" is too long.");
    return true;
}

// Turns each non-empty line into one item command. For "100\r\n\r\n200" the pieces start at 0, 5
// and 7; the second is empty, so the result is "/item 1 100" and "/item 1 200". Lines are not
// trimmed: one holding only spaces still makes a command.
GmBatchFile::Commands GmBatchFile::Split(std::string_view content) {
    static constexpr std::wstring_view kItemCommand = L"/item 1 ";
    Commands out;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < content.size()) {
        // A line ends at "\n", "\r\n" or a lone "\r".
        std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = content.size();
        const std::string_view piece = content.substr(start, end - start);
        // "\r\n" must be skipped as one end, or the numbers in tooLong would run ahead of the
        // file's lines. On a last line without an end, end equals the size: substr then gives an
        // empty view and start passes the size, which ends the loop.
        start = end + (content.substr(end, 2) == "\r\n" ? 2 : 1);
        // Counted before the empty-line test, so reported numbers match the lines of the file.
        ++lineNumber;
        if (piece.empty()) continue;
        std::wstring command(kItemCommand);
        command += TextConvert::Utf8ToWide(std::string(piece));
        // The limit covers the whole command, including the eight characters of the prefix. A
        // longer one is recorded, not cut, since a shortened item id would name another item.
        if (command.size() > CChatCommandManager::kBufferUnits - 1) {
            out.tooLong.push_back(lineNumber);
            continue;
        }
        out.commands.push_back(std::move(command));
    }
    return out;
}

bool CChatCommandManager::RunHelp(const Line&) {
    CHelperManager::GetInstance().OpenHelpContents(kHelpEntry);
    return true;
}

bool CChatCommandManager::RunHpText(const Line& line) {
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->ShowHpText(TokenValue(line.tokens[1]) != 0);
    return true;
}

// With no argument it takes one picture, "all" and "stop" control a sequence, and another word
// goes to PreviewFurniture. Only a missing player leaves the line unhandled.
bool CChatCommandManager::RunTargetScreenShot(const Line& line) {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return false;
    SYSTEMTIME t{};
    GetLocalTime(&t);
    // "<screenshot folder>/TargetScreenShot", made when missing; the current
    // directory when it cannot be made.
    const std::string& base = COptionManager::GetInstance().m_Game.screenShotPath;
    char directory[MAX_PATH];
    const int length =
        std::snprintf(directory, sizeof(directory), "%s/%s", base.empty() ? "." : base.c_str(), "TargetScreenShot");
    // snprintf returns the length it needed, so a value at or above the buffer size means the path
    // was cut and must not be used.
    const bool fits = length > 0 && static_cast<std::size_t>(length) < sizeof(directory);
    // The result is ignored because the call also fails when the folder already exists. The
    // attributes read next decide: a missing path or a plain file of that name leads to the
    // current directory.
    if (fits) CreateDirectoryA(directory, nullptr);
    const DWORD attributes = fits ? GetFileAttributesA(directory) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const DWORD n = GetCurrentDirectoryA(sizeof(directory), directory);
        // GetCurrentDirectoryA returns 0 on failure and the needed size when the buffer is too
        // small; both fall back to ".".
        if (n == 0 || n >= sizeof(directory)) std::snprintf(directory, sizeof(directory), ".");
    }
    char name[MAX_PATH];
    // On 5 March 2024 at 09:07:02 the name ends in QMTargetScreenShot_20240305[09-07-02]. It is
    // exact to the second, so two commands within one second get the same name.
    const int written = std::snprintf(name, sizeof(name), "%s\\QMTargetScreenShot_%d%02d%02d[%02d-%02d-%02d]",
                                      directory, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    // A name that does not fit is not cut into another file.
    if (written <= 0 || static_cast<std::size_t>(written) + 4 >= sizeof(name)) return true;

    // The extension is added here, which is why the check above reserves four characters. The
    // sequence capture below receives the name without it.
    const std::string file = std::string(name) + ".png";
    if (line.tokens.size() < 2) {
        // The linked mover when the player has one and it is still there.
        CMoverEx* linked = player->FindLinkedMover();
        VisBaseEntity_cl* subject = linked ? static_cast<VisBaseEntity_cl*>(linked) : player;
        if (!VRenderTargetObjectManager::SavePNGMover(subject, file.c_str()))
            CDebugLog::ShowLog(1, "TargetScreenShot>> %s could not be written", file.c_str());
    } else if (line.tokens[1] == L"all") {
        // The optional third token is the rate, 20 when absent; a token that is not a number reads
        // as 0.
        const float rate = line.tokens.size() > 2 ? std::wcstof(line.tokens[2].c_str(), nullptr) : 20.0f;
        player->StartSequenceCapture(name, rate);
    } else if (line.tokens[1] == L"stop") {
        player->StopSequenceCapture();
    } else {
        PreviewFurniture(*player, line.tokens[1], file);
    }
    return true;
}

// The furniture goes where the player stands as the game scene's placed test
// model (the testing suit's), which also keeps what the picture is of.
void CChatCommandManager::PreviewFurniture(CMyPlayer& player, const std::wstring& token, const std::string& file) {
    GameTestingSuit* preview = g_pGameTestingSuit;
    // An item id: digits only, within 32 bits.
    std::uint32_t itemId = 0;
    // Ten digits are enough for the largest 32-bit value, 4294967295, and keep the conversion
    // below from overflowing.
    bool number = !token.empty() && token.size() <= 10;
    for (wchar_t c : token) number = number && c >= L'0' && c <= L'9';
    if (number) {
        const unsigned long long value = std::wcstoull(token.c_str(), nullptr, 10);
        // Ten digits can still be too large: 9999999999 passes the digit test and fails here.
        // itemId then holds a cut value, but the lookup below is skipped because number is false.
        number = value <= 0xFFFFFFFFull;
        itemId = static_cast<std::uint32_t>(value);
    }
    const TB_ITEM* item = number && itemId ? CTableManager::FindItem(itemId) : nullptr;
    const TB_MYROOM_FURNITURE* furniture = item ? CTableManager::FindMyroomFurniture(item->furnitureId) : nullptr;
    if (!preview) {
        CDebugLog::ShowLog(1, "TargetScreenShot>> no furniture preview outside a game scene");
        return;
    }
    const std::string model = furniture ? TextConvert::WideToUtf8(furniture->modelName) : std::string();
    if (furniture && preview->SpawnBatchObject(static_cast<int>(furniture->modelKind), model.c_str())) {
        // The player is hidden only once the model stands, so a failed spawn never leaves the
        // scene without both.
        player.SetVisible(false);
        const IVisApp_cl* app = Vision::GetApplication();
        const auto* engine = dynamic_cast<const VisionApp_cl*>(app);
        // Hands over the current run count with the file name and item id; the count is 0 when the
        // application is not a VisionApp_cl. No picture is written in this method.
        preview->SetCapture(engine ? engine->GetRunCount() : 0, file, itemId);
        return;
    }
    // Reached for a word that is no item id, an item without furniture or a failed spawn. It
    // undoes an earlier preview, so a plain word such as "off" brings the player back and hides
    // the model.
    if (!player.IsVisible()) player.SetVisible(true);
    preview->HideBatchObject();
}

// Below the level the line is consumed without a message. 0 turns the deferral off, 2 turns it on
// with verbose logging, and other numbers turn it on without the logging.
bool CChatCommandManager::RunAsyncPacketSwitch(const Line& line) {
    if (!GmLevelReaches(line.row)) return true;
    const long value = TokenValue(line.tokens[1]);
    CGeneral::GetInstance().SetAsyncPacket(value != 0);
    if (g_pAsyncPacketProcessManager) g_pAsyncPacketProcessManager->SetVerboseLog(value == 2);
    // Frame statistics restart with each switch, so figures from the two modes do not mix.
    if (QMFramework* app = g_spApplication.GetPtr()) app->ResetFrameStatistics();
    return true;
}
