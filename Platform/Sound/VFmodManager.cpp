/*
 * Runs events, sound objects and music prompts through their life on the engine clock and writes
 * their calls to a journal. Shared state sits in the one VFmodManager behind GlobalManager():
 * parsed projects, references to events and sounds, the music system and the journal. CreateEventA
 * loads a project on first use and copies the event's definition into a new VFmodEvent; Start and
 * Stop report through OnEventCallback. InitFmodSystem hooks Update to the end of the scene update,
 * and Update finishes whatever has run its length, so without it nothing ends by itself. Callbacks
 * run in the middle of these methods and may change the collections, so the code iterates over
 * copies and holds extra references around them.
 */
#include "Sound/VFmodManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VisFile.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"

namespace {
constexpr int kEventMemoryBytes = 64 * 1024;  // what one event instance is counted as
}

// --- Result texts

const char* FMOD_ErrorString(FMOD_RESULT result) {
    // Every path returns a string literal, so callers neither free nor copy the text. A code
    // without a case here ends at the final return.
    switch (result) {
    case FMOD_OK:
        return "No errors.";
    case FMOD_ERR_INVALID_PARAM:
        return "An invalid parameter was passed to this function.";
    case FMOD_ERR_INVALID_HANDLE:
        return "An invalid object handle was used.";
    case FMOD_ERR_EVENT_FAILED:
        return "An event failed to be retrieved.";
    case FMOD_ERR_EVENT_NOTFOUND:
        return "The requested event or event category could not be found.";
    case FMOD_ERR_INTERNAL:
        return "An internal error occurred in the sound system.";
    }
    return "Unknown error.";
}

// --- Parameters, categories, music

FMOD_RESULT FMOD::EventParameter::setValue(float value) {
    // A parameter switched to fail is refused before anything changes: the old value stays
    // readable through getValue and no journal entry is written. A parameter without an owner just
    // stores its value.
    if (m_pOwner && m_pOwner->IsParameterFailing(m_name)) return FMOD_ERR_INVALID_PARAM;
    m_fValue = value;
    if (m_pOwner) m_pOwner->NoteParameterSet(m_name, value);
    return FMOD_OK;
}

FMOD_RESULT FMOD::EventParameter::getValue(float* value) const {
    if (!value) return FMOD_ERR_INVALID_PARAM;
    *value = m_fValue;
    return FMOD_OK;
}

FMOD_RESULT FMOD::EventCategory::getInfo(int* index, char** name) {
    if (VFmodManager::GlobalManager().IsCategoryInfoFailing()) return FMOD_ERR_INVALID_HANDLE;
    if (index) *index = 0;
    // The name points into the category's own string, not a copy. The category belongs to its
    // event, so the pointer must not be used after the event is gone.
    if (name) *name = m_name.data();
    return FMOD_OK;
}

// Finds the first entry whose name equals the filter, or simply the first entry when the filter is
// null. Finding nothing still returns FMOD_OK, so callers must test it->value for null rather than
// rely on the result code.
FMOD_RESULT FMOD::MusicSystem::_Find(std::deque<Named>& list, MusicIterator* it, const char* filter) {
    if (!it) return FMOD_ERR_INVALID_PARAM;
    it->value = nullptr;
    it->filter = filter;
    for (Named& n : list)
        if (!filter || n.name == filter) {
            // The iterator points straight into the deque. Appending to a deque leaves references
            // to its elements valid, so the pointer survives later AddCue and AddParameter calls.
            it->value = &n.entity;
            break;
        }
    return FMOD_OK;
}

FMOD_RESULT FMOD::MusicSystem::getCues(MusicIterator* it, const char* filter) { return _Find(m_cues, it, filter); }
FMOD_RESULT FMOD::MusicSystem::getParameters(MusicIterator* it, const char* filter) {
    return _Find(m_parameters, it, filter);
}

// The caller owns the new prompt and gives it back with release(), which deletes it and lowers
// m_iLivePrompts again. On an invalid cue id *prompt is left untouched.
FMOD_RESULT FMOD::MusicSystem::prepareCue(int cueId, MusicPrompt** prompt) {
    if (!prompt || !CueName(cueId)) return FMOD_ERR_INVALID_PARAM;
    *prompt = new MusicPrompt(this, cueId);
    ++m_iLivePrompts;
    VFmodManager& m = VFmodManager::GlobalManager();
    m.Record(VFmodJournalEntry::MusicPrepare, CueName(cueId), m_fVolume, {});
    return FMOD_OK;
}

FMOD_RESULT FMOD::MusicSystem::setParameterValue(int parameterId, float value) {
    if (parameterId < 0 || static_cast<size_t>(parameterId) >= m_parameters.size()) return FMOD_ERR_INVALID_PARAM;
    // The value is recorded, not stored. The parameter's name goes into both the name and the
    // param field of the entry, so it can be found by either.
    VFmodManager::GlobalManager().Record(VFmodJournalEntry::MusicParameter, m_parameters[static_cast<size_t>(parameterId)].name,
                                         0, {}, m_parameters[static_cast<size_t>(parameterId)].name, value);
    return FMOD_OK;
}

FMOD_RESULT FMOD::MusicSystem::setVolume(float volume) {
    m_fVolume = volume;
    VFmodManager::GlobalManager().Record(VFmodJournalEntry::MusicVolume, "", volume, {});
    return FMOD_OK;
}

FMOD_RESULT FMOD::MusicSystem::setMute(bool mute) {
    m_bMuted = mute;
    VFmodManager::GlobalManager().Record(VFmodJournalEntry::MusicMute, "", m_fVolume, {}, {}, 0, mute ? 1 : 0);
    return FMOD_OK;
}

FMOD_RESULT FMOD::MusicSystem::reset() {
    VFmodManager::GlobalManager().Record(VFmodJournalEntry::MusicReset, "", m_fVolume, {});
    return FMOD_OK;
}

// Adds a cue unless one of that name exists, so several projects may declare the same cue and
// share one id. The id is the size before the append, which equals the entry's index: the first
// cue gets 0, the second 1. CueName depends on this, so entries must not be reordered or removed
// singly.
void FMOD::MusicSystem::AddCue(const std::string& name) {
    for (const Named& n : m_cues)
        if (n.name == name) return;
    m_cues.push_back({name, {nullptr, static_cast<int>(m_cues.size())}});
    // Set only after the append, because the pointer must refer to the string inside the deque. A
    // pointer taken from the temporary would dangle once that is destroyed.
    m_cues.back().entity.name = m_cues.back().name.c_str();
}

void FMOD::MusicSystem::AddParameter(const std::string& name) {
    for (const Named& n : m_parameters)
        if (n.name == name) return;
    m_parameters.push_back({name, {nullptr, static_cast<int>(m_parameters.size())}});
    m_parameters.back().entity.name = m_parameters.back().name.c_str();
}

const char* FMOD::MusicSystem::CueName(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= m_cues.size()) return nullptr;
    return m_cues[static_cast<size_t>(id)].name.c_str();
}

FMOD_RESULT FMOD::MusicPrompt::begin() {
    m_bActive = true;
    VFmodManager::GlobalManager().Record(VFmodJournalEntry::MusicBegin, m_pSystem->CueName(m_iCueId), 0, {});
    return FMOD_OK;
}

FMOD_RESULT FMOD::MusicPrompt::end() {
    // Only an active prompt records an end, so calling end() and then release() gives one MusicEnd
    // entry, not two.
    if (m_bActive) VFmodManager::GlobalManager().Record(VFmodJournalEntry::MusicEnd, m_pSystem->CueName(m_iCueId), 0, {});
    m_bActive = false;
    return FMOD_OK;
}

// Ends the prompt first, while m_pSystem and the cue id can still be read, then deletes the
// object. The pointer is invalid after this call.
FMOD_RESULT FMOD::MusicPrompt::release() {
    end();
    --m_pSystem->m_iLivePrompts;
    delete this;
    return FMOD_OK;
}

FMOD_RESULT FMOD::EventSystem::getMusicSystem(MusicSystem** system) {
    if (!system) return FMOD_ERR_INVALID_PARAM;
    *system = VFmodManager::GlobalManager().GetMusicSystemIfAny();
    // While the music system is empty the caller gets a null pointer together with
    // FMOD_ERR_EVENT_NOTFOUND.
    return *system ? FMOD_OK : FMOD_ERR_EVENT_NOTFOUND;
}

// --- Events

VFmodEvent::VFmodEvent(std::string project, const SoundProjectEvent& def, int flags)
    : m_project(std::move(project)), m_def(def), m_iFlags(flags) {
    // Without a category name in the project m_pCategory stays null, and GetCategory returns that
    // null.
    if (!def.category.empty()) m_pCategory = std::make_unique<FMOD::EventCategory>(def.category);
    // Each parameter keeps a raw pointer back to this event, which is sound because the event owns
    // the parameter. Being allocated singly, parameters keep their address for the event's whole
    // life, so a result of GetParameter may be held that long.
    for (const std::string& p : def.parameters) m_parameters.push_back(std::make_unique<FMOD::EventParameter>(this, p));
}

VFmodEvent::~VFmodEvent() { VFmodManager::GlobalManager().Record(VFmodJournalEntry::Release, GetName(), m_fProgramVolume, GetPosition()); }

// Starting an event that already plays restarts it from the beginning without reporting a finish.
// Clearing m_bEnded makes an event that had run out ready again and keeps Update from dropping it.
bool VFmodEvent::Start(bool) {
    VFmodManager& m = VFmodManager::GlobalManager();
    m_bPlaying = true;
    m_bEnded = false;
    m_fStartTime = m.Now();
    m.Record(VFmodJournalEntry::Start, GetName(), m_fProgramVolume, GetPosition());
    CDebugLog::ShowLog(1, "Sound>> start %s (volume %.2f)", GetName(), static_cast<double>(m_fProgramVolume));
    // A callback may remove the event from the collection and so release the last other reference.
    // This one keeps the object alive until the method returns.
    VSmartPtr<VFmodEvent> keep(this);
    m.RaiseEventCallback(this, VFMOD_EVENTCALLBACK_STARTED);
    return true;
}

bool VFmodEvent::Stop(bool immediate) {
    VFmodManager& m = VFmodManager::GlobalManager();
    m.Record(VFmodJournalEntry::Stop, GetName(), m_fProgramVolume, GetPosition(), {}, 0, immediate ? 1 : 0);
    // The call is journalled even for a silent event, but only a playing one goes on to Finish and
    // the callback. Stop does not set m_bEnded, so a stopped event stays in the collection and can
    // be started again.
    if (!m_bPlaying) return true;
    CDebugLog::ShowLog(1, "Sound>> stop %s", GetName());
    _Finish(VFMOD_EVENTCALLBACK_FINISHED);
    return true;
}

void VFmodEvent::_Finish(int kind) {
    // Cleared before the callback runs, so a handler that calls Stop on the same event does not
    // finish it a second time.
    m_bPlaying = false;
    VFmodManager& m = VFmodManager::GlobalManager();
    m.Record(VFmodJournalEntry::Finish, GetName(), m_fProgramVolume, GetPosition(), {}, 0, kind);
    VSmartPtr<VFmodEvent> keep(this);
    m.RaiseEventCallback(this, kind);
}

FMOD::EventParameter* VFmodEvent::GetParameter(const char* name) {
    if (!name) return nullptr;
    for (auto& p : m_parameters)
        if (p->GetName() == name) return p.get();
    return nullptr;
}

void VFmodEvent::SetProgramVolume(float volume) {
    m_fProgramVolume = volume;
    VFmodManager::GlobalManager().Record(VFmodJournalEntry::Volume, GetName(), volume, GetPosition());
}

void VFmodEvent::SetMuted(bool muted) {
    m_bMuted = muted;
    VFmodManager::GlobalManager().Record(VFmodJournalEntry::Mute, GetName(), m_fProgramVolume, GetPosition(), {}, 0,
                                         muted ? 1 : 0);
}

FMOD::EventCategory* VFmodEvent::GetCategory() {
    // Counts each call, also when the event has no category and null is returned.
    VFmodManager::GlobalManager().CountCategoryRead();
    return m_pCategory.get();
}

bool VFmodEvent::GetInfo(VFmodEventInfo& info) const {
    const VFmodManager& m = VFmodManager::GlobalManager();
    // An event that is not playing reports position 0.
    float position = m_bPlaying ? m.Now() - m_fStartTime : 0.0f;
    // Loops wrap into their length: with length 2.5 and 6 seconds since the start, the position is
    // fmod(6, 2.5) = 1, reported as 1000 ms. The length test keeps fmod from dividing by zero.
    if (m_def.loop && m_def.length > 0.0f && position > m_def.length) position = std::fmod(position, m_def.length);
    if (position < 0.0f) position = 0.0f;
    // Points into the event's own definition, so the info must not outlive the event.
    info.name = m_def.name.c_str();
    info.positionMs = static_cast<int>(position * 1000.0f);
    info.lengthMs = static_cast<int>(m_def.length * 1000.0f);
    return true;
}

void VFmodEvent::NoteParameterSet(const std::string& name, float value) {
    VFmodManager::GlobalManager().Record(VFmodJournalEntry::Parameter, GetName(), m_fProgramVolume, GetPosition(), name,
                                         value);
}

bool VFmodEvent::IsParameterFailing(const std::string& name) const {
    return VFmodManager::GlobalManager().IsParameterFailing(name);
}

void VFmodEventCollection::Remove(VFmodEvent* event) {
    // Matches by address; an event that is not in the list, or null, changes nothing. Removing a
    // playing event raises no finish callback, and if somebody else still holds it, Update no
    // longer sees it and will not end it.
    auto it = std::find_if(m_events.begin(), m_events.end(), [&](const auto& e) { return e.GetPtr() == event; });
    if (it != m_events.end()) m_events.erase(it);
}

void VFmodEventCollection::Clear() {
    // Take the list first: releasing an event records into the manager.
    std::vector<VSmartPtr<VFmodEvent>> events;
    // After the swap m_events is already empty when the destructors run at the end of this method.
    // Events held elsewhere live on, and no finish callbacks are raised.
    events.swap(m_events);
}

// --- Sound objects

void VFmodSoundObject::Set3DFadeDistance(float nearDistance, float farDistance) {
    // Kept for the getters only; unlike the volume and mute setters this writes no journal entry.
    m_fFadeNear = nearDistance;
    m_fFadeFar = farDistance;
}

void VFmodSoundObject::SetConeAngles(float inner, float outer) {
    m_fConeInner = inner;
    m_fConeOuter = outer;
}

void VFmodSoundObject::SetVolume(float volume) {
    m_fVolume = volume;
    VFmodManager::GlobalManager().Record(VFmodJournalEntry::SoundVolume, m_file, volume, GetPosition());
}

void VFmodSoundObject::SetMuted(bool muted) {
    m_bMuted = muted;
    VFmodManager::GlobalManager().Record(VFmodJournalEntry::SoundMute, m_file, m_fVolume, GetPosition(), {}, 0,
                                         muted ? 1 : 0);
}

bool VFmodSoundObject::Play(float startTime, bool paused) {
    VFmodManager& m = VFmodManager::GlobalManager();
    m_bPlaying = !paused;
    // Moving the start into the past skips the beginning: with startTime 0.25 and a nominal length
    // of 1 second, the sound ends 0.75 seconds from now.
    m_fStartTime = m.Now() - startTime;
    m.Record(VFmodJournalEntry::PlaySound, m_file, m_fVolume, GetPosition(), {}, startTime, paused ? 1 : 0);
    CDebugLog::ShowLog(1, "Sound>> start %s (volume %.2f)", m_file.c_str(), static_cast<double>(m_fVolume));
    return true;
}

// --- Manager

VFmodManager& VFmodManager::GlobalManager() {
    static VFmodManager manager;
    return manager;
}

VFmodManager::VFmodManager() { m_journal.reserve(64); }

VFmodManager::~VFmodManager() {
    // Events and sounds go first, while the journal they record into exists.
    m_bJournal = false;
    // Members are destroyed in reverse order of declaration, so m_journal would go before m_events
    // if this were left to the compiler. Event destructors call back into Record, which returns at
    // once because m_bJournal is off.
    m_events.Clear();
    m_sounds.clear();
    m_spListener = nullptr;
    (void)SetJournalFile(nullptr);
}

float VFmodManager::Now() const {
    return EngineClock::Now();
}

void VFmodManager::InitFmodSystem() {
    if (m_bInitialized) return;
    // The callback data holds a reference to m_config, so handlers edit the live configuration.
    // IsInitialized() is still false for them and true for the handlers of OnAfterInitializeFmod.
    VFmodConfigCallbackData config(&OnBeforeInitializeFmod, m_config);
    OnBeforeInitializeFmod.TriggerCallbacks(&config);
    m_bInitialized = true;
    OnAfterInitializeFmod.TriggerCallbacks();
    Vision::Callbacks().OnUpdateSceneFinished.RegisterCallback(this);
}

void VFmodManager::DeInitFmodSystem() {
    if (!m_bInitialized) return;
    // Raised first, so handlers still find the events, sounds and listener in place. Parsed
    // projects and the music system are kept and serve again after a later InitFmodSystem.
    OnBeforeDeInitializeFmod.TriggerCallbacks();
    Vision::Callbacks().OnUpdateSceneFinished.DeregisterCallback(this);
    m_events.Clear();
    m_sounds.clear();
    m_spListener = nullptr;
    m_bInitialized = false;
}

// Returns the parsed project, reading its file on the first request only. A missing or refused
// file is remembered as null, so later requests for that name fail without touching the disk until
// ResetForTests empties the map. With 256 names stored, a new name is refused unread, while known
// names still work.
const SoundProject* VFmodManager::_Project(const std::string& name) {
    auto it = m_projects.find(name);
    if (it != m_projects.end()) return it->second.get();
    // Bounded: a client uses a few dozen projects; unknown names are not kept
    // beyond that.
    if (m_projects.size() >= 256) return nullptr;
    std::unique_ptr<SoundProject> project;
    std::string content;
    const std::string file = name + SoundProjectReader::kExtension;
    if (VisFile_cl::LoadFile(file.c_str(), content)) {
        auto parsed = std::make_unique<SoundProject>();
        std::string error;
        if (SoundProjectReader::Parse(content.data(), content.size(), *parsed, error)) {
            project = std::move(parsed);
            // Cues and music parameters of all projects go into one shared music system, where the
            // Add methods skip names already present.
            for (const std::string& cue : project->cues) m_musicSystem.AddCue(cue);
            for (const std::string& p : project->musicParameters) m_musicSystem.AddParameter(p);
        } else {
            CDebugLog::ShowLog(2, "Sound>> sound project %s refused: %s", file.c_str(), error.c_str());
        }
    }
    // Taken before the move. Moving a unique_ptr does not move the object it owns, so the pointer
    // stays valid as long as the map entry does.
    const SoundProject* result = project.get();
    m_projects[name] = std::move(project);
    return result;
}

VFmodEvent* VFmodManager::CreateEventA(const char* project, const char* event, int flags) {
    const std::string projectName = project ? project : "";
    const std::string eventName = event ? event : "";
    // An empty project name fails here without a lookup, so it takes no slot in the project map.
    const SoundProject* p = projectName.empty() ? nullptr : _Project(projectName);
    const SoundProjectEvent* def = p ? p->FindEvent(eventName) : nullptr;
    if (!def) {
        Record(VFmodJournalEntry::CreateEventFailed, eventName, 0, {}, projectName, 0, flags);
        return nullptr;
    }
    VFmodEvent* e = new VFmodEvent(projectName, *def, flags);
    // The collection takes the reference that keeps the event alive. The caller receives a plain
    // pointer and needs its own VSmartPtr to hold the event beyond its removal.
    m_events.m_events.emplace_back(e);
    Record(VFmodJournalEntry::CreateEvent, eventName, e->GetProgramVolume(), {}, projectName, 0, flags);
    return e;
}

VFmodSoundObject* VFmodManager::CreateSoundInstance(const char* file, int usageFlags, int createFlags, int priority) {
    // A refused sound returns null and, unlike a refused event, leaves no journal entry.
    if (!file || !*file || !VisFile_cl::Exists(file)) return nullptr;
    // Bounded: finished sounds leave on the next update; past this many
    // sounding at once the kit refuses more.
    if (m_sounds.size() >= 1024) return nullptr;
    VFmodSoundObject* s = new VFmodSoundObject(file, usageFlags, createFlags, priority);
    m_sounds.emplace_back(s);
    Record(VFmodJournalEntry::CreateSound, file, s->GetVolume(), {}, {}, 0, usageFlags);
    return s;
}

void VFmodManager::GetMemoryStats(int* current, int* maximum) const {
    // An estimate from the number of events, not a measurement: three events count as 3 * 65536 =
    // 196608 bytes. Either pointer may be null.
    if (current) *current = m_events.Count() * kEventMemoryBytes;
    if (maximum) *maximum = m_config.bFixedMemoryPool ? m_config.iMemoryPoolSize : 64 * 1024 * 1024;
}

void VFmodManager::SetMuteAll(bool mute) {
    // Kept apart from the mute of each event and sound, so lifting the global mute leaves those as
    // they were.
    m_bMuteAll = mute;
    Record(VFmodJournalEntry::SetMuteAll, "", m_fVolumeAll, {}, {}, 0, mute ? 1 : 0);
}

void VFmodManager::SetVolumeAll(float volume) {
    m_fVolumeAll = volume;
    Record(VFmodJournalEntry::SetVolumeAll, "", volume, {});
}

void VFmodManager::RestoreFmodSystem() {
    ++m_iRestores;
    Record(VFmodJournalEntry::Restore, "", m_fVolumeAll, {});
}

void VFmodManager::SetListenerObject(VisObject3D_cl* listener) {
    m_spListener = listener;
    Record(VFmodJournalEntry::SetListener, listener ? listener->GetObjectKey() : "", 0,
           listener ? listener->GetPosition() : hkvVec3{});
}

void VFmodManager::SetCountryValue(float value) {
    m_fCountry = value;
    Record(VFmodJournalEntry::SetCountry, "", 0, {}, "Country", value);
}

FMOD::MusicSystem* VFmodManager::GetMusicSystemIfAny() { return m_musicSystem.IsEmpty() ? nullptr : &m_musicSystem; }

void VFmodManager::RaiseEventCallback(VFmodEvent* event, int kind) {
    // The data object lives on the stack for the duration of the trigger; handlers must copy what
    // they need from it.
    VFmodEventCallbackData data(&OnEventCallback, event, kind);
    OnEventCallback.TriggerCallbacks(&data);
}

void VFmodManager::Update() {
    const float now = Now();
    // Events that reached their end finish, then leave the collection once
    // nobody else holds them.
    std::vector<VSmartPtr<VFmodEvent>> ended;
    // Events that are due are collected first, because the callbacks raised by _Finish may add or
    // remove events, which would invalidate this iteration. Loops are never collected; an event of
    // length 0 is due at the first update after its start.
    for (const auto& e : m_events.m_events) {
        VFmodEvent* ev = e.GetPtr();
        if (ev->m_bPlaying && !ev->m_def.loop && now - ev->m_fStartTime >= ev->m_def.length) ended.push_back(e);
    }
    for (auto& e : ended) {
        // The callback of an earlier event in this list may have stopped this one, which has then
        // already reported its finish.
        if (!e->m_bPlaying) continue;
        CDebugLog::ShowLog(1, "Sound>> end %s", e->GetName());
        // Set before _Finish, so that a callback which restarts the event clears it again through
        // Start. Set afterwards, it would mark the restarted event as ended.
        e->m_bEnded = true;
        e->_Finish(VFMOD_EVENTCALLBACK_FINISHED);
    }
    // Must come before the sweep: the references in this list would push the counts above 1 and
    // keep finished events in the collection.
    ended.clear();
    std::erase_if(m_events.m_events, [](const VSmartPtr<VFmodEvent>& e) {
        return e->m_bEnded && !e->m_bPlaying && e->GetRefCount() == 1;
    });

    // Iterates over a copy, since a sound callback may create sounds and so reallocate m_sounds.
    // The copy is cleared before the sweep so that a count of 1 means only m_sounds holds the
    // sound.
    std::vector<VSmartPtr<VFmodSoundObject>> sounds = m_sounds;
    for (auto& s : sounds) {
        if (!s->m_bPlaying || now - s->m_fStartTime < VFmodSoundObject::kNominalLength) continue;
        s->m_bPlaying = false;
        Record(VFmodJournalEntry::SoundEnded, s->m_file, s->m_fVolume, s->GetPosition());
        VFmodSoundDataObject data(&OnSoundCallback, s.GetPtr(), VFMOD_SOUNDCALLBACK_ENDED);
        OnSoundCallback.TriggerCallbacks(&data);
    }
    sounds.clear();
    // Drops any sound that is not playing and has no other holder. That includes one created but
    // not yet played, or played as paused, so a caller who wants to keep such a sound past the
    // next update must hold a reference.
    std::erase_if(m_sounds, [](const VSmartPtr<VFmodSoundObject>& s) { return !s->m_bPlaying && s->GetRefCount() == 1; });
}

void VFmodManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // Compares the sender's address, so only the scene-finished callback drives Update even if
    // this handler is registered elsewhere.
    if (data && data->m_pSender == &Vision::Callbacks().OnUpdateSceneFinished) Update();
}

void VFmodManager::Record(VFmodJournalEntry::Op op, const std::string& name, float volume, const hkvVec3& position,
                          const std::string& param, float value, int flags) {
    // Switching the journal off silences the journal file too.
    if (!m_bJournal) return;
    const float now = Now();
    VFmodJournalEntry entry{op, now, name, volume, position, param, value, flags};
    if (m_journal.size() < kJournalSize) {
        m_journal.push_back(std::move(entry));
    } else {
        // The ring is full, so the oldest entry is overwritten.
        m_journal[m_iJournalNext] = std::move(entry);
    }
    // Advances while the ring fills as well, so it wraps to 0 exactly when the last slot is taken
    // and then always marks the oldest entry.
    m_iJournalNext = (m_iJournalNext + 1) % kJournalSize;
    if (m_pJournalFile) {
        std::fprintf(m_pJournalFile, "%.3f %s %s %s %g %d\n", static_cast<double>(now), GetOpName(op),
                     name.empty() ? "-" : name.c_str(), param.empty() ? "-" : param.c_str(), static_cast<double>(value),
                     flags);
        // Flushed line by line, so the file is complete up to the last call even if the process
        // crashes.
        std::fflush(m_pJournalFile);
    }
}

bool VFmodManager::SetJournalFile(const char* path) {
    // The old file is closed before the new one is opened, so the same path can be given again; it
    // then starts empty. If opening fails, no file is active.
    if (m_pJournalFile) std::fclose(m_pJournalFile);
    m_pJournalFile = nullptr;
    if (!path || !*path) return true;
    m_pJournalFile = std::fopen(path, "w");
    return m_pJournalFile != nullptr;
}

const char* VFmodManager::GetOpName(VFmodJournalEntry::Op op) {
    static constexpr const char* kNames[] = {
        "SetVolumeAll", "SetMuteAll", "Restore",      "SetCountry",  "SetListener",  "CreateEvent", "CreateEventFailed",
        "Start",        "Stop",       "Finish",       "Volume",      "Mute",         "Parameter",   "Release",
        "CreateSound",  "PlaySound",  "SoundVolume",  "SoundMute",   "SoundEnded",   "MusicPrepare", "MusicBegin",
        "MusicEnd",     "MusicVolume", "MusicMute",   "MusicParameter", "MusicReset",
    };
    // Checks the number of names only. Their order must follow the Op enumeration by hand, or the
    // journal file shows wrong names.
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == VFmodJournalEntry::MusicReset + 1);
    const auto index = static_cast<std::size_t>(op);
    return index < sizeof(kNames) / sizeof(kNames[0]) ? kNames[index] : "?";
}

std::vector<VFmodJournalEntry> VFmodManager::GetJournal() const {
    if (m_journal.size() < kJournalSize) return m_journal;
    // Puts a full ring back into time order. After 4098 calls m_iJournalNext is 2: slots 0 and 1
    // hold the two newest entries and slot 2 the oldest, so the copy runs from slot 2 to the end
    // and then adds slots 0 and 1.
    std::vector<VFmodJournalEntry> out(m_journal.begin() + static_cast<std::ptrdiff_t>(m_iJournalNext), m_journal.end());
    out.insert(out.end(), m_journal.begin(), m_journal.begin() + static_cast<std::ptrdiff_t>(m_iJournalNext));
    return out;
}

std::vector<VFmodJournalEntry> VFmodManager::GetJournal(VFmodJournalEntry::Op op) const {
    std::vector<VFmodJournalEntry> out;
    for (auto& e : GetJournal())
        if (e.op == op) out.push_back(e);
    return out;
}

void VFmodManager::ClearJournal() {
    m_journal.clear();
    // Must be reset with the vector, because Record and GetJournal rely on the index matching the
    // fill level.
    m_iJournalNext = 0;
}

void VFmodManager::SetParameterFailing(const std::string& name, bool failing) {
    // IsParameterFailing tests only whether the name is present, so switching off has to erase the
    // entry; storing false would still count as failing.
    if (failing)
        m_failingParams[name] = true;
    else
        m_failingParams.erase(name);
}

void VFmodManager::ResetForTests() {
    m_config = VFmodConfig();
    m_events.Clear();
    m_sounds.clear();
    // Events still held elsewhere are unaffected, since each carries its own copy of its
    // definition.
    m_projects.clear();
    m_musicSystem = FMOD::MusicSystem();
    m_spListener = nullptr;
    m_fCountry = 1.0f;
    m_bMuteAll = false;
    m_fVolumeAll = 1.0f;
    m_iRestores = 0;
    m_iCategoryReads = 0;
    m_bCategoryInfoFailing = false;
    m_failingParams.clear();
    m_bJournal = true;
    // Comes last to discard the Release entries that clearing the events may have recorded above.
    // The initialised state and an open journal file are left as they are.
    ClearJournal();
}
