#pragma once
// The league (guild) inventory window (in-game window 76): one bag of
// type 15, one item record per slot.
#include <cstdint>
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

    // ---- What the NPC window's league button reads and sets
    // The NPC the inventory was asked at (object id; 0: none).
    void SetNpcID(std::uint32_t npcId) { m_dwNpcID = npcId; }
    std::uint32_t GetNpcID() const { return m_dwNpcID; }
    // Set once the league inventory was received.
    bool IsInventoryLoaded() const { return m_bInventoryLoaded != 0; }
    void SetInventoryLoaded(bool loaded) { m_bInventoryLoaded = loaded ? 1 : 0; }
    int GetCurrentTab() const { return m_nCurrentTab; }
    // In a league: send_eSUB_CMD_LEAGUE_INVENTORY_INFO(league id, the stored
    // NPC id, 0, the current tab).
    void RequestInventoryInfo();

private:
    std::uint32_t m_dwNpcID = 0;
    std::uint8_t m_bInventoryLoaded = 0;
    int m_nCurrentTab = 0;
};
