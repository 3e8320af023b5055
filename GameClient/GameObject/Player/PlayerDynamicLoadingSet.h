#pragma once
// The player's record of equipment put on through preview windows and item
// moves, for the few files that fill or read it.
#include <cstdint>

#include "GameObject/Player/CPlayer.h"

// The per-player record of equipment put on through preview windows and
// item moves: one entry per slot, with the part-load key it asked for.
class CPlayer::PlayerDynamicLoadingSet {
public:
    struct Entry {
        bool pending = false;
        bool parts = false;  // the id is a parts key, not an item
        std::uint32_t itemId = 0;
        std::uint64_t serverId = 0;
        std::uint8_t upgrade = 0;
        std::uint32_t dyeId = 0;
        std::uint32_t partKey = 0;  // key of the registry's part load (0: none)
    };
    explicit PlayerDynamicLoadingSet(CPlayer& owner) : m_owner(owner) {}
    // Slot 255 takes the slot from the item's classification.
    void EquipItem(int slot, std::uint32_t itemId, std::uint64_t serverId, std::uint8_t upgrade, std::uint32_t dyeId);
    void UnequipItem(int slot);
    const Entry& GetEntry(int slot) const { return m_entries[slot >= 0 && slot < 18 ? slot : 0]; }
    // True while the part load an entry asked for is still running.
    bool IsLoading() const;

private:
    CPlayer& m_owner;
    Entry m_entries[18];
    bool m_bBusy = false;
};
