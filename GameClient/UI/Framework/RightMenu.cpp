/*
 * Walks the entries three times to build one flat argument list, so two entries arrive as label,
 * label, id, id, flag, flag, after the menu type has gone out in a call of its own.
 */
#include "UI/Framework/RightMenu.h"

#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformValue.h"

bool OpenRightMenu(int menuType, std::span<const RightMenuEntry> entries) {
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    if (!icons) return false;
    icons->Invoke("RightMenuType", {menuType});
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const RightMenuEntry& entry : entries) args->Add(entry.label.c_str());
    for (const RightMenuEntry& entry : entries) args->Add(static_cast<double>(entry.id));
    for (const RightMenuEntry& entry : entries) args->Add(entry.enabled);
    icons->Invoke("RightMenuOpen", args.GetPtr());
    return true;
}
