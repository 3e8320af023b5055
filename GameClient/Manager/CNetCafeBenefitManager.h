#pragma once
// The internet-café missions the server sends for the logged-in account, by
// mission id, each record kept as received (period start and end on the
// server clock and two values the net-café window shows).
#include <cstdint>
#include <map>

#include "Network/Records/EventRecords.h"

class CNetCafeBenefitManager {
public:
    static CNetCafeBenefitManager& GetInstance() {
        static CNetCafeBenefitManager instance;
        return instance;
    }
    virtual ~CNetCafeBenefitManager() = default;

    // A new id gets a record; a known one is overwritten.
    void AddOrUpdateMission(const STNetCafeMission* record) {
        if (record) m_mapMissions[record->missionId] = *record;
    }
    const STNetCafeMission* FindMission(std::uint32_t missionId) const {
        const auto it = m_mapMissions.find(missionId);
        return it == m_mapMissions.end() ? nullptr : &it->second;
    }
    const std::map<std::uint32_t, STNetCafeMission>& GetMissions() const { return m_mapMissions; }
    // Start-up and shutdown.
    void Release() { m_mapMissions.clear(); }

private:
    std::map<std::uint32_t, STNetCafeMission> m_mapMissions;
};
