#pragma once
// Cards for the card book of a test: the card's tb_Item and
// tb_Akashic_Records rows are added to the loaded tables when missing (a
// new record takes the next free book index), then the card is created in
// the book's store at its record's book index.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Support/TableRows.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"

namespace qmtest {

// The card's rows, made when missing; answers the record's book index.
inline std::uint16_t EnsureCardRows(std::uint32_t cardId) {
    if (!CTableManager::FindItem(cardId)) {
        TB_ITEM item{};
        item.key = cardId;
        MergeTableRow(item);
    }
    if (const TB_AKASHIC_RECORDS* record = CTableManager::FindAkashicRecords(cardId)) return record->bookIndex;
    std::uint16_t next = 0;
    for (const TB_AKASHIC_RECORDS& r : CTableManager::GetTable<TB_AKASHIC_RECORDS>())
        next = std::max<std::uint16_t>(next, static_cast<std::uint16_t>(r.bookIndex + 1));
    TB_AKASHIC_RECORDS record{};
    record.key = cardId;
    record.bookIndex = next;
    MergeTableRow(record);
    return next;
}

inline VUserInterfaceCard* AddBookCard(AkashicRecordBookDialog_cl& book, std::uint32_t cardId,
                                       std::uint32_t progress = 0) {
    book.ReserveCardSlots();
    return book.CreateCard(EnsureCardRows(cardId), cardId, progress);
}

}  // namespace qmtest
