#pragma once
// The in-game windows a handler reaches by their catalogue index: null when
// the panel or the window is missing or of another class.
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace HandlerWindows {

template <class T>
T* Dialog(int index) {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<T>(index) : nullptr;
}

// The window only while it is visible.
template <class T>
T* VisibleDialog(int index) {
    T* dialog = Dialog<T>(index);
    return dialog && dialog->IsVisible() ? dialog : nullptr;
}

}  // namespace HandlerWindows
