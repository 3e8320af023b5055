#pragma once
// Components of the game plug-in that the client attaches to its movers:
// the character particle component (the mover's effect description) and the
// animation trigger detector (the mover's action data).
#include <string>

#include "Engine/VisObjectComponent.h"

class VCharacterParticleComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(VCharacterParticleComponent)

public:
    // The effect description file, for example "FXs\PC_Warrior.XML".
    explicit VCharacterParticleComponent(const char* effectPath);
    const char* GetEffectPath() const { return m_strEffectPath.c_str(); }
    // A second description whose effects replace the first's where both name one.
    const char* GetSecondDescriptionName() const { return m_strSecondDescription.c_str(); }
    void SetSecondDescriptionName(const char* name) { m_strSecondDescription = name ? name : ""; }
    // 0 shows the effects at every graphic level; higher levels hide them
    // below that level.
    int GetVisibleLevel() const { return m_iVisibleLevel; }
    void SetVisibleLevel(int level) { m_iVisibleLevel = level; }

private:
    std::string m_strEffectPath;
    std::string m_strSecondDescription;
    int m_iVisibleLevel = 0;
};

class AnimationTriggerDetectorComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(AnimationTriggerDetectorComponent)

public:
    // The action data file without its extension, for example
    // "Character\ActionData\PC_Warrior". Setting the variable "OnReload" to
    // "True" reloads the action data.
    explicit AnimationTriggerDetectorComponent(const char* actionDataPath);
    const char* GetActionDataPath() const { return m_strActionDataPath.c_str(); }
    int GetReloadCount() const { return m_iReloadCount; }

    // Before every scene change: the plug-in drops the action data it shares
    // between detectors.
    static void OnBeforeSceneChange();
    static int GetBeforeSceneChangeCount();

protected:
    void OnVariableValueChanged(const std::string& name, const std::string& value) override;

private:
    std::string m_strActionDataPath;
    int m_iReloadCount = 0;
};
