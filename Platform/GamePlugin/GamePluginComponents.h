#pragma once
// Components of the game plug-in that the client attaches to its movers:
// the character particle component (the mover's effect description) and the
// animation trigger detector (the mover's action data).
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/hkvMath.h"
#include "Engine/VisObjectComponent.h"

class ActionTrigger;
class ParticleGroupBase_cl;
class VisParticleGroupCollection_cl;
class AttackJudgmentTrigger;
class CMover;
class VisBaseEntity_cl;
class VActionResourceLump;
struct VAnimationInfo;

class VCharacterParticleComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(VCharacterParticleComponent)

public:
    // The effect description file, for example "FXs\PC_Warrior.XML".
    explicit VCharacterParticleComponent(const char* effectPath);
    ~VCharacterParticleComponent() override;
    const char* GetEffectPath() const { return m_strEffectPath.c_str(); }
    // A second description whose effects replace the first's where both name one.
    const char* GetSecondDescriptionName() const { return m_strSecondDescription.c_str(); }
    void SetSecondDescriptionName(const char* name) { m_strSecondDescription = name ? name : ""; }
    // 0 shows the effects at every graphic level; higher levels hide them
    // below that level.
    int GetVisibleLevel() const { return m_iVisibleLevel; }
    void SetVisibleLevel(int level) { m_iVisibleLevel = level; }
    // A cut scene hides the character's effects while it plays.
    void SetParticleVisibleByCutScene(bool visible) { m_bVisibleByCutScene = visible; }
    bool IsParticleVisibleByCutScene() const { return m_bVisibleByCutScene; }
    // Starts the effects (again); counted.
    void Start() { ++m_iStartCount; }
    int GetStartCount() const { return m_iStartCount; }
    // Post-process effects drawn over the character's effects, as bits by
    // effect number (2: the highlight outline).
    void SetPostProcessEffect(int effect) { m_uPostProcess |= 1u << (effect & 31); }
    void RemovePostProcessEffect(int effect) { m_uPostProcess &= ~(1u << (effect & 31)); }
    bool HasPostProcessEffect(int effect) const { return (m_uPostProcess & (1u << (effect & 31))) != 0; }
    // Particles made for the character outside its description (link
    // effects), by particle handle with the two values given with them.
    // Unregistering or clearing removes the particle's entity.
    struct ExtraParticle {
        int handle = -1;
        VisBaseEntity_cl* entity = nullptr;  // referenced until it is unregistered
        float first = 0.0f, second = 0.0f;
    };
    void RegisterExtraParticle(VisBaseEntity_cl* particle, int handle, float first, float second);
    bool UnRegisterExtraParticle(int handle);
    // The registered particle of that handle, null when none.
    VisBaseEntity_cl* FindParticleObject(int handle) const;
    void ClearAllParticles();
    const std::vector<ExtraParticle>& GetExtraParticles() const { return m_ExtraParticles; }
    // The particle groups a 3-D preview draws with the character (not held;
    // their effect registers and removes them).
    void AddPreviewParticleGroup(ParticleGroupBase_cl* group);
    void RemovePreviewParticleGroup(ParticleGroupBase_cl* group);
    // Appends those groups to the collection.
    void GetPreviewParticleList(VisParticleGroupCollection_cl& out) const;
    // The character died: its effects stop (counted); the always-shown
    // container of a layer is emptied (counted).
    void NotifyEntityDied() { ++m_iDiedCount; }
    // The character's effect events are read again for the sequence (an
    // instant skill plays its timeline over another motion). Counted, with
    // the last sequence named.
    void ReloadEventList(const char* sequenceName) {
        m_strEventListSequence = sequenceName ? sequenceName : "";
        ++m_iEventListReloads;
    }
    const std::string& GetEventListSequence() const { return m_strEventListSequence; }
    int GetEventListReloads() const { return m_iEventListReloads; }
    int GetDiedCount() const { return m_iDiedCount; }
    void ClearAlwaysContainerData(int layer) { (void)layer, ++m_iAlwaysClearCount; }
    int GetAlwaysClearCount() const { return m_iAlwaysClearCount; }

private:
    std::vector<ExtraParticle> m_ExtraParticles;
    std::vector<ParticleGroupBase_cl*> m_PreviewGroups;
    int m_iDiedCount = 0;
    int m_iAlwaysClearCount = 0;
    std::string m_strEventListSequence;
    int m_iEventListReloads = 0;
    std::string m_strEffectPath;
    unsigned m_uPostProcess = 0;
    int m_iStartCount = 0;
    std::string m_strSecondDescription;
    int m_iVisibleLevel = 0;
    bool m_bVisibleByCutScene = true;
};

// Projects a particle effect's decal groups onto the ground under them.
class DecalParticleComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(DecalParticleComponent)
};

class AnimationTriggerDetectorComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(AnimationTriggerDetectorComponent)

public:
    // The action data file without its extension, for example
    // "Character\ActionData\PC_Warrior". Setting the variable "OnReload" to
    // "True" reloads the action data.
    explicit AnimationTriggerDetectorComponent(const char* actionDataPath);
    // Lets go of the handles of the triggers it armed.
    ~AnimationTriggerDetectorComponent() override;
    const char* GetActionDataPath() const { return m_strActionDataPath.c_str(); }

    // Arms the timeline of the action named like the sequence on the mover,
    // when the sequence starts and again when a looping one wraps: every
    // trigger of the action that applies to the mover, but the attack
    // judgments (the hit frames, fired as the sequence passes them), is
    // queued on the mover's action ring as its event kind, with its start
    // time less the time already played as the delay and the trigger
    // attached by handle; a weapon trail also queues its end at its end
    // time. Triggers already behind the played time wait for the next
    // arming. Returns how many actions were queued.
    int ArmSequence(CMover& mover, const char* sequenceName, float playedTime = 0.0f);
    // The event kind the action ring runs a trigger kind as (0: none).
    static std::uint8_t EventKindOf(int triggerKind);
    // The trigger-table handle of one trigger of the action data, as
    // ArmSequence attaches it to a queued action (0 without the data).
    std::uint32_t HandleOfTrigger(ActionTrigger* trigger);
    // The sequence's detection starts over with the weapon flag (an instant
    // skill's timeline, queued by the skill code itself): counted, with the
    // last sequence and flag.
    void RearmSequence(const char* sequenceName, bool weaponDrawn) {
        m_strRearmedSequence = sequenceName ? sequenceName : "";
        m_bRearmedWeapon = weaponDrawn;
        ++m_iRearmCount;
    }
    const std::string& GetRearmedSequence() const { return m_strRearmedSequence; }
    bool GetRearmedWeaponFlag() const { return m_bRearmedWeapon; }
    int GetRearmCount() const { return m_iRearmCount; }
    int GetReloadCount() const { return m_iReloadCount; }

    // Before every scene change: the plug-in drops the action data it shares
    // between detectors.
    static void OnBeforeSceneChange();
    static int GetBeforeSceneChangeCount();

    // The shared lump of the action data path + ".adf", asked of the action
    // resource manager (found by name) at the first call; null without one.
    VActionResourceLump* GetActionList();
    // The attack judgment of an attack id in the lump, or null.
    AttackJudgmentTrigger* GetAttackEvent(int attackId);
    // The index-th trigger of the kind in the action's timeline (which ends at
    // its first empty entry), or null; the index is bounded by the action's
    // count of that kind.
    static ActionTrigger* RetrieveEvent(int kind, int index, const VAnimationInfo* action);
    // The same, counting only the triggers this mover does not filter out.
    ActionTrigger* GetFilteredEvent(int kind, int index, const VAnimationInfo* action) const;
    // The mover's filter data: a trigger mask of 0 applies to every mover; a
    // mask that is not 0 applies only when it shares a bit with the mover's
    // word of the same number. True when a trigger with these masks is ignored.
    bool IsFiltering(std::uint32_t mask1, std::uint32_t mask2, std::uint32_t mask3) const;
    void SetFilterData(std::uint32_t word1, std::uint32_t word2, std::uint32_t word3) {
        m_dwFilter[0] = word1;
        m_dwFilter[1] = word2;
        m_dwFilter[2] = word3;
    }

    // Debug scope shapes of attack judgments, kept while the scope
    // visualizer is on (nothing is drawn here: the last SCOPE_RECORDS
    // shapes are recorded, oldest first, for a viewer or a test to read).
    enum ScopeKind : int { SCOPE_ATTACK = 0, SCOPE_EXTRA = 1, SCOPE_TRAP = 2 };
    struct ScopeRecord {
        int kind = SCOPE_ATTACK;
        hkvVec3 origin;
        float yaw = 0.0f;
        int triggerId = 0;       // the judgment's id (0 without one)
        std::uint32_t moverId = 0;
        int index = 0;           // a trap's place in its judgment's series
        float range = 0.0f;      // the scope's range (0: the judgment's own)
    };
    static constexpr std::size_t SCOPE_RECORDS = 64;
    // The scope visualizer's own switch (VScopeVisualizer), so the
    // developer toggle and these records agree.
    static void SetScopeVisualizerEnabled(bool on);
    static bool IsScopeVisualizerEnabled();
    // The judgment's scope at the mover's position and yaw.
    void BuildScopeObject(const AttackJudgmentTrigger* trigger, const CMover* mover);
    // The same with the range the mover's modifiers gave it.
    void BuildScopeObject(const AttackJudgmentTrigger* trigger, const CMover* mover, float range);
    // A scope at a given origin and yaw (judgments the skill code runs).
    void BuildExtraScopeObject(const hkvVec3& origin, float yaw, const AttackJudgmentTrigger* trigger,
                               const CMover* mover);
    // A trap's scope at its place; index is the trap's place in its series.
    void BuildExtraScopeObjectForTrap(const hkvVec3& origin, float yaw, const AttackJudgmentTrigger* trigger,
                                      const CMover* mover, int index = 0);
    const std::deque<ScopeRecord>& GetScopeRecords() const { return m_ScopeRecords; }

    // A named event for the model's animation triggers (for example
    // "Destruction"), with whether the entity is visible. Recorded in order.
    void SendNamedEvent(const char* name, bool entityVisible) {
        m_NamedEvents.emplace_back(name ? name : "", entityVisible);
    }
    const std::vector<std::pair<std::string, bool>>& GetNamedEvents() const { return m_NamedEvents; }

protected:
    void OnVariableValueChanged(const std::string& name, const std::string& value) override;

private:
    std::vector<std::pair<std::string, bool>> m_NamedEvents;
    void _RecordScope(int kind, const hkvVec3& origin, float yaw, const AttackJudgmentTrigger* trigger,
                      const CMover* mover, int index = 0, float range = 0.0f);

    std::string m_strActionDataPath;
    int m_iReloadCount = 0;
    std::string m_strRearmedSequence;
    bool m_bRearmedWeapon = false;
    int m_iRearmCount = 0;
    std::deque<ScopeRecord> m_ScopeRecords;
    VSmartPtr<VActionResourceLump> m_spActionList;
    std::uint32_t m_dwFilter[3] = {};
    // One trigger-table handle per armed trigger of the lump's current
    // load (a reload of the lump drops them).
    std::uint32_t _HandleOf(VActionResourceLump& lump, ActionTrigger* trigger);
    struct ArmedHandle {
        const ActionTrigger* trigger;
        std::uint32_t handle;
    };
    std::vector<ArmedHandle> m_ArmedHandles;
    std::uint32_t m_uArmedGeneration = 0;
    void _ReleaseArmedHandles();
};
