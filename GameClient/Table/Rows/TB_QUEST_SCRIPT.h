#pragma once
// Row of the table "tb_Quest_Script".
#include <string>

#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_QUEST_SCRIPT(F, A) \
    F(1, U32, key)                                             \
    F(2, W511, markedText) /* marked by the text-id display */ \
    F(3, W511, text2)                                          \
    F(4, W511, text3)                                          \
    F(5, W511, text4)                                          \
    F(6, W511, text5)                                          \

// clang-format on

QM_TABLE_ROW(TB_QUEST_SCRIPT, QM_FIELDS_TB_QUEST_SCRIPT);

namespace QuestScript {
// Texts 1 to 5 of a row; a number outside 2 to 5 gives text 1.
inline const std::wstring& TextAt(const TB_QUEST_SCRIPT& r, int n) {
    switch (n) {
        case 2: return r.text2;
        case 3: return r.text3;
        case 4: return r.text4;
        case 5: return r.text5;
        default: return r.markedText;
    }
}
}  // namespace QuestScript
