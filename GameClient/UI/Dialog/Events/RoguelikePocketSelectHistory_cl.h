#pragma once
// The roguelike run's log (HUD part 26): the upgrades bought in the run and
// the run's two progress numbers, shown while the player is in a roguelike
// maze. The movie holds the log lines; the roguelike manager holds the
// numbers.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class RoguelikePocketSelectHistory_cl
    : public InGameWindow_cl<RoguelikePocketSelectHistory_cl, 132, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "RoguelikePocketSelectHistory_cl";
    static constexpr int kHudPosition = 26;
    static constexpr std::uint32_t kProgressText = 37233;

    static std::span<const UICallbackEntry> CallbackTable();

    void OnUnload() override;
    void ProcessToggleReservation() override;
    // Shows or hides the window; before the movie is there, reserves one
    // toggle that keeps the flag and loads the movie.
    virtual void ShowUI(bool show);

    // "SetText": text 37233 with both numbers when either is above 0, else
    // an empty text.
    void SetProgressText(int first, int second);
    void ClearLog();
    // One "AddLog" line for a bought upgrade; nothing for a negative id or
    // a missing row.
    void AddLogEntry(int shopId);

    bool IsShown() const { return m_bShow; }
    bool GetReservedShow() const { return m_bReservedShow; }

private:
    bool m_bShow = false;
    bool m_bReservedShow = false;
};
