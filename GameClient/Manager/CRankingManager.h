#pragma once
// Ranking tiers ("tb_Rank_Tier") and the ranking lists the server sends.
#include <cstdint>
#include <map>

#include "Network/Records/RankingRecords.h"

class CRankingManager {
public:
    // The tier of the tier row whose range holds the points: above its
    // minimum (field 3) and at most its maximum (field 4); 0 points match a
    // row starting at 0. -1 when no row holds them.
    static int GetTierByPoint(int points);

    // ---- The lists the server sends
    static CRankingManager& GetInstance() {
        static CRankingManager instance;
        return instance;
    }
    // A ranking list: kept by its ranking kind in the first store (scope 0)
    // or the second (any other scope). The first list of a kind is kept
    // whole; a later one of the same kind adds its entries in order and
    // takes its own entry only when its flag says so.
    void OnRankingList(const STRankingList& list);
    // The local player's own ranking values (kept as they came).
    void OnMyRankingInfo(const STRankingRewardResult& info) {
        m_MyInfo = info;
        ++m_iMyInfoCount;
    }
    // The list of a kind, or null.
    const STRankingList* FindList(std::uint16_t kind, bool secondStore) const;
    const STRankingRewardResult& GetMyInfo() const { return m_MyInfo; }
    int GetMyInfoCount() const { return m_iMyInfoCount; }
    void Clear() { *this = CRankingManager(); }

private:
    std::map<std::uint16_t, STRankingList> m_Lists[2];
    STRankingRewardResult m_MyInfo;
    int m_iMyInfoCount = 0;
};
