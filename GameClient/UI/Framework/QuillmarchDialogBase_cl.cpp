/*
 * Runs the open, close, modal and tooltip state shared by the in-game windows. A toggle plays the
 * movie's own transition first, then opens or closes the window and tells the matching callback
 * list, so listeners run after the state has changed. One file-wide pointer names the modal
 * window; setting it also drives the local player's input lock and the panel's cursor mode, and
 * both teardown paths release it. Tooltip handling hangs on a state bit that is set on showing and
 * cleared on removal.
 */
#include "UI/Framework/QuillmarchDialogBase_cl.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIEventCallbacks.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// Not owned, and at most one window at a time: setting another replaces it without closing the
// first. The destructor resets it, so it does not outlive its window.
QuillmarchDialogBase_cl* g_pModalDialog = nullptr;

// Local player status bit that blocks windows with eDialogAttribute_StatusBlocked.
constexpr unsigned kStatusBlocksDialogs = 0x4;
// The modal window's input-lock bit on the local player.
constexpr unsigned kModalInputLock = 0x1;

}  // namespace

QuillmarchDialogBase_cl::QuillmarchDialogBase_cl(unsigned attribute) : m_dwAttribute(attribute) {}

QuillmarchDialogBase_cl::~QuillmarchDialogBase_cl() {
    // A window that goes away is no longer the modal one, and the local
    // player's input is no longer locked for it. (The panel may be going
    // too: only the lock bit is given back here.)
    if (g_pModalDialog == this) {
        g_pModalDialog = nullptr;
        if (CMyPlayer* player = GetMyPlayer()) player->RemoveInputLock(kModalInputLock);
    }
}

void QuillmarchDialogBase_cl::Destroy() {
    // A modal window that is destroyed ends its modal state in full.
    if (g_pModalDialog == this) SetModal(nullptr);
    QuillmarchUIBase_cl::Destroy();
}

void QuillmarchDialogBase_cl::ProcessToggleReservation() {
    // -1 means that no toggle is reserved.
    if (m_iReservedToggleIndex == -1) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || IsOpen()) return;
    // The object may have gone while the movie loaded: then it opens with none.
    if (HasReservedNpc()) {
        CNpc* npc = g_pObjectMng ? g_pObjectMng->GetNpc(GetReservedNpcId()) : nullptr;
        panel->ToggleForNpc(m_iReservedToggleIndex, npc);
        return;
    }
    panel->Toggle(m_iReservedToggleIndex, GetReservedToggleArgument());
}

void QuillmarchDialogBase_cl::SetVisible(bool visible) {
    m_bOpen = visible;
    QuillmarchUIBase_cl::SetVisible(visible);
}

// Returns false only when the status check refuses the toggle. That check comes before the open
// state is looked at, so it holds back closing as well as opening.
bool QuillmarchDialogBase_cl::DialogToggle(void* openData) {
    m_dwState &= ~eDialogState_SlotHover;
    if (m_dwAttribute & eDialogAttribute_StatusBlocked) {
        CMyPlayer* player = GetMyPlayer();
        if (player && player->IsStatus(kStatusBlocksDialogs)) return false;
    }
    // Read before the movie call, so nothing the movie does during onToggleUI can change which
    // branch runs.
    const bool wasClosed = !IsOpen();
    InvokeRoot("onToggleUI");
    if (wasClosed) {
        Open(openData);
        // The data object lives on the stack, so a listener may use it only during the trigger
        // call. The number is 1 for opened and 0 for closed.
        DialogStatusDataObject_cl data(&UIEventCallbacks::OnDialogOpened, this, nullptr, 1, GetClassName());
        UIEventCallbacks::OnDialogOpened.TriggerCallbacks(&data);
        return true;
    }
    Close();
    DialogStatusDataObject_cl data(&UIEventCallbacks::OnDialogClosed, this, nullptr, 0, GetClassName());
    UIEventCallbacks::OnDialogClosed.TriggerCallbacks(&data);
    if (VSmartPtr<VScaleformValue> iconManager = GetIconManagerValue()) iconManager->Invoke("RightMenuClose");
    // Unloading stays last, after the listeners that were handed this window have finished with
    // it.
    if (IsInGamePanelCurrent() && (m_uLoadGroupMask & UI_UNLOAD_ON_CLOSE)) {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->UnloadDialogUI(this);
    }
    return true;
}

void QuillmarchDialogBase_cl::SetModal(QuillmarchDialogBase_cl* dialog) {
    // Stored before the early returns, so GetModalDialog reports the window even when there is no
    // world or player to lock.
    g_pModalDialog = dialog;
    // Without the object registry there is no world to lock; without a local
    // player only the cursor mode follows.
    if (!g_pObjectMng) return;
    CMyPlayer* player = GetMyPlayer();
    InGamePanel_cl* panel = IsInGamePanelCurrent() ? GetInGamePanel() : nullptr;
    if (dialog) {
        if (player) {
            CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(FALSE) => from 'QuillmarchDialogBase_cl::SetModal( "
                                  "QuillmarchDialogBase_cl* pDialog ) pDialog != NULL' ");
            player->AddInputLock(kModalInputLock);
        }
        if (panel && panel->IsGameMode()) panel->SetCursorMode(true);
        return;
    }
    if (player) {
        CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(TRUE) => from 'QuillmarchDialogBase_cl::SetModal( "
                              "QuillmarchDialogBase_cl* pDialog ) pDialog == NULL' ");
        player->RemoveInputLock(kModalInputLock);
    }
    // The cursor goes away only if no open window still needs it. With a modal box closed over a
    // window flagged eDialogAttribute_NeedCursor, the panel stays in cursor mode.
    if (panel && panel->IsUIMode() && !panel->HasOpenDialogWithFlags(eDialogAttribute_NeedCursor))
        panel->SetCursorMode(false);
}

QuillmarchDialogBase_cl* QuillmarchDialogBase_cl::GetModalDialog() { return g_pModalDialog; }

bool QuillmarchDialogBase_cl::RemoveShownTooltip() {
    // The bit makes removal safe to repeat: a second call finds it cleared, touches nothing and
    // returns false.
    if (!(m_dwState & eDialogState_ToolTipShown)) return false;
    if (m_pToolTip) m_pToolTip->RemoveTooltip(false);
    m_dwState &= ~eDialogState_ToolTipShown;
    return true;
}

void QuillmarchDialogBase_cl::FollowMovedItem(int container, int position) {
    if ((m_dwState & eDialogState_ToolTipShown) && m_pToolTip) m_pToolTip->SetFollowTarget(container, position);
}

void QuillmarchDialogBase_cl::onGripStopDragUI() { InvokeRoot("onGripStopDragUI"); }

ScaleformListenerResult_t* QuillmarchDialogBase_cl::OnOutTooltip(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* QuillmarchDialogBase_cl::OnToolTipOut(VOnExternalInterfaceCall*) {
    // Unlike OnOutTooltip, this also ends the slot hover, whether or not a tooltip was showing.
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return nullptr;
}

void QuillmarchDialogBase_cl::ShowItemToolTip(const TB_ITEM& row) {
    // Without a tooltip object the shown bit stays clear, so a later RemoveShownTooltip correctly
    // reports that there was nothing to remove.
    if (!m_pToolTip) return;
    m_pToolTip->ShowItemTooltipByData(row);
    m_dwState |= eDialogState_ToolTipShown;
}

void QuillmarchDialogBase_cl::SetVoiceRingKey() {
    // The text is held in a local so that the pointer from c_str() stays valid while the message
    // is formatted.
    const std::wstring key = COptionManager::GetInstance().GetKeyText(kVoiceRingAction);
    InvokeRoot("SetVoiceRingKey", {FormatUITextStringW(kVoiceRingKeyText, key.c_str())});
}
