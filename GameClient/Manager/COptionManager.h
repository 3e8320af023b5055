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
        int screenShotKey = 0;       // "Save ScreenShot Key" (unified key code; 0 none)
        std::uint8_t autoPickUp = 0;  // "AutoPickUp"
    };
    // "Sound Option": five channels (master, effect, voice, environment,
    // background), each an on switch and a volume in percent, then
    // MuteWhenKillFocus. The keys are the table kSoundOptionKeys.
    struct SoundOption {
        bool soundOn = true;
        int soundVolume = 100;  // 0..100
        bool effOn = true;
        int effVolume = 80;
        bool voiceOn = true;
        int voiceVolume = 100;
        bool envOn = true;
        int envVolume = 80;
        bool bgOn = true;
        int bgVolume = 80;
        int muteWhenKillFocus = 1;
    };
    // One key of the "Sound Option" section: its text, the member it fills
    // (a switch or an integer) and the value a missing key takes.
    struct SoundOptionKey {
        const char* key;
        bool SoundOption::* flag;
        int SoundOption::* value;
        int defaultValue;
    };
    static const SoundOptionKey kSoundOptionKeys[11];
    static constexpr const char* kSoundSection = "Sound Option";
    struct ControlOption {
        int mouseSpeed = 10;  // 1..20, the system's scale
        int testFlag = 0;
        std::uint8_t cameraLookAtToAttack = 0;  // "CameraLookAtToAttack"
        std::uint8_t evadeFromMoveKey = 0;      // "EvadeFromMoveKey"
        int useGamePad = 0;                     // "UseGamePad"
    };

    // Stores the size as the selected resolution.
    void SelectResolution(int width, int height);
    // Pushes the graphic options of a quality level.
    void ApplyGraphicOption(int level, bool newlyDetected);
    void RegisterOptions() {}
    void LoadCommonOption() {}
    // Makes the control options' mouse speed the system's.
    void ApplyMouseSpeed();

    // The sound group in an option file, key by key from kSoundOptionKeys.
    void LoadSoundOption(const char* fileName);
    void SaveSoundOption(const char* fileName) const;
    // Volume factors 0..1: SOUND VOL % x the channel's VOL % / 10,000 when
    // both switches are on, else 0; 0 as well while focus-muted.
    float GetEffectSoundVolume() const;
    float GetVoiceSoundVolume() const;
    float GetBGSoundVolume() const;
    float GetEnvSoundVolume() const;
    // While the window is inactive every volume reads 0 without touching the
    // user's switches, so options saved meanwhile keep the user's choice.
    void SetFocusMuted(bool muted) { m_bSoundFocusMuted = muted; }
    bool IsFocusMuted() const { return m_bSoundFocusMuted; }

    GraphicOption m_Graphic;
    GameOption m_Game;
    SoundOption m_Sound;
    ControlOption m_Control;
    // ---- Key capture (COptionManagerKeyCapture.cpp) ----
    // Non-zero while the key options wait for a key to bind (in state 2 the
    // escape key 154 is bound instead of ending the capture).
    int m_iKeyCaptureState = 0;
    // Set when a capture was refused; the keys then go on as usual.
    std::uint8_t m_byKeyCaptureBlocked = 0;
    // The key that takes the focus out of a text field (Enter).
    int m_iTextFocusKey = 140;
    // The binding the capture made last: key and modifier (131 when that
    // key was held, 127 for none).
    int m_iCapturedKey = 127;
    int m_iCapturedModifier = 127;
    static constexpr int kNoKey = 127;
    static constexpr int kModifierKey = 131;
    static constexpr int kCaptureRefusedText = 22689;
    // True while a key press or release is taken for the binding.
    bool IsCapturingKey() const { return m_iKeyCaptureState != 0 && !m_byKeyCaptureBlocked; }
    // Starts waiting for a key (state 1, or 2 to accept the escape key).
    void StartKeyCapture(int state);
    // Binds the key to the action being edited; code 127 is refused with a
    // message box and blocks the capture.
    void CaptureKey(int keyCode);
    // Ends the capture without binding.
    void CancelKeyCapture();

private:
    float _ChannelVolume(bool on, int volume) const;
    bool m_bSoundFocusMuted = false;
};

// Free form used by start-up.
void ApplyGraphicOption(int level, bool newlyDetected);
