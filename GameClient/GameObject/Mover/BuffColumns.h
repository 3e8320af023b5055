#pragma once
// Where the tb_Buff row keeps the effects of its presentation: three pairs of
// tb_ResVFX ids, the effect while the buff runs and the effect at its end.
#include "Table/Rows/TB_BUFF.h"

namespace BuffColumns {
constexpr int kEffectPairs = 3;
inline int ActiveEffect(const TB_BUFF& row, int i) { return i == 0 ? row.activeEffect1 : i == 1 ? row.activeEffect2 : row.activeEffect3; }
inline int EndEffect(const TB_BUFF& row, int i) { return i == 0 ? row.endEffect1 : i == 1 ? row.endEffect2 : row.endEffect3; }
}  // namespace BuffColumns
