/*
 * Runs the PvP score bar: names, score, the round clock and the skill ban phase with its own
 * clock. Setup fills the display and leaves both clocks stopped; StartBanSelection and StartRound
 * set them going, and ShowBanResult and SetRoundScore stop them. Update advances both through one
 * shared step function and calls the movie only when a displayed second changes or the ban time
 * ends. Hovering and picking skills in the ban popup go by index to the battle room manager, which
 * holds the opponent's skills and the choices.
 */
#include "UI/Dialog/Maze/PvpScoreDialog.h"

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "Manager/CBattleRoomManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(PvpScoreDialog);

namespace {

// In the order SetText passes them to the movie. The third is a template filled with the ban
// count, the fourth with the opponent's name.
constexpr std::uint32_t kPvpScoreTexts[] = {1514, 1506, 1507, 1515, 1534};

// Id 0 gives an empty path, so an empty skill slot still yields an entry.
std::wstring PvpSkillIcon(std::uint32_t id) { return id == 0 ? std::wstring() : MakeSkillIconPathW(id); }

}  // namespace

std::span<const UICallbackEntry> PvpScoreDialog::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPVPScore"),
        UICallback<&PvpScoreDialog::OnOverBanSkillCall>("onOverBanSkill", "n"),
        UICallback<&PvpScoreDialog::OnOutBanSkillCall>("onOutBanSkill", "*"),
        UICallback<&PvpScoreDialog::OnSelectSkillBanCall>("onSelectSkillBan", "bn"),
    };
    return kTable;
}

void PvpScoreDialog::Open(void* openData) {
    if (IsShown()) return;
    InGameWindow_cl::Open(openData);
    m_dwState |= eDialogState_Initialized | kShownBit;
    InGamePanel_cl* panel = GetInGamePanel();
    // Without a panel the tooltip is null, and the hover handlers then do nothing.
    SetToolTip(panel ? panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip) : nullptr);
}

void PvpScoreDialog::Close() {
    if (!IsShown()) return;
    InGameWindow_cl::Close();
    SetMovieVisible(false);
    m_dwState &= ~kShownBit;
}

void PvpScoreDialog::SetMovieVisible(bool visible) { InvokeRoot("SetVisible", {visible}); }

void PvpScoreDialog::Setup(int maxWins, const std::wstring& name1, const std::wstring& name2, int roundSeconds,
                           int banSeconds, int banCount, int myTeam) {
    InvokeRoot("SetMaxWinCount", {maxWins});
    InvokeRoot("SetUserNickName", {name1, name2});
    InvokeRoot("SetScore", {0, 0});
    SetRemainTimeStart(roundSeconds);
    SetBanTimeStart(banSeconds);
    // The opponent is the other team's name: myTeam 1 gives name2, any other value gives name1.
    SetText(banCount, myTeam == 1 ? name2 : name1);
    SetMovieVisible(true);
    InvokeRoot("SetMyTeamNum", {myTeam});
    m_Round.running = false;
    m_Ban.running = false;
}

void PvpScoreDialog::SetRemainTimeStart(int seconds) {
    // Sets the time without touching the running flag, so a stopped clock stays stopped and a
    // running one goes on from the new value.
    m_Round.remaining = m_Round.shown = static_cast<float>(seconds);
    InvokeRoot("SetRemainTime", {seconds});
}

void PvpScoreDialog::SetBanTimeStart(int seconds) {
    m_Ban.remaining = m_Ban.shown = static_cast<float>(seconds);
    SetSkillBanRemainTime(seconds);
}

void PvpScoreDialog::SetSkillBanRemainTime(int seconds) {
    const std::wstring digits = std::to_wstring(seconds);
    InvokeRoot("SetSkillBanRemainTime", {FormatUITextW(kBanTimeText, {digits.c_str()})});
}

void PvpScoreDialog::SetText(int banCount, const std::wstring& opponent) {
    const std::wstring count = std::to_wstring(banCount);
    InvokeRoot("SetText", {GetUITextW(kPvpScoreTexts[0]), GetUITextW(kPvpScoreTexts[1]),
                           FormatUITextW(kPvpScoreTexts[2], {count.c_str()}),
                           FormatUITextW(kPvpScoreTexts[3], {opponent.c_str()}), GetUITextW(kPvpScoreTexts[4])});
}

void PvpScoreDialog::SetSkillBanPopup(int number, const std::wstring& opponent, int banCount,
                                      const std::vector<std::uint32_t>& skills) {
    Scaleform::GFx::Value list;
    CreatePanelMovieArray(list, true);
    if (!list.IsArray()) return;
    // Each id keeps its place in the list, 0 included, with an empty icon. The id travels as a
    // double, which holds every 32-bit value exactly.
    for (std::uint32_t id : skills) {
        Scaleform::GFx::Value entry;
        CreatePanelMovieObject(entry, true);
        entry.SetMember("sIconPath", Scaleform::GFx::Value(PvpSkillIcon(id)));
        entry.SetMember("nId", Scaleform::GFx::Value(static_cast<double>(id)));
        list.PushBack(entry);
    }
    InvokeRoot("SetSkillBanPopup", {number, opponent, banCount, list});
}

void PvpScoreDialog::SetSkillBanList(const std::set<std::uint32_t>& team1, const std::set<std::uint32_t>& team2) {
    Scaleform::GFx::Value first, second;
    CreatePanelMovieArray(first, true);
    CreatePanelMovieArray(second, true);
    if (!first.IsArray() || !second.IsArray()) return;
    // A set iterates in ascending order, so icons appear by skill id and not in the order they
    // were banned.
    for (std::uint32_t id : team1) first.PushBack(Scaleform::GFx::Value(PvpSkillIcon(id)));
    for (std::uint32_t id : team2) second.PushBack(Scaleform::GFx::Value(PvpSkillIcon(id)));
    InvokeRoot("SetSkillBanList", {first, second});
}

void PvpScoreDialog::StartBanSelection() {
    // Counts on from whatever time is left, so SetBanTimeStart has to come first for a full ban
    // phase.
    m_Ban.running = true;
    InvokeRoot("SetVisibleSkillBanPopup", {true});
}

void PvpScoreDialog::ShowBanResult(const std::set<std::uint32_t>& team1, const std::set<std::uint32_t>& team2) {
    m_Ban.running = false;
    InvokeRoot("SetVisibleSkillBanPopup", {false});
    SetSkillBanList(team1, team2);
}

void PvpScoreDialog::StartRound() {
    m_Round.running = true;
    InvokeRoot("SetVisibleSkillBanPopup", {false});
}

void PvpScoreDialog::SetRoundScore(int score1, int score2) {
    // Stops the clock but keeps its remaining time; the next round needs SetRemainTimeStart to
    // begin from a full count.
    m_Round.running = false;
    InvokeRoot("SetScore", {score1, score2});
}

// Advances one clock and returns true only on the step that runs it out. shownNow is the new whole
// second to display, or -1 when the display stays as it is. From 30 with steps of 0.4, remaining
// goes 29.6, 29.2, 28.8; the third step is over a second below the shown 30, so 29 is reported. A
// stopped clock, or one at zero, is left alone and reports no end.
bool PvpScoreDialog::_Step(Countdown& countdown, float seconds, int& shownNow) {
    shownNow = -1;
    if (!countdown.running || !(countdown.remaining > 0.0f)) return false;
    countdown.remaining -= seconds;
    if (countdown.shown - countdown.remaining >= 1.0f) {
        countdown.shown -= 1.0f;
        shownNow = static_cast<int>(countdown.shown);
    }
    if (countdown.remaining > 0.0f) return false;
    // Clears the overshoot below zero and stops the clock, so the end is reported once.
    countdown.remaining = countdown.shown = 0.0f;
    countdown.running = false;
    return true;
}

void PvpScoreDialog::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    int shown = -1;
    _Step(m_Round, seconds, shown);
    if (shown >= 0) InvokeRoot("SetRemainTime", {shown});
    // The step resets shown to -1 first, so the round's digit can't leak into the ban display.
    const bool banEnded = _Step(m_Ban, seconds, shown);
    if (shown >= 0) SetSkillBanRemainTime(shown);
    if (banEnded) InvokeRoot("SetVisibleSkillBanPopup", {false});
}

void PvpScoreDialog::OnOverBanSkill(int index) {
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return;
    const std::uint32_t skill = CBattleRoomManager::GetInstance().GetOpponentSkill(index);
    if (skill == 0) return;
    SkillSlotRecord record;
    record.skillId = skill;
    tooltip->ShowSkillTooltip(record);
    // Marks the tooltip as shown from here; OnOutBanSkill removes it only while this flag is set.
    m_dwState |= eDialogState_ToolTipShown;
}

void PvpScoreDialog::OnOutBanSkill() {
    if (GetToolTip() && (m_dwState & eDialogState_ToolTipShown)) RemoveShownTooltip();
}

void PvpScoreDialog::OnSelectSkillBan(bool chosen, int index) {
    CBattleRoomManager& room = CBattleRoomManager::GetInstance();
    // The choice is recorded in the room first, because the send takes no arguments and relies on
    // what the room holds.
    room.SetExcludeChoice(room.GetOpponentSkill(index), chosen);
    room.SendExcludeChoice();
}

ScaleformListenerResult_t* PvpScoreDialog::OnOverBanSkillCall(VOnExternalInterfaceCall* call) {
    OnOverBanSkill(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* PvpScoreDialog::OnOutBanSkillCall(VOnExternalInterfaceCall*) {
    OnOutBanSkill();
    return nullptr;
}

ScaleformListenerResult_t* PvpScoreDialog::OnSelectSkillBanCall(VOnExternalInterfaceCall* call) {
    // The argument order follows the "bn" pattern in the callback table: the chosen flag, then the
    // index.
    OnSelectSkillBan(UIArgBool(call, 0), UIArgInt(call, 1));
    return nullptr;
}
