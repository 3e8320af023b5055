#pragma once
// The battle arena window (in-game window 90): two lists built from
// tb_Battle_Arena_Info, tab 1 the PvP entries (kind 1, shown while server
// option 14 is on) and tab 2 the arena contents (kind 2, each bound to a
// maze, shown while option 13 is on); the selected entry's rewards, the own
// entry card, the description with the reward count, the match button with
// its refusals, and the arena's ranking list.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class InGamePanel_cl;
struct STIdTwoBytes;

class BattleArenaDialog_cl : public InGameWindow_cl<BattleArenaDialog_cl, 90> {
public:
    static constexpr const char* kClassName = "BattleArenaDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    static constexpr int kPvpTabOption = 14;
    static constexpr int kContentsTabOption = 13;
    static constexpr int kRankingWindow = 73;
    static constexpr int kArenaRankTotalType = 4;
    static constexpr int kMinimumContentsLevel = 55;
    static constexpr int kArenaMazeKind = 22;  // the player stands in no maze
    static constexpr std::uint32_t kRewardTargetText = 60513;
    static constexpr std::uint32_t kRecordText = 1530;
    static constexpr std::uint32_t kEnterConditionText = 60570;
    static constexpr std::uint32_t kUnlimitedCountText = 1528;
    // The boxes of the match button.
    static constexpr int kNotInDistrictBox = 1498;
    static constexpr int kSocialItemBox = 1532;
    static constexpr int kPvpConfirmBox = 1491;
    static constexpr int kNoRoleBox = 1495;
    static constexpr int kEntryLimitBox = 55053;
    static constexpr int kLevelBox = 53204;
    static constexpr int kPointsBox = 20030;
    static constexpr int kInMazeBox = 29108;
    static constexpr int kContentsConfirmBox = 29100;

    BattleArenaDialog_cl();

    void OnLoadMovieValue(const char* name) override;
    void UnregisterCallbacks() override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;

    int GetSelectedArenaId() const { return m_nSelectedArenaId; }
    void SetSelectedArenaId(int id) { m_nSelectedArenaId = id; }

    void SetText();
    void SetArenaList();
    void SetContentsList();
    void RefreshContentsList() { SetContentsList(); }
    void SetBattleArenaInfo(int key);
    void SetMyBattleRoomInfo();
    void SetSelectedBattleRoomDesc(int key, const std::wstring& rewardCount);
    // The answer of the reward-count request (51, 58): {value, maximum, count}.
    void OnRewardCountInfo(const STIdTwoBytes& record);
    void SetEnabledMatchBtn(bool enabled);
    void SetBattleArenaInfoMessageText(const std::wstring& text);
    void onClickBattleMatch(int key);
    void onClickBattleRanking(int key);

    // The reward-count text of a record for the role row of `key`'s target:
    // "count / maximum", "count / " + text 1528 for maximum 0, empty while
    // the role's switch column is 0 or the rows are missing.
    static std::wstring BuildRewardCountText(int key, int maximum, int count);

private:
    ScaleformListenerResult_t* OnSelectBattleArena(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBattleMatchCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickBattleRankingCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSelectBattleRoomList(VOnExternalInterfaceCall* call);
    void _ClickPvpEntry(int key);
    void _ClickContentsEntry(int key);

    InGamePanel_cl* m_pInGamePanel = nullptr;
    int m_nSelectedArenaId = 0;
};
