/*
 * Turns gauge requests into calls on one movie value, widening numbers to double and narrow text
 * to wide text on the way. ShowSkillGage goes through SetSkillGage, and SetGaugeRange goes through
 * SetSp. Only SetGaugeRange leaves state behind: the last range and a running count of ranges.
 */
#include "UI/Dialog/Skills/SkillGageUI_cl.h"

#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(SkillGageUI_cl);

std::span<const UICallbackEntry> SkillGageUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSkillGage", kValueName),
    };
    return kTable;
}

void SkillGageUI_cl::OnUnload() {
    _SetLoadedFlags(false);
    UnregisterCallbacks();
}

void SkillGageUI_cl::SetSkillGage(int kind, float value, const char* text) {
    // Held in a local because the call below receives only a pointer into this string.
    const std::wstring wide = UIManager::MultiByteToWString(text);
    InvokeMovieValue(kValueName, "SetSkillGage",
                     {static_cast<double>(kind), static_cast<double>(value), wide.c_str()});
}

void SkillGageUI_cl::ShowSkillGage(float seconds) { SetSkillGage(1, seconds, ""); }

void SkillGageUI_cl::HideSkillGage() { InvokeMovieValue(kValueName, "SetSkillGageDelete"); }

void SkillGageUI_cl::SetSp(float current, float maximum, float previous, bool flag) {
    InvokeMovieValue(kValueName, "SetSp",
                     {static_cast<double>(current), static_cast<double>(maximum), static_cast<double>(previous), flag});
}

void SkillGageUI_cl::SetGaugeRange(float value, float maximum, float change) {
    m_Range = {value, maximum, change};
    ++m_iRanges;
    // A gain of 20 that ends at 80 sends 60 as the previous value.
    SetSp(value, maximum, value - change, false);
}
