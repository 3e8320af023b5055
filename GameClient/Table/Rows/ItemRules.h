#pragma once
// The rules the client applies to item rows (tb_Item), written once for
// every window and manager that reads them.
#include <cstdint>

#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"

namespace ItemRules {

// An item row's five fixed options (optionKind, optionId, optionValue).
constexpr int kOptionCount = 5;
// tradeKind 2: the market neither lists nor trades the item.
constexpr std::uint8_t kTradeKindNoMarket = 2;
// serviceKind 3: an internet-cafe item; a costume of it is worn in the
// second costume list only.
constexpr std::uint8_t kServiceKindCafe = 3;
// useKind 6: a brooch that forms sets; its useValue is the brooch group.
constexpr std::uint16_t kUseKindSetBrooch = 6;

// tb_Item_Classify main type 16: underwear, worn under the costume body.
constexpr std::uint8_t kItemKindUnderwear = 16;
// tb_Item_Classify main type 27: a stack that is neither split nor
// discarded from the bank.
constexpr std::uint8_t kItemKindNoSplitOrDiscard = 27;

// tb_Item_Classify sub kind 5: a card (its tb_Akashic_Records row has the
// same id).
constexpr std::uint8_t kSubKindCard = 5;

// tb_Item_Classify use type 51: a soul stone. An ordinary stone has main
// type 16 and sub kind 3; a unique stone sub kind 1 and category 2.
constexpr std::uint8_t kUseTypeSoulStone = 51;
constexpr bool IsSoulStone(const TB_ITEM_CLASSIFY& c) { return c.useType == kUseTypeSoulStone; }
constexpr bool IsOrdinaryStone(const TB_ITEM_CLASSIFY& c) {
    return IsSoulStone(c) && c.itemKind == 16 && c.subKind == 3;
}
constexpr bool IsUniqueStone(const TB_ITEM_CLASSIFY& c) { return c.subKind == 1 && c.category == 2; }

// True when the item has a cool-down: a group and a time.
constexpr bool HasCoolDown(const TB_ITEM& row) { return row.coolDownGroup != 0 && row.coolDownTime != 0; }

// True when the item may not be discarded (set membership 2, 3, 5 or 7).
constexpr bool IsDiscardForbidden(const TB_ITEM& row) {
    return row.setMembership == 2 || row.setMembership == 3 || row.setMembership == 5 || row.setMembership == 7;
}

// True when the item's removal is told in the chat: a fixed end date (limit
// kind 5) that is set, or a dated premium or cafe item on anything but
// classify type 84.
bool HasUsagePeriod(const TB_ITEM& row, const TB_ITEM_CLASSIFY& classify);

// True when the item covers equipment position p: its slot mask has a
// character other than '0' at p.
bool CoversPosition(const TB_ITEM& row, int position);

// The set code of the three brooches in socket s (1 to 5): group x 10000 +
// s x 1000 + the three grades in order (x 100, x 10, x 1). 0 when a brooch
// is missing, is not a set brooch or belongs to another group.
std::uint32_t BroochSetKey(const TB_ITEM* const (&brooches)[3], int socket);

}  // namespace ItemRules
