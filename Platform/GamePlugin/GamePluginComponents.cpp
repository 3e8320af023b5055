#include "GamePlugin/GamePluginComponents.h"

V_IMPLEMENT_DYNAMIC(VCharacterParticleComponent, IVObjectComponent, &GetEngineModule())
V_IMPLEMENT_DYNAMIC(AnimationTriggerDetectorComponent, IVObjectComponent, &GetEngineModule())

namespace {
int g_iBeforeSceneChangeCount = 0;
}

VCharacterParticleComponent::VCharacterParticleComponent(const char* effectPath)
    : m_strEffectPath(effectPath ? effectPath : "") {}

AnimationTriggerDetectorComponent::AnimationTriggerDetectorComponent(const char* actionDataPath)
    : m_strActionDataPath(actionDataPath ? actionDataPath : "") {
    DeclareVariable("OnReload", "False");
}

void AnimationTriggerDetectorComponent::OnVariableValueChanged(const std::string& name, const std::string& value) {
    if (name == "OnReload" && value == "True") ++m_iReloadCount;
}

void AnimationTriggerDetectorComponent::OnBeforeSceneChange() { ++g_iBeforeSceneChangeCount; }
int AnimationTriggerDetectorComponent::GetBeforeSceneChangeCount() { return g_iBeforeSceneChangeCount; }
