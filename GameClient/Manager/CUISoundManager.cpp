/*
 * Turns a short sound name and a category into an event path by putting the category's folder in
 * front, then hands the path to the game sound service. The category calls run through PlayIn to
 * PlayPath, while PlaySound joins at PlayPath with a path that is already complete. StopSound
 * builds its path the same way, so it names the same event as the play call. No state is kept
 * between calls.
 */
#include "Manager/CUISoundManager.h"

#include <cstring>
#include <string>

#include "GameObject/Registry/CObjectMng.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"

namespace {

struct FolderRow {
    int category;
    const char* folder;
};
constexpr FolderRow kFolders[] = {
    {CUISoundManager::kButton, "UI/Button/"}, {CUISoundManager::kAct, "UI/Act/"},
    {CUISoundManager::kIn, "UI/in/"},         {CUISoundManager::kItem, "Common/item/"},
    {CUISoundManager::kMaze, "UI/Maze/"},     {CUISoundManager::kPvp, "UI/PVP_sys/"},
};

// Sounds stop while the object registry is being torn down.
bool IsShuttingDown() { return g_pObjectMng && !g_pObjectMng->IsAlive(); }

bool Usable(const char* name) { return !IsShuttingDown() && name && *name; }

void PlayPath(const std::string& path, int mode, bool useCamera) {
    // The stop has to precede the play: both use the same path, so the other order would end the
    // sound just started.
    if (mode == CUISoundManager::kRestartMode) VFmodManager::GlobalManager().StopEvent(path.c_str());
    GameSoundSystem::GetInstance().PlaySound(GameSoundSystem::kMainProject, path.c_str(),
                                             CUISoundManager::kModeParameter, static_cast<float>(mode), -1.0f, true,
                                             useCamera);
}

void PlayIn(int category, const char* name, int mode) {
    if (!Usable(name)) return;
    // The folder is not tested here, so category must have a row in kFolders, as the wrappers'
    // constants do.
    PlayPath(std::string(CUISoundManager::GetFolder(category)) + name, mode, category == CUISoundManager::kButton);
}

}  // namespace

const char* CUISoundManager::GetFolder(int category) {
    for (const FolderRow& row : kFolders)
        if (row.category == category) return row.folder;
    return nullptr;
}

void CUISoundManager::PlayButtonSound(const char* name, int mode) { PlayIn(kButton, name, mode); }
void CUISoundManager::PlayActSound(const char* name, int mode) { PlayIn(kAct, name, mode); }
void CUISoundManager::PlayInSound(const char* name, int mode) { PlayIn(kIn, name, mode); }
void CUISoundManager::PlayPvpSound(const char* name, int mode) { PlayIn(kPvp, name, mode); }

void CUISoundManager::PlayItemSound(const char* name, int mode) {
    // strcmp needs the null test before it, because PlayIn rejects null only later.
    if (name && std::strcmp(name, "0") == 0) return;
    PlayIn(kItem, name, mode);
}

void CUISoundManager::PlaySound(const char* path, int mode) {
    if (!Usable(path)) return;
    PlayPath(path, mode, false);
}

void CUISoundManager::StopSound(const char* name, int category) {
    const char* folder = GetFolder(category);
    if (!Usable(name) || !folder) return;
    VFmodManager::GlobalManager().StopEvent((std::string(folder) + name).c_str());
}
