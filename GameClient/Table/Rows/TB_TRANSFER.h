#pragma once
// Row of the table "tb_Transfer".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_TRANSFER(F, A) \
    F(1, U32, key)                                                                  \
    F(2, U32, groupId) /* key of tb_Transfer_Group */                               \
    A(3, 3, U32, cost) /* cost in the three currencies */                           \
    F(6, U32, material1ItemId)                                                      \
    F(7, U16, material1Count)                                                       \
    F(8, U16, firstVariantValue) /* shown through text 68 in the first variant */   \
    F(9, U16, secondVariantValue) /* shown through text 68 in the second variant */ \
    F(10, U32, material2ItemId)                                                     \
    F(11, U16, material2Count)                                                      \
    F(12, U16, transferMode) /* 0, 1 or 2 */                                        \
    F(13, U32, material3ItemId)                                                     \
    F(14, U16, material3Count)                                                      \

// clang-format on

QM_TABLE_ROW(TB_TRANSFER, QM_FIELDS_TB_TRANSFER);

// The levels a transfer takes off: the second variant's with the upgrade
// ticket, the first's without.
inline std::uint16_t QmTransferDowngrade(const TB_TRANSFER& r, bool upgradeTicket) {
    return upgradeTicket ? r.secondVariantValue : r.firstVariantValue;
}
