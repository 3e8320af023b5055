/*
 * Plays the game's sounds through FMOD and decides how loud they are. Engine, FMOD and window
 * callbacks arrive in OnHandleCallback, which keeps the list of playing events current, while the
 * Play methods create an event, store its category and start it. The category leads to a volume
 * type and that to an option volume, which ducking lowers during a cutscene or cinematic talk.
 * RegisterCallbacks must run before callbacks can arrive, and Shutdown undoes it. Update moves the
 * duck fade on and picks up device changes flagged on another thread.
 */
#include "System/GameSoundSystem.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VisError.h"
#include "Engine/VisMessage.h"
#include "Engine/VisProfiling.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VDirectingOfEntityComponent.h"
#include "Manager/COptionManager.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SceneManager.h"
#include "Sound/MMDeviceApi.h"
#include "Sound/VFmodManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "System/FrameStageClock.h"

// The audio-device listener: the system calls it on a thread of its own; it
// only raises the sound system's flag, which the next frame's update tests.
class CNotificationClient final : public IMMNotificationClient {
public:
    explicit CNotificationClient(GameSoundSystem& owner) : m_owner(owner) {}
    // Both known ids give this same object. Any other id clears the caller's pointer, as COM
    // requires, so no stale value is left in it.
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_NOINTERFACE;
        if (riid == IID_IUnknown || riid == IID_IMMNotificationClient) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The sound system owns the listener: counting never frees it.
    unsigned long AddRef() override { return 1; }
    unsigned long Release() override { return 0; }
    HRESULT OnDeviceStateChanged(LPCWSTR, DWORD) override { return S_OK; }
    HRESULT OnDeviceAdded(LPCWSTR) override { return S_OK; }
    HRESULT OnDeviceRemoved(LPCWSTR) override { return S_OK; }
    // Windows reports a new default device once for each role, so testing one flow and one role
    // raises the flag once per change; a new default microphone raises nothing. The FMOD restart
    // itself is left to Update, because this runs on the system's thread.
    HRESULT OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR) override {
        if (flow == eRender && role == eConsole) m_owner.NoteDefaultDeviceChanged();
        return S_OK;
    }
    HRESULT OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) override { return S_OK; }

private:
    GameSoundSystem& m_owner;
};

namespace {

// The sound-kit category names and the category value each gives.
struct CategoryRow {
    // GetEventCategory compares this without regard to case, so "Music" matches "music" too.
    const char* name;
    int category;
};
constexpr CategoryRow kCategories[] = {
    {"Cinematic", GameSoundSystem::eSoundCategory_Cinematic},
    {"CinemaTalk", GameSoundSystem::eSoundCategory_CinemaTalk},
    {"NPCTalk", GameSoundSystem::eSoundCategory_NPCTalk},
    {"SFX", GameSoundSystem::eSoundCategory_SFX},
    {"Hit", GameSoundSystem::eSoundCategory_Hit},
    {"ENV", GameSoundSystem::eSoundCategory_ENV},
    {"Country", GameSoundSystem::eSoundCategory_Country},
    {"music", GameSoundSystem::eSoundCategory_Music},
};

// The volume type of each category value (every value not listed: effect).
struct VolumeTypeRow {
    int category;
    int type;
};
// SFX, Hit and Country have no row, so GetVolumeType gives them the effect volume.
constexpr VolumeTypeRow kVolumeTypes[] = {
    {GameSoundSystem::eSoundCategory_Cinematic, GameSoundSystem::eVolume_Voice},
    {GameSoundSystem::eSoundCategory_CinemaTalk, GameSoundSystem::eVolume_Voice},
    {GameSoundSystem::eSoundCategory_NPCTalk, GameSoundSystem::eVolume_Voice},
    {GameSoundSystem::eSoundCategory_ENV, GameSoundSystem::eVolume_Env},
    {GameSoundSystem::eSoundCategory_Music, GameSoundSystem::eVolume_BGM},
};

// The option volume of each volume type (every other type: effect).
struct OptionVolumeRow {
    int type;
    float (COptionManager::*getter)() const;
};
constexpr OptionVolumeRow kOptionVolumes[] = {
    {GameSoundSystem::eVolume_Effect, &COptionManager::GetEffectSoundVolume},
    {GameSoundSystem::eVolume_Voice, &COptionManager::GetVoiceSoundVolume},
    {GameSoundSystem::eVolume_BGM, &COptionManager::GetBGSoundVolume},
    {GameSoundSystem::eVolume_Env, &COptionManager::GetEnvSoundVolume},
};

// The "Country" value of the client language index (every other index: 1).
struct CountryRow {
    // Both ends are included: index 5 falls in the row from 4 to 9 and gives 4.0, while index 10
    // matches no row and keeps 1.0.
    int firstIndex, lastIndex;
    float value;
};
constexpr CountryRow kCountries[] = {
    {0, 0, 1.0f},
    {1, 1, 2.0f},
    {2, 3, 3.0f},
    {4, 9, 4.0f},
};

// Creation flags of the sound kit.
constexpr int kBGMFlags = 0x74;
constexpr int kBGMCreateFlag = 0x1;
constexpr int kPlainFlags = 0x4;
constexpr int kPlaySoundFlags = 0x14;
constexpr int kExtra3DFlags = 0x44;
constexpr int kObjectEventFlags = 0x504;
// Sound objects.
constexpr int kWaveUsage = 0x400;
constexpr int kWaveCreate = 4;
constexpr int kWavePriority = 128;

constexpr int kCategoryReadLine = 1922;  // the line reported for a failed category read

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float EngineTime() {
    return EngineClock::Now();
}

bool IsEventPlaying(const VFmodEvent* event) { return event && event->IsPlaying(); }

VFmodManager& Fmod() { return VFmodManager::GlobalManager(); }

// The object a 2-D sound follows: the local player, else the listener object;
// the main camera when there is neither or when asked for.
VisObject3D_cl* TwoDimensionalAnchor(bool useCamera) {
    // The player comes first, so a 2-D sound moves with the character. The result can still be
    // null when there is no main camera; AttachAtAnchor accepts that.
    if (!useCamera) {
        if (CMyPlayer* player = GetMyPlayer()) return player;
        if (VisObject3D_cl* listener = Fmod().GetListenerObject()) return listener;
    }
    return g_spMainCamera.GetPtr();
}

void AttachAtAnchor(VFmodEvent* event, VisObject3D_cl* anchor) {
    if (!anchor) return;
    event->SetPosition(anchor->GetPosition());
    event->AttachToParent(anchor);
}

}  // namespace

GameSoundSystem& GameSoundSystem::GetInstance() {
    static GameSoundSystem instance;
    return instance;
}

GameSoundSystem::GameSoundSystem() {
    // The kit is made first, so that it outlives this object at exit.
    Fmod();
}

GameSoundSystem::~GameSoundSystem() {
    // Without a shutdown the listener stays registered: take it back first.
    if (m_pDeviceEnumerator && m_pNotificationClient)
        m_pDeviceEnumerator->UnregisterEndpointNotificationCallback(m_pNotificationClient.get());
}

// --- Life cycle

void GameSoundSystem::RegisterCallbacks() {
    // A second call skips this block, so no callback is registered twice, but it still refreshes
    // the saved sound setting and the country value below.
    if (!m_bRegistered) {
        Vision::Callbacks().OnBeforeSceneLoaded.RegisterCallback(this);
        Vision::Callbacks().OnAfterSceneLoaded.RegisterCallback(this);
        VFmodManager& fmod = Fmod();
        fmod.OnBeforeInitializeFmod.RegisterCallback(this);
        fmod.OnAfterInitializeFmod.RegisterCallback(this);
        fmod.OnBeforeDeInitializeFmod.RegisterCallback(this);
        fmod.OnSoundCallback.RegisterCallback(this);
        fmod.OnEventCallback.RegisterCallback(this);
        VInputCallbacks::OnPostTranslateMessage.RegisterCallback(this);
        m_bRegistered = true;
    }
    m_bSavedSoundOn = COptionManager::GetInstance().m_Sound.soundOn;

    const int language = CGeneral::GetInstance().m_iLanguageIndex;
    float country = 1.0f;
    for (const CountryRow& row : kCountries)
        if (language >= row.firstIndex && language <= row.lastIndex) country = row.value;
    Fmod().SetCountryValue(country);

    // COM must already be initialised on this thread, or CoCreateInstance fails. The enumerator
    // then stays null and the game runs on without noticing device changes. The reference gained
    // here is given back in Shutdown.
    if (!m_pNotificationClient) {
        m_pNotificationClient = std::make_unique<CNotificationClient>(*this);
        void* enumerator = nullptr;
        if (CoCreateInstance(CLSID_MMDeviceEnumerator, nullptr, CLSCTX_INPROC_SERVER, IID_IMMDeviceEnumerator,
                             &enumerator) == S_OK &&
            enumerator) {
            m_pDeviceEnumerator = static_cast<IMMDeviceEnumerator*>(enumerator);
            m_pDeviceEnumerator->RegisterEndpointNotificationCallback(m_pNotificationClient.get());
        }
    }
}

// Mirrors RegisterCallbacks: whatever is registered there must be removed here, or the sender
// keeps a pointer to this object. Clearing the flag lets RegisterCallbacks run again later.
void GameSoundSystem::_DeregisterCallbacks() {
    if (!m_bRegistered) return;
    Vision::Callbacks().OnBeforeSceneLoaded.DeregisterCallback(this);
    Vision::Callbacks().OnAfterSceneLoaded.DeregisterCallback(this);
    VFmodManager& fmod = Fmod();
    fmod.OnBeforeInitializeFmod.DeregisterCallback(this);
    fmod.OnAfterInitializeFmod.DeregisterCallback(this);
    fmod.OnBeforeDeInitializeFmod.DeregisterCallback(this);
    fmod.OnSoundCallback.DeregisterCallback(this);
    fmod.OnEventCallback.DeregisterCallback(this);
    VInputCallbacks::OnPostTranslateMessage.DeregisterCallback(this);
    m_bRegistered = false;
}

// Stops the music and drops the events before it removes the callbacks, so an end reported during
// the stop still reaches OnHandleCallback. The device listener goes last.
void GameSoundSystem::Shutdown() {
    VFmodEventCollection& events = Fmod().Events();
    for (int i = 0; i < events.Count(); ++i)
        if (VFmodEvent* e = events.GetAt(i); e->HasObjectKey(kBGMKey)) e->Stop(true);
    m_PlayingEvents.clear();
    m_hExhaustionEvent.Reset();
    events.Clear();
    _DeregisterCallbacks();
    // The listener is unregistered before it goes, so the system never calls
    // a released listener.
    if (m_pDeviceEnumerator) {
        m_pDeviceEnumerator->UnregisterEndpointNotificationCallback(m_pNotificationClient.get());
        m_pDeviceEnumerator->Release();
        m_pDeviceEnumerator = nullptr;
    }
    m_pNotificationClient.reset();
}

void GameSoundSystem::Update(float timeStep) {
    const FrameStageClock::Scope stageScope(FrameStageClock::Stage::Sound);
    // exchange reads and clears the flag in one step before the restart. Several changes since the
    // last frame thus cause one restart, and a change that arrives during it is kept for the next
    // frame.
    if (m_bDeviceChanged.exchange(false)) RestoreFmodSystem();
    if (m_bShowSoundList) _DrawSoundList();
    // The fade counts down from 1 to 0 by the frame time: with steps of 0.25 it ends on the fourth
    // update. At the end the previous mode is forgotten before the volumes are applied, so the
    // last pass sets the final volumes of the current mode.
    if (m_fDuckFade > 0.0f) {
        m_fDuckFade -= timeStep;
        if (m_fDuckFade <= 0.0f) {
            m_fDuckFade = 0.0f;
            m_iPrevDuckMode = 0;
        }
        _ReapplyVolumes();
    }
    if (m_fPendingBGMStamp > 0.0f) {
        if (VFmodEvent* bgm = FindBGMEvent()) bgm->SetProgramVolume(m_fPendingBGMVolume);
        m_fPendingBGMStamp = -1.0f;
    }
}

// Without a player the old listener stays as it was; a player without an anchor becomes the
// listener itself.
void GameSoundSystem::AttachListenerToPlayer() {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    VisObject3D_cl* anchor = player->GetListenerAnchor();
    Fmod().SetListenerObject(anchor ? anchor : player);
}

void GameSoundSystem::DetachListener() { Fmod().SetListenerObject(nullptr); }

// One entry point serves all registered callbacks and tells them apart by the sender's address.
// The casts to a data type rely on that test, so a new branch must check the sender before it
// casts.
void GameSoundSystem::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    VCallback* sender = data->m_pSender;
    VFmodManager& fmod = Fmod();
    if (sender == &Vision::Callbacks().OnBeforeSceneLoaded) {
        ReleaseMusic();
        m_hExhaustionEvent.Reset();
        m_PlayingEvents.clear();
        m_fPendingBGMStamp = 0.0f;
        m_fPendingBGMVolume = 0.0f;
        // The list is emptied before this call, because the start callback can put the loading
        // music into it; clearing it afterwards would lose that entry.
        if (SceneManager::GetInstance().IsCurrentScene("LoadingScene")) ChangeBGM(kLoadingBGM, -1.0f);
    } else if (sender == &Vision::Callbacks().OnAfterSceneLoaded) {
        RefreshPlayingEvents();
    } else if (sender == &fmod.OnAfterInitializeFmod) {
        for (const char* name : {"  Play BGM", "  Play Wave", "  Play 2D", "  Play 3D"})
            VisProfiling_cl::AddElement(VisProfiling_cl::GetFreeElementID(), name, "Fmod");
    } else if (sender == &fmod.OnBeforeInitializeFmod) {
        VFmodConfig& config = static_cast<VFmodConfigCallbackData*>(data)->config;
        config.bUseDesignerProjects = CGeneral::GetInstance().m_bFMODDesigner;
        config.iMaxChannels = 256;
        config.iSpeakerMode = 2;
        config.iMaxStreams = 12;
        config.bAsyncEventLoading = false;
        config.bFixedMemoryPool = true;
        config.iMemoryPoolSize = 167772160;  // 160 MiB
    } else if (sender == &fmod.OnBeforeDeInitializeFmod) {
        // These events belong to the FMOD system that is about to go, so the handle and the list
        // drop them first.
        m_hExhaustionEvent.Reset();
        m_PlayingEvents.clear();
    } else if (sender == &fmod.OnSoundCallback) {
        auto* sound = static_cast<VFmodSoundDataObject*>(data);
        if (sound->m_iCallbackType == VFMOD_SOUNDCALLBACK_ENDED && sound->m_pSoundObject &&
            sound->m_pSoundObject->GetParent())
            sound->m_pSoundObject->DetachFromParent();
    } else if (sender == &fmod.OnEventCallback) {
        auto* event = static_cast<VFmodEventCallbackData*>(data);
        _OnEventCallback(event->m_pEvent, event->m_iCallbackType);
    } else if (sender == &VInputCallbacks::OnPostTranslateMessage) {
        auto* message = static_cast<VWindowsMessageDataObject*>(data);
        const WORD low = LOWORD(message->m_wParam);
        if (message->m_uiMsg == WM_ACTIVATEAPP) {
            OnFocusChanged(low != 1);
        } else if (message->m_uiMsg == WM_SIZE) {
            // Minimising can bring this message and WM_ACTIVATEAPP; OnFocusChanged ignores the
            // second report.
            if (low == SIZE_MINIMIZED)
                OnFocusChanged(true);
            else if (low == SIZE_RESTORED)
                OnFocusChanged(false);
        }
    }
}

// Keeps the list and the duck mode in step with events that start or end. The list is refreshed
// first, because UpdateDuckMode looks only at listed events.
void GameSoundSystem::_OnEventCallback(VFmodEvent* event, int kind) {
    if (kind == VFMOD_EVENTCALLBACK_STARTED) {
        if (!event) return;
        RefreshPlayingEvents();
        // When the mode changed, SetDuckMode has already set the volumes of the listed playing
        // events. Otherwise only the new event needs its ducked volume.
        if (!UpdateDuckMode()) event->SetProgramVolume(GetDuckedVolume(GetEventCategory(event), -1.0f));
    } else if (kind == VFMOD_EVENTCALLBACK_STOLEN || kind == VFMOD_EVENTCALLBACK_FINISHED) {
        if (event) {
            // The exhaustion sound that ended is no longer held.
            if (event == m_hExhaustionEvent.Get()) m_hExhaustionEvent.Reset();
            RefreshPlayingEvents();
            // Component and event point at each other, so both links are cleared; otherwise the
            // component would keep pointing at an ended event.
            if (auto* component = dynamic_cast<VDirectingOfEntityComponent*>(event->GetOwner())) {
                component->SetSoundEvent(nullptr);
                event->SetOwner(nullptr);
            }
            if (event->GetParent()) event->DetachFromParent();
        }
        // Runs for a null event too, so a ducking that nothing playing calls for any more is
        // lifted.
        UpdateDuckMode();
    }
}

// --- Background music

VFmodEvent* GameSoundSystem::FindBGMEvent() const {
    // The music is recognised by the object key that _StartBGMEvent sets, so a stopped event still
    // in the collection is found as well.
    VFmodEventCollection& events = Fmod().Events();
    for (int i = 0; i < events.Count(); ++i)
        if (VFmodEvent* e = events.GetAt(i); e->HasObjectKey(kBGMKey)) return e;
    return nullptr;
}

// Removes the current music event, ends the interactive music, then starts the new event. The old
// music is gone even if the new event can't be created; the result is then false and m_strBGMName
// keeps its old value.
bool GameSoundSystem::ChangeBGM(const char* name, float volume) {
    if (VFmodEvent* bgm = FindBGMEvent()) {
        CDebugLog::ShowLog(1, "FMOD BGM : %s Sound Event is stop.", bgm->GetName());
        // Holds a reference of its own, so bgm stays valid through Stop, whose callback may
        // rebuild the playing list, and through Remove.
        VSmartPtr<VFmodEvent> keep(bgm);
        bgm->Stop(false);
        Fmod().Events().Remove(bgm);
    }
    ReleaseMusic();
    return StartBGM(name, volume, true);
}

bool GameSoundSystem::_StartBGMEvent(const char* name, float volume, bool createFlag) {
    VFmodConfig& config = Fmod().GetConfig();
    const bool asyncLoading = config.bAsyncEventLoading;
    // Asynchronous loading is off for this one creation only. The old setting is put back before
    // the null test, so the failure path restores it too.
    config.bAsyncEventLoading = false;
    VFmodEvent* event =
        Fmod().CreateEventA(kMainProject, name, createFlag ? (kBGMFlags | kBGMCreateFlag) : kBGMFlags);
    config.bAsyncEventLoading = asyncLoading;
    if (!event) {
        CDebugLog::ShowLog(1, "FMOD Warning : %s Sound Event is not Group.", name ? name : "");
        return false;
    }
    event->SetVolumeCatecory(eSoundCategory_Music);
    // FindBGMEvent depends on this key. The category is stored directly above, so GetEventCategory
    // need not ask FMOD for it.
    event->SetObjectKey(kBGMKey);
    event->SetProgramVolume(volume);
    if (volume <= 0.0f) event->SetMuted(true);
    event->Start(false);
    CDebugLog::ShowLog(1, "FMOD BGM : %s Sound Event is Playing.", name ? name : "");
    return true;
}

// A negative volume stands for the music volume in the options. The name is remembered only after
// a successful start, so ResumeBGM uses the last music that did start.
bool GameSoundSystem::StartBGM(const char* name, float volume, bool createFlag) {
    m_bBGMCreateFlag = createFlag;
    if (volume < 0.0f) volume = GetOptionVolume(eVolume_BGM);
    if (!_StartBGMEvent(name, volume, createFlag)) return false;
    m_strBGMName = name ? name : "";
    return true;
}

// Returns true only if the music was already playing. A stopped event still in the collection is
// started again; if there is none, one is created from the remembered name and flag, and the
// result is false whether or not that works.
bool GameSoundSystem::ResumeBGM() {
    if (VFmodEvent* bgm = FindBGMEvent()) {
        const bool playing = bgm->IsPlaying();
        if (!playing) bgm->Start(false);
        return playing;
    }
    _StartBGMEvent(m_strBGMName.c_str(), GetOptionVolume(eVolume_BGM), m_bBGMCreateFlag);
    return false;
}

// A null name stops whatever music is current; any other name must match exactly, case included.
// m_strBGMName is left alone, so ResumeBGM can bring the music back.
void GameSoundSystem::StopBGM(const char* name) {
    VFmodEvent* bgm = FindBGMEvent();
    if (!bgm || (name && std::strcmp(name, bgm->GetName()) != 0)) return;
    CDebugLog::ShowLog(1, "FMOD BGM : %s Sound Event is stop.", bgm->GetName());
    VSmartPtr<VFmodEvent> keep(bgm);
    bgm->Stop(false);
    Fmod().Events().Remove(bgm);
}

void GameSoundSystem::SetMuteBGM(bool mute) {
    if (VFmodEvent* bgm = FindBGMEvent()) bgm->SetMuted(mute);
    if (m_pMusicPrompt && m_pMusicSystem) m_pMusicSystem->setMute(mute);
}

void GameSoundSystem::SetBGMSectorParameter(int value) {
    VFmodEvent* bgm = FindBGMEvent();
    if (!bgm) return;
    FMOD::EventParameter* parameter = bgm->GetParameter("sector");
    if (!parameter) return;
    const FMOD_RESULT result = parameter->setValue(static_cast<float>(value));
    if (result != FMOD_OK)
        VisError_cl::Warning("pEventObj->GetParameter(Arg0:%s / Arg1:%f) = %d", "sector", static_cast<double>(value),
                             static_cast<int>(result));
}

// --- Interactive music

void GameSoundSystem::PlayMusicCue(const char* name) {
    if (!name) {
        ReleaseMusic();
        return;
    }
    // The music system is fetched at the first cue and kept; the other music methods do nothing
    // with it while it is null.
    if (!m_pMusicSystem) {
        FMOD::MusicSystem* system = nullptr;
        Fmod().GetEventSystem()->getMusicSystem(&system);
        if (!system) return;
        m_pMusicSystem = system;
    }
    // The event music is stopped so that the two kinds of music don't overlap. It is not removed
    // here, so ResumeBGM can start the same event again.
    if (VFmodEvent* bgm = FindBGMEvent()) bgm->Stop(true);
    FMOD::MusicIterator it;
    if (m_pMusicSystem->getCues(&it, name) != FMOD_OK) return;
    const float volume = GetOptionVolume(eVolume_BGM);
    m_pMusicSystem->setVolume(volume);
    if (volume <= 0.0f) m_pMusicSystem->setMute(true);
    if (!it.value) return;
    FMOD::MusicPrompt* prompt = nullptr;
    if (m_pMusicSystem->prepareCue(it.value->id, &prompt) == FMOD_OK && prompt) {
        // A prompt still held is ended and released first, so none is lost.
        if (m_pMusicPrompt) m_pMusicPrompt->release();
        m_pMusicPrompt = prompt;
        m_pMusicPrompt->begin();
    }
}

void GameSoundSystem::SetMusicParameter(const char* name, float value) {
    if (!m_pMusicSystem) return;
    FMOD::MusicIterator it;
    if (m_pMusicSystem->getParameters(&it, name) == FMOD_OK && it.value)
        m_pMusicSystem->setParameterValue(it.value->id, value);
}

// Clears the prompt pointer after the release, so a second call skips that part. The music system
// is reset but kept, so the next cue need not fetch it again.
void GameSoundSystem::ReleaseMusic() {
    if (m_pMusicPrompt) {
        m_pMusicPrompt->end();
        m_pMusicPrompt->release();
        m_pMusicPrompt = nullptr;
    }
    if (m_pMusicSystem) m_pMusicSystem->reset();
}

// --- Playing events

bool GameSoundSystem::_IsRefused() const {
    // New events are refused while m_iBlockPlay is not 0, or when a cinematic talk is on and the
    // list has reached its limit. The two PlayVoice methods don't ask this, so voices still get
    // through.
    return m_iBlockPlay != 0 || (m_iDuckMode == eDuck_CinemaTalk && m_PlayingEvents.size() >= kCinemaTalkEventLimit);
}

// Picks the default volume by event name: "Attack_Vox_01" takes the voice volume, "Attack_01" the
// effect volume. The search is case-sensitive, and a volume of 0 or more is returned unchanged.
float GameSoundSystem::_VolumeOfName(const char* event, float volume) const {
    if (volume >= 0.0f) return volume;
    const bool voice = event && std::strstr(event, "_Vox");
    return GetOptionVolume(voice ? eVolume_Voice : eVolume_Effect);
}

// Events without a "Country" parameter are passed over silently. The Play methods call this before
// Start, so the event begins with the value in place.
void GameSoundSystem::_SetCountry(VFmodEvent* event) const {
    FMOD::EventParameter* country = event->GetParameter("Country");
    if (!country) return;
    const float value = Fmod().GetCountryValue();
    const FMOD_RESULT result = country->setValue(value);
    if (result != FMOD_OK)
        VisError_cl::Warning("pEventObj->GetParameter(Arg1:%f) = %d", static_cast<double>(value), static_cast<int>(result));
}

// The distance runs from the local player, not from the listener or the camera. asInteger changes
// only the warning: a distance of 12.7 is logged as 12, but the parameter is given 12.7.
void GameSoundSystem::_SetDistance(VFmodEvent* event, const hkvVec3& position, bool asInteger) const {
    CMyPlayer* player = GetMyPlayer();
    FMOD::EventParameter* distance = event->GetParameter("(distance)");
    if (!distance || !player) return;
    const float d = player->GetPosition().getDistanceTo(position);
    const FMOD_RESULT result = distance->setValue(d);
    if (result == FMOD_OK) return;
    if (asInteger)
        VisError_cl::Warning("pEventObj->GetParameter(Distance:%d) = %d", static_cast<int>(d), static_cast<int>(result));
    else
        VisError_cl::Warning("pEventObj->GetParameter(Distance:%.2f) = %d", static_cast<double>(d),
                             static_cast<int>(result));
}

// Plays a 2-D sound that follows an anchor object. The result is null when playing is refused,
// when the volume is exactly 0 or when no event could be created, so callers must test it.
VFmodEvent* GameSoundSystem::PlaySound(const char* project, const char* event, const char* paramName,
                                       float paramValue, float volume, bool plainFlags, bool useCamera) {
    if (_IsRefused()) return nullptr;
    if (volume < 0.0f) volume = GetOptionVolume(eVolume_Effect);
    if (volume == 0.0f) return nullptr;
    const int flags = plainFlags ? kPlainFlags : kPlaySoundFlags;
    // The first try covers the given project, then the main and mob projects; the second brings in
    // the dialog project as a last resort.
    VFmodEvent* e = CreateGameEvent(project, event, flags, false);
    if (!e) e = CreateGameEvent(project, event, flags, true);
    if (!e) return nullptr;
    // The result is not needed: the call stores the category on the event, so it is known before
    // the start callback asks for it.
    GetEventCategory(e);
    e->SetObjectKey(event);
    e->SetProgramVolume(volume);
    e->SetMuted(false);
    _SetCountry(e);
    if (paramName && *paramName) {
        if (FMOD::EventParameter* p = e->GetParameter(paramName)) {
            const FMOD_RESULT result = p->setValue(paramValue);
            if (result != FMOD_OK)
                VisError_cl::Warning("pEventObj->GetParameter(Arg1:%f) = %d", static_cast<double>(paramValue),
                                     static_cast<int>(result));
        }
    }
    AttachAtAnchor(e, TwoDimensionalAnchor(useCamera));
    e->Start(false);
    return e;
}

// Plays at a fixed position. Unlike PlaySound, it doesn't try the dialog project and doesn't turn
// away volume 0, so a silent event is still created and returned.
VFmodEvent* GameSoundSystem::PlaySound3D(const char* project, const char* event, const hkvVec3& position,
                                         const char* paramName, float paramValue, float volume, bool extraFlag) {
    if (_IsRefused()) return nullptr;
    volume = _VolumeOfName(event, volume);
    VFmodEvent* e = CreateGameEvent(project, event, extraFlag ? kExtra3DFlags : kPlainFlags, false);
    if (!e) return nullptr;
    GetEventCategory(e);
    _SetCountry(e);
    _SetDistance(e, position, false);
    if (paramName && *paramName) {
        if (FMOD::EventParameter* p = e->GetParameter(paramName)) {
            const FMOD_RESULT result = p->setValue(paramValue);
            if (result != FMOD_OK)
                VisError_cl::Warning("pEventObj->GetParameter(Arg0:%s / Arg1:%f) = %d", paramName,
                                     static_cast<double>(paramValue), static_cast<int>(result));
        }
    }
    e->SetObjectKey(event);
    e->SetProgramVolume(volume);
    e->SetMuted(false);
    e->SetPosition(position);
    e->Start(false);
    return e;
}

// Plays an event at a fixed position, with an optional material number. At volume 0 it returns
// null before creating anything, so silent requests take no place in the playing list.
VFmodEvent* GameSoundSystem::PlayObjectEvent(const char* project, const char* event, int material,
                                             const hkvVec3& position, float volume) {
    if (_IsRefused()) return nullptr;
    volume = _VolumeOfName(event, volume);
    if (volume == 0.0f) return nullptr;
    VFmodEvent* e = CreateGameEvent(project, event, kObjectEventFlags, false);
    if (!e) return nullptr;
    GetEventCategory(e);
    e->SetObjectKey(event);
    e->SetProgramVolume(volume);
    e->SetMuted(false);
    e->SetPosition(position);
    _SetDistance(e, position, true);
    // A negative material means none. "Mat_Armor" is tried only when the event has no "Mat_Floor",
    // so an event with both gets the number as its floor.
    if (material >= 0) {
        if (FMOD::EventParameter* floor = e->GetParameter("Mat_Floor")) {
            const FMOD_RESULT result = floor->setValue(static_cast<float>(material));
            if (result != FMOD_OK)
                VisError_cl::Warning("pEventObj->GetParameter(Material:%d) = %d", material, static_cast<int>(result));
        } else if (FMOD::EventParameter* armor = e->GetParameter("Mat_Armor")) {
            const FMOD_RESULT result = armor->setValue(static_cast<float>(material));
            if (result != FMOD_OK)
                VisError_cl::Warning("pEventObj->GetParameter(Armor:%d) = %d", material, static_cast<int>(result));
        }
    }
    e->Start(false);
    return e;
}

// Voices skip the refusal test, so speech still plays when a cinematic talk has reached the event
// limit. If the given project lacks the event, only the dialog project is tried, not the main or
// mob project.
VFmodEvent* GameSoundSystem::PlayVoiceAt(const char* project, const char* event, const hkvVec3& position,
                                         float volume) {
    if (volume < 0.0f) volume = GetOptionVolume(eVolume_Voice);
    VFmodEvent* e = CreateGameEvent(project, event, kPlainFlags, true);
    if (!e) return nullptr;
    GetEventCategory(e);
    _SetCountry(e);
    _SetDistance(e, position, false);
    e->SetObjectKey(event);
    e->SetProgramVolume(volume);
    e->SetMuted(false);
    e->SetPosition(position);
    e->Start(false);
    return e;
}

// Needs the local player, since the event is attached to it and moves with it. The fallback here
// is the main and mob projects, not the dialog project.
VFmodEvent* GameSoundSystem::PlayVoiceOnPlayer(const char* project, const char* event, float volume) {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return nullptr;
    if (volume < 0.0f) volume = GetOptionVolume(eVolume_Voice);
    if (volume == 0.0f) return nullptr;
    VFmodEvent* e = CreateGameEvent(project, event, kPlainFlags, false);
    if (!e) return nullptr;
    GetEventCategory(e);
    _SetCountry(e);
    e->SetObjectKey(event);
    e->SetProgramVolume(volume);
    AttachAtAnchor(e, player);
    e->SetMuted(false);
    e->Start(false);
    return e;
}

// Plays a sound file, not an event. It therefore never enters the playing list, and neither
// ducking nor the category volume methods reach it after the start.
VFmodSoundObject* GameSoundSystem::PlayWave(const char* file, float volume) {
    if (volume < 0.0f) volume = GetOptionVolume(eVolume_Effect);
    if (volume == 0.0f) return nullptr;
    VFmodSoundObject* sound = Fmod().CreateSoundInstance(file, kWaveUsage, kWaveCreate, kWavePriority);
    if (!sound) return nullptr;
    sound->SetObjectFlags(3);
    sound->Set3DFadeDistance(50.0f, 1000.0f);
    sound->SetConeAngles(-1.0f, -1.0f);
    sound->SetVolume(volume);
    sound->SetMuted(false);
    sound->Play(0.0f, false);
    return sound;
}

// Looks in the given project first; a name shorter than two characters counts as no project. After
// that, either the dialog project alone is tried, or the main project and then the mob project.
// Null means that each attempt failed.
VFmodEvent* GameSoundSystem::CreateGameEvent(const char* project, const char* event, int flags, bool dialogFallback) {
    VFmodManager& fmod = Fmod();
    if (project && std::strlen(project) >= 2) {
        if (VFmodEvent* e = fmod.CreateEventA(project, event, flags)) return e;
    }
    if (dialogFallback) return fmod.CreateEventA(GetDialogProject(), event, flags);
    if (VFmodEvent* e = fmod.CreateEventA(kMainProject, event, flags)) return e;
    return fmod.CreateEventA(kMobProject, event, flags);
}

VFmodEvent* GameSoundSystem::CreateSoundEvent(const char* project, const char* event) {
    return CreateGameEvent(project, event, kPlainFlags, false);
}

// Names the dialog project of the current world. A world without a row, of kind 1, 5 or 6, or with
// dialog project 0 gets the district project; a value of 7 gives the base name followed by "_7".
const char* GameSoundSystem::GetDialogProject() {
    const int worldId = GameWorldManager::GetInstance().GetCurrentWorldId();
    const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(worldId);
    if (!row || row->mazeKind == 1 || row->mazeKind == 5 || row->mazeKind == 6 || row->dialogProject == 0) return kDistrictDialogProject;
    const int n = row->dialogProject;
    // The built name is stored in the map because the returned pointer must outlive the local
    // buffer. It is valid until the map is cleared.
    auto it = m_DialogProjects.find(n);
    if (it == m_DialogProjects.end()) {
        char name[128];
        std::snprintf(name, sizeof(name), "%s_%d", kDialogProjectBase, n);
        it = m_DialogProjects.emplace(n, name).first;
    }
    return it->second.c_str();
}

// --- Finding and stopping

VFmodEvent* GameSoundSystem::FindEventByKey(const char* key) const {
    // Searches the whole collection, so an event that has stopped but is still there can be
    // returned. The Play methods use the event name as key; when the same sound was started twice,
    // the first match wins.
    if (!key || !*key) return nullptr;
    VFmodEventCollection& events = Fmod().Events();
    for (int i = 0; i < events.Count(); ++i)
        if (VFmodEvent* e = events.GetAt(i); e->HasObjectKey(key)) return e;
    return nullptr;
}

VFmodEvent* GameSoundSystem::FindPlayingEventByHandle(const FMOD::Event* handle) const {
    for (const auto& e : m_PlayingEvents)
        if (e->IsPlaying() && e->GetHandle() == handle) return e.GetPtr();
    return nullptr;
}

void GameSoundSystem::StopEventByHandle(const FMOD::Event* handle) {
    if (VFmodEvent* e = FindPlayingEventByHandle(handle)) {
        // The pointer came from the playing list, which the end callback may rebuild during Stop;
        // this reference keeps the event alive until the call returns.
        VSmartPtr<VFmodEvent> keep(e);
        e->Stop(true);
    }
}

VFmodEvent* GameSoundSystem::GetExhaustionEvent() const {
    VFmodEvent* event = m_hExhaustionEvent.Get();
    return event && event->IsPlaying() ? event : nullptr;
}

// Repeated calls with true don't stack the sound: it starts only when none is playing. If
// PlaySound returns null, the handle stays empty and the next call tries again.
void GameSoundSystem::SetExhaustionSound(bool on) {
    VFmodEvent* event = GetExhaustionEvent();
    if (on && !event) {
        m_hExhaustionEvent = decltype(m_hExhaustionEvent)(
            PlaySound(kMainProject, "Common/PC_HP_Exhaustion", nullptr, 0.0f, -1.0f, true, false));
    } else if (!on) {
        m_hExhaustionEvent.Reset();
        if (!event) return;
        VSmartPtr<VFmodEvent> keep(event);
        event->Stop(true);
    }
}

// --- Category mute and volume

void GameSoundSystem::SetMuteEffectSounds(bool mute) {
    // The current music is left out by pointer and is muted through SetMuteBGM. Other events of
    // the music category are treated here like effects.
    const VFmodEvent* bgm = FindBGMEvent();
    // The loop runs over a copy, since a callback raised by a call on an event could rebuild
    // m_PlayingEvents under it. The copied smart pointers also keep the events alive. The loops
    // below do the same.
    for (const auto& e : std::vector<VSmartPtr<VFmodEvent>>(m_PlayingEvents)) {
        if (!e->IsPlaying() || e.GetPtr() == bgm) continue;
        const int type = GetVolumeType(GetEventCategory(e.GetPtr()));
        if (type == eVolume_Effect || type == eVolume_BGM) e->SetMuted(mute);
    }
}

void GameSoundSystem::SetEffectSoundsVolume(float volume) {
    const VFmodEvent* bgm = FindBGMEvent();
    for (const auto& e : std::vector<VSmartPtr<VFmodEvent>>(m_PlayingEvents)) {
        if (!e->IsPlaying() || e.GetPtr() == bgm) continue;
        const int type = GetVolumeType(GetEventCategory(e.GetPtr()));
        if (type == eVolume_Effect || type == eVolume_BGM) e->SetProgramVolume(volume);
    }
}

void GameSoundSystem::SetMuteVoiceSounds(bool mute) {
    const VFmodEvent* bgm = FindBGMEvent();
    for (const auto& e : std::vector<VSmartPtr<VFmodEvent>>(m_PlayingEvents))
        if (e->IsPlaying() && e.GetPtr() != bgm && GetVolumeType(GetEventCategory(e.GetPtr())) == eVolume_Voice)
            e->SetMuted(mute);
}

void GameSoundSystem::SetVoiceSoundsVolume(float volume) {
    const VFmodEvent* bgm = FindBGMEvent();
    for (const auto& e : std::vector<VSmartPtr<VFmodEvent>>(m_PlayingEvents))
        if (e->IsPlaying() && e.GetPtr() != bgm && GetVolumeType(GetEventCategory(e.GetPtr())) == eVolume_Voice)
            e->SetProgramVolume(volume);
    // The cinematic talk's voices follow the voice volume too.
    SetCinemaTalkVolume(volume);
}

// ENV is the only category with the environment volume type, so the category is compared directly.
// The music needs no test of its own, because _StartBGMEvent stores the music category on it.
void GameSoundSystem::SetMuteEnvSounds(bool mute) {
    for (const auto& e : std::vector<VSmartPtr<VFmodEvent>>(m_PlayingEvents))
        if (e->IsPlaying() && GetEventCategory(e.GetPtr()) == eSoundCategory_ENV) e->SetMuted(mute);
}

void GameSoundSystem::SetEnvSoundsVolume(float volume) {
    for (const auto& e : std::vector<VSmartPtr<VFmodEvent>>(m_PlayingEvents))
        if (e->IsPlaying() && GetEventCategory(e.GetPtr()) == eSoundCategory_ENV) e->SetProgramVolume(volume);
}

void GameSoundSystem::SetCinemaTalkVolume(float volume) {
    // Each lookup may come back null, for instance when there is no in-game panel; the volume is
    // then not passed on.
    QuillmarchPanelBase_cl* panel = UIManager::GetInstance().FindPanelByName("InGamePanel_cl");
    auto* inGame = dynamic_cast<InGamePanel_cl*>(panel);
    if (!inGame) return;
    if (auto* talk = dynamic_cast<CinemaTalkDialog_cl*>(inGame->GetDialog(CinemaTalkDialog_cl::kWindowIndex)))
        talk->SetTalkVolume(volume);
}

// --- Internal operations

int GameSoundSystem::GetEventCategory(VFmodEvent* event) {
    if (!event) return eSoundCategory_Effect;
    // The category is worked out once and kept on the event; -1 means it is not yet known.
    const int stored = event->GetVolumeCategory();
    if (stored != -1) return stored;
    int category = eSoundCategory_Effect;
    if (FMOD::EventCategory* kitCategory = event->GetCategory()) {
        int index = 0;
        char* name = nullptr;
        const FMOD_RESULT result = kitCategory->getInfo(&index, &name);
        if (result != FMOD_OK) {
            ReportFmodError(result, kCategoryReadLine);
        } else if (name) {
            for (const CategoryRow& row : kCategories)
                if (strcasecmp(row.name, name) == 0) category = row.category;
            // Voices can sit in the kit's SFX or Hit category. An event there whose name contains
            // "_Vox" becomes NPCTalk and so follows the voice volume.
            if (category == eSoundCategory_SFX || category == eSoundCategory_Hit) {
                VFmodEventInfo info{};
                if (event->GetInfo(info) && info.name && std::strstr(info.name, "_Vox"))
                    category = eSoundCategory_NPCTalk;
            }
        }
    }
    event->SetVolumeCatecory(category);
    return category;
}

int GameSoundSystem::GetVolumeType(int category) {
    for (const VolumeTypeRow& row : kVolumeTypes)
        if (row.category == category) return row.type;
    return eVolume_Effect;
}

float GameSoundSystem::GetOptionVolume(int volumeType) const {
    const COptionManager& options = COptionManager::GetInstance();
    float (COptionManager::*getter)() const = &COptionManager::GetEffectSoundVolume;
    for (const OptionVolumeRow& row : kOptionVolumes)
        if (row.type == volumeType) getter = row.getter;
    return Clamp01((options.*getter)());
}

// Gives the volume for a category under the current ducking. A volume of 0 or more serves as the
// base; a negative one asks for the option volume. The cinematic case is tested first, so it wins
// over a cinematic talk.
float GameSoundSystem::GetDuckedVolume(int category, float volume) const {
    auto base = [&](int type) { return volume >= 0.0f ? volume : GetOptionVolume(type); };
    const int type = GetVolumeType(category);
    // SetDuckMode sets a previous mode only when ducking is lifted, so a previous mode here means
    // that the volumes are rising again.
    if (m_iDuckMode == eDuck_Cinematic || m_iPrevDuckMode == eDuck_Cinematic) {
        if (category == eSoundCategory_Cinematic) return base(eVolume_Voice);
        // After a cinematic the other sounds rise from silence: a base of 0.5 at a fade of 0.4
        // gives 0.5 * 0.6 = 0.3.
        if (m_iPrevDuckMode == eDuck_Cinematic) return base(type) * (1.0f - m_fDuckFade);
        // While the cinematic runs, talk stays at three quarters, so a base of 0.8 gives 0.6. The
        // rest, music included, is silent.
        if (category == eSoundCategory_CinemaTalk) return base(eVolume_Voice) * 0.75f;
        return 0.0f;
    }
    if (m_iDuckMode == eDuck_CinemaTalk || m_iPrevDuckMode == eDuck_CinemaTalk) {
        if (category == eSoundCategory_CinemaTalk) return base(eVolume_Voice);
        // Other sounds move between full volume and a quarter. Going in, a fade of 0.6 gives 1 -
        // 0.75 * 0.4 = 0.7; coming out, the same fade gives 0.25 + 0.75 * 0.4 = 0.55.
        const float f = m_iPrevDuckMode == eDuck_CinemaTalk ? 0.25f + 0.75f * (1.0f - m_fDuckFade)
                                                            : 1.0f - 0.75f * (1.0f - m_fDuckFade);
        return base(type) * f;
    }
    return base(type);
}

// Works the mode out afresh from what is playing. True means that it changed and that the volumes
// have already been applied.
bool GameSoundSystem::UpdateDuckMode() {
    int mode = eDuck_None;
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) {
        mode = eDuck_Cinematic;
    } else {
        for (const auto& e : m_PlayingEvents) {
            if (!e->IsPlaying()) continue;
            const int category = GetEventCategory(e.GetPtr());
            // A cinematic event settles the mode and ends the search. A talk event doesn't, since
            // a cinematic one may follow in the list.
            if (category == eSoundCategory_Cinematic) {
                mode = eDuck_Cinematic;
                break;
            }
            if (category == eSoundCategory_CinemaTalk) mode = eDuck_CinemaTalk;
        }
    }
    return SetDuckMode(mode);
}

// An unchanged mode returns at once, so the frequent calls from event callbacks don't start the
// fade over.
bool GameSoundSystem::SetDuckMode(int mode) {
    if (mode == m_iDuckMode) return false;
    if (mode == eDuck_None) {
        m_iPrevDuckMode = m_iDuckMode;
        m_fDuckFade = 1.0f;
    } else if (mode == eDuck_Cinematic) {
        m_iPrevDuckMode = 0;
        // A cinematic takes effect at once, without a fade.
        m_fDuckFade = 0.0f;
    } else {
        m_iPrevDuckMode = 0;
        // Talk ducking begins at full volume and sinks to a quarter as Update counts the fade
        // down.
        m_fDuckFade = 1.0f;
    }
    m_iDuckMode = mode;
    _ReapplyVolumes();
    return true;
}

// Interactive music is not in the event list, so its system gets the ducked music volume
// separately, and only while a prompt is held.
void GameSoundSystem::_ReapplyVolumes() {
    for (const auto& e : std::vector<VSmartPtr<VFmodEvent>>(m_PlayingEvents))
        if (e->IsPlaying()) e->SetProgramVolume(GetDuckedVolume(GetEventCategory(e.GetPtr()), -1.0f));
    if (m_pMusicSystem && m_pMusicPrompt) {
        const float volume = GetDuckedVolume(eSoundCategory_Music, -1.0f);
        m_pMusicSystem->setVolume(volume);
        if (volume <= 0.0f) m_pMusicSystem->setMute(true);
    }
}

// Builds the list from scratch out of the FMOD collection. Code that loops over m_PlayingEvents
// itself must not reach this call meanwhile.
void GameSoundSystem::RefreshPlayingEvents() {
    m_PlayingEvents.clear();
    VFmodEventCollection& events = Fmod().Events();
    for (int i = 0; i < events.Count(); ++i) {
        VFmodEvent* e = events.GetAt(i);
        if (!e->IsPlaying()) continue;
        // An event that the collection holds twice is listed once, so it counts once towards the
        // cinematic talk limit.
        if (std::none_of(m_PlayingEvents.begin(), m_PlayingEvents.end(), [&](const auto& p) { return p.GetPtr() == e; }))
            m_PlayingEvents.emplace_back(e);
    }
}

void GameSoundSystem::OnFocusChanged(bool lost) {
    COptionManager& options = COptionManager::GetInstance();
    if (options.m_Sound.muteWhenKillFocus != 0) return;
    if (lost) {
        // The loss of focus can be reported twice, and the second report must not overwrite the
        // state saved by the first.
        if (m_bFocusMuted) return;
        m_bSavedSoundOn = options.m_Sound.soundOn;
        m_strSavedBGMName = m_strBGMName;
        // The user's SOUND ON stays as it is: the option volumes read 0 while
        // focus-muted, so sounds started meanwhile are silent and options saved
        // meanwhile keep the user's choice.
        options.SetFocusMuted(true);
        Fmod().SetMuteAll(true);
        m_bFocusMuted = true;
        return;
    }
    if (!m_bFocusMuted) return;
    Fmod().SetMuteAll(false);
    // The focus mute has to be lifted before the loop, or the option volumes would still read 0
    // and the sounds would stay silent.
    options.SetFocusMuted(false);
    for (const auto& e : std::vector<VSmartPtr<VFmodEvent>>(m_PlayingEvents))
        if (e->IsPlaying()) e->SetProgramVolume(GetDuckedVolume(GetEventCategory(e.GetPtr()), -1.0f));
    const auto& sound = options.m_Sound;
    // Music that changed while focus was away was started at volume 0 and muted, so it is started
    // afresh now that the volumes are real. Unchanged music goes on as it is, and nothing is
    // started when the user has sound or music turned off.
    if (m_strBGMName != m_strSavedBGMName && sound.soundOn && sound.soundVolume > 0 && sound.bgOn &&
        sound.bgVolume > 0) {
        if (SceneManager::GetInstance().IsCurrentScene("LoadingScene")) {
            ChangeBGM(kLoadingBGM, -1.0f);
        } else if (g_pCircumstancesHandler && g_pCircumstancesHandler->IsBossMusicActive()) {
            g_pCircumstancesHandler->ChangeBossBGM();
        } else {
            const std::string name = UIManager::WideToString(GameWorldManager::GetInstance().GetCurrentSceneName());
            ChangeBGM(name.c_str(), -1.0f);
        }
    }
    m_bFocusMuted = false;
}

void GameSoundSystem::RestoreFmodSystem() { Fmod().RestoreFmodSystem(); }

void GameSoundSystem::ReportFmodError(FMOD_RESULT result, int line) {
    if (result == FMOD_OK) return;
    CDebugLog::ShowLog(0, "Fmod Error %d GameSoundSystem in line %i:\n%s", static_cast<int>(result), line,
                       FMOD_ErrorString(result));
}

void GameSoundSystem::_DrawSoundList() {
    VFmodManager& fmod = Fmod();
    VFmodEventCollection& events = fmod.Events();
    VisMessage_cl::SetTextColor(0x00FF00FFu);  // green
    int y = 200;
    char text[512];
    // Prints the shared text buffer and moves down by 20, so the first lines stand at 200, 220 and
    // 240. The buffer must be filled before each call.
    auto print = [&] {
        VisMessage_cl::Print(0, 10, y, text);
        y += 20;
    };
    int active = 0;
    for (int i = 0; i < events.Count(); ++i)
        if (IsEventPlaying(events.GetAt(i))) ++active;
    int current = 0, maximum = 0;
    fmod.GetMemoryStats(&current, &maximum);
    // The byte counts go through integer division by 1048576, so 1.9 MiB shows as 1M.
    std::snprintf(text, sizeof(text), "Sound Play List: ActiveCount(%d/%d) ExistingCount(%d) Memory(%dM/%dM) (%.3f)",
                  active, static_cast<int>(m_PlayingEvents.size()), events.Count(), current / 1048576,
                  maximum / 1048576, static_cast<double>(EngineTime()));
    print();
    VFmodEvent* bgm = FindBGMEvent();
    VFmodEventInfo info{};
    if (bgm && bgm->GetInfo(info)) {
        std::snprintf(text, sizeof(text), "BGM(%s) DesignerVolume(%3.0f/ %3.0f) Pos(%d/%d) Mute: %d Playing: %d",
                      info.name, static_cast<double>(bgm->GetOriginalVolume() * 100.0f),
                      static_cast<double>(bgm->GetProgramVolume() * 100.0f), info.positionMs, info.lengthMs,
                      bgm->IsMuted() ? 1 : 0, bgm->IsPlaying() ? 1 : 0);
        print();
    }
    const VisObject3D_cl* listener = fmod.GetListenerObject();
    if (!listener) listener = g_spMainCamera.GetPtr();
    const hkvVec3 at = listener ? listener->GetPosition() : hkvVec3{};
    std::snprintf(text, sizeof(text), "ListenerPos(%f %f %f)", static_cast<double>(at.x), static_cast<double>(at.y),
                  static_cast<double>(at.z));
    print();
    std::snprintf(text, sizeof(text), "StartEventList--------------------------------");
    print();
    for (const auto& e : m_PlayingEvents) {
        // The music already has its own line above. GetInfo refills info for each event, so an
        // event whose info can't be read is left out.
        if (!e->IsPlaying() || e.GetPtr() == bgm || !e->GetInfo(info)) continue;
        const hkvVec3 p = e->GetPosition();
        std::snprintf(text, sizeof(text), "EventPlay(%s) DesignerVolume(%3.0f/%3.0f) Pos(%d/%d) (%.2f,%.2f,%.2f)",
                      info.name, static_cast<double>(e->GetOriginalVolume() * 100.0f),
                      static_cast<double>(e->GetProgramVolume() * 100.0f), info.positionMs, info.lengthMs,
                      static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
        print();
    }
    std::snprintf(text, sizeof(text), "EndEventList--------------------------------");
    print();
    // The text colour is shared with other messages, so it is set back to white for whatever
    // prints next.
    VisMessage_cl::SetTextColor(0xFFFFFFFFu);
}

void GameSoundSystem::ResetForTests() {
    // Must run while m_pMusicSystem is still set, because it resets that system. The callbacks and
    // the device listener stay registered throughout.
    ReleaseMusic();
    m_pMusicSystem = nullptr;
    m_bShowSoundList = false;
    m_hExhaustionEvent.Reset();
    m_strBGMName.clear();
    m_bBGMCreateFlag = true;
    m_iBlockPlay = 0;
    m_fDuckFade = 0.0f;
    m_iPrevDuckMode = 0;
    m_iDuckMode = 0;
    m_PlayingEvents.clear();
    m_fPendingBGMVolume = 0.0f;
    m_fPendingBGMStamp = 0.0f;
    m_bSavedSoundOn = false;
    m_bFocusMuted = false;
    m_strSavedBGMName.clear();
    m_DialogProjects.clear();
    m_bDeviceChanged = false;
}

// Starts a 3-D event without handing it back. A null or empty name ends here, and a negative
// volume is replaced by the option volume that the event name calls for.
void GameSoundSystem::PlayEventAtPosition(const char* group, const char* event, const hkvVec3& position,
                                          float volume) {
    if (!event || !*event) return;
    PlaySound3D(group, event, position, nullptr, 0.0f, volume, false);
}
