#pragma once
// What the repair and seal windows share: the one target slot they hold for
// an inventory item (the inventory's slot is disabled while it is held and
// found again by the item's serial), the material they were opened with
// (remembered by its item id only) and the texts both draw.
#include <cstdint>
#include <string>

#include "UI/Framework/VUserInterfaceSlot.h"

class InventoryDialog_cl;
class QuillmarchDialogBase_cl;

// The inventory's and the bank's slots redrawn (their disabled marks changed).
void RefreshItemServiceStores();

namespace ItemServiceText {
// "%s + %d" with the display name and a positive upgrade level, else the
// name; at most 127 characters. Empty without a script row.
std::wstring NameText(const VUserInterfaceItem& item);
// "%d/%d", at most 15 characters.
std::wstring CountText(int count, int limit);
// The script row's icon name followed by ".png" (empty without a row).
std::wstring IconPath(const VUserInterfaceItem& item);
// The grade-mask icon of the item's grade.
std::wstring GradeMaskPath(const VUserInterfaceItem& item);
// The item's tb_Item grade (0 without a row).
int Grade(const VUserInterfaceItem& item);
}  // namespace ItemServiceText

class ItemServiceTarget {
public:
    explicit ItemServiceTarget(int ownerIndex) : m_iOwner(ownerIndex) { m_Slot.Clear(); }
    bool IsEmpty() const { return m_Slot.IsSlotEmpty() || !m_Slot.HasItemData(); }
    VUserInterfaceItem& Slot() { return m_Slot; }
    const VUserInterfaceItem& Slot() const { return m_Slot; }
    int GetPosition() const { return m_iPosition; }
    int GetContainer() const { return m_iContainer; }
    // The packed place {container, position} the request builders take.
    std::uint32_t PackedPlace() const;
    static std::uint32_t PackPlace(int container, int position);
    // The old target's inventory slot is enabled, the source's disabled;
    // the source is copied in as the window's own record (container 19).
    void Place(const VUserInterfaceItem& source, InventoryDialog_cl& inventory);
    // The target's inventory slot is enabled again and the slot emptied.
    void Release(InventoryDialog_cl* inventory);
    void ForgetPlace() { m_iPosition = m_iContainer = 0; }
    // Hovering the target: its tooltip through the window's tooltip. False
    // (nothing shown) while dragging or without a target.
    bool ShowTooltip(QuillmarchDialogBase_cl& window) const;
    static bool HideTooltip(QuillmarchDialogBase_cl& window);

private:
    VUserInterfaceItem m_Slot;
    int m_iOwner;
    int m_iPosition = 0;
    int m_iContainer = 0;
};

// The material the window was opened with: shown through its movie function,
// remembered by its item id. Fails (and toggles the window closed) for a
// missing record or row.
struct ItemServiceMaterial {
    std::uint32_t itemId = 0;
    bool Set(const VUserInterfaceItem* record, int windowIndex, const char* movieFunction,
             const class QuillmarchUIBase_cl& window);
    // The material's tb_Item tooltip; nothing without a row.
    void ShowTooltip(QuillmarchDialogBase_cl& window) const;
};

// A window's Close: the cursor-mode lock released (an effect's end may never
// come once the window is gone), the target's inventory slot enabled, the
// material forgotten, the item-select mode 0 and both stores redrawn.
void CloseItemService(ItemServiceTarget& target, ItemServiceMaterial& material);
