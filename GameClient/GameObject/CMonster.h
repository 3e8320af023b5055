#pragma once
// A monster.
#include <cstdint>
#include <utility>
#include <vector>

#include "GameObject/CMoverEx.h"

class CMonster : public CMoverEx {
    V_DECLARE_DYNCREATE(CMonster)

public:
    CMonster();

    // True while the monster's death fade-out runs.
    bool IsFadingOut() const { return m_bFadingOut; }
    void SetFadingOut(bool on) { m_bFadingOut = on; }
    // Destructible monsters end with their destruction component.
    bool IsDestructible() const { return m_bDestructible; }
    void SetDestructible(bool on) { m_bDestructible = on; }
    bool IsBoss() const { return m_bBoss; }
    void SetBoss(bool on) { m_bBoss = on; }
    // Prints the client AI's debug text over the monster.
    virtual void ShowAiDebugText() {}
    // A motion pair the server reserved for the monster.
    void AddReservedMotion(std::int16_t first, std::int16_t second) { m_ReservedMotions.emplace_back(first, second); }
    const std::vector<std::pair<std::int16_t, std::int16_t>>& GetReservedMotions() const { return m_ReservedMotions; }

    bool m_bAiActive = false;
    // Other movers cannot walk through a blocking monster.
    bool m_bBlockMovers = false;

private:
    bool m_bFadingOut = false;
    bool m_bDestructible = false;
    bool m_bBoss = false;
    std::vector<std::pair<std::int16_t, std::int16_t>> m_ReservedMotions;
};
