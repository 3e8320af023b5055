#include "GamePlugin/GamePluginComponents.h"

#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/VActionResourceLump.h"
#include "GamePlugin/VScopeVisualizer.h"

V_IMPLEMENT_DYNAMIC(VCharacterParticleComponent, IVObjectComponent, &GetEngineModule())
V_IMPLEMENT_DYNAMIC(AnimationTriggerDetectorComponent, IVObjectComponent, &GetEngineModule())

namespace {
int g_iBeforeSceneChangeCount = 0;
}

VCharacterParticleComponent::VCharacterParticleComponent(const char* effectPath)
    : m_strEffectPath(effectPath ? effectPath : "") {}

VCharacterParticleComponent::~VCharacterParticleComponent() { ClearAllParticles(); }

void VCharacterParticleComponent::RegisterExtraParticle(VisBaseEntity_cl* particle, int handle, float first,
                                                        float second) {
    if (!particle) return;
    particle->AddRef();
    m_ExtraParticles.push_back({handle, particle, first, second});
}

bool VCharacterParticleComponent::UnRegisterExtraParticle(int handle) {
    for (auto it = m_ExtraParticles.begin(); it != m_ExtraParticles.end(); ++it) {
        if (it->handle != handle) continue;
        VisBaseEntity_cl* entity = it->entity;
        m_ExtraParticles.erase(it);
        VisGame_cl::RemoveEntity(entity);
        entity->Release();
        return true;
    }
    return false;
}

void VCharacterParticleComponent::ClearAllParticles() {
    std::vector<ExtraParticle> particles;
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

void AnimationTriggerDetectorComponent::OnVariableValueChanged(const std::string& name, const std::string& value) {
    if (name == "OnReload" && value == "True") ++m_iReloadCount;
}

void AnimationTriggerDetectorComponent::OnBeforeSceneChange() { ++g_iBeforeSceneChangeCount; }
int AnimationTriggerDetectorComponent::GetBeforeSceneChangeCount() { return g_iBeforeSceneChangeCount; }

VActionResourceLump* AnimationTriggerDetectorComponent::GetActionList() {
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
    if (!action || kind < 0 || kind >= ActionTrigger::KIND_COUNT || index < 0 || index >= action->kindCounts[kind])
        return nullptr;
    int seen = 0;
    for (ActionTrigger* t : action->triggers) {
        if (!t) break;
        if (t->m_byKind == kind && seen++ == index) return t;
    }
    return nullptr;
}

ActionTrigger* AnimationTriggerDetectorComponent::GetFilteredEvent(int kind, int index, const VAnimationInfo* action) const {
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
    if (!mover) return;
    _RecordScope(SCOPE_ATTACK, mover->GetPosition(), mover->GetOrientation().x, trigger, mover);
}

void AnimationTriggerDetectorComponent::BuildScopeObject(const AttackJudgmentTrigger* trigger, const CMover* mover,
                                                         float range) {
    if (!mover) return;
    _RecordScope(SCOPE_ATTACK, mover->GetPosition(), mover->GetOrientation().x, trigger, mover, 0, range);
}

void AnimationTriggerDetectorComponent::BuildExtraScopeObject(const hkvVec3& origin, float yaw,
                                                              const AttackJudgmentTrigger* trigger,
                                                              const CMover* mover) {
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
    if (m_ScopeRecords.size() >= SCOPE_RECORDS) m_ScopeRecords.pop_front();
    ScopeRecord record;
    record.kind = kind;
    record.origin = origin;
    record.yaw = yaw;
    record.triggerId = trigger ? trigger->m_wID : 0;
    record.moverId = mover ? mover->GetID() : 0;
    record.index = index;
    record.range = range;
    m_ScopeRecords.push_back(record);
}
