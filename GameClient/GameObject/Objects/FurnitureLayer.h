#pragma once
// The placement layer of a personal room as the players ask it: the placed
// furniture object of an item serial. The play scene's layer answers; a
// serial it does not hold gives null.
#include <cstdint>

class CBatchObject;
class CPlayer;

class IFurnitureLayer {
public:
    virtual ~IFurnitureLayer() = default;
    virtual CBatchObject* FindBatchObject(std::int64_t serial) = 0;

    // What the room's answers ask of the layer (the housing layer implements
    // them; a layer that does not place furniture keeps the defaults).
    static constexpr std::uint8_t kNoFurniture = 255;
    // The furniture kind of an item; kNoFurniture without a furniture row.
    virtual std::uint8_t GetFurnitureKind(std::uint32_t itemId) { return (void)itemId, kNoFurniture; }
    // Kinds placed on the floor grid (others are room surfaces).
    virtual bool IsGridKind(std::uint8_t kind) { return (void)kind, false; }
    // The held object goes where the answer put it.
    virtual void MoveSelected(std::int64_t serial, std::uint32_t itemId, std::uint8_t placementByte,
                              std::uint32_t placementValue) {}
    virtual void CancelHeld() {}
    virtual void ResetHeldState() {}
    virtual void AddObject(std::int64_t serial, std::uint32_t itemId, std::uint32_t placementValue,
                           std::uint8_t placementByte) {}
    virtual void RemoveObject(std::int64_t serial) {}
    virtual void RestoreDefaultSurfaces() {}
    virtual void ReapplyAll() {}
    virtual void SetEditFlag(bool on) {}
    virtual bool GetEditFlag() const { return false; }
    // What the room-edit camera is started with: the room's centre, its box
    // (minimum, maximum) and its yaw.
    virtual void GetEditCamera(float centre[3], float boxMin[3], float boxMax[3], float& yaw) const {
        for (int i = 0; i < 3; ++i) centre[i] = boxMin[i] = boxMax[i] = 0.0f;
        yaw = 0.0f;
    }
    virtual void SetDoorState(int door, int state) {}
    // The cube inventory's entry: an item taken into the room (a grid piece
    // into the hand, a room surface replaced at once).
    virtual void StartPlacement(std::int64_t serial, std::uint32_t itemId, int direction) {}
    // The cube inventory's place entry: the item taken into the hand.
    virtual void TakeIntoHand(std::int64_t serial, std::uint32_t itemId, int direction) {}
    // The next placed object of a furniture kind after `after` (null: the
    // first); null when none.
    virtual CBatchObject* FindObjectByKind(int kind, const CBatchObject* after) { return (void)kind, (void)after, nullptr; }
    // The end of editing: sends the edit end with what changed since the
    // server's last word.
    virtual void CollectLayout() {}
};

// The placement layer of the personal room the play scene shows; null while
// no room is built. The room installs it and removes it again.
IFurnitureLayer* GetActiveFurnitureLayer();
void SetActiveFurnitureLayer(IFurnitureLayer* layer);

// Puts the player into a seated pose: the loop motion (and idle variation),
// no movement or motion delta, the controller floating without moving its
// owner, collision off and the seated location flag. Furniture and posing
// social items share it.
void SeatPlayerForPose(CPlayer& player, const char* loop, const char* idle);
// Ends a seated pose where the player was put: engine message 0, collision
// and the controller back, the yaw given, motion delta on, the seated flag
// off and the placed flag on.
void StandPlayerFromPose(CPlayer& player, float yaw);
