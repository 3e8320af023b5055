#pragma once
// The option groups (graphic, game, sound) that start-up and the application
// object read, and the resolution choice.

class COptionManager {
public:
    static COptionManager& GetInstance();

    struct GraphicOption {
        int width = 1280;
        int height = 720;
        int screenMode = 0;  // 0 window, 1 borderless window, 2 full screen
        int quality = 1;
        bool antiAliasing = true;
        bool vsync = false;
    };
    struct GameOption {
        bool showFPS = false;
    };
    struct SoundOption {
        bool soundOn = true;
        int soundVolume = 100;  // 0..100
    };

    // Stores the size as the selected resolution.
    void SelectResolution(int width, int height);
    // Pushes the graphic options of a quality level.
    void ApplyGraphicOption(int level, bool newlyDetected);
    void RegisterOptions() {}
    void LoadCommonOption() {}

    GraphicOption m_Graphic;
    GameOption m_Game;
    SoundOption m_Sound;
};

// Free form used by start-up.
void ApplyGraphicOption(int level, bool newlyDetected);
