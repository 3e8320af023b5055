#include "UI/SkillNaviUI_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(SkillNaviUI_cl);

std::span<const UICallbackEntry> SkillNaviUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSkillNavikey"),
    };
    return kTable;
}

void SkillNaviUI_cl::AddNaviEntry(const std::wstring& name, const std::wstring& iconPath, std::uint32_t ms,
                                  std::int32_t previousSkill) {
    // The combat-type mark of the entry is not kept yet: every entry is sent
    // without it. The previous skill names the entry's place in the chain.
    (void)previousSkill;
    InvokeMovieValue(kValueName, "AddSkillNavi", {name.c_str(), iconPath.c_str(), static_cast<double>(ms), false});
}

void SkillNaviUI_cl::NextSkillNavi() { InvokeMovieValue(kValueName, "NaxtSkillNavi"); }

void SkillNaviUI_cl::ClearSkillNavi() { InvokeMovieValue(kValueName, "AllClearSkillNavi"); }
