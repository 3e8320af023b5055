#pragma once
// The akashic card book (in-game window 97). What is built so far is the
// card lookup the skill list's card pages use: the cards the book holds, by
// card id, with their item keys.
#include <cstdint>
#include <map>
#include <span>

#include "UI/InGameWindow_cl.h"

// One card of the book.
struct AkashicBookCard {
    std::uint32_t cardId = 0;
    std::uint32_t itemId = 0;  // tb_Item key of the card
};

class AkashicRecordBookDialog_cl : public InGameWindow_cl<AkashicRecordBookDialog_cl, 97> {
public:
    static constexpr const char* kClassName = "AkashicRecordBookDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // The card in the book, or null.
    const AkashicBookCard* FindCard(std::uint32_t cardId) const;
    void AddCard(std::uint32_t cardId, std::uint32_t itemId) { m_Cards[cardId] = AkashicBookCard{cardId, itemId}; }
    void RemoveCard(std::uint32_t cardId) { m_Cards.erase(cardId); }

private:
    std::map<std::uint32_t, AkashicBookCard> m_Cards;
};
