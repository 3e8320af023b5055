/*
 * Computes four stat values from base values, coefficients and bonuses. The functions share no
 * state and do not call each other; each works in double and uses Narrow to round to float at set
 * steps, so merging or splitting those steps can change the last digits.
 */
#include "Network/Records/StatFormulas.h"

namespace {

// Stores x as a 32-bit float (round to nearest even).
float Narrow(double x) { return static_cast<float>(x); }

// The single-precision 0.01, widened.
constexpr double kPercent = static_cast<double>(0.01f);

}  // namespace

float CalcStatLinear(float p1, float p2, float p3, float p4, float p5, float p6, float p7, float p8, float p9) {
    // Casting the first operand keeps the whole left-to-right chain in double. With p1 = 100, p2 =
    // 10, p3 = 5, a percentage sum of 20 and a flat sum of 15, base is 150, bonus 30 and the
    // result 195.
    const float base = Narrow(static_cast<double>(p2) * p3 + p1);
    const float pct = Narrow(static_cast<double>(p5) + p7 + p9);
    const float bonus = Narrow(static_cast<double>(base) * pct * kPercent);
    const float flat = Narrow(static_cast<double>(p4) + p6 + p8);
    return Narrow(static_cast<double>(base) + bonus + flat);
}

float CalcStatHundredfold(float p1, float p2, float p3, float p4) {
    const float t = Narrow(static_cast<double>(p1) * 100.0);
    return Narrow(static_cast<double>(t) + p2 + p3 + p4);
}

float CalcStatTenfold(float /*p1*/, float p2, float p3, float p4, float p5, float p6, float p7, float p8, float p9) {
    const float flat = Narrow(static_cast<double>(p4) + p6 + p8);
    const float scaled = Narrow(static_cast<double>(p3) * 10.0 * p2);
    // The percentage is scaled before it is narrowed, while CalcStatLinear narrows the plain sum
    // first.
    const float pct = Narrow((static_cast<double>(p5) + p7 + p9) * kPercent);
    return Narrow((static_cast<double>(flat) + scaled) * (static_cast<double>(pct) + 1.0));
}

float CalcStatProduct(float p1, float p2, float p3, float p4, float p5, float p6, float p7, float p8) {
    const float flat = Narrow(static_cast<double>(p3) + p5 + p7);
    const float product = Narrow(static_cast<double>(p1) * p2);
    const float pct = Narrow((static_cast<double>(p4) + p6 + p8) * kPercent);
    // The percentage raises the flat bonuses too, unlike in CalcStatLinear: flat 40, product 60
    // and 50 percent give 150.
    return Narrow((static_cast<double>(flat) + product) * (static_cast<double>(pct) + 1.0));
}
