#pragma once
// The chain navigation of the head-up display (in-game UI 109): after the
// first skill of a chain group fires, it lists the follow-up skills with the
// key to press, moves its highlight as they fire and clears when the chain
// ends. It marks the entries whose skill changes the combat type while the
// player's combat-type value is up, and shows a skill the basic attack used
// by itself. The chain is run by the skill list (CMySkillList); this piece
// draws and reports. Movie functions are called on the value "SkillNavi"; a
// missing value makes the call do nothing.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class SkillNaviUI_cl : public InGameWindow_cl<SkillNaviUI_cl, 109, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "SkillNaviUI_cl";
    static constexpr const char* kValueName = "SkillNavi";
    static constexpr int kRows = 4;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Update(float seconds) override;
    void OnUnload() override;

    // One entry: the key text, then the listed skill's name and icon, its
    // time window and whether it changes the combat type ("AddSkillNavi").
    // `previousSkill` is the skill of the group row before the listed one;
    // every row of the running group holding it takes the entry's mark.
    void AddNaviEntry(const std::wstring& name, const std::wstring& iconPath, std::uint32_t ms,
                      std::int32_t previousSkill);
    // Highlights the next entry ("NaxtSkillNavi").
    void NextSkillNavi();
    // Removes every entry ("AllClearSkillNavi").
    void ClearSkillNavi();
    // Per frame: the mark of each row of the running chain's group follows
    // the player's combat-type value; a changed mark is sent.
    void RefreshCombatTypeMarks();
    // "SetChangeCombatType"(name, changes); the first row of the running
    // group whose skill has that name (without case) keeps the mark.
    void SetChangeCombatType(const std::wstring& name, bool changes);
    // A skill the basic attack used by itself: its name, icon and remaining
    // cool-down in seconds ("UseAutoSkill").
    void UseAutoSkill(const std::wstring& name, const char* iconPath, float seconds);

    // The movie's own time run ended ("RunTimeSkillNaviComplete").
    ScaleformListenerResult_t* RunTimeSkillNaviComplete(VOnExternalInterfaceCall* call);

    std::uint32_t GetWindowRuleFlags() const { return m_dwWindowRuleFlags; }
    bool GetCombatTypeMark(int row) const { return row >= 0 && row < kRows && m_CombatTypeMark[row] != 0; }

private:
    // Whether a skill changes the combat type now: the player's value is up
    // and the skill's row carries the flag.
    static bool _ChangesCombatType(float value, std::int32_t skill);

    std::uint32_t m_dwWindowRuleFlags = 0;
    std::uint8_t m_CombatTypeMark[kRows] = {};
};
