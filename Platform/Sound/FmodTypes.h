#pragma once
// The sound kit's own types that the client touches: result codes with their
// texts, event parameters, event categories and the interactive-music system
// (cues, prompts, music parameters).
#include <deque>
#include <string>

enum FMOD_RESULT {
    FMOD_OK = 0,
    FMOD_ERR_INVALID_PARAM = 37,
    FMOD_ERR_INVALID_HANDLE = 36,
    FMOD_ERR_EVENT_FAILED = 70,
    FMOD_ERR_EVENT_NOTFOUND = 74,
    FMOD_ERR_INTERNAL = 33,
};

// The text of a result code ("Unknown error." for a code without one).
const char* FMOD_ErrorString(FMOD_RESULT result);

class VFmodEvent;

namespace FMOD {

class EventParameter {
public:
    EventParameter(VFmodEvent* owner, std::string name) : m_pOwner(owner), m_name(std::move(name)) {}
    FMOD_RESULT setValue(float value);
    FMOD_RESULT getValue(float* value) const;
    const std::string& GetName() const { return m_name; }

private:
    VFmodEvent* m_pOwner;
    std::string m_name;
    float m_fValue = 0.0f;
};

class EventCategory {
public:
    explicit EventCategory(std::string name) : m_name(std::move(name)) {}
    // The category's index and name; the name stays valid with the category.
    FMOD_RESULT getInfo(int* index, char** name);

private:
    std::string m_name;
};

// An opaque handle that identifies one event instance.
class Event {};

struct MusicEntity {
    const char* name;
    int id;
};
// Iteration over cues or music parameters whose name equals a filter; value
// is null when nothing matches.
struct MusicIterator {
    const MusicEntity* value = nullptr;
    const char* filter = nullptr;
};

class MusicSystem;

class MusicPrompt {
public:
    MusicPrompt(MusicSystem* system, int cueId) : m_pSystem(system), m_iCueId(cueId) {}
    FMOD_RESULT begin();
    FMOD_RESULT end();
    FMOD_RESULT release();
    bool isActive() const { return m_bActive; }

private:
    MusicSystem* m_pSystem;
    int m_iCueId;
    bool m_bActive = false;
};

class MusicSystem {
public:
    FMOD_RESULT getCues(MusicIterator* it, const char* filter);
    FMOD_RESULT getParameters(MusicIterator* it, const char* filter);
    FMOD_RESULT prepareCue(int cueId, MusicPrompt** prompt);
    FMOD_RESULT setParameterValue(int parameterId, float value);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT reset();

    float GetVolume() const { return m_fVolume; }
    bool IsMuted() const { return m_bMuted; }
    // Internal: the cues and parameters of the loaded sound projects.
    void AddCue(const std::string& name);
    void AddParameter(const std::string& name);
    bool IsEmpty() const { return m_cues.empty() && m_parameters.empty(); }
    const char* CueName(int id) const;
    int GetLivePromptCount() const { return m_iLivePrompts; }

private:
    friend class MusicPrompt;
    struct Named {
        std::string name;
        MusicEntity entity;
    };
    FMOD_RESULT _Find(std::deque<Named>& list, MusicIterator* it, const char* filter);
    std::deque<Named> m_cues;  // a deque keeps the entities in place
    std::deque<Named> m_parameters;
    float m_fVolume = 1.0f;
    bool m_bMuted = false;
    int m_iLivePrompts = 0;
};

class EventSystem {
public:
    // The interactive-music system; null (and an error) while no sound project
    // holds music.
    FMOD_RESULT getMusicSystem(MusicSystem** system);
};

}  // namespace FMOD
