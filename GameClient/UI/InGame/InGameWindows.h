#pragma once
// The in-game panel's windows by their catalogue index, for every area that
// reaches one (windows, handlers, managers): null when the panel or the
// window is missing or of another class.
#include <cstdint>

#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace InGameWindows {

template <class T>
T* Dialog(int index) {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<T>(index) : nullptr;
}

// The window under its class's own index (T::kWindowIndex).
template <class T>
T* Dialog() {
    return Dialog<T>(T::kWindowIndex);
}

// The window only while it is visible.
template <class T>
T* VisibleDialog(int index) {
    T* dialog = Dialog<T>(index);
    return dialog && dialog->IsVisible() ? dialog : nullptr;
}

// A system line of the table text in the chat window (nothing without the
// panel or the window).
inline void AddChatSystemLine(std::uint32_t textId) {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->AddChatSystemText(textId);
}

}  // namespace InGameWindows
