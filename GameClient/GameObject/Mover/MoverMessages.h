#pragma once
// Engine messages a mover receives on behalf of the whole scene: sounds and
// music, screen fades, showing or hiding the other movers, muting, and the
// performance that hides the world. A null parameter is skipped.
#include <cstdint>

class CMoverEx;
class VColorRef;

namespace MoverMessages {

enum : int {
    MSG_PLAY_SOUND = 8,
    MSG_CHANGE_MUSIC = 22,
    MSG_SCREEN_FADE_IN_OUT = 23,
    MSG_SHOW_PLAYERS = 24,
    MSG_MUTE_SOUND = 25,
    MSG_SHOW_MONSTERS = 26,
    MSG_PERFORMANCE_TRAVELER = 27,
    MSG_CAMERA_VECTORS = 28,
    MSG_SCREEN_FADE_IN = 29,
    MSG_SCREEN_FADE_OUT = 30,
};

// Message 8: the sound event (a C string) at the position (three floats).
void PlaySound(CMoverEx& mover, int id, std::intptr_t name, std::intptr_t position);
// Message 22: the background music changes to the event at the option's
// background volume.
void ChangeMusic(CMoverEx& mover, int id, std::intptr_t name, std::intptr_t unused);
// Messages 23, 29, 30: a screen fade in and out, in, or out over the time
// (a float) in the colour (a colour value), through the fade the game helper
// installs (nothing without one).
void ScreenFade(CMoverEx& mover, int id, std::intptr_t time, std::intptr_t colour);
using ScreenFadeHandler = void (*)(int id, float seconds, const VColorRef& colour);
void SetScreenFadeHandler(ScreenFadeHandler handler);
// Messages 24 and 26: every player (the local one too), or every monster,
// shown or hidden by the byte.
void ShowMovers(CMoverEx& mover, int id, std::intptr_t visible, std::intptr_t unused);
// Message 25: the sound system muted or unmuted by the byte.
void MuteSound(CMoverEx& mover, int id, std::intptr_t mute, std::intptr_t unused);
// Message 28: two vectors (three floats each) go to the main logic camera's
// position and target.
void CameraVectors(CMoverEx& mover, int id, std::intptr_t first, std::intptr_t second);
// Message 27: a performance hides the world (visible byte 0) or shows it
// again, as the game plug-in's performance request does
// (VGamePlugInListener_cl::ApplyPerformanceTraveler).
void PerformanceTraveler(CMoverEx& mover, int id, std::intptr_t visible, std::intptr_t unused);

}  // namespace MoverMessages
