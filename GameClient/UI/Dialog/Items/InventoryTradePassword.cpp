// The trade password of the inventory window: the state the server reports,
// the popup of the inventory movie, the request that carries the four digits
// and the guarded actions that wait for it (discard, trade, personal shop,
// mail, market). The digits are never logged nor written anywhere.
#include <string>
#include <utility>

#include "Engine/TextConvert.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/CServerOptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Community/MailWriteDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Dialog/Shop/PersonalShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/WebAddress.h"
#include "Win32/Process.h"
#include "Win32/Shell.h"

namespace InventoryTradePasswordStep {

// Index of the server option that switches the trade password on. While it is 0,
// GetTradePasswordState reports every action as settled and no digits are asked for.
constexpr int kPasswordSwitch = 1;
constexpr int kNoPasswordBox = 49734;
constexpr int kSameDigitsChosenBox = 49728;
constexpr int kMismatchBox = 49730;
constexpr int kSameDigitsEnteredBox = 49724;
constexpr int kBlockedBox = 49732;
constexpr std::uint32_t kAccountPageText = 49790;
// Indexed by m_iPasswordPopupMode, so the order here must follow the values of the popup modes.
constexpr std::uint32_t kTitleTexts[3] = {49703, 49704, 49705};
constexpr std::uint32_t kCancelText = 2;
constexpr std::uint32_t kConfirmText = 1;
constexpr std::uint32_t kRefusedTradeReason = 52403;
// The operation is the first byte of the password request, ahead of the digits; the blocked one
// goes out without digits.
constexpr std::uint8_t kOperationSet = 1;
constexpr std::uint8_t kOperationCheck = 2;
constexpr std::uint8_t kOperationBlocked = 4;
constexpr int kMarketWindow = 64;
constexpr int kMarketRegisterTab = 2;
constexpr int kBrowserShowMode = 5;

// Without a message box the callback is dropped, so a step placed in a callback happens only after
// a box was really shown.
void ShowBox(int id, MessageBoxCallback callback = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, std::move(callback));
}

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// The account's password page in the browser: only a plain web address is
// handed to the shell, as the file itself (no program is named).
void OpenAccountPage() {
    const std::string address = TextConvert::WideToUtf8(GetUITextW(kAccountPageText));
    if (!WebAddress::IsPlain(address)) {
        CDebugLog::ShowLog(1, "InventoryDialog_cl::OnTradePasswordResult>> the account page is no plain web address");
        return;
    }
    // The start does not wait for the browser to become idle (the game's
    // window thread would wait with it); the process handle is not used and
    // is closed at once.
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    // With this flag the shell may hand back a process handle that the caller must close. The
    // zeroed structure leaves it null when none came back, which the check before CloseHandle
    // relies on.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = Vision::Video::GetWindow();
    info.lpVerb = "open";
    // Points into address, which must stay alive until the shell call returns.
    info.lpFile = address.c_str();
    info.nShow = kBrowserShowMode;
    const bool opened = ShellExecuteExA(&info) != FALSE;
    if (info.hProcess) (void)CloseHandle(info.hProcess);
    if (!opened) CDebugLog::ShowLog(1, "InventoryDialog_cl::OnTradePasswordResult>> the page did not open");
}

bool IsDigit(int d) { return d >= 0 && d <= 9; }

}  // namespace InventoryTradePasswordStep

// Settled means the action may go ahead without digits: for a caller that does not ask, and for
// all of them while the server option is 0. Otherwise the state last reported by the server
// counts.
std::uint8_t InventoryDialog_cl::GetTradePasswordState(bool ask) const {
    if (!ask || CServerOptionManager::GetInstance().GetOption(InventoryTradePasswordStep::kPasswordSwitch) == 0)
        return kPasswordSettled;
    return s_byPasswordState;
}

bool InventoryDialog_cl::IsSameDigitPassword(const PasswordDigits& d) {
    return d[0] == d[1] && d[1] == d[2] && d[2] == d[3];
}

// Entry for the guarded actions and also the way back from the server. The first call stores the
// context and then carries it out, opens a box or popup, or sends a request. OnTradePasswordAnswer
// calls again with eTradePassword_ServerAnswer, which keeps the stored context and judges it by
// the new state. True means the action was handed to _CarryOutPending in this call, false that it
// waits or was refused.
bool InventoryDialog_cl::CheckTradePassword(int context) {
    namespace S = InventoryTradePasswordStep;
    if (context < eTradePassword_Discard || context > eTradePassword_ServerAnswer) return false;
    // A new action replaces the one still waiting, so at most one is pending.
    if (context != eTradePassword_ServerAnswer) m_iPendingContext = context;
    else if (m_iPendingContext == kNoPendingContext) return false;  // a late or repeated answer
    // The popup is part of the inventory's movie, so the window is opened before the popup is
    // addressed.
    if (!IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    // A discard is the one context that does not ask for digits: it reaches the settled case at
    // once, whatever state the server reported.
    switch (GetTradePasswordState(context != eTradePassword_Discard)) {
        case 0:
            S::ShowBox(S::kNoPasswordBox, [this](int) {
                m_iPasswordPopupMode = kPopupChoose;
                SetPasswordPopupVisible(true);
            });
            return false;
        case 1:
            m_iPasswordPopupMode = kPopupEnter;
            // Needed although showing the popup sets the text too: SetPasswordPopupVisible returns
            // early when the popup is already up, and one left over from choosing a password would
            // keep its old title.
            SetPasswordPopupText();
            SetPasswordPopupVisible(true);
            return false;
        case kPasswordSettled:
            _CarryOutPending();
            SetPasswordPopupVisible(false);
            return true;
        case 3: {
            // No digits belong to this request, so kept ones are dropped first. The blocked box
            // follows when an answer with state 3 reaches OnTradePasswordResult.
            m_KeptDigits = {};
            (void)SendTradePassword(S::kOperationBlocked);
            return false;
        }
        default: return false;
    }
}

// Runs the stored action on windows and items looked up afresh, since they may have changed while
// the player typed or the server checked. If one is missing the action ends silently and is not
// kept for another try.
void InventoryDialog_cl::_CarryOutPending() {
    namespace S = InventoryTradePasswordStep;
    const int context = m_iPendingContext;
    m_iPendingContext = kNoPendingContext;  // carried out once
    InGamePanel_cl* panel = GetInGamePanel();
    switch (context) {
        case eTradePassword_Discard: {
            // Copied and emptied before use, so the same discard cannot be sent a second time.
            const PendingDiscard pending = m_PendingDiscard;
            m_PendingDiscard = {};
            VUserInterfaceItem* slot = pending.serial != 0 ? FindSlotByServerID(pending.serial) : nullptr;
            if (!slot) return;  // the item went meanwhile
            // The packet takes the serial in two halves, the low one first: 0x0000000500000007
            // goes out as 7 and then 5.
            const auto serial = static_cast<std::uint64_t>(pending.serial);
            S::Socket().send_eSUB_CMD_ITEM_BREAK(static_cast<std::uint8_t>(slot->GetContainerKind()),
                                                 static_cast<std::uint16_t>(slot->GetOwnerIndex()),
                                                 static_cast<std::uint32_t>(serial & 0xFFFFFFFFu),
                                                 static_cast<std::uint32_t>(serial >> 32),
                                                 static_cast<std::uint32_t>(pending.count));
            return;
        }
        case eTradePassword_RequestTrade:
            if (auto* trade = FindInGameDialog<PersonalTradeDialog_cl>()) trade->RequestTrade(0);
            return;
        case eTradePassword_AcceptTrade:
            if (auto* trade = FindInGameDialog<PersonalTradeDialog_cl>()) trade->OnTradeRequest(0);
            return;
        case eTradePassword_ShopStart:
            if (auto* shop = FindInGameDialog<PersonalShopDialog_cl>()) shop->RequestShopStart(0);
            return;
        case eTradePassword_Mail:
            if (auto* mail = FindInGameDialog<MailWriteDialog_cl>()) mail->SendMail();
            return;
        case eTradePassword_MarketRegister: {
            auto* market = panel ? panel->GetDialogAs<ExchangeDialog_cl>(S::kMarketWindow) : nullptr;
            // The item to register is remembered by its serial in m_PendingDiscard as well, the
            // record the discard uses.
            VUserInterfaceItem* slot =
                m_PendingDiscard.serial != 0 ? FindSlotByServerID(m_PendingDiscard.serial) : nullptr;
            if (!market || !slot) return;
            // The tab is chosen while the window is still closed, so that it opens on the
            // registration; a window already open keeps its tab.
            if (!market->IsOpen()) {
                market->SelectTab(S::kMarketRegisterTab);
                panel->Toggle(S::kMarketWindow, nullptr);
            }
            // An item already up for registration is taken out before the new one goes in.
            if (market->HasRegisterItem()) market->SetRegisterItem(false, nullptr);
            market->SetRegisterItem(true, slot);
            return;
        }
        case eTradePassword_MarketPurchase: {
            auto* market = panel ? panel->GetDialogAs<ExchangeDialog_cl>(S::kMarketWindow) : nullptr;
            if (!market) return;
            // The selected entry may have left the exchange list during the password check, so the
            // purchase goes on only if it is still found.
            if (CItemExchangeManager::GetInstance().FindExchange(market->GetSelectedEntryId()))
                market->SetPurchaseEntry(1, market->GetSelectedEntryId());
            return;
        }
        default: return;
    }
}

// The flag changes only when the movie's root exists, so a call made too early is not recorded as
// done and a later one can still show the popup. A call that changes nothing returns before the
// clearing and leaves digits being typed alone.
void InventoryDialog_cl::SetPasswordPopupVisible(bool visible) {
    if (visible == m_bPasswordPopupVisible) return;
    if (GetRootValue()) {
        m_bPasswordPopupVisible = visible;
        InvokeRoot("SetPasswordPopupVisible", {visible});
    }
    SetPasswordPopupClear();
    SetPasswordPopupText();
}

void InventoryDialog_cl::SetPasswordPopupText() {
    namespace S = InventoryTradePasswordStep;
    // Other modes have no title; the check keeps the index inside kTitleTexts.
    if (m_iPasswordPopupMode < kPopupChoose || m_iPasswordPopupMode > kPopupEnter) return;
    const std::wstring title = GetUITextW(S::kTitleTexts[m_iPasswordPopupMode]);
    const std::wstring cancel = GetUITextW(S::kCancelText);
    const std::wstring confirm = GetUITextW(S::kConfirmText);
    InvokeRoot("SetPasswordPopupText", {title.c_str(), cancel.c_str(), confirm.c_str()});
}

// Builds a zero-terminated text of the operation byte and four digit characters: setting 1, 2, 3,
// 4 gives the byte 1 followed by "1234". For the blocked operation the digit places stay zero.
bool InventoryDialog_cl::SendTradePassword(std::uint8_t operation) {
    char text[6] = {static_cast<char>(operation)};
    if (operation != InventoryTradePasswordStep::kOperationBlocked)
        for (int i = 0; i < 4; ++i) text[1 + i] = static_cast<char>('0' + m_KeptDigits[static_cast<std::size_t>(i)]);
    const bool sent = InventoryTradePasswordStep::Socket().send_eSUB_CMD_TRADE_PASSWORD(text);
    // Cleared whether or not the send succeeded, so another try needs the digits entered again.
    m_KeptDigits = {};
    for (char& c : text) c = 0;
    return sent;
}

// Setting a password takes two passes, checking one takes a single pass. Choosing 1234 keeps it
// and moves on to the repeat; 1234 again sends the set request, while 1243 shows the mismatch box
// and goes back to choosing. In enter mode 1234 goes straight to the server to be checked.
void InventoryDialog_cl::OnPasswordEntered(const PasswordDigits& digits) {
    namespace S = InventoryTradePasswordStep;
    for (int d : digits)
        if (!S::IsDigit(d)) return;  // the popup offers digits only
    const auto refresh = [this] {
        SetPasswordPopupText();
        SetPasswordPopupClear();
    };
    switch (m_iPasswordPopupMode) {
        case kPopupChoose:
            if (IsSameDigitPassword(digits)) {
                S::ShowBox(S::kSameDigitsChosenBox);
            } else {
                m_KeptDigits = digits;
                m_iPasswordPopupMode = kPopupRepeat;
            }
            refresh();
            return;
        case kPopupRepeat:
            if (digits == m_KeptDigits) {
                (void)SendTradePassword(S::kOperationSet);
                return;
            }
            m_iPasswordPopupMode = kPopupChoose;
            S::ShowBox(S::kMismatchBox);
            refresh();
            return;
        case kPopupEnter:
            // Four equal digits are refused when a password is chosen, so such an entry is turned
            // away here without asking the server.
            if (IsSameDigitPassword(digits)) {
                S::ShowBox(S::kSameDigitsEnteredBox);
                refresh();
                return;
            }
            m_KeptDigits = digits;
            (void)SendTradePassword(S::kOperationCheck);
            return;
        default: return;
    }
}

void InventoryDialog_cl::OnTradePasswordAnswer(std::uint32_t result, std::uint8_t state) {
    // Stored first, because both branches below read it. State 3 takes the result path even with
    // result 0, as a blocked password has no action to carry out.
    s_byPasswordState = state;
    if (result != 0 || state == 3)
        OnTradePasswordResult(result);
    else
        (void)CheckTradePassword(eTradePassword_ServerAnswer);
}

// Reports a failure according to the state just stored. In states 0 and 1 the pending action is
// kept, so the digits entered next can still carry it out.
void InventoryDialog_cl::OnTradePasswordResult(std::uint32_t result) {
    namespace S = InventoryTradePasswordStep;
    SetPasswordPopupClear();
    switch (s_byPasswordState) {
        case 0:
            // The result doubles as the id of the message box. Once that box is answered the
            // player starts again at the first pass, even if the failure came after the repeat.
            if (result > 0)
                S::ShowBox(static_cast<int>(result), [this](int) {
                    m_iPasswordPopupMode = kPopupChoose;
                    SetPasswordPopupText();
                    SetPasswordPopupClear();
                });
            return;
        case 1: S::ShowBox(S::kMismatchBox); return;
        case 3:
            SetPasswordPopupVisible(false);
            S::ShowBox(S::kBlockedBox, [this](int) {
                S::OpenAccountPage();
                // Only a waiting trade acceptance is refused towards the server here; other
                // pending actions stay as they are.
                if (m_iPendingContext == eTradePassword_AcceptTrade) {
                    m_iPendingContext = kNoPendingContext;
                    S::Socket().send_eSUB_CMD_TRADE_CANCEL(S::kRefusedTradeReason);
                }
            });
            return;
        default: return;
    }
}

ScaleformListenerResult_t* InventoryDialog_cl::onClickInventoryPasswordPopupConfirmButton(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 4) return nullptr;
    const PasswordDigits digits = {UIArgInt(call, 0), UIArgInt(call, 1), UIArgInt(call, 2), UIArgInt(call, 3)};
    // When a trade waits for a first password and the window is closed, the window is toggled
    // before the digits are handled.
    if ((m_iPendingContext == eTradePassword_RequestTrade || m_iPendingContext == eTradePassword_AcceptTrade) &&
        m_iPasswordPopupMode == kPopupChoose && !IsOpen())
        (void)DialogToggle(nullptr);
    OnPasswordEntered(digits);
    return nullptr;
}

// Gives up a waiting trade acceptance without sending a refusal, unlike the cancel button. Other
// pending actions are untouched, and the return value tells whether there was an acceptance to
// drop.
bool InventoryDialog_cl::DropPendingTradeAccept() {
    if (m_iPendingContext != eTradePassword_AcceptTrade) return false;
    m_iPendingContext = kNoPendingContext;
    m_KeptDigits = {};
    if (m_bPasswordPopupVisible) SetPasswordPopupVisible(false);
    return true;
}

ScaleformListenerResult_t* InventoryDialog_cl::onClickInventoryPasswordPopupCancleButton(VOnExternalInterfaceCall*) {
    SetPasswordPopupVisible(false);
    // Must be tested before the context is reset below, or the refusal would never be sent.
    if (m_iPendingContext == eTradePassword_AcceptTrade)
        InventoryTradePasswordStep::Socket().send_eSUB_CMD_TRADE_CANCEL(InventoryTradePasswordStep::kRefusedTradeReason);
    // The cancelled action is given up: an answer to digits confirmed before
    // the cancel no longer carries it out.
    m_iPendingContext = kNoPendingContext;
    m_PendingDiscard = {};
    return nullptr;
}
