#pragma once
// The world event window (in-game window 94, movie "event"): every player
// registers an item into one pool; the window shows the world's progress
// towards the event's goal, the own registered amount, the world and
// own-amount reward ladders, the daily reward and the register button. It
// keeps no event state: each refresh derives everything from the world event
// manager and the tables tb_world_event and tb_world_event_reward.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

class InGamePanel_cl;
struct TB_WORLD_EVENT;
struct TB_WORLD_EVENT_REWARD;

class WorldEventDialog_cl : public InGameWindow_cl<WorldEventDialog_cl, 94> {
public:
    static constexpr const char* kClassName = "WorldEventDialog_cl";
    static constexpr const char* kValueName = "WorldEventDialogThis";
    static constexpr int kRegisterBox = 60631;
    // Reward kinds and types of tb_world_event_reward.
    static constexpr std::uint8_t kWorldReward = 0;
    static constexpr std::uint8_t kAmountReward = 1;
    static constexpr std::uint8_t kBoosterType = 0;

    static std::span<const UICallbackEntry> CallbackTable();

    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;

    // SetWorldEventText, RefreshEventInfo, RefreshProgress,
    // RefreshRewardStates, SetDailyRewardInfo and
    // SetEnabledWorldEventRegisterBtn, in this order.
    void Refresh();
    void SetWorldEventText();
    void RefreshEventInfo();
    void RefreshProgress();
    void RefreshRewardStates();
    void SetDailyRewardInfo();
    void SetEnabledWorldEventRegisterBtn();

    // ---- The rules, on the manager's current state
    // World amount x 100 / goal, in 64 bits; 0 for a goal of 0.
    static std::uint64_t WorldPercent(std::uint32_t worldAmount, std::uint32_t goal);
    // The rewards of an event (reward id / 1000 = the event id), of one
    // kind, in key order.
    static std::vector<const TB_WORLD_EVENT_REWARD*> RewardsOf(std::uint32_t eventId, std::uint8_t kind);
    // The state of the world reward at a list index: 0 not reached, 1
    // reached, 2 a lower booster step below the last reached one; a manager
    // entry of the reward wins.
    static int WorldRewardState(const std::vector<const TB_WORLD_EVENT_REWARD*>& list, std::size_t index,
                                std::uint64_t percent);
    // 1 once the own amount reaches the threshold; a manager entry wins.
    static int AmountRewardState(const TB_WORLD_EVENT_REWARD& reward, std::uint32_t ownAmount);
    // The state text id by reward type and state (0 for an unknown state).
    static std::uint32_t GetRewardStateTextId(int state, int type);
    // The text of a state text id; the id in decimal and a blank when the
    // text table has no such text.
    static std::wstring StateText(std::uint32_t textId);

    ScaleformListenerResult_t* onOverEventItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverWorldRewardItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutEventItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickWorldReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAmountReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickWorldEventRegister(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickDailyReward(VOnExternalInterfaceCall* call);

private:
    InGamePanel_cl* _Panel() const;
    // The current event's row, while the movie value is bound.
    const TB_WORLD_EVENT* _ShownEvent() const;
    void _ShowItemTooltip(std::uint32_t id);
    void _ShowBoosterTooltip(std::uint32_t id);

    InGamePanel_cl* m_pPanel = nullptr;
};
