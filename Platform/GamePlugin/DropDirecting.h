#pragma once
// Two pieces of the game plug-in that dropped items use: the drop-mesh
// directing component, which plays the dropped mesh's drop and pick-up and
// tells its owner entity (messages 1 drop start, 2 landed, 4 pick-up start),
// and a quadratic curve from a start over a control point to a target that
// moves while the curve runs.
#include <string>

#include "Engine/VisObjectComponent.h"
#include "Engine/hkvMath.h"

class VDirectingOfDropMeshComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(VDirectingOfDropMeshComponent)

public:
    enum Message : int { MSG_DROP_START = 1, MSG_LANDED = 2, MSG_PICKUP_START = 4 };
    enum Status : int { STATUS_NONE = 0, STATUS_DROP = 1, STATUS_PICKUP = 4 };

    int GetStatus() const { return m_iStatus; }
    // The directing animation of the mesh: a named file (empty: none) or the
    // component's default one.
    void SetAnimationFile(const char* file) {
        m_strAnimation = file ? file : "";
        m_bDefaultAnimation = false;
    }
    void SetDefaultAnimationFile() {
        m_strAnimation.clear();
        m_bDefaultAnimation = true;
    }
    const std::string& GetAnimationFile() const { return m_strAnimation; }
    bool UsesDefaultAnimation() const { return m_bDefaultAnimation; }
    // The drop and pick-up durations (set by tests; the mesh's own here).
    float GetDropTime() const { return m_fDropTime; }
    float GetPickupTime() const { return m_fPickupTime; }
    void SetTimes(float drop, float pickup) { m_fDropTime = drop, m_fPickupTime = pickup; }
    bool IsPlayingAnim() const { return m_bPlayingAnim; }
    void SetPlayingAnim(bool on) { m_bPlayingAnim = on; }

    // Starts the drop: status 1, then message 1 to the owner. A first drop
    // plays the directing animation, which runs for the drop time (or the
    // time the owner gives it with SetDirectingTime) and then lands it.
    void DoDrop(bool first);
    // A follow-up drop's flight is over: message 2 to the owner.
    void DoDropped();
    // The drop animation is over: message 2 to the owner (what the mesh's
    // animation end does), once per first drop; nothing while no first drop
    // is directed.
    void FinishDrop();
    // How long the running drop's directing lasts (the owner's flight time).
    void SetDirectingTime(float seconds) { m_fDirectingTime = seconds; }
    float GetDirectingTime() const { return m_fDirectingTime; }
    // Plays the drop directing for the frame time: once its time has run
    // out the drop finishes (FinishDrop).
    void Advance(float dt);
    // Whether a first drop's directing runs and has not finished yet.
    bool IsDirectingDrop() const { return m_bDirecting; }
    int GetFinishedCount() const { return m_iFinished; }
    // Starts the pick-up: status 4, then message 4 to the owner.
    void DoPickup(bool alone);

    int GetDropCount() const { return m_iDrops; }
    int GetDroppedCount() const { return m_iDropped; }
    int GetPickupCount() const { return m_iPickups; }
    bool WasFirstDrop() const { return m_bFirst; }
    bool WasAlonePickup() const { return m_bAlone; }

private:
    void Tell(int message);

    int m_iStatus = STATUS_NONE;
    float m_fDropTime = 0.1f;
    float m_fPickupTime = 0.5f;
    bool m_bPlayingAnim = false;
    int m_iDrops = 0;
    int m_iDropped = 0;
    int m_iPickups = 0;
    int m_iFinished = 0;
    float m_fDirectingTime = 0.0f;
    float m_fDirectingElapsed = 0.0f;
    bool m_bDirecting = false;
    bool m_bFirst = false;
    bool m_bAlone = false;
    std::string m_strAnimation;
    bool m_bDefaultAnimation = false;
};

namespace MathHelper {

// A curve from the start over the control point to a target that may move.
class BezirLerp {
public:
    BezirLerp(const hkvVec3& start, const hkvVec3& control, float duration)
        : m_vStart(start), m_vControl(control), m_vTarget(control), m_fDuration(duration) {}
    void SetTarget(const hkvVec3& target) { m_vTarget = target; }
    // Advances by dt; false while the curve still runs (the current point
    // moved), true once it has reached its end.
    bool Update(float dt);
    const hkvVec3& Result() const { return m_vResult; }
    float GetElapsed() const { return m_fElapsed; }

private:
    hkvVec3 m_vStart, m_vControl, m_vTarget, m_vResult;
    float m_fDuration;
    float m_fElapsed = 0.0f;
};

}  // namespace MathHelper
using MathHelper::BezirLerp;
