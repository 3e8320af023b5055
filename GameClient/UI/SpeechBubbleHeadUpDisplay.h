#pragma once
// The speech bubble over a speaking character (overhead display kind 2):
// its last lines (at most kMaxLines, the oldest dropped for a new one) with
// their style and speaker id, and the display time each new line restarts.
// Each line asks the overhead display manager to draw the bubble again. The
// bubble refers to its character by object id.
#include <cstdint>
#include <deque>
#include <string>

#include "UI/EntityHeadUpDisplay.h"

class SpeechBubbleHeadUpDisplay : public EntityHeadUpDisplay {
public:
    static constexpr std::size_t kMaxLines = 3;
    static constexpr float kShowSeconds = 5.0f;

    struct SpeechLine {
        int style = 0;  // 0 normal, 1 party, 2 kind 6, 3 league
        std::uint32_t speakerId = 0;
        std::wstring text;
    };

    SpeechBubbleHeadUpDisplay(std::uint32_t objectId, float height)
        : EntityHeadUpDisplay(objectId, kKindSpeechBubble), m_fHeight(height) {}

    // Adds a line; a fourth drops the oldest; the display time restarts.
    void AddText(int style, std::uint32_t speakerId, const std::wstring& text);
    // Counts the display time down; false once it has run out.
    bool Tick(float seconds);

    float GetHeight() const { return m_fHeight; }
    float GetRemainingTime() const { return m_fRemaining; }
    bool IsShown() const { return m_fRemaining > 0.0f; }
    const std::deque<SpeechLine>& GetLines() const { return m_Lines; }

private:
    float m_fHeight = 0.0f;
    float m_fRemaining = 0.0f;
    std::deque<SpeechLine> m_Lines;
};
