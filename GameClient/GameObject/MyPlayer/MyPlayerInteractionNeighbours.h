#pragma once
// What the local player's interaction targets and quick-slot uses ask of the
// personal-room layer, the room manager, the in-game windows and the
// inventory. One interface; the installed service answers (tests install a
// recording fake), otherwise the built-in one answers. Every answer starts as
// "none" (no room layer, no door, no inventory entry, nothing banned); the
// built-in one asks the windows, the inventory and the scene, and the play
// scene's room service the room layer and the room manager.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/hkvMath.h"

class IMyPlayerInteraction {
public:
    virtual ~IMyPlayerInteraction() = default;

    // ---- Personal-room layer of the play scene
    virtual bool HasRoomLayer() { return false; }
    // Furniture editing runs: no door, flowerpot or furniture is offered.
    virtual bool IsRoomEditMode() { return false; }
    // The door or flowerpot within the distance of the position; -1 none.
    virtual int PickDoor(const hkvVec3& position, float distance) { return -1; }
    virtual int PickFlowerpot(const hkvVec3& position, float distance) { return -1; }
    virtual hkvVec3 GetDoorPosition(int index) { return {}; }
    virtual hkvVec3 GetFlowerpotPosition(int index) { return {}; }
    // Seconds the door's animation still runs (0: at rest) and its state.
    virtual float GetDoorAnimLength(int index) { return 0.0f; }
    virtual int GetDoorState(int index) { return 0; }
    // One placed piece of furniture.
    struct RoomObject {
        std::uint64_t id = 0;          // the furniture's 64-bit id
        std::uint32_t tableId = 0;     // its furniture row
        hkvVec3 position;
        float yaw = 0.0f;
        hkvVec3 boxMin, boxMax;        // world bounding box
        std::uint8_t kind = 0;         // row kind (6: always usable)
        bool usableRow = false;
        bool validPosition = false;
        std::array<std::wstring, 4> motions;  // names of its use motions ("0...": none)
    };
    // The placed furniture; the list stays the answer's own (it may change
    // with the next call).
    virtual const std::vector<RoomObject>& GetRoomObjects() {
        static const std::vector<RoomObject> none;
        return none;
    }
    // The layer lets the player use the object (its owner rules).
    virtual bool CanUseRoomObject(const RoomObject& object) { return false; }

    // ---- Room manager
    virtual bool IsPlayerInOwnRoom(std::uint32_t playerId) { return false; }
    // The plant of a flowerpot (flowerpot id = index + 1).
    struct Plant {
        bool present = false;
        float remainTime = 0.0f;  // seconds until it may be tended again
        int visitors = 0;         // visitor entries on the plant
        bool tendedByPlayer = false;
    };
    virtual Plant FindPlant(int flowerpotId) { return {}; }
    // Seconds the player still waits before watering again.
    virtual float GetWateringWait() { return 0.0f; }
    // The owner's cultivation window (panel index 75) for the plant; the pot
    // the open window shows (counted from 1; 0 while it is closed), and its
    // closing.
    virtual void OpenCultivation(int flowerpotId) {}
    virtual int GetOpenCultivationPot() { return 0; }
    virtual void CloseCultivation() {}
    // The owner's empty pot: message box 34006 with the pollen and item names,
    // whose first button plants (the local player's planting answer).
    virtual void ShowEmptyPotMessage(int flowerpotId) {}
    virtual void ShowQuestSubAlarm(int uiTextId) {}
    virtual void ChatMessage(int textId) {}

    // ---- Windows and cutscenes
    virtual bool IsDialogOpen(int panelIndex) { return false; }
    virtual void CloseDialog(int panelIndex) {}
    virtual bool IsCutScenePlaying() { return false; }
    virtual void PlaySound3D(const char* name, const hkvVec3& position) {}
    // The play scene starts the interaction of an interactive object.
    virtual void StartInteraction(std::uint32_t objectId) {}

    // ---- World rules of the quick-slot uses
    // The play scene bans gestures here (its room flag).
    virtual bool IsGestureBannedHere() { return false; }

    // ---- Inventory window
    struct InventoryEntry {
        bool found = false;
        std::uint8_t bag = 0;
        std::uint16_t slot = 0;
        std::uint64_t serverId = 0;
        bool usable = false;
        float coolRemain = 0.0f;
    };
    virtual InventoryEntry FindInventoryItem(std::uint32_t itemId) { return {}; }
};

// The answers of the client's own areas that every service shares: the
// cutscene manager, the sound system, the in-game panel's windows and the
// current game scene. The built-in service is this one; a scene that
// installs its own derives from it.
class MyPlayerInteractionBase : public IMyPlayerInteraction {
public:
    bool IsCutScenePlaying() override;
    void PlaySound3D(const char* name, const hkvVec3& position) override;
    // The in-game panel's window of that index is shown; closing toggles a
    // shown one off.
    bool IsDialogOpen(int panelIndex) override;
    void CloseDialog(int panelIndex) override;
    // The current game scene interacts with the registry's interactive
    // object of that id (nothing outside a game scene or without it).
    void StartInteraction(std::uint32_t objectId) override;
    // Gestures are banned while the room's furniture is edited (the housing
    // edit mode; never outside a room).
    bool IsGestureBannedHere() override { return IsRoomEditMode(); }
    // The inventory window's first slot holding the item id: its bag, slot
    // and serial, whether the window lets it be used now (asked without a
    // message box) and the cool-down its slot still shows.
    InventoryEntry FindInventoryItem(std::uint32_t itemId) override;
};

// The installed service, or the built-in one (never null).
IMyPlayerInteraction& MyPlayerInteraction();
// Installs a service (null: back to the built-in one).
void SetMyPlayerInteraction(IMyPlayerInteraction* service);
