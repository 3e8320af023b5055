#pragma once
// Server option switches: fifteen switches the server sends at log-in.
#include <algorithm>
#include <cstdint>

class CServerOptionManager {
public:
    static CServerOptionManager& GetInstance() {
        static CServerOptionManager instance;
        return instance;
    }
    static constexpr int kSwitchCount = 15;
    void Init() {}
    void Release() { std::fill(std::begin(m_bySwitches), std::end(m_bySwitches), 0); }
    void SetSwitches(const std::uint8_t (&switches)[kSwitchCount]) {
        std::copy(std::begin(switches), std::end(switches), m_bySwitches);
    }
    // False outside 0..14.
    bool IsSwitchOn(int index) const { return index >= 0 && index < kSwitchCount && m_bySwitches[index] != 0; }

private:
    std::uint8_t m_bySwitches[kSwitchCount] = {};
};
