#pragma once
// The sound plug-in of the engine, recorded: sound projects are read from
// small text files (Sound/SoundProject.h), events are engine 3-D objects that
// run on the engine clock and finish at their length (loops run until they
// are stopped), sound objects play sound files, and every call is written to
// a bounded journal with its time, volume, position and parameters. Nothing is
// heard.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VisObject3D.h"
#include "Sound/FmodTypes.h"
#include "Sound/SoundProject.h"

class VFmodManager;

// The kinds of the event callback.
enum VFmodEventCallbackKind {
    VFMOD_EVENTCALLBACK_STOLEN = 3,
    VFMOD_EVENTCALLBACK_FINISHED = 4,
    VFMOD_EVENTCALLBACK_STARTED = 9,
};
// The kinds of the sound-object callback.
enum VFmodSoundCallbackKind {
    VFMOD_SOUNDCALLBACK_ENDED = 0,
};

struct VFmodEventInfo {
    const char* name;
    int positionMs;
    int lengthMs;
};

class VFmodEvent : public VisObject3D_cl {
public:
    ~VFmodEvent() override;

    const char* GetName() const { return m_def.name.c_str(); }
    const std::string& GetProject() const { return m_project; }
    int GetCreationFlags() const { return m_iFlags; }

    // Starts playing from the beginning; `alsoInEditor` is recorded only.
    bool Start(bool alsoInEditor = false);
    // Stops; an event that was playing reports itself finished.
    bool Stop(bool immediate = false);
    bool IsPlaying() const { return m_bPlaying; }
    // Loaded and able to (re)start: every event that has not played to its
    // end.
    bool IsReady() const { return !m_bEnded; }

    // The parameter of a name, null when the event has none.
    FMOD::EventParameter* GetParameter(const char* name);
    void SetProgramVolume(float volume);
    float GetProgramVolume() const { return m_fProgramVolume; }
    float GetOriginalVolume() const { return m_def.volume; }
    void SetMuted(bool muted);
    bool IsMuted() const { return m_bMuted; }

    // The client's category value stored on the event (-1: not computed).
    void SetVolumeCatecory(int category) { m_iVolumeCategory = category; }
    int GetVolumeCategory() const { return m_iVolumeCategory; }
    // The event's category in the project, null when it has none.
    FMOD::EventCategory* GetCategory();
    bool GetInfo(VFmodEventInfo& info) const;
    FMOD::Event* GetHandle() { return &m_handle; }

    // The object that owns the event (a component), or null.
    void SetOwner(VBaseObject* owner) { m_pOwner = owner; }
    VBaseObject* GetOwner() const { return m_pOwner; }

    // Internal, for the parameter objects.
    void NoteParameterSet(const std::string& name, float value);
    bool IsParameterFailing(const std::string& name) const;

private:
    friend class VFmodManager;
    VFmodEvent(std::string project, const SoundProjectEvent& def, int flags);
    void _Finish(int kind);

    std::string m_project;
    SoundProjectEvent m_def;
    int m_iFlags;
    bool m_bPlaying = false;
    bool m_bEnded = false;  // reached its end (not stopped)
    bool m_bMuted = false;
    float m_fProgramVolume = 1.0f;
    float m_fStartTime = 0.0f;
    int m_iVolumeCategory = -1;
    VBaseObject* m_pOwner = nullptr;
    FMOD::Event m_handle;
    std::unique_ptr<FMOD::EventCategory> m_pCategory;
    std::vector<std::unique_ptr<FMOD::EventParameter>> m_parameters;
};

class VFmodSoundObject : public VisObject3D_cl {
public:
    // Sound files play for this long (their content is not decoded).
    static constexpr float kNominalLength = 1.0f;

    const char* GetFileName() const { return m_file.c_str(); }
    void Set3DFadeDistance(float nearDistance, float farDistance);
    void SetConeAngles(float inner, float outer);
    void SetVolume(float volume);
    float GetVolume() const { return m_fVolume; }
    void SetMuted(bool muted);
    bool IsMuted() const { return m_bMuted; }
    void SetObjectFlags(int flags) { m_iObjectFlags = flags; }
    int GetObjectFlags() const { return m_iObjectFlags; }
    bool Play(float startTime = 0.0f, bool paused = false);
    bool IsPlaying() const { return m_bPlaying; }
    float GetFadeNear() const { return m_fFadeNear; }
    float GetFadeFar() const { return m_fFadeFar; }
    float GetConeInner() const { return m_fConeInner; }
    float GetConeOuter() const { return m_fConeOuter; }
    // What the sound was created with.
    int GetUsage() const { return m_iUsage; }
    int GetCreateFlags() const { return m_iFlags; }
    int GetPriority() const { return m_iPriority; }

private:
    friend class VFmodManager;
    VFmodSoundObject(std::string file, int usage, int flags, int priority)
        : m_file(std::move(file)), m_iUsage(usage), m_iFlags(flags), m_iPriority(priority) {}

    std::string m_file;
    int m_iUsage, m_iFlags, m_iPriority;
    int m_iObjectFlags = 0;
    float m_fVolume = 1.0f;
    bool m_bMuted = false;
    bool m_bPlaying = false;
    float m_fStartTime = 0.0f;
    float m_fFadeNear = 0.0f, m_fFadeFar = 0.0f, m_fConeInner = 0.0f, m_fConeOuter = 0.0f;
};

// The plug-in's collection of events, in creation order; it holds a reference
// to each.
class VFmodEventCollection {
public:
    int Count() const { return static_cast<int>(m_events.size()); }
    VFmodEvent* GetAt(int index) const {
        return index >= 0 && index < Count() ? m_events[static_cast<size_t>(index)].GetPtr() : nullptr;
    }
    // Removes (and releases) one event.
    void Remove(VFmodEvent* event);
    // Releases every event.
    void Clear();

private:
    friend class VFmodManager;
    std::vector<VSmartPtr<VFmodEvent>> m_events;
};

// The plug-in's configuration record, filled by its configuration callback.
struct VFmodConfig {
    bool bUseDesignerProjects = false;
    int iMaxChannels = 64;
    int iSpeakerMode = 0;
    int iMaxStreams = 4;
    bool bAsyncEventLoading = true;
    bool bFixedMemoryPool = false;
    int iMemoryPoolSize = 0;
};

class VFmodConfigCallbackData : public IVisCallbackDataObject_cl {
public:
    VFmodConfigCallbackData(VCallback* sender, VFmodConfig& config) : IVisCallbackDataObject_cl(sender), config(config) {}
    VFmodConfig& config;
};
class VFmodEventCallbackData : public IVisCallbackDataObject_cl {
public:
    VFmodEventCallbackData(VCallback* sender, VFmodEvent* event, int kind)
        : IVisCallbackDataObject_cl(sender), m_pEvent(event), m_iCallbackType(kind) {}
    VFmodEvent* m_pEvent;
    int m_iCallbackType;
};
class VFmodSoundDataObject : public IVisCallbackDataObject_cl {
public:
    VFmodSoundDataObject(VCallback* sender, VFmodSoundObject* sound, int kind)
        : IVisCallbackDataObject_cl(sender), m_pSoundObject(sound), m_iCallbackType(kind) {}
    VFmodSoundObject* m_pSoundObject;
    int m_iCallbackType;
};

// One recorded call.
struct VFmodJournalEntry {
    enum Op {
        SetVolumeAll,
        SetMuteAll,
        Restore,
        SetCountry,
        SetListener,
        CreateEvent,
        CreateEventFailed,
        Start,
        Stop,
        Finish,
        Volume,
        Mute,
        Parameter,
        Release,
        CreateSound,
        PlaySound,
        SoundVolume,
        SoundMute,
        SoundEnded,
        MusicPrepare,
        MusicBegin,
        MusicEnd,
        MusicVolume,
        MusicMute,
        MusicParameter,
        MusicReset,
    };
    Op op;
    float time;         // engine time
    std::string name;   // event name, file, cue or parameter
    float volume = 0;   // program volume, or the value set
    hkvVec3 position;   // world position of the event or sound
    std::string param;  // parameter name
    float value = 0;    // parameter value
    int flags = 0;      // creation flags, immediate stop, callback kind
};

class VFmodManager : public IVisCallbackHandler_cl {
public:
    static VFmodManager& GlobalManager();

    // The plug-in's start and end: the configuration callback, the
    // after-initialise callback and the per-frame update; the de-initialise
    // callback and the release of every event.
    void InitFmodSystem();
    void DeInitFmodSystem();
    bool IsInitialized() const { return m_bInitialized; }
    // The text of the sound kit's last error ("" when none); a failing kit
    // (or a test) reports one with SetLastError.
    const char* GetLastErrorString() const { return m_sLastError.c_str(); }
    // A flag byte of the plug-in the login scene clears while it is active
    // and sets again when it goes.
    void SetSceneFlag(bool on) { m_bySceneFlag = on ? 1 : 0; }
    bool GetSceneFlag() const { return m_bySceneFlag != 0; }
    void SetLastError(const char* text) { m_sLastError = text ? text : ""; }

    // Creates an event of a project; null when the project or the event is
    // unknown. The event joins the collection, not started.
    VFmodEvent* CreateEventA(const char* project, const char* event, int flags);
    // A sound object playing a sound file of the data directories; null when
    // the file is missing.
    VFmodSoundObject* CreateSoundInstance(const char* file, int usageFlags, int createFlags, int priority);
    VFmodEventCollection& Events() { return m_events; }
    int GetSoundInstanceCount() const { return static_cast<int>(m_sounds.size()); }

    VFmodConfig& GetConfig() { return m_config; }
    void GetMemoryStats(int* current, int* maximum) const;
    void SetMuteAll(bool mute);
    // Stops every event of that name.
    void StopEvent(const char* eventName);
    bool IsMutedAll() const { return m_bMuteAll; }
    void SetVolumeAll(float volume);
    float GetVolumeAll() const { return m_fVolumeAll; }
    // Re-opens the output after the system's default device changed.
    void RestoreFmodSystem();
    int GetRestoreCount() const { return m_iRestores; }

    VisObject3D_cl* GetListenerObject() const { return m_spListener.GetPtr(); }
    void SetListenerObject(VisObject3D_cl* listener);
    // The value every event's "Country" parameter receives.
    void SetCountryValue(float value);
    float GetCountryValue() const { return m_fCountry; }

    FMOD::EventSystem* GetEventSystem() { return &m_eventSystem; }
    FMOD::MusicSystem* GetMusicSystemIfAny();

    // The per-frame step on the engine clock: finished events and sounds.
    void Update();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    VCallback OnBeforeInitializeFmod;
    VCallback OnAfterInitializeFmod;
    VCallback OnBeforeDeInitializeFmod;
    VCallback OnSoundCallback;
    VCallback OnEventCallback;

    // --- Recording and switches for tests and benchmarks
    // The journal keeps the last kJournalSize calls.
    static constexpr size_t kJournalSize = 4096;
    std::vector<VFmodJournalEntry> GetJournal() const;
    std::vector<VFmodJournalEntry> GetJournal(VFmodJournalEntry::Op op) const;
    void ClearJournal();
    void SetJournalEnabled(bool on) { m_bJournal = on; }
    // Also writes every recorded call as a line of text to a file, as it
    // happens: "<time> <op> <name> <param> <value> <flags>" (null or empty:
    // no file). False when the file cannot be written.
    bool SetJournalFile(const char* path);
    // The name of a journal operation as the file writes it.
    static const char* GetOpName(VFmodJournalEntry::Op op);
    // Category reads (GetCategory) since the last reset.
    int GetCategoryReadCount() const { return m_iCategoryReads; }
    // Makes the category information call fail.
    void SetCategoryInfoFailing(bool failing) { m_bCategoryInfoFailing = failing; }
    bool IsCategoryInfoFailing() const { return m_bCategoryInfoFailing; }
    // Makes setting a parameter of this name fail.
    void SetParameterFailing(const std::string& name, bool failing);
    // Forgets every event, sound, project and switch (not the callbacks'
    // registrations).
    void ResetForTests();

    // Internal.
    void Record(VFmodJournalEntry::Op op, const std::string& name, float volume, const hkvVec3& position,
                const std::string& param = {}, float value = 0, int flags = 0);
    void CountCategoryRead() { ++m_iCategoryReads; }
    float Now() const;
    void RaiseEventCallback(VFmodEvent* event, int kind);
    bool IsParameterFailing(const std::string& name) const { return m_failingParams.count(name) != 0; }

private:
    VFmodManager();
    ~VFmodManager() override;
    const SoundProject* _Project(const std::string& name);

    bool m_bInitialized = false;
    VFmodConfig m_config;
    VFmodEventCollection m_events;
    std::vector<VSmartPtr<VFmodSoundObject>> m_sounds;
    std::map<std::string, std::unique_ptr<SoundProject>> m_projects;  // null: the file could not be read
    VSmartPtr<VisObject3D_cl> m_spListener;
    float m_fCountry = 1.0f;
    bool m_bMuteAll = false;
    float m_fVolumeAll = 1.0f;
    int m_iRestores = 0;
    FMOD::EventSystem m_eventSystem;
    FMOD::MusicSystem m_musicSystem;

    bool m_bJournal = true;
    std::string m_sLastError;
    std::uint8_t m_bySceneFlag = 1;
    std::vector<VFmodJournalEntry> m_journal;  // a ring of kJournalSize
    std::FILE* m_pJournalFile = nullptr;
    size_t m_iJournalNext = 0;
    int m_iCategoryReads = 0;
    bool m_bCategoryInfoFailing = false;
    std::map<std::string, bool> m_failingParams;
};
