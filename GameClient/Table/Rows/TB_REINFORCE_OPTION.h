#pragma once
// Row of the table "tb_Reinforce_Option".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_REINFORCE_OPTION(F, A) \
    F(1, U32, key)  \
    F(2, U8, f2)    \
    A(3, 5, U8, stepLevels) /* five steps of (level, kind, option id, value) */ \
    A(8, 5, U8, stepKinds)    \
    A(13, 5, U16, stepOptions) \
    A(18, 5, U32, stepValues) \

// clang-format on

QM_TABLE_ROW(TB_REINFORCE_OPTION, QM_FIELDS_TB_REINFORCE_OPTION);

// One of the five upgrade steps of a reinforce option row: the upgrade level
// it needs, its kind, the option id and the value (the first byte column is
// none of them).
struct QmReinforceStep {
    std::uint8_t level = 0, kind = 0;
    std::uint16_t option = 0;
    std::uint32_t value = 0;
};
constexpr int kReinforceOptionSteps = 5;
inline QmReinforceStep QmReinforceStepOf(const TB_REINFORCE_OPTION& r, int step) {
    if (step < 0 || step >= kReinforceOptionSteps) return {};
    return {r.stepLevels[step], r.stepKinds[step], r.stepOptions[step], r.stepValues[step]};
}
