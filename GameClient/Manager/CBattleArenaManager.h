#pragma once
// The battle arena: the running match's score list.
#include <cstdint>
#include <utility>
#include <vector>

class CBattleArenaManager {
public:
    static CBattleArenaManager& GetInstance() {
        static CBattleArenaManager instance;
        return instance;
    }
    void Release() {
        m_iMatchingState = 0;
        m_ScoreList.clear();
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

private:
    int m_iMatchingState = 0;
    std::vector<SScoreEntry> m_ScoreList;

    // ---- The matching window refreshed (a character's name change)
public:
    // Refreshes the arena matching state; with closeAutoMatching an open
    // auto-matching window closes. Each call is recorded (its flag).
    void RefreshMatchingDialog(bool closeAutoMatching) { m_MatchingRefreshes.push_back(closeAutoMatching); }
    const std::vector<bool>& GetMatchingRefreshes() const { return m_MatchingRefreshes; }

private:
    std::vector<bool> m_MatchingRefreshes;
};
