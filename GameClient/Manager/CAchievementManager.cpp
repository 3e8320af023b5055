/*
 * Keeps the player's achievements per category in three stages: in progress, completed with the
 * reward still to come, and finished. OnAchieveSelect rebuilds all of them from a full report,
 * OnAchieveUpdate moves entries on as counts arrive, and OnAchieveReward reduces a completed entry
 * to a finished id. The in-progress and completed maps own their entries, while m_mapUpdated and
 * m_listNewEntries only borrow them, so an entry must leave those two before it is deleted. Init
 * has to run first, as it builds the bit lookup and the category totals the other methods read.
 */
#include "Manager/CAchievementManager.h"

#include <algorithm>
#include <ctime>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CSharePointManager.h"
#include "Manager/CUISoundManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ACHIEVEMENT.h"
#include "Table/Rows/TB_ACHIEVEMENT_BEGIN.h"
#include "Table/Rows/TB_ACHIEVEMENT_EMBLEM.h"
#include "UI/Dialog/Character/AchievementDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

// The fields of tb_Achievement the manager reads.
namespace AchievementRow {
inline int Category(const TB_ACHIEVEMENT& row) { return row.f2; }
inline std::uint16_t Group(const TB_ACHIEVEMENT& row) { return row.f3; }
inline int StepCount(const TB_ACHIEVEMENT& row) { return row.f4; }
inline std::uint16_t CompletionBit(const TB_ACHIEVEMENT& row) { return row.f5; }
inline std::uint32_t NextId(const TB_ACHIEVEMENT& row) { return row.f8; }
inline std::int32_t Goal(const TB_ACHIEVEMENT& row) { return static_cast<std::int32_t>(row.f9); }
}  // namespace AchievementRow

namespace {

constexpr const char* kAchieveSound = "Achieve";

AchievementDialog_cl* AchievementWindow() { return FindInGameDialog<AchievementDialog_cl>(); }

}  // namespace

// Starts from an empty lookup and zero totals, so a second run does not count the rows twice.
void CAchievementManager::Init() {
    m_mapBitToId.clear();
    m_nTotal.fill(0);
    int outside = 0;
    for (const TB_ACHIEVEMENT& row : CTableManager::GetTable<TB_ACHIEVEMENT>()) {
        const int category = AchievementRow::Category(row);
        // The category indexes m_nTotal below, so a row outside the range must be left out before
        // that.
        if (!ValidCategory(category)) {
            ++outside;
            continue;
        }
        m_mapBitToId.emplace(AchievementRow::CompletionBit(row), static_cast<std::int32_t>(row.key));
        ++m_nTotal[static_cast<std::size_t>(category)];
    }
    if (outside > 0)
        CDebugLog::ShowLog(1, "CAchievementManager::Init>> %d achievement rows of a category of 7 or more left out",
                           outside);
    ClearStatistics();
    // Until this is set, AddStartableAchievements adds nothing.
    m_bInit = true;
}

void CAchievementManager::Release() {
    m_mapBitToId.clear();
    Clear();
    m_nTotal.fill(0);
    m_bInit = false;
}

void CAchievementManager::FreeEntries() {
    // Has to come before the deletes: the recent-change containers point at the same entries and
    // would be left dangling.
    ClearRecentChanges();
    for (int c = 0; c < kCategoryCount; ++c) {
        for (EntryMap* map : {&m_mapInProgress[c], &m_mapCompleted[c]}) {
            // The map holds plain pointers, so deleting the entries leaves dead ones in it until
            // RemoveAll.
            map->ForEach([](std::uint32_t, AchievementEntry* entry) { delete entry; });
            map->RemoveAll();
        }
        m_listFinished[c].clear();
    }
}

void CAchievementManager::Clear() {
    ClearStatistics();
    FreeEntries();
    if (AchievementDialog_cl* window = AchievementWindow()) window->ClearAchievementList();
}

// Null also for a row whose category is out of range, so callers may index the per-category arrays
// with the row's category without a check of their own.
const TB_ACHIEVEMENT* CAchievementManager::FindRow(std::uint32_t id) {
    const TB_ACHIEVEMENT* row = CTableManager::FindAchievement(id);
    return row && ValidCategory(AchievementRow::Category(*row)) ? row : nullptr;
}

// The caller owns the new entry until Store hands it to a map.
AchievementEntry* CAchievementManager::MakeEntry(const TB_ACHIEVEMENT& row, std::int32_t count, std::int32_t state) {
    auto* entry = new AchievementEntry;
    entry->id = static_cast<std::int32_t>(row.key);
    entry->count = count;
    entry->goal = AchievementRow::Goal(row);
    entry->state = state;
    entry->category = AchievementRow::Category(row);
    return entry;
}

// Deletes an entry after taking it out of the two containers that borrow it. The caller must
// already have removed or replaced it in its owning map. m_listNewlyCompleted needs no cleaning,
// since it holds ids and not pointers.
void CAchievementManager::DropEntry(AchievementEntry* entry) {
    if (!entry) return;
    for (auto it = m_mapUpdated.begin(); it != m_mapUpdated.end();)
        it = it->second == entry ? m_mapUpdated.erase(it) : std::next(it);
    m_listNewEntries.remove(entry);
    delete entry;
}

// Passes ownership of the entry to the map and deletes the entry it replaces under the same id.
void CAchievementManager::Store(EntryMap& map, AchievementEntry* entry) {
    const auto key = static_cast<std::uint32_t>(entry->id);
    AchievementEntry* old = map.Lookup(key);
    // Without this test, storing an entry over itself would delete the one the map still holds.
    if (old == entry) return;
    map.SetAt(key, entry);
    DropEntry(old);
}

// The order of the passes matters: completed steps first, then the finished bits, which take
// rewarded steps out again, then the entries in progress, and last the startable achievements that
// nothing before has covered.
void CAchievementManager::OnAchieveSelect(const std::uint8_t (&finishedBits)[kFinishedBytes],
                                          const std::vector<AchievementCount>& progress) {
    Clear();
    // Completed steps of each reported group.
    for (const AchievementCount& record : progress) {
        const TB_ACHIEVEMENT* row = FindRow(record.id);
        if (!row) continue;
        const int steps = AchievementRow::StepCount(*row);
        const std::uint32_t group = AchievementRow::Group(*row);
        for (int j = 1; j <= steps; ++j) {
            // Step ids are the group times 100 plus the step number: group 12 with 3 steps gives
            // 1201, 1202 and 1203. The first id without a usable row ends the group.
            const TB_ACHIEVEMENT* step = FindRow(group * 100u + static_cast<std::uint32_t>(j));
            if (!step) break;
            const std::int32_t goal = AchievementRow::Goal(*step);
            // With goals 10, 50 and 100, a count of 60 completes the first two steps, stored with
            // counts 10 and 50; the third is passed over here.
            if (record.count < goal) continue;
            Store(m_mapCompleted[static_cast<std::size_t>(AchievementRow::Category(*step))], MakeEntry(*step, goal, 1));
        }
    }
    // Finished bits.
    for (std::size_t k = 0; k < kFinishedBytes; ++k) {
        for (int b = 0; b < 8; ++b) {
            if (!(finishedBits[k] & (1u << b))) continue;
            // Bits are numbered from the lowest of each byte: byte 2, bit 3 is completion bit 19.
            const auto found = m_mapBitToId.find(static_cast<std::uint16_t>(k * 8 + static_cast<std::size_t>(b)));
            if (found == m_mapBitToId.end()) continue;
            const TB_ACHIEVEMENT* row = FindRow(static_cast<std::uint32_t>(found->second));
            if (!row) continue;
            const auto category = static_cast<std::size_t>(AchievementRow::Category(*row));
            const auto key = static_cast<std::uint32_t>(found->second);
            // A finished achievement must not stay in the completed map as well, or
            // CountCategoryDone would count it twice and CountCompleted would still report it.
            if (AchievementEntry* entry = m_mapCompleted[category].Lookup(key)) {
                m_mapCompleted[category].RemoveKey(key);
                DropEntry(entry);
            }
            m_listFinished[category].push_back(found->second);
        }
    }
    // In progress.
    for (const AchievementCount& record : progress) {
        const TB_ACHIEVEMENT* row = FindRow(record.id);
        if (!row) continue;
        const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(record.count));
        // A count at or above the goal belongs to the completed pass above.
        if (count >= AchievementRow::Goal(*row)) continue;
        Store(m_mapInProgress[static_cast<std::size_t>(AchievementRow::Category(*row))], MakeEntry(*row, count, 1));
    }
    // Must come last: it skips ids already tracked, so run earlier it would enter finished
    // achievements as in progress with a count of 0.
    AddStartableAchievements();
    if (AchievementDialog_cl* window = AchievementWindow()) window->SetRefreshPending();
}

// Applies single count changes. A count of 0 restarts the whole group; any other count matters
// only to an achievement that is in progress.
void CAchievementManager::OnAchieveUpdate(const std::vector<AchievementCount>& updates) {
    for (const AchievementCount& update : updates) {
        const TB_ACHIEVEMENT* row = FindRow(update.id);
        if (!row) continue;
        const auto category = static_cast<std::size_t>(AchievementRow::Category(*row));
        if (update.count == 0) {
            // Once the group's entries are gone its ids are no longer tracked, so a startable one
            // can return with a count of 0.
            ResetGroup(*row);
            AddStartableAchievements();
            if (AchievementDialog_cl* window = AchievementWindow()) {
                if (window->IsOpen()) window->RefreshAchievementList(false);
                else window->SetRefreshPending();
            }
            continue;
        }
        AchievementEntry* entry = m_mapInProgress[category].Lookup(update.id);
        // Covers achievements already completed or finished, and those never started.
        if (!entry) continue;
        const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(update.count));
        entry->count = count;
        if (count < entry->goal) {
            m_mapUpdated.emplace(entry->id, entry);
            continue;
        }
        // The entry leaves this map before the other one takes it, as two owners would delete it
        // twice.
        m_mapInProgress[category].RemoveKey(update.id);
        // OnAchieveSelect stores completed entries with state 1, so the state alone does not tell
        // completed from in progress; the map holding the entry does.
        entry->state = 0;
        Store(m_mapCompleted[category], entry);
        m_mapUpdated.emplace(entry->id, entry);
        m_listNewlyCompleted.push_back(entry->id);
        CUISoundManager::PlayInSound(kAchieveSound, 0);
        // The chain of follow-up achievements the same count may complete.
        std::uint32_t next = AchievementRow::NextId(*row);
        // With follow-up goals 100 and 200 and a count of 120, the first is completed at once with
        // its count cut to 100, and the second goes in progress at 120 and ends the chain. The
        // guard stops follow-up ids that lead back to each other from looping forever.
        for (int guard = 0; next != 0 && guard < 1024; ++guard) {
            const TB_ACHIEVEMENT* nextRow = FindRow(next);
            if (!nextRow) break;
            const auto nextCategory = static_cast<std::size_t>(AchievementRow::Category(*nextRow));
            AchievementEntry* follow = MakeEntry(*nextRow, count, 1);
            if (follow->count >= follow->goal) {
                follow->count = follow->goal;
                follow->state = 0;
                Store(m_mapCompleted[nextCategory], follow);
                m_listNewEntries.push_back(follow);
                m_listNewlyCompleted.push_back(follow->id);
                CUISoundManager::PlayInSound(kAchieveSound, 0);
                next = AchievementRow::NextId(*nextRow);
                continue;
            }
            Store(m_mapInProgress[nextCategory], follow);
            m_listNewEntries.push_back(follow);
            break;
        }
        if (AchievementDialog_cl* window = AchievementWindow()) window->SetAlarmRunning();
    }
    // Once for the whole batch, after every entry has reached its final map.
    RefreshWindow();
}

// Forgets each stage of the row's group, but only within the row's own category.
void CAchievementManager::ResetGroup(const TB_ACHIEVEMENT& row) {
    const auto category = static_cast<std::size_t>(AchievementRow::Category(row));
    if (category >= kCategoryCount) return;
    const std::uint16_t group = AchievementRow::Group(row);
    auto sameGroup = [group](std::uint32_t id) {
        const TB_ACHIEVEMENT* other = FindRow(id);
        return other && AchievementRow::Group(*other) == group;
    };
    for (EntryMap* map : {&m_mapInProgress[category], &m_mapCompleted[category]}) {
        for (std::uint32_t key : map->Keys()) {
            if (!sameGroup(key)) continue;
            AchievementEntry* entry = map->Lookup(key);
            // Out of the map first, because DropEntry deletes the entry.
            map->RemoveKey(key);
            DropEntry(entry);
        }
    }
    m_listFinished[category].remove_if([&](std::int32_t id) { return sameGroup(static_cast<std::uint32_t>(id)); });
}

// Turns a completed entry into a finished id. A repeated reward finds no completed entry and
// changes nothing, so the id is not listed twice.
void CAchievementManager::OnAchieveReward(std::uint32_t id) {
    const TB_ACHIEVEMENT* row = FindRow(id);
    if (!row) return;
    const auto category = static_cast<std::size_t>(AchievementRow::Category(*row));
    AchievementEntry* entry = m_mapCompleted[category].Lookup(id);
    if (!entry) return;
    m_mapCompleted[category].RemoveKey(id);
    DropEntry(entry);
    const auto key = static_cast<std::int32_t>(id);
    m_listFinished[category].push_back(key);
    m_listRewardedRecent.push_back(key);
    m_listRewardedRecentByCategory[category].push_back(key);
    RefreshWindow();
}

// Looks through all three stages in every category, so the caller need not know where the id
// belongs.
bool CAchievementManager::IsTracked(std::int32_t id) const {
    const auto key = static_cast<std::uint32_t>(id);
    for (int c = 0; c < kCategoryCount; ++c) {
        const auto& finished = m_listFinished[static_cast<std::size_t>(c)];
        if (std::find(finished.begin(), finished.end(), id) != finished.end()) return true;
        if (m_mapInProgress[static_cast<std::size_t>(c)].Contains(key)) return true;
        if (m_mapCompleted[static_cast<std::size_t>(c)].Contains(key)) return true;
    }
    return false;
}

// Puts achievements that may begin at the player's level in progress with a count of 0. Without a
// local player there is no level to compare with, so nothing is added.
void CAchievementManager::AddStartableAchievements() {
    const bool player = LocalPlayer::Exists();
    if (!player || !m_bInit) return;
    const int level = LocalPlayer::GetLevel();
    for (const TB_ACHIEVEMENT_BEGIN& begin : CTableManager::GetTable<TB_ACHIEVEMENT_BEGIN>()) {
        // A row with f3 at 20 is skipped at level 19 and taken at level 20.
        if (begin.f3 > level) continue;
        const auto id = static_cast<std::int32_t>(begin.f2);
        // Keeps existing progress: Store would replace a running entry with a fresh one at 0.
        if (IsTracked(id)) continue;
        const TB_ACHIEVEMENT* row = FindRow(begin.f2);
        if (!row) continue;
        Store(m_mapInProgress[static_cast<std::size_t>(AchievementRow::Category(*row))], MakeEntry(*row, 0, 1));
    }
}

// Empties the records of recent changes without deleting entries, which still belong to the maps.
void CAchievementManager::ClearRecentChanges() {
    m_mapUpdated.clear();
    m_listRewardedRecent.clear();
    m_listNewEntries.clear();
    for (auto& list : m_listRewardedRecentByCategory) list.clear();
    m_listNewlyCompleted.clear();
}

void CAchievementManager::RefreshWindow() {
    AchievementDialog_cl* window = AchievementWindow();
    if (!window) return;
    // An open window is filled right away; a closed one is only marked, which puts the work off.
    if (window->IsOpen()) window->FillAchievementList(false);
    else window->SetFillPending();
}

// Merges by type: types absent from the records keep their earlier value, and the last record of a
// repeated type wins.
void CAchievementManager::SetStatistics(const std::vector<AchievementStatistic>& records) {
    for (const AchievementStatistic& record : records) m_mapStatistics[record.type] = record;
}

const AchievementStatistic* CAchievementManager::FindStatistic(std::uint8_t type) const {
    if (m_mapStatistics.empty()) return nullptr;
    const auto it = m_mapStatistics.find(type);
    return it == m_mapStatistics.end() ? nullptr : &it->second;
}

void CAchievementManager::FormatStatistic(std::uint8_t type, std::wstring& out) const {
    const AchievementStatistic* stat = FindStatistic(type);
    if (!stat) {
        out = L"0";
        return;
    }
    const std::int64_t v = stat->value;
    // Carries only the low 32 bits, read as signed; the date and duration cases below use the full
    // value.
    const std::wstring low = std::to_wstring(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    auto one = [&](std::uint32_t text) { out = FormatUITextW(text, {low.c_str()}); };
    switch (type) {
    case 1: case 2: {
        const auto seconds = static_cast<std::time_t>(v);
        std::tm local{};
        const bool ok = localtime_r(&seconds, &local) != nullptr;
        // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
        // A failed conversion gives zeros for all three parts.
        const std::wstring year = std::to_wstring(ok ? local.tm_year + 1900 : 0);
        const std::wstring month = std::to_wstring(ok ? local.tm_mon + 1 : 0);
        const std::wstring day = std::to_wstring(ok ? local.tm_mday : 0);
        out = FormatUITextW(39004, {year.c_str(), month.c_str(), day.c_str()});
        break;
    }
    case 3: case 4: {
        // A value of 125 is shown as 2 minutes and 5 seconds.
        const std::wstring minutes = std::to_wstring(v / 60);
        const std::wstring seconds = std::to_wstring(v % 60);
        out = FormatUITextW(39006, {minutes.c_str(), seconds.c_str()});
        break;
    }
    case 5: one(39008); break;
    case 6: case 7: case 10: case 11: one(39010); break;
    case 8: case 9: case 12: case 13: one(39012); break;
    case 14: case 15: one(39014); break;
    // An unknown type leaves the caller's text as it was.
    default: break;
    }
}

// Gives the index, 0 to 4, of the highest threshold the ratio reaches, or -1 when it reaches none
// or the category has no emblem row. The ratio is in ten-thousandths, so 10000 is the whole
// category.
int CAchievementManager::EmblemGrade(int category, float ratio) const {
    const TB_ACHIEVEMENT_EMBLEM* row =
        CTableManager::FindAchievementEmblem(static_cast<std::uint16_t>(kEmblemKeyBase + category));
    if (!row) return -1;
    const std::uint16_t thresholds[5] = {row->f3, row->f4, row->f5, row->f6, row->f7};
    // The fraction is cut off, not rounded: 2999.9 does not reach a threshold of 3000.
    const int value = static_cast<int>(ratio);
    // Searched from the top, so with thresholds 1000, 3000, 5000, 7000 and 9000 a value of 6500
    // gives grade 2.
    for (int i = 4; i >= 0; --i)
        if (thresholds[i] <= value) return i;
    return -1;
}

// Achievements still waiting for their reward count as done here, along with the finished ones.
int CAchievementManager::CountCategoryDone(int category) const {
    if (!ValidCategory(category)) return 0;
    const auto c = static_cast<std::size_t>(category);
    return static_cast<int>(m_listFinished[c].size() + m_mapCompleted[c].GetCount());
}

int CAchievementManager::GetCategoryEmblemGrade(int category) const {
    if (!ValidCategory(category)) return -1;
    const auto c = static_cast<std::size_t>(category);
    const int n = CountCategoryDone(category);
    // A category without rows has no ratio (no division by zero).
    if (n == 0 || m_nTotal[c] == 0) return EmblemGrade(category, -1.0f);
    // With 3 of 8 achievements done the ratio is 3750.
    return EmblemGrade(category, static_cast<float>(n) / static_cast<float>(m_nTotal[c]) * 10000.0f);
}

// Grades a count given by the caller. A count of 0 is graded as ratio 0 and can reach a threshold
// of 0, whereas GetCategoryEmblemGrade gives -1 when nothing is done.
int CAchievementManager::GetEmblemGrade(int category, int count) const {
    if (!ValidCategory(category)) return -1;
    const std::int32_t total = m_nTotal[static_cast<std::size_t>(category)];
    if (total == 0) return -1;
    return EmblemGrade(category, static_cast<float>(count) / static_cast<float>(total) * 10000.0f);
}

// Searches only the finished ids; a completed achievement still waiting for its reward gives
// false.
bool CAchievementManager::IsAchievementRewarded(std::int32_t id) const {
    for (const auto& finished : m_listFinished)
        if (std::find(finished.begin(), finished.end(), id) != finished.end()) return true;
    return false;
}

// Counts the completed achievements whose reward is still to come, over all categories.
int CAchievementManager::CountCompleted() const {
    int sum = 0;
    for (const EntryMap& map : m_mapCompleted) sum += static_cast<int>(map.GetCount());
    return sum;
}

// Adds up what waits to be collected: completed achievements and claimable share point rewards.
int CAchievementManager::GetQuickMenuCount() const {
    return CountCompleted() + CSharePointManager::GetInstance().GetClaimableRewards();
}
