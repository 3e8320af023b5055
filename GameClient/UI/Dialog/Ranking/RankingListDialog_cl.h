#pragma once
// The ranking window (in-game window 73), least form: the ranking type it
// shows, the lists and reward information the ranking manager hands it
// (recorded in the hook journal) and the reward button's state
// ("SetEnabledRankingRewardBtn").
#include <cstdint>
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"

struct STRankingEntry;

class RankingListDialog_cl : public InGameWindow_cl<RankingListDialog_cl, 73> {
public:
    static constexpr const char* kClassName = "RankingListDialog_cl";
    static constexpr const char* kValueName = "RankingListDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetCurrentType(std::uint16_t type) { m_nCurrentType = type; }
    std::uint16_t GetCurrentType() const { return m_nCurrentType; }
    void ShowRankingList(std::uint16_t type, std::uint8_t leagueFlag);
    // A further page's entries, with the own entry when the page has one.
    void AddRankingEntries(const std::vector<STRankingEntry>& entries, const STRankingEntry* ownEntry);
    void SetRewardInfo(std::int16_t kind, std::uint32_t first, std::uint32_t third);
    void SetEnabledRankingRewardBtn(bool enabled);
    bool IsRewardButtonEnabled() const { return m_bRewardButton; }

private:
    std::uint16_t m_nCurrentType = 0;
    bool m_bRewardButton = true;
};
