#pragma once
// The battle arena's HUD pieces, least form: the score board (in-game UI
// 129, HUD piece 23) and the kill alarm (UI 130, HUD piece 24). A maze match
// asks both to show: shown at once when loaded ("SetVisible"(true)), else
// their toggle is reserved until they load. The battle operation fills the
// board's rows and adds the kill alarm's lines.
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class BattleArenaScoreBoard_cl : public InGameWindow_cl<BattleArenaScoreBoard_cl, 129, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "BattleArenaScoreBoard_cl";
    static constexpr const char* kValueName = "BattleArenaScoreBoard";
    static constexpr int kHudPosition = 23;
    static std::span<const UICallbackEntry> CallbackTable();
    void RequestShow();
    int GetShowRequests() const { return m_iShowRequests; }

    // "SetBattleScore"(row, state, class + portrait x 30, name, points, flag).
    static constexpr int kPortraitStride = 30;
    void UpdateScore(int row, int state, int characterClass, int portrait, const std::wstring& name, int points,
                     int flag);
    // "SetExtendMode"(a, b).
    void SetExtend(int a, int b);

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

    // "AddKillAlarm"(killer, killer's class, dead, dead's class); the piece
    // is shown first when it is hidden.
    void AddKillAlarm(const std::wstring& killer, int killerClass, const std::wstring& dead, int deadClass);

private:
    int m_iShowRequests = 0;
};
