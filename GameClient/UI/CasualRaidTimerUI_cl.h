#pragma once
// The raid timer of the head-up display (in-game UI 114), shown while a
// special maze (the casual raid) runs. What the maze entry needs of it so
// far: its visibility; the last request is kept, so that a timer asked for
// before its movie has loaded is known to be wanted. Inside the maze it runs
// the countdown (milliseconds, with added time) and the score pieces the
// server drives; each operation is one call on the movie's root.
#include <span>

#include "UI/InGameWindow_cl.h"

class CasualRaidTimerUI_cl : public InGameWindow_cl<CasualRaidTimerUI_cl, 114, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "CasualRaidTimerUI_cl";
    static std::span<const UICallbackEntry> CallbackTable() { return {}; }

    void SetVisible(bool visible) override;
    bool IsShowRequested() const { return m_bShowRequested; }

    // ---- The maze's countdown and score
    // "StartTimer"(ms, owner): a countdown of ms owned by `owner`.
    void StartTimer(int milliseconds, int owner);
    // "AddPlusTime"(ms): time added to the running countdown.
    void AddPlusTime(int milliseconds);
    // "StartScoreTimer"(value, flag).
    void StartScoreTimer(int value, int flag);
    // "UpdateTimer"(value).
    void UpdateTimer(int value);
    // "ShowScore"(value).
    void ShowScore(int value);
    // "RemoveTimer"(owner).
    void RemoveTimer(int owner);
    // "RemoveScoreOnlyTimer"().
    void RemoveScoreOnlyTimer();

    // ---- The battle operation's timer and team scores
    // "SetScorePair"("a/b").
    void SetScorePair(int first, int second);
    // "RemoveScoreTimer"().
    void RemoveScoreTimer();

private:
    bool m_bShowRequested = false;
};
