/*
 * Keeps the extra and preview particles of a character and turns a mover's action data into timed
 * entries on its action ring. The detector loads its lump on first use; ArmSequence looks the
 * action up there, sifts its triggers by the kind table and the filter words, gets a trigger-table
 * handle for each from _HandleOf and queues the event. Handles are cached per detector and given
 * back when the lump's generation changes or the detector is destroyed. Filter words must be set
 * before arming, because triggers are tested at that moment. The scope builders all end in
 * _RecordScope, which keeps a bounded history.
 */
#include "GamePlugin/GamePluginComponents.h"

#include <algorithm>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisGame.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/VActionResourceLump.h"
#include "GamePlugin/VScopeVisualizer.h"

V_IMPLEMENT_DYNAMIC(VCharacterParticleComponent, IVObjectComponent, &GetEngineModule())
V_IMPLEMENT_DYNAMIC(AnimationTriggerDetectorComponent, IVObjectComponent, &GetEngineModule())
V_IMPLEMENT_DYNAMIC(DecalParticleComponent, IVObjectComponent, &GetEngineModule())

namespace {
// One count for all detectors, since the static scene-change call has no instance to keep it in.
int g_iBeforeSceneChangeCount = 0;
}

// A null path becomes an empty string, because constructing a std::string from a null pointer is
// undefined.
VCharacterParticleComponent::VCharacterParticleComponent(const char* effectPath)
    : m_strEffectPath(effectPath ? effectPath : "") {}

// Registered particles end with the component; otherwise their entities would stay in the game and
// the references taken on them would leak.
VCharacterParticleComponent::~VCharacterParticleComponent() { ClearAllParticles(); }

void VCharacterParticleComponent::AddPreviewParticleGroup(ParticleGroupBase_cl* group) {
    // Null and already listed groups are ignored, so a group registered twice is still handed to
    // the preview once.
    if (group && std::find(m_PreviewGroups.begin(), m_PreviewGroups.end(), group) == m_PreviewGroups.end())
        m_PreviewGroups.push_back(group);
}

void VCharacterParticleComponent::RemovePreviewParticleGroup(ParticleGroupBase_cl* group) {
    std::erase(m_PreviewGroups, group);
}

void VCharacterParticleComponent::GetPreviewParticleList(VisParticleGroupCollection_cl& out) const {
    for (ParticleGroupBase_cl* group : m_PreviewGroups) out.AppendEntry(group);
}

void VCharacterParticleComponent::RegisterExtraParticle(VisBaseEntity_cl* particle, int handle, float first,
                                                        float second) {
    if (!particle) return;
    // The reference keeps the stored pointer valid until UnRegisterExtraParticle or
    // ClearAllParticles gives it back. Handles are not compared here: if two entries share one,
    // lookup and removal take the older.
    particle->AddRef();
    m_ExtraParticles.push_back({handle, particle, first, second});
}

bool VCharacterParticleComponent::UnRegisterExtraParticle(int handle) {
    for (auto it = m_ExtraParticles.begin(); it != m_ExtraParticles.end(); ++it) {
        if (it->handle != handle) continue;
        // The pointer is copied out first because erase invalidates the iterator. The entry leaves
        // the list before the entity is removed, and the reference is released last so that
        // RemoveEntity still gets a live object.
        VisBaseEntity_cl* entity = it->entity;
        m_ExtraParticles.erase(it);
        VisGame_cl::RemoveEntity(entity);
        entity->Release();
        return true;
    }
    return false;
}

VisBaseEntity_cl* VCharacterParticleComponent::FindParticleObject(int handle) const {
    for (const ExtraParticle& particle : m_ExtraParticles)
        if (particle.handle == handle) return particle.entity;
    return nullptr;
}

void VCharacterParticleComponent::ClearAllParticles() {
    std::vector<ExtraParticle> particles;
    // Swapping into a local list empties the member before any entity is removed, so a call back
    // into this component during removal finds no stale entries and cannot disturb the loop.
    particles.swap(m_ExtraParticles);
    for (ExtraParticle& p : particles) {
        VisGame_cl::RemoveEntity(p.entity);
        p.entity->Release();
    }
}

AnimationTriggerDetectorComponent::AnimationTriggerDetectorComponent(const char* actionDataPath)
    : m_strActionDataPath(actionDataPath ? actionDataPath : "") {
    DeclareVariable("OnReload", "False");
}

AnimationTriggerDetectorComponent::~AnimationTriggerDetectorComponent() { _ReleaseArmedHandles(); }

namespace {

// The event kind of each trigger kind (0: not queued). The hit frames
// (attack judgments) are queued as the sequence passes them instead.
constexpr std::uint8_t kEventKindOfTrigger[ActionTrigger::KIND_COUNT] = {
    2,   // camera shaking
    7,   // sound play
    0,   // extra input: read by the input code
    0,   // attack judgment: a hit frame
    35,  // charging input
    18,  // user data
    12,  // trajectory: on (its end queues 13, off)
    15,  // screen blur
    16,  // moving input
    17,  // alpha blending
    19,  // jump attack
    20,  // create effect
    22,  // shader change
    23,  // death
    24,  // invisible
    25,  // warp to point
    26,  // summon monster
    27,  // script function call
    28,  // akashic
    29,  // mesh attachment
    30,  // camera zoom
    31,  // subordination combo
    32,  // attach to attacker
    33,  // animation speed
    34,  // counter attack
    36,  // defence type
    37,  // attack junction
    38,  // input flag
    39,  // death shader
    40,  // character camera lock
    41,  // detach
    42,  // shader effect
    43,  // camera animation
    44,  // collision change
    45,  // camera field of view
    46,  // auto rotation
    47,  // random summon
    48,  // link skill
    49,  // check attack skill
    50,  // delete summoned monster
    0,   // apply passive skill: read by the skill code
    0,   // own buff control: read by the skill code
};
// Position of the trajectory entry in the table above, counted from 0. The table gives its start
// event, 12; the end event has no trigger kind of its own and is queued separately by ArmSequence.
constexpr int kTrajectoryKind = 6;
constexpr std::uint8_t kTrajectoryOff = 13;

}  // namespace

std::uint8_t AnimationTriggerDetectorComponent::EventKindOf(int triggerKind) {
    // The range test guards the array access, and an unknown kind reads as not queued: 6 gives 12,
    // while 3 and -1 both give 0.
    return triggerKind >= 0 && triggerKind < ActionTrigger::KIND_COUNT ? kEventKindOfTrigger[triggerKind] : 0;
}

void AnimationTriggerDetectorComponent::_ReleaseArmedHandles() {
    ActionTriggerTable& table = ActionTriggerTable::GetInstance();
    for (const ArmedHandle& armed : m_ArmedHandles) table.Release(armed.handle);
    m_ArmedHandles.clear();
}

std::uint32_t AnimationTriggerDetectorComponent::_HandleOf(VActionResourceLump& lump, ActionTrigger* trigger) {
    // The cache is keyed by trigger address, which means nothing after the lump is loaded again: a
    // new trigger may sit at an old address. The old handles must therefore go before the search
    // below.
    if (lump.GetGeneration() != m_uArmedGeneration) {
        _ReleaseArmedHandles();
        m_uArmedGeneration = lump.GetGeneration();
    }
    for (const ArmedHandle& armed : m_ArmedHandles)
        if (armed.trigger == trigger) return armed.handle;
    QueuedActionTrigger queued;
    queued.iKind = trigger->m_byKind;
    queued.fTime = trigger->m_fStartTime;
    // The table stores a length, not an end time: a trigger from 0.5 to 1.25 gets 0.75.
    queued.fDuration = trigger->m_fEndTime - trigger->m_fStartTime;
    const std::uint32_t handle =
        ActionTriggerTable::GetInstance().Register(queued, ActionTriggerHandle::Find(&lump, trigger));
    // A handle of 0 means the registration failed. It is not cached, so the next request for the
    // trigger tries again.
    if (handle != 0) m_ArmedHandles.push_back({trigger, handle});
    return handle;
}

std::uint32_t AnimationTriggerDetectorComponent::HandleOfTrigger(ActionTrigger* trigger) {
    VActionResourceLump* lump = trigger ? GetActionList() : nullptr;
    return lump ? _HandleOf(*lump, trigger) : 0;
}

// Returns 0 for a null or empty name, without action data, or when the lump has no action of that
// name.
int AnimationTriggerDetectorComponent::ArmSequence(CMover& mover, const char* sequenceName, float playedTime) {
    VActionResourceLump* lump = sequenceName && *sequenceName ? GetActionList() : nullptr;
    const VAnimationInfo* action = lump ? lump->FindAction(sequenceName) : nullptr;
    if (!action) return 0;
    int queued = 0;
    const auto queue = [&](std::uint8_t kind, float at, std::uint32_t handle) {
        // With 0.4 already played, an event at 0.3 is dropped, one at 0.4 is queued with delay 0
        // and one at 1.0 with delay 0.6.
        if (at < playedTime) return;
        tagACTION_BUFFER entry;
        entry.Reset();
        entry.byKind = kind;
        entry.fDelay = at - playedTime;
        entry.dwTrigger = handle;
        // An entry the mover refuses is left out of the returned count.
        if (mover.AddActionBuffer(entry)) ++queued;
    };
    for (ActionTrigger* trigger : action->triggers) {
        if (!trigger) break;
        const std::uint8_t kind = EventKindOf(trigger->m_byKind);
        // Tested before _HandleOf, so triggers that will not be queued take no place in the
        // trigger table.
        if (kind == 0 || IsFiltering(trigger->m_dwFilterMask1, trigger->m_dwFilterMask2, trigger->m_dwFilterMask3))
            continue;
        const std::uint32_t handle = _HandleOf(*lump, trigger);
        if (handle == 0) continue;
        queue(kind, trigger->m_fStartTime, handle);
        // Start and end share one handle but are checked against the played time separately. A
        // trail from 0.3 to 0.9 armed at 0.4 skips its start yet still queues its end with delay
        // 0.5.
        if (trigger->m_byKind == kTrajectoryKind) queue(kTrajectoryOff, trigger->m_fEndTime, handle);
    }
    return queued;
}

void AnimationTriggerDetectorComponent::OnVariableValueChanged(const std::string& name, const std::string& value) {
    if (name == "OnReload" && value == "True") ++m_iReloadCount;
}

void AnimationTriggerDetectorComponent::OnBeforeSceneChange() { ++g_iBeforeSceneChangeCount; }
int AnimationTriggerDetectorComponent::GetBeforeSceneChangeCount() { return g_iBeforeSceneChangeCount; }

VActionResourceLump* AnimationTriggerDetectorComponent::GetActionList() {
    // A failed load leaves the pointer empty, so later calls try again. The cast also yields null
    // when the manager returns a lump of another type.
    if (!m_spActionList) {
        VBaseResourceManager* manager = FindActionResourceManager();
        if (!manager || m_strActionDataPath.empty()) return nullptr;
        m_spActionList = dynamic_cast<VActionResourceLump*>(manager->LoadLump((m_strActionDataPath + ".adf").c_str()));
    }
    return m_spActionList.GetPtr();
}

AttackJudgmentTrigger* AnimationTriggerDetectorComponent::GetAttackEvent(int attackId) {
    VActionResourceLump* lump = GetActionList();
    return lump ? lump->GetAttackJudgment(attackId) : nullptr;
}

ActionTrigger* AnimationTriggerDetectorComponent::RetrieveEvent(int kind, int index, const VAnimationInfo* action) {
    // The order matters: kind must be in range before it indexes kindCounts.
    if (!action || kind < 0 || kind >= ActionTrigger::KIND_COUNT || index < 0 || index >= action->kindCounts[kind])
        return nullptr;
    int seen = 0;
    for (ActionTrigger* t : action->triggers) {
        if (!t) break;
        // The counter advances on matching kinds alone, because && skips it otherwise. For kinds
        // 3, 6, 3 and index 1 of kind 3, the first entry raises it to 1 and the third is returned.
        if (t->m_byKind == kind && seen++ == index) return t;
    }
    return nullptr;
}

ActionTrigger* AnimationTriggerDetectorComponent::GetFilteredEvent(int kind, int index, const VAnimationInfo* action) const {
    // The bound is the unfiltered count, so an index within it can still end in null: with three
    // triggers of the kind and one filtered out, index 2 finds nothing.
    if (!action || kind < 0 || kind >= ActionTrigger::KIND_COUNT || index < 0 || index >= action->kindCounts[kind])
        return nullptr;
    int seen = 0;
    for (ActionTrigger* t : action->triggers) {
        if (!t) break;
        if (t->m_byKind != kind || IsFiltering(t->m_dwFilterMask1, t->m_dwFilterMask2, t->m_dwFilterMask3)) continue;
        if (seen++ == index) return t;
    }
    return nullptr;
}

bool AnimationTriggerDetectorComponent::IsFiltering(std::uint32_t mask1, std::uint32_t mask2, std::uint32_t mask3) const {
    const std::uint32_t masks[3] = {mask1, mask2, mask3};
    for (int i = 0; i < 3; ++i)
        if (masks[i] != 0 && (masks[i] & m_dwFilter[i]) == 0) return true;
    return false;
}

void AnimationTriggerDetectorComponent::SetScopeVisualizerEnabled(bool on) { VScopeVisualizer::ToggleScopeVisualizer(on); }
bool AnimationTriggerDetectorComponent::IsScopeVisualizerEnabled() { return VScopeVisualizer::IsEnabled(); }

void AnimationTriggerDetectorComponent::BuildScopeObject(const AttackJudgmentTrigger* trigger, const CMover* mover) {
    // Position and yaw come from the mover, so without one there is nothing to record. The yaw is
    // the x component of the orientation.
    if (!mover) return;
    _RecordScope(SCOPE_ATTACK, mover->GetPosition(), mover->GetOrientation().x, trigger, mover);
}

void AnimationTriggerDetectorComponent::BuildScopeObject(const AttackJudgmentTrigger* trigger, const CMover* mover,
                                                         float range) {
    if (!mover) return;
    // The 0 fills the trap index, which stands before the range in the parameter list.
    _RecordScope(SCOPE_ATTACK, mover->GetPosition(), mover->GetOrientation().x, trigger, mover, 0, range);
}

void AnimationTriggerDetectorComponent::BuildExtraScopeObject(const hkvVec3& origin, float yaw,
                                                              const AttackJudgmentTrigger* trigger,
                                                              const CMover* mover) {
    // Origin and yaw are given, so a null mover is accepted here and recorded as id 0.
    _RecordScope(SCOPE_EXTRA, origin, yaw, trigger, mover);
}

void AnimationTriggerDetectorComponent::BuildExtraScopeObjectForTrap(const hkvVec3& origin, float yaw,
                                                                     const AttackJudgmentTrigger* trigger,
                                                                     const CMover* mover, int index) {
    _RecordScope(SCOPE_TRAP, origin, yaw, trigger, mover, index);
}

void AnimationTriggerDetectorComponent::_RecordScope(int kind, const hkvVec3& origin, float yaw,
                                                     const AttackJudgmentTrigger* trigger, const CMover* mover,
                                                     int index, float range) {
    if (!VScopeVisualizer::IsEnabled()) return;
    // Dropping the oldest record before adding keeps the history at SCOPE_RECORDS: the 65th shape
    // pushes out the first.
    if (m_ScopeRecords.size() >= SCOPE_RECORDS) m_ScopeRecords.pop_front();
    ScopeRecord record;
    record.kind = kind;
    record.origin = origin;
    record.yaw = yaw;
    // Ids are copied instead of pointers, so a record stays readable after its trigger or mover is
    // gone.
    record.triggerId = trigger ? trigger->m_wID : 0;
    record.moverId = mover ? mover->GetID() : 0;
    record.index = index;
    record.range = range;
    m_ScopeRecords.push_back(record);
}
