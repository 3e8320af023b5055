// The quick menu's clicks: the numbered buttons, the cash-shop button, the
// personal-room button with its boxes and requests, and the web buttons.
#include <string_view>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "System/AreaPorts.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MYROOM_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Framework/WebAddress.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "Win32/Process.h"
#include "Win32/Shell.h"
#include "UI/InGame/InGameWindows.h"

namespace {

constexpr int kChatIndex = 9;
constexpr int kCardMatchIndex = 103;
constexpr int kCashShopIndex = 122;
// This is a mask, not a bit position: PassesClickGuards ANDs it with the player's input lock, so
// the value 8 tests bit 3.
constexpr std::uint32_t kInputLockMenuBit = 8;
constexpr int kRoomMazeKind = 6;
constexpr int kWorldDistrict = 0;
constexpr int kWorldMaze = 1;
constexpr int kWorldNone = 2;
constexpr std::uint16_t kPopUpNotHere = 52324;
constexpr std::uint32_t kBattlePassNotHereText = 70016;
// The place in this table is the web button's number, so the order must match the captions in
// kWebButtonTexts: button 0 has caption 49450 and address 49451.
constexpr std::uint32_t kWebAddressTexts[QuickMenuDialog_cl::kWebButtonCount] = {49451, 49453, 49455, 49457, 49459};
constexpr std::size_t kWebAddressBytes = 510;
constexpr int kBrowserShowMode = SW_SHOW;

// Boxes and lines.
constexpr int kBoxArenaMatched = 1537;
constexpr int kBoxArenaMatching = 1526;
constexpr int kBoxPartySearchMatching = 29119;
constexpr int kBoxRoomEnter = 22004;
constexpr int kBoxRoomLowLevel = 22002;
constexpr int kBoxRoomCreate = 22000;
constexpr int kBoxRoomNoMoney = 22003;
constexpr std::uint32_t kLineRoomIsOwn = 58247;
constexpr std::uint32_t kLineRoomNotHere = 29063;
constexpr std::uint32_t kMyRoomInfoKey = 1;

InGamePanel_cl* MenuPanel() { return GetInGamePanel(); }

// A window that does not exist counts as closed, so callers need no null test of their own.
bool MenuWindowOpen(int index) {
    QuillmarchDialogBase_cl* window = InGameWindows::Dialog<QuillmarchDialogBase_cl>(index);
    return window && window->IsOpen();
}

void MenuToggle(int index, void* argument = nullptr) {
    if (InGamePanel_cl* panel = MenuPanel()) panel->Toggle(index, argument);
}

// The panel is only asked to toggle here, so the open test is what keeps this from opening a
// closed window.
void MenuCloseIfOpen(int index) {
    if (MenuWindowOpen(index)) MenuToggle(index);
}

// Without a world handler the answer is kWorldNone, which is neither district nor maze, so the
// location tests below refuse instead of letting the click through.
int MenuWorldType() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : kWorldNone; }
int MenuMazeKind() {
    return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : WorldResourceHandler::kNoMazeKind;
}

// A district, or a personal room once the world is entered.
bool InTownOrRoom() {
    return MenuWorldType() == kWorldDistrict ||
           (CPacketParser::GetInstance().m_iWorldEntered != 0 && MenuMazeKind() == kRoomMazeKind);
}

void AddChatSystemLine(const std::wstring& text) {
    if (ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>(kChatIndex)) chat->AddMessage(text, 0, nullptr, ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel, nullptr, L"", 0, L"");
}

// The text of pop-up row 52324 as a system line, when it has one.
void AddNotHereLine() {
    const TB_UI_POPUP* popup = CTableManager::FindUIPopUp(kPopUpNotHere);
    const std::wstring text = popup ? GetUITextW(popup->bodyTextId) : std::wstring();
    if (!text.empty()) AddChatSystemLine(text);
}

// The id serves as both of the box's first two arguments. When there is no message box the answer
// is dropped without being called, so nothing may depend on it arriving.
void ShowBox(int id, MessageBoxCallback answer = {}) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, std::move(answer));
}

void AnswerNothing(int) {}

}  // namespace

// A click is refused while the cursor mode is locked, while the player's input lock has the menu
// bit, or while window 103 is open. A missing panel or player does not block the click; the code
// that follows must cope with that.
bool QuickMenuDialog_cl::PassesClickGuards() const {
    InGamePanel_cl* panel = MenuPanel();
    if (panel && panel->IsCursorModeLocked()) return false;
    if (CMyPlayer* player = GetMyPlayer(); player && (player->GetInputLock() & kInputLockMenuBit)) return false;
    return !MenuWindowOpen(kCardMatchIndex);
}

ScaleformListenerResult_t* QuickMenuDialog_cl::onClickQuickMenu(VOnExternalInterfaceCall* call) {
    if (!PassesClickGuards()) return nullptr;
    ClickButton(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* QuickMenuDialog_cl::onClickQuickMenuCashshop(VOnExternalInterfaceCall*) {
    if (!PassesClickGuards()) return nullptr;
    ClickCashShop();
    return nullptr;
}

// Web buttons look only at the cursor lock. The player's input lock and an open window 103 stop
// the other buttons but not these.
ScaleformListenerResult_t* QuickMenuDialog_cl::onClickWabBtn(VOnExternalInterfaceCall* call) {
    InGamePanel_cl* panel = MenuPanel();
    if (panel && panel->IsCursorModeLocked()) return nullptr;
    ClickWebButton(UIArgInt(call, 0));
    return nullptr;
}

void QuickMenuDialog_cl::ClickButton(int button) {
    // Read once for the whole click. Below, 3 leads to the "matched" box and any other non-zero
    // state to a "matching" box, though not every button tests for both.
    const int matching = CBattleArenaManager::GetInstance().GetMatchingState();
    switch (button) {
    case 100: ClickPersonalRoom(); return;
    case 8:
    case 16:
        // The request is stored before the toggle so that it is already in place if the toggle
        // opens the window.
        QuestDialog_cl::SetOpenRequest(1);
        MenuToggle(button, GetMyPlayer());
        return;
    case 1:
        // Only state 3 blocks this button; in the other non-zero states the window still toggles,
        // unlike buttons 3 and 45.
        if (matching == 3)
            ShowBox(kBoxArenaMatched, &AnswerNothing);
        else
            MenuToggle(button);
        return;
    case 3: {
        // State 3 must be tested before the general non-zero test, which would otherwise catch it
        // and show box 1526 instead of 1537.
        if (matching == 3) {
            ShowBox(kBoxArenaMatched, &AnswerNothing);
            return;
        }
        if (matching != 0) {
            ShowBox(kBoxArenaMatching, &AnswerNothing);
            return;
        }
        // Windows 3 and 90 give way to each other: this closes 90, and case 90 closes 3.
        MenuCloseIfOpen(90);
        QuillmarchDialogBase_cl* skills = InGameWindows::Dialog<QuillmarchDialogBase_cl>(3);
        // The permission is asked only when the click would open the window in the play scene. A
        // window that is already open can therefore still be closed where opening it is not
        // allowed.
        if (SceneManager::GetInstance().IsCurrentScene("PlayScene") && skills && !skills->IsOpen() &&
            !WorldPort().IsSkillWindowAllowed())
            return;
        MenuToggle(button);
        return;
    }
    case 45:
        if (matching != 0)
            ShowBox(kBoxPartySearchMatching);
        else
            MenuToggle(button);
        return;
    case 55:
        if (CLeagueManager::GetInstance().IsLeagueMember()) MenuToggle(button);
        return;
    case 59: {
        const CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
        // One of the two loaded flags is enough; until then the click does nothing and shows no
        // message.
        if (attendance.m_bAttendanceLoaded || attendance.m_bPlayTimeLoaded) MenuToggle(button);
        return;
    }
    case 64: {
        CMyPlayer* player = GetMyPlayer();
        if (player && player->IsOnPublicTransport()) return;
        if (!InTownOrRoom())
            AddNotHereLine();
        else
            MenuToggle(button);
        return;
    }
    case 90:
        MenuCloseIfOpen(49);
        MenuCloseIfOpen(3);
        MenuToggle(90);
        return;
    case 94:
        MenuToggle(94);
        // The event may have started or ended since the button was last set, so its visibility is
        // worked out again after the toggle.
        RefreshWorldEventButton();
        return;
    case 98:
        // This button opens window 98 but does not close it; a second click has no effect.
        if (MenuWindowOpen(98)) return;
        MenuToggle(98);
        return;
    case 104:
        if (!InTownOrRoom())
            AddChatSystemLine(GetUITextW(kBattlePassNotHereText));
        else
            MenuToggle(button);
        return;
    // An unlisted button number is passed on unchanged as the window index, so a new button needs
    // a case only when it has a rule of its own.
    default: MenuToggle(button); return;
    }
}

// Three outcomes follow one another: a chat line when the place is wrong, the enter box when the
// player has a room, otherwise the create box after a level check. Requests are sent only from the
// boxes' answers.
void QuickMenuDialog_cl::ClickPersonalRoom() {
    const int worldType = MenuWorldType();
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    const bool inRoomMaze = worldType == kWorldMaze && MenuMazeKind() == kRoomMazeKind;
    const bool allowed = worldType == kWorldDistrict || (inRoomMaze && !rooms.IsMyRoom());
    if (!allowed) {
        if (ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>(kChatIndex))
            chat->AddSystemMessageArgs(inRoomMaze && rooms.IsMyRoom() ? kLineRoomIsOwn : kLineRoomNotHere, {});
        return;
    }
    if (rooms.HasRoom()) {
        ShowBox(kBoxRoomEnter, [](int button) {
            if (button != 0) return;
            // The player is looked up when the box is answered, because the object from the time
            // of the click may be gone by then.
            if (CMyPlayer* player = GetMyPlayer())
                CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MYROOM_ENTER_REQ(player->GetID(), 0);
        });
        return;
    }
    const TB_MYROOM_INFO* info = CTableManager::FindMyroomInfo(kMyRoomInfoKey);
    CMyPlayer* player = GetMyPlayer();
    if (!info || !player) return;
    if (static_cast<std::uint32_t>(player->GetLevel()) < info->minimumLevel) {
        ShowBox(kBoxRoomLowLevel, &AnswerNothing);
        return;
    }
    ShowBox(kBoxRoomCreate, [](int button) { (void)OnRoomCreateAnswer(button); });
}

// Button 0 is the consent; any other answer ends here without a request. Every path returns true,
// and the caller in ClickPersonalRoom discards the result.
bool QuickMenuDialog_cl::OnRoomCreateAnswer(int button) {
    if (button != 0) return true;
    // The buyer and the price are read when the player answers, not when
    // the box opened.
    CMyPlayer* buyer = GetMyPlayer();
    const TB_MYROOM_INFO* info = CTableManager::FindMyroomInfo(kMyRoomInfoKey);
    if (!buyer || !info) return true;
    const std::int64_t gold = buyer->GetMoney();
    // The sign is tested before the cast. Gold of -1 would turn into 18446744073709551615 and
    // cover any price. Gold equal to the price is enough.
    if (gold >= 0 && static_cast<std::uint64_t>(gold) >= info->creationCost) {
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MYROOM_CREATE_REQ(1);
        return true;
    }
    // This runs inside the answer of the create box, so the refusal is reserved as a following box
    // and not shown directly.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ReserveMessageBox(kBoxRoomNoMoney, &AnswerNothing, false, nullptr, 0);
    return true;
}

void QuickMenuDialog_cl::ClickCashShop() {
    if (!InTownOrRoom()) {
        AddNotHereLine();
        return;
    }
    InGamePanel_cl* panel = MenuPanel();
    // The shop is made visible directly, not toggled through the panel, so a click while it is
    // already visible leaves it open.
    QuillmarchUIBase_cl* shop = panel ? panel->GetDialog(kCashShopIndex) : nullptr;
    if (shop && !shop->IsVisible()) shop->SetVisible(true);
}

// ---- Web pages

const char* QuickMenuDialog_cl::StartBrowser(const std::string& address) {
    // The address comes from the text table and is handed to the shell as a parameter, so it is
    // checked first. The result is null on success, otherwise a reason for the caller's log.
    if (!WebAddress::IsPlain(address)) return "the address is no plain web address";
    // The start does not wait for the browser to become idle (the game's
    // window thread would wait with it); the first button looks for the
    // browser's window from Update. The process handle is not used.
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    // With this flag the shell may hand back a process handle that the caller owns, hence the
    // CloseHandle below. The handle can be null even after a successful start.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = Vision::Video::GetWindow();
    info.lpVerb = "open";
    info.lpFile = kBrowserProgram;
    info.lpParameters = address.c_str();
    info.nShow = kBrowserShowMode;
    const bool started = ShellExecuteExA(&info) != FALSE;
    if (info.hProcess) (void)CloseHandle(info.hProcess);
    return started ? nullptr : "the browser did not start";
}

void QuickMenuDialog_cl::ClickWebButton(int index) {
    // The number is stored before the range check, so a refused one also replaces the last button.
    // Update compares it with 0 to decide whether to look after the minimised game window.
    m_iWebButtonIndex = index;
    if (index < 0 || index >= kWebButtonCount) return;
    const std::wstring text = GetUITextW(kWebAddressTexts[index]);
    char buffer[kWebAddressBytes] = {};
    UIManager::WideToMultiByte(buffer, sizeof(buffer), text.c_str());
    // The last byte is forced to zero, so the string ends inside the buffer even when the text
    // fills it; at most 509 bytes of address remain.
    buffer[sizeof(buffer) - 1] = '\0';
    const std::string address(buffer);
    // Buttons 1 to 4 only start the browser. Minimising the game, waiting for the page and
    // restoring the window belong to button 0.
    if (index != 0) {
        if (const char* refused = StartBrowser(address))
            CDebugLog::ShowLog(1, "QuickMenuDialog_cl::onClickWabBtn>> web button %d: %s", index, refused);
        return;
    }
    HWND window = Vision::Video::GetWindow();
    if (window) ShowWindow(window, SW_MINIMIZE);
    // When the page is already open it is brought forward and no second browser is started. The
    // wait is skipped too, and Update goes straight to watching the page.
    if (ActivateWebPage(kWebPageLocation)) {
        m_bWebPageShown = true;
        return;
    }
    if (const char* refused = StartBrowser(address)) {
        // No page and no wait: nothing would bring the game back.
        if (window) ShowWindow(window, SW_RESTORE);
        CDebugLog::ShowLog(1, "QuickMenuDialog_cl::onClickWabBtn>> web button 0: %s; the game window is restored",
                           refused);
        return;
    }
    // The browser's window is looked for from Update, frame by frame.
    m_fWebPageWait = kWebPageWaitSeconds;
}

// True is returned in the one frame that ends the wait, either because the window was found or
// because time ran out. With 0.02 seconds left and a frame of 0.03 the rest is -0.01, so the wait
// ends even without a window.
bool QuickMenuDialog_cl::UpdateWebPageWait(float seconds) {
    if (m_fWebPageWait <= 0.0f) return false;
    m_fWebPageWait -= seconds;
    if (!FindWindowA(nullptr, kWebPageWindowTitle) && m_fWebPageWait > 0.0f) return false;
    m_fWebPageWait = 0.0f;
    m_bWebPageShown = true;
    return true;
}

bool QuickMenuDialog_cl::ActivateWebPage(const char* title) {
    CoInitialize(nullptr);
    IShellWindows* windows = nullptr;
    if (CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows, reinterpret_cast<void**>(&windows)) !=
            S_OK ||
        !windows) {
        CoUninitialize();
        return false;
    }
    std::wstring wanted;
    // Each byte is widened through unsigned char so that values above 127 are not sign-extended:
    // 0xE9 becomes 0x00E9, not 0xFFE9.
    for (const char* c = title; c && *c; ++c) wanted.push_back(static_cast<unsigned char>(*c));
    long count = 0;
    windows->get_Count(&count);
    bool found = false;
    for (long i = 0; i < count && !found; ++i) {
        IWebBrowser2* browser = nullptr;
        // An entry that cannot be fetched is skipped and the search goes on with the next one.
        if (windows->Item(i, &browser) != S_OK || !browser) continue;
        std::wstring location;
        HWND handle = nullptr;
        // The shell's list also holds Explorer folder windows, so the location name has to match
        // exactly. The search stops only once a window handle was obtained as well.
        if (browser->get_LocationName(&location) == S_OK && location == wanted &&
            browser->get_HWND(&handle) == S_OK) {
            SetForegroundWindow(handle);
            found = true;
        }
        browser->Release();
    }
    // The interface has to be released before CoUninitialize, which ends COM on this thread.
    windows->Release();
    CoUninitialize();
    return found;
}
