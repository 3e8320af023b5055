#pragma once
// The chat window (in-game window 9). What the UI framework needs of it so
// far: its construction, its load call and the input preparation the UI
// manager runs at start-up.
#include <span>
#include <string>
#include <vector>

#include "UI/InGameWindow_cl.h"

class ChattingDialog_cl : public InGameWindow_cl<ChattingDialog_cl, 9> {
public:
    static constexpr const char* kClassName = "ChattingDialog_cl";

    static std::span<const UICallbackEntry> CallbackTable();

    // Prepares the text input; the UI manager runs it once from its Init.
    virtual void PrepareInput() {}
    // Keeps the window position for the next run (shutdown); the position
    // store comes with the chat feature.
    virtual void SaveWindowPosition() {}
    // Enter in game that no window took: the input line gets the focus.
    virtual void ActivateInput() { ++m_iInputActivations; }
    int GetInputActivationCount() const { return m_iInputActivations; }
    // The IME candidate list shows or hides ("SetIMECandidate").
    void SetIMECandidate(bool show);
    // The input mode on the language button ("SetLanguageBtnText"): 0 none,
    // 1 Korean, 2 Japanese, 3 Chinese.
    void SetIMEMode(int mode);
    int GetIMEMode() const { return m_iIMEMode; }

    // A line of the chat log: its text, chat type and sub-type. The lines
    // are kept (the newest kMaxLines) until the log is drawn by the chat
    // feature.
    struct Line {
        std::wstring text;
        int type = 0;
        int subType = 0;
    };
    static constexpr std::size_t kMaxLines = 256;
    void AddMessage(const std::wstring& text, int chatType, int subType);
    const std::vector<Line>& GetLines() const { return m_Lines; }

private:
    std::vector<Line> m_Lines;
    int m_iInputActivations = 0;
    int m_iIMEMode = 0;
};
