// The traps the server lays for the local player's own skills.
#include "GameObject/MyPlayer/CMyPlayer.h"

void CMyPlayer::OnSkillTrapLaid(std::uint32_t sessionId, int skillTypeByte) {
    constexpr int kTrapKeepingClass = 2;
    constexpr int kKeptSkillType = 2;
    if (GetClass() != kTrapKeepingClass || skillTypeByte != kKeptSkillType) return;
    if (m_KeptTrapSessions.size() >= kKeptTrapCount) m_KeptTrapSessions.erase(m_KeptTrapSessions.begin());
    m_KeptTrapSessions.push_back(sessionId);
}
