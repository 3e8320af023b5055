#pragma once
// The battle pass: whether a season runs. What the quick menu reads so far;
// the pass answers set it.

class CBattlePassManager {
public:
    static CBattlePassManager& GetInstance() {
        static CBattlePassManager instance;
        return instance;
    }
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }

private:
    bool m_bActive = false;
};
