#pragma once
// The one tooltip of the in-game UI. Its clips live in the in-game panel's
// movie; it is shown and hidden through the in-game panel's value
// "InGamePanel". This holds what the windows need of it so far: the shown
// state and its removal.
#include <cstdint>
#include <map>
#include <string>

#include "UI/InGameWindowIndex.h"
#include "UI/InGameWindow_cl.h"

struct TB_TOOLTIP_STRING;
struct TB_ITEM;
struct TB_HELPER;
struct STItemInfo;
struct STItemBroachInfo;
struct STSocketRecord;
struct SkillSlotRecord;
struct TB_DIVERGENCE;
class VUserInterfaceCard;
class VUserInterfaceItem;
class VUserInterfaceSlot;

class ToolTip_cl : public InGameWindow_cl<ToolTip_cl, InGameWindowIndex::kToolTip, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "ToolTip_cl";
    enum ETooltipState {
        eTooltipState_None = 0,
        eTooltipState_Item = 1,
        eTooltipState_Durability = 2,
        eTooltipState_Skill = 3,
        eTooltipState_SkillProperty = 4,
        eTooltipState_AkashicCard = 5,
        eTooltipState_Text = 6,
        eTooltipState_TooltipString = 7,
        eTooltipState_IndexedString = 8,
        eTooltipState_Booster = 9,
        eTooltipState_PinnedItem = 10,
    };
    static constexpr std::uint32_t kFlagShown = 0x1;

    // Hides the shown tooltip; a pinned one goes only by force.
    void RemoveTooltip(bool force);
    // The last step of every show operation.
    void MarkShown(int state, std::uint64_t itemSerial = 0);
    // A plain title-and-text tooltip ("SetInfoToolTip"(title, text) on the
    // in-game panel's value), shown in the text state.
    void ShowTextTooltip(const std::wstring& title, const std::wstring& text);
    // The same with a tb_Tooltip_String row's title and text.
    void ShowTextTooltipRecord(const TB_TOOLTIP_STRING& row);

    int GetState() const { return m_iState; }
    std::uint32_t GetTooltipFlags() const { return m_uTooltipFlags; }
    std::uint64_t GetShownItemSerial() const { return m_uShownItemSerial; }

private:
    std::uint32_t m_uTooltipFlags = 0;
    std::uint64_t m_uShownItemSerial = 0;
    int m_iState = eTooltipState_None;
    bool m_bDetailKey = false;
    bool m_bDescriptionKey = false;
    bool m_bDetailShown = false;
    bool m_bDescriptionShown = false;

    // ===== item stores block =====
public:
    // An item moved between two positions: the tooltip and the windows
    // that show a moved item follow it ("RefreshMoveDialogs").
    void RefreshMoveDialogs(int sourceType, int sourceSlot, int targetType, int targetSlot);
    int GetMoveRefreshCount() const { return m_iMoveRefreshes; }

private:
    int m_iMoveRefreshes = 0;
    // ===== end of item stores block =====

    // ---- The quick-slot bar's tooltips
public:
    // A skill slot's tooltip ("SetTooltipComplete"(skill id, level) on the
    // in-game panel's value), in the skill state.
    void SetTooltipComplete(const SkillSlotRecord& record);
    // A card's tooltip ("ShowCompareTooltip"(card item id, mode, flag)), in
    // the card state.
    void ShowCompareTooltip(const VUserInterfaceCard& card, const VUserInterfaceSlot* second, int mode, int flag);
    // An item row's tooltip ("ShowItemTooltipByData"(item id)), in the item
    // state.
    void ShowItemTooltipByData(const TB_ITEM& row);

    // ---- Reward tooltips of the quest windows
public:
    // A helper companion's tooltip ("ShowMonsterTooltip"(helper id, its
    // monster id)), in the item state.
    void ShowMonsterTooltip(const TB_HELPER& row);
    // An item row's tooltip beside the worn item of its slot
    // ("ShowItemTooltipByData"(item id, worn item id or 0)), in the item
    // state.
    void ShowItemTooltipWithCompare(const TB_ITEM& row, const STItemInfo* compare);

    // ===== skill window block =====
public:
    // A sub-skill branch row's tooltip ("ShowDivergenceTooltip"(divergence
    // id, state: 0 not chosen, 1 at its maximum, 2 can be raised)), in the
    // skill state.
    void ShowDivergenceTooltip(const TB_DIVERGENCE& row, int state);
    // ===== end of skill window block =====
    // ===== status window tooltips block =====
public:
    // A tb_Tooltip_String row's tooltip; for id 24 "{0}" becomes stat 24 /
    // (level x 50 + stat 24) x 100 of the local player with two decimals. Id
    // 0 only removes the shown tooltip; nothing while a pinned item shows.
    void ShowValueTooltip(std::uint32_t tooltipId);
    // The tooltip of an achievement category (0..6): rows 30037 to 30042 and
    // 30044, "{0}" = the percent.
    void ShowIndexedTooltip(int category, int percent);
    // ===== end of status window tooltips block =====
    // ===== other character block =====
public:
    // Set while the other player's information window shows one of its item
    // tooltips: set pieces are then counted on that character's equipment.
    void SetOtherCharacter(bool on) { m_bOtherCharacter = on; }
    bool IsOtherCharacter() const { return m_bOtherCharacter; }
    // A worn item's tooltip: "ShowItemTooltip"(item id, serial, enhancement,
    // sockets in the list, brooch record present, other-character flag) on
    // the in-game panel's value. The sockets and brooch record belong to
    // the caller and are read during the call only.
    void ShowItemTooltip(const VUserInterfaceItem& widget, const std::map<int, STSocketRecord>* sockets,
                         const STItemBroachInfo* brooches);

private:
    bool m_bOtherCharacter = false;
    // ===== end of other character block =====
    // ===== guild skill tooltip block =====
public:
    // A guild skill slot's tooltip ("ShowLeagueSkillTooltip"(slot) on the
    // in-game panel's value), in the skill state; the tooltip's own layout
    // comes with the tooltip builder.
    void ShowLeagueSkillTooltip(std::uint32_t slot);
    // ===== end of guild skill tooltip block =====
};
