#pragma once
// The one-to-one PvP room of a maze: the two opposing players (team 1 and
// team 2), the room's tb_PvP_Role row, the local player's team, each side's
// visible skill layout and excluded skills, the opponent skills the local
// player chose to ban, and the round state. It drives the PvP score window
// (in-game window 82) and the PvP result window (83), looked up in the
// in-game panel at each use; the role row is held by key.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Network/Records/ModeBodyRecords.h"

class CBattleRoomManager : public IVisCallbackHandler_cl {
public:
    static CBattleRoomManager& GetInstance() {
        static CBattleRoomManager instance;
        return instance;
    }
    CBattleRoomManager();
    ~CBattleRoomManager() override;
    CBattleRoomManager(const CBattleRoomManager&) = delete;
    CBattleRoomManager& operator=(const CBattleRoomManager&) = delete;

    // The engine's per-frame update: a won game's victory pose that the
    // local player could not strike yet (it answered "again next frame") is
    // tried again until it runs or the room ends.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    static constexpr int kScoreWindow = 82;
    static constexpr int kResultWindow = 83;
    static constexpr int kSystemMenuWindow = 36;
    static constexpr int kLayoutGroups = 6;
    static constexpr int kLayoutValues = kLayoutGroups * 3;

    struct TeamBlock {
        STPvpMatchEntry record;
        std::int32_t nPhotoFrame = 0;
        std::wstring strPhotoPath;
        std::vector<std::uint32_t> SkillLayout;  // 18 values once filled
        std::set<std::uint32_t> Excluded;
    };

    void Reset();
    void Release() { Reset(); }
    void EnterRoom(std::uint16_t roleId, const std::map<std::uint32_t, STPvpMatchEntry>& members);
    void LeaveRoom();
    void ShowRoomInfo();
    // (51, 53).
    void SetOpponentSkillLayout(const STBattleRoomEntry& record);
    // (51, 55).
    void OnRoomState(const STBattleRoomInfo& record);
    // (51, 56).
    void OnRoundResult(std::uint8_t value);
    // (51, 57).
    void OnGameResult(const STBattleRoomResult& record);
    void SetExcludeChoice(std::uint32_t skillId, bool on);
    // (51, 54): the opponent's id and the chosen ids ascending.
    void SendExcludeChoice();
    // The opponent's layout value at index; 0 outside the layout.
    std::uint32_t GetOpponentSkill(int index) const;

    bool IsActive() const { return m_bActive; }
    int GetMyTeam() const { return m_nMyTeam; }
    std::uint16_t GetRoleId() const { return m_wRoleId; }
    const TeamBlock& GetTeam(int index) const { return m_Team[index == 1 ? 1 : 0]; }
    const std::set<std::uint32_t>& GetExcludeChoice() const { return m_ExcludeChoice; }
    std::uint8_t GetRoundState() const { return m_nRoundState; }
    bool IsFinalRound() const { return m_bFinalRound; }
    bool IsWinPosePending() const { return m_bWinPosePending; }

private:
    TeamBlock& _Opponent() { return m_Team[m_nMyTeam == 1 ? 1 : 0]; }
    const TeamBlock& _Opponent() const { return m_Team[m_nMyTeam == 1 ? 1 : 0]; }
    void _TryWinPose();

    bool m_bRegistered = false;
    std::uint16_t m_wRoleId = 0;  // the room's tb_PvP_Role key (0: none)
    bool m_bActive = false;
    int m_nMyTeam = 0;
    TeamBlock m_Team[2];
    std::set<std::uint32_t> m_ExcludeChoice;
    std::uint8_t m_nRoundState = 0;
    bool m_bFinalRound = false;
    bool m_bWinPosePending = false;  // a won game's pose waits for the player
};
