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
