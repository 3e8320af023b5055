#pragma once
// Row of the table "tb_UI_PopUp".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_UI_POPUP(F, A) \
    F(1, U16, key)                                                     \
    F(2, U8, buttonCount) /* buttons of a timed box, 0 to 3 */         \
    A(3, 3, U16, buttonTextId) /* text ids of buttons 1 to 3 */        \
    F(6, U8, timeFormat) /* 1: minutes and seconds; else seconds */    \
    F(7, U8, time) /* time of a timed box; 0 = from the tb_Time row */ \
    F(8, U8, f8)                                                       \
    F(9, U8, timeKey) /* key of the tb_Time row used when time is 0 */ \
    F(10, U32, bodyTextId) /* text id of the message */                \
    F(11, U16, titleTextId) /* text id of the title */                 \
    F(12, U8, f12)                                                     \
    F(13, U16, f13)                                                    \
    F(14, U16, f14)                                                    \
    F(15, U16, f15)                                                    \
    F(16, U16, f16)                                                    \
    F(17, U16, f17)                                                    \
    F(18, U16, f18)                                                    \
    F(19, U16, f19)                                                    \
    F(20, U16, f20)                                                    \
    F(21, U16, f21)                                                    \
    F(22, U16, f22)                                                    \

// clang-format on

QM_TABLE_ROW(TB_UI_POPUP, QM_FIELDS_TB_UI_POPUP);
