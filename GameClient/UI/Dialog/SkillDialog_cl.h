#pragma once
// The skill window (in-game window 3). What the skill messages need of it so
// far: whether it is open, the pending-learn flag its learn request sets, the
// page it shows, a slot marked learned ("SetSlotLearned"(slot, mark) on the
// movie value "SkillClass"), its slots refreshed ("RefreshSlots"), a skill
// chosen ("SelectSkill") and the answer to its page update
// ("OnSkillPageOpened"); calls are skipped while the value is unbound, and
// the window keeps what it was told.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"

class SkillDialog_cl : public InGameWindow_cl<SkillDialog_cl, 3> {
public:
    static constexpr const char* kClassName = "SkillDialog_cl";
    static constexpr const char* kValueName = "SkillClass";
    static std::span<const UICallbackEntry> CallbackTable();

    // The learn request the window sent waits for its answer.
    void SetLearnRequested(bool on) { m_bLearnRequested = on; }
    bool IsLearnRequested() const { return m_bLearnRequested; }

    struct LearnedMark {
        int slot = -1;
        int mark = 0;
        bool operator==(const LearnedMark&) const = default;
    };
    void SetSlotLearned(int slot, int mark);
    void RefreshSlots();
    const std::vector<LearnedMark>& GetLearnedMarks() const { return m_LearnedMarks; }
    int GetRefreshCount() const { return m_iRefreshes; }

    // The skill the window shows chosen ("SelectSkill"(skill id)).
    void SelectSkill(std::uint32_t skillId);
    std::uint32_t GetSelectedSkill() const { return m_uSelectedSkill; }

    // The quick-slot page the window shows (its page list sets it).
    void SetCurrentPage(int page) { m_iCurrentPage = page; }
    int GetCurrentPage() const { return m_iCurrentPage; }
    // The answer to the window's page update ("OnSkillPageOpened"(success)).
    void OnSkillPageOpened(bool success);
    int GetPageOpenedAnswers() const { return m_iPageOpenedAnswers; }
    bool GetLastPageOpened() const { return m_bLastPageOpened; }

private:
    std::uint32_t m_uSelectedSkill = 0;
    int m_iCurrentPage = 0;
    int m_iPageOpenedAnswers = 0;
    bool m_bLastPageOpened = false;
    bool m_bLearnRequested = false;
    std::vector<LearnedMark> m_LearnedMarks;
    int m_iRefreshes = 0;

    // ===== item stores block =====
public:
    // Item counts of the item skills changed ("RefreshItemCounts"); counted.
    void RefreshItemCounts();
    int GetItemCountRefreshes() const { return m_iItemCountRefreshes; }

private:
    int m_iItemCountRefreshes = 0;
    // ===== end of item stores block =====

    // ===== costume motions block =====
public:
    // The owned gestures changed ("RefreshMotionList"); counted.
    void RefreshMotionList();
    int GetMotionListRefreshes() const { return m_iMotionListRefreshes; }
    // The gesture slots the server opened ("SetGestureSlotInfo"(kind,
    // value), both passed through).
    void SetGestureSlotInfo(std::uint8_t kind, std::uint32_t value);
    std::uint32_t GetGestureSlotValue() const { return m_uGestureSlotValue; }

private:
    int m_iMotionListRefreshes = 0;
    std::uint32_t m_uGestureSlotValue = 0;
    // ===== end of costume motions block =====
};
