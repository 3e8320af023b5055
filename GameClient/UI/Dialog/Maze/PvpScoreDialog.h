#pragma once
// The PvP room's score window (in-game window 82): both nicknames, the wins
// needed, the score, the round countdown, and the skill-ban popup in which
// the player forbids skills of the opponent, with its own countdown, then
// both sides' banned skills. The battle room manager drives it; it keeps
// its shown state in bit 8 of the dialog state word.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

class PvpScoreDialog : public InGameWindow_cl<PvpScoreDialog, 82> {
public:
    static constexpr const char* kClassName = "PvpScoreDialog";
    static constexpr unsigned kShownBit = 8;
    static constexpr std::uint32_t kBanTimeText = 1508;
    static std::span<const UICallbackEntry> CallbackTable();

    void Open(void* openData) override;
    void Close() override;
    void Update(float seconds) override;
    bool IsShown() const { return (m_dwState & kShownBit) != 0; }

    void Setup(int maxWins, const std::wstring& name1, const std::wstring& name2, int roundSeconds, int banSeconds,
               int banCount, int myTeam);
    void SetRemainTimeStart(int seconds);
    void SetBanTimeStart(int seconds);
    void SetSkillBanRemainTime(int seconds);
    void SetText(int banCount, const std::wstring& opponent);
    // The movie shown or hidden ("SetVisible").
    void SetMovieVisible(bool visible);
    // The ban popup: a value of the opponent's record, the opponent's name,
    // the ban count and one object {"sIconPath", "nId"} per listed skill.
    void SetSkillBanPopup(int number, const std::wstring& opponent, int banCount,
                          const std::vector<std::uint32_t>& skills);
    // Both sides' banned skills as icon paths, ascending ids.
    void SetSkillBanList(const std::set<std::uint32_t>& team1, const std::set<std::uint32_t>& team2);
    // The battle states' operations.
    void StartBanSelection();
    void ShowBanResult(const std::set<std::uint32_t>& team1, const std::set<std::uint32_t>& team2);
    void StartRound();
    void SetRoundScore(int score1, int score2);

    void OnOverBanSkill(int index);
    void OnOutBanSkill();
    void OnSelectSkillBan(bool chosen, int index);

    bool IsRoundRunning() const { return m_Round.running; }
    bool IsBanRunning() const { return m_Ban.running; }

private:
    struct Countdown {
        bool running = false;
        float remaining = 0.0f;
        float shown = 0.0f;
    };
    // One update of a running countdown; true when it ran out now.
    static bool _Step(Countdown& countdown, float seconds, int& shownNow);
    ScaleformListenerResult_t* OnOverBanSkillCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOutBanSkillCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSelectSkillBanCall(VOnExternalInterfaceCall* call);

    Countdown m_Round;
    Countdown m_Ban;
};
