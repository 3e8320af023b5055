#pragma once
// The base of every in-game window and of the message box. A window is a clip
// inside the in-game panel's movie, owned by the in-game panel under a fixed
// window index and opened and closed through it. The base adds the open
// state, the toggle with its opened and closed events, the behaviour flags the
// in-game panel reads, the modal-window switch and the slot operations the
// in-game panel calls on the window under the mouse (all refusing here).
#include <cstdint>

#include "UI/QuillmarchUIBase_cl.h"

class ToolTip_cl;
class VUserInterfaceSlot;
class VUserInterfaceItem;
class VUserInterfaceSkill;
class VUserInterfaceCard;
class VUserInterfaceSocial;
class VUserInterfaceCubeEquip;

// Dialog flags (behaviour bits the in-game panel reads).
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
    eDialogState_TooltipRequested = 0x01,
    eDialogState_TooltipShown = 0x04,
};

class QuillmarchDialogBase_cl : public QuillmarchUIBase_cl {
public:
    static constexpr const char* kClassName = "QuillmarchDialogBase_cl";

    explicit QuillmarchDialogBase_cl(unsigned dialogFlags = eDialogAttribute_Default);
    ~QuillmarchDialogBase_cl() override;

    const char* GetClassName() const override { return kClassName; }
    // A destroyed modal window is no longer modal (SetModal(nullptr)).
    void Destroy() override;
    // Dialogs are not paused when hidden: only the reserved toggle runs.
    void Update(float seconds) override { _UpdateToggleReservation(); }
    // Asks the in-game panel to toggle the reserved window index once the
    // movie is loaded.
    void ProcessToggleReservation() override;
    void SetVisible(bool visible) override;
    // For a window, "visible" means open.
    bool IsVisible() override { return IsOpen(); }
    virtual bool IsOpen() const { return m_bOpen; }

    // Slot operations; the base refuses every drop and answers nothing.
    virtual bool RefreshSelectedSlot() { return OnOverSlot(m_iSelectedSlot); }
    virtual bool OnDeleteIcon(int slot, int value) { return false; }
    virtual bool OnClearSlot(int slot) { return false; }
    virtual bool OnMoveCubeEquipIcon(VUserInterfaceCubeEquip* dragged, int targetSlot) { return false; }
    virtual bool OnMoveSocialIcon(VUserInterfaceSocial* dragged, int targetSlot) { return false; }
    virtual bool OnMoveAkashicIcon(VUserInterfaceCard* dragged, int targetSlot) { return false; }
    virtual bool OnMoveSkillIcon(VUserInterfaceSkill* dragged, int targetSlot) { return false; }
    virtual bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) { return false; }
    virtual bool OnDivideIcon(VUserInterfaceItem* dragged, int targetSlot, std::int64_t amount) { return false; }
    virtual bool OnRClickIcon(int slot) { return false; }
    virtual bool OnDoubleClickIcon(int slot) { return false; }
    virtual bool OnOverSlot(int slot) { return false; }
    virtual bool OnOutSlot(int slot) { return false; }
    virtual bool OnRightMenuClick(int slot, int menuTextId) { return false; }
    virtual bool QuerySlot(int first, int second) { return false; }
    virtual VUserInterfaceSlot* GetSlotWidgetAt(int bag, int slot) { return nullptr; }
    virtual VUserInterfaceItem* FindSlotWidgetByItem(std::uint32_t itemId, std::uint64_t serial) { return nullptr; }
    virtual VUserInterfaceItem* GetSlotWidget(int slotOnPage) { return nullptr; }
    virtual VUserInterfaceItem* GetSlotWidgetOnPage(int slot) { return nullptr; }
    virtual VUserInterfaceSkill* GetSlotSkill(int slot) { return nullptr; }
    virtual VUserInterfaceCard* GetSlotCard(int slot) { return nullptr; }
    virtual void Open(void* openData) { m_bOpen = true; }
    virtual void Close() { m_bOpen = false; }

    // Opens a closed window or closes an open one, with its event.
    bool DialogToggle(void* openData);
    // The modal window (null: none) and the local player's input lock.
    static void SetModal(QuillmarchDialogBase_cl* dialog);
    static QuillmarchDialogBase_cl* GetModalDialog();
    // Removes the tooltip this window has shown; true when it had shown one.
    bool RemoveShownTooltip();
    void onGripStopDragUI();

    unsigned GetDialogFlags() const { return m_dwDialogFlags; }
    unsigned GetStateFlags() const { return m_dwStateFlags; }
    void SetStateFlags(unsigned flags) { m_dwStateFlags = flags; }
    int GetSelectedSlot() const { return m_iSelectedSlot; }
    void SetSelectedSlot(int slot) { m_iSelectedSlot = slot; }
    ToolTip_cl* GetToolTip() const { return m_pToolTip; }
    void SetToolTip(ToolTip_cl* toolTip) { m_pToolTip = toolTip; }

protected:
    unsigned m_dwDialogFlags;
    unsigned m_dwStateFlags = 0;
    int m_iSelectedSlot = 0;
    bool m_bOpen = false;
    ToolTip_cl* m_pToolTip = nullptr;
};
