#pragma once
// The battle pass: the player's pass header (id, period, points, expansion)
// and, per reward id, whether its normal and its premium part were received.
// The level and its point bounds come from the pass's tb_Pass_Reward rows.
// The pass messages (main 42, subs 48 to 50) fill it; the pass window and
// the quick menu read it.
#include <cstdint>
#include <map>

struct STBattlePassInfo;

class CBattlePassManager {
public:
    struct BattlePassInfo {
        std::uint32_t nPassId = 0;  // tb_Pass_Info key; 0 no pass
        std::uint8_t nByte1 = 0;
        std::int64_t tStart = 0;
        std::int64_t tEnd = 0;
        std::uint32_t nPoints = 0;
        std::uint8_t bExpanded = 0;
    };
    struct BattlePassRewardState {
        std::uint32_t nRewardId = 0;
        std::uint8_t nLevel = 0;
        std::uint32_t nValue1 = 0;
        std::uint32_t nValue2 = 0;
        std::uint16_t nValue3 = 0;
        std::uint8_t bNormalReceived = 0;
        std::uint32_t nValue4 = 0;
        std::uint16_t nValue5 = 0;
        std::uint8_t bPremiumReceived = 0;

        bool operator==(const BattlePassRewardState&) const = default;
    };

    static CBattlePassManager& GetInstance();
    virtual ~CBattlePassManager() = default;

    // Header zero, no reward states, not loaded.
    void Reset();
    // Copies the header and merges the reward list: new ids are inserted,
    // listed ones overwritten, the others kept. Loaded afterwards; a null
    // header does nothing.
    void Apply(const STBattlePassInfo* info);
    // The premium or the normal received flag of a known reward.
    void MarkRewardReceived(std::uint32_t rewardId, bool premium);
    const BattlePassRewardState* GetRewardState(std::uint32_t rewardId) const;
    // The first state of that level in ascending id order.
    const BattlePassRewardState* FindRewardByLevel(int level) const;
    // Some normal or premium flag is clear (whatever the expansion).
    bool HasUnreceivedReward() const;
    bool IsActive() const { return m_bLoaded && m_Pass.nPassId > 0; }
    bool IsLoaded() const { return m_bLoaded; }

    // From one walk over the pass's tb_Pass_Reward rows in key order; 0 when
    // not loaded, without the pass's info row or without reward rows.
    int GetLevel() const;
    std::uint32_t GetLevelPoints() const;
    // The first requirement above the points, else the last row's.
    std::uint32_t GetNextLevelPoints() const;

    const BattlePassInfo& GetPass() const { return m_Pass; }
    const std::map<std::uint32_t, BattlePassRewardState>& GetRewards() const { return m_Rewards; }

private:
    CBattlePassManager();
    struct LevelWalk {
        int level = 0;
        std::uint32_t levelPoints = 0;
        std::uint32_t nextPoints = 0;
    };
    LevelWalk _WalkLevels() const;

    BattlePassInfo m_Pass;
    std::map<std::uint32_t, BattlePassRewardState> m_Rewards;
    bool m_bLoaded = false;
};
