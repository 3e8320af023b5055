/*
 * Stores the ranking lists and the reward answer that arrive from the server and passes them on to
 * the ranking window, and looks up tiers and reward rows in the tables. A list is filed by scope
 * and kind: the first page creates it, later pages append to it up to a fixed room, and the
 * window, if open, receives the same rows that were stored. The reward answer is stored first,
 * then shown, then marked as received for the ranking the window currently displays.
 */
#include "Manager/CRankingManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Table/Rows/TB_RANK_CATEGORY_GROUP.h"
#include "Table/Rows/TB_RANK_INFO.h"
#include "Table/Rows/TB_RANK_REWARD.h"
#include "Table/Rows/TB_RANK_REWARD_TOTALPOINT.h"
#include "Table/Rows/TB_RANK_TIER.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Events/RankingListDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameWindows.h"

int CRankingManager::GetTierByPoint(int points) {
    const std::int64_t p = points;
    for (const TB_RANK_TIER& row : CTableManager::GetTable<TB_RANK_TIER>()) {
        const std::int64_t low = row.low, high = row.high;
        // The lower bound is exclusive and the upper inclusive, so rows can share a border: with
        // rows 0-100 and 100-200, 100 points fall in the first and 101 in the second. The extra
        // test lets 0 points into a row that starts at 0.
        if ((p > low || (p == 0 && low == 0)) && p <= high) return row.icon;
    }
    return -1;
}

namespace {

// The one walk of both reward tables.
template <class Row>
std::uint32_t RankingRewardWalk(const STRankingEntry& entry, std::uint32_t group) {
    // A top percentage of 0 earns nothing, even where the rank itself would fit a row.
    const std::uint16_t percent = entry.GetTopPercent();
    if (percent == 0) return 0;
    std::uint32_t taken = 0;
    std::uint32_t previousLimit = 0;
    for (const Row& row : CTableManager::GetTable<Row>()) {
        const std::uint32_t key = row.key;
        // The rows of a group must stand together: once a reward is found, the first row of
        // another group ends the walk.
        if (key / kRankRewardGroupDivisor != group) {
            if (taken != 0) break;
            continue;
        }
        const std::uint32_t limit = row.limit;
        if (row.isPercentage != 0) {
            // A reward already found wins over this row, so a rank reward listed earlier beats a
            // percentage one. Among percentage rows the first whose limit reaches the entry's
            // percent is taken: with limits 5, 10 and 30, an entry at 8 percent gets the row of
            // 10.
            if (taken != 0) break;
            if (limit >= percent) taken = key;
            continue;
        }
        // A rank row covers the ranks after the previous rank row's limit up to its own: limits 1,
        // 3 and 10 make the ranges 1, 2-3 and 4-10. This needs the limits in rising order within
        // the group.
        if (entry.rank >= previousLimit + 1 && entry.rank <= limit) taken = key;
        previousLimit = limit;
    }
    return taken;
}

}  // namespace

std::size_t CRankingManager::ListReserve(std::uint16_t kind) {
    const TB_RANK_INFO* info = CTableManager::FindRankInfo(kind);
    return info ? static_cast<std::size_t>(static_cast<std::uint32_t>(info->listCapacity)) + 10 : 100;
}

void CRankingManager::OnRankingList(const STRankingList& list) {
    // Any scope other than 0 shares the second store, the same split that FindList and
    // EraseRankingList make.
    auto& store = m_Lists[list.rankingScope != 0 ? 1 : 0];
    RankingListDialog_cl* window = InGameWindows::Dialog<RankingListDialog_cl>(CRankingManager::kRankingWindow);
    const bool shown = window && window->IsOpen();
    // A stored list holds at most its reserved room: a server that repeats
    // pages does not grow it further; the rows past the room are dropped.
    const std::size_t room = ListReserve(list.rankingType);
    const auto dropped = [&](std::size_t count) {
        CDebugLog::ShowLog(2, "CRankingManager::OnRankingList>> ranking %u holds %zu entries: %zu dropped",
                           static_cast<unsigned>(list.rankingType), room, count);
    };
    auto kept = store.find(list.rankingType);
    if (kept == store.end()) {
        STRankingList& held = store.emplace(list.rankingType, list).first->second;
        if (held.entries.size() > room) {
            dropped(held.entries.size() - room);
            held.entries.resize(room);
        }
        // Reserving the full room now means later pages append without moving the entries already
        // held, since the size never passes the room.
        held.entries.reserve(room);
        if (shown) window->ShowRankingList(list.rankingType, list.rankingScope);
        return;
    }
    STRankingList& held = kept->second;
    // The comparison comes first because the sizes are unsigned and a plain subtraction could
    // wrap. With room 110 and 100 entries held, a page of 20 adds 10 rows and drops 10.
    const std::size_t free = room > held.entries.size() ? room - held.entries.size() : 0;
    const std::size_t taken = std::min(free, list.entries.size());
    if (taken < list.entries.size()) dropped(list.entries.size() - taken);
    // The accepted rows are copied once and used for both the store and the window, so the window
    // never shows a row that was dropped.
    const std::vector<STRankingEntry> rows(list.entries.begin(),
                                           list.entries.begin() + static_cast<std::ptrdiff_t>(taken));
    held.entries.insert(held.entries.end(), rows.begin(), rows.end());
    held.listValue = list.listValue;
    if (!shown) return;
    // A later page's own line counts only while the window shows the list;
    // a page without one keeps the stored line and its flag.
    if (list.hasMyEntry != 0) {
        held.myEntry = list.myEntry;
        held.hasMyEntry = list.hasMyEntry;
    }
    window->AppendRankingRows(rows, list.hasMyEntry != 0 ? &list.myEntry : nullptr);
}

void CRankingManager::OnMyRankingInfo(const STRankingRewardResult& info) {
    m_MyInfo = info;
    ++m_iMyInfoCount;
    // The answer is stored and counted before this test, so GetMyInfo has it even when there is no
    // panel to show it.
    if (!GetInGamePanel()) return;
    if (RankingListDialog_cl* window = InGameWindows::Dialog<RankingListDialog_cl>(CRankingManager::kRankingWindow))
        window->ShowRewardPopup(info.rewardKind, info.rewardValueB, info.rewardValueD);
    SetRewardReceived(1);
}

void CRankingManager::SetRewardReceived(std::uint8_t flag) {
    RankingListDialog_cl* window = InGameWindows::Dialog<RankingListDialog_cl>(CRankingManager::kRankingWindow);
    if (!window) return;
    if (const TB_RANK_INFO* info = CTableManager::FindRankInfo(window->GetCurrentType())) {
        // A category keeps its first state until the map is cleared.
        if (flag != 0) m_Rewards.emplace(info->mainCategory, flag);
        else m_Rewards.clear();
    }
    window->SetEnabledRankingRewardBtn(flag == 0);
}

std::uint32_t CRankingManager::FindRankReward(const STRankingEntry& entry, std::uint32_t group) {
    return RankingRewardWalk<TB_RANK_REWARD>(entry, group);
}

std::uint16_t CRankingManager::FindRankRewardTotalpoint(const STRankingEntry& entry, std::uint32_t group) {
    // The row key is narrowed to 16 bits here, unlike in FindRankReward.
    return static_cast<std::uint16_t>(RankingRewardWalk<TB_RANK_REWARD_TOTALPOINT>(entry, group));
}

// The pointer leads into the map: adding other kinds leaves it valid, but erasing this kind or
// clearing the lists ends its life.
const STRankingList* CRankingManager::FindList(std::uint16_t kind, bool secondStore) const {
    const auto& store = m_Lists[secondStore ? 1 : 0];
    auto kept = store.find(kind);
    return kept == store.end() ? nullptr : &kept->second;
}
