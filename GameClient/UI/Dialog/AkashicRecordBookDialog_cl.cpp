/*
 * Keeps the book's cards in a map by card id and tells the movie when the list, a card or the deck
 * slots change. Card handlers create, mark and remove entries here, while lookups treat an unknown
 * id as null or false. Changing an entry does not redraw the list; RefreshCardList does that as a
 * separate call.
 */
#include "UI/Dialog/AkashicRecordBookDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(AkashicRecordBookDialog_cl);

std::span<const UICallbackEntry> AkashicRecordBookDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadAkashicRecordBook"),
    };
    return kTable;
}

const AkashicBookCard* AkashicRecordBookDialog_cl::FindCard(std::uint32_t cardId) const {
    const auto it = m_Cards.find(cardId);
    return it == m_Cards.end() ? nullptr : &it->second;
}

// Keeps one card per book index. With card 7 at index 3, creating card 9 at index 3 removes 7;
// creating card 9 again at index 4 moves it there.
void AkashicRecordBookDialog_cl::CreateCard(std::uint32_t bookIndex, std::uint32_t cardId, std::uint32_t progress) {
    // The book index is the card's place in the book: another card standing
    // there leaves it.
    std::erase_if(m_Cards, [&](const auto& entry) {
        return entry.first != cardId && entry.second.bookIndex == bookIndex;
    });
    // AddCard resets the whole entry, so the equipped and collected marks start as false. It must
    // run before the two assignments below, or it would wipe them.
    AddCard(cardId, cardId);
    m_Cards[cardId].bookIndex = bookIndex;
    m_Cards[cardId].progress = progress;
}

void AkashicRecordBookDialog_cl::SetCardEquipState(bool equipped, std::uint32_t cardId) {
    const auto it = m_Cards.find(cardId);
    if (it != m_Cards.end()) it->second.equipped = equipped;
}

bool AkashicRecordBookDialog_cl::IsCardEquipped(std::uint32_t cardId) const {
    const auto it = m_Cards.find(cardId);
    return it != m_Cards.end() && it->second.equipped;
}

void AkashicRecordBookDialog_cl::RefreshCardList() {
    ++m_iCardListRefreshes;
    InvokeRoot("RefreshCardList", {m_Cards.size()});
}

void AkashicRecordBookDialog_cl::OnDisassemble(std::uint32_t cardId, int count) {
    // The entry goes whatever the count is; count is only passed to the movie.
    if (m_Cards.erase(cardId) == 0) return;
    InvokeRoot("OnDisassemble", {static_cast<double>(cardId), static_cast<double>(count)});
}

void AkashicRecordBookDialog_cl::OnCardInfoAdd(std::uint32_t cardId) {
    if (m_Cards.empty()) return;
    const auto it = m_Cards.find(cardId);
    if (it == m_Cards.end()) return;
    it->second.collected = true;
    InvokeRoot("OnCardInfoAdd", {static_cast<double>(cardId)});
}

void AkashicRecordBookDialog_cl::OnCardInfoLoad() {
    // Marks are cleared before the new list arrives, so OnCardInfoAdd must run after this call,
    // not before.
    for (auto& [id, card] : m_Cards) card.collected = false;
    InvokeRoot("OnCardInfoLoad");
}

bool AkashicRecordBookDialog_cl::IsCardCollected(std::uint32_t cardId) const {
    const auto it = m_Cards.find(cardId);
    return it != m_Cards.end() && it->second.collected;
}

// ---- What the quick-slot bar needs of the book

void AkashicRecordBookDialog_cl::RefreshDeckSlots() {
    ++m_iDeckSlotRefreshes;
    InvokeRoot("RefreshDeckSlots");
}
