// The in-game panel's level and echelon notices.
#include <string>

#include "UI/InGamePanel_cl.h"

void InGamePanel_cl::SetLevel(int level) { InvokeRoot("SetLevel", {level}); }

// The movie gets the values by position: both icons first, then the old title and text, then the
// new ones, so this order must be kept.
void InGamePanel_cl::ShowEchelonUp(const std::wstring& oldIcon, const std::wstring& newIcon,
                                   const std::wstring& oldTitle, const std::wstring& oldText,
                                   const std::wstring& newTitle, const std::wstring& newText) {
    InvokeRoot("ShowEchelonUp", {oldIcon, newIcon, oldTitle, oldText, newTitle, newText});
}
