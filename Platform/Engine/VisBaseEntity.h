#pragma once
// The engine's entity: the base of every object placed in the world. The
// engine creates entities by class name (VisGame_cl::CreateEntity), runs
// their hooks once per frame and removes them (VisGame_cl::RemoveEntity):
//   InitFunction      once, right after creation;
//   PreThinkFunction  every frame, before the controllers move entities;
//   ThinkFunction     every frame, after them;
//   MessageFunction   for each message sent to the entity;
//   DeInitFunction    once, when it is removed.
// A removed entity gets no further hooks or messages; the engine frees it at
// the end of the frame once nobody else holds a reference to it.
#include <cstdint>

#include "Engine/VisObject3D.h"

class VisBaseEntity_cl;

// Moves its entity in the engine's controller step (a physics character
// controller): it takes the entity's motion delta and places the entity.
class IVisMotionController {
public:
    virtual ~IVisMotionController() = default;
    virtual void StepController(VisBaseEntity_cl& owner, float timeDelta) = 0;
};

class VisBaseEntity_cl : public VisObject3D_cl {
    V_DECLARE_DYNCREATE(VisBaseEntity_cl)

public:
    virtual void InitFunction() {}
    virtual void PreThinkFunction() {}
    virtual void ThinkFunction() {}
    virtual void MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) {}
    virtual void DeInitFunction() {}

    // The movement asked for this frame (world space); the controller step
    // or, without a controller, the end of the entity pass applies it and
    // resets it.
    const hkvVec3& GetMotionDeltaWorldSpace() const { return m_vMotionDelta; }
    void SetMotionDeltaWorldSpace(const hkvVec3& delta) { m_vMotionDelta = delta; }
    void IncMotionDeltaWorldSpace(const hkvVec3& delta) { m_vMotionDelta += delta; }
    void ResetMotionDelta() { m_vMotionDelta.setZero(); }

    // The controller that moves the entity, or null (not owned).
    IVisMotionController* GetMotionController() const { return m_pMotionController; }
    void SetMotionController(IVisMotionController* controller) { m_pMotionController = controller; }

    // Which render contexts show the entity (0: hidden everywhere).
    unsigned GetVisibleBitmask() const { return m_iVisibleMask; }
    void SetVisibleBitmask(unsigned mask) { m_iVisibleMask = mask; }

    // True once the entity was removed from the engine.
    bool IsRemoved() const { return m_bRemoved; }

private:
    friend class VisGame_cl;
    hkvVec3 m_vMotionDelta;
    IVisMotionController* m_pMotionController = nullptr;
    unsigned m_iVisibleMask = 0xFFFFFFFFu;
    bool m_bRemoved = false;
};
