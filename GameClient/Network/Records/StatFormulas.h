#pragma once
// The four stat value formulas of the item tooltip: a base, a coefficient and
// flat and percentage bonuses. Intermediate values are kept in double
// precision and narrowed to float at fixed points; the narrowing points are
// part of the result, since the tooltip shows these values.

// base = p2 * p3 + p1; the percentage p5 + p7 + p9 of base and the flat
// p4 + p6 + p8 are added.
[[nodiscard]] float CalcStatLinear(float p1, float p2, float p3, float p4, float p5, float p6, float p7, float p8,
                                   float p9);
// p1 * 100 + p2 + p3 + p4.
[[nodiscard]] float CalcStatHundredfold(float p1, float p2, float p3, float p4);
// (flat p4 + p6 + p8 + p3 * 10 * p2) * (1 + (p5 + p7 + p9) / 100); p1 is not used.
[[nodiscard]] float CalcStatTenfold(float p1, float p2, float p3, float p4, float p5, float p6, float p7, float p8,
                                    float p9);
// (flat p3 + p5 + p7 + p1 * p2) * (1 + (p4 + p6 + p8) / 100).
[[nodiscard]] float CalcStatProduct(float p1, float p2, float p3, float p4, float p5, float p6, float p7, float p8);
