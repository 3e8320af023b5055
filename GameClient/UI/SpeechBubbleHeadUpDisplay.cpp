#include "UI/SpeechBubbleHeadUpDisplay.h"

void SpeechBubbleHeadUpDisplay::AddText(int style, std::uint32_t speakerId, const std::wstring& text) {
    m_Lines.push_back({style, speakerId, text});
    while (m_Lines.size() > kMaxLines) m_Lines.pop_front();
    m_fRemaining = kShowSeconds;
}

bool SpeechBubbleHeadUpDisplay::Tick(float seconds) {
    if (m_fRemaining <= 0.0f) return false;
    m_fRemaining -= seconds;
    if (m_fRemaining < 0.0f) m_fRemaining = 0.0f;
    return m_fRemaining > 0.0f;
}
