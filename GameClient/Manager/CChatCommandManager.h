#pragma once
// Runs the "/" chat commands. What exists so far: the entry point, which
// logs each command and keeps the latest ones; the command table comes with
// the chat area.
#include <cstddef>
#include <deque>
#include <string>

class CChatCommandManager {
public:
    static CChatCommandManager& GetInstance();
    static constexpr std::size_t kHistorySize = 16;

    // Runs one command text ("/word ...").
    void ExecuteCommand(const std::wstring& text, int a, int b);
    const std::deque<std::wstring>& GetExecutedCommands() const { return m_History; }
    void ClearHistory() { m_History.clear(); }

private:
    std::deque<std::wstring> m_History;
};
