#include "UI/SkillGageUI_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(SkillGageUI_cl);

std::span<const UICallbackEntry> SkillGageUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSkillGage", kValueName),
    };
    return kTable;
}

void SkillGageUI_cl::SetGaugeRange(float start, float end, float remaining) {
    m_Range = {start, end, remaining};
    ++m_iRanges;
    InvokeMovieValue(kValueName, "SetGaugeRange",
                     {static_cast<double>(start), static_cast<double>(end), static_cast<double>(remaining)});
}
