#pragma once
// The battle arena: the running match's score list, the matching state and
// the special-maze flag.
#include <cstdint>
#include <utility>
#include <vector>

#include "Network/Records/ModeBodyRecords.h"

struct STTwoIdsAndByte;

class CBattleArenaManager {
public:
    static CBattleArenaManager& GetInstance() {
        static CBattleArenaManager instance;
        return instance;
    }
    void Release() {
        m_iMatchingState = 0;
        m_ScoreList.clear();
        m_MatchedPlayers.clear();
        m_usMatchedMaze = 0;
        m_TimeWindows.clear();
        m_iServerState = 0;
        m_iMatchingKind = 0;
    }
    void OnServerSecond() { ++m_iSecondSteps; }

    // The arena matching: 0 none, 1 and 2 while matching, 3 matched.
    int GetMatchingState() const { return m_iMatchingState; }
    void SetMatchingState(int state) { m_iMatchingState = state; }

    // One participant's score entry of the running match.
    struct SScoreEntry {
        std::uint32_t characterId = 0;
        int score = 0;
    };
    // The participants' score entries; empty outside a match.
    const std::vector<SScoreEntry>& GetScoreList() const { return m_ScoreList; }
    void SetScoreList(std::vector<SScoreEntry> entries) { m_ScoreList = std::move(entries); }

    int m_iSecondSteps = 0;

    // ---- Matching steps and the special maze
    // The waiting box of the matching.
    static constexpr int kMatchingWaitBox = 29120;
    // The special maze (the casual raid) started.
    static constexpr int kStepSpecialMazeStarted = 3;
    // Sets the matching step; step 3 also removes the waiting box when it is
    // the current box and releases the panel's cursor-mode lock.
    void SetMatchingStep(int step);
    int GetMatchingStep() const { return m_iMatchingStep; }
    // Non-zero while a special maze is in progress.
    static std::int32_t s_nSpecialMaze;
    static bool IsSpecialMaze() { return s_nSpecialMaze != 0; }

    // ---- The matching messages
    static constexpr int kArenaWindow = 90;
    static constexpr int kAutoMatchingWindow = 91;
    static constexpr int kStateMatching = 1;
    static constexpr int kStateMatched = 3;
    // Matching on: the automatic matching window opens, the arena window
    // closes.
    void OnMatchingEnter();
    // A matching state change of the server (two ids and the state byte).
    void OnMatchingState(const STTwoIdsAndByte& state);
    // The match was made: its players kept, the state matched.
    void OnMatchingComplete(const STMatchResult& result);
    // The arena's time windows: only those whose start and end are above 0.
    void OnTimeInfo(const STMatchStateInfo& info);
    const std::vector<STArenaMatchPlayer>& GetMatchedPlayers() const { return m_MatchedPlayers; }
    std::uint16_t GetMatchedMaze() const { return m_usMatchedMaze; }
    const std::vector<STMatchTimeWindow>& GetTimeWindows() const { return m_TimeWindows; }
    int GetServerMatchingState() const { return m_iServerState; }

private:
    std::vector<STArenaMatchPlayer> m_MatchedPlayers;
    std::uint16_t m_usMatchedMaze = 0;
    std::vector<STMatchTimeWindow> m_TimeWindows;
    int m_iServerState = 0;
    int m_iMatchingState = 0;
    int m_iMatchingStep = 0;
    std::vector<SScoreEntry> m_ScoreList;

    // ---- The matching window refreshed (a character's name change)
public:
    // Refreshes the arena matching state; with closeAutoMatching an open
    // auto-matching window closes. Each call is recorded (its flag).
    void RefreshMatchingDialog(bool closeAutoMatching) { m_MatchingRefreshes.push_back(closeAutoMatching); }
    const std::vector<bool>& GetMatchingRefreshes() const { return m_MatchingRefreshes; }

private:
    std::vector<bool> m_MatchingRefreshes;

    // ---- The friendly duel's pending pair (an invitation refused or ended)
public:
    // The matching goes back to none; each call is counted.
    void ClearPairRecord() {
        m_iMatchingState = 0;
        ++m_iPairRecordClears;
    }
    int GetPairRecordClears() const { return m_iPairRecordClears; }

private:
    int m_iPairRecordClears = 0;
    // ---- The matching's kind (what the NPC window's guard asks)
public:
    // 1 the PvP maze matching, 2 the maze matching; read while the matching
    // state is not 0.
    static constexpr int kKindPvpMaze = 1;
    static constexpr int kKindMaze = 2;
    int GetMatchingKind() const { return m_iMatchingKind; }
    void SetMatchingKind(int kind) { m_iMatchingKind = kind; }
    bool IsMatching() const { return m_iMatchingState != 0; }

private:
    int m_iMatchingKind = 0;
};
