#pragma once
// The chat window as the system lines' tests need it: the texts of its
// coloured system lines and its movie bound on the in-game panel's.
#include <vector>

#include "Table/Rows/TB_UI_STRING.h"

namespace qmtest {

// The texts of the chat window's coloured system lines, worded as the
// sample's (675, 676 and 35105 to 35113), to load beside a test's own rows.
std::vector<TB_UI_STRING> SystemLineTextRows();
// A test's own text rows with those of the system lines after them.
std::vector<TB_UI_STRING> WithSystemLineTexts(std::vector<TB_UI_STRING> rows);
// Binds the in-game panel's chat window to a clip of its name on the panel's
// movie (made without its file when the panel's is not loaded), as the chat
// movie's load call does; false without the panel or the window.
bool BindChatWindow();

}  // namespace qmtest
