#include "Manager/CMyRePackageCostumeItemManager.h"

#include "Network/Records/ItemEnhanceRecords.h"

bool CMyRePackageCostumeItemManager::AddItem(const STTradeItemInfo& package) {
    if (package.serial == 0) return false;
    std::vector<Content>& contents = m_Packages[package.serial];
    contents.clear();
    // A content record is four 32-bit values; the wire record reads the
    // first two as one 64-bit value.
    for (const STTradeItemEntry& entry : package.entries) {
        const auto low = static_cast<std::uint64_t>(entry.serial);
        contents.push_back({static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32), entry.first,
                            entry.second});
    }
    return true;
}

const std::vector<CMyRePackageCostumeItemManager::Content>* CMyRePackageCostumeItemManager::FindItem(
    std::int64_t serial) const {
    const auto found = m_Packages.find(serial);
    return found == m_Packages.end() ? nullptr : &found->second;
}
