#pragma once
// Rules shared by the play scene's handlers of relayed movement: the yaw
// range, the own id, players still loading, snapping with the ground and
// the engine time stamps.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "Engine/hkvMath.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/GameWorldManager.h"

namespace RemoteMove {

constexpr std::uint8_t kPlayerType = 1, kMonsterType = 2, kNpcType = 3;
constexpr float kSnapDistanceSq = 300.0f * 300.0f;
constexpr float kArriveDistanceSq = 3.0f * 3.0f;
constexpr float kGroundSearch = 200.0f;
constexpr int kMoveSpeedStat = 18;
constexpr int kLastLoadingStep = 35;
constexpr float kSnapshotTolerance = 0.00001f;
constexpr std::uint32_t kRunBit = CMoverEx::ST_RUN;

inline bool YawInRange(float yaw) { return yaw >= -360.0f && yaw <= 360.0f; }

// Positions, targets, speeds and pitches of relayed movement come from the
// wire: a value that is not finite (NaN or an infinity) refuses the whole
// message, as the local move message refuses its destination.
template <class... T>
inline bool AllFinite(T... values) {
    return (std::isfinite(values) && ...);
}
template <std::size_t N>
inline bool AllFinite(const float (&values)[N]) {
    for (float value : values)
        if (!std::isfinite(value)) return false;
    return true;
}
// Logs the refusal; true when the message is refused.
inline bool RefuseNotFinite(const char* handler, bool finite) {
    if (finite) return false;
    CDebugLog::ShowLog(1, "%s : a position, target, speed or pitch that is not finite; dropped", handler);
    return true;
}

inline bool IsOwnId(std::uint32_t id) { return g_pObjectMng && id == g_pObjectMng->GetMyPlayerID(); }

// A player whose deferred creation still runs.
inline bool IsLoadingPlayer(const CMoverEx& mover) {
    return mover.GetType() == kPlayerType && static_cast<const CPlayer&>(mover).GetLoadStep() <= kLastLoadingStep;
}

// A player whose creation has finished (nullptr otherwise).
inline CPlayer* AsLoadedPlayer(CMoverEx* mover) {
    if (!mover || mover->GetType() != kPlayerType || IsLoadingPlayer(*mover)) return nullptr;
    return static_cast<CPlayer*>(mover);
}

// Cut scenes and directing hold every relayed move and stop.
inline bool IsUserLocked() { return g_pCutSceneManager && g_pCutSceneManager->IsUserLock(); }

inline float EngineTime() { return Vision::GetTimer() ? Vision::GetTimer()->GetTime() : 0.0f; }

inline void SnapWithGround(CMoverEx& mover, hkvVec3 position) {
    GameWorldManager& world = GameWorldManager::GetInstance();
    if (world.GetLoadState() == GameWorldManager::LOAD_LOADED && !mover.IsFlying()) {
        world.SnapToGround(position, kGroundSearch);
    }
    mover.SnapToPosition(position);
}

// The angle difference folded into -180..180.
inline float WrapDegrees(float angle) {
    angle = std::fmod(angle + 180.0f, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    return angle - 180.0f;
}

}  // namespace RemoteMove
