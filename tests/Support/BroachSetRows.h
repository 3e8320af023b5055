#pragma once
// Tb_Broach_Set rows naming the given buffs (keys 1, 2, ... in list order),
// so the broach manager takes them for broach-set buffs; an empty list
// empties the table.
#include <cstdint>
#include <vector>

#include "Support/TableRows.h"
#include "Table/Rows/TB_BROACH_SET.h"

namespace qmtest {

inline void LoadBroachSetBuffs(const std::vector<std::uint16_t>& buffIds) {
    std::vector<TB_BROACH_SET> rows;
    std::uint16_t key = 1;
    for (const std::uint16_t buff : buffIds) {
        TB_BROACH_SET row{};
        row.key = key++;
        row.buffId = buff;  // the set's buff id
        rows.push_back(row);
    }
    LoadTableRows<TB_BROACH_SET>(rows);
}

}  // namespace qmtest
