#pragma once
// The quick-slot bar (in-game window 4). The bar's content lives in the skill
// list (CMySkillList); the window draws it. What is built so far is what the
// skill list calls: group redraws, the skill a group's key shows, the chain
// and global cool-downs, group cool-downs and passive icons. Every movie
// function is called on the value "QuickSlot" (passive icons on "OnPassive");
// a missing value makes the call do nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"

class QuickSlotDialog_cl : public InGameWindow_cl<QuickSlotDialog_cl, 4> {
public:
    static constexpr const char* kClassName = "QuickSlotDialog_cl";
    static constexpr const char* kValueName = "QuickSlot";
    static constexpr const char* kPassiveValueName = "OnPassive";
    static constexpr int kGroups = 6;
    static constexpr int kFirstCardSlot = 26;
    static constexpr int kFirstGestureSlot = 31;
    static std::span<const UICallbackEntry> CallbackTable();

    // Redraws the four slots of a group from the skill list.
    void RefreshSlotGroup(int group);
    // Draws a skill on a group's key (0: the group's own first skill) and
    // remembers it as the group's shown skill. The skill list is unchanged.
    void ShowGroupSkill(int group, std::int32_t skillId);
    std::int32_t GetShownSkill(int group) const {
        return group >= 0 && group < kGroups ? m_ShownSkill[group] : 0;
    }
    // Pushes every group's chain cool-down ("HotKeyChainCoolTimeAll").
    void SetChainCoolTime();
    // A common cool-down of a kind (0 skill groups, 1 card slots, 2 social
    // slots) on the slots whose own remaining time is shorter.
    void StartGlobalCoolTime(int kind, std::uint32_t ms);
    // A cool-down on every slot of a cool-down group; the group's passive
    // icon is shown again with the time left.
    void StartCoolTimeOfGroup(std::uint32_t coolGroup, std::uint32_t totalMs, std::uint32_t elapsedMs);
    // Adds the skill's passive icon for the time.
    void AddPassive(std::int32_t skillId, std::uint32_t ms);
    // The two pressed-slot members (cleared when the flight set switches).
    void ClearPressedSlots() {
        m_iPressedSlot = 0;
        m_wPressedKey = 0;
    }
    std::int32_t GetPressedSlot() const { return m_iPressedSlot; }
    std::uint16_t GetPressedKey() const { return m_wPressedKey; }
    void SetPressedSlot(std::int32_t slot, std::uint16_t key) {
        m_iPressedSlot = slot;
        m_wPressedKey = key;
    }

private:
    void _HotKeyInit(int slot, std::int32_t skillId);
    void _CoolStart(int slot, std::uint32_t totalMs, std::uint32_t elapsedMs);

    std::int32_t m_ShownSkill[kGroups] = {};
    std::vector<std::int32_t> m_Passives;
    std::int32_t m_iPressedSlot = 0;
    std::uint16_t m_wPressedKey = 0;
};
