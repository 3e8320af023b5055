#pragma once
// Battle operations: the arena's kills and the operation mode's players,
// scores and result as the server sends them.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Network/Records/ModeBodyRecords.h"

class CBattleOperationManager {
public:
    static CBattleOperationManager& GetInstance() {
        static CBattleOperationManager instance;
        return instance;
    }
    void Release() {
        m_Kills.clear();
        m_Info = {};
        m_Scores.clear();
        m_Result = {};
        m_iResults = 0;
    }

    // A player died in the battle arena: the (dead id, killer id) pairs in
    // order, for the arena's score.
    void OnPlayerKilled(std::uint32_t deadId, std::uint32_t killerId) { m_Kills.emplace_back(deadId, killerId); }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& GetKills() const { return m_Kills; }

    // ---- The operation mode
    // The operation's values and players (replacing the ones before).
    void OnOperationInfo(const STBattleOperationInfo& info) { m_Info = info; }
    // A player's score (the latest per character).
    void OnPlayerScore(std::uint32_t characterId, std::uint32_t score, std::uint32_t value) {
        m_Scores[characterId] = {score, value};
    }
    // The operation's result rows.
    void OnResult(const STBattleOperationRankList& result) {
        m_Result = result;
        ++m_iResults;
    }
    const STBattleOperationInfo& GetInfo() const { return m_Info; }
    const std::vector<STOperationPlayer>& GetPlayers() const { return m_Info.entries; }
    // The (score, value) of a character; (0, 0) when none came.
    std::pair<std::uint32_t, std::uint32_t> GetScore(std::uint32_t characterId) const {
        auto found = m_Scores.find(characterId);
        return found == m_Scores.end() ? std::pair<std::uint32_t, std::uint32_t>{0, 0} : found->second;
    }
    const std::vector<STOperationResult>& GetResultRows() const { return m_Result.ranks; }
    int GetResultCount() const { return m_iResults; }

private:
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_Kills;
    STBattleOperationInfo m_Info;
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> m_Scores;
    STBattleOperationRankList m_Result;
    int m_iResults = 0;

    // ---- The operation set up for a matched maze
public:
    // Stores the maze id of the match (the operation mode completes it).
    void Setup(int mazeId) { m_nSetupMazeId = mazeId; }
    int GetSetupMazeId() const { return m_nSetupMazeId; }

private:
    int m_nSetupMazeId = 0;
};
