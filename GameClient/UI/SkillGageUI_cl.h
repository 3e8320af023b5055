#pragma once
// The skill gauge of the head-up display (in-game UI 110). What the stat
// messages need of it so far: the gauge's value range, one call
// "SetGaugeRange"(start, end, remaining) on the movie value "SkillGage"
// (skipped while the value is unbound); the last range is kept.
#include <span>

#include "UI/InGameWindow_cl.h"

class SkillGageUI_cl : public InGameWindow_cl<SkillGageUI_cl, 110, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "SkillGageUI_cl";
    static constexpr const char* kValueName = "SkillGage";
    static std::span<const UICallbackEntry> CallbackTable();

    struct Range {
        float start = 0.0f;
        float end = 0.0f;
        float remaining = 0.0f;
    };
    void SetGaugeRange(float start, float end, float remaining);
    const Range& GetRange() const { return m_Range; }
    int GetRangeCount() const { return m_iRanges; }

private:
    Range m_Range;
    int m_iRanges = 0;
};
