#pragma once
// The sounds of the user interface: a short sound name and the folder of its
// kind make the event path in the main sound project, which the game sound
// service plays with the caller's mode as the event parameter "Mat_Act".
// Mode 5 (looping sounds) stops a running instance of the event first.

class CUISoundManager {
public:
    // Button presses and the movies' own sound calls: "UI/Button/" + name.
    static void PlayButtonSound(const char* name, int mode);
    // Pop-ups: "UI/in/" + name.
    static void PlayInSound(const char* name, int mode);
};
