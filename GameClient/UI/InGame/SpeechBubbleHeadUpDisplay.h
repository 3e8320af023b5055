#pragma once
// The speech bubble over a speaking character (HUD kind 1, movie slot 2):
// the speech block's last three lines (a fourth drops the oldest) with the
// newest line's chat type and speaker, drawn off screen by the overhead
// display manager at each new line. A line shows the bubble for 5 seconds
// of engine frame time; then its lines go and it hides itself, but it stays
// in the HUD's list until removed (the speaker's destruction, the movie's
// removal call). The bubble follows its character by object id.
#include <cstdint>
#include <string>

#include "UI/InGame/EntityHeadUpDisplay.h"

class SpeechBubbleHeadUpDisplay : public HeadUpDisplay3D_base {
public:
    static constexpr int kMaxLines = HeadUpDisplaySpeechInfo::kMaxLines;
    static constexpr float kShowSeconds = 5.0f;
    // The bubble sits this far above the character's head-up anchor.
    static constexpr float kAnchorRaise = 20.0f;

    SpeechBubbleHeadUpDisplay(std::uint32_t objectId, std::uint32_t targetId, float heightOffset);
    bool Init() override;
    // Counts the display time down by the engine timer's frame time, then
    // places the bubble over its speaker within 4000 units when the
    // "ChattingBubble Show" option allows the speaker.
    bool Update() override;
    // Adds a line (a fourth drops the oldest), shows the bubble for 5
    // seconds again and asks the manager to draw it.
    void AddSpeech(int chatType, std::uint32_t speakerId, const std::wstring& text);
    // Drops the lines (the HUD's removal of the bubble).
    void ClearSpeech();

    int GetChatType() const { return m_iChatType; }
    float GetRemainingTime() const { return m_fRemaining; }
    int GetLineCount() const { return GetSpeechData().lineCount; }
    const std::wstring& GetLine(int index) const;

private:
    int m_iChatType = 0;
    float m_fRemaining = 0.0f;
};
