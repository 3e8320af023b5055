/*
 * Answers message boxes from one shared state and records each box with the answer it got.
 */
#include "Win32/Dialogs.h"

#include <cstdio>
#include <cstdlib>

namespace {
struct DialogState {
    int answer = 0;
    std::vector<Win32Dialogs::MessageBoxRecord> journal;
    DialogState() {
        // Read once, when the state is first used; text that is not a number gives 0, the default
        // answer.
        if (const char* env = std::getenv("QM_MESSAGEBOX_ANSWER")) answer = std::atoi(env);
    }
};
DialogState& TheDialogState() {
    static DialogState s;
    return s;
}
}  // namespace

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    auto& s = TheDialogState();
    int answer = s.answer;
    // The low four bits select the button set, so the icon flags must be masked off: MB_YESNO with
    // MB_ICONWARNING is 0x34, and 0x34 & 0xF is 4.
    if (answer == 0) answer = ((type & 0xF) == MB_YESNO) ? IDYES : IDOK;
    s.journal.push_back({text ? text : "", caption ? caption : "", type, answer});
    std::fprintf(stderr, "MessageBox>> [%s] %s (answered %d)\n", caption ? caption : "", text ? text : "", answer);
    return answer;
}

namespace Win32Dialogs {
void SetAnswer(int button) { TheDialogState().answer = button; }
const std::vector<MessageBoxRecord>& Journal() { return TheDialogState().journal; }
void ClearJournal() { TheDialogState().journal.clear(); }
}  // namespace Win32Dialogs
