/*
 * Answers questions about item rows from their fields alone, keeping no state.
 */
#include "Table/Rows/ItemRules.h"

namespace ItemRules {

bool HasUsagePeriod(const TB_ITEM& row, const TB_ITEM_CLASSIFY& classify) {
    if (row.fixedEndDate == 0) return false;
    return row.limitKind == 5 || (row.serviceKind != 0 && classify.useType != 84);
}

bool CoversPosition(const TB_ITEM& row, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < row.slotMask.size() &&
           row.slotMask[static_cast<std::size_t>(position)] != L'0';
}

// Group 12 in socket 3 with grades 1, 2, 3 gives 120000 + 3000 + 123 = 123123. A null first brooch
// returns 0 before brooches[0] is dereferenced.
std::uint32_t BroochSetKey(const TB_ITEM* const (&brooches)[3], int socket) {
    std::uint32_t grades = 0;
    for (const TB_ITEM* row : brooches) {
        if (!row || row->useKind != kUseKindSetBrooch || row->useValue != brooches[0]->useValue) return 0;
        grades = grades * 10 + row->grade;
    }
    return brooches[0]->useValue * 10000 + static_cast<std::uint32_t>(socket) * 1000 + grades;
}

}  // namespace ItemRules
