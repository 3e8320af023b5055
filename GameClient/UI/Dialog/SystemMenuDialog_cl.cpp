/*
 * Runs confirmation boxes whose body text counts seconds down. ShowCountdownConfirm builds the
 * request from a pop-up row and starts the clock, and Update advances the clock and rewrites the
 * text. A count-down ends by a button, which comes back through the request's lambda, by reaching
 * zero in Update, or by Close through _EndCountdown. All three clear the shared running flag
 * before they call the stored callback, so a callback that closes the menu does not cause a second
 * answer.
 */
#include "UI/Dialog/SystemMenuDialog_cl.h"

#include <utility>

#include "GamePlugin/CDebugLog.h"
#include "System/CStringUtil.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"
#include "UI/UIText.h"

QM_REGISTER_INGAME_UI(SystemMenuDialog_cl);

namespace {
// Longest body kept as the template; a "{0}" beyond the first 511 characters is cut off and no
// seconds appear.
constexpr std::size_t kSystemMenuTemplateUnits = 511;

std::wstring SystemMenuSecondsText(const std::wstring& format, int seconds) {
    const std::wstring count = CStringUtil::GetInstance()->IntToWString(seconds);
    return FormatTextW(format, {count.c_str()});
}
}  // namespace

std::span<const UICallbackEntry> SystemMenuDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onSystemMenu", kValueName),
    };
    return kTable;
}

// The checks on row, texts, box and labels come before the first member is written, so a refusal
// by them leaves a count-down already running as it was.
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
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return false;
    MessageBoxRequest request;
    // Two or more buttons need both labels from the table. With fewer, only the first label is
    // needed and the second button gets a fixed text.
    if (row->buttonCount >= 2) {
        if (labels[0].empty() || labels[1].empty()) return false;
        request.m_sButton[0] = labels[0];
        request.m_sButton[1] = labels[1];
    } else {
        if (labels[0].empty()) return false;
        request.m_sButton[0] = labels[0];
        request.m_sButton[1] = L"CANCEL";
    }
    m_Callback = std::move(callback);
    m_iConfirmBoxId = messageId;
    // Has to come before the body is formatted: it sets m_iShownSeconds, which the first text
    // shows. A row time of 10 opens the box with 10.
    StartCountdown(static_cast<float>(row->time));
    m_sTemplate = body.substr(0, kSystemMenuTemplateUnits);
    request.m_sTitle = std::move(title);
    request.m_sBody = SystemMenuSecondsText(m_sTemplate, m_iShownSeconds);
    request.m_iBoxId = messageId;
    // The box answers through the menu (found again when it answers), so
    // that the count-down stops with any answer.
    request.m_Callback = [](int button) {
        // Cleared before the callback runs, so neither Update nor Close answers the same box
        // again.
        s_bCountdownRunning = false;
        InGamePanel_cl* panel = GetInGamePanel();
        SystemMenuDialog_cl* menu = panel ? panel->GetDialogAs<SystemMenuDialog_cl>(kWindowIndex) : nullptr;
        if (menu && menu->m_Callback) {
            // Calls a copy, because the callback may open another confirmation and so replace
            // m_Callback while it is still executing.
            const std::function<void(int)> callback = menu->m_Callback;
            callback(button);
        }
    };
    return box->OpenMessageBox(std::move(request));
}

void SystemMenuDialog_cl::StartCountdown(float seconds) {
    if (seconds == 0.0f) return;
    s_bCountdownRunning = true;
    m_fElapsed = 0.0f;
    m_fDuration = seconds;
    m_iShownSeconds = static_cast<int>(seconds);
}

void SystemMenuDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // Time adds up only while the menu is open and a message box is showing; otherwise the
    // count-down stands still.
    if (!s_bCountdownRunning || !IsOpen()) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box || box->GetCurrentBoxId() == MessageBoxDialog_cl::kNoBox) return;
    m_fElapsed += seconds;
    // Elapsed time is cut to whole seconds before the subtraction, so each number stays for a full
    // second. With a duration of 10, 0.9 elapsed still gives 10, 1.0 gives 9 and 10.0 gives 0.
    const int left = static_cast<int>(m_fDuration - static_cast<float>(static_cast<int>(m_fElapsed)));
    if (left <= 0) {
        s_bCountdownRunning = false;
        std::function<void(int)> callback = m_Callback;
        // Reaching zero answers with 0, while closing the menu answers with 1.
        if (callback) callback(0);
        box->RemoveMessageBox(m_iConfirmBoxId);
        return;
    }
    // The text is formatted and sent only when the whole second changes, not on each frame.
    if (left != m_iShownSeconds) {
        m_iShownSeconds = left;
        box->UpdateMessageBox(m_iConfirmBoxId, SystemMenuSecondsText(m_sTemplate, left).c_str());
    }
}

void SystemMenuDialog_cl::Close() {
    InGameWindow_cl::Close();
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (box && box->GetCurrentBoxId() != MessageBoxDialog_cl::kNoBox && s_bCountdownRunning) _EndCountdown(1);
}

void SystemMenuDialog_cl::CloseForLobby() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // Toggle is called only for a window that is visible, so this path does not toggle a hidden
    // one.
    if (QuillmarchUIBase_cl* matching = panel->GetDialog(79); matching && matching->IsVisible()) panel->Toggle(79, nullptr);
    if (IsVisible()) panel->Toggle(36, nullptr);
    panel->SetCursorMode(false);
}

void SystemMenuDialog_cl::_EndCountdown(int answer) {
    s_bCountdownRunning = false;
    std::function<void(int)> callback = std::move(m_Callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a nested
    // call then finds no callback to run.
    m_Callback = nullptr;
    if (callback) callback(answer);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveMessageBox(m_iConfirmBoxId);
    // Reset last, since removing the box still needs the id.
    m_iConfirmBoxId = -1;
}
