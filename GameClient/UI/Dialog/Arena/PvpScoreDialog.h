#pragma once
// The PvP room's score window (in-game window 82), least form: each
// operation is the movie call of its name on the window's root.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "UI/InGameWindow_cl.h"

class PvpScoreDialog : public InGameWindow_cl<PvpScoreDialog, 82> {
public:
    static constexpr const char* kClassName = "PvpScoreDialog";
    static constexpr const char* kValueName = "PvpScoreDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetMaxWinCount(int count);
    void SetUserNickName(const std::wstring& team1, const std::wstring& team2);
    void SetScore(int team1, int team2);
    void SetRemainTime(int seconds);
    void SetSkillBanRemainTime(int seconds);
    void SetText(int textByte, const std::wstring& opponent);
    void SetMyTeamNum(int team);
    // The movie shown or hidden ("SetVisible").
    void SetMovieVisible(bool visible);
    // The skill-ban pop-up: the opponent's portrait, the role's layout byte
    // and one row (icon path, skill id) per layout value that is set.
    void SetSkillBanPopup(int photoFrame, const std::wstring& photoPath, int layoutByte,
                          const std::vector<std::uint32_t>& layout);
    void SetVisibleSkillBanPopup(bool visible);
    // Both sides' excluded skills.
    void SetSkillBanList(const std::set<std::uint32_t>& team1, const std::set<std::uint32_t>& team2);
};
