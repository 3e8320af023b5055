/*
 * Turns key releases into UI actions: Init registers on the callback, OnHandleCallback passes on
 * its key data, and _OnKeyUp picks the action by key code. The initialised flag keeps registration
 * and removal paired, so a repeated Init or DeInit does nothing.
 */
#include "UI/VUserInterfaceHandler.h"

#include "Engine/VInputCallbacks.h"
#include "UI/CreditPanel_cl.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/LoginPanel_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"

void VUserInterfaceHandler::Init() {
    if (m_bInitialized) return;
    VInputCallbacks::OnKeyUp.RegisterCallback(this);
    m_bInitialized = true;
}

void VUserInterfaceHandler::DeInit() {
    if (!m_bInitialized) return;
    VInputCallbacks::OnKeyUp.DeregisterCallback(this);
    m_bInitialized = false;
}

void VUserInterfaceHandler::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The sender is compared first because the cast below is valid only for this callback's data.
    if (!data || data->m_pSender != &VInputCallbacks::OnKeyUp) return;
    _OnKeyUp(static_cast<VInputKeyDataObject*>(data)->m_iKey);
}

void VUserInterfaceHandler::_OnKeyUp(int key) {
    if (key == kKeyEnter || key == kKeyPadEnter) {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        // A box that exists but is not the modal dialog leaves Enter to the login panel.
        if (box && QuillmarchDialogBase_cl::GetModalDialog() == box) {
            box->AnswerCurrent(true);
            // Returning here keeps one key release from also confirming the login.
            return;
        }
        if (IsLoginPanelCurrent())
            if (LoginPanel_cl* login = FindUIPanel<LoginPanel_cl>()) login->LoginClick();
        return;
    }
    if (key == kKeyEscape) {
        CreditPanel_cl* credit = FindUIPanel<CreditPanel_cl>();
        if (credit && credit->IsCreditShown()) credit->ShowCredit(false);
    }
}
