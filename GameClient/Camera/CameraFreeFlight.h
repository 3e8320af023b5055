#pragma once
// The free-flying steering that the filming camera and the room-edit camera
// share: one input-map table (moves on six keys, mouse turning while a
// button is held, the wheel buttons along the view, a fast and a slow key,
// and the room-edit camera's home key), the speed choice, the moves in
// their order and the rotation built from the angles.
#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"

class VInputMap;

namespace CameraFreeFlight {

// The triggers of the table.
enum Trigger : int {
    kForward = 0,        // horizontal, along the view
    kBack = 1,           // horizontal, against the view
    kUp = 2,
    kDown = 3,
    kLeft = 4,
    kRight = 5,
    kTurnYaw = 6,        // mouse axis
    kTurnPitch = 7,      // mouse axis
    kTurnHeld = 8,       // turning allowed while held
    kAlongView = 9,
    kAgainstView = 10,
    kFast = 11,          // wins over kSlow
    kSlow = 12,
    kHome = 13,          // room-edit camera only
    kTriggerCount = 13,  // the filming camera's triggers
};

constexpr float kFastSpeed = 10000.0f, kSlowSpeed = 100.0f, kNormalSpeed = 1000.0f;

// Clears the map and maps the table's triggers (with the home key too when
// asked) to the keyboard and mouse of the input stand-in.
void MapControls(VInputMap& map, bool withHomeKey);
// The speed the held keys choose.
float Speed(const VInputMap& map);
bool Held(const VInputMap& map, int trigger);
// The moves of the held triggers, in their order, along the rotation's
// columns (right, forward, up).
void Move(const VInputMap& map, const hkvMat3& rotation, float speed, float dt, hkvVec3& position);
// Turns the angles (degrees: x pitch, z yaw) by the mouse while turning is
// held; true when turning was held.
bool Turn(const VInputMap& map, float dt, hkvVec3& angles);
// Rz(yaw) x Rx(pitch) x Ry(angle y).
hkvMat3 Rotation(const hkvVec3& angles);

}  // namespace CameraFreeFlight
