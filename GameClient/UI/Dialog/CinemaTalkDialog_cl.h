#pragma once
// The cinematic talk window (in-game window 11). What the sound system needs
// of it so far: its construction, its load call and the voice volume it hands
// to the two media it plays.
#include <span>

#include "UI/InGameWindow_cl.h"

class CinemaTalkDialog_cl : public InGameWindow_cl<CinemaTalkDialog_cl, 11> {
public:
    static constexpr const char* kClassName = "CinemaTalkDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // Passes the volume on to the talk's voice and video, each one present.
    void SetVoiceVolume(float volume);
    float GetVoiceVolume() const { return m_fVoiceVolume; }

private:
    float m_fVoiceVolume = 1.0f;
};
