#pragma once
// The cube (personal room) inventory window (in-game window 52): one bag of
// type 11 with its opened rows and slot count; each bought expansion adds 12
// slots to the first 144, bounded at 480.
#include <span>

#include "UI/Dialog/Items/ItemStoreWindow_cl.h"

class CubeInventoryDialog_cl : public ItemStoreWindow_cl<CubeInventoryDialog_cl, 52, 1> {
    using Base = ItemStoreWindow_cl<CubeInventoryDialog_cl, 52, 1>;

public:
    static constexpr const char* kClassName = "CubeInventoryDialog_cl";
    static constexpr int kCubeType = 11;
    static constexpr int kBagTypes[1] = {kCubeType};
    static constexpr int kBagCapacity = 480;
    static constexpr bool kGrowOnly = false;
    static constexpr const char* kSlotLogPrefix = "CubeInven ";
    static std::span<const UICallbackEntry> CallbackTable();

    using Base::ClearSlot;
    using Base::SetSlotCount;
    bool ClearSlot(int slot) { return Base::ClearSlot(kCubeType, slot); }
    void ClearAllSlots() { ClearBag(kCubeType); }
    // Opened rows and slot count of the cube bag.
    bool SetSlotCount(int rows, int slotCount) { return SetOpenSlots(kCubeType, rows, slotCount); }
    int CopyItems(std::span<STItemInfo> out) const { return CopyBagItems(kCubeType, out); }
    // The position of the n-th (1-based) free slot, or -1.
    int FindNthFreeSlot(int n) const {
        const ItemBag* bag = GetBag(kCubeType);
        if (!bag || n < 1) return -1;
        int seen = 0;
        for (int slot = 0; slot < bag->GetSlotCount(); ++slot)
            if (ItemBag::IsEmpty(*bag->Find(slot)) && ++seen == n) return slot;
        return -1;
    }
};
