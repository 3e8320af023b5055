// The plug-in scene manager's boss death directing and the shader effects
// of movers; what would be drawn goes to the appearance journal.
#include <algorithm>

#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"

// Switching off also forgets the listed movers and zeroes the effect count, so the next direction
// starts empty. Switching on leaves movers and effects added beforehand in place.
void VGamePlugInSceneManager::ShowBossDeathDirection(bool on) {
    m_bBossDeathDirection = on;
    if (!on) m_BossDepthMovers.clear(), m_iBossDepthEffects = 0;
    AppearanceJournal::Add("ShowBossDeathDirection %d", on ? 1 : 0);
}

// A mover id is listed at most once. A repeated add returns before the journal line, so the
// journal shows real changes of the list.
void VGamePlugInSceneManager::AddBossDepthDirection(std::uint32_t moverId) {
    if (std::find(m_BossDepthMovers.begin(), m_BossDepthMovers.end(), moverId) != m_BossDepthMovers.end()) return;
    m_BossDepthMovers.push_back(moverId);
    AppearanceJournal::Add("AddBossDepthDirection %u", moverId);
}

void VGamePlugInSceneManager::DeleteBossDepthDirection(std::uint32_t moverId) {
    const auto it = std::find(m_BossDepthMovers.begin(), m_BossDepthMovers.end(), moverId);
    // An id that is not listed changes nothing and leaves no journal line.
    if (it == m_BossDepthMovers.end()) return;
    m_BossDepthMovers.erase(it);
    AppearanceJournal::Add("DeleteBossDepthDirection %u", moverId);
}

// The effect is tested for null but not kept, so passing the same one twice counts twice: the
// journal then shows 1 and 2.
void VGamePlugInSceneManager::AddBossDepthDirection(const VisParticleEffect_cl* effect) {
    if (!effect) return;
    ++m_iBossDepthEffects;
    AppearanceJournal::Add("AddBossDepthEffect %d", m_iBossDepthEffects);
}

void VGamePlugInSceneManager::AddSkillQuarter(std::uint32_t moverId, float a, float b, float c, std::uint32_t rgba,
                                              int flag, int extra) {
    // %g takes a double, hence the casts; %08x pads the colour to eight digits, so 0xff00 is
    // written as 0000ff00.
    AppearanceJournal::Add("AddSkillQuarter %u %g %g %g %08x %d %d", moverId, static_cast<double>(a),
                           static_cast<double>(b), static_cast<double>(c), rgba, flag, extra);
}

void VGamePlugInSceneManager::MovementObject(std::uint32_t moverId, float a, float b, float c, std::uint32_t rgba,
                                             int flag) {
    AppearanceJournal::Add("MovementObject %u %g %g %g %08x %d", moverId, static_cast<double>(a),
                           static_cast<double>(b), static_cast<double>(c), rgba, flag);
}
