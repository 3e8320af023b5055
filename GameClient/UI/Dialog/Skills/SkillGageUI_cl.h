#pragma once
// The skill gauge of the head-up display (in-game UI 110): the soul-point bar
// and the timed skill gauge shown while the local player holds a skill input
// that runs against a time limit. It only forwards values to its movie; the
// callers decide what to show. Every call goes to the movie value
// "SkillGage", bound by "onLoadSkillGage"; before that every call is dropped.
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class SkillGageUI_cl : public InGameWindow_cl<SkillGageUI_cl, 110, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "SkillGageUI_cl";
    static constexpr const char* kValueName = "SkillGage";
    static std::span<const UICallbackEntry> CallbackTable();

    void OnUnload() override;

    // "SetSkillGage"(kind, value, text widened).
    void SetSkillGage(int kind, float value, const char* text);
    // The timed gauge: kind 1 with the time limit in seconds, no text.
    void ShowSkillGage(float seconds);
    // "SetSkillGageDelete"().
    void HideSkillGage();
    // "SetSp"(current, maximum, previous, flag).
    void SetSp(float current, float maximum, float previous, bool flag);
    // The bar moved by `change` to `value`: "SetSp"(value, maximum,
    // value - change, false).
    void SetGaugeRange(float value, float maximum, float change);

    // The last range given (the stat messages' tests read it).
    struct Range {
        float start = 0.0f;
        float end = 0.0f;
        float remaining = 0.0f;
    };
    const Range& GetRange() const { return m_Range; }
    int GetRangeCount() const { return m_iRanges; }

private:
    Range m_Range;
    int m_iRanges = 0;
};
