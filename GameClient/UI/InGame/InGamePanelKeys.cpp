// The in-game panel's keys and the open-window stack: the refusals of game
// mode, the Escape chain (one table of steps, the first that applies uses
// the key), the top pop-up, the Enter chain and the stack that Escape closes
// most recent first. A step whose window does not exist is skipped.
#include "Manager/CMyRoomMgr.h"
#include "Manager/CNoticePopupManager.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Community/SocialItemUseDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Dialog/Hud/QuillmarchContextMenu_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// Windows the chains and the refusals consult.
constexpr int kChatIndex = InGameWindowIndex::kChatting, kQuickMenuWindow = InGameWindowIndex::kQuickMenu;
constexpr int kHelpPopupIndex = 60, kTutorialIndex = 14, kKeyGuideIndex = 69, kAttendanceIndex = 59;
constexpr int kWeeklyMissionIndex = 86, kCardMatchIndex = 103, kCardBookIndex = 97, kEventMiniGameIndex = 95;
constexpr int kMazeEnterIndex = 118, kCasualRaidEnterIndex = 126, kTowerEnterIndex = 127;
constexpr int kPremiumShopIndex = InGameWindowIndex::kCashShop, kContextMenuWindow = 111;
constexpr int kFirstHud = 106, kLastHud = 132, kLastDialog = 105;

// A window takes Escape or Enter: shown, and its key event answers true.
bool Takes(QuillmarchUIBase_cl* ui, bool (QuillmarchUIBase_cl::*key)()) { return ui && ui->IsVisible() && (ui->*key)(); }

bool IsOpenDialog(QuillmarchUIBase_cl* ui) {
    auto* dialog = dynamic_cast<QuillmarchDialogBase_cl*>(ui);
    return dialog && dialog->IsOpen();
}

}  // namespace

bool InGamePanel_cl::_RefusesGameMode() const {
    struct Refusal {
        const char* why;
        bool (*holds)(const InGamePanel_cl&);
    };
    static constexpr Refusal kRefusals[] = {
        {"the cursor-mode lock", [](const InGamePanel_cl& p) { return p.m_bCursorModeLock; }},
        {"the dungeon entry",
         [](const InGamePanel_cl& p) {
             auto* maze = dynamic_cast<MazeEnterUI_cl*>(p.GetDialog(kMazeEnterIndex));
             return maze && maze->IsOpenUI();
         }},
        {"the casual raid entry",
         [](const InGamePanel_cl& p) {
             auto* raid = dynamic_cast<CasualRaidEnterUI_cl*>(p.GetDialog(kCasualRaidEnterIndex));
             return raid && raid->IsOpenUI();
         }},
        {"the tower entry",
         [](const InGamePanel_cl& p) {
             QuillmarchUIBase_cl* tower = p.GetDialog(kTowerEnterIndex);
             return tower && tower->IsVisible();
         }},
        {"the card book", [](const InGamePanel_cl& p) { return IsOpenDialog(p.GetDialog(kCardBookIndex)); }},
        {"the notice pop-up", [](const InGamePanel_cl&) { return CNoticePopupManager::GetInstance().IsOpen(); }},
        {"the premium shop",
         [](const InGamePanel_cl& p) {
             QuillmarchUIBase_cl* shop = p.GetDialog(kPremiumShopIndex);
             return shop && shop->IsVisible();
         }},
        {"a window holding the cursor",
         [](const InGamePanel_cl& p) { return p.HasOpenDialogWithFlags(eDialogAttribute_HoldCursor); }},
    };
    for (const Refusal& refusal : kRefusals)
        if (refusal.holds(*this)) return true;
    return false;
}

void InGamePanel_cl::CloseRightMenu() {
    m_bRightMenuOpen = false;
    InvokeMovieValue("IconManager", "RightMenuClose");
}

// ---- The open-window stack -----------------------------------------------------------

void InGamePanel_cl::CloseTopStackWindow() {
    if (m_OpenStack.empty()) {
        auto* context = dynamic_cast<QuillmarchContextMenu_cl*>(GetDialog(kContextMenuWindow));
        if (context && context->GetTarget()) SetCursorMode(!m_bUIMode);
        return;
    }
    QuillmarchDialogBase_cl* top = m_OpenStack.back();
    m_OpenStack.pop_back();
    if (top && top->IsOpen()) top->DialogToggle(nullptr);
    if (m_bUIMode && !HasOpenDialogWithFlags(eDialogAttribute_NeedCursor)) SetCursorMode(false);
}

void InGamePanel_cl::CloseAllStackWindows() {
    while (!m_OpenStack.empty()) CloseTopStackWindow();
}

// ---- Escape ----------------------------------------------------------------------------

bool InGamePanel_cl::HandleEscape() {
    using Step = bool (*)(InGamePanel_cl&);
    static constexpr Step kSteps[] = {
        // 1: an item cursor is cancelled.
        [](InGamePanel_cl& p) {
            if (UIManager::GetInstance().GetInputHandler().GetCurrentCursor() == 0) return false;
            p.CancelCursorAction();
            return true;
        },
        // 2: a drag only ends.
        [](InGamePanel_cl& p) {
            if (!p.IsDragging(true)) return false;
            p.ClearDragIcon(true);
            return true;
        },
        // 3: the item right-click menu closes.
        [](InGamePanel_cl& p) {
            if (!p.m_bRightMenuOpen) return false;
            p.CloseRightMenu();
            return true;
        },
        // 4: the chat window.
        [](InGamePanel_cl& p) { return Takes(p.GetDialog(kChatIndex), &QuillmarchUIBase_cl::OnEscKey); },
        // 5: the help pop-up, the tutorial, the message box service.
        [](InGamePanel_cl& p) {
            if (Takes(p.GetDialog(kHelpPopupIndex), &QuillmarchUIBase_cl::OnEscKey) ||
                Takes(p.GetDialog(kTutorialIndex), &QuillmarchUIBase_cl::OnEscKey))
                return true;
            MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
            return box && box->OnEscKey();
        },
        // 6: a text field of the container loses the focus.
        [](InGamePanel_cl& p) {
            if (!p.IsInputTextFocused() || !p.GetRootValue()) return false;
            p.SetInputTextFocused(false);
            p.SetFocusOut();
            return true;
        },
        // 7: the divide box goes.
        [](InGamePanel_cl& p) {
            if (!p.m_bDivideBoxOpen) return false;
            p.RemoveDivideBox();
            return true;
        },
        // 8: the key guide, the attendance window.
        [](InGamePanel_cl& p) {
            return Takes(p.GetDialog(kKeyGuideIndex), &QuillmarchUIBase_cl::OnEscKey) ||
                   Takes(p.GetDialog(kAttendanceIndex), &QuillmarchUIBase_cl::OnEscKey);
        },
        // 9: the notice pop-up with its image closes.
        [](InGamePanel_cl&) {
            CNoticePopupManager& notices = CNoticePopupManager::GetInstance();
            if (!notices.IsOpen() || !CNoticePopupManager::HasNoticeImage()) return false;
            notices.ShowNoticePopup(false, true);
            return true;
        },
        // 10: the weekly missions; the event mini-game window (it keeps the
        // key while a game animates).
        [](InGamePanel_cl& p) {
            return Takes(p.GetDialog(kWeeklyMissionIndex), &QuillmarchUIBase_cl::OnEscKey) ||
                   Takes(p.GetDialog(kEventMiniGameIndex), &QuillmarchUIBase_cl::OnEscKey);
        },
        // 11: the card-match game swallows the key.
        [](InGamePanel_cl& p) { return IsOpenDialog(p.GetDialog(kCardMatchIndex)); },
        // 12: the lock swallows it; otherwise the top pop-up.
        [](InGamePanel_cl& p) { return p.m_bCursorModeLock || p.CloseTopPopup(); },
        // 13: the stacked windows close together; the quick menu folds.
        [](InGamePanel_cl& p) {
            auto* menu = dynamic_cast<QuickMenuDialog_cl*>(p.GetDialog(kQuickMenuWindow));
            const bool expanded = menu && menu->IsExpanded();
            if (p.m_OpenStack.empty() && !expanded) return false;
            p.CloseAllStackWindows();
            if (expanded) menu->ExpandQuickMenu(false);
            return true;
        },
        // 14: a social item in use is stopped.
        [](InGamePanel_cl& p) {
            auto* social = dynamic_cast<SocialItemUseDialog_cl*>(p.GetDialog(SocialItemUseDialog_cl::kWindowIndex));
            return social && social->StopIfActive();
        },
        // 15, 16: the dungeon and casual raid entries close.
        [](InGamePanel_cl& p) {
            auto* maze = dynamic_cast<MazeEnterUI_cl*>(p.GetDialog(kMazeEnterIndex));
            if (!maze || !maze->IsOpenUI()) return false;
            if (maze->HandleEscape()) return true;
            maze->CloseUI();
            return true;
        },
        [](InGamePanel_cl& p) {
            auto* raid = dynamic_cast<CasualRaidEnterUI_cl*>(p.GetDialog(kCasualRaidEnterIndex));
            if (!raid || !raid->IsOpenUI()) return false;
            if (raid->HandleEscape()) return true;
            // With an NPC's district map behind it, the map comes back.
            if (raid->GetNpcId() != 0) raid->OpenForNpc();
            raid->CloseUI();
            return true;
        },
        // 17: in a personal room, its setting window, placement and arranging.
        [](InGamePanel_cl&) {
            CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
            return rooms.IsInRoom() && rooms.OnEscapeKey();
        },
    };
    for (Step step : kSteps)
        if (step(*this)) return true;
    return false;
}

bool InGamePanel_cl::CloseTopPopup() {
    for (int index = kFirstHud; index <= kLastHud; ++index)
        if (Takes(GetDialog(index), &QuillmarchUIBase_cl::OnEscKey)) return true;
    for (int index = 0; index <= kLastDialog; ++index)
        if (IsOpenDialog(GetDialog(index)) && GetDialog(index)->OnEscKey()) return true;
    if (m_iShopBoxMode != 0) {
        CloseTradeMessageBox();
        return true;
    }
    CNoticePopupManager& notices = CNoticePopupManager::GetInstance();
    if (notices.IsOpen()) {
        notices.ShowNoticePopup(false, true);
        return true;
    }
    return false;
}

// ---- Enter -------------------------------------------------------------------------------

bool InGamePanel_cl::HandleEnter() {
    if (m_bDialogsSuppressed) return false;
    if (m_bDivideBoxOpen && ConfirmDivideBox()) return true;
    if (CMyRoomMgr& rooms = CMyRoomMgr::GetInstance(); rooms.IsInRoom() && rooms.OnEnterKey()) return true;
    if (m_iShopBoxMode != 0) {
        EnterTradeMessageBox();
        return true;
    }
    for (int index = kFirstHud; index <= kLastHud; ++index)
        if (Takes(GetDialog(index), &QuillmarchUIBase_cl::OnEnterKey)) return true;
    for (int index = 0; index <= kLastDialog; ++index)
        if (IsOpenDialog(GetDialog(index)) && GetDialog(index)->OnEnterKey()) return true;
    if (QuillmarchUIBase_cl* shop = GetDialog(kPremiumShopIndex); shop && shop->IsVisible()) return false;
    auto* chat = GetDialogAs<ChattingDialog_cl>(kChatIndex);
    if (!chat) return false;
    chat->ActivateInput();
    return true;
}
