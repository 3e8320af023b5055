#pragma once
// The helper companion window (in-game window 53): the owned helpers in
// display order with the shared summon cool-down, the selected helper's
// detail (stats, equipment, friend orb), summon and recall, the order steps,
// the friend orbs on offer and the auto-summon switch. Everything shown comes
// from the helper data of the community manager; every change is a request.
// The helper answers reach it through the calls below, each also recorded in
// the script journal as "HelperInfoDialog_cl.<call> <values>".
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

struct HelperData;
struct STHelperInfo;
struct STHelperOrderChange;
struct STHelperSupportEntry;

class HelperInfoDialog_cl : public InGameWindow_cl<HelperInfoDialog_cl, 53> {
public:
    static constexpr const char* kClassName = "HelperInfoDialog_cl";
    static constexpr const char* kValueName = "HelperInfoDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Open(void* openData) override;
    void Close() override;

    static constexpr int kEquipSlots = 3;
    // The equip type (tb_Item_Classify equipment slot byte) of each of the
    // three equipment slots.
    static constexpr int kEquipTypes[kEquipSlots] = {240, 241, 242};
    static constexpr int kAnyClass = 199;
    static constexpr int kClassRefusedBox = 52009;
    static constexpr std::uint32_t kUnequipMenuText = 409;
    // The support orbs' items: the attack orb and the defence orb.
    static constexpr std::uint32_t kAttackOrbItemId = 379910101;
    static constexpr std::uint32_t kDefenceOrbItemId = 379910102;
    static constexpr int kFreeBag = 2;
    // The slot of an equip type, -1 for another type; the equip type of a
    // slot, 0 for another slot.
    static int SlotOfEquipType(int equipType);
    static int EquipTypeOfSlot(int slot);

    // The equipment slots: an item dropped on a slot is equipped, a double
    // click or the context menu's one entry takes it off into bag 2. True
    // only when the request went out.
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnDoubleClickIcon(int slot) override;
    bool OnRClickIcon(int slot) override;
    bool OnRightMenuClick(int slot, int menuChoice) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    VUserInterfaceItem* GetSlotItem(int index) override;
    VUserInterfaceItem* SearchItemFromScaleformIndex(int index) override { return GetSlotItem(index); }
    // The inventory's equip shortcut while the window is open: the item's
    // equip type picks the slot. True when the equip request went out.
    bool EquipFromInventory(VUserInterfaceItem* item);
    // Takes the item of the equipment slot off into the inventory's bag and
    // position (the inventory's drop of the item on an empty slot). True
    // when the request went out.
    bool UnequipTo(int slot, int bag, int position);

    // The selected helper's id (0: none); a list load sets it to 0.
    void SetCurrentIndex(int index);
    int GetCurrentIndex() const { return m_iCurrentIndex; }
    // The list and the detail page redrawn, only while open.
    void RefreshWhenOpen();
    // The detail page redrawn, only while open.
    void RedrawDetailWhenOpen();
    // The support-list answer: kept by the helper data, then listed.
    void SetSupportList(const std::vector<STHelperSupportEntry>& entries);
    // A helper's new equipment (its own, or a friend's orb on it).
    void ApplyEquip(const STHelperInfo& helper);
    void ApplyOrder(const STHelperOrderChange& change);
    void ApplyHelperInfo(const STHelperInfo& helper);
    void ShowAutoSummonWhenOpen(bool on);

    void RefreshHelperList();
    void RefreshHelperDetail();
    void ShowHelperDetail(const HelperData* helper);
    // The friend orb's equip answer: the orb leaves the offer list.
    void OnSupportEquip(const STHelperInfo& helper);
    // The local player's summon key: the first helper ready is summoned.
    void SummonFirstReadyHelper();

    // One stat line: name, value text and bonus text of stat key k.
    struct StatLine {
        std::wstring name, value, bonus;
    };
    static StatLine FormatStatLine(int key, float userValue, float totalValue);

private:
    ScaleformListenerResult_t* onClickHelperToggleSummon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onHelperListIndexChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onRolloverHelperList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickHelperFriendEquipRefresh(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickHelperDlgUseFriendOrb(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onHelperOrderChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onHelperSelectAutoSummon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickHelperRecallBtn(VOnExternalInterfaceCall* call);
    void ShowNotice(std::uint32_t textId, std::wstring body);
    void SendFriendOrbList();
    void ClearEquipSlots();
    bool Unequip(int slot);

    int m_iCurrentIndex = 0;  // the selected helper id
    std::array<VUserInterfaceItem, kEquipSlots> m_EquipSlots;
};
