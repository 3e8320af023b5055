#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"

#include "Camera/CutSceneManager_cl.h"
#include "System/GameSoundSystem.h"

namespace {

// What the client's own areas answer: the cutscene manager and the sound
// system. The personal-room layer, the room manager's plants, the inventory
// window and the play scene's interaction start are not part of this client
// yet, so their answers stay the interface's "none".
class BuiltInInteraction final : public IMyPlayerInteraction {
public:
    bool IsCutScenePlaying() override { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }
    void PlaySound3D(const char* name, const hkvVec3& position) override {
        GameSoundSystem::GetInstance().PlaySound3D("Sounds/QM_Project", name, position, nullptr, 0.0f, -1.0f, false);
    }
};

IMyPlayerInteraction* g_pInstalled = nullptr;

}  // namespace

IMyPlayerInteraction& MyPlayerInteraction() {
    static BuiltInInteraction builtIn;
    return g_pInstalled ? *g_pInstalled : builtIn;
}

void SetMyPlayerInteraction(IMyPlayerInteraction* service) { g_pInstalled = service; }
