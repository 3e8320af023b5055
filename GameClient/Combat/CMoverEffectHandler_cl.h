#pragma once
// The sound events a mover's action timeline starts, each kept with the rule
// that ends it: every frame the events follow the mover and are faded out or
// stopped when the mover's animation, skill or visibility no longer matches.
// Finished or stolen events are forgotten through the sound manager's event
// callback; a world unload forgets everything.
//
// One handler per mover: made in the mover's engine start, registered on the
// callbacks, updated from its think step, destroyed with it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/VCallback.h"

class CMoverEx;
class VFmodEvent;

// A request to PlayMoverSound and the record kept for it.
struct MoverSoundRecord {
    std::string soundProject;
    std::string eventName;
    std::string boneName;     // empty: at the mover's position
    std::string animNames[4];  // compared by the stop kinds
    int skillIndex = 0;        // stop kind 5
    int stopKind = 0;          // 0..5, see CMoverEffectHandler_cl::StopKind
    bool boundToAnimation = false;
    std::string startAnimation;  // the animation playing when a bound sound started
    float fadeOutTime = 0.0f;    // > 0: stopping fades out over this time
    float checkWindow = 0.0f;    // > 0: the stop rule is checked this long, then kind 4
    float fadeTimer = 0.0f;
    float fadeStartVolume = 0.0f;
    bool keepWhenHidden = false;
    VFmodEvent* event = nullptr;  // not owned; null once finished or stolen
};

class CMoverEffectHandler_cl : public IVisCallbackHandler_cl {
public:
    // The stop rules, checked every frame while the kind is not kNever.
    enum StopKind : int {
        kStopOffAnimations = 0,   // current animation is none of the four names
        kStopOnAnimations = 1,    // current animation is one of the first three
        kStopHiddenOnly = 2,      // only the visibility rule
        kStopAnimAndStatus = 3,   // differs from the fourth name and status 1 set
        kNever = 4,               // plays to its end
        kStopOnSkillChange = 5,   // the current skill row differs
        kStopKindCount = 6,
    };
    static constexpr const char* kNotPlayingLog =
        "<< CMoverEffectHandler_cl >> : fmod event '%s' is not playing or ready status";

    explicit CMoverEffectHandler_cl(CMoverEx* owner);
    ~CMoverEffectHandler_cl() override;
    CMoverEffectHandler_cl(const CMoverEffectHandler_cl&) = delete;
    CMoverEffectHandler_cl& operator=(const CMoverEffectHandler_cl&) = delete;

    void RegisterCallbacks();
    void UnregisterCallbacks();

    void PlayMoverSound(const MoverSoundRecord& request);
    void Update(float dt);
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    int GetRecordCount() const { return static_cast<int>(m_Records.size()); }
    const MoverSoundRecord* GetRecord(int index) const {
        return index >= 0 && index < GetRecordCount() ? m_Records[static_cast<std::size_t>(index)].get() : nullptr;
    }

private:
    bool StopRuleHolds(const MoverSoundRecord& record, std::string_view animation) const;
    std::string_view CurrentAnimation() const;

    CMoverEx* m_pOwner;
    std::vector<std::unique_ptr<MoverSoundRecord>> m_Records;
};
