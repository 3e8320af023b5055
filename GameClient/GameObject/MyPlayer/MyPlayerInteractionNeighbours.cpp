#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"

#include "Camera/CutSceneManager_cl.h"
#include "System/GameSoundSystem.h"

bool MyPlayerInteractionBase::IsCutScenePlaying() { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }

void MyPlayerInteractionBase::PlaySound3D(const char* name, const hkvVec3& position) {
    GameSoundSystem::GetInstance().PlaySound3D("Sounds/QM_Project", name, position, nullptr, 0.0f, -1.0f, false);
}

namespace {

// Outside a personal room (the play scene installs the room's service while
// its room layer stands) the room answers stay the interface's "none"; so do
// the inventory window and the play scene's interaction start, which this
// client has not built.
class BuiltInInteraction final : public MyPlayerInteractionBase {};

IMyPlayerInteraction* g_pInstalled = nullptr;

}  // namespace

IMyPlayerInteraction& MyPlayerInteraction() {
    static BuiltInInteraction builtIn;
    return g_pInstalled ? *g_pInstalled : builtIn;
}

void SetMyPlayerInteraction(IMyPlayerInteraction* service) { g_pInstalled = service; }
