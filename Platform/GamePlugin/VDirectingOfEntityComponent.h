#pragma once
// The game plug-in's directing component of an entity: it keeps the sound
// event its directing started, which the sound system clears when the event
// finishes or is stolen.
#include "Engine/VRefCounter.h"

class VFmodEvent;

class VDirectingOfEntityComponent : public VRefCounter {
public:
    void SetSoundEvent(VFmodEvent* event) { m_pSoundEvent = event; }
    VFmodEvent* GetSoundEvent() const { return m_pSoundEvent; }

private:
    VFmodEvent* m_pSoundEvent = nullptr;
};
