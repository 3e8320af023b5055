#pragma once
// The option groups (graphic, game, sound, control) that start-up, the
// application object and the start-up configuration read, and the resolution
// choice.
#include <cstdint>
#include <string>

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
        int screenShotExt = 0;       // "Screenshot Ext"
        std::string screenShotPath;  // "Save ScreenShot Path"
    };
    struct SoundOption {
        bool soundOn = true;
        int soundVolume = 100;  // 0..100
    };
    struct ControlOption {
        int mouseSpeed = 10;  // 1..20, the system's scale
        int testFlag = 0;
        std::uint8_t cameraLookAtToAttack = 0;  // "CameraLookAtToAttack"
        std::uint8_t evadeFromMoveKey = 0;      // "EvadeFromMoveKey"
    };

    // Stores the size as the selected resolution.
    void SelectResolution(int width, int height);
    // Pushes the graphic options of a quality level.
    void ApplyGraphicOption(int level, bool newlyDetected);
    void RegisterOptions() {}
    void LoadCommonOption() {}
    // Makes the control options' mouse speed the system's.
    void ApplyMouseSpeed();

    GraphicOption m_Graphic;
    GameOption m_Game;
    SoundOption m_Sound;
    ControlOption m_Control;
    // Non-zero while the key options wait for a key to bind.
    int m_iKeyCaptureState = 0;
};

// Free form used by start-up.
void ApplyGraphicOption(int level, bool newlyDetected);
