#pragma once
// The gamepad buttons of a bag window's page (the inventory and the bank):
// group 2 a button per slot from the page's start, group 3 the expansion
// rows still to buy on the page. Each window gives its own panel and
// geometry; the rows to offer follow the same rule for both.

namespace ItemBagPadLayout {

struct Geometry {
    const char* panel;
    // Slot buttons: the first at (x, y), six a row, each size x size.
    float slotX, slotY, slotStepX, slotStepY, slotSize;
    // At most this many slot buttons (0: every slot to the bag's end).
    int maxSlots;
    // The single expansion button of a later page.
    float singleX, singleY, singleWidth, singleHeight;
    // The expansion rows of the first page: row k at rowY + k × rowStep.
    float rowX, rowY, rowStep, rowWidth, rowHeight;
};

// Nothing without the geometry's pad panel (the pad is not in use). `slots`
// is the shown bag's length, `lines` the tab's open expansion lines.
void Build(const Geometry& geometry, int tab, int page, int slots, int lines);

}  // namespace ItemBagPadLayout
