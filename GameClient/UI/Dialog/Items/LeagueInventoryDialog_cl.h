#pragma once
// The league (guild) inventory window (in-game window 76): one bag of
// type 15, one item record per slot.
#include <span>

#include "UI/Dialog/Items/ItemStoreWindow_cl.h"

class LeagueInventoryDialog_cl : public ItemStoreWindow_cl<LeagueInventoryDialog_cl, 76, 1> {
    using Base = ItemStoreWindow_cl<LeagueInventoryDialog_cl, 76, 1>;

public:
    static constexpr const char* kClassName = "LeagueInventoryDialog_cl";
    static constexpr int kLeagueType = 15;
    static constexpr int kBagTypes[1] = {kLeagueType};
    static constexpr int kBagCapacity = 400;
    static constexpr bool kGrowOnly = false;
    static constexpr const char* kSlotLogPrefix = "LeagueInven ";
    static std::span<const UICallbackEntry> CallbackTable();

    bool AddItem(int type, int slot, const STItemInfo& item) { return SetSlotItem(type, slot, item); }
    using Base::ClearSlot;
    bool ClearSlot(int slot) { return Base::ClearSlot(kLeagueType, slot); }
};
