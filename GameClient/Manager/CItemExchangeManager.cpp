/*
 * Keeps the market's data in memory: a two-level category tree built from the item classification
 * table, and flat lists filled record by record. The tree is filled by BuildCategories, which lets
 * IsListedCategory choose the rows and AddCategory store them. The lists are searched from front
 * to back, and the finders return pointers into them. Such a pointer holds only until its list is
 * next added to, erased from or cleared.
 */
#include "Manager/CItemExchangeManager.h"

#include <algorithm>

#include <cstdint>
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/ItemRules.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "UI/Framework/UIText.h"

CItemExchangeManager& CItemExchangeManager::GetInstance() {
    static CItemExchangeManager instance;
    return instance;
}

void CItemExchangeManager::Release() {
    m_Categories.clear();
    m_SearchResults.clear();
    m_PriceHistory.clear();
    m_Interests.clear();
    m_Registrations.clear();
}

// ---- Category tree -------------------------------------------------------------

void CItemExchangeManager::BuildCategories() {
    // Whether a class is open is asked here, while the tree is built; a class that opens later
    // gets its kind only when this runs again. A second run keeps the entries already present and
    // adds just the new ones.
    for (const TB_ITEM_CLASSIFY& row : CTableManager::GetTable<TB_ITEM_CLASSIFY>()) {
        const int type = row.itemKind;
        const int kind = row.subKind;
        if (IsListedCategory(type, kind)) AddCategory(type, kind, &row);
    }
}

bool CItemExchangeManager::IsListedCategory(int type, int kind) {
    switch (type) {
        case 12:
            // Class items: the kind of a class that is open.
            if (kind == 4) return CGeneral::GetInstance().IsCharacterClassOpen(5);
            if (kind == 5) return CGeneral::GetInstance().IsCharacterClassOpen(4);
            return false;
        case 14:
        case 15:
        case 16:
        case 17:
        case 22:
        case 31:
            return true;
        // From here on a type is listed except for certain kinds: type 20 with kind 2 is listed,
        // with kind 1 or 3 it is not.
        case 20:
            return kind != 1 && kind != 3;
        case 24:
            return kind != 5;
        case 28:
            return kind != 3;
        default:
            return false;
    }
}

void CItemExchangeManager::AddCategory(int type, int kind, const TB_ITEM_CLASSIFY* row) {
    if (!row) return;
    // The lookup creates an empty slot for a new type, so it has to be filled at once;
    // FindCategory would otherwise return null for a type that is in the map.
    std::unique_ptr<CategoryEntry>& category = m_Categories[type];
    if (!category) {
        category = std::make_unique<CategoryEntry>();
        category->type = type;
        category->name = GetUITextW(row->itemKindNameText);
    }
    std::unique_ptr<KindEntry>& entry = category->kinds[kind];
    if (entry) return;  // the first row of a kind names it
    entry = std::make_unique<KindEntry>();
    entry->kind = kind;
    entry->name = GetUITextW(row->subKindNameText);
}

const CItemExchangeManager::CategoryEntry* CItemExchangeManager::FindCategory(int type) const {
    const auto found = m_Categories.find(type);
    return found == m_Categories.end() ? nullptr : found->second.get();
}

const CItemExchangeManager::KindEntry* CItemExchangeManager::FindKind(int type, int kind) const {
    const CategoryEntry* category = FindCategory(type);
    if (!category) return nullptr;
    const auto found = category->kinds.find(kind);
    return found == category->kinds.end() ? nullptr : found->second.get();
}

// ---- Search results --------------------------------------------------------------

void CItemExchangeManager::AddSearchResult(const STExchangeItem* record) {
    if (!record) return;
    // A negative id would become a huge unsigned key in the cast, so it skips the lookup and
    // counts as an item without a table row.
    const TB_ITEM* row =
        record->item.itemId >= 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(record->item.itemId)) : nullptr;
    if (row) {
        const int characterClass = row->itemClass;
        // Class 0 marks an item without a class limit, so it is kept without asking which classes
        // are open.
        if (characterClass != 0 && !CGeneral::GetInstance().IsCharacterClassOpen(characterClass)) return;
    }
    m_SearchResults.push_back(*record);
}

const STExchangeItem* CItemExchangeManager::FindExchange(std::uint32_t exchangeId) const {
    const auto found = std::find_if(m_SearchResults.begin(), m_SearchResults.end(),
                                    [exchangeId](const STExchangeItem& r) { return r.saleId == exchangeId; });
    return found == m_SearchResults.end() ? nullptr : &*found;
}

void CItemExchangeManager::RemoveSearchResult(std::uint32_t exchangeId) {
    const auto found = std::find_if(m_SearchResults.begin(), m_SearchResults.end(),
                                    [exchangeId](const STExchangeItem& r) { return r.saleId == exchangeId; });
    // Only the first record with this id goes; the records behind it move up by one place.
    if (found != m_SearchResults.end()) m_SearchResults.erase(found);
}

// ---- Price history and interests -------------------------------------------------

void CItemExchangeManager::AddPriceHistory(const STExchangePriceEntry* record) {
    if (record) m_PriceHistory.push_back(*record);
}

void CItemExchangeManager::RemoveInterest(std::uint32_t exchangeId) {
    // Takes out one occurrence per call: from 7, 9, 7 removing 7 leaves 9, 7, and IsInterest(7)
    // still answers true.
    const auto found = std::find(m_Interests.begin(), m_Interests.end(), exchangeId);
    if (found != m_Interests.end()) m_Interests.erase(found);
}

bool CItemExchangeManager::IsInterest(std::uint32_t exchangeId) const {
    return std::find(m_Interests.begin(), m_Interests.end(), exchangeId) != m_Interests.end();
}

// ---- Registrations ------------------------------------------------------------------

void CItemExchangeManager::UpdateRegistration(const STExchangeMyItem* record) {
    if (!record) return;
    // The serial identifies a registration here, not its saleId, so an update replaces the entry
    // in place and its index stays the same.
    const auto found = std::find_if(m_Registrations.begin(), m_Registrations.end(),
                                    [record](const STExchangeMyItem& r) { return r.item.serial == record->item.serial; });
    if (found == m_Registrations.end()) {
        m_Registrations.push_back(*record);
        return;
    }
    // The count is judged as a signed 16-bit number: 0xFFFF reads as -1 and removes the entry,
    // just as 0 does.
    if (static_cast<std::int16_t>(record->item.count) > 0)
        *found = *record;
    else
        m_Registrations.erase(found);
}

const STExchangeMyItem* CItemExchangeManager::FindRegistration(std::int64_t serial) const {
    const auto found = std::find_if(m_Registrations.begin(), m_Registrations.end(),
                                    [serial](const STExchangeMyItem& r) { return r.item.serial == serial; });
    return found == m_Registrations.end() ? nullptr : &*found;
}

// Looks up by the market's sale id, where FindRegistration takes the item's serial; the two
// numbers are not interchangeable.
const STExchangeMyItem* CItemExchangeManager::FindRegistrationById(std::uint32_t exchangeId) const {
    const auto found = std::find_if(m_Registrations.begin(), m_Registrations.end(),
                                    [exchangeId](const STExchangeMyItem& r) { return r.saleId == exchangeId; });
    return found == m_Registrations.end() ? nullptr : &*found;
}

const STExchangeMyItem* CItemExchangeManager::GetRegistration(int index) const {
    // With three registrations the indexes 0 to 2 are valid. The sign is tested first, so the cast
    // to an unsigned size only sees values from 0 up.
    if (index < 0 || static_cast<std::size_t>(index) >= m_Registrations.size()) return nullptr;
    return &m_Registrations[static_cast<std::size_t>(index)];
}

void CItemExchangeManager::RemoveRegistration(std::int64_t serial) {
    const auto found = std::find_if(m_Registrations.begin(), m_Registrations.end(),
                                    [serial](const STExchangeMyItem& r) { return r.item.serial == serial; });
    // Later registrations move down one index, so an index kept from before the removal may name
    // another entry or none.
    if (found != m_Registrations.end()) m_Registrations.erase(found);
}

int CItemExchangeManager::CountActiveRegistrations() const {
    // Counts the entries in the active state only, so the result can be lower than
    // GetRegistrationCount.
    return static_cast<int>(std::count_if(m_Registrations.begin(), m_Registrations.end(), [](const STExchangeMyItem& r) {
        return r.saleFlag == kActiveRegistrationState;
    }));
}
