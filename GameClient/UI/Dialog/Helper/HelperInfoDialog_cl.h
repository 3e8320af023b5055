#pragma once
// The helper companion window (in-game window 53), least form: it opens and
// closes, and an inventory item handed to it while it is open is recorded
// in the script journal ("HelperInfoDialog_cl.AddItem <serial> 0").
#include <span>

#include "UI/InGameWindow_cl.h"
#include "UI/ItemHandOff.h"

class HelperInfoDialog_cl : public InGameWindow_cl<HelperInfoDialog_cl, 53> {
public:
    static constexpr const char* kClassName = "HelperInfoDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    bool AddItem(const VUserInterfaceItem* slot) { return ItemHandOff::Record(kClassName, "AddItem", slot, 0); }
};
