#pragma once
// The game plug-in's directing component of an entity: it keeps the sound
// event its directing started, which the sound system clears when the event
// finishes or is stolen, and the directing it plays. Attached to an entity
// as one of its components (found by type).
#include <string>

#include "Engine/VisObjectComponent.h"

class VFmodEvent;

class VDirectingOfEntityComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(VDirectingOfEntityComponent)

public:
    void SetSoundEvent(VFmodEvent* event) { m_pSoundEvent = event; }
    VFmodEvent* GetSoundEvent() const { return m_pSoundEvent; }

    // Starts the named directing (null keeps an empty name) with its value
    // (-1: the directing's own).
    void PlayDirect(const char* name, int value) {
        m_direct = name ? name : "";
        m_iDirectValue = value;
    }
    const char* GetDirect() const { return m_direct.c_str(); }
    int GetDirectValue() const { return m_iDirectValue; }
    // Plays a numbered event of the entity's directing (recorded: the last
    // number and how many were played).
    void PlayEvent(int number) {
        m_iLastEvent = number;
        ++m_iEventsPlayed;
    }
    int GetLastEvent() const { return m_iLastEvent; }
    int GetEventsPlayed() const { return m_iEventsPlayed; }

private:
    VFmodEvent* m_pSoundEvent = nullptr;
    std::string m_direct;
    int m_iDirectValue = 0;
    int m_iLastEvent = -1;
    int m_iEventsPlayed = 0;
};
