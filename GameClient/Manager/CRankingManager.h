#pragma once
// Ranking tiers ("tb_Rank_Tier") and the ranking lists the server sends.
#include <cstdint>
#include <cstddef>
#include <map>

#include "Network/Records/RankingRecords.h"

class CRankingManager {
public:
    // The tier of the tier row whose range holds the points: above its
    // minimum (low) and at most its maximum (high); 0 points match a
    // row starting at 0. -1 when no row holds them.
    static int GetTierByPoint(int points);

    // ---- The lists the server sends
    static CRankingManager& GetInstance() {
        static CRankingManager instance;
        return instance;
    }
    // A ranking list: kept by its ranking kind in the first store (scope 0)
    // or the second (any other scope). The first list of a kind is kept
    // whole; a later one of the same kind adds its entries in order and,
    // only while the ranking window is open, takes its own entry when its
    // flag says so.
    void OnRankingList(const STRankingList& list);
    // The reward answer, kept as it came; with the in-game panel the ranking
    // window shows it and the reward counts as received.
    void OnMyRankingInfo(const STRankingRewardResult& info);
    // The list of a kind, or null.
    const STRankingList* FindList(std::uint16_t kind, bool secondStore) const;
    const STRankingRewardResult& GetMyInfo() const { return m_MyInfo; }
    int GetMyInfoCount() const { return m_iMyInfoCount; }
    void Clear() { *this = CRankingManager(); }

    // ---- The ranking window (in-game window 73)
    static constexpr int kRankingWindow = 73;
    // The window asks the server again after forgetting its list.
    void EraseRankingList(std::uint16_t kind, bool secondStore) { m_Lists[secondStore ? 1 : 0].erase(kind); }
    void ClearRankingLists() {
        m_Lists[0].clear();
        m_Lists[1].clear();
    }
    // With the window: a flag other than 0 marks the reward of the main
    // category of the window's ranking received, 0 empties the set; the
    // claim button is enabled for 0 only.
    void SetRewardReceived(std::uint8_t flag);
    std::uint8_t IsRewardReceived(std::uint32_t mainCategory) const {
        const auto it = m_Rewards.find(mainCategory);
        return it == m_Rewards.end() ? 0 : it->second;
    }
    // The reward row an entry's rank earns in a reward group (0: none), by
    // one walk over tb_Rank_Reward or tb_Rank_Reward_Totalpoint.
    static std::uint32_t FindRankReward(const STRankingEntry& entry, std::uint32_t group);
    static std::uint16_t FindRankRewardTotalpoint(const STRankingEntry& entry, std::uint32_t group);
    // The room a new list keeps: the type's capacity + 10, 100 without a row.
    static std::size_t ListReserve(std::uint16_t kind);

private:
    std::map<std::uint16_t, STRankingList> m_Lists[2];
    STRankingRewardResult m_MyInfo;
    int m_iMyInfoCount = 0;
    std::map<std::uint32_t, std::uint8_t> m_Rewards;
};
