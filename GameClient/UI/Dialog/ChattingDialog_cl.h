#pragma once
// The chat window (in-game window 9). What the UI framework needs of it so
// far: its construction, its load call and the input preparation the UI
// manager runs at start-up.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <string>

#include "UI/InGameWindowIndex.h"
#include "UI/InGameWindow_cl.h"

class ChattingDialog_cl : public InGameWindow_cl<ChattingDialog_cl, InGameWindowIndex::kChatting> {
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
    // The chat log: each line's text, its chat type and sub-type (for
    // system lines the message kind and the colour index), and for system
    // lines the second text and the template id. The window keeps the newest
    // kMaxLines lines until the chat feature draws them.
    struct Line {
        std::wstring text;
        int type = 0;
        int subType = 0;
        std::wstring second;
        std::uint32_t templateId = 0;
    };
    static constexpr std::size_t kMaxLines = 256;
    // Adds a chat line of the given chat type and sub-type.
    void AddMessage(const std::wstring& text, int chatType, int subType);
    // Adds a coloured system line: the kind chooses the line's template
    // (kind 7: the template text id, or 676 when it is 0), the colour index
    // its colour.
    void ReceiveSystemMessage(int kind, int colour, const std::wstring& text, const std::wstring& second,
                              std::uint32_t templateId);
    // Adds the system line of a text id with its placeholders "{0}" ...
    // replaced by the texts in order (line type 7, channel 4).
    void AddSystemMessageArgs(std::uint32_t textId, std::initializer_list<const wchar_t*> texts);
    const std::deque<Line>& GetLines() const { return m_Lines; }
    void ClearLines() { m_Lines.clear(); }

private:
    void AppendLine(Line line);

    std::deque<Line> m_Lines;
    int m_iInputActivations = 0;
    int m_iIMEMode = 0;
};
