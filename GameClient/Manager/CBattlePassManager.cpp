/*
 * Keeps the player's battle pass as last received and derives the level from the table's reward
 * rows on demand. Apply fills the header and the reward map, MarkRewardReceived flips single flags
 * in it, and the level getters each repeat one walk over the rows. Nothing derived is cached, so a
 * change of points needs no further update.
 */
#include "Manager/CBattlePassManager.h"

#include <ctime>

#include "Network/Records/EventRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_PASS_INFO.h"
#include "Table/Rows/TB_PASS_REWARD.h"

namespace {

// Local midnight of 1 January 2000: tm_year counts from 1900, the zeroed month is January, and -1
// lets mktime decide on daylight saving.
std::int64_t StartOf2000() {
    std::tm local{};
    local.tm_year = 100;
    local.tm_mday = 1;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace

CBattlePassManager& CBattlePassManager::GetInstance() {
    static CBattlePassManager instance;
    return instance;
}

CBattlePassManager::CBattlePassManager() {
    // Start and end are equal, so the period is empty until Apply; Reset instead sets both to 0.
    m_Pass.tStart = StartOf2000();
    m_Pass.tEnd = m_Pass.tStart;
}

void CBattlePassManager::Reset() {
    m_Pass = BattlePassInfo{};
    m_Rewards.clear();
    m_bLoaded = false;
}

void CBattlePassManager::Apply(const STBattlePassInfo* info) {
    if (!info) return;
    m_Pass.nPassId = info->passId;
    m_Pass.nByte1 = info->passByte;
    m_Pass.tStart = static_cast<std::int64_t>(info->passTimeA);
    m_Pass.tEnd = static_cast<std::int64_t>(info->passTimeB);
    m_Pass.nPoints = info->passExp;
    m_Pass.bExpanded = info->passUpgraded;
    for (const STBattlePassMission& wire : info->missions) {
        // The initialiser is positional and must follow the member order of BattlePassRewardState:
        // missionByteB becomes the normal flag and missionByteC the premium flag.
        m_Rewards[wire.missionId] =
            BattlePassRewardState{wire.missionId,    wire.missionByteA,  wire.missionValueA,
                                  wire.missionValueB, wire.missionCount,  wire.missionByteB,
                                  wire.missionValueC, wire.missionValueD, wire.missionByteC};
    }
    m_bLoaded = true;
}

void CBattlePassManager::MarkRewardReceived(std::uint32_t rewardId, bool premium) {
    const auto it = m_Rewards.find(rewardId);
    // An unknown id is ignored, so no half-filled reward is created.
    if (it == m_Rewards.end()) return;
    (premium ? it->second.bPremiumReceived : it->second.bNormalReceived) = 1;
}

const CBattlePassManager::BattlePassRewardState* CBattlePassManager::GetRewardState(std::uint32_t rewardId) const {
    const auto it = m_Rewards.find(rewardId);
    return it == m_Rewards.end() ? nullptr : &it->second;
}

const CBattlePassManager::BattlePassRewardState* CBattlePassManager::FindRewardByLevel(int level) const {
    for (const auto& [id, state] : m_Rewards)
        if (state.nLevel == level) return &state;
    return nullptr;
}

bool CBattlePassManager::HasUnreceivedReward() const {
    // Needs both flags set on a reward to count it as done, and does not look at the player's
    // level. An empty map gives false.
    for (const auto& [id, state] : m_Rewards)
        if (!state.bNormalReceived || !state.bPremiumReceived) return true;
    return false;
}

CBattlePassManager::LevelWalk CBattlePassManager::_WalkLevels() const {
    LevelWalk walk;
    if (!m_bLoaded) return walk;
    const TB_PASS_INFO* info = CTableManager::FindPassInfo(m_Pass.nPassId);
    if (!info) return walk;
    bool levelDone = false;
    bool nextDone = false;
    // Relies on requirements rising in row order, as it stops at the first one above the points.
    // With requirements 0, 100 and 250, 120 points give the second row's level, 100 as its points
    // and 250 as the next; 300 points give 250 for both.
    for (const TB_PASS_REWARD& row : CTableManager::GetTable<TB_PASS_REWARD>()) {
        if (row.passId != info->key) continue;
        const std::uint32_t required = row.requiredPoints;
        if (!levelDone) {
            // A requirement equal to the points counts as reached. If even the first row is above
            // them, the level stays 0.
            if (required > m_Pass.nPoints) {
                levelDone = true;
            } else {
                walk.level = row.level;
                walk.levelPoints = required;
            }
        }
        if (!nextDone) {
            walk.nextPoints = required;
            if (required > m_Pass.nPoints) nextDone = true;
        }
        if (levelDone && nextDone) break;
    }
    return walk;
}

int CBattlePassManager::GetLevel() const { return _WalkLevels().level; }

std::uint32_t CBattlePassManager::GetLevelPoints() const { return _WalkLevels().levelPoints; }

std::uint32_t CBattlePassManager::GetNextLevelPoints() const { return _WalkLevels().nextPoints; }
