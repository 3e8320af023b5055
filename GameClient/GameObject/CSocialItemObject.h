#pragma once
// A social item placed in the world, with seats for its users. Registers
// itself with the interaction manager as kind 5.
#include <cstdint>

#include "GameObject/CMoverEx.h"

class CSocialItemObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CSocialItemObject)

public:
    // Set by the world while a district is loaded (the nearest search runs there).
    static inline bool s_bInDistrict = false;
    static bool IsInDistrict() { return s_bInDistrict; }

    void SetSocialItemId(std::uint16_t id) { m_wSocialItemId = id; }
    std::uint16_t GetSocialItemId() const { return m_wSocialItemId; }
    // The row's use range; 100 without a row.
    float GetUseRange() const;
    bool IsUsable() const { return m_bUsable; }
    void SetUsable(bool on) { m_bUsable = on; }

    void InitFunction() override;
    void DeInitFunction() override;

private:
    std::uint16_t m_wSocialItemId = 0;
    bool m_bUsable = true;
};
