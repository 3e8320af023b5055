/*
 * Passes changes to the skill window's movie and records each in a member before the call, so the
 * getters answer even when the movie was not reached. Calls about skills and pages go to the movie
 * value named by kValueName, while item counts, motions and gesture slots go through InvokeRoot.
 */
#include "UI/Dialog/SkillDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(SkillDialog_cl);

std::span<const UICallbackEntry> SkillDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSkill"),
        UILoadCallback("onLoadSkillClass", kValueName),
    };
    return kTable;
}

void SkillDialog_cl::SetSlotLearned(int slot, int mark) {
    // Appended on each call, repeats included, so GetLearnedMarks gives the calls in order and not
    // one entry per slot.
    m_LearnedMarks.push_back({slot, mark});
    InvokeMovieValue(kValueName, "SetSlotLearned", {static_cast<double>(slot), static_cast<double>(mark)});
}

void SkillDialog_cl::RefreshSlots() {
    ++m_iRefreshes;
    InvokeMovieValue(kValueName, "RefreshSlots");
}

void SkillDialog_cl::SelectSkill(std::uint32_t skillId) {
    m_uSelectedSkill = skillId;
    InvokeMovieValue(kValueName, "SelectSkill", {static_cast<double>(skillId)});
}

void SkillDialog_cl::OnSkillPageOpened(bool success) {
    ++m_iPageOpenedAnswers;
    m_bLastPageOpened = success;
    InvokeMovieValue(kValueName, "OnSkillPageOpened", {success});
}

// ===== item stores block =====
void SkillDialog_cl::RefreshItemCounts() {
    ++m_iItemCountRefreshes;
    InvokeRoot("RefreshItemCounts");
}

// ===== costume motions block =====

void SkillDialog_cl::RefreshMotionList() {
    ++m_iMotionListRefreshes;
    InvokeRoot("RefreshMotionList");
}

void SkillDialog_cl::SetGestureSlotInfo(std::uint8_t kind, std::uint32_t value) {
    // Just the value is kept; kind reaches the movie but cannot be read back.
    m_uGestureSlotValue = value;
    InvokeRoot("SetGestureSlotInfo", {kind, value});
}
