#pragma once
// The roulette window (in-game window 95), least form: the roulette, the
// rock-scissors-paper game and the dice board as the event manager drives
// them, each display one movie call; the chosen hand goes to the manager.
#include <cstdint>
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class RouletteEventDialog_cl : public InGameWindow_cl<RouletteEventDialog_cl, 95> {
public:
    static constexpr const char* kClassName = "RouletteEventDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // ---- roulette
    // "RedrawRoulettePage"(title, uses, use limit or -1 when unlimited).
    void RedrawRoulettePage();
    // "RefreshPlayButton"(enabled).
    void RefreshPlayButton(bool enabled);
    // "SpinToReward"(reward index).
    void SpinToReward(int index);
    // A play was asked and its answer not yet in.
    void SetPending(bool pending) { m_bPending = pending; }
    bool IsPending() const { return m_bPending; }

    // ---- rock-scissors-paper
    // "StartRPSGame"().
    void StartRPSGame();
    // "RefreshRPSRemainCount"(plays left).
    void RefreshRPSRemainCount();
    // The player's pick (0 to 2), kept by the event manager.
    void SelectHand(int hand);
    // "ShowRPSResult"(outcome, opponent's hand, value).
    void ShowRPSResult(int outcome, int opponentHand, int value);
    // "ShowRPSReward"(icon, mask icon, grade, name, count).
    void ShowRPSReward(const std::wstring& icon, const std::wstring& mask, int grade, const std::wstring& name,
                       std::uint32_t count);

    // ---- dice
    // "StopDicePresentation"().
    void StopDicePresentation();
    // "ShowDiceResult"(dice value, position).
    void ShowDiceResult(int value, int position);
    // "SetDiceRewardSlot"(slot, icon, mask icon, count).
    void SetDiceRewardSlot(int slot, const std::wstring& icon, const std::wstring& mask, std::uint32_t count);
    // "SetDiceGameRestart"().
    void SetDiceGameRestart();

private:
    bool m_bPending = false;
};
