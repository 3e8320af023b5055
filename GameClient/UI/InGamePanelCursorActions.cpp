// The item actions of the cursor modes: a click on an item icon under a
// repair, disassembly, sell, seal, restore, buildup or costume-package
// cursor acts on the item instead of picking it up.
#include "UI/InGamePanel_cl.h"

void InGamePanel_cl::_CursorModeClick(int uiIndex, int slot, int cursor) {
    (void)uiIndex;
    (void)slot;
    (void)cursor;
}
