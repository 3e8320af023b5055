/*
 * Drives a countdown, a bonus time, a score timer and a score text in a Scaleform movie. Requests
 * go through _Call, which reaches the movie only while its root value can be found; the fields
 * keep the countdown and bonus time meanwhile. Most entry points first call EnsureLoaded, and
 * ProcessToggleReservation later replays the kept values. The bits in m_iShownTimers record which
 * timers the movie was told to show, so that hiding removes just those.
 */
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"

#include <cstdio>

#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(CasualRaidTimerUI_cl);

CasualRaidTimerUI_cl::CasualRaidTimerUI_cl() { SetRootValueName(kMovieKey); }

std::span<const UICallbackEntry> CasualRaidTimerUI_cl::CallbackTable() {
    // Static storage is needed because the returned span only points at the table.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCasualraidTimer"),
    };
    return kTable;
}

void CasualRaidTimerUI_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kMovieKey);
}

void CasualRaidTimerUI_cl::UnregisterCallbacks() {
    _SetLoadedFlags(false);
    InGameWindow_cl::UnregisterCallbacks();
}

bool CasualRaidTimerUI_cl::_Call(const char* function, std::initializer_list<Scaleform::GFx::Value> args) {
    if (!FindMovieValue(GetRootValueName())) return false;
    InvokeRoot(function, args);
    return true;
}

void CasualRaidTimerUI_cl::EnsureLoaded() {
    // With a reservation pending, repeated calls stop here instead of requesting the load again.
    if (IsLoaded() || (GetFlags() & UI_FLAG_TOGGLE_RESERVED) != 0) return;
    ReserveToggle(2, kHudPosition, nullptr);
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->LoadDialogUI(kHudPosition);
}

void CasualRaidTimerUI_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (m_fRemaining <= 0.0f) return;
    m_fRemaining -= seconds;
    if (m_fRemaining > 0.0f) return;
    // Both times are zeroed before hiding, so a replay cannot restart the finished countdown. The
    // zero also makes the hide run once per countdown.
    m_fRemaining = 0.0f;
    m_iPlusTime = 0;
    SetVisible(false);
}

void CasualRaidTimerUI_cl::SetVisible(bool visible) {
    m_bShowRequested = visible;
    EnsureLoaded();
    if (!_Call("SetVisible", {visible}) || visible) return;
    // Passing the current owner satisfies RemoveTimer's ownership check.
    if (m_iShownTimers & kMainTimerShown) RemoveTimer(m_iOwner);
    if (m_iShownTimers & kScoreTimerShown) RemoveScoreTimer();
    if (m_iShownTimers & kScoreOnlyTimerShown) RemoveScoreOnlyTimer();
}

void CasualRaidTimerUI_cl::ProcessToggleReservation() {
    // Resumes from what is left, not the original length: 42.5 seconds remaining is sent as 42500.
    if (m_fRemaining > 0.0f) StartTimer(static_cast<int>(m_fRemaining * 1000.0f), m_iOwner);
    if (m_iPlusTime > 0) AddPlusTime(m_iPlusTime);
    if (m_iShownTimers & kScoreOnlyTimerShown) ShowScoreOnlyTimer();
}

void CasualRaidTimerUI_cl::StartTimer(int milliseconds, int owner) {
    // A timer held by one owner ignores a start from a different one; kOwnerNone on either side
    // passes.
    if (owner != kOwnerNone && m_iOwner != kOwnerNone && owner != m_iOwner) return;
    m_fRemaining = static_cast<float>(milliseconds) * 0.001f;
    EnsureLoaded();
    if (_Call("SetTimer", {static_cast<double>(milliseconds)})) m_iShownTimers |= kMainTimerShown;
    m_iOwner = owner;
}

void CasualRaidTimerUI_cl::AddPlusTime(int milliseconds) {
    // Replaces the earlier bonus instead of summing: 5000 then 3000 leaves 3000.
    m_iPlusTime = milliseconds;
    EnsureLoaded();
    if (_Call("SetPlusTime", {static_cast<double>(milliseconds)})) m_iShownTimers |= kMainTimerShown;
}

// A removed timer is forgotten whether the movie is bound or not, so that
// the load does not bring it back.
void CasualRaidTimerUI_cl::RemoveTimer(int owner) {
    if (m_iOwner != kOwnerNone && owner != kOwnerNone && owner != m_iOwner) return;
    _Call("RemoveTimer");
    m_fRemaining = 0.0f;
    m_iPlusTime = 0;
    m_iShownTimers &= ~kMainTimerShown;
    m_iOwner = kOwnerNone;
}

void CasualRaidTimerUI_cl::StartScoreTimer(int milliseconds, bool flag) {
    m_iScoreTime = milliseconds;
    EnsureLoaded();
    if (_Call("SetScoreTimer", {static_cast<double>(milliseconds), flag})) m_iShownTimers |= kScoreTimerShown;
}

void CasualRaidTimerUI_cl::UpdateTimer(int milliseconds) {
    m_iScoreTime = milliseconds;
    _Call("SetUpdateTimer", {static_cast<double>(milliseconds)});
}

void CasualRaidTimerUI_cl::RemoveScoreTimer() {
    // The bit stays set if the movie could not be reached.
    if (_Call("RemoveScoreTimer")) m_iShownTimers &= ~kScoreTimerShown;
}

void CasualRaidTimerUI_cl::SetScore(int current, int total) {
    EnsureLoaded();
    wchar_t text[32];
    // swprintf takes its limit in wide characters, not bytes. Two ints of 11 characters, the slash
    // and the terminator need at most 24 of the 32.
    std::swprintf(text, sizeof text / sizeof *text, L"%d/%d", current, total);
    _Call("SetScore", {text});
}

void CasualRaidTimerUI_cl::ShowScore(int score) { _Call("SetScoreNumber", {static_cast<double>(score)}); }

void CasualRaidTimerUI_cl::ShowScoreOnlyTimer() {
    EnsureLoaded();
    if (_Call("SetScoreOnlyTimer")) m_iShownTimers |= kScoreOnlyTimerShown;
}

void CasualRaidTimerUI_cl::RemoveScoreOnlyTimer() {
    if (_Call("RemoveScoreOnlyTimer")) m_iShownTimers &= ~kScoreOnlyTimerShown;
}
