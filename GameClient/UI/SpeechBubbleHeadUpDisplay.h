#pragma once
// The speech bubble over a speaking character: its last lines (at most
// kMaxLines, the oldest dropped for a new one) with their style and
// speaker id, and the display time each new line restarts. The bubble
// refers to its character by object id.
#include <cstdint>
#include <deque>
#include <string>

class SpeechBubbleHeadUpDisplay {
public:
    static constexpr std::size_t kMaxLines = 3;
    static constexpr float kShowSeconds = 5.0f;
    static constexpr int kDisplayKind = 2;

    struct SpeechLine {
        int style = 0;  // 0 normal, 1 party, 2 kind 6, 3 league
        std::uint32_t speakerId = 0;
        std::wstring text;
    };

    SpeechBubbleHeadUpDisplay(std::uint32_t objectId, float height) : m_dwObjectID(objectId), m_fHeight(height) {}

    // Adds a line; a fourth drops the oldest; the display time restarts.
    void AddText(int style, std::uint32_t speakerId, const std::wstring& text);
    // Counts the display time down; false once it has run out.
    bool Tick(float seconds);

    std::uint32_t GetObjectID() const { return m_dwObjectID; }
    float GetHeight() const { return m_fHeight; }
    float GetRemainingTime() const { return m_fRemaining; }
    bool IsShown() const { return m_fRemaining > 0.0f; }
    const std::deque<SpeechLine>& GetLines() const { return m_Lines; }

private:
    std::uint32_t m_dwObjectID = 0;
    float m_fHeight = 0.0f;
    float m_fRemaining = 0.0f;
    std::deque<SpeechLine> m_Lines;
};
