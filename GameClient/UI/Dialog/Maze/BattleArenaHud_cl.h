#pragma once
// The battle arena's HUD pieces: the score board (in-game UI 129, HUD piece
// 23), numbered slots with portrait, name and score and a compact or
// extended view that Tab and its two buttons switch, and the kill alarm (UI
// 130, HUD piece 24), one notice per kill. Both load on demand when a maze
// match is made; their slot 18 (SetVisible) shows and hides the movie side
// only ("SetVisible" on the root), which the PvP windows use as well.
#include <deque>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class BattleArenaScoreBoard_cl : public InGameWindow_cl<BattleArenaScoreBoard_cl, 129, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "BattleArenaScoreBoard_cl";
    static constexpr int kHudPosition = 23;
    static constexpr int kPortraitStride = 30;
    static constexpr std::uint32_t kTitleTexts[2] = {60531, 60532};
    static std::span<const UICallbackEntry> CallbackTable();

    void UnregisterCallbacks() override;
    void ProcessToggleReservation() override;
    // The movie side only; the base hidden flag stays.
    void SetVisible(bool visible) override;
    bool OnTabKey() override { return HandleTabKey(); }
    bool HandleTabKey();

    // Reserves the piece's toggle and asks the panel to load it, unless it is
    // loaded or already reserved.
    void Preload();
    void SetText();
    // "SetBattleScore"(slot, group, class + 30 x variant, name, score, mark).
    void UpdateScore(int slot, int group, int characterClass, int portraitVariant, const std::wstring& name,
                     int score, bool mark);
    // Shows a mode; the stored flag is not changed.
    void SetExtend(bool extended, int memberCount);
    void ToggleExtend();
    bool IsExtended() const { return m_bExtended; }
    // The battle operation's member count.
    static int MemberCount();

private:
    ScaleformListenerResult_t* OnClickScoreboardExtend(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickScoreboardClose(VOnExternalInterfaceCall* call);

    bool m_bExtended = true;
};

class BattleArenaKillAlarm_cl : public InGameWindow_cl<BattleArenaKillAlarm_cl, 130, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "BattleArenaKillAlarm_cl";
    static constexpr int kHudPosition = 24;
    // Notices kept while the movie loads; the oldest goes beyond.
    static constexpr std::size_t kPendingNotices = 8;
    static std::span<const UICallbackEntry> CallbackTable();

    void UnregisterCallbacks() override;
    // Sends the notices that came while the movie loaded.
    void ProcessToggleReservation() override;
    void SetVisible(bool visible) override { SetMovieVisible(visible); }
    // "SetVisible"(visible) on the root; nothing while it is not bound.
    void SetMovieVisible(bool visible);

    void Preload();
    void AddKillAlarm(const std::wstring& nameA, int classA, const std::wstring& nameB, int classB);
    std::size_t GetPendingCount() const { return m_Pending.size(); }

private:
    struct Notice {
        std::wstring nameA;
        int classA = 0;
        std::wstring nameB;
        int classB = 0;
    };
    void _Send(const Notice& notice);
    std::deque<Notice> m_Pending;
};
