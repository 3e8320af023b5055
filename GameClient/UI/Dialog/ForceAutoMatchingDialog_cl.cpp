/*
 * Holds the state of a force match search and passes it on to the movie. A setter with something
 * to draw stores its value and calls the movie at once, while the per-frame update lowers only the
 * stored time. SetMatchingInfo fills the window from one network record and sets the time through
 * SetRemainTime, so the stored and the shown time start from the same value.
 */
#include "UI/Dialog/ForceAutoMatchingDialog_cl.h"

#include <algorithm>

#include "Network/Records/RankingRecords.h"
#include "UI/UIRegistry.h"
#include "UI/UIText.h"

QM_REGISTER_INGAME_UI(ForceAutoMatchingDialog_cl);

std::span<const UICallbackEntry> ForceAutoMatchingDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadForceAutomatching", kValueName),
    };
    return kTable;
}

void ForceAutoMatchingDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // Stops at exactly 0: with 0.01 s left, a frame of 0.016 s gives 0 and not -0.006. The movie
    // gets no call here.
    if (m_fRemainTime > 0.0f) m_fRemainTime = std::max(0.0f, m_fRemainTime - seconds);
}

void ForceAutoMatchingDialog_cl::SetMatchingInfo(const STForceMatchingEnter& matching) {
    m_Players.clear();
    SetRemainTime(static_cast<float>(matching.lastValue));
    for (const STPartyMemberInfo& slot : matching.members) {
        if (slot.characterId == 0) continue;
        m_Players.push_back(slot.characterId);
        InvokeRoot("SetPlayer", {static_cast<double>(slot.characterId), slot.name.c_str(), slot.byLevel, slot.byClass});
    }
}

void ForceAutoMatchingDialog_cl::SetMatchingState(int state) {
    m_iMatchingState = state;
    InvokeRoot("SetMatchingState", {state});
}

void ForceAutoMatchingDialog_cl::SetRemainTime(float seconds) {
    m_fRemainTime = seconds;
    InvokeRoot("SetRemainTime", {seconds});
}

void ForceAutoMatchingDialog_cl::SetRematchInfo(std::uint32_t count) {
    // A count of 0 or above 3 still reaches the movie, with an empty text.
    const std::wstring text = count >= 1 && count <= 3 ? GetUITextW(kRematchText) : std::wstring();
    InvokeRoot("SetRematchInfo", {static_cast<double>(count), text.c_str()});
}

// Stored only; no movie call is made.
void ForceAutoMatchingDialog_cl::SetMatchedValue(std::uint32_t value) { m_dwMatchedValue = value; }

void ForceAutoMatchingDialog_cl::SetPlayerEmpty(std::uint32_t id) {
    std::erase(m_Players, id);
    InvokeRoot("SetPlayerEmpty", {static_cast<double>(id)});
}

void ForceAutoMatchingDialog_cl::EnableCancelButton(bool enable) {
    m_bCancelEnabled = enable;
    InvokeRoot("EnableCancelButton", {enable});
}
