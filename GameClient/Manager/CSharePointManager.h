#pragma once
// Share points and maze limit counts, per character.
// Share points: for each district the points toward its goal and whether its
// reward was taken, and for each maze of the district the points toward five
// level thresholds and how many level rewards were taken; the achievement
// window shows them in its share lists, and the rewards that can be claimed
// now feed the quick menu's achievement count.
// Maze limit counts: how often the character entered each maze or maze
// group, and took each limited maze reward.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct STDistrictShareState;
struct STMazeShareState;
struct STMazeLimitEntry;
struct STMazeLimitGroup;
struct STRewardItem;

struct SharePointRecord {
    std::int32_t id = 0;  // district id, also the tb_DS_Point key
    std::int32_t points = 0;
    std::uint8_t rewarded = 0;
};

struct SharePointMazeRecord {
    std::int32_t first = 0;  // above 0 when an update concerns the maze
    std::int32_t key = 0;    // maze key, also the tb_DS_Point key
    std::int32_t district = 0;
    std::int32_t fourth = 0;  // stored as received
    std::int32_t points = 0;
    std::uint8_t rewardedLevels = 0;
};

struct SharePointDistrict {
    std::unique_ptr<SharePointRecord> record;
    std::map<std::int32_t, SharePointMazeRecord> mazes;
};

struct MazeLimitCount {
    std::uint16_t id = 0;
    std::int32_t count = 0;
    std::int32_t extraCount = 0;
};

struct MazeLimitGroup {
    std::uint16_t id = 0;
    std::int32_t count = 0;
    std::int32_t extraCount = 0;
    std::map<std::uint16_t, MazeLimitCount> members;
};

class CSharePointManager {
public:
    static constexpr int kLevelCount = 5;

    static CSharePointManager& GetInstance() {
        static CSharePointManager instance;
        return instance;
    }
    virtual ~CSharePointManager() = default;

    void Init();
    void Release();
    // The login scene activated again: the loaded flag, the enter limits and
    // their groups go.
    void OnLoginSceneActivated();

    // ---- Share points
    void ClearDistricts() { m_mapDistricts.clear(); }
    // True when a new district entry was made; ids below 1 are ignored.
    bool UpsertDistrict(const SharePointRecord& record);
    // Ignored for keys below 1 and districts without an entry; the maze
    // result window hears the points before and after.
    void UpdateMazeRecord(const SharePointMazeRecord& record);
    const SharePointRecord* FindDistrictRecord(std::int32_t districtId) const;
    static const SharePointMazeRecord* FindMazeRecord(const SharePointDistrict& district, std::int32_t key);
    const SharePointMazeRecord* FindMazeRecordAnyDistrict(std::int32_t key) const;
    bool HasShareRecord(std::int32_t id) const;
    // 1 without a record or row, 2 when rewarded, 1 below the goal, else 0.
    static int GetDistrictRewardState(const SharePointRecord* record, int goal);
    // min(points / goal, 1) as a percentage with two decimals; a goal of 0
    // gives 0.
    static float CalcPercent(int points, int goal);
    // The percentage toward the next maze level; level is 1-based (level
    // count + 1 when all are done). 0 and outputs unchanged without a row.
    static float CalcProgressRate(std::int32_t key, int& level, int points, int& levelCount);
    // 0 without a row; 2 all rewarded; 1 when the earlier levels are
    // rewarded; else 0 (claimable).
    static int GetMazeRewardState(std::int32_t key, int rewardedLevels, int level);
    int CountClaimableRewards();
    int GetClaimableRewards() const { return m_nClaimableRewards; }
    void RefreshAchievementDialog();
    void RefreshDistrictRow(const SharePointRecord& record);
    void RefreshMazeRow(const SharePointMazeRecord& record);

    // The character's share-point update (3, 88) and a reward claim's
    // answer (3, 99).
    void OnSharePointUpdate(const SharePointRecord& district, const SharePointMazeRecord& maze);
    void OnRewardAnswer(std::int32_t id, std::uint8_t rewardedLevels, std::uint8_t result,
                        const std::vector<STRewardItem>& rewards);

    void SetLoaded(bool loaded) { m_bLoaded = loaded; }
    bool IsLoaded() const { return m_bLoaded; }
    const std::map<std::int32_t, SharePointDistrict>& GetDistricts() const { return m_mapDistricts; }

    // ---- Maze limit counts
    void ClearEnterLimits() { m_mapEnterLimits.clear(); }
    void UpsertEnterLimit(const MazeLimitCount& record) { m_mapEnterLimits[record.id] = record; }
    void UpdateEnterLimit(const MazeLimitCount& record) { m_mapEnterLimits[record.id] = record; }
    // Every count back to 0; the extra counts stay.
    void ResetEnterLimits();
    void ClearEnterLimitGroups() { m_mapEnterLimitGroups.clear(); }
    void UpsertEnterLimitGroup(const MazeLimitGroup& record) { SetGroup(m_mapEnterLimitGroups, record); }
    void UpdateEnterLimitGroup(const MazeLimitGroup& record) { SetGroup(m_mapEnterLimitGroups, record); }
    void EraseEnterLimitGroup(std::uint16_t groupId) { m_mapEnterLimitGroups.erase(groupId); }
    void ClearRewardLimits() { m_mapRewardLimits.clear(); }
    void UpsertRewardLimit(const MazeLimitGroup& record) { SetGroup(m_mapRewardLimits, record); }
    void UpdateRewardLimit(const MazeLimitGroup& record) { SetGroup(m_mapRewardLimits, record); }
    void EraseRewardLimit(std::uint16_t id) { m_mapRewardLimits.erase(id); }
    // Through the maze's limit group when its row names one.
    int GetEnterCount(std::uint16_t mazeId) const;
    int GetEnterExtraCount(std::uint16_t mazeId) const;
    int GetRewardCount(std::uint16_t id) const;
    int GetRewardExtraCount(std::uint16_t id) const;
    const std::map<std::uint16_t, MazeLimitCount>& GetEnterLimits() const { return m_mapEnterLimits; }
    const std::map<std::uint16_t, MazeLimitGroup>& GetEnterLimitGroups() const { return m_mapEnterLimitGroups; }
    const std::map<std::uint16_t, MazeLimitGroup>& GetRewardLimits() const { return m_mapRewardLimits; }

    // ---- The wire records
    static SharePointRecord FromWire(const STDistrictShareState& state);
    static SharePointMazeRecord FromWire(const STMazeShareState& state);
    static MazeLimitCount FromWire(const STMazeLimitEntry& entry);
    static MazeLimitGroup FromWire(const STMazeLimitGroup& group);

private:
    static void SetGroup(std::map<std::uint16_t, MazeLimitGroup>& map, const MazeLimitGroup& record) {
        map[record.id] = record;
    }
    // The entry count (extra = false) or extra count of a maze.
    int EnterCount(std::uint16_t mazeId, bool extra) const;

    std::map<std::int32_t, SharePointDistrict> m_mapDistricts;
    bool m_bLoaded = false;
    std::map<std::uint16_t, MazeLimitCount> m_mapEnterLimits;
    std::map<std::uint16_t, MazeLimitGroup> m_mapEnterLimitGroups;
    std::map<std::uint16_t, MazeLimitGroup> m_mapRewardLimits;
    int m_nClaimableRewards = 0;
};
