/*
 * Supplies the ranking window's load callback and the calls made on it. The list, page and reward
 * calls are written to the script hook journal and their data is not kept; the reward button's
 * state is both kept and sent to the movie.
 */
#include "UI/Dialog/Ranking/RankingListDialog_cl.h"

#include "Network/Records/RankingRecords.h"
#include "Script/ScriptHookJournal.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(RankingListDialog_cl);

std::span<const UICallbackEntry> RankingListDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRanking", kValueName),
    };
    return kTable;
}

void RankingListDialog_cl::ShowRankingList(std::uint16_t type, std::uint8_t leagueFlag) {
    ScriptHookJournal::Record("RankingListDialog_cl.ShowRankingList %u %u", static_cast<unsigned>(type),
                              static_cast<unsigned>(leagueFlag));
}

// Of the own entry, which may be null, the journal records just whether it was given.
void RankingListDialog_cl::AddRankingEntries(const std::vector<STRankingEntry>& entries,
                                             const STRankingEntry* ownEntry) {
    ScriptHookJournal::Record("RankingListDialog_cl.AddRankingEntries %zu %s", entries.size(),
                              ownEntry ? "own" : "none");
}

void RankingListDialog_cl::SetRewardInfo(std::int16_t kind, std::uint32_t first, std::uint32_t third) {
    ScriptHookJournal::Record("RankingListDialog_cl.SetRewardInfo %d %u %u", kind, first, third);
}

void RankingListDialog_cl::SetEnabledRankingRewardBtn(bool enabled) {
    // Kept so that IsRewardButtonEnabled can answer without asking the movie.
    m_bRewardButton = enabled;
    InvokeRoot("SetEnabledRankingRewardBtn", {enabled});
}
