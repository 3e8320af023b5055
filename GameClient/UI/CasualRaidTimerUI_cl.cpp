/*
 * Forwards each timer and score operation to the movie's root as one InvokeRoot call, with
 * integers passed as doubles, and keeps no countdown itself; the only state held here is the last
 * visibility request.
 */
#include "UI/CasualRaidTimerUI_cl.h"

#include <cstdio>

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(CasualRaidTimerUI_cl);

void CasualRaidTimerUI_cl::SetVisible(bool visible) {
    // Stored before the base class acts, so IsShowRequested gives the last request whatever the
    // base class does with it.
    m_bShowRequested = visible;
    QuillmarchUIBase_cl::SetVisible(visible);
}

void CasualRaidTimerUI_cl::StartTimer(int milliseconds, int owner) {
    InvokeRoot("StartTimer", {static_cast<double>(milliseconds), static_cast<double>(owner)});
}

void CasualRaidTimerUI_cl::AddPlusTime(int milliseconds) {
    InvokeRoot("AddPlusTime", {static_cast<double>(milliseconds)});
}

void CasualRaidTimerUI_cl::StartScoreTimer(int value, int flag) {
    InvokeRoot("StartScoreTimer", {static_cast<double>(value), static_cast<double>(flag)});
}

void CasualRaidTimerUI_cl::UpdateTimer(int value) { InvokeRoot("UpdateTimer", {static_cast<double>(value)}); }

void CasualRaidTimerUI_cl::ShowScore(int value) { InvokeRoot("ShowScore", {static_cast<double>(value)}); }

void CasualRaidTimerUI_cl::RemoveTimer(int owner) { InvokeRoot("RemoveTimer", {static_cast<double>(owner)}); }

void CasualRaidTimerUI_cl::RemoveScoreOnlyTimer() { InvokeRoot("RemoveScoreOnlyTimer"); }

void CasualRaidTimerUI_cl::SetScorePair(int first, int second) {
    // Two ints need at most 11 characters each; with the slash and the terminating zero that makes
    // 24.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", first, second);
    InvokeRoot("SetScorePair", {text});
}

void CasualRaidTimerUI_cl::RemoveScoreTimer() { InvokeRoot("RemoveScoreTimer"); }
