#pragma once
// The chain navigation of the head-up display (in-game UI 109): after the
// first skill of a chain group fires, it lists the follow-up skills, moves
// its highlight as they fire and clears when the chain ends. The chain is run
// by the skill list (CMySkillList); this piece draws. Movie functions are
// called on the value "SkillNavi"; a missing value makes the call do nothing.
#include <cstdint>
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class SkillNaviUI_cl : public InGameWindow_cl<SkillNaviUI_cl, 109, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "SkillNaviUI_cl";
    static constexpr const char* kValueName = "SkillNavi";
    static std::span<const UICallbackEntry> CallbackTable();

    // One entry: the listed skill's name and icon, its time window and the
    // skill at the position before it ("AddSkillNavi").
    void AddNaviEntry(const std::wstring& name, const std::wstring& iconPath, std::uint32_t ms,
                      std::int32_t previousSkill);
    // Highlights the next entry ("NaxtSkillNavi").
    void NextSkillNavi();
    // Removes every entry ("AllClearSkillNavi").
    void ClearSkillNavi();
};
