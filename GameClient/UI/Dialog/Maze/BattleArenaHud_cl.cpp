/*
 * Loads the two arena HUD movies on demand and passes scores and kills to them as calls on each
 * movie's root value. Preload goes through ArenaHudLoad, which reserves the toggle and has the
 * panel load the piece; ProcessToggleReservation then sends the score board's titles or the kill
 * notices that had to wait. The score board holds its own extended flag and reads the member count
 * from CBattleOperationManager when Tab or a button switches the view. Kill notices are queued
 * until their movie is there, scores are not.
 */
#include "UI/Dialog/Maze/BattleArenaHud_cl.h"

#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleOperationManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(BattleArenaScoreBoard_cl);
QM_REGISTER_INGAME_UI(BattleArenaKillAlarm_cl);

namespace {

// Reserves a HUD piece's toggle and asks the panel to load it; false when
// it is loaded, already reserved or there is no panel.
bool ArenaHudLoad(QuillmarchUIBase_cl& piece, int hudPosition) {
    // The reserved flag covers the time between the request and the finished load, so several
    // kills in a row ask the panel only once.
    if (piece.IsLoaded() || (piece.GetFlags() & UI_FLAG_TOGGLE_RESERVED)) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return false;
    piece.ReserveToggle(2, hudPosition, nullptr);
    panel->LoadDialogUI(hudPosition);
    return true;
}

}  // namespace

// ---- The score board ---------------------------------------------------------------

std::span<const UICallbackEntry> BattleArenaScoreBoard_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattleArenaScoreboard"),
        UICallback<&BattleArenaScoreBoard_cl::OnClickScoreboardExtend>("onClickScoreboardExtend", "*"),
        UICallback<&BattleArenaScoreBoard_cl::OnClickScoreboardClose>("onClickScoreboardClose", "*"),
    };
    return kTable;
}

void BattleArenaScoreBoard_cl::UnregisterCallbacks() {
    // With the loaded state cleared, ArenaHudLoad can request the piece again later.
    _SetLoadedFlags(false);
    InGameWindow_cl::UnregisterCallbacks();
}

void BattleArenaScoreBoard_cl::ProcessToggleReservation() {
    CDebugLog::ShowLog(0, "BattleArenaScoreBoard_cl::ProcessToggleReservation()");
    SetText();
}

void BattleArenaScoreBoard_cl::SetVisible(bool visible) { InvokeRoot("SetVisible", {visible}); }

void BattleArenaScoreBoard_cl::Preload() { ArenaHudLoad(*this, kHudPosition); }

void BattleArenaScoreBoard_cl::SetText() {
    InvokeRoot("SetText", {GetUITextW(kTitleTexts[0]), GetUITextW(kTitleTexts[1])});
}

int BattleArenaScoreBoard_cl::MemberCount() {
    return static_cast<int>(CBattleOperationManager::GetInstance().m_ScoreEntries.size());
}

void BattleArenaScoreBoard_cl::UpdateScore(int slot, int group, int characterClass, int portraitVariant,
                                           const std::wstring& name, int score, bool mark) {
    // Class and variant share one number: class 4 with variant 2 gives 4 + 30 * 2 = 64. The two
    // stay distinguishable only while class numbers are below the stride.
    InvokeRoot("SetBattleScore",
               {slot, group, characterClass + kPortraitStride * portraitVariant, name, score, mark});
}

void BattleArenaScoreBoard_cl::SetExtend(bool extended, int memberCount) {
    InvokeRoot("SetExtendMode", {extended, memberCount});
}

void BattleArenaScoreBoard_cl::ToggleExtend() {
    // The flag flips first, so the movie is sent the new state. Tab changes it even when no movie
    // is bound.
    m_bExtended = !m_bExtended;
    SetExtend(m_bExtended, MemberCount());
}

bool BattleArenaScoreBoard_cl::HandleTabKey() {
    ToggleExtend();
    return true;
}

ScaleformListenerResult_t* BattleArenaScoreBoard_cl::OnClickScoreboardExtend(VOnExternalInterfaceCall*) {
    // The buttons set a fixed state instead of flipping it, so a repeated click sends the same
    // mode again.
    m_bExtended = true;
    SetExtend(true, MemberCount());
    return nullptr;
}

ScaleformListenerResult_t* BattleArenaScoreBoard_cl::OnClickScoreboardClose(VOnExternalInterfaceCall*) {
    m_bExtended = false;
    SetExtend(false, MemberCount());
    return nullptr;
}

// ---- The kill alarm ----------------------------------------------------------------

std::span<const UICallbackEntry> BattleArenaKillAlarm_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattleArenaKillAlarm"),
    };
    return kTable;
}

void BattleArenaKillAlarm_cl::UnregisterCallbacks() {
    _SetLoadedFlags(false);
    InGameWindow_cl::UnregisterCallbacks();
}

void BattleArenaKillAlarm_cl::ProcessToggleReservation() {
    CDebugLog::ShowLog(0, "BattleArenaKillAlarm_cl::ProcessToggleReservation()");
    // Oldest first, so the kills appear in the order they happened.
    while (!m_Pending.empty()) {
        _Send(m_Pending.front());
        m_Pending.pop_front();
    }
}

void BattleArenaKillAlarm_cl::SetMovieVisible(bool visible) { InvokeRoot("SetVisible", {visible}); }

void BattleArenaKillAlarm_cl::Preload() { ArenaHudLoad(*this, kHudPosition); }

void BattleArenaKillAlarm_cl::_Send(const Notice& notice) {
    InvokeRoot("AddKillAlarm", {notice.nameA, notice.classA, notice.nameB, notice.classB});
}

void BattleArenaKillAlarm_cl::AddKillAlarm(const std::wstring& nameA, int classA, const std::wstring& nameB,
                                           int classB) {
    Notice notice{nameA, classA, nameB, classB};
    if (IsLoaded()) {
        _Send(notice);
        return;
    }
    // Not bound yet: the notice waits for the movie, whose load the first
    // waiting notice starts.
    if (m_Pending.size() >= kPendingNotices) m_Pending.pop_front();
    // Room was made before this push, so the queue never exceeds eight: a ninth notice drops the
    // first.
    m_Pending.push_back(std::move(notice));
    // Called for every waiting notice: if there was no panel the first time, nothing was reserved
    // and the next kill tries again.
    ArenaHudLoad(*this, kHudPosition);
}
