#pragma once
// The battle operation mode: the battle between two sides in the maze the
// arena's maze matching leads to. Holds the two team scores, every player's
// score entry, each player's death count, the local player's respawn wait
// after a death and the final result list, and drives the score board (HUD
// piece 23), the kill alarm (24), the raid timer (8) and the result window
// (in-game window 92). The in-game panel and its pieces are looked up at
// each use, so a destroyed panel is never called. A per-frame handler of the
// engine's update, registered at construction.
#include <cstdint>
#include <map>
#include <vector>

#include "Engine/VCallback.h"
#include "Network/Records/ModeBodyRecords.h"

class InGamePanel_cl;

class CBattleOperationManager : public IVisCallbackHandler_cl {
public:
    static CBattleOperationManager& GetInstance() {
        static CBattleOperationManager instance;
        return instance;
    }
    CBattleOperationManager();
    ~CBattleOperationManager() override;
    CBattleOperationManager(const CBattleOperationManager&) = delete;
    CBattleOperationManager& operator=(const CBattleOperationManager&) = delete;

    // The messages' records: a score entry of (51, 17), a result entry of
    // (51, 19).
    using ScoreEntry = STBattleOperationEntry;
    using ResultEntry = STBattleOperationRank;

    static constexpr int kAutoMatchingWindow = 91;
    static constexpr int kResultWindow = 92;
    static constexpr int kChatWindow = 9;
    static constexpr int kResultBox = 29111;
    static constexpr std::uint32_t kPointNoticeText = 60522;
    static constexpr int kBoardRows = 8;
    static constexpr int kDeathWaitStep = 5;
    static constexpr int kLongestRespawnWait = 30;

    // The maze of a match: `Reset`, the board's rows 0-7 laid out, and the
    // maze id stored only while there is a local player.
    void Setup(int mazeId);
    // The world of the running operation, kept by Setup; 0 (or below) for none.
    int GetMazeId() const { return m_nMazeId; }
    // Everything but the result byte back to the empty battle (maze id 0).
    void Reset();
    // Kept for the shutdown order's name.
    void Release() { Reset(); }
    // Hides the score board, the kill alarm and the raid timer.
    void HideHud();

    // (51, 17): the scores, the timer and the board.
    void OnScoreUpdate(const STBattleOperationInfo& record);
    // (51, 18): a player's team and death count.
    void OnMemberUpdate(std::uint32_t characterId, std::uint32_t team, std::uint32_t deathCount);
    // (51, 19): the result, shown once box 29111 is gone.
    void OnResult(const STBattleOperationRankList& record);
    // (3, 65) inside the battle world: the local player's respawn wait and
    // the kill alarm.
    void OnCharacterKilled(std::uint32_t dead, std::uint32_t killer);

    void SetDeathCount(std::uint32_t id, std::int32_t count) { m_DeathCounts[id] = count; }
    std::int32_t GetDeathCount(std::uint32_t id) const;
    // The local player's result entry, or null.
    const ResultEntry* GetMyResultEntry() const;
    // The result entry at index, or null.
    const ResultEntry* GetResultEntry(int index) const;
    // The respawn wait left at server time `now`: a clock before the death
    // counts as no time elapsed and a negative remainder as 0; 0 without a
    // recorded death.
    std::int64_t GetRemainingRespawnWait(std::int64_t now) const;

    // Per frame: opens the result window once box 29111 is gone.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // Read by the result window, the revival window and the warp handlers.
    bool m_bHudStarted = false;
    std::int32_t m_nScore1 = 0;
    std::int32_t m_nScore2 = 0;
    std::uint8_t m_nResult = 0;
    std::int32_t m_nResultState = 0;  // 0 none, 1 result received, 2 window opened
    std::int32_t m_nMazeId = -1;
    std::int64_t m_DeathTime = 0;
    std::int32_t m_nRespawnWait = 0;
    std::vector<ScoreEntry> m_ScoreEntries;
    std::vector<ResultEntry> m_ResultEntries;
    std::map<std::uint32_t, std::int32_t> m_DeathCounts;

private:
    // The in-game panel, looked up at each use (null without one).
    static InGamePanel_cl* _Panel();
    bool m_bRegistered = false;
};
