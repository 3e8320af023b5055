#pragma once
// What the local player's interaction targets and quick-slot uses ask of the
// personal-room layer, the room manager, the in-game windows and the
// inventory. One interface; the installed service answers (tests install a
// recording fake), otherwise the built-in one answers "none" for every area
// this client has not built (no room layer, no inventory entry) and asks the
// areas that exist.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/hkvMath.h"

class IMyPlayerInteraction {
public:
    virtual ~IMyPlayerInteraction() = default;

    // ---- Personal-room layer of the play scene
    virtual bool HasRoomLayer() = 0;
    // Furniture editing runs: no door, flowerpot or furniture is offered.
    virtual bool IsRoomEditMode() = 0;
    // The door or flowerpot within the distance of the position; -1 none.
    virtual int PickDoor(const hkvVec3& position, float distance) = 0;
    virtual int PickFlowerpot(const hkvVec3& position, float distance) = 0;
    virtual hkvVec3 GetDoorPosition(int index) = 0;
    virtual hkvVec3 GetFlowerpotPosition(int index) = 0;
    // Seconds the door's animation still runs (0: at rest) and its state.
    virtual float GetDoorAnimLength(int index) = 0;
    virtual int GetDoorState(int index) = 0;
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
    virtual std::vector<RoomObject> GetRoomObjects() = 0;
    // The layer lets the player use the object (its owner rules).
    virtual bool CanUseRoomObject(const RoomObject& object) = 0;

    // ---- Room manager
    virtual bool IsPlayerInOwnRoom(std::uint32_t playerId) = 0;
    // The plant of a flowerpot (flowerpot id = index + 1).
    struct Plant {
        bool present = false;
        float remainTime = 0.0f;  // seconds until it may be tended again
        int visitors = 0;         // visitor entries on the plant
        bool tendedByPlayer = false;
    };
    virtual Plant FindPlant(int flowerpotId) = 0;
    // Seconds the player still waits before watering again.
    virtual float GetWateringWait() = 0;
    // The owner's cultivation window (panel index 75) for the plant.
    virtual void OpenCultivation(int flowerpotId) = 0;
    // The owner's empty pot: message box 34006 with the pollen and item names.
    virtual void ShowEmptyPotMessage(int flowerpotId) = 0;
    virtual void ShowQuestSubAlarm(int uiTextId) = 0;
    virtual void ChatMessage(int textId) = 0;

    // ---- Windows and cutscenes
    virtual bool IsDialogOpen(int panelIndex) = 0;
    virtual void CloseDialog(int panelIndex) = 0;
    virtual bool IsCutScenePlaying() = 0;
    virtual void PlaySound3D(const char* name, const hkvVec3& position) = 0;
    // The play scene starts the interaction of an interactive object.
    virtual void StartInteraction(std::uint32_t objectId) = 0;

    // ---- World rules of the quick-slot uses
    // The current maze's row bans items.
    virtual bool IsItemBannedHere() = 0;
    // The current world forbids akashic cards.
    virtual bool IsAkashicForbiddenHere() = 0;
    // The play scene bans gestures here (its room flag).
    virtual bool IsGestureBannedHere() = 0;

    // ---- Inventory window
    struct InventoryEntry {
        bool found = false;
        std::uint8_t bag = 0;
        std::uint16_t slot = 0;
        std::uint64_t serverId = 0;
        bool usable = false;
        float coolRemain = 0.0f;
    };
    virtual InventoryEntry FindInventoryItem(std::uint32_t itemId) = 0;
};

// The installed service, or the built-in one (never null).
IMyPlayerInteraction& MyPlayerInteraction();
// Installs a service (null: back to the built-in one).
void SetMyPlayerInteraction(IMyPlayerInteraction* service);
