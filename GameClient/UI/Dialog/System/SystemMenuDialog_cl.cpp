/*
 * Builds the system menu's entry list for the player's current place and runs the action of the
 * entry chosen. Opening the menu takes a snapshot of place flags, turns the matching table rows
 * into entries and sends labels and kinds to the movie; the movie later sends back an index into
 * that same list. Leaving a maze, going to the lobby and quitting ask through a pop-up with a
 * count-down, driven by Update, which answers with button 0 when the time is up. The pop-up id,
 * its text template and the pending callback form one state, and the static running flag is
 * cleared before a callback runs so that one question does not get two answers.
 */
#include "UI/Dialog/System/SystemMenuDialog_cl.h"

#include <utility>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/EngineClock.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CNoticePopupManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CUISoundManager.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/SmallCodecs.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "System/CStringUtil.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UI/Framework/WebAddress.h"
#include "UiMovie/VScaleformValue.h"
#include "Win32/Process.h"
#include "Win32/Window.h"

QM_REGISTER_INGAME_UI(SystemMenuDialog_cl);


namespace {
// Longest body template, in wide characters, that ShowCountdownConfirm keeps; longer text is cut
// before the seconds are filled in.
constexpr std::size_t kSystemMenuTemplateUnits = 511;
// Size of the narrow address buffer in OpenWebPage, terminator included, so at most 1023 bytes of
// address remain.
constexpr std::size_t kSystemMenuAddressBytes = 1024;
constexpr int kSystemMenuChatWindow = 9;
// A maze whose retry mode is 2 also offers the restart in the system menu.
constexpr int kSystemMenuRestartRetryMode = 2;
constexpr int kSystemMenuArenaResultWindow = 92;
constexpr int kSystemMenuTutorialMaze = 1;
constexpr int kSystemMenuRoomMaze = 6;
constexpr int kSystemMenuCutsceneMaze = 9;
constexpr int kSystemMenuArenaMaze = 12;
constexpr std::uint16_t kSystemMenuCutsceneBox = 5318;
constexpr std::uint16_t kSystemMenuLeaveRoomBox = 49008;
constexpr std::uint16_t kSystemMenuRestartBox = 18277;
constexpr int kSystemMenuTutorialSector = 10001;
constexpr std::uint32_t kSystemMenuTutorialEpisode = 100009;
constexpr std::uint32_t kSystemMenuLobbyInputLock = 8;
// The restart entry's label when its text is missing.
constexpr const wchar_t* kSystemMenuRestartFallback = L"메이즈 재도전";

// The pad's rectangles of the entries.
constexpr int kPadEntryX = 869, kPadEntryY = 414, kPadEntryStep = 45, kPadLastExtra = 13, kPadEntryWidth = 179,
              kPadEntryHeight = 33;

// The label of every kind (text ids).
struct SystemMenuKindRow {
    int kind;
    std::uint32_t textId;
};
// Looked up by kind, so the order of the rows has no effect. A kind without a row gets an empty
// label; a new kind needs a row here besides its row in the place table and its case in
// ChooseEntry.
constexpr SystemMenuKindRow kSystemMenuKinds[] = {
    {SystemMenuDialog_cl::kKindNotices, 49237}, {SystemMenuDialog_cl::kKindCoupon, 18657},
    {SystemMenuDialog_cl::kKindOptions, 49201}, {SystemMenuDialog_cl::kKindHelp, 35100},
    {SystemMenuDialog_cl::kKindLobby, 49202},   {SystemMenuDialog_cl::kKindEscape, 49228},
    {SystemMenuDialog_cl::kKindLeaveMaze, 49219}, {SystemMenuDialog_cl::kKindLeaveTutorial, 49229},
    {SystemMenuDialog_cl::kKindLeaveRoom, 29060}, {SystemMenuDialog_cl::kKindQuit, 49205},
    {SystemMenuDialog_cl::kKindClose, 49206},   {SystemMenuDialog_cl::kKindRestart, 49502},
    {SystemMenuDialog_cl::kKindWebPage, 49243},
};

// Only the restart entry has a fallback. For another kind a missing text stays empty and the entry
// is still listed, because SetMenuIcons does not look at the label.
std::wstring SystemMenuLabel(int kind) {
    for (const SystemMenuKindRow& row : kSystemMenuKinds) {
        if (row.kind != kind) continue;
        std::wstring text = GetUITextW(row.textId);
        if (text.empty() && kind == SystemMenuDialog_cl::kKindRestart) text = kSystemMenuRestartFallback;
        return text;
    }
    return {};
}

// The place of the menu and when each entry of its list shows.
enum class SystemMenuPlace { Town, Tutorial, Room, Dungeon };
// Conditions that SetMenuIcons tests against the flags _ComputePlace set when the menu was opened;
// a change of state while the menu is open does not alter the list.
enum class EntryRule { Always, NotOnFurniture, TutorialSkip, Restart };
struct SystemMenuPlaceRow {
    SystemMenuPlace place;
    int kind;
    EntryRule rule;
};
// Rows of one place appear in the menu in the order they have here, between the fixed entries that
// SetMenuIcons adds at the start and the end. Moving a row moves the entry on screen, and its pad
// rectangle with it.
constexpr SystemMenuPlaceRow kSystemMenuPlaceEntries[] = {
    {SystemMenuPlace::Tutorial, SystemMenuDialog_cl::kKindCoupon, EntryRule::Always},
    {SystemMenuPlace::Tutorial, SystemMenuDialog_cl::kKindOptions, EntryRule::Always},
    {SystemMenuPlace::Tutorial, SystemMenuDialog_cl::kKindEscape, EntryRule::NotOnFurniture},
    {SystemMenuPlace::Tutorial, SystemMenuDialog_cl::kKindLeaveTutorial, EntryRule::TutorialSkip},
    {SystemMenuPlace::Tutorial, SystemMenuDialog_cl::kKindQuit, EntryRule::Always},
    {SystemMenuPlace::Room, SystemMenuDialog_cl::kKindCoupon, EntryRule::Always},
    {SystemMenuPlace::Room, SystemMenuDialog_cl::kKindOptions, EntryRule::Always},
    {SystemMenuPlace::Room, SystemMenuDialog_cl::kKindHelp, EntryRule::Always},
    {SystemMenuPlace::Room, SystemMenuDialog_cl::kKindEscape, EntryRule::NotOnFurniture},
    {SystemMenuPlace::Room, SystemMenuDialog_cl::kKindLeaveRoom, EntryRule::Always},
    {SystemMenuPlace::Room, SystemMenuDialog_cl::kKindQuit, EntryRule::Always},
    {SystemMenuPlace::Dungeon, SystemMenuDialog_cl::kKindCoupon, EntryRule::Always},
    {SystemMenuPlace::Dungeon, SystemMenuDialog_cl::kKindOptions, EntryRule::Always},
    {SystemMenuPlace::Dungeon, SystemMenuDialog_cl::kKindHelp, EntryRule::Always},
    {SystemMenuPlace::Dungeon, SystemMenuDialog_cl::kKindEscape, EntryRule::NotOnFurniture},
    {SystemMenuPlace::Dungeon, SystemMenuDialog_cl::kKindRestart, EntryRule::Restart},
    {SystemMenuPlace::Dungeon, SystemMenuDialog_cl::kKindLeaveMaze, EntryRule::Always},
    {SystemMenuPlace::Dungeon, SystemMenuDialog_cl::kKindQuit, EntryRule::Always},
    {SystemMenuPlace::Town, SystemMenuDialog_cl::kKindCoupon, EntryRule::Always},
    {SystemMenuPlace::Town, SystemMenuDialog_cl::kKindOptions, EntryRule::Always},
    {SystemMenuPlace::Town, SystemMenuDialog_cl::kKindHelp, EntryRule::Always},
    {SystemMenuPlace::Town, SystemMenuDialog_cl::kKindEscape, EntryRule::NotOnFurniture},
    {SystemMenuPlace::Town, SystemMenuDialog_cl::kKindLobby, EntryRule::Always},
    {SystemMenuPlace::Town, SystemMenuDialog_cl::kKindQuit, EntryRule::Always},
};

// The confirmation of leaving a maze by its kind (0: the tutorial or the
// common confirmation, chosen by the caller).
struct SystemMenuLeaveRow {
    int mazeKind;
    std::uint16_t messageId;
};
// A maze kind not listed here leaves the message id at 0 in _LeaveDungeon, which then picks the
// tutorial or the common text. Kind 7 gives 49011, for example, while kind 6 falls through to
// 48997.
constexpr SystemMenuLeaveRow kSystemMenuLeaveConfirms[] = {
    {2, 49010}, {8, 49010}, {9, 49010}, {7, 49011}, {10, 1536}, {kSystemMenuArenaMaze, 29118},
};
constexpr std::uint16_t kSystemMenuTutorialNewConfirm = 18305, kSystemMenuTutorialConfirm = 18306,
                        kSystemMenuCommonLeaveConfirm = 48997;

// Fills the open "{0}" of the template. It is used for the first body and again for each new
// second, so the template itself must stay unformatted.
std::wstring SystemMenuSecondsText(const std::wstring& format, int seconds) {
    const std::wstring count = CStringUtil::GetInstance()->IntToWString(seconds);
    return FormatTextW(format, {count.c_str()});
}

// Without a world handler the answer is 22, a value that none of the comparisons and tables here
// contain, so it selects no special case.
int SystemMenuMazeKind() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : 22; }

// Null without a world handler. Callers test the result before reading it, and a null row means
// that restart is not offered.
const TB_MAZE_INFO* SystemMenuMazeRow() {
    if (!g_pWorldResourceHandler) return nullptr;
    return CTableManager::FindMazeInfo(static_cast<std::uint16_t>(g_pWorldResourceHandler->GetCurrentWorldId()));
}

CQMSocket& SystemMenuSocket() { return CPacketParser::GetInstance().GetSocket(); }

InGamePanel_cl* SystemMenuPanel() { return GetInGamePanel(); }
}  // namespace

// The table has static storage, so the returned span stays valid after the function ends.
std::span<const UICallbackEntry> SystemMenuDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onSystemMenu", kValueName),
        UICallback<&SystemMenuDialog_cl::onClickSystemMenuEvent>("onClickSystemMenuEvent", "?"),
    };
    return kTable;
}

void SystemMenuDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

// The pointer is fetched on first use and then kept. While the manager has no box yet the member
// stays null and the next call asks again, so callers must test the result.
MessageBoxDialog_cl* SystemMenuDialog_cl::_Box() {
    if (!m_pMessageBox) m_pMessageBox = UIManager::GetInstance().GetMessageBox();
    return m_pMessageBox;
}

void SystemMenuDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!(m_dwState & eDialogState_Initialized)) {
        (void)_Box();
        m_dwState |= eDialogState_Initialized;
    }
    // The flags must be computed before the list is built: SetMenuIcons reads only the stored
    // flags and does not look at the world itself.
    _ComputePlace();
    SetMenuIcons();
    CUISoundManager::PlayButtonSound("Window_ESC", 2);
}

void SystemMenuDialog_cl::_ComputePlace() {
    const int mazeKind = SystemMenuMazeKind();
    // Maze kinds 5 and 11 do not count as a dungeon although the player is in a maze, so they get
    // the town list. The tutorial, skip and room flags below build on this one and are false there
    // too.
    m_bInDungeon = g_bInMaze && mazeKind != 5 && mazeKind != 11;
    m_bTutorialDungeon = m_bInDungeon && mazeKind == kSystemMenuTutorialMaze;
    const InGamePanel_cl* panel = SystemMenuPanel();
    m_bTutorialSkipAllowed = m_bInDungeon && panel && panel->GetTutorialEndButtonMark();
    m_bPersonalRoom = m_bInDungeon && mazeKind == kSystemMenuRoomMaze;
    const CMyPlayer* me = GetMyPlayer();
    m_bUsingFurniture = me && me->IsFurnitureInUse();
    const TB_MAZE_INFO* row = SystemMenuMazeRow();
    // This flag does not depend on m_bInDungeon; it takes effect only through the one restart row,
    // which belongs to the Dungeon place.
    m_bRestartAllowed = row && static_cast<int>(row->retryMode) == kSystemMenuRestartRetryMode;
}

// Returns before clearing when the root is missing, so an earlier list survives. Otherwise the
// list is rebuilt from nothing, and the positions in m_Entries become the indexes the movie
// reports.
void SystemMenuDialog_cl::SetMenuIcons() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    m_Entries.clear();
    auto add = [this](int kind) { m_Entries.push_back({kind, SystemMenuLabel(kind)}); };
    if (!CNoticePopupManager::GetInstance().GetNotices().empty()) add(kKindNotices);
    add(kKindWebPage);
    // The narrow places are tested first, because a tutorial or a personal room also has
    // m_bInDungeon set and would otherwise end up with the plain dungeon list.
    const SystemMenuPlace place = m_bTutorialDungeon ? SystemMenuPlace::Tutorial
                                  : m_bPersonalRoom  ? SystemMenuPlace::Room
                                  : m_bInDungeon     ? SystemMenuPlace::Dungeon
                                                     : SystemMenuPlace::Town;
    for (const SystemMenuPlaceRow& row : kSystemMenuPlaceEntries) {
        if (row.place != place) continue;
        const bool shown = row.rule == EntryRule::Always ||
                           (row.rule == EntryRule::NotOnFurniture && !m_bUsingFurniture) ||
                           (row.rule == EntryRule::TutorialSkip && m_bTutorialSkipAllowed) ||
                           (row.rule == EntryRule::Restart && m_bRestartAllowed);
        if (shown) add(row.kind);
    }
    add(kKindClose);

    // The title is the first text, so texts are one longer than kinds and the label of entry i is
    // argument i + 1. In town, without notices and not on furniture, there are 8 entries: web
    // page, six rows and close. SetText then gets 9 values and SetMenuIcon 8.
    VScaleformValueArg texts;
    texts.Add(Scaleform::GFx::Value(GetUITextW(kTitleText)));
    VScaleformValueArg kinds;
    for (const SystemMenuEntry& entry : m_Entries) {
        texts.Add(Scaleform::GFx::Value(entry.label));
        kinds.Add(Scaleform::GFx::Value(entry.kind));
    }
    root->Invoke("SetText", &texts);
    root->Invoke("SetMenuIcon", &kinds);
}

ScaleformListenerResult_t* SystemMenuDialog_cl::onClickSystemMenuEvent(VOnExternalInterfaceCall* call) {
    // A call with a different argument count, or one made while there is no message box, is
    // dropped without an answer, as is an index outside the current list.
    if (!call || call->m_iArgCount != 1 || !_Box()) return nullptr;
    int index = 0;
    if (!UIArgIndex(call, 0, static_cast<int>(m_Entries.size()), index)) return nullptr;
    ChooseEntry(index);
    return nullptr;
}

void SystemMenuDialog_cl::_CloseMenu() {
    if (InGamePanel_cl* panel = SystemMenuPanel()) {
        // Toggle switches a window rather than closing it, so it is called only while the menu is
        // open.
        if (IsOpen()) panel->Toggle(kWindowIndex, nullptr);
    }
}

void SystemMenuDialog_cl::_RefuseForCombat(float combatTime) {
    InGamePanel_cl* panel = SystemMenuPanel();
    ChattingDialog_cl* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(kSystemMenuChatWindow) : nullptr;
    if (!chat) return;
    // Adds one and cuts the fraction, so the wait is rounded up and does not read 0: 3.2 seconds
    // left gives 4, and 0.4 gives 1.
    const std::wstring wait = std::to_wstring(static_cast<int>(combatTime + 1.0f));
    chat->AddSystemMessageFormat(kCombatRefusalText, wait);
}

// A valid choice first stops the player's movement, even if the action is then refused. The combat
// time is read once here and blocks the lobby, escape, leave-maze, leave-tutorial and quit
// entries; without a player it is 0 and blocks nothing.
void SystemMenuDialog_cl::ChooseEntry(int index) {
    if (index < 0 || index >= static_cast<int>(m_Entries.size()) || !_Box()) return;
    CMyPlayer* me = GetMyPlayer();
    if (me) {
        me->StopMoving();
        me->HaltMovementInput();
    }
    const float combatTime = me ? me->GetCombatTime() : 0.0f;
    const bool inCombat = combatTime > 0.0f;
    InGamePanel_cl* panel = SystemMenuPanel();
    switch (m_Entries[static_cast<std::size_t>(index)].kind) {
    case kKindNotices: {
        CNoticePopupManager& notices = CNoticePopupManager::GetInstance();
        // Tested again at the click, since the notices may have changed after the list was built.
        // With nothing to show the menu stays open.
        if (!notices.IsOpen() && !notices.GetNotices().empty()) {
            notices.ShowNoticePopup(true, true);
            _CloseMenu();
        }
        break;
    }
    case kKindCoupon:
    case kKindOptions:
    case kKindHelp: {
        // The kind and the target window are worked out before the menu closes, and the menu
        // closes before the other window is toggled. Coupon leads to window 87, options to 41 and
        // help to 40.
        const int kind = m_Entries[static_cast<std::size_t>(index)].kind;
        const int window = kind == kKindCoupon ? 87 : kind == kKindOptions ? 41 : 40;
        _CloseMenu();
        if (panel) panel->Toggle(window, nullptr);
        break;
    }
    case kKindLobby:
        if (inCombat)
            _RefuseForCombat(combatTime);
        else
            (void)ShowCountdownConfirm(kLobbyConfirm, [](int button) { (void)ReceiveGoBackLobby(button); });
        break;
    case kKindEscape:
        if (inCombat)
            _RefuseForCombat(combatTime);
        else
            RequestEscape();
        break;
    case kKindLeaveMaze:
    case kKindLeaveTutorial:
        if (inCombat)
            _RefuseForCombat(combatTime);
        else
            _LeaveDungeon();
        break;
    case kKindLeaveRoom:
        // Offered only while the player's input is being processed. This box has no count-down,
        // and only button 0 sends the exit request and then tells the room manager.
        if (me && me->GetEnableInputProcess()) {
            _Box()->ShowMessageBox(kSystemMenuLeaveRoomBox, kSystemMenuLeaveRoomBox, [](int button) {
                if (button != 0) return;
                (void)SystemMenuSocket().send_eSUB_CMD_MYROOM_EXIT_REQ();
                CMyRoomMgr::GetInstance().OnLeaveMyRoom();
            });
        }
        break;
    case kKindQuit:
        if (inCombat) {
            _RefuseForCombat(combatTime);
        } else {
            CUISoundManager::PlayButtonSound("Button_END", 1);
            (void)ShowCountdownConfirm(kQuitConfirm, [](int button) { (void)ReceiveExit(button); });
        }
        break;
    case kKindClose:
        _CloseMenu();
        break;
    case kKindRestart:
        // The answer comes later, so the player and the maze row are looked up again inside the
        // callback instead of being captured. Without either of them nothing is sent.
        _Box()->ShowMessageBox(kSystemMenuRestartBox, kSystemMenuRestartBox, [](int button) {
            if (button != 0) return;
            CMyPlayer* player = GetMyPlayer();
            if (player && SystemMenuMazeRow()) SystemMenuSocket().send_eSUB_CMD_RESTART_START(player->GetID());
        });
        break;
    case kKindWebPage:
        OpenWebPage(GetUITextW(kWebAddressText));
        _CloseMenu();
        break;
    default:
        break;
    }
}

// Decides which question to ask before leaving. A running cutscene in maze kind 9 and a visible
// arena result window each end the method early, without a leave confirmation.
void SystemMenuDialog_cl::_LeaveDungeon() {
    const int mazeKind = SystemMenuMazeKind();
    if (mazeKind == kSystemMenuCutsceneMaze && g_pCutSceneManager && g_pCutSceneManager->IsPlay()) {
        _Box()->ShowMessageBox(kSystemMenuCutsceneBox, kSystemMenuCutsceneBox, [](int) {});
        return;
    }
    bool episode = false;
    if (mazeKind == kSystemMenuTutorialMaze) {
        const bool inFirstSector = g_pSectorHandler && g_pSectorHandler->GetCurrentSectorId() == kSystemMenuTutorialSector;
        // False only in sector 10001 while episode 100009 is not complete. In another sector, or
        // with that episode complete, it is true; outside the tutorial maze it keeps its initial
        // false.
        episode = !(inFirstSector && !CQuestMgr::GetInstance().IsCompleteEpisode(kSystemMenuTutorialEpisode));
    }
    const auto* select = FindUIPanel<CharacterSelectPanel_cl>();
    const bool newCharacters = select && select->HasOnlyNewCharacters();

    std::uint16_t messageId = 0;
    for (const SystemMenuLeaveRow& row : kSystemMenuLeaveConfirms)
        if (row.mazeKind == mazeKind) messageId = row.messageId;
    if (mazeKind == kSystemMenuArenaMaze) {
        InGamePanel_cl* panel = SystemMenuPanel();
        QuillmarchUIBase_cl* result = panel ? panel->GetDialog(kSystemMenuArenaResultWindow) : nullptr;
        // While the arena result is showing, leaving only toggles that window; the player has to
        // choose the entry again to get the confirmation.
        if (result && result->IsVisible()) {
            panel->Toggle(kSystemMenuArenaResultWindow, nullptr);
            return;
        }
    }
    // Reached with 0 for maze kinds outside the table. In the tutorial, 18305 needs both the first
    // sector with its episode open and only new characters; otherwise 18306 is used. Elsewhere it
    // is 48997.
    if (messageId == 0) {
        messageId = !m_bTutorialDungeon                ? kSystemMenuCommonLeaveConfirm
                    : (!episode && newCharacters) ? kSystemMenuTutorialNewConfirm
                                                  : kSystemMenuTutorialConfirm;
    }
    // Copied so that the answer uses the place the question was asked in, even if the menu is
    // opened again and its flags are recomputed before then.
    const bool tutorial = m_bTutorialDungeon;
    (void)ShowCountdownConfirm(messageId, [this, episode, newCharacters, tutorial](int button) {
        if (button != 0) return;
        // A script that defines OnSkipTutorial takes over the leaving and gets both flags; the
        // exit request goes to the server only when there is no such function.
        if (GameScriptManager::HasScriptFunction(ScriptFunction::OnSkipTutorial)) {
            _CloseMenu();
            (void)GameScriptManager::CallScriptFunction(ScriptFunction::OnSkipTutorial, episode, newCharacters);
        } else {
            (void)SystemMenuSocket().send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 1);
        }
        if (tutorial) {
            if (InGamePanel_cl* panel = SystemMenuPanel()) panel->ShowTutorialEndButton(false);
        }
    });
}

// Every check comes before the box opens and the members are written only after it has opened, so
// a failure leaves an earlier callback, id and template untouched.
bool SystemMenuDialog_cl::ShowCountdownConfirm(std::uint16_t messageId, std::function<void(int)> callback) {
    const TB_UI_POPUP* row = CTableManager::FindUIPopUp(messageId);
    if (!row) {
        CDebugLog::ShowLog(1, "SystemMenuDialog_cl::ShowCountdownConfirm>> no pop-up row %u", messageId);
        return false;
    }
    std::wstring title, body, labels[3];
    if (!MessageBoxDialog_cl::GetMessageText(messageId, title, body, labels[0], labels[1], labels[2]) ||
        title.empty() || body.empty()) {
        CDebugLog::ShowLog(1, "SystemMenuDialog_cl::ShowCountdownConfirm>> pop-up %u has no title or body", messageId);
        return false;
    }
    MessageBoxDialog_cl* box = _Box();
    if (!box) return false;
    MessageBoxRequest request;
    // With two or more buttons both labels must have text. With fewer, only the first label is
    // required and the second slot gets the fixed word.
    if (row->buttonCount >= 2) {
        if (labels[0].empty() || labels[1].empty()) return false;
        request.m_sButton[0] = labels[0];
        request.m_sButton[1] = labels[1];
    } else {
        if (labels[0].empty()) return false;
        request.m_sButton[0] = labels[0];
        request.m_sButton[1] = L"CANCEL";
    }
    // Kept with the placeholder open, because Update formats it again whenever the shown second
    // changes.
    const std::wstring bodyTemplate = body.substr(0, kSystemMenuTemplateUnits);
    const float seconds = static_cast<float>(row->time);
    request.m_sTitle = std::move(title);
    request.m_sBody = SystemMenuSecondsText(bodyTemplate, static_cast<int>(seconds));
    request.m_iBoxId = messageId;
    // The box answers through the menu (found again when it answers), so
    // that the count-down stops with any answer.
    request.m_Callback = [](int button) {
        // Cleared before the callback runs: the callback may close the menu, and Close would
        // answer a second time if the count were still marked as running.
        s_bCountdownRunning = false;
        InGamePanel_cl* panel = GetInGamePanel();
        SystemMenuDialog_cl* menu = panel ? panel->GetDialogAs<SystemMenuDialog_cl>(kWindowIndex) : nullptr;
        if (menu && menu->m_Callback) {
            // Runs a copy, because the callback may open another confirmation, which assigns
            // m_Callback and would destroy the function while it is still executing.
            const std::function<void(int)> kept = menu->m_Callback;
            kept(button);
        }
    };
    // Armed only once the box is shown: a box that failed to open must not
    // confirm itself later.
    if (!box->OpenMessageBox(std::move(request))) return false;
    m_Callback = std::move(callback);
    m_iConfirmBoxId = messageId;
    m_sTemplate = bodyTemplate;
    StartCountdown(seconds);
    return true;
}

// The shown second starts at the value already in the body, so the text is not rewritten until a
// whole second has passed. A row with time 0 gives a box that waits for the player and does not
// confirm itself.
void SystemMenuDialog_cl::StartCountdown(float seconds) {
    if (seconds == 0.0f) return;
    s_bCountdownRunning = true;
    m_fElapsed = 0.0f;
    m_fDuration = seconds;
    m_iShownSeconds = static_cast<int>(seconds);
}

// Advances the count only while the menu is open and the confirmation's own box is the current
// one; time spent under another box is not added.
void SystemMenuDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!s_bCountdownRunning || !IsOpen() || m_iConfirmBoxId < 0) return;
    MessageBoxDialog_cl* box = _Box();
    // With no box current the frame is skipped: the count neither advances nor is cancelled.
    if (!box || box->GetCurrentBoxId() == MessageBoxDialog_cl::kNoBox) return;
    // The confirmation's box is gone (replaced or removed): nothing confirms.
    if (!box->IsMessageBoxOpen(m_iConfirmBoxId)) {
        _CancelCountdown();
        return;
    }
    // Another box over it: the count waits.
    if (box->GetCurrentBoxId() != m_iConfirmBoxId) return;
    m_fElapsed += seconds;
    // Only whole elapsed seconds are subtracted. With a duration of 10, an elapsed time of 0.9
    // still shows 10, 1.0 shows 9, 9.9 shows 1, and 10.0 gives 0 and confirms.
    const int left = static_cast<int>(m_fDuration - static_cast<float>(static_cast<int>(m_fElapsed)));
    if (left <= 0) {
        // Time is up: the flag is cleared first so that closing the menu inside the callback
        // brings no second answer, and a copy is called because the callback may replace
        // m_Callback. Button 0 is the confirming answer in the callbacks passed here.
        s_bCountdownRunning = false;
        std::function<void(int)> callback = m_Callback;
        if (callback) callback(0);
        box->RemoveMessageBox(m_iConfirmBoxId);
        return;
    }
    // The body is rewritten only when the number changes, not on each frame. A long frame can skip
    // numbers, since the remaining time is computed from the elapsed total.
    if (left != m_iShownSeconds) {
        m_iShownSeconds = left;
        box->UpdateMessageBox(m_iConfirmBoxId, SystemMenuSecondsText(m_sTemplate, left).c_str());
    }
}

void SystemMenuDialog_cl::Close() {
    InGameWindow_cl::Close();
    MessageBoxDialog_cl* box = _Box();
    // Closing counts as refusal: the quit, lobby and leave callbacks act on button 0 only, so 1
    // makes them do nothing further.
    if (box && box->GetCurrentBoxId() != MessageBoxDialog_cl::kNoBox && s_bCountdownRunning) _EndCountdown(1);
    CUISoundManager::PlayButtonSound("Window_ESC", 3);
}

// Ignored without a message when there is no player, or while a social item, public transport or
// furniture is in use.
void SystemMenuDialog_cl::RequestEscape() {
    CMyPlayer* me = GetMyPlayer();
    if (!me || me->GetSocialItemID() != 0 || me->IsOnPublicTransport() || me->IsFurnitureInUse()) return;
    me->StopMoving();
    const float now = EngineClock::Now();
    const float last = me->GetLastEscapeRequestTime();
    // A stored time of 0 or less means no request yet. With the last one at 100, a request at 164
    // only shows the refusal box, while one at 165 is sent and becomes the new start. A refused
    // try does not move the stored time, so repeated clicks do not lengthen the wait.
    if (last <= 0.0f || now - last >= kEscapeInterval) {
        me->SetLastEscapeRequestTime(now);
        SystemMenuSocket().SendWorldEscape();
        return;
    }
    if (MessageBoxDialog_cl* box = _Box()) box->ShowMessageBox(kEscapeRefusedBox, kEscapeRefusedBox, [](int) {});
}

void SystemMenuDialog_cl::OpenWebPage(const std::wstring& address) {
    if (address.empty()) return;
    char buffer[kSystemMenuAddressBytes] = {};
    UIManager::WideToMultiByte(buffer, sizeof(buffer), address.c_str());
    // Ends the text even if the conversion filled the whole buffer, so building the string below
    // cannot read past it.
    buffer[sizeof(buffer) - 1] = '\0';
    const std::string converted(buffer);
    // The address comes from the text table: only a plain web address goes
    // to the shell, never a program or a local file.
    if (!WebAddress::IsPlain(converted)) {
        CDebugLog::ShowLog(1, "SystemMenuDialog_cl::OpenWebPage>> the address is no plain web address; ignored");
        return;
    }
    // In screen mode 2 the game window is minimized before the page opens; in other modes it is
    // left as it is.
    if (UIConfig::GetScreenMode() == 2) {
        if (HWND window = Vision::Video::GetWindow()) ShowWindow(window, SW_MINIMIZE);
    }
    (void)ShellExecuteA(Vision::Video::GetWindow(), "open", converted.c_str(), nullptr, nullptr, SW_SHOW);
}

// Needs the list from SetMenuIcons, since one rectangle is made per entry in the same order. It
// does nothing unless useGamePad is 0 and the panel is in its UI mode.
void SystemMenuDialog_cl::SetupGamePadButtons() {
    const InGamePanel_cl* panel = SystemMenuPanel();
    if (COptionManager::GetInstance().m_Control.useGamePad != 0 || !panel || !panel->IsUIMode()) return;
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    // The old rectangles go first, so a repeated call does not add a second set over them.
    pad.RemoveButtons(kPadPanel, 0);
    const int count = static_cast<int>(m_Entries.size());
    for (int i = 0; i < count; ++i) {
        // Entries are 45 apart, and the last one, close, sits 13 lower. With 8 entries the first
        // is at 414 and the last at 414 + 45 * 7 + 13 = 742.
        const int y = kPadEntryY + kPadEntryStep * i + (i == count - 1 ? kPadLastExtra : 0);
        pad.AddButton(kPadPanel, 0, 0, static_cast<float>(kPadEntryX), static_cast<float>(y),
                      static_cast<float>(kPadEntryWidth), static_cast<float>(kPadEntryHeight));
    }
}

// Stops the count for either answer and quits only on button 0. It is static and needs no menu
// instance.
bool SystemMenuDialog_cl::ReceiveExit(int button) {
    s_bCountdownRunning = false;
    if (button != 0) return true;
    CDebugLog::ShowLog(0, "SystemMenuDialog_cl::ReceiveExit() -> g_spApp->Quit()");
    if (IVisApp_cl* app = Vision::GetApplication()) app->Quit();
    return true;
}

bool SystemMenuDialog_cl::ReceiveGoBackLobby(int button) {
    s_bCountdownRunning = false;
    if (button != 0) return true;
    // The input lock is set before the request goes out, so the player cannot act while the change
    // is pending; it is not released here.
    if (CMyPlayer* me = GetMyPlayer()) me->AddInputLock(kSystemMenuLobbyInputLock);
    // The weekly missions and the arena's matching are the character's: its
    // alarms go, an open matching window closes.
    CWeeklyMissionManager::GetInstance().ClearAll();
    CBattleArenaManager::GetInstance().ResetMatching(true);
    const std::uint32_t myId = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0u;
    SystemMenuSocket().send_eSUB_CMD_CHARATER_CHANGE_SERVER(STTwoIdsAndByte{myId, 0, 1});
    return true;
}

void SystemMenuDialog_cl::CloseForLobby() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // Both windows are toggled only if visible, for the same reason as in _CloseMenu.
    if (QuillmarchUIBase_cl* matching = panel->GetDialog(79); matching && matching->IsVisible()) panel->Toggle(79, nullptr);
    if (IsVisible()) panel->Toggle(36, nullptr);
    panel->SetCursorMode(false);
}

// Answers the pending question from the client's side and then removes its box. Used when the menu
// closes during a count-down.
void SystemMenuDialog_cl::_EndCountdown(int answer) {
    s_bCountdownRunning = false;
    // The callback is taken out before it is called, so it runs once even if it leads back here.
    // The explicit null is needed because a moved-from std::function has an unspecified content.
    std::function<void(int)> callback = std::move(m_Callback);
    m_Callback = nullptr;
    if (callback) callback(answer);
    if (MessageBoxDialog_cl* box = _Box()) box->RemoveMessageBox(m_iConfirmBoxId);
    m_iConfirmBoxId = -1;
}

// Drops the question without calling the callback and without touching the box. The id of -1 makes
// Update return early until ShowCountdownConfirm sets a new one.
void SystemMenuDialog_cl::_CancelCountdown() {
    s_bCountdownRunning = false;
    m_Callback = nullptr;
    m_iConfirmBoxId = -1;
}
