#pragma once
// The quick-slot bar (in-game window 4). The bar's content lives in the skill
// list (CMySkillList); the window draws it: the full redraw and the skill,
// card, gesture and item redraws, the skill a group's key shows, the chain,
// global, group and slot cool-downs, passive icons, the page lists and the
// 0.04-second refresh of usable states, chain marks, chain-ready and
// combat-type marks. Every movie function is called on the value "QuickSlot"
// (passive icons on "OnPassive"); a missing value makes the call do nothing.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/InGameWindow_cl.h"

class InGamePanel_cl;
class VUserInterfaceCard;
class VOnExternalInterfaceCall;
struct TB_BUFF;
struct ScaleformListenerResult_t;

class QuickSlotDialog_cl : public InGameWindow_cl<QuickSlotDialog_cl, InGameWindowIndex::kQuickSlot> {
public:
    static constexpr const char* kClassName = "QuickSlotDialog_cl";
    static constexpr const char* kValueName = "QuickSlot";
    static constexpr const char* kPassiveValueName = "OnPassive";
    static constexpr int kGroups = 6;
    static constexpr int kFirstCardSlot = 26;
    static constexpr int kFirstGestureSlot = 31;
    static constexpr int kFirstItemSlot = 41;
    static constexpr int kItemSlots = 4;
    static constexpr int kSkillSlots = 24;
    static constexpr float kRefreshInterval = 0.04f;
    static std::span<const UICallbackEntry> CallbackTable();

    // Full redraw of the skill groups, the card slots and the chain
    // cool-downs; the next periodic refresh sends every mark again.
    void RefreshAllSlots();
    // Redraws the four slots of a group from the skill list.
    void RefreshSlotGroup(int group);
    // Draws the 24 skill slots empty (the skill list keeps its data).
    void ClearSkillSlots();
    // Draws a new skill in every skill slot that shows the old one.
    void ReplaceSkill(std::int32_t oldSkill, std::int32_t newSkill);
    // Item slots 41-44 from the skill list's item slot block: a slot whose
    // item has no row is cleared. Cool-downs and counts need the inventory.
    void RefreshItemSlots(bool updateCoolTimes);
    // Card slots 26-30 from the bar's card page through the card book.
    void RefreshAkashicSlots();
    // Gesture slots 31-36 from the social slots.
    void RefreshGestureSlots();
    // Clears the cool-down sweeps of a kind (0 skills and passives, 1 cards,
    // 3 items).
    void ResetCoolTimes(int kind);
    void StartItemCoolTime(int slot, std::uint32_t ms);
    // The skill and card page drop-down lists.
    void SetQuickSlotPageList();
    void SetDesireBuffMode(int mode);
    int GetDesireBuffMode() const { return m_iDesireBuffMode; }
    void SetSkillUseCount(std::uint32_t divideId, int count);
    void SetItemSlotsUsable(bool usable);
    void PlayCardSlotEffect(int deckSlot);
    void ResetCombatTypeMarks();
    // The special weapon mode display of the own character (classes 4, 5
    // and 9): on while its special mode 1 runs.
    void SetSpecialModeDisplay(bool on) { m_bSpecialModeDisplay = on; }
    bool IsSpecialModeDisplayOn() const { return m_bSpecialModeDisplay; }
    // The 0.04-second refresh and its steps (each sends only changes).
    void Update(float seconds) override;
    void RefreshSlotStates();
    void RefreshChainMarks();
    void RefreshChainReadyStates();
    void RefreshCombatTypeMarks();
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
    // Adds the skill's passive icon for the time (once per skill; a skill
    // without a cool-down time or a script row gets none). The icon is taken
    // away by the periodic refresh once its time has passed.
    void AddPassive(std::int32_t skillId, std::uint32_t ms);
    void ClearPassives();
    // The reset pass of the in-game panel empties the passive icons.
    void ResetContents() override { ClearPassives(); }
    bool HasPassive(std::int32_t skillId) const { return m_Passives.count(skillId) != 0; }

    // ---- Break skill, posture, key names and battle mode
    // The break slot from the break gauge: the skill the gauge can pay, its
    // stage and whether it can be used now; repeated values send only the
    // gauge.
    void UpdateBreakSkill(int gauge);
    // From the periodic refresh: while the slot is off, switches it on once
    // the break skill becomes usable.
    void PollBreakSkill();
    // The break slot's sweep for a break skill.
    void RefreshBreakSkillCoolTime(std::int32_t skillId);
    // The hint for a newly learned break skill, with its key name.
    void ShowBreakUnlock(std::int32_t skillId);
    void HideBreakUnlock();
    int GetBreakSkillState() const { return m_iBreakSkillState; }
    std::int32_t GetBreakSkillId() const { return m_iBreakSkillId; }
    bool IsBreakUnlockShown() const { return m_bBreakUnlockShown; }
    // The posture display (class 5 only) and the posture marks of the groups.
    void SetPostureVisible(bool visible);
    void SetPosture(int posture);
    // The key names of the skill, item and card keys and the break key.
    void SetHotKeyName();
    void SetHotKeyUseToggle(bool on);
    // The battle look: in a maze outside towns while the player is in its
    // battle stance.
    void UpdateBattleMode();
    // The extra skill rows the player has opened.
    void SetDecCount(int rows);
    // The EX-skill display of a running buff: state 2 when the class's own
    // EX skill is learnt, else 1, with the buff's time and the skill's name
    // and icon. State 0 and empty texts without a buff, or when the buff's
    // skill is no EX skill or its divide is not learnt.
    void SetExSkillState(const TB_BUFF* buff = nullptr);
    // The helper slot: the next helper to summon with its key and sweep, and
    // the recall button while an own helper is out.
    void ShowHelperSummonInfo();
    void HelperRecallCoolTimeStart(std::uint32_t totalMs, std::uint32_t elapsedMs);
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
    void _HotKeyInitIcon(int slot, const std::wstring& icon);
    void _CoolStart(int slot, std::uint32_t totalMs, std::uint32_t elapsedMs);
    void _CoolReset(int slot);
    void _RefreshDesireBuff(int group);
    void _RefreshAttitudeConversion(int slot, std::int32_t skillId);
    void _RefreshSkillCoolTime(int slot, std::int32_t skillId);
    void _RefreshCardCoolTime(int slot, std::uint32_t cardItemId);
    void _ClearCardSlot(int deckSlot);
    void _DrawCardSlot(int slot, const VUserInterfaceCard& card);
    void _SetSlotState(int slot, std::uint8_t& cache, std::uint8_t state);
    bool _RefreshSideDisplays();

    std::int32_t m_ShownSkill[kGroups] = {};
    // Passive icons: skill id -> expiry on the engine timer (seconds).
    std::map<std::int32_t, float> m_Passives;
    void _ExpirePassives();
    // Break slot: -1 not known yet, 0 not usable, 1 usable.
    int m_iBreakSkillState = -1;
    std::int32_t m_iBreakSkillId = 0;
    bool m_bBreakUnlockShown = false;
    std::int32_t m_iPressedSlot = 0;
    std::uint16_t m_wPressedKey = 0;
    std::uint32_t m_ShownItem[kItemSlots] = {};
    // Sent-value caches of the periodic refresh (255: never sent).
    std::uint8_t m_SkillState[kGroups] = {255, 255, 255, 255, 255, 255};
    std::uint8_t m_CardState[5] = {255, 255, 255, 255, 255};
    std::uint8_t m_GestureState[6] = {255, 255, 255, 255, 255, 255};
    bool m_ChainMark[kGroups] = {};
    bool m_ChainReady[kGroups] = {};
    bool m_CombatTypeMark[kGroups] = {};
    bool m_bSpecialModeDisplay = false;
    int m_iDesireBuffMode = 0;
    float m_fUpdateTimer = 0.0f;

    // ---- The skill the bar points at
public:
    // Points at the group whose chain holds the skill ("SetPointSkill"(group,
    // skill id)); a skill in no group points at nothing (group -1).
    void PointAtSkill(std::int32_t skillId);
    int GetPointedGroup() const { return m_iPointedGroup; }

private:
    int m_iPointedGroup = -1;

    // ---- Slot numbers, the icon protocol and the page drop-downs
    // (QuickSlotDialogIcons.cpp)
public:
    enum class SlotKind : std::uint8_t { kNone, kSkill, kCard, kGesture, kItem };
    // One slot number of the movie: its kind, the kind's first slot and slot
    // count, the index within the kind and, for skill slots, the group and
    // row (slot = group + 6 x row).
    struct SlotInfo {
        SlotKind kind = SlotKind::kNone;
        int first = 0;
        int count = 0;
        int index = -1;
        int group = -1;
        int row = -1;
    };
    static constexpr int kSlotCount = 45;
    static constexpr int kDialogNumber = InGameWindowIndex::kQuickSlot;
    static constexpr std::uint32_t kRemoveMenuId = 31137;
    static constexpr std::uint32_t kFlyingRefusalText = 80200;
    static constexpr std::size_t kMenuTextUnits = 80;
    // Every operation reads the slot numbers here; a number outside 0..44
    // is of no kind.
    static SlotInfo GetSlotInfo(int slot);
    static constexpr int SkillSlotOf(int group, int row) { return group + kGroups * row; }

    bool IsSlotFilled(int slot) const;
    // Empties a skill slot (0..23) and the skill window's page record.
    bool ClearSkillSlot(int slot);
    // Takes every card off the deck at once (the card book's "unequip all").
    void ClearCardDeck();
    bool OnDeleteIcon(int slot, int fromDrag) override;
    bool OnMoveSocialIcon(VUserInterfaceSocial* dragged, int targetSlot) override;
    bool OnMoveAkashicIcon(VUserInterfaceCard* dragged, int targetSlot) override;
    bool OnMoveSkillIcon(VUserInterfaceSkill* dragged, int targetSlot) override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnRClickIcon(int slot) override;
    bool OnDoubleClickIcon(int slot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    bool OnRightMenuClick(int slot, int menuChoice) override;
    // The drag icons of the bar's slots (null for an empty slot); each is
    // made on first use and reused until Destroy.
    VUserInterfaceItem* GetSlotItem(int slot) override;
    VUserInterfaceSkill* GetSlotSkill(int slot) override;
    VUserInterfaceCard* GetSlotCard(int slot) override;
    VUserInterfaceSocial* GetSocialIcon(int slot);
    VUserInterfaceSocial* GetSlotSocial(int slot) override { return GetSocialIcon(slot); }
    void Destroy() override;
    ~QuickSlotDialog_cl() override;

    // Card edits are refused in a maze outside towns unless the player's
    // card-edit value allows them.
    static bool IsRestrictedPlace();
    bool GetDecButtonState() const { return m_bDecButton; }

    // Movie events.
    ScaleformListenerResult_t* onClickBtnDec(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeQuickSlotSkillPage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeQuickSlotAkashicPage(VOnExternalInterfaceCall* call);
    // The page changes behind the two events: false when nothing is sent.
    bool RequestSkillPage(int page);
    bool RequestAkashicPage(int page);

private:
    bool _RemoveCard(int deckSlot);
    bool _SendItemSlots(const std::uint32_t (&ids)[kItemSlots]);
    void _WriteSkillSlot(int slot, std::int32_t skillId);
    void _SendChangedCardPages();
    VUserInterfaceSkill* m_pSkillIcon = nullptr;
    VUserInterfaceCard* m_pCardIcon = nullptr;
    VUserInterfaceItem* m_pItemIcon = nullptr;
    VUserInterfaceSocial* m_pSocialIcon = nullptr;
    bool m_bDecButton = false;
};
