#pragma once
// The base of every in-game window and of the message box. A window is a clip
// inside the in-game panel's movie, owned by the in-game panel under a fixed
// window index and opened and closed through it. The base adds the open
// state, the toggle with its opened and closed events, the behaviour flags the
// in-game panel reads, the modal-window switch and the slot operations the
// in-game panel calls on the window under the mouse (all refusing here).
#include <cstdint>

#include "UI/Framework/QuillmarchUIBase_cl.h"

class ToolTip_cl;
struct TB_ITEM;
class VUserInterfaceItem;
class VUserInterfaceSkill;
class VUserInterfaceCard;
class VUserInterfaceSocial;
class VUserInterfaceCubeEquip;

// Attribute bits (behaviour bits the in-game panel reads), fixed when the
// window is built.
enum EDialogAttribute : unsigned {
    eDialogAttribute_NeedCursor = 0x001,  // keeps the UI cursor mode when the modal window is cleared
    eDialogAttribute_CloseStack = 0x002,
    eDialogAttribute_StatusBlocked = 0x004,  // no toggle while the local player's status has bit 2
    eDialogAttribute_HoldCursor = 0x008,
    eDialogAttribute_KeepOnModeSwitch = 0x010,
    eDialogAttribute_HideWithHud = 0x020,
    eDialogAttribute_ShowWithHud = 0x040,
    eDialogAttribute_HideForCutscene = 0x080,
    eDialogAttribute_ShowAfterCutscene = 0x100,
    eDialogAttribute_Default = 0x0A7,
};

// Dialog state bits.
enum EDialogState : unsigned {
    eDialogState_SlotHover = 0x1,    // the pointer is over one of the window's slots
    eDialogState_Initialized = 0x2,  // the window has pushed its fixed texts (first opening)
    eDialogState_ToolTipShown = 0x4,  // the window shows a slot tooltip
};

class QuillmarchDialogBase_cl : public QuillmarchUIBase_cl {
public:
    static constexpr const char* kClassName = "QuillmarchDialogBase_cl";

    explicit QuillmarchDialogBase_cl(unsigned attribute = eDialogAttribute_Default);
    ~QuillmarchDialogBase_cl() override;

    const char* GetClassName() const override { return kClassName; }
    // A destroyed modal window is no longer modal (SetModal(nullptr)).
    void Destroy() override;
    // Dialogs are not paused when hidden: only the reserved toggle runs.
    void Update(float seconds) override { _UpdateToggleReservation(); }
    // Asks the in-game panel to toggle the reserved window index once the
    // movie is loaded; a reserved toggle never closes a window.
    void ProcessToggleReservation() override;
    void SetVisible(bool visible) override;
    // For a window, "visible" means open.
    bool IsVisible() override { return IsOpen(); }
    virtual bool IsOpen() const { return m_bOpen; }

    // The slot interface the in-game panel calls on the window under the
    // mouse; the base refuses every event and answers no widget. The widgets
    // belong to the window and stay valid until its next query.
    virtual bool RefreshSelectedSlot() { return OnOverSlot(m_nSelectedSlot); }
    // An icon dragged from this window was dropped outside every slot;
    // fromDrag is 1 when the index was taken from the dragged widget.
    virtual bool OnDeleteIcon(int slot, int fromDrag) { return false; }
    // The player picked the icon of a slot up.
    virtual bool OnDragIcon(int slot) { return false; }
    virtual bool OnMoveCubeEquipIcon(VUserInterfaceCubeEquip* dragged, int targetSlot) { return false; }
    virtual bool OnMoveSocialIcon(VUserInterfaceSocial* dragged, int targetSlot) { return false; }
    virtual bool OnMoveAkashicIcon(VUserInterfaceCard* dragged, int targetSlot) { return false; }
    virtual bool OnMoveSkillIcon(VUserInterfaceSkill* dragged, int targetSlot) { return false; }
    // True when the window took the drop.
    virtual bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) { return false; }
    // A split of a stack into a slot of this window.
    virtual bool OnDivideIcon(VUserInterfaceItem* source, int targetSlot, int count) { return false; }
    virtual bool OnRClickIcon(int slot) { return false; }
    virtual bool OnDoubleClickIcon(int slot) { return false; }
    // Windows store the index in m_nSelectedSlot and show the slot's tooltip.
    virtual bool OnOverSlot(int slot) { return false; }
    virtual bool OnOutSlot(int slot) { return false; }
    virtual bool OnRightMenuClick(int slot, int menuChoice) { return false; }
    // The number box this window opened was confirmed with an amount.
    virtual bool OnDivideBoxOK(std::int64_t amount) { return false; }
    // The item slot of a bag at an index; null when empty.
    virtual VUserInterfaceItem* GetBagSlotItem(int bag, int index) { return nullptr; }
    // The first non-empty item slot whose item has that serial.
    virtual VUserInterfaceItem* FindSlotItemBySerial(std::int64_t serial) { return nullptr; }
    // The item slot shown at a slot index as the movie numbers it (a paged
    // window adds page x 48).
    virtual VUserInterfaceItem* SearchItemFromScaleformIndex(int index) { return nullptr; }
    // The item slot at an index within the window's current bag.
    virtual VUserInterfaceItem* GetSlotItem(int index) { return nullptr; }
    virtual VUserInterfaceSkill* GetSlotSkill(int slot) { return nullptr; }
    virtual VUserInterfaceCard* GetSlotCard(int slot) { return nullptr; }
    virtual VUserInterfaceSocial* GetSlotSocial(int slot) { return nullptr; }
    virtual VUserInterfaceCubeEquip* GetSlotCubeEquip(int slot) { return nullptr; }
    // Windows call the base first, then fill their movie from the argument.
    virtual void Open(void* openData) { m_bOpen = true; }
    virtual void Close() { m_bOpen = false; }

    // Opens a closed window or closes an open one, with its event. False when
    // the local player's status blocks the window.
    bool DialogToggle(void* openData);
    // The modal window (null: none) and the local player's input lock.
    static void SetModal(QuillmarchDialogBase_cl* dialog);
    static QuillmarchDialogBase_cl* GetModalDialog();
    // Removes the tooltip this window has shown; true when it had shown one.
    bool RemoveShownTooltip();
    void onGripStopDragUI();
    // Callback handlers windows bind to their "onOut..." calls: the shown
    // tooltip removed; OnToolTipOut also clears the pointer-over bit first.
    ScaleformListenerResult_t* OnOutTooltip(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnToolTipOut(VOnExternalInterfaceCall* call);
    // Shows the item tooltip of a tb_Item row through the window's tooltip
    // and sets the tooltip-shown bit; nothing without a tooltip.
    void ShowItemToolTip(const TB_ITEM& row);
    // "SetVoiceRingKey"(text 7230 with "{0}" = the key text of the voice-ring
    // action) on the window's root; nothing while the root is not bound.
    void SetVoiceRingKey();
    static constexpr int kVoiceRingKeyText = 7230;
    static constexpr int kVoiceRingAction = 35;

    unsigned GetAttribute() const { return m_dwAttribute; }
    void SetAttribute(unsigned attribute) { m_dwAttribute = attribute; }
    unsigned GetState() const { return m_dwState; }
    void SetState(unsigned state) { m_dwState = state; }
    int GetSelectedSlot() const { return m_nSelectedSlot; }
    void SetSelectedSlot(int slot) { m_nSelectedSlot = slot; }
    ToolTip_cl* GetToolTip() const { return m_pToolTip; }
    // After a move request: while the window shows a slot tooltip, the
    // tooltip follows the moved item to this container and place.
    void FollowMovedItem(int container, int position);
    void SetToolTip(ToolTip_cl* toolTip) { m_pToolTip = toolTip; }

protected:
    unsigned m_dwAttribute;
    unsigned m_dwState = 0;
    int m_nSelectedSlot = 0;
    bool m_bOpen = false;
    ToolTip_cl* m_pToolTip = nullptr;
};
