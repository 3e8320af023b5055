#pragma once
// Booster effects.
#include <map>
#include <vector>

class CBoosterEffectManager {
public:
    static CBoosterEffectManager& GetInstance() {
        static CBoosterEffectManager instance;
        return instance;
    }
    void ClearManagerMap() {}
    void ClearManagerMaps() {}
    void Update() {}

    // The value the active boosters give for an effect type (0: none).
    int GetEffectValue(int type) const {
        const auto it = m_EffectValues.find(type);
        return it == m_EffectValues.end() ? 0 : it->second;
    }
    void SetEffectValue(int type, int value) { m_EffectValues[type] = value; }
    // The global booster switch of the server's options.
    bool IsBoosterSwitchOn() const { return m_bBoosterSwitch; }
    void SetBoosterSwitch(bool on) { m_bBoosterSwitch = on; }
    void ResetEffects() {
        m_EffectValues.clear();
        m_ActiveEffects.clear();
        m_bBoosterSwitch = false;
    }

    // ---- The active boosters' effects
    // An active booster's effect and its value (the sum of the boosters'
    // values is the effect's value).
    struct ActiveEffect {
        int effect = 0;
        float value = 0.0f;
    };
    void AddActiveEffect(int effect, float value) { m_ActiveEffects.push_back({effect, value}); }
    void ClearActiveEffects() { m_ActiveEffects.clear(); }
    // The value of an effect over the active boosters: their values summed,
    // except effect 15, whose first booster alone counts. False (value 0)
    // when no active booster has the effect.
    bool GetEffectValue(int effect, float& value) const {
        value = 0.0f;
        bool found = false;
        for (const ActiveEffect& active : m_ActiveEffects) {
            if (active.effect != effect) continue;
            if (effect == kFirstOnlyEffect) {
                value = active.value;
                return true;
            }
            value += active.value;
            found = true;
        }
        return found;
    }
    static constexpr int kFirstOnlyEffect = 15;

private:
    std::vector<ActiveEffect> m_ActiveEffects;
    std::map<int, int> m_EffectValues;
    bool m_bBoosterSwitch = false;
};
