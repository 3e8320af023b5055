/*
 * Builds the list of titles open to the player's class and tracks each one's state, favorite mark
 * and equipped slot. BuildTitleList makes the entries from the title table, lays the acquired and
 * open ids over them and sorts. m_Titles owns the entries by id, while m_Order holds plain
 * pointers to the same objects in display order, so both must be filled and cleared together.
 */
#include "Manager/CTitleManager.h"

#include <algorithm>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr const wchar_t* kTitleNoneText = L"titleNone";
constexpr std::uint8_t kTitleOptionWithoutText = 4;
constexpr std::uint32_t kTitleOptionShift = 200;
constexpr std::uint32_t kTitleNumberedOptions = 1000;
constexpr int kTitleAcquiredKey = 0;
constexpr int kTitleOtherKey = 100000;

// Acquired titles come first, then the rest, each part by orderValue: an acquired title with 500
// gets 500, another with 3 gets 100003. This holds while orderValue stays below 100000.
int TitleSortKey(const CTitleManager::TitleEntry* entry) {
    return (entry->state == CTitleManager::kStateAcquired ? kTitleAcquiredKey : kTitleOtherKey) + entry->orderValue;
}

}  // namespace

// Returns false only for an option that shows no text, and the caller then drops the line. An
// unknown option still returns true, with the placeholder text.
bool CTitleManager::MakeOptionText(const StatLine& line, std::wstring& text) {
    std::uint32_t n = line.optionId;
    // Ids below 1000 are shifted to their place in the string table: 150 reads row 350.
    if (n < kTitleNumberedOptions) n += kTitleOptionShift;
    const TB_OPTION_STRING* option = n <= 0xFFFF ? CTableManager::FindOptionString(static_cast<std::uint16_t>(n)) : nullptr;
    if (!option) {
        text = kTitleNoneText;
        return true;
    }
    if (option->f5 == kTitleOptionWithoutText) return false;
    if (n < kTitleNumberedOptions) {
        text = GetUITextW(option->f4);
        if (text.empty()) text = kTitleNoneText;
    } else {
        text = FormatUITextNumberW(option->f4, static_cast<std::int32_t>(line.value));
    }
    return true;
}

void CTitleManager::BuildTitleList(const std::vector<std::pair<std::uint32_t, std::uint8_t>>& acquired,
                                   const std::vector<std::uint32_t>& open) {
    const bool player = LocalPlayer::Exists();
    if (!player) return;
    const int ownClass = LocalPlayer::GetClass();
    for (const TB_TITLE_INFO& row : CTableManager::GetTable<TB_TITLE_INFO>()) {
        if (row.classRestriction != 0 && row.classRestriction != ownClass) continue;
        // A repeated call keeps the entries already made, along with their state and favorite
        // mark.
        if (m_Titles.count(row.key) != 0) continue;
        auto entry = std::make_unique<TitleEntry>();
        entry->row = &row;
        if (const TB_TITLE_STRING* name = CTableManager::FindTitleString(row.nameTextId)) entry->name = name->name;
        entry->category = row.listValueA;
        entry->orderValue = row.listValueB;
        for (int i = 0; i < kStatLines; ++i) {
            entry->stats[i] = StatLine{row.optionKind[i], row.optionId[i], row.optionValue[i]};
            // Only lines of type 0 with a value get a text; the raw stats are kept for all.
            if (entry->stats[i].type != 0 || entry->stats[i].value == 0.0f) continue;
            std::wstring text;
            if (MakeOptionText(entry->stats[i], text)) entry->optionTexts.push_back(std::move(text));
        }
        // The pointer is taken before the move below empties entry; the object itself stays where
        // it is.
        m_Order.push_back(entry.get());
        m_Titles.emplace(row.key, std::move(entry));
    }
    for (const auto& [id, favorite] : acquired) {
        if (TitleEntry* entry = FindTitle(id)) {
            entry->state = kStateAcquired;
            entry->favorite = favorite;
        }
    }
    // Runs after the acquired ids, so an id in both lists ends as open. Sorting comes last because
    // the sort key depends on the state.
    for (std::uint32_t id : open) SetTitleState(id, kStateOpen);
    SortTitles();
}

CTitleManager::TitleEntry* CTitleManager::FindTitle(std::uint32_t id) {
    auto it = m_Titles.find(id);
    return it == m_Titles.end() ? nullptr : it->second.get();
}

const CTitleManager::TitleEntry* CTitleManager::FindTitle(std::uint32_t id) const {
    auto it = m_Titles.find(id);
    return it == m_Titles.end() ? nullptr : it->second.get();
}

void CTitleManager::SetTitleState(std::uint32_t id, int state) {
    // Unknown ids are ignored. The order is not updated here; that takes a SortTitles call.
    if (TitleEntry* entry = FindTitle(id)) entry->state = state;
}

void CTitleManager::SetTitleFavorite(std::uint32_t id, std::uint8_t favorite) {
    if (TitleEntry* entry = FindTitle(id)) entry->favorite = favorite;
}

int CTitleManager::CountFavorites(std::uint8_t category) const {
    int count = 0;
    for (const TitleEntry* entry : m_Order)
        if (entry->category == category && entry->favorite != 0) ++count;
    return count;
}

void CTitleManager::SetEquipped(std::uint32_t first, std::uint32_t second, std::uint32_t third, std::uint32_t fourth) {
    // The slots are not in argument order: third and fourth fill 0 and 1, first and second fill 2
    // and 3.
    m_Equipped[0] = third;
    m_Equipped[1] = fourth;
    m_Equipped[2] = first;
    m_Equipped[3] = second;
}

void CTitleManager::RemoveTitle(std::uint32_t id) {
    TitleEntry* entry = FindTitle(id);
    if (!entry) return;
    // Unequips the title from every slot that holds it. The entry itself stays in the list, as not
    // owned.
    for (std::uint32_t& slot : m_Equipped)
        if (slot == id) slot = 0;
    entry->state = kStateNotOwned;
}

void CTitleManager::Clear() {
    // The plain pointers go before the objects they point to. The equipped slots are kept.
    m_Order.clear();
    m_Titles.clear();
}

void CTitleManager::SortTitles() {
    // The stable sort leaves titles with equal keys in their previous order.
    std::stable_sort(m_Order.begin(), m_Order.end(),
                     [](const TitleEntry* a, const TitleEntry* b) { return TitleSortKey(a) < TitleSortKey(b); });
}
