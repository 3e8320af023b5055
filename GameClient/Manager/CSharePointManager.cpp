/*
 * Keeps the character's share points and maze limit counts and turns them into window rows, alarms
 * and a count of claimable rewards. Server records pass through the FromWire overloads into the
 * maps; OnSharePointUpdate then stores, recounts, redraws and raises alarms, while OnRewardAnswer
 * marks a reward as taken and redraws just that row. The static Calc and state functions hold the
 * level rules, so the lists, the alarms and the count share one reading of the tb_DS_Point
 * thresholds. A district entry has to exist before its mazes can be stored. The limit counts are a
 * separate set of maps that EnterCount and the reward getters read.
 */
#include "Manager/CSharePointManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Manager/CGeneralMessageAlarmManager.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/MazeLimitRecords.h"
#include "Network/Records/StateRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_DS_POINT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Character/AchievementDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr int kFullDistrictAlarm = 10;
constexpr int kClaimableMazeAlarm = 7;
constexpr int kRewardFailedBox = 702;
constexpr int kRewardFailedResult = 2;
constexpr int kSharePopupLayout = 2;
constexpr std::int32_t kSwappedMazeA = 34;
constexpr std::int32_t kSwappedMazeB = 35;

// Ids travel as 32-bit values but the table key has 16 bits. The range test comes before the cast,
// since 65537 would otherwise wrap to 1 and find another row.
const TB_DS_POINT* SharePointRow(std::int32_t key) {
    if (key < 1 || key > 0xFFFF) return nullptr;
    return CTableManager::FindDSPoint(static_cast<std::uint16_t>(key));
}

// A maze row uses the five values as rising level limits; for a district row the callers use just
// thresholds[0], as the goal.
std::array<int, 5> Thresholds(const TB_DS_POINT& row) { return {row.thresholds[0], row.thresholds[1], row.thresholds[2], row.thresholds[3], row.thresholds[4]}; }

// The maze's limit group (0: none).
std::uint16_t MazeLimitGroupOf(std::uint16_t mazeId) {
    // The group number is read from descriptionTextId. A missing row also gives 0, so EnterCount
    // then looks the maze up by its own id.
    const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(mazeId);
    return row ? row->descriptionTextId : 0;
}

AchievementDialog_cl* ShareWindow() { return FindInGameDialog<AchievementDialog_cl>(); }

}  // namespace

// Leaves m_bLoaded alone; that flag changes only through SetLoaded and OnLoginSceneActivated.
void CSharePointManager::Init() {
    m_mapDistricts.clear();
    m_mapEnterLimits.clear();
    m_mapEnterLimitGroups.clear();
    m_mapRewardLimits.clear();
    m_nClaimableRewards = 0;
}

void CSharePointManager::Release() {
    m_mapDistricts.clear();
    m_mapEnterLimits.clear();
    m_mapEnterLimitGroups.clear();
}

// The districts, the reward limits and the claimable count survive this; only the loaded flag and
// the enter counts start afresh.
void CSharePointManager::OnLoginSceneActivated() {
    m_bLoaded = false;
    m_mapEnterLimits.clear();
    m_mapEnterLimitGroups.clear();
}

// ---- Share points ------------------------------------------------------------

bool CSharePointManager::UpsertDistrict(const SharePointRecord& record) {
    // Tested before the map's operator[], which would otherwise create an entry for the ignored
    // id.
    if (record.id < 1) return false;
    // An existing entry is overwritten in place, so its mazes stay and a pointer from
    // FindDistrictRecord remains valid, now showing the new values.
    SharePointDistrict& district = m_mapDistricts[record.id];
    const bool made = !district.record;
    if (made) district.record = std::make_unique<SharePointRecord>();
    *district.record = record;
    return made;
}

void CSharePointManager::UpdateMazeRecord(const SharePointMazeRecord& record) {
    if (record.key < 1) return;
    const auto it = m_mapDistricts.find(record.district);
    if (it == m_mapDistricts.end()) return;
    auto& mazes = it->second.mazes;
    const auto held = mazes.find(record.key);
    // Read before the new record is stored below, because the result window needs both values. A
    // maze seen for the first time counts as 0 before.
    const int before = held == mazes.end() ? 0 : held->second.points;
    if (MazeResultDialog_cl* result = FindInGameDialog<MazeResultDialog_cl>())
        result->SetSharePoints(before, record.points);
    mazes[record.key] = record;
}

// The manager keeps ownership; the pointer is good until the districts are cleared.
const SharePointRecord* CSharePointManager::FindDistrictRecord(std::int32_t districtId) const {
    const auto it = m_mapDistricts.find(districtId);
    return it == m_mapDistricts.end() ? nullptr : it->second.record.get();
}

const SharePointMazeRecord* CSharePointManager::FindMazeRecord(const SharePointDistrict& district, std::int32_t key) {
    const auto it = district.mazes.find(key);
    return it == district.mazes.end() ? nullptr : &it->second;
}

// Walks the districts in ascending id and returns the first match, so a key held by two districts
// resolves to the lower district id.
const SharePointMazeRecord* CSharePointManager::FindMazeRecordAnyDistrict(std::int32_t key) const {
    for (const auto& [id, district] : m_mapDistricts)
        if (const SharePointMazeRecord* maze = FindMazeRecord(district, key)) return maze;
    return nullptr;
}

// The id may name a district or a maze; both kinds of key belong to the same table.
bool CSharePointManager::HasShareRecord(std::int32_t id) const {
    return FindDistrictRecord(id) || FindMazeRecordAnyDistrict(id);
}

int CSharePointManager::GetDistrictRewardState(const SharePointRecord* record, int goal) {
    if (!record || !SharePointRow(record->id)) return 1;
    // Tested before the points, so a rewarded district stays at 2 whatever its points are now. The
    // answer 0 means claimable.
    if (record->rewarded) return 2;
    return record->points < goal ? 1 : 0;
}

float CSharePointManager::CalcPercent(int points, int goal) {
    // A goal of 0 has no share to show.
    if (goal == 0) return 0.0f;
    // The cap keeps points beyond the goal at 100. The line after it cuts off instead of rounding:
    // 2 of 3 becomes 6666.67, then 6666, and shows as 66.66.
    const float share = std::min(static_cast<float>(points) / static_cast<float>(goal), 1.0f);
    return static_cast<float>(static_cast<int>(share * 10000.0f)) / 100.0f;
}

// Finds the first threshold the points have not reached and measures the way from the previous
// one. With thresholds 10, 20, 30, 40, 50 and 25 points the loop stops at i = 2, numerator 5 and
// span 10, giving about 50 percent and level 3. With 50 points no threshold is left, so the rate
// is 100 and level is 6. Callers set both outputs to 0 first, as a missing row leaves them
// untouched.
float CSharePointManager::CalcProgressRate(std::int32_t key, int& level, int points, int& levelCount) {
    const TB_DS_POINT* row = SharePointRow(key);
    if (!row) return 0.0f;
    const std::array<int, 5> t = Thresholds(*row);
    int numerator = 0;
    int span = 0;
    levelCount = kLevelCount;
    for (int i = 0; i < kLevelCount; ++i) {
        level = i;
        // A threshold of 0 ends the list early, and a fifth equal to the fourth means there is no
        // fifth level. With 10, 20, 30, 0, 0 and 30 points the loop stops here at i = 3, so level
        // equals levelCount and the rate stays 100.
        if (t[static_cast<std::size_t>(i)] == 0 || (i == 4 && t[4] == t[3])) {
            levelCount = i;
            break;
        }
        if (points < t[static_cast<std::size_t>(i)]) {
            numerator = i > 0 ? points - t[static_cast<std::size_t>(i - 1)] : points;
            span = i > 0 ? t[static_cast<std::size_t>(i)] - t[static_cast<std::size_t>(i - 1)] : t[0];
            break;
        }
        // Reached only when the points meet the fifth threshold; 5 then equals levelCount and
        // marks every level as done.
        if (i == 4) level = 5;
    }
    float rate = 100.0f;
    if (level != levelCount) {
        // Two equal thresholds leave no span to cross: the level is full.
        rate = span == 0 ? 100.0f
                         : std::min(static_cast<float>(numerator) / static_cast<float>(span) * 100.0f + 0.005f, 100.0f);
    }
    // From the 0-based loop index to the 1-based level shown, so level - 1 is the number of levels
    // completed.
    level += 1;
    return rate;
}

// The level must be the 1-based one from CalcProgressRate. With three levels all completed, level
// is 4: two rewards taken give 0 (claimable), three give 2. At level 3 with two taken the answer
// is 1, since nothing more is finished yet.
int CSharePointManager::GetMazeRewardState(std::int32_t key, int rewardedLevels, int level) {
    const TB_DS_POINT* row = SharePointRow(key);
    if (!row) return 0;
    int levels = kLevelCount;
    const std::array<int, 5> t = Thresholds(*row);
    // Ends the list by the same rule as CalcProgressRate; change both together or the reward state
    // and the shown level drift apart.
    for (int i = 0; i < kLevelCount; ++i)
        if (t[static_cast<std::size_t>(i)] == 0 || (i == 4 && t[4] == t[3])) {
            levels = i;
            break;
        }
    if (rewardedLevels == levels) return 2;
    return rewardedLevels >= level - 1 ? 1 : 0;
}

// A maze adds at most one, however many of its levels wait for a reward. The result is also kept
// for GetClaimableRewards, so this has to run after each change to points or rewards.
int CSharePointManager::CountClaimableRewards() {
    int count = 0;
    for (const auto& [id, district] : m_mapDistricts) {
        if (!district.record) continue;
        const TB_DS_POINT* row = SharePointRow(district.record->id);
        if (!row) continue;
        if (GetDistrictRewardState(district.record.get(), row->thresholds[0]) == 0) ++count;
        for (const auto& [key, maze] : district.mazes) {
            int level = 0;
            int levelCount = 0;
            CalcProgressRate(key, level, maze.points, levelCount);
            if (GetMazeRewardState(key, maze.rewardedLevels, level) == 0) ++count;
        }
    }
    m_nClaimableRewards = count;
    return count;
}

void CSharePointManager::RefreshAchievementDialog() {
    AchievementDialog_cl* window = ShareWindow();
    if (!window) return;
    // A closed window is only marked for a later refresh; its lists are not built now.
    if (!window->IsOpen()) {
        window->SetShareRefreshPending();
        return;
    }
    window->SelectCategory(false);
    window->ClearShareList();
    // Position of the district in the main list, which ties the maze rows to it. It advances only
    // for districts that were really added, so skipped ones leave no gap.
    int mainRow = 0;
    bool sent = false;
    for (const auto& [id, district] : m_mapDistricts) {
        if (!district.record) continue;
        const TB_DS_POINT* row = SharePointRow(district.record->id);
        if (!row) continue;
        const std::wstring name = GetUITextW(row->nameTextId);
        const std::wstring second = GetUITextW(row->secondNameTextId);
        window->FillShareMainList(district.record->id, name.c_str(), second.c_str(),
                                  CalcPercent(district.record->points, row->thresholds[0]),
                                  GetDistrictRewardState(district.record.get(), row->thresholds[0]));
        sent = true;
        // Applies only when the district holds both keys, which also guarantees that the at()
        // below finds its entry.
        const bool swap = district.mazes.count(kSwappedMazeA) && district.mazes.count(kSwappedMazeB);
        for (const auto& [key, held] : district.mazes) {
            const TB_DS_POINT* mazeRow = SharePointRow(key);
            if (!mazeRow) continue;
            // Keys 34 and 35 of one district show each other's records.
            const SharePointMazeRecord& maze =
                !swap ? held : district.mazes.at(key == kSwappedMazeA ? kSwappedMazeB : key == kSwappedMazeB ? kSwappedMazeA : key);
            int level = 0;
            int levelCount = 0;
            // The thresholds and the name come from the row's own key, the points and rewarded
            // levels from the record chosen above. With both present, row 34 measures the points
            // of 35 against the thresholds of 34.
            const float rate = CalcProgressRate(key, level, maze.points, levelCount);
            const std::wstring mazeName = GetUITextW(mazeRow->secondNameTextId);
            window->FillShareSubList(key, mainRow, mazeName.c_str(), level, rate,
                                     GetMazeRewardState(key, maze.rewardedLevels, level), levelCount);
        }
        ++mainRow;
    }
    if (sent) window->UpdateShareLists();
}

// Updates one row without rebuilding the list; does nothing when the window or the table row is
// missing.
void CSharePointManager::RefreshDistrictRow(const SharePointRecord& record) {
    const TB_DS_POINT* row = SharePointRow(record.id);
    AchievementDialog_cl* window = ShareWindow();
    if (!row || !window) return;
    const std::wstring name = GetUITextW(row->nameTextId);
    const std::wstring second = GetUITextW(row->secondNameTextId);
    window->SelectShareMainList(record.id, name.c_str(), second.c_str(), CalcPercent(record.points, row->thresholds[0]),
                                GetDistrictRewardState(&record, row->thresholds[0]));
}

void CSharePointManager::RefreshMazeRow(const SharePointMazeRecord& record) {
    AchievementDialog_cl* window = ShareWindow();
    if (!window) return;
    window->SelectCategory(false);
    const TB_DS_POINT* row = SharePointRow(record.key);
    // A missing row does not stop the update: the name is empty, and level and levelCount keep the
    // 0 set below.
    const std::wstring name = row ? GetUITextW(row->secondNameTextId) : std::wstring();
    int level = 0;
    int levelCount = 0;
    const float rate = CalcProgressRate(record.key, level, record.points, levelCount);
    window->SelectShareSubList(record.key, name.c_str(), L"", level, rate,
                               GetMazeRewardState(record.key, record.rewardedLevels, level), levelCount);
}

// The order matters: the district goes first because UpdateMazeRecord drops a maze whose district
// has no entry, and the count and the window follow once both records are stored.
void CSharePointManager::OnSharePointUpdate(const SharePointRecord& district, const SharePointMazeRecord& maze) {
    UpsertDistrict(district);
    UpdateMazeRecord(maze);
    CountClaimableRewards();
    RefreshAchievementDialog();
    CGeneralMessageAlarmManager& alarms = CGeneralMessageAlarmManager::GetInstance();
    if (const TB_DS_POINT* row = SharePointRow(district.id)) {
        const float percent = CalcPercent(district.points, row->thresholds[0]);
        // Because CalcPercent cuts off, the alarm waits for a full 100 rather than a rounded one.
        // It repeats with each update until the reward is taken.
        if (!district.rewarded && percent >= 100.0f)
            alarms.AddPointAlarm(kFullDistrictAlarm, district.id, static_cast<int>(percent), false);
    }
    if (maze.first > 0) {
        int level = 0;
        int levelCount = 0;
        CalcProgressRate(maze.key, level, maze.points, levelCount);
        // The row is tested separately because GetMazeRewardState answers 0 without a row too. The
        // alarm carries level - 1, the last level completed: 3 when CalcProgressRate gave 4.
        if (SharePointRow(maze.key) && GetMazeRewardState(maze.key, maze.rewardedLevels, level) == 0)
            alarms.AddPointAlarm(kClaimableMazeAlarm, maze.key, level - 1, false);
    }
    if (QuestDialog_cl* quests = FindInGameDialog<QuestDialog_cl>()) quests->RefreshMissionCategories();
}

void CSharePointManager::OnRewardAnswer(std::int32_t id, std::uint8_t rewardedLevels, std::uint8_t result,
                                        const std::vector<STRewardItem>& rewards) {
    if (result == kRewardFailedResult) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kRewardFailedBox, kRewardFailedBox, [](int) { return true; });
        return;
    }
    // Other non-zero results end silently, with the records unchanged.
    if (result != 0) return;
    std::wstring title;
    // The id carries no kind, so districts are tried first; an id that is both a district and a
    // maze key is handled as the district, and rewardedLevels is then not used.
    const auto district = m_mapDistricts.find(id);
    if (district != m_mapDistricts.end() && district->second.record) {
        // Set before the row is redrawn, so that the row already shows state 2.
        district->second.record->rewarded = 1;
        RefreshDistrictRow(*district->second.record);
        // The district table has a signed 16-bit key; an id outside it leaves the title empty, and
        // no popup appears.
        const TB_DISTRICT* row = id >= 0 && id <= 0x7FFF ? CTableManager::FindDistrict(static_cast<std::int16_t>(id)) : nullptr;
        if (row) title = GetUITextW(row->nameTextId);
    } else {
        for (auto& [districtId, entry] : m_mapDistricts) {
            const auto maze = entry.mazes.find(id);
            if (maze == entry.mazes.end()) continue;
            // The answer holds the new total of rewarded levels, not an increment, so it replaces
            // the old value.
            maze->second.rewardedLevels = rewardedLevels;
            RefreshMazeRow(maze->second);
            if (const TB_DS_POINT* row = SharePointRow(id)) title = GetUITextW(row->secondNameTextId);
            break;
        }
    }
    if (!rewards.empty() && !title.empty())
        if (RewardPopupDialog_cl* popup = FindInGameDialog<RewardPopupDialog_cl>()) {
            popup->ClearRewardText();
            popup->AddRewardLine(title, 0);
            for (const STRewardItem& item : rewards)
                popup->AddRewardItem(static_cast<std::int32_t>(item.itemId), item.count, 0);
            popup->SetRewardList(kSharePopupLayout);
        }
    // Runs after either branch, so the cached count no longer includes the reward just taken.
    CountClaimableRewards();
}

// ---- Maze limit counts ---------------------------------------------------------

void CSharePointManager::ResetEnterLimits() {
    // Walks the single mazes only; the group counts keep their values.
    for (auto& [id, limit] : m_mapEnterLimits) limit.count = 0;
}

int CSharePointManager::EnterCount(std::uint16_t mazeId, bool extra) const {
    // With no limits stored the answer is 0 without a table lookup.
    if (m_mapEnterLimits.empty() && m_mapEnterLimitGroups.empty()) return 0;
    // A maze with a group is counted by the group alone: if the group has no entry the answer is
    // 0, even when the maze has an entry of its own.
    if (const std::uint16_t group = MazeLimitGroupOf(mazeId); group > 0) {
        const auto it = m_mapEnterLimitGroups.find(group);
        if (it == m_mapEnterLimitGroups.end()) return 0;
        return extra ? it->second.extraCount : it->second.count;
    }
    const auto it = m_mapEnterLimits.find(mazeId);
    if (it == m_mapEnterLimits.end()) return 0;
    return extra ? it->second.extraCount : it->second.count;
}

int CSharePointManager::GetEnterCount(std::uint16_t mazeId) const { return EnterCount(mazeId, false); }
int CSharePointManager::GetEnterExtraCount(std::uint16_t mazeId) const { return EnterCount(mazeId, true); }

// Looked up directly by id, without the group step that EnterCount takes.
int CSharePointManager::GetRewardCount(std::uint16_t id) const {
    const auto it = m_mapRewardLimits.find(id);
    return it == m_mapRewardLimits.end() ? 0 : it->second.count;
}

int CSharePointManager::GetRewardExtraCount(std::uint16_t id) const {
    const auto it = m_mapRewardLimits.find(id);
    return it == m_mapRewardLimits.end() ? 0 : it->second.extraCount;
}

// ---- The wire records ------------------------------------------------------------

SharePointRecord CSharePointManager::FromWire(const STDistrictShareState& state) {
    return {static_cast<std::int32_t>(state.districtKey), static_cast<std::int32_t>(state.districtValue),
            state.districtByte};
}

SharePointMazeRecord CSharePointManager::FromWire(const STMazeShareState& state) {
    // Filled by position, so it depends on the member order of SharePointMazeRecord. The wire
    // names mislead: stateType becomes the maze key, stateKey the district and stateValueC the
    // points.
    return {static_cast<std::int32_t>(state.stateValueA), static_cast<std::int32_t>(state.stateType),
            static_cast<std::int32_t>(state.stateKey),    static_cast<std::int32_t>(state.stateValueB),
            static_cast<std::int32_t>(state.stateValueC), state.stateByte};
}

MazeLimitCount CSharePointManager::FromWire(const STMazeLimitEntry& entry) {
    return {entry.key, entry.first, entry.second};
}

MazeLimitGroup CSharePointManager::FromWire(const STMazeLimitGroup& group) {
    MazeLimitGroup out;
    // The key is narrowed to the 16 bits that the group maps use.
    out.id = static_cast<std::uint16_t>(group.groupKey);
    out.count = group.bytes[0];
    out.extraCount = group.bytes[1];
    // Members are stored by key, so of two entries with the same key the later one wins.
    for (const STMazeLimitEntry& member : group.entries) out.members[member.key] = FromWire(member);
    return out;
}
