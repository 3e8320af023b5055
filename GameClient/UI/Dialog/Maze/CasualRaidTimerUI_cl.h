#pragma once
// The raid timer of the head-up display (in-game UI 114, HUD piece 8): the
// countdown of a raid or maze stage (the main timer with its added time),
// the score timer of score mazes, the score and a score-only timer. It has
// no controls: the maze messages, the world-mode display, the play scene's
// maze activation and the battle operation drive it. The movie counts and
// formats; the piece keeps just enough to replay the main timer once its
// movie has loaded and to hide itself when the main timer runs out.
//
// Every movie call is skipped while the root value is not bound, and a
// shown bit changes only when the call was made.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class CasualRaidTimerUI_cl : public InGameWindow_cl<CasualRaidTimerUI_cl, 114, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "CasualRaidTimerUI_cl";
    static constexpr const char* kMovieKey = "CasualraidTimer";
    static constexpr int kHudPosition = 8;
    // The shown-timer bits.
    static constexpr std::int32_t kMainTimerShown = 2;
    static constexpr std::int32_t kScoreTimerShown = 4;
    static constexpr std::int32_t kScoreOnlyTimerShown = 8;
    // Who runs the main timer: 0 none, 1 the maze messages, 2 the world-mode
    // display.
    static constexpr int kOwnerNone = 0;
    static constexpr int kOwnerMazeMessages = 1;
    static constexpr int kOwnerWorldMode = 2;
    static std::span<const UICallbackEntry> CallbackTable();

    CasualRaidTimerUI_cl();
    void Create() override;
    void Update(float seconds) override;
    void UnregisterCallbacks() override;
    void ProcessToggleReservation() override;
    void SetVisible(bool visible) override;
    bool IsShowRequested() const { return m_bShowRequested; }

    // The main timer of `milliseconds`, owned by `owner`; a running timer of
    // another non-zero owner is not restarted.
    void StartTimer(int milliseconds, int owner);
    // Time added to the main timer.
    void AddPlusTime(int milliseconds);
    // Removes the main timer unless another non-zero owner runs it.
    void RemoveTimer(int owner);
    void StartScoreTimer(int milliseconds, bool flag);
    // Neither of these two loads the movie.
    void UpdateTimer(int milliseconds);
    void ShowScore(int score);
    void RemoveScoreTimer();
    // "current/total".
    void SetScore(int current, int total);
    void ShowScoreOnlyTimer();
    void RemoveScoreOnlyTimer();
    // Asks the in-game panel to load the movie unless it is loaded or a load
    // is already reserved.
    void EnsureLoaded();

    std::int32_t GetShownTimers() const { return m_iShownTimers; }
    float GetRemaining() const { return m_fRemaining; }
    std::int32_t GetScoreTime() const { return m_iScoreTime; }
    std::int32_t GetPlusTime() const { return m_iPlusTime; }
    int GetOwner() const { return m_iOwner; }

private:
    bool _Call(const char* function, std::initializer_list<Scaleform::GFx::Value> args = {});

    std::int32_t m_iShownTimers = 0;
    float m_fRemaining = 0.0f;
    std::int32_t m_iScoreTime = 0;
    std::int32_t m_iPlusTime = 0;
    int m_iOwner = kOwnerNone;
    bool m_bShowRequested = false;
};
