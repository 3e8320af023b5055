/*
 * Answers the local player's interaction queries by asking the cutscene manager, sound system,
 * in-game panel, current scene and inventory window afresh on each call, keeping no copy of their
 * state. A missing panel, manager, scene or item gives a plain "no" or does nothing. Callers reach
 * these answers through one accessor, which prefers an installed service over the built-in one.
 */
#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"

#include "Camera/CutSceneManager_cl.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Scene/GameCommonScene.h"
#include "Scene/SceneManager.h"
#include "Network/Records/ItemRecords.h"
#include "System/GameSoundSystem.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"

bool MyPlayerInteractionBase::IsCutScenePlaying() { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }

void MyPlayerInteractionBase::PlaySound3D(const char* name, const hkvVec3& position) {
    GameSoundSystem::GetInstance().PlaySound3D("Sounds/QM_Project", name, position, nullptr, 0.0f, -1.0f, false);
}

bool MyPlayerInteractionBase::IsDialogOpen(int panelIndex) {
    InGamePanel_cl* panel = GetInGamePanel();
    QuillmarchUIBase_cl* window = panel ? panel->GetDialog(panelIndex) : nullptr;
    return window && window->IsVisible();
}

void MyPlayerInteractionBase::CloseDialog(int panelIndex) {
    // The open check also proves the panel exists, so its pointer is used here without another
    // null test.
    if (IsDialogOpen(panelIndex)) GetInGamePanel()->Toggle(panelIndex, nullptr);
}

void MyPlayerInteractionBase::StartInteraction(std::uint32_t objectId) {
    // The cast gives null when the current scene is of another type, and the request is then
    // dropped.
    auto* scene = dynamic_cast<GameCommonScene*>(SceneManager::GetInstance().GetCurrentScene());
    CInteractiveObject* object = g_pObjectMng ? g_pObjectMng->GetInteractiveObject(objectId) : nullptr;
    if (scene && object) scene->InteractWith(*object);
}

IMyPlayerInteraction::InventoryEntry MyPlayerInteractionBase::FindInventoryItem(std::uint32_t itemId) {
    InventoryEntry entry;
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    STItemPos where;
    // The position is read only after a successful search; until then the entry keeps its
    // defaults, with found false.
    if (!inventory || !inventory->FindItemById(itemId, &where)) return entry;
    const VUserInterfaceItem* slot = inventory->GetBagSlotItem(where.invenType, where.slotPos);
    if (!slot) return entry;
    entry.found = true;
    entry.bag = where.invenType;
    entry.slot = where.slotPos;
    entry.serverId = static_cast<std::uint64_t>(slot->GetItemData().serial);
    entry.usable = inventory->CheckItemUsable(*slot, false);
    entry.coolRemain = slot->GetCoolRemain();
    return entry;
}

namespace {

// Outside a personal room (the play scene installs the room's service while
// its room layer stands) the room answers stay the interface's "none"; the
// windows, the inventory entry and the scene's answers are the base's.
class BuiltInInteraction final : public MyPlayerInteractionBase {};

// Not owned: nothing here deletes it, so whoever installs a service must pass null before
// destroying it.
IMyPlayerInteraction* g_pInstalled = nullptr;

}  // namespace

IMyPlayerInteraction& MyPlayerInteraction() {
    static BuiltInInteraction builtIn;
    // Chosen on each call, so a reference kept by a caller does not follow a later install.
    return g_pInstalled ? *g_pInstalled : builtIn;
}

void SetMyPlayerInteraction(IMyPlayerInteraction* service) { g_pInstalled = service; }
