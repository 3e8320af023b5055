#pragma once
// The battle arena's HUD pieces, least form: the score board (in-game UI
// 129, HUD piece 23) and the kill alarm (UI 130, HUD piece 24). A maze match
// asks both to show: shown at once when loaded ("SetVisible"(true)), else
// their toggle is reserved until they load.
#include <span>

#include "UI/InGameWindow_cl.h"

class BattleArenaScoreBoard_cl : public InGameWindow_cl<BattleArenaScoreBoard_cl, 129, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "BattleArenaScoreBoard_cl";
    static constexpr const char* kValueName = "BattleArenaScoreBoard";
    static constexpr int kHudPosition = 23;
    static std::span<const UICallbackEntry> CallbackTable();
    void RequestShow();
    int GetShowRequests() const { return m_iShowRequests; }

private:
    int m_iShowRequests = 0;
};

class BattleArenaKillAlarm_cl : public InGameWindow_cl<BattleArenaKillAlarm_cl, 130, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "BattleArenaKillAlarm_cl";
    static constexpr const char* kValueName = "BattleArenaKillAlarm";
    static constexpr int kHudPosition = 24;
    static std::span<const UICallbackEntry> CallbackTable();
    void RequestShow();
    int GetShowRequests() const { return m_iShowRequests; }

private:
    int m_iShowRequests = 0;
};
