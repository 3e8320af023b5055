/*
 * Rebuilds the pad buttons of one bag page by removing each group before adding it anew, so
 * repeated calls do not pile up buttons.
 */
#include "UI/Dialog/Items/ItemBagPadLayout.h"

#include "UI/Framework/VScaleformGamePadManager.h"

namespace ItemBagPadLayout {

void Build(const Geometry& g, int tab, int page, int slots, int lines) {
    constexpr int kSlotsPerPage = 48;
    constexpr int kSlotGroup = 2, kExpandGroup = 3;
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    if (!pad.FindEntry(g.panel)) return;
    pad.RemoveButtons(g.panel, kSlotGroup);
    // 100 slots on page 2 leave 100 - 96 = 4 buttons; a page past the end gives a negative number
    // and the loop adds none.
    int n = slots - page * kSlotsPerPage;
    if (g.maxSlots > 0 && n > g.maxSlots) n = g.maxSlots;
    for (int i = 0; i < n; ++i)
        pad.AddButton(g.panel, kSlotGroup, 0, g.slotX + static_cast<float>(i % 6) * g.slotStepX,
                      g.slotY + static_cast<float>(i / 6) * g.slotStepY, g.slotSize, g.slotSize);
    pad.RemoveButtons(g.panel, kExpandGroup);
    int count = 0;
    bool single = true;
    if (tab == 0 && page == 0) {
        // Rows still to buy: 0 open lines give 3, 2 lines give 1 and 3 lines give none. The rows
        // are then placed from index lines onward, below the open ones.
        count = 3 - lines % 4;
        single = false;
    } else if (tab == 0) {
        count = (page == 1 ? lines <= 3 : lines <= 4) ? 1 : 0;
    } else if (tab == 1 && page >= 1) {
        count = (page == 1 ? lines <= 0 : lines <= 1) ? 1 : 0;
    }
    if (count <= 0) return;
    if (single) {
        pad.AddButton(g.panel, kExpandGroup, 0, g.singleX, g.singleY, g.singleWidth, g.singleHeight);
        return;
    }
    for (int k = lines; k < lines + count; ++k)
        pad.AddButton(g.panel, kExpandGroup, 0, g.rowX, g.rowY + static_cast<float>(k) * g.rowStep, g.rowWidth,
                      g.rowHeight);
}

}  // namespace ItemBagPadLayout
