#pragma once
// The raid ranking result window (in-game window 88). What is built so far:
// the ranking list it was given.
#include <span>
#include <vector>

#include "Network/Records/ContentRecords.h"
#include "UI/InGameWindow_cl.h"

class RaidRankingResultDialog_cl : public InGameWindow_cl<RaidRankingResultDialog_cl, 88> {
public:
    static constexpr const char* kClassName = "RaidRankingResultDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetRankingList(const std::vector<STWorldModeRank>& ranks) { m_Ranks = ranks; }
    const std::vector<STWorldModeRank>& GetRankingList() const { return m_Ranks; }

private:
    std::vector<STWorldModeRank> m_Ranks;
};
