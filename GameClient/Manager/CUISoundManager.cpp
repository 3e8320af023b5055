#include "Manager/CUISoundManager.h"

#include <string>

#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

namespace {

constexpr const char* kButtonFolder = "UI/Button/";
constexpr const char* kInFolder = "UI/in/";
constexpr const char* kModeParameter = "Mat_Act";
constexpr int kRestartMode = 5;

void Play(const char* folder, const char* name, int mode, bool useCamera) {
    if (!name || !*name) return;
    const std::string path = std::string(folder) + name;
    if (mode == kRestartMode) VFmodManager::GlobalManager().StopEvent(path.c_str());
    GameSoundSystem::GetInstance().PlaySound(GameSoundSystem::kMainProject, path.c_str(), kModeParameter,
                                             static_cast<float>(mode), -1.0f, true, useCamera);
}

}  // namespace

void CUISoundManager::PlayButtonSound(const char* name, int mode) { Play(kButtonFolder, name, mode, true); }

void CUISoundManager::PlayInSound(const char* name, int mode) { Play(kInFolder, name, mode, false); }
