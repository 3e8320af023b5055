/*
 * Keeps the repackaging records of items by serial, converting each received package into
 * four-word records on the way in. AddItem stores what EntryOf builds, and GetPackageValue
 * searches those words through FindItem.
 */
#include "Manager/CMyRePackageCostumeItemManager.h"

#include "Network/Records/ItemEnhanceRecords.h"

CMyRePackageCostumeItemManager::Entry CMyRePackageCostumeItemManager::EntryOf(const STTradeItemInfo& package) {
    Entry entry;
    entry.serial = package.serial;
    // A record is four 32-bit words; the wire record reads the first two as
    // one 64-bit value (low word first).
    for (const STTradeItemEntry& record : package.entries) {
        // Unsigned, so the shift brings in zeros: 0x0000000200000001 splits into the words 1 and
        // 2.
        const auto low = static_cast<std::uint64_t>(record.serial);
        entry.contents.push_back({static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32), record.first,
                                  record.second});
    }
    return entry;
}

bool CMyRePackageCostumeItemManager::AddItem(const STTradeItemInfo* package) {
    if (!package || package->serial == kEmptySerial) return false;
    // Replaces the whole entry, so records of an earlier package do not linger.
    m_Packages[package->serial] = EntryOf(*package);
    return true;
}

const CMyRePackageCostumeItemManager::Entry* CMyRePackageCostumeItemManager::FindItem(std::int64_t serial) const {
    if (serial == kEmptySerial) return nullptr;
    const auto found = m_Packages.find(serial);
    return found == m_Packages.end() ? nullptr : &found->second;
}

std::uint32_t CMyRePackageCostumeItemManager::GetPackageValue(std::int64_t serial, std::uint32_t key) const {
    const Entry* entry = FindItem(serial);
    if (!entry) return 0;
    for (const Content& record : entry->contents)
        if (record[2] == key) return record[3];
    // A missing serial, a missing key and a stored value of 0 give the same answer.
    return 0;
}
