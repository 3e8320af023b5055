#pragma once
// The path camera (type 8): created with the other modifiers, it owns a
// full-screen white screen mask and is enabled, tested and disabled like
// any modifier. It holds no camera paths here, so its update changes
// nothing.
#include "Camera/CameraModifierBase_cl.h"
#include "Engine/VRefCounter.h"

class VisScreenMask_cl;

class CameraVisPathModifier : public CameraModifierBase_cl {
public:
    explicit CameraVisPathModifier(CLogicCamera_cl* owner);
    ~CameraVisPathModifier() override;

    void Init() override;
    void DeInit() override;
    void Update(float dt) override;

    const VisScreenMask_cl* GetScreenMask() const { return m_spScreenMask.GetPtr(); }
    int GetCurrentSequence() const { return m_iCurrentSequence; }
    int GetSequenceCount() const { return m_iSequenceCount; }

private:
    VSmartPtr<VisScreenMask_cl> m_spScreenMask;
    int m_iCurrentSequence = -1;
    int m_iSequenceCount = 0;
};
