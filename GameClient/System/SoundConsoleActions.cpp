#include "System/SoundConsoleActions.h"

#include <cstdlib>

#include "Manager/COptionManager.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

V_IMPLEMENT_DYNCREATE(SoundListAction, VAction, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(BSoundVolumeAction, VAction, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(EventSoundVolumeAction, VAction, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(OperationVolumeAction, VAction, &GetEngineModule())

namespace {

// Sets one sound option volume, in memory only, to the first argument.
bool SetOptionVolume(const std::vector<std::string>& arguments, int CSoundOption::*member,
                     bool appliesToBGM) {
    if (arguments.empty()) return false;
    const int volume = std::atoi(arguments[0].c_str());
    COptionManager::GetInstance().m_Sound.*member = volume;
    if (appliesToBGM)
        if (VFmodEvent* bgm = GameSoundSystem::GetInstance().FindBGMEvent())
            bgm->SetProgramVolume(static_cast<float>(volume) * 0.01f);
    return true;
}

}  // namespace

bool SoundListAction::Do(const std::vector<std::string>&) {
    GameSoundSystem::GetInstance().ToggleSoundList();
    return true;
}

bool BSoundVolumeAction::Do(const std::vector<std::string>& arguments) {
    return SetOptionVolume(arguments, &CSoundOption::bgVolume, true);
}

bool EventSoundVolumeAction::Do(const std::vector<std::string>& arguments) {
    return SetOptionVolume(arguments, &CSoundOption::soundVolume, false);
}

bool OperationVolumeAction::Do(const std::vector<std::string>& arguments) {
    return SetOptionVolume(arguments, &CSoundOption::effVolume, false);
}
