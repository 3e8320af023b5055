#pragma once
// The akashic card book (in-game window 97). What is built so far is what
// the skill list and the card handlers use: the cards the book holds, by card
// id, with their item keys; the equipped marks; the deck page it displays.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "UI/InGameWindow_cl.h"

// One card of the book.
struct AkashicBookCard {
    std::uint32_t cardId = 0;
    std::uint32_t itemId = 0;  // tb_Item key of the card
    std::uint32_t bookIndex = 0;
    std::uint32_t progress = 0;
    bool equipped = false;
    bool collected = false;  // the card's information has been gained
    std::wstring iconPath;  // the card's icon as the bar draws it
};

class AkashicRecordBookDialog_cl : public InGameWindow_cl<AkashicRecordBookDialog_cl, 97> {
public:
    static constexpr const char* kClassName = "AkashicRecordBookDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // The card in the book, or null.
    const AkashicBookCard* FindCard(std::uint32_t cardId) const;
    void AddCard(std::uint32_t cardId, std::uint32_t itemId) {
        AkashicBookCard& card = m_Cards[cardId];
        card = AkashicBookCard{};
        card.cardId = cardId;
        card.itemId = itemId;
    }
    void RemoveCard(std::uint32_t cardId) { m_Cards.erase(cardId); }
    void ClearCards() { m_Cards.clear(); }
    // A card of the card list (the server's card ids are the cards' item
    // keys) at its place in the book: a card already at that book index, or
    // under that id, is replaced.
    void CreateCard(std::uint32_t bookIndex, std::uint32_t cardId, std::uint32_t progress);
    // Marks a card as equipped or not; an unknown card is ignored.
    void SetCardEquipState(bool equipped, std::uint32_t cardId);
    bool IsCardEquipped(std::uint32_t cardId) const;
    // The deck page the book shows (its own page choice).
    int GetDisplayedDeckPage() const { return m_iDisplayedDeckPage; }
    void SetDisplayedDeckPage(int page) { m_iDisplayedDeckPage = page; }
    // The answer to opening a locked deck page: the book shows its result.
    void OnDeckPageOpen(bool success) { m_DeckPageOpenResults.push_back(success); }
    const std::vector<bool>& GetDeckPageOpenResults() const { return m_DeckPageOpenResults; }

    // ---- The card answers
    // Cards taken apart leave the book ("OnDisassemble"(card, count)); an
    // unknown card is ignored.
    void OnDisassemble(std::uint32_t cardId, int count);
    // A card's information gained: the card is marked collected
    // ("OnCardInfoAdd"(card)); a card not in the book, or an empty book, is
    // ignored.
    void OnCardInfoAdd(std::uint32_t cardId);
    // The whole list of gained information follows: every mark is cleared
    // ("OnCardInfoLoad").
    void OnCardInfoLoad();
    bool IsCardCollected(std::uint32_t cardId) const;

private:
    std::map<std::uint32_t, AkashicBookCard> m_Cards;
    int m_iDisplayedDeckPage = 0;
    std::vector<bool> m_DeckPageOpenResults;

    // ---- The book's shown page and its card list (card handlers)
public:
    static constexpr int kCardListPage = 1;
    // The page the book shows (1: its card list).
    int GetShownPage() const { return m_iShownPage; }
    void SetShownPage(int page) { m_iShownPage = page; }
    // Redraws the card list ("RefreshCardList" with the card count); counted.
    void RefreshCardList();
    int GetCardListRefreshCount() const { return m_iCardListRefreshes; }

private:
    int m_iShownPage = 0;
    int m_iCardListRefreshes = 0;

    // ---- What the quick-slot bar needs of the book
public:
    // The liberate mode (the book's "onChangeAkashicLiberateMode"): the bar
    // refuses card edits by click while it is on.
    void SetLiberateMode(bool on) { m_bLiberateMode = on; }
    bool IsLiberateMode() const { return m_bLiberateMode; }
    // Redraws the deck slots from the skill list's deck ("RefreshDeckSlots");
    // counted.
    void RefreshDeckSlots();
    int GetDeckSlotRefreshCount() const { return m_iDeckSlotRefreshes; }

private:
    bool m_bLiberateMode = false;
    int m_iDeckSlotRefreshes = 0;
};
