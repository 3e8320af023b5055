#pragma once
// The sounds of the user interface: a short sound name and the folder of its
// category make the event path in the main sound project, which the game
// sound service plays with the caller's mode as the event parameter
// "Mat_Act" (0 notifications, 1 button presses, 2 window open, 3 window
// close, 4 one-shot effects, 5 loops that restart). Mode 5 stops a running
// instance of the event first. Nothing plays while the object registry is
// being destroyed.

class CUISoundManager {
public:
    // Categories, each with its event folder.
    enum Category : int {
        kButton = 1,  // "UI/Button/"
        kAct = 2,     // "UI/Act/"
        kIn = 3,      // "UI/in/"
        kItem = 4,    // "Common/item/"
        kMaze = 5,    // "UI/Maze/" (stop only)
        kPvp = 6,     // "UI/PVP_sys/"
    };
    static constexpr const char* kModeParameter = "Mat_Act";
    static constexpr int kRestartMode = 5;

    // The folder of a category, or null outside 1..6.
    static const char* GetFolder(int category);

    // Button presses and the movies' own sound calls (camera flag set).
    static void PlayButtonSound(const char* name, int mode);
    static void PlayActSound(const char* name, int mode);
    // Pop-ups.
    static void PlayInSound(const char* name, int mode);
    // Item sounds; the tables' "0" means none.
    static void PlayItemSound(const char* name, int mode);
    static void PlayPvpSound(const char* name, int mode);
    // A full event path of the main project.
    static void PlaySound(const char* path, int mode);
    // Stops the event of the category's folder and the name.
    static void StopSound(const char* name, int category);
};
