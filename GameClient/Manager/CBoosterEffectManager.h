#pragma once
// Booster effects.
#include <map>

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
        m_bBoosterSwitch = false;
    }

private:
    std::map<int, int> m_EffectValues;
    bool m_bBoosterSwitch = false;
};
