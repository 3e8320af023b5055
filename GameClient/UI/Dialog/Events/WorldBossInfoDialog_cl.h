#pragma once
// The world boss schedule window (in-game window 102): the world boss
// appearances of the world-mode schedule, and for the chosen one its name,
// entry time, required level, description, drops, hunt rewards and the enter
// button, which counts down while the boss can be entered. The schedule
// belongs to CWorldModeManager; the window only reads it. Entering asks the
// server to create the world boss maze.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class WorldBossInfoDialog_cl : public InGameWindow_cl<WorldBossInfoDialog_cl, 102> {
public:
    static constexpr const char* kClassName = "WorldBossInfoDialog_cl";
    static constexpr const char* kValueName = "WorldBossInfoDialog";
    static constexpr int kWorldBossMaze = 30031;
    // Message boxes of the enter checks, in the order they are made.
    static constexpr int kTransportBox = 55081;
    static constexpr int kInBossMazeBox = 55082;
    static constexpr int kMemberInDungeonBox = 55083;
    static constexpr int kLevelBox = 55062;
    static constexpr int kNotHereBox = 55063;
    static constexpr int kConfirmBox = 60296;

    static std::span<const UICallbackEntry> CallbackTable();

    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void Update(float seconds) override;
    void OnUnload() override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;

    // Rebuilds the list from the schedule; nothing for an empty schedule.
    void RefreshList();
    // Shows the boss at a schedule position (nothing outside the schedule
    // or without its table rows).
    void ShowBoss(int index);
    // The enter button for an entry window: enabled with the time left
    // while start <= now < end, else disabled with "00" "00".
    void UpdateEnterButton(std::int64_t start, std::int64_t end);
    // The enter checks; the first failing one shows its box. Returns the
    // box shown (the confirmation when every check passes).
    int CheckEnter();

    std::int64_t GetRemaining() const { return m_iRemaining; }
    std::int64_t GetEntryStart() const { return m_iEntryStart; }
    std::int64_t GetEntryEnd() const { return m_iEntryEnd; }
    bool IsMovieReady() const { return m_bMovieReady; }

    // Text 37147 with two numbers, each at least two digits.
    static std::wstring TwoPartTime(std::int64_t first, std::int64_t second);

    ScaleformListenerResult_t* onChangeWorldBossList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverWorldBossItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutWorldBossItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickWorldBossEnter(VOnExternalInterfaceCall* call);

private:
    void _ClearEntryWindow();
    void _HideItemTooltip();

    bool m_bMovieReady = false;
    std::int64_t m_iRemaining = 0;
    std::int64_t m_iEntryStart = 0;
    std::int64_t m_iEntryEnd = 0;
    bool m_bMouseOverItem = false;
    bool m_bItemTooltipShown = false;
};
