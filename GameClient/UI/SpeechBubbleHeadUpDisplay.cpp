#include "UI/SpeechBubbleHeadUpDisplay.h"

#include "UI/EntityHeadUpDisplayMgr.h"

void SpeechBubbleHeadUpDisplay::AddText(int style, std::uint32_t speakerId, const std::wstring& text) {
    m_Lines.push_back({style, speakerId, text});
    while (m_Lines.size() > kMaxLines) m_Lines.pop_front();
    m_fRemaining = kShowSeconds;
    // The drawn data: the lines, the newest line's style and speaker.
    SpeechData& speech = GetSpeechData();
    speech.lineCount = static_cast<int>(m_Lines.size());
    for (std::size_t i = 0; i < kMaxLines; ++i) speech.lines[i] = i < m_Lines.size() ? m_Lines[i].text : L"";
    speech.numbers[0] = style;
    speech.numbers[1] = static_cast<int>(speakerId);
    EntityHeadUpDisplayMgr::GetInstance().RequestSpeechBubbleDraw(GetObjectID(), GetKind());
}

bool SpeechBubbleHeadUpDisplay::Tick(float seconds) {
    if (m_fRemaining <= 0.0f) return false;
    m_fRemaining -= seconds;
    if (m_fRemaining < 0.0f) m_fRemaining = 0.0f;
    return m_fRemaining > 0.0f;
}
