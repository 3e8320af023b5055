/*
 * Defines the shared UI event callbacks and maps one to its number by comparing addresses, so a
 * null pointer or a callback defined elsewhere gives 0.
 */
#include "UI/Framework/UIEventCallbacks.h"

VCallback UIEventCallbacks::OnUIModeChanged;
VCallback UIEventCallbacks::OnDialogOpened;
VCallback UIEventCallbacks::OnDialogClosed;
VCallback UIEventCallbacks::OnCursorChanged;
VCallback UIEventCallbacks::OnWeaponChanged;

int UIEventCallbacks::GetCallbackId(const VCallback* callback) {
    if (callback == &OnUIModeChanged) return eUIModeChanged;
    if (callback == &OnDialogOpened) return eDialogOpened;
    if (callback == &OnDialogClosed) return eDialogClosed;
    if (callback == &OnCursorChanged) return eCursorChanged;
    if (callback == &OnWeaponChanged) return eWeaponChanged;
    return 0;
}
