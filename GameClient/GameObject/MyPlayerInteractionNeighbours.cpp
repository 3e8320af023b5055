#include "GameObject/MyPlayerInteractionNeighbours.h"

#include "Camera/CutSceneManager_cl.h"
#include "System/GameSoundSystem.h"

namespace {

// What the client's own areas answer. The personal-room layer, the room
// manager's plants and the inventory window's entries are not part of this
// client yet: no door, flowerpot, furniture or inventory entry is offered.
class BuiltInInteraction final : public IMyPlayerInteraction {
public:
    bool HasRoomLayer() override { return false; }
    bool IsRoomEditMode() override { return false; }
    int PickDoor(const hkvVec3&, float) override { return -1; }
    int PickFlowerpot(const hkvVec3&, float) override { return -1; }
    hkvVec3 GetDoorPosition(int) override { return {}; }
    hkvVec3 GetFlowerpotPosition(int) override { return {}; }
    float GetDoorAnimLength(int) override { return 0.0f; }
    int GetDoorState(int) override { return 0; }
    std::vector<RoomObject> GetRoomObjects() override { return {}; }
    bool CanUseRoomObject(const RoomObject&) override { return false; }
    bool IsPlayerInOwnRoom(std::uint32_t) override { return false; }
    Plant FindPlant(int) override { return {}; }
    float GetWateringWait() override { return 0.0f; }
    void OpenCultivation(int) override {}
    void ShowEmptyPotMessage(int) override {}
    void ShowQuestSubAlarm(int) override {}
    void ChatMessage(int) override {}
    bool IsDialogOpen(int) override { return false; }
    void CloseDialog(int) override {}
    bool IsCutScenePlaying() override { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }
    void PlaySound3D(const char* name, const hkvVec3& position) override {
        GameSoundSystem::GetInstance().PlaySound3D("Sounds/QM_Project", name, position, nullptr, 0.0f, -1.0f, false);
    }
    // The play scene's start of an interaction is not part of this client.
    void StartInteraction(std::uint32_t) override {}
    bool IsItemBannedHere() override { return false; }
    bool IsAkashicForbiddenHere() override { return false; }
    bool IsGestureBannedHere() override { return false; }
    InventoryEntry FindInventoryItem(std::uint32_t) override { return {}; }
};

IMyPlayerInteraction* g_pInstalled = nullptr;

}  // namespace

IMyPlayerInteraction& MyPlayerInteraction() {
    static BuiltInInteraction builtIn;
    return g_pInstalled ? *g_pInstalled : builtIn;
}

void SetMyPlayerInteraction(IMyPlayerInteraction* service) { g_pInstalled = service; }
