#pragma once
// The package box window (in-game window 44), least form: it opens on the
// inventory slot of a box (the toggle's data), sends the box's select
// request, and a resealed package closes it. Before the request it tells
// the reward popup which box it opened, so the popup's confirm can reopen
// the window on the next box of the same item.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGameWindow_cl.h"

class PackageRandomBoxDialog_cl : public InGameWindow_cl<PackageRandomBoxDialog_cl, 44> {
public:
    static constexpr const char* kClassName = "PackageRandomBoxDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // The data is the box's inventory slot record (copied), or null.
    void Open(void* openData) override;
    const InventoryDialog_cl::SlotRef& GetBoxSlot() const { return m_BoxSlot; }
    // The select request of the shown box with the chosen entries; the
    // reward popup keeps the box's item id, then the window closes. Nothing
    // without a box.
    void SendSelect(const std::vector<std::uint8_t>& choices);

private:
    InventoryDialog_cl::SlotRef m_BoxSlot;
};
