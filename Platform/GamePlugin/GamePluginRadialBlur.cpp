// The scene's radial blur: longest time and switch, journalled.
#include <cmath>

#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"

void VGamePlugInSceneManager::SetRadialBlurMaxTime(float seconds) {
    // Infinity would pass the comparison alone, hence the finite test: 2.5 stays 2.5, while -1,
    // NaN and infinity all become 0.
    m_fRadialBlurMaxTime = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    AppearanceJournal::Add("SetRadialBlurMaxTime %g", m_fRadialBlurMaxTime);
}

void VGamePlugInSceneManager::ShowRadialBlur(bool on) {
    m_bRadialBlur = on;
    AppearanceJournal::Add("ShowRadialBlur %d", on ? 1 : 0);
}
