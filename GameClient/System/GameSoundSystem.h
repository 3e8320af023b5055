#pragma once
// The client's sound service: plays sound-kit events and sound files, owns
// the background music (BGM) slot and the interactive music, sets each
// event's volume from the user's sound options by its category, ducks other
// sounds under cinematics and cinema talk, mutes while the window is inactive,
// restores the output after a device change and offers four console actions.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VLiveObjects.h"
#include "Engine/VRefCounter.h"
#include "Engine/hkvMath.h"
#include "Sound/FmodTypes.h"

class VFmodEvent;
class VFmodSoundObject;
class VTypedObject;
class CNotificationClient;
class IMMDeviceEnumerator;
class IPlayerSound;

class GameSoundSystem : public IVisCallbackHandler_cl {
public:
    // The category value stored on each event (from its sound-kit category).
    enum SoundCategory {
        eSoundCategory_Effect = 0,
        eSoundCategory_Cinematic = 1,
        eSoundCategory_CinemaTalk = 2,
        eSoundCategory_NPCTalk = 3,
        eSoundCategory_SFX = 4,
        eSoundCategory_Hit = 5,
        eSoundCategory_ENV = 6,
        eSoundCategory_Country = 7,
        eSoundCategory_Music = 8,
    };
    enum SoundVolumeType { eVolume_Effect = 0, eVolume_Voice = 1, eVolume_BGM = 2, eVolume_Env = 3 };
    enum DuckMode { eDuck_None = 0, eDuck_Cinematic = 1, eDuck_CinemaTalk = 2 };

    // Sound projects.
    static constexpr const char* kMainProject = "Sounds/QM_Project";
    static constexpr const char* kMobProject = "Sounds/QM_Project_Mob";
    static constexpr const char* kDistrictDialogProject = "Sounds/QM_Project_Dialog_District";
    static constexpr const char* kDialogProjectBase = "Sounds/QM_Project_Dialog";
    static constexpr const char* kLoadingBGM = "BGM/BGM_Loading/Loading";
    static constexpr const char* kBGMKey = "BGM";
    // Cinema-talk mode refuses new sounds at this many playing events.
    static constexpr size_t kCinemaTalkEventLimit = 30;

    static GameSoundSystem& GetInstance();
    ~GameSoundSystem() override;

    // --- Life cycle
    void RegisterCallbacks();
    void Shutdown();
    void Update(float timeStep);
    void AttachListenerToPlayer();
    void DetachListener();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // --- Background music
    bool ChangeBGM(const char* name, float volume);
    bool StartBGM(const char* name, float volume, bool createFlag);
    bool ResumeBGM();
    void StopBGM(const char* name);
    VFmodEvent* FindBGMEvent() const;
    void SetMuteBGM(bool mute);
    void SetBGMSectorParameter(int value);

    // --- Interactive music
    void PlayMusicCue(const char* name);
    void SetMusicParameter(const char* name, float value);
    void ReleaseMusic();

    // --- Playing events (volumes 0..1; negative: the option volume)
    VFmodEvent* PlaySound(const char* project, const char* event, const char* paramName, float paramValue, float volume,
                          bool plainFlags, bool useCamera);
    VFmodEvent* PlaySound3D(const char* project, const char* event, const hkvVec3& position, const char* paramName,
                            float paramValue, float volume, bool extraFlag);
    VFmodEvent* PlayObjectEvent(const char* project, const char* event, int material, const hkvVec3& position,
                                float volume);
    VFmodEvent* PlayVoiceAt(const char* project, const char* event, const hkvVec3& position, float volume);
    // The players' sound port (GameSoundSystemPlayers.cpp): events of the
    // main project at a place, by handle (0: nothing plays); start-up
    // installs it.
    static IPlayerSound& PlayerSounds();
    VFmodEvent* PlayVoiceOnPlayer(const char* project, const char* event, float volume);
    VFmodSoundObject* PlayWave(const char* file, float volume);
    VFmodEvent* CreateGameEvent(const char* project, const char* event, int flags, bool dialogFallback);
    VFmodEvent* CreateSoundEvent(const char* project, const char* event);
    const char* GetDialogProject();

    // --- Finding and stopping
    VFmodEvent* FindEventByKey(const char* key) const;
    VFmodEvent* FindPlayingEventByHandle(const FMOD::Event* handle) const;
    void StopEventByHandle(const FMOD::Event* handle);
    void SetExhaustionSound(bool on);

    // --- Category mute and volume
    void SetMuteEffectSounds(bool mute);
    void SetEffectSoundsVolume(float volume);
    // The voice events (cinema talk, NPC talk).
    void SetMuteVoiceSounds(bool mute);
    void SetVoiceSoundsVolume(float volume);
    void SetMuteEnvSounds(bool mute);
    void SetEnvSoundsVolume(float volume);
    void SetCinemaTalkVolume(float volume);

    // --- Internal operations
    int GetEventCategory(VFmodEvent* event);
    static int GetVolumeType(int category);
    float GetOptionVolume(int volumeType) const;
    float GetDuckedVolume(int category, float volume) const;
    bool UpdateDuckMode();
    bool SetDuckMode(int mode);
    void RefreshPlayingEvents();
    void OnFocusChanged(bool lost);
    void RestoreFmodSystem();
    void ToggleSoundList() { m_bShowSoundList = !m_bShowSoundList; }
    void ReportFmodError(FMOD_RESULT result, int line);
    // An in-world video display asks for this BGM volume; the next update
    // applies it once.
    void SetPendingBGMVolume(float volume, float stamp) {
        m_fPendingBGMVolume = volume;
        m_fPendingBGMStamp = stamp;
    }
    float GetPendingBGMVolume() const { return m_fPendingBGMVolume; }
    float GetPendingBGMStamp() const { return m_fPendingBGMStamp; }
    // Called by the audio-device listener on a system thread.
    void NoteDefaultDeviceChanged() { m_bDeviceChanged.store(true); }

    // --- State readers (tests, overlays)
    int GetDuckMode() const { return m_iDuckMode; }
    int GetPrevDuckMode() const { return m_iPrevDuckMode; }
    float GetDuckFade() const { return m_fDuckFade; }
    bool IsFocusMuted() const { return m_bFocusMuted; }
    bool IsShowingSoundList() const { return m_bShowSoundList; }
    const std::string& GetBGMName() const { return m_strBGMName; }
    size_t GetPlayingEventCount() const { return m_PlayingEvents.size(); }
    // The exhaustion loop while it plays; null once stopped, finished or
    // released by the sound kit.
    VFmodEvent* GetExhaustionEvent() const;
    bool IsDeviceListenerRegistered() const { return m_pDeviceEnumerator != nullptr; }
    // Back to the state of construction (tests).
    void ResetForTests();

    // Non-zero: PlaySound, PlaySound3D and PlayObjectEvent refuse. The login
    // scene sets it while its opening logo video plays.
    int m_iBlockPlay = 0;

private:
    GameSoundSystem();
    void _DeregisterCallbacks();
    void _ReapplyVolumes();
    void _DrawSoundList();
    bool _StartBGMEvent(const char* name, float volume, bool createFlag);
    bool _IsRefused() const;
    float _VolumeOfName(const char* event, float volume) const;
    void _SetCountry(VFmodEvent* event) const;
    void _SetDistance(VFmodEvent* event, const hkvVec3& position, bool asInteger) const;
    void _OnEventCallback(VFmodEvent* event, int kind);

    bool m_bShowSoundList = false;
    // Kept by handle: the kit releases a finished event on its own, and the
    // project decides whether the loop ever finishes.
    VLiveHandle<VFmodEvent, VTypedObject, VLiveObjects::TypedObject> m_hExhaustionEvent;
    FMOD::MusicSystem* m_pMusicSystem = nullptr;
    FMOD::MusicPrompt* m_pMusicPrompt = nullptr;
    std::string m_strBGMName;
    bool m_bBGMCreateFlag = true;
    float m_fDuckFade = 0.0f;
    int m_iPrevDuckMode = 0;
    int m_iDuckMode = 0;
    // References, so that an event released by the kit between two refreshes
    // is never read after it is gone.
    std::vector<VSmartPtr<VFmodEvent>> m_PlayingEvents;
    float m_fPendingBGMVolume = 0.0f;
    float m_fPendingBGMStamp = 0.0f;
    bool m_bSavedSoundOn = false;
    bool m_bFocusMuted = false;
    std::string m_strSavedBGMName;
    std::map<int, std::string> m_DialogProjects;
    std::unique_ptr<CNotificationClient> m_pNotificationClient;
    IMMDeviceEnumerator* m_pDeviceEnumerator = nullptr;
    std::atomic<bool> m_bDeviceChanged{false};
    bool m_bRegistered = false;

    // ---- Events at a place by group and name
public:
    // The mute word: 0 not muted; while it is not 0 the play operations
    // refuse (it is m_iBlockPlay).
    int GetMuteMode() const { return m_iBlockPlay; }
    void SetMuteMode(int mode) { m_iBlockPlay = mode; }
    // Plays the named event of the group (empty: the main projects) at the
    // position with the volume (negative: the option volume); an unknown
    // name plays nothing.
    void PlayEventAtPosition(const char* group, const char* event, const hkvVec3& position, float volume);
};
