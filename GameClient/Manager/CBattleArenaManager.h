#pragma once
// The battle arena: the client's side of the automatic matching of the two
// battle modes entered through the arena window (one-to-one PvP matching and
// maze matching), the start wait once the battle zone is loaded, the arena's
// daily open schedule, the running match's score list and the special-maze
// flag.
//
// Matching status: 0 idle, 1 queued, 2 matched, 3 inside the battle zone.
// Battle stage: 0 none, 1 match made, 2 waiting for the start, 3 started.
// Matching type: 1 PvP arena matching, 2 maze matching (2 at construction).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Network/Records/ModeBodyRecords.h"

struct STTwoIdsAndByte;

// The arena's daily open schedule: period k opens at m_Times[2k] and closes
// at m_Times[2k + 1] (server seconds; 0 = not used).
struct BattleArenaSchedule {
    static constexpr int kTimes = 6;
    bool m_bValid = false;
    std::int64_t m_Times[kTimes] = {};
    bool m_IsOpening[kTimes] = {};
    bool m_Announced[kTimes] = {};
};

class CBattleArenaManager {
public:
    static CBattleArenaManager& GetInstance() {
        static CBattleArenaManager instance;
        return instance;
    }
    // Shutdown and tests: the matching reset, the score list emptied; the
    // type back to its construction value and the schedule cleared.
    void Release();

    static constexpr int kArenaWindow = 90;
    static constexpr int kAutoMatchingWindow = 91;
    static constexpr int kSkillWindow = 3;
    static constexpr int kStateQueued = 1;
    static constexpr int kStateMatched = 3;  // the auto-matching window's state
    static constexpr int kStateCancelled = 4;
    static constexpr int kTypePvp = 1;
    static constexpr int kTypeMaze = 2;
    // Older names of the two types (the NPC window's guard).
    static constexpr int kKindPvpMaze = kTypePvp;
    static constexpr int kKindMaze = kTypeMaze;
    static constexpr int kStatusQueued = 1;
    static constexpr int kStatusMatched = 2;
    static constexpr int kStatusInZone = 3;
    static constexpr int kMazeLeftBox = 29104;
    static constexpr int kPvpLeftBox = 1488;
    static constexpr int kMazeMatchedPartyBox = 29115;
    static constexpr int kMazeMatchedBox = 29116;
    static constexpr int kMatchingWaitBox = 29120;
    static constexpr int kPvpWaitBox = 1504;
    static constexpr std::uint32_t kEnterCountDownRow = 30002;
    static constexpr std::uint32_t kQueueText = 1489;
    static constexpr std::uint32_t kPvpMatchedText = 1494;
    static constexpr std::uint32_t kMazeMatchedText = 60572;
    static constexpr std::uint32_t kPvpCancelledText = 1499;
    static constexpr std::uint32_t kMazeCancelledText = 60573;
    static constexpr std::uint32_t kOpeningText = 60574;
    static constexpr std::uint32_t kClosingText = 60575;
    static constexpr int kScheduleSwitch = 13;

    // ---- Matching
    void ResetMatching(bool closeWindow);
    void ClearBattleState();
    void OnMazeMatchingEntered();
    void OnPvpMatchingEntered();
    // (51, 3): first = character id, value = reason.
    void OnMazeMatchingLeft(const STTwoIdsAndByte& record);
    // (51, 50): second = character id, value = reason.
    void OnPvpMatchingLeft(const STTwoIdsAndByte& record);
    void OnMazeMatchMade(const STMatchResult& record);
    void OnPvpMatchMade(const STPvpMatchList& record);
    void OnFriendlyPvpStarted();
    void OnFriendlyPvpEnded();
    void SetBattleStage(int stage);
    void OnPlaySceneActivated();
    void UpdateStartWait(float seconds);
    // The auto-matching window's texts of its states 1, 3 and 4.
    void GetQueueText(int type, std::wstring& out) const;
    void GetMatchedText(int type, std::wstring& out) const;
    void GetCancelledText(int type, std::wstring& out) const;
    const STMatchMemberInfo* FindMazeMember(std::uint32_t characterId) const;
    // The answer of box 1488: 0 sends the re-queue request of the arena
    // window's selected arena; any other answer opens the arena window.
    // False when a row of the re-queue is missing.
    static bool AnswerPvpRequeue(int button);

    // ---- The open schedule
    // (51, 6).
    void SetSchedule(const STMatchStateInfo& record);
    void ClearSchedule();
    // The server clock's one-second advance.
    void OnServerSecond();
    bool HaveAllPeriodsEnded(std::int64_t now) const;
    void AdvanceScheduleOneDay();
    // The arena window's tests for entries of type 2: closed, no text.
    bool IsScheduleOpen(int type) const;
    void GetScheduleText(int type, std::wstring& out) const;
    const BattleArenaSchedule& GetSchedule() const { return m_Schedule; }

    // ---- Read by other windows
    int GetMatchingState() const { return m_nMatchingStatus; }
    void SetMatchingState(int status) { m_nMatchingStatus = status; }
    bool IsMatching() const { return m_nMatchingStatus != 0; }
    int GetMatchingKind() const { return m_nMatchingType; }
    void SetMatchingKind(int type) { m_nMatchingType = type; }
    int GetBattleStage() const { return m_nBattleStage; }

    std::map<std::uint32_t, STMatchMemberInfo> m_MazeMembers;
    std::map<std::uint32_t, STPvpMatchEntry> m_PvpMembers;
    int m_nMatchingType = kTypeMaze;
    int m_nMatchingStatus = 0;
    int m_nBattleStage = 0;
    int m_nSelectedArenaId = 0;
    int m_nContentId = 0;
    // The local player's PvP point, shown by the arena window's entry list.
    std::uint32_t m_dwMyPvpPoint = 0;
    float m_fStartWait = 0.0f;
    BattleArenaSchedule m_Schedule;
    // Server-clock advances seen (each OnServerSecond).
    int m_iSecondSteps = 0;

    // ---- The running match's score list
    struct SScoreEntry {
        std::uint32_t characterId = 0;
        int score = 0;
    };
    const std::vector<SScoreEntry>& GetScoreList() const { return m_ScoreList; }
    void SetScoreList(std::vector<SScoreEntry> entries) { m_ScoreList = std::move(entries); }

    // ---- The special maze (the casual raid)
    static std::int32_t s_nSpecialMaze;
    static bool IsSpecialMaze() { return s_nSpecialMaze != 0; }

private:
    // Both enter answers: queued, the auto-matching window told (and opened),
    // the arena window closed with the matching type set when it was open.
    void _EnterMatching(int type, bool clearCounters);
    std::vector<SScoreEntry> m_ScoreList;
};
