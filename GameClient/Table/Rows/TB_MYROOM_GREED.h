#pragma once
// Row of the table "tb_Myroom_Greed".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MYROOM_GREED(F, A) \
    F(1, U32, key)                                                                      \
    F(2, U32, gridX)                                                                    \
    F(3, U32, gridY)                                                                    \
    F(4, U32, gridZ)                                                                    \
    A(5, 16, U32, blockedRegions) /* four regions of (start, surface, columns, rows) */ \
    F(21, U32, defaultItemKind3)  /* the default item of surface kind 3 */              \
    F(22, U32, defaultItemKind0)                                                        \
    F(23, U32, defaultItemKind7)                                                        \
    F(24, U32, defaultItemKind5)                                                        \
    F(25, U32, defaultItemKind6)                                                        \
    F(26, U32, defaultItemKind4)                                                        \
    F(27, U32, anchorId)                                                                \

// clang-format on

QM_TABLE_ROW(TB_MYROOM_GREED, QM_FIELDS_TB_MYROOM_GREED);
