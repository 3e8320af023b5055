/*
 * Forwards the PvP room's scores, timers, names and skill bans to the score window's movie. Plain
 * values go out as they come, while skill ids are first packed into movie arrays. Nothing is kept
 * here, so the caller has to send a value again to change what the movie holds.
 */
#include "UI/Dialog/Arena/PvpScoreDialog.h"

#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(PvpScoreDialog);

namespace {

// The ids as a movie array of the in-game panel; false without a movie.
template <class Ids>
bool PvpScoreIdArray(const Ids& ids, Scaleform::GFx::Value& list) {
    // The array test below is how a failed creation shows; the list is then left unfilled and the
    // caller must not send it.
    CreatePanelMovieArray(list, true);
    if (!list.IsArray()) return false;
    for (std::uint32_t id : ids) list.PushBack(Scaleform::GFx::Value(static_cast<double>(id)));
    return true;
}

}  // namespace

std::span<const UICallbackEntry> PvpScoreDialog::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPvpScore", kValueName),
    };
    return kTable;
}

void PvpScoreDialog::SetMaxWinCount(int count) { InvokeRoot("SetMaxWinCount", {count}); }

void PvpScoreDialog::SetUserNickName(const std::wstring& team1, const std::wstring& team2) {
    InvokeRoot("SetUserNickName", {team1, team2});
}

void PvpScoreDialog::SetScore(int team1, int team2) { InvokeRoot("SetScore", {team1, team2}); }

void PvpScoreDialog::SetRemainTime(int seconds) { InvokeRoot("SetRemainTime", {seconds}); }

void PvpScoreDialog::SetSkillBanRemainTime(int seconds) { InvokeRoot("SetSkillBanRemainTime", {seconds}); }

void PvpScoreDialog::SetText(int textByte, const std::wstring& opponent) {
    InvokeRoot("SetText", {textByte, opponent});
}

void PvpScoreDialog::SetMyTeamNum(int team) { InvokeRoot("SetMyTeamNum", {team}); }

void PvpScoreDialog::SetMovieVisible(bool visible) { InvokeRoot("SetVisible", {visible}); }

void PvpScoreDialog::SetSkillBanPopup(int photoFrame, const std::wstring& photoPath, int layoutByte,
                                      const std::vector<std::uint32_t>& layout) {
    Scaleform::GFx::Value icons, ids;
    CreatePanelMovieArray(icons, true);
    CreatePanelMovieArray(ids, true);
    if (icons.IsArray() && ids.IsArray()) {
        for (std::uint32_t id : layout) {
            // Zero entries get no row, so a layout of {5, 0, 7} gives two rows and a row number
            // need not match its layout position. The two arrays grow together, which keeps index
            // i the same row in both.
            if (id == 0) continue;
            const TB_SKILL* skill = CTableManager::FindSkill(id);
            (void)skill;
            icons.PushBack(Scaleform::GFx::Value(std::wstring()));
            ids.PushBack(Scaleform::GFx::Value(static_cast<double>(id)));
        }
    }
    InvokeRoot("SetSkillBanPopup", {photoFrame, photoPath, layoutByte, icons, ids});
}

void PvpScoreDialog::SetVisibleSkillBanPopup(bool visible) { InvokeRoot("SetVisibleSkillBanPopup", {visible}); }

void PvpScoreDialog::SetSkillBanList(const std::set<std::uint32_t>& team1, const std::set<std::uint32_t>& team2) {
    Scaleform::GFx::Value first, second;
    // When either array can't be made, the movie gets the two set sizes in place of the lists, for
    // example 3 and 2. The ids come out of the sets in ascending order, not in the order they were
    // banned.
    if (!PvpScoreIdArray(team1, first) || !PvpScoreIdArray(team2, second)) {
        InvokeRoot("SetSkillBanList", {static_cast<int>(team1.size()), static_cast<int>(team2.size())});
        return;
    }
    InvokeRoot("SetSkillBanList", {first, second});
}
